// Every seed and every crash input kept for a fuzz target, run through the
// target's own check in the ordinary suite: once a fault found by fuzzing is
// mended, its input stays here to keep it mended.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "support/temp_folder.h"

namespace kx::fuzzing {
namespace {

namespace fs = std::filesystem;

const fs::path kFuzzFolder = KOLMATRAX_FUZZ_FOLDER;

std::vector<std::uint8_t> read_input(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The files of corpus/<name>/ and regressions/<name>/, in name order.
std::vector<fs::path> kept_inputs(const std::string& name) {
  std::vector<fs::path> files;
  for (const char* kind : {"corpus", "regressions"}) {
    fs::path folder = kFuzzFolder / kind / name;
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.is_regular_file() && entry.path().filename() != ".gitkeep") files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

class KeptFuzzInputs : public ::testing::TestWithParam<std::string> {};

TEST_P(KeptFuzzInputs, EveryInputKeepsTheReadersPromises) {
  const FuzzTarget* target = find_fuzz_target(GetParam());
  ASSERT_NE(target, nullptr);
  std::vector<fs::path> files = kept_inputs(GetParam());
  ASSERT_FALSE(files.empty()) << "no seeds under " << (kFuzzFolder / "corpus" / GetParam());
  for (const fs::path& file : files) {
    testing::TempFolder scratch;
    std::vector<std::uint8_t> input = read_input(file);
    EXPECT_EQ(run_fuzz_target(*target, input), "") << file;
  }
}

std::vector<std::string> target_names() {
  std::vector<std::string> names;
  for (const FuzzTarget& target : fuzz_targets()) names.push_back(target.name);
  return names;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, KeptFuzzInputs, ::testing::ValuesIn(target_names()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace kx::fuzzing
