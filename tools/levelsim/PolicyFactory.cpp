/*
 * Links policy names to player objects. Each function spells the names out, so a new policy must
 * be added to all three for an accepted name to be one makePolicy can build.
 */
#include "PolicyFactory.h"

#include "GreedyPolicy.h"
#include "LookaheadPolicy.h"
#include "RandomPolicy.h"

namespace levelsim {

bool isPolicyName(const std::string& name) { return name == "greedy" || name == "lookahead" || name == "random"; }

std::string policyNames() { return "greedy|lookahead|random"; }

std::unique_ptr<Policy> makePolicy(const std::string& name) {
  if (name == "greedy") return std::make_unique<GreedyPolicy>();
  if (name == "lookahead") return std::make_unique<LookaheadPolicy>();
  if (name == "random") return std::make_unique<RandomPolicy>();
  return nullptr;
}

}  // namespace levelsim
