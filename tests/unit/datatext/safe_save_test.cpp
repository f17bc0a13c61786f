// Saving with a backup: the old file survives a save that fails at any step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "datatext/safe_save.h"

namespace kx {
namespace {

using testing::file_text;
using Bytes = std::vector<std::uint8_t>;

Bytes bytes_of(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::set<std::string> folder_files() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) names.insert(entry.path().filename().string());
  return names;
}

class SafeSave : public ::testing::Test {
 protected:
  void TearDown() override { save_faults() = {}; }
  bool save(const char* base, const std::string& text) {
    const Bytes bytes = bytes_of(text);
    return save_with_backup(base, ".gra", ".GBK", bytes);
  }

  testing::TempFolder folder;
};

TEST_F(SafeSave, FirstSaveWritesTheFileAndNoBackup) {
  ASSERT_TRUE(save("KXPBO", "first"));
  EXPECT_EQ(file_text("KXPBO.gra"), "first");
  EXPECT_EQ(folder_files(), (std::set<std::string>{"KXPBO.gra"}));
}

TEST_F(SafeSave, AfterTwoSavesTheBackupHoldsWhatTheFirstWrote) {
  folder.write_text("KXPBO.gra", "before");
  ASSERT_TRUE(save("KXPBO", "first"));
  EXPECT_EQ(file_text("KXPBO.GBK"), "before");
  ASSERT_TRUE(save("KXPBO", "second"));
  EXPECT_EQ(file_text("KXPBO.gra"), "second");
  EXPECT_EQ(file_text("KXPBO.GBK"), "first");
  EXPECT_EQ(folder_files(), (std::set<std::string>{"KXPBO.gra", "KXPBO.GBK"}));
}

TEST_F(SafeSave, AnEmptyListSavesAnEmptyFile) {
  folder.write_text("KXPBO.gra", "before");
  ASSERT_TRUE(save("KXPBO", ""));
  EXPECT_TRUE(std::filesystem::exists("KXPBO.gra"));
  EXPECT_EQ(std::filesystem::file_size("KXPBO.gra"), 0u);
}

TEST_F(SafeSave, AFailureAtAnyStepLeavesTheOldFileAndNoTemporaryFile) {
  struct Step {
    const char* what;
    bool SaveFaults::*fault;
    bool older_backup_kept;  // the last step has already replaced it
  };
  const Step steps[] = {{"write", &SaveFaults::write, true},
                        {"flush and close", &SaveFaults::flush_close, true},
                        {"backup rename", &SaveFaults::backup_rename, true},
                        {"final rename", &SaveFaults::final_rename, false}};
  for (const Step& step : steps) {
    std::filesystem::remove("KXPBO.GBK");
    folder.write_text("KXPBO.gra", "old contents");
    folder.write_text("KXPBO.GBK", "older backup");
    save_faults() = {};
    save_faults().*(step.fault) = true;

    EXPECT_FALSE(save("KXPBO", "new contents")) << step.what;
    EXPECT_EQ(file_text("KXPBO.gra"), "old contents") << step.what;
    if (step.older_backup_kept) {
      EXPECT_EQ(file_text("KXPBO.GBK"), "older backup") << step.what;
      EXPECT_EQ(folder_files(), (std::set<std::string>{"KXPBO.gra", "KXPBO.GBK"})) << step.what;
    } else {
      EXPECT_EQ(folder_files(), (std::set<std::string>{"KXPBO.gra"})) << step.what;
    }
  }
}

TEST_F(SafeSave, AFailedFirstSaveLeavesNothingBehind) {
  save_faults().final_rename = true;
  EXPECT_FALSE(save("KXPBO", "new contents"));
  EXPECT_TRUE(folder_files().empty());
  save_faults() = {};
  EXPECT_TRUE(save("KXPBO", "new contents"));
  EXPECT_EQ(file_text("KXPBO.gra"), "new contents");
}

TEST_F(SafeSave, NamesOutsideTheWorkingFolderAreRefused) {
  std::filesystem::create_directory("sub");
  for (const char* base : {"", ".", "..", "sub/KXPBO", "..\\KXPBO", "/tmp/KX"}) {
    EXPECT_FALSE(save(base, "contents")) << base;
  }
  EXPECT_EQ(folder_files(), (std::set<std::string>{"sub"}));
  EXPECT_TRUE(std::filesystem::is_empty("sub"));
}

}  // namespace
}  // namespace kx

namespace kx {
namespace {

TEST_F(SafeSave, FilesSavedTogetherAreAllReplacedOrLeftFromTheOneThatFailed) {
  folder.write_text("A.gra", "old a");
  folder.write_text("B.ntl", "old b");
  const Bytes new_a = bytes_of("new a");
  const Bytes new_b = bytes_of("new b");
  const FileToSave files[] = {{"A.gra", "A.GBK", new_a}, {"B.ntl", "B.NLB", new_b}};

  save_faults().write = true;
  EXPECT_EQ(save_files_with_backup(files), 0u);
  EXPECT_EQ(file_text("A.gra"), "old a");
  EXPECT_EQ(file_text("B.ntl"), "old b");
  EXPECT_EQ(folder_files(), (std::set<std::string>{"A.gra", "B.ntl"}));

  save_faults() = {};
  EXPECT_EQ(save_files_with_backup(files), 2u);
  EXPECT_EQ(file_text("A.gra"), "new a");
  EXPECT_EQ(file_text("A.GBK"), "old a");
  EXPECT_EQ(file_text("B.ntl"), "new b");
  EXPECT_EQ(file_text("B.NLB"), "old b");
  EXPECT_EQ(folder_files(), (std::set<std::string>{"A.gra", "A.GBK", "B.ntl", "B.NLB"}));
}

}  // namespace
}  // namespace kx
