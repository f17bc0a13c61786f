// Fuzz targets: each takes one input of arbitrary bytes, feeds it to one of
// the program's readers and checks what the reader promises about any input.
//
// A target registers itself by name (KOLMATRAX_FUZZ_TARGET below). The same
// registry serves the libFuzzer programs (one per target, fuzz_main.cpp) and
// the ordinary test suite, which runs every seed and every kept crash input
// of every target (fuzz_regressions_test.cpp).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kx::fuzzing {

using FuzzInput = std::span<const std::uint8_t>;
// Empty when the reader kept its promises; otherwise what it broke.
using FuzzCheck = std::string (*)(FuzzInput input);

struct FuzzTarget {
  std::string name;
  FuzzCheck check;
};

const std::vector<FuzzTarget>& fuzz_targets();
const FuzzTarget* find_fuzz_target(const std::string& name);

struct FuzzRegistration {
  FuzzRegistration(const char* name, FuzzCheck check);
};

// Runs the check with the test platform installed (virtual console, manual
// clock) in the working folder, which the caller has made a scratch folder.
std::string run_fuzz_target(const FuzzTarget& target, FuzzInput input);

}  // namespace kx::fuzzing

#define KOLMATRAX_FUZZ_CONCAT_(a, b) a##b
#define KOLMATRAX_FUZZ_CONCAT(a, b) KOLMATRAX_FUZZ_CONCAT_(a, b)
// At namespace scope in a target's source: KOLMATRAX_FUZZ_TARGET("load_grad", &check_grad);
#define KOLMATRAX_FUZZ_TARGET(name, check) \
  static const ::kx::fuzzing::FuzzRegistration KOLMATRAX_FUZZ_CONCAT(kolmatrax_fuzz_target_, __LINE__)(name, check)
