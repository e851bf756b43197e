#pragma once

#include <memory>
#include <string>

#include "Policy.h"

namespace levelsim {

bool isPolicyName(const std::string& name);

/// The policy names joined for messages ("greedy|random").
std::string policyNames();

/// The policy of that name; null for an unknown name.
std::unique_ptr<Policy> makePolicy(const std::string& name);

}  // namespace levelsim
