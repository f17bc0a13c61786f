#include "shell/database_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "shell/command_line.h"
#include "support/temp_folder.h"

namespace kx {
namespace {

namespace fs = std::filesystem;

TEST(DatabaseFolderTest, ChoosesByTheOrderOfPreference) {
  struct Case {
    const char* what;
    bool db_option;
    const char* route_file;  // in the working folder, or null
    bool installed_exists;
    const char* expected;  // "db", "installed" or "."
  };
  const Case cases[] = {
      {"--db wins over a working database", true, "ROUTE.rou", true, "db"},
      {"--db wins over an installed one", true, nullptr, true, "db"},
      {"a working folder with a route catalogue", false, "ROUTE.rou", true, "."},
      {"its name in another case, as the route selection finds it", false, "route.ROU", true, "."},
      {"else the installed database", false, nullptr, true, "installed"},
      {"another file is no route catalogue", false, "ROUTE.sch", true, "installed"},
      {"with nothing installed, the working folder", false, nullptr, false, "."},
  };
  for (const Case& c : cases) {
    testing::TempFolder working;
    testing::TempFolder elsewhere;  // now the working folder: moved back below
    fs::current_path(working.path());
    if (c.route_file != nullptr) working.write_text(c.route_file, "");
    const fs::path installed = elsewhere.path() / "share" / "kolmatrax" / "db";
    if (c.installed_exists) fs::create_directories(installed);
    const fs::path db = elsewhere.path() / "mine";
    fs::create_directories(db);

    const fs::path chosen = choose_database_folder(c.db_option ? db.string() : "", installed);
    const fs::path expected = std::string(c.expected) == "db"          ? db
                              : std::string(c.expected) == "installed" ? installed
                                                                       : fs::path(".");
    EXPECT_EQ(chosen.string(), expected.string()) << c.what;
  }
}

TEST(DatabaseFolderTest, AnUnknownInstallPlaceIsPassedOver) {
  testing::TempFolder working;
  EXPECT_EQ(choose_database_folder("", fs::path()).string(), ".");
}

TEST(DatabaseFolderTest, TheInstalledFolderLiesBesideTheProgramsBinFolder) {
  const fs::path installed = installed_database_folder();
  ASSERT_FALSE(installed.empty());
  EXPECT_TRUE(installed.is_absolute());
  EXPECT_EQ(installed.filename().string(), "db");
  EXPECT_EQ(installed.parent_path().filename().string(), "kolmatrax");
}

TEST(DatabaseFolderTest, EnteringTheFolderMakesItTheWorkingFolder) {
  testing::TempFolder start;
  testing::TempFolder other;
  fs::current_path(start.path());
  other.write_text("ROUTE.rou", "");
  ProgramOptions options;
  options.database_folder = other.path().string();
  EXPECT_EQ(enter_database_folder(options), kRunProgram);
  EXPECT_EQ(fs::canonical(fs::current_path()).string(), fs::canonical(other.path()).string());
}

// A folder named with --db that holds no route catalogue is no database: it
// is refused at once, by name, rather than at the first drive.
TEST(DatabaseFolderTest, AFolderWithoutARouteCatalogueIsRefused) {
  testing::TempFolder start;
  testing::TempFolder empty;
  fs::current_path(start.path());
  ProgramOptions options;
  options.database_folder = empty.path().string();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(enter_database_folder(options), 2);
  const std::string message = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(message, "kolmatrax: " + empty.path().string() +
                         " is not a KOLMATRAX database folder: it has no route catalogue ROUTE.rou\n");
}

TEST(DatabaseFolderTest, AFolderThatCannotBeEnteredIsAUsageError) {
  testing::TempFolder start;
  start.write_text("plain-file", "not a folder");
  ProgramOptions options;
  options.database_folder = (start.path() / "plain-file").string();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(enter_database_folder(options), 2);
  const std::string message = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(message.rfind("kolmatrax: cannot use ", 0), 0u) << message;
  EXPECT_EQ(message.find('\n'), message.size() - 1) << "one line: " << message;
  EXPECT_EQ(fs::canonical(fs::current_path()).string(), fs::canonical(start.path()).string());
}

TEST(CommandLineTest, DbNamesAnExistingFolder) {
  testing::TempFolder folder;
  const std::string path = folder.path().string();
  {
    char program[] = "kolmatrax";
    char option[] = "--db";
    std::vector<char> value(path.begin(), path.end());
    value.push_back('\0');
    char* argv[] = {program, option, value.data()};
    ProgramOptions options;
    EXPECT_EQ(parse_command_line(3, argv, options), kRunProgram);
    EXPECT_EQ(options.database_folder, path);
  }
  {
    char program[] = "kolmatrax";
    char option[] = "--db";
    char missing[] = "no-such-folder";
    char* argv[] = {program, option, missing};
    ProgramOptions options;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(parse_command_line(3, argv, options), 2);
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("no-such-folder"), std::string::npos) << message;
    // One line saying what is wrong, and a pointer to the help, not the whole help.
    EXPECT_NE(message.find("Run 'kolmatrax --help' for the options."), std::string::npos) << message;
    EXPECT_EQ(message.find("Usage"), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace kx
