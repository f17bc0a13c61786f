#include "console/screen.h"

#include "shell/lifecycle.h"
#include "support/temp_folder.h"
#include "support/virtual_platform.h"

namespace kx {
namespace {

class ScreenTest : public testing::WithVirtualPlatform {};

TEST(ReadValidTest, IgnoresSpacesAndUnknownKeysAndTakesEitherCase) {
  struct Case {
    const char* keys;
    int expected;
    std::size_t left;
  };
  const Case cases[] = {
      {" xqD", 'D', 0}, {"d", 'd', 0}, {"  hH", 'h', 1}, {"F", 'F', 0}, {"1\r\x1b" "f", 'f', 0},
  };
  for (const Case& c : cases) {
    testing::VirtualPlatform fresh;
    fresh.screen.push_keys(c.keys);
    EXPECT_EQ(read_valid("dD hH fF"), c.expected) << c.keys;
    EXPECT_EQ(fresh.screen.keys_left(), c.left) << c.keys;
  }
}

TEST_F(ScreenTest, ReadValidNeverMatchesTheBlankBetweenPairs) {
  screen.push_key(' ');
  screen.push_key(kKeyUp);
  screen.push_keys("a");
  EXPECT_EQ(read_valid("aA bB"), 'a');
}

TEST_F(ScreenTest, KeysPressedNeverTakesTheKey) {
  EXPECT_EQ(keys_pressed(), 0);
  screen.push_keys("q");
  EXPECT_EQ(keys_pressed(), 1);
  EXPECT_EQ(keys_pressed(), 1);
  EXPECT_EQ(screen.read_key(), 'q');
  EXPECT_EQ(keys_pressed(), 0);
}

TEST_F(ScreenTest, TerminalModesSwitchCursorAndInput) {
  start_screen();
  EXPECT_FALSE(screen.in_line_mode());
  EXPECT_FALSE(screen.cursor_visible());
  finish_screen();
  EXPECT_TRUE(screen.in_line_mode());
  EXPECT_TRUE(screen.cursor_visible());
}

TEST_F(ScreenTest, HeaderClearsInTheCurrentColourAndDrawsASolidGreenBox) {
  screen.set_attr(kHelpColour);
  screen.print_at(20, 5, "stale text");
  kolm_header();
  screen.refresh_screen();
  EXPECT_EQ(screen.row_text(20), "") << "the screen is cleared";
  EXPECT_EQ(screen.attr_at(20, 5), kHelpColour) << "cleared in the colour current at the call";
  EXPECT_EQ(screen.current_attr(), kMenuColour);
  for (int row = 2; row <= 8; ++row) {
    EXPECT_EQ(screen.attr_at(row, 19), kHelpColour) << row;
    for (int col = 20; col < 53; ++col) ASSERT_EQ(screen.attr_at(row, col), kTitleBoxColour) << row << "," << col;
    EXPECT_EQ(screen.attr_at(row, 53), kHelpColour) << row;
  }
  EXPECT_EQ(screen.text(3, 20, 33), "  KOLMATRAX - RAILWAY SIMULATOR  ");
  EXPECT_EQ(screen.text(4, 20, 33), "          Version 1.02           ");
  EXPECT_EQ(screen.text(2, 20, 33), std::string(33, ' '));
  EXPECT_EQ(std::string(kCreditLine1).size(), 33u);
  EXPECT_EQ(std::string(kCreditLine2).size(), 33u);
  EXPECT_EQ(screen.text(6, 20, 33), kCreditLine1);
  EXPECT_EQ(screen.text(7, 20, 33), kCreditLine2);
}

TEST_F(ScreenTest, MainMenuLinesStandAtTheirPlaces) {
  draw_main_menu();
  EXPECT_EQ(screen.text(11, 24, 17), "D - Drive a Train");
  EXPECT_EQ(screen.text(12, 24, 24), "H - Help and Information");
  EXPECT_EQ(screen.text(15, 22, 28), "F - Finish Playing Kolmatrax");
  EXPECT_EQ(screen.attr_at(15, 22), kMenuColour);
}

TEST_F(ScreenTest, MainMenuLoopEndsAfterTheFarewellAndOneMoreKey) {
  // A drive comes back to the menu; F shows the farewell, which waits for
  // one more key. In an empty folder the drive stops at the database error
  // for the route catalogue, which takes a key of its own.
  testing::TempFolder empty;
  screen.push_keys("x d");
  screen.push_key('k');  // answers the database error
  screen.push_keys("F");
  screen.push_key('z');
  kolm_main();
  EXPECT_EQ(screen.keys_left(), 0u);
  EXPECT_EQ(screen.text(15, 15, 45), "Thank you for playing KOLMATRAX - Press a Key");
  EXPECT_TRUE(screen.in_line_mode()) << "every pass ends in line mode";
}

TEST_F(ScreenTest, ADriveWithoutARouteCatalogueStopsAtTheDatabaseError) {
  testing::TempFolder empty;
  screen.push_keys("d");
  EXPECT_THROW(kolm_main(), ScriptEnded) << "the error screen waits for its key";
  const std::string shown = screen.dump();
  EXPECT_NE(shown.find("** ERROR: FILE NOT IN DATABASE - Press a Key **"), std::string::npos) << shown;
  EXPECT_NE(shown.find("** Filename is ROUTE.rou **"), std::string::npos) << shown;
}

TEST_F(ScreenTest, FarewellWaitsForItsKey) {
  screen.push_keys("f");
  EXPECT_THROW(kolm_main(), ScriptEnded);
  EXPECT_EQ(screen.text(15, 15, 45), "Thank you for playing KOLMATRAX - Press a Key");
}

TEST_F(ScreenTest, StartSeedsTheGeneratorFromTheTimeOfDay) {
  clock.set(0x12345, 730000);  // 73 hundredths of a second
  start_kolm();
  Random expected;
  expected.seed((73u << 9) | (0x12345u & 0x1FF));
  EXPECT_EQ(random.next(), expected.next());
  EXPECT_EQ(random_seed_from(511, 999999), (99u << 9) | 511u);
}

TEST_F(ScreenTest, StartWithAnUnreadableClockSaysSoAndRunsUnseeded) {
  clock.set_failing(true);
  start_kolm();
  EXPECT_EQ(screen.row_text(0), "PANIC: Gettime failed !!");
  Random unseeded;
  EXPECT_EQ(random.next(), unseeded.next());
}

TEST_F(ScreenTest, FinishClearsTheScreenInTheMenuColour) {
  screen.set_attr(kCabColour);
  screen.print_at(3, 3, "cab");
  finish_kolm();
  EXPECT_EQ(screen.row_text(3), "");
  EXPECT_EQ(screen.attr_at(3, 3), kMenuColour);
}

}  // namespace
}  // namespace kx
