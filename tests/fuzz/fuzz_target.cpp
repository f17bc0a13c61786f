#include "fuzz/fuzz_target.h"

#include "support/virtual_platform.h"

namespace kx::fuzzing {
namespace {

// Built on first use: the targets register from static initialisers of
// other files, in no fixed order.
std::vector<FuzzTarget>& registry() {
  static std::vector<FuzzTarget> targets;
  return targets;
}

}  // namespace

const std::vector<FuzzTarget>& fuzz_targets() { return registry(); }

const FuzzTarget* find_fuzz_target(const std::string& name) {
  for (const FuzzTarget& target : registry()) {
    if (target.name == name) return &target;
  }
  return nullptr;
}

FuzzRegistration::FuzzRegistration(const char* name, FuzzCheck check) { registry().push_back({name, check}); }

std::string run_fuzz_target(const FuzzTarget& target, FuzzInput input) {
  testing::VirtualPlatform platform;
  try {
    return target.check(input);
  } catch (const ScriptEnded&) {
    return "the reader asked for more keys than a database error screen takes";
  }
}

}  // namespace kx::fuzzing
