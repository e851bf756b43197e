#include "PolicyFactory.h"

#include "GreedyPolicy.h"
#include "RandomPolicy.h"

namespace levelsim {

bool isPolicyName(const std::string& name) { return name == "greedy" || name == "random"; }

std::string policyNames() { return "greedy|random"; }

std::unique_ptr<Policy> makePolicy(const std::string& name) {
  if (name == "greedy") return std::make_unique<GreedyPolicy>();
  if (name == "random") return std::make_unique<RandomPolicy>();
  return nullptr;
}

}  // namespace levelsim
