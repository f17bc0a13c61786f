#include "platform/virtual_console.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

TEST(VirtualConsoleTest, NewlineClearsToTheEndOfTheLineInTheCurrentColour) {
  VirtualConsole screen;
  screen.print_at(4, 0, "%s", std::string(60, 'x').c_str());
  screen.set_attr(0x13);
  screen.print_at(4, 10, "ab\ncd");
  screen.refresh_screen();
  EXPECT_EQ(screen.row_text(4), std::string(10, 'x') + "ab");
  EXPECT_EQ(screen.attr_at(4, 40), 0x13);
  EXPECT_EQ(screen.text(5, 0, 2), "cd");
}

TEST(VirtualConsoleTest, TextWrapsAtColumn80AndNeverScrolls) {
  VirtualConsole screen;
  screen.print_at(0, 78, "abcd");
  screen.print_at(24, 78, "wxyz");
  screen.refresh_screen();
  EXPECT_EQ(screen.text(0, 78, 2), "ab");
  EXPECT_EQ(screen.text(1, 0, 2), "cd");
  EXPECT_EQ(screen.char_at(24, 79), 'z') << "the last cell takes every character that falls on it";
  EXPECT_EQ(screen.char_at(24, 78), 'w');
  screen.print_at(24, 0, "last\n\nstill");
  screen.refresh_screen();
  EXPECT_EQ(screen.row_text(24), "still") << "a newline on the last row stays on it";
  EXPECT_EQ(screen.text(23, 0, 4), "    ");
}

TEST(VirtualConsoleTest, NothingIsShownUntilRefresh) {
  VirtualConsole screen;
  screen.print_at(2, 2, "hidden");
  EXPECT_EQ(screen.row_text(2), "");
  EXPECT_EQ(screen.drawn_text(2, 2, 6), "hidden");
  screen.refresh_screen();
  EXPECT_EQ(screen.text(2, 2, 6), "hidden");
}

TEST(VirtualConsoleTest, PrintFormatsLikePrintf) {
  VirtualConsole screen;
  screen.print_at(1, 0, "%3.2f %% %5d|%-4s|", 12.345, 42, "ab");
  screen.refresh_screen();
  EXPECT_EQ(screen.row_text(1), "12.35 %    42|ab  |");
  std::string long_text(300, 'q');
  screen.print_at(3, 0, "%s", long_text.c_str());
  screen.refresh_screen();
  EXPECT_EQ(screen.text(6, 0, 60), std::string(60, 'q')) << "long output is not cut at a buffer size";
}

}  // namespace
}  // namespace kx
