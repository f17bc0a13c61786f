#include "shell/help.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shell/lifecycle.h"
#include "support/temp_folder.h"
#include "support/virtual_platform.h"

namespace kx {
namespace {

const char* const kPrompt = "Press `H` to continue with HELP";

const char* const kHelpFiles[] = {"intro.hlp", "author.hlp", "bugs.hlp",  "te.hlp",    "rtdet.hlp",
                                  "usintr.hlp", "route.hlp", "sched.hlp", "power.hlp", "train.hlp",
                                  "param.hlp", "start.hlp",  "brake.hlp", "aws.hlp",   "keys.hlp"};

// Help tests run in a folder of their own, which stands in for the database
// folder the pages are read from.
class HelpTest : public testing::WithVirtualPlatform {
 protected:
  // Plays the keys into kolm_help and stops where the script runs out, so
  // the screen shows the menu or page reached.
  void reach(const std::string& keys) {
    screen.push_keys(keys);
    EXPECT_THROW(kolm_help(), ScriptEnded) << keys;
  }
  void write_every_page() {
    for (const char* file : kHelpFiles) folder.write_text(file, std::string("Text of ") + file + "\n");
  }
  testing::TempFolder folder;
};

TEST_F(HelpTest, EveryMenuIsDrawnOnBlueWithItsRedTitleAndItsLines) {
  struct Case {
    const char* keys;
    const char* title;
    int title_col;
    int row, col;  // one entry of the menu
    const char* entry;
  };
  const Case cases[] = {
      {"", " KOLMATRAX MAIN HELP MENU ", 23, 15, 21, "S - Return to KOLMATRAX Main Menu"},
      {"a", " About KOLMATRAX ", 28, 17, 20, "S - Return to Main KOLMATRAX Help Menu"},
      {"A", " About KOLMATRAX ", 28, 15, 26, "D - Information Sources"},
      {"ad", " Information Sources ", 26, 15, 21, "S - Return to General Help Menu"},
      {"aD", " Information Sources ", 26, 13, 22, "B - Route Details"},
      {"b", " Using KOLMATRAX ", 28, 23, 21, "S - Return to Main KOLMATRAX Help Menu"},
      {"B", " Using KOLMATRAX ", 28, 21, 26, "J - Summary of Keys"},
  };
  for (const Case& c : cases) {
    testing::VirtualPlatform fresh;
    VirtualConsole& shown = fresh.screen;
    shown.push_keys(c.keys);
    EXPECT_THROW(kolm_help(), ScriptEnded) << c.keys;
    EXPECT_EQ(shown.text(10, c.title_col, static_cast<int>(std::string(c.title).size())), c.title) << c.keys;
    EXPECT_EQ(shown.attr_at(10, c.title_col), kAlertColour) << c.keys;
    EXPECT_EQ(shown.text(c.row, c.col, static_cast<int>(std::string(c.entry).size())), c.entry) << c.keys;
    EXPECT_EQ(shown.attr_at(c.row, c.col), kHelpColour) << c.keys;
    EXPECT_EQ(shown.attr_at(0, 0), kHelpColour) << "cleared to blue: " << c.keys;
    EXPECT_EQ(shown.text(3, 20, 33), "  KOLMATRAX - RAILWAY SIMULATOR  ") << "title box: " << c.keys;
  }
}

TEST_F(HelpTest, EachKeyOpensItsPageUnderItsTitle) {
  struct Case {
    const char* keys;
    const char* title;
    int title_col;
    const char* file;
  };
  const Case cases[] = {
      {"aa", " Introducing KOLMATRAX ", 29, "intro.hlp"},
      {"ab", " About the Author ", 31, "author.hlp"},
      {"ac", " Reporting Bugs ", 30, "bugs.hlp"},
      {"ada", " Traction Characteristics ", 27, "te.hlp"},
      {"adb", " Route Details ", 33, "rtdet.hlp"},
      {"ba", " Introduction to Using KOLMATRAX ", 24, "usintr.hlp"},
      {"bb", " Selecting a Route ", 30, "route.hlp"},
      {"bc", " Selecting a Schedule ", 29, "sched.hlp"},
      {"bd", " Selecting Motive Power ", 28, "power.hlp"},
      {"be", " Selecting a Train ", 30, "train.hlp"},
      {"bf", " Other Parameters ", 31, "param.hlp"},
      {"bg", " Starting Off ", 33, "start.hlp"},
      {"bh", " Braking ", 35, "brake.hlp"},
      {"bI", " AWS Safety Apparatus ", 29, "aws.hlp"},
      {"Bj", " Summary of Control Keys ", 27, "keys.hlp"},
  };
  write_every_page();
  for (const Case& c : cases) {
    testing::VirtualPlatform fresh;
    VirtualConsole& shown = fresh.screen;
    shown.push_keys(c.keys);
    EXPECT_THROW(kolm_help(), ScriptEnded) << c.keys;
    EXPECT_EQ(shown.text(1, c.title_col, static_cast<int>(std::string(c.title).size())), c.title) << c.keys;
    EXPECT_EQ(shown.attr_at(1, c.title_col), kAlertColour) << c.keys;
    EXPECT_EQ(shown.row_text(3), std::string("Text of ") + c.file) << c.keys;
    EXPECT_EQ(shown.attr_at(3, 0), kHelpColour) << c.keys;
    EXPECT_EQ(shown.attr_at(24, 79), kHelpColour) << "the whole page is blue: " << c.keys;
    EXPECT_EQ(shown.text(23, 23, 31), kPrompt) << c.keys;
    EXPECT_EQ(shown.row_text(10), "") << "no menu left behind: " << c.keys;
  }
}

TEST_F(HelpTest, OnlyHLeavesAPageAndTheMenuIsDrawnAgain) {
  write_every_page();
  reach("aa sSqQa1\r\x1b");
  EXPECT_EQ(screen.text(23, 23, 31), kPrompt) << "still on the page";

  testing::VirtualPlatform fresh;
  fresh.screen.push_keys("aaxH");
  EXPECT_THROW(kolm_help(), ScriptEnded);
  EXPECT_EQ(fresh.screen.text(10, 28, 17), " About KOLMATRAX ") << fresh.screen.dump();
  EXPECT_EQ(fresh.screen.row_text(23), "") << "the page is gone";
}

TEST_F(HelpTest, SReturnsToTheMenuAboveWhichIsDrawnAgain) {
  struct Case {
    const char* keys;
    const char* title;
    int title_col;
  };
  const Case cases[] = {
      {"as", " KOLMATRAX MAIN HELP MENU ", 23},  {"ads", " About KOLMATRAX ", 28},
      {"adS", " About KOLMATRAX ", 28},          {"adss", " KOLMATRAX MAIN HELP MENU ", 23},
      {"bs", " KOLMATRAX MAIN HELP MENU ", 23},  {"bbhs", " KOLMATRAX MAIN HELP MENU ", 23},
      {"adbhs", " About KOLMATRAX ", 28},
  };
  write_every_page();
  for (const Case& c : cases) {
    testing::VirtualPlatform fresh;
    fresh.screen.push_keys(c.keys);
    EXPECT_THROW(kolm_help(), ScriptEnded) << c.keys;
    EXPECT_EQ(fresh.screen.text(10, c.title_col, static_cast<int>(std::string(c.title).size())), c.title)
        << c.keys << "\n" << fresh.screen.dump();
  }
}

TEST_F(HelpTest, SInTheMainHelpMenuReturnsInTheMenuColour) {
  screen.push_keys("xS");
  kolm_help();
  EXPECT_EQ(screen.keys_left(), 0u);
  EXPECT_EQ(screen.current_attr(), kMenuColour);
}

TEST_F(HelpTest, TheMainMenusHOpensTheHelp) {
  screen.push_keys("h");
  EXPECT_THROW(kolm_main(), ScriptEnded);
  EXPECT_EQ(screen.text(10, 23, 26), " KOLMATRAX MAIN HELP MENU ") << screen.dump();

  testing::VirtualPlatform fresh;
  fresh.screen.push_keys("Hs");
  EXPECT_THROW(kolm_main(), ScriptEnded);
  EXPECT_EQ(fresh.screen.text(12, 24, 24), "H - Help and Information") << "back at the main menu";
  EXPECT_EQ(fresh.screen.attr_at(12, 24), kMenuColour);
  EXPECT_EQ(fresh.screen.attr_at(0, 0), kMenuColour) << "the menu is black again";
}

TEST_F(HelpTest, AMissingPageShowsItsErrorLineAndThePrompt) {
  reach("ac");
  EXPECT_EQ(screen.text(1, 30, 16), " Reporting Bugs ");
  EXPECT_EQ(screen.row_text(3), " ERROR: Loading file bugs.hlp");
  EXPECT_EQ(screen.text(23, 23, 31), kPrompt);

  testing::VirtualPlatform fresh;
  fresh.screen.push_keys("achs");
  EXPECT_THROW(kolm_help(), ScriptEnded);
  EXPECT_EQ(fresh.screen.text(10, 23, 26), " KOLMATRAX MAIN HELP MENU ") << "the help goes on";
}

TEST_F(HelpTest, PagesArePrintedAsTheyStand) {
  const std::string long_line(100, 'x');
  const std::string exact_line = std::string(78, 'e') + "|";  // 79 characters and its line end
  folder.write_text("page.hlp", "100% sure: %d %s %n %%\n" + long_line.substr(0, 90) + "0123456789\n" +
                                    exact_line + "\nlast line\n");
  screen.move_to(3, 0);
  screen.push_keys("h");
  loadHelpFile("page.hlp");
  EXPECT_EQ(screen.row_text(3), "100% sure: %d %s %n %%");
  // A line of 100 characters, read in two pieces, runs on over two rows.
  EXPECT_EQ(screen.row_text(4), long_line.substr(0, 80));
  EXPECT_EQ(screen.row_text(5), long_line.substr(80, 10) + "0123456789");
  EXPECT_EQ(screen.row_text(6), exact_line) << "a line that fills the piece exactly adds no blank line";
  EXPECT_EQ(screen.row_text(7), "last line");
  EXPECT_EQ(screen.row_text(8), "");
  EXPECT_EQ(screen.text(23, 23, 31), kPrompt);
}

TEST_F(HelpTest, ALongPageRunsDownToThePromptWhichOverwritesIt) {
  std::string text;
  for (int line = 1; line <= 21; ++line) text += "line " + std::to_string(line) + " of a long help page\n";
  folder.write_text("long.hlp", text);
  screen.move_to(3, 0);
  screen.push_keys("h");
  loadHelpFile("long.hlp");
  EXPECT_EQ(screen.row_text(22), "line 20 of a long help page");
  EXPECT_EQ(screen.text(23, 0, 23), "line 21 of a long help ");
  EXPECT_EQ(screen.text(23, 23, 31), kPrompt);
}

// The pages shipped with the program, as the build copies them into the
// database folder: every one of the fifteen present, and each fits between
// its title and the prompt.
TEST(HelpPagesTest, EveryBundledPageFitsItsScreen) {
  const std::filesystem::path pages = KOLMATRAX_HELP_DIR;
  for (const char* file : kHelpFiles) EXPECT_TRUE(std::filesystem::is_regular_file(pages / file)) << file;

  for (const auto& entry : std::filesystem::directory_iterator(pages)) {
    const std::string name = entry.path().filename().string();
    std::ifstream in(entry.path(), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_FALSE(lines.empty()) << name;
    EXPECT_LE(lines.size(), 20u) << name;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_LE(lines[i].size(), 79u) << name << " line " << i + 1;
      for (char ch : lines[i]) {
        EXPECT_TRUE(ch >= 0x20 && ch <= 0x7E) << name << " line " << i + 1 << " holds character code "
                                               << static_cast<int>(static_cast<unsigned char>(ch));
      }
    }

    // Shown as the help shows it, nothing reaches the prompt's row or below.
    testing::VirtualPlatform shown;
    std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(pages);
    shown.screen.move_to(3, 0);
    shown.screen.push_keys("h");
    loadHelpFile(name.c_str());
    std::filesystem::current_path(here);
    EXPECT_EQ(shown.screen.row_text(3).rfind(" ERROR", 0), std::string::npos) << name;
    EXPECT_EQ(shown.screen.row_text(23), std::string(23, ' ') + kPrompt) << name;
    EXPECT_EQ(shown.screen.row_text(24), "") << name;
  }
}

// What a newcomer must find in the pages to start: what the cab's words
// mean and why a key does nothing, each on the page where it is looked for.
TEST(HelpPagesTest, ThePagesExplainWhatTheCabShows) {
  const std::filesystem::path pages = KOLMATRAX_HELP_DIR;
  const struct {
    const char* file;
    const char* words;
  } cases[] = {
      {"aws.hlp", "DOUBLE YELLOW"},          {"aws.hlp", "DANGER"},
      {"aws.hlp", "distant"},                {"sched.hlp", "Approaching end of platform"},
      {"start.hlp", "MAIN LINE"},            {"start.hlp", "FAST LINE"},
      {"start.hlp", "press O"},              {"start.hlp", "RED"},
      {"power.hlp", "top notch"},            {"keys.hlp", "top"},
      {"keys.hlp", "Ctrl-C"},                {"param.hlp", "where\neach ends is not shown"},
      {"usintr.hlp", "D, then Q, Q, Q"},
  };
  for (const auto& c : cases) {
    std::ifstream in(pages / c.file);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find(c.words), std::string::npos) << c.file << " says " << c.words;
  }
}

}  // namespace
}  // namespace kx
