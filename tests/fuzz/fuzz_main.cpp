// The libFuzzer program of one target, named by KOLMATRAX_FUZZ_TARGET_NAME at
// build time. Inputs are written into a scratch folder made at start and
// removed at exit, the working folder while an input is checked (libFuzzer
// reads and writes its own folders in the one it was started in); a broken
// promise aborts, so libFuzzer keeps the input.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_target.h"

namespace {

const kx::fuzzing::FuzzTarget* g_target = nullptr;
std::filesystem::path g_scratch;
std::filesystem::path g_started_in;

void remove_scratch() {
  std::error_code ignored;
  std::filesystem::current_path(g_started_in, ignored);
  std::filesystem::remove_all(g_scratch, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_target = kx::fuzzing::find_fuzz_target(KOLMATRAX_FUZZ_TARGET_NAME);
  if (g_target == nullptr) {
    std::fprintf(stderr, "no fuzz target named %s\n", KOLMATRAX_FUZZ_TARGET_NAME);
    std::exit(2);
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "kolmatrax-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("kolmatrax fuzz scratch folder");
    std::exit(2);
  }
  g_scratch = pattern;
  g_started_in = std::filesystem::current_path();
  std::atexit(remove_scratch);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::filesystem::current_path(g_scratch);
  std::string problem = kx::fuzzing::run_fuzz_target(*g_target, {data, size});
  std::filesystem::current_path(g_started_in);
  if (!problem.empty()) {
    std::fprintf(stderr, "%s: %s\n", KOLMATRAX_FUZZ_TARGET_NAME, problem.c_str());
    std::abort();
  }
  return 0;
}
