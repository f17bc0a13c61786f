#include "console/input.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "support/virtual_platform.h"
#include "support/temp_folder.h"

namespace kx {
namespace {

using testing::WithVirtualPlatform;

class InputTest : public WithVirtualPlatform {};

TEST_F(InputTest, ReadLineStoresTheLineAndEchoesItOnTheScreen) {
  screen.push_line("Kings Cross");
  screen.move_to(5, 3);
  char buffer[20];
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(readLine(buffer, sizeof buffer), 11);
  EXPECT_STREQ(buffer, "Kings Cross");
  EXPECT_EQ(buffer[19], '\0') << "the whole buffer is zeroed first";
  EXPECT_EQ(screen.text(5, 3, 11), "Kings Cross");
  int row, col;
  screen.cursor_position(row, col);
  EXPECT_EQ(row, 6);
  EXPECT_EQ(col, 0);
}

TEST_F(InputTest, EmptyLineGivesZeroEverywhere) {
  char buffer[10];
  screen.push_line("");
  EXPECT_EQ(readLine(buffer, sizeof buffer), 0);
  int value = 42;
  screen.push_line("");
  EXPECT_EQ(readInt(value), 0);
  EXPECT_EQ(value, 42);
  float real = 4.5f;
  screen.push_line("");
  EXPECT_EQ(readFloat(real), 0);
  EXPECT_EQ(real, 4.5f);
}

TEST_F(InputTest, TheRestOfAnOverLongLineIsDroppedWithTheBellNeverKeptForTheNextRead) {
  // Each key beyond the buffer is refused with the bell as it is typed; a
  // line of exactly the buffer's length takes its newline with it.
  struct Case {
    const char* keys;  // the typed line, Enter after it
    const char* stored;
    int bells;
  };
  const Case cases[] = {
      {"ABCDE", "ABCDE", 0},     // the longest answer, whole
      {"ABCDEF", "ABCDE", 1},    // one character over
      {"HEREFORD!", "HEREF", 4},
  };
  for (const Case& c : cases) {
    char buffer[6];
    const int bells_before = screen.bells();
    screen.push_line(c.keys);
    screen.push_line("next");
    EXPECT_EQ(readLine(buffer, sizeof buffer), static_cast<int>(std::strlen(c.stored))) << c.keys;
    EXPECT_STREQ(buffer, c.stored) << c.keys;
    EXPECT_EQ(screen.bells() - bells_before, c.bells) << c.keys;
    EXPECT_EQ(readLine(buffer, sizeof buffer), 4) << c.keys << ": the next read gets the next line";
    EXPECT_STREQ(buffer, "next");
  }
  // Rubbing out at the limit makes room again.
  char buffer[4];
  screen.push_keys("abcd");
  screen.push_key(kKeyBackspace);
  screen.push_line("ef");
  EXPECT_EQ(readLine(buffer, sizeof buffer), 3);
  EXPECT_STREQ(buffer, "abe");
  EXPECT_EQ(screen.keys_left(), 0u);
}

TEST_F(InputTest, EscapeGivesTheQuestionUpAndControlKeysAreNotTyped) {
  char buffer[20];
  screen.push_keys("Kings");
  screen.push_key(0x1B);
  EXPECT_EQ(readLine(buffer, sizeof buffer), kLineCancelled);
  EXPECT_STREQ(buffer, "");
  int value = 7;
  screen.push_keys("12");
  screen.push_key(0x1B);
  EXPECT_EQ(readInt(value), kLineCancelled);
  EXPECT_EQ(value, 7);
  // Ctrl-C where it is no signal, Tab: nothing a line holds.
  screen.push_keys("a\x03" "b\tc\n");
  EXPECT_EQ(readLine(buffer, sizeof buffer), 3);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(screen.keys_left(), 0u);
}

TEST_F(InputTest, NumbersAreConvertedLikeScanf) {
  struct Case {
    const char* line;
    int result;
    int value;
  };
  const Case cases[] = {{"12abc", 1, 12}, {"  -7", 1, -7}, {"abc", 0, 99}, {"+3 4", 1, 3}, {"x12", 0, 99}};
  for (const Case& c : cases) {
    int value = 99;
    screen.push_line(c.line);
    EXPECT_EQ(readInt(value), c.result) << c.line;
    EXPECT_EQ(value, c.value) << c.line;
  }
  float real = 0;
  screen.push_line("2.5mph");
  EXPECT_EQ(readFloat(real), 1);
  EXPECT_FLOAT_EQ(real, 2.5f);
  screen.push_line("mph");
  EXPECT_EQ(readFloat(real), 0);
  EXPECT_FLOAT_EQ(real, 2.5f);
}

TEST_F(InputTest, TypedLinesAreEditedAsTheyAreTyped) {
  struct Case {
    std::vector<int> keys;
    const char* line;
  };
  const Case cases[] = {
      {{'R', 'o', 'u', 't', 'e', ' ', '0', 'x', kKeyBackspace, '7', '\n'}, "Route 07"},
      {{'a', 'b', 0x7F, 0x7F, 0x7F, 'c', '\r'}, "c"},  // DEL, and more rubbing out than there is
      {{'a', 'b', 0x08, 'd', '\n'}, "ad"},             // Ctrl-H
      {{'w', 'r', 'o', 'n', 'g', 0x15, 'r', 'i', 'g', 'h', 't', '\n'}, "right"},  // Ctrl-U
      {{'a', kKeyUp, 'b', '\n'}, "ab"},                // keys without a character are ignored
  };
  for (const Case& c : cases) {
    for (int key : c.keys) screen.push_key(key);
    char buffer[20];
    EXPECT_EQ(readLine(buffer, sizeof buffer), static_cast<int>(std::strlen(c.line))) << c.line;
    EXPECT_STREQ(buffer, c.line);
    EXPECT_EQ(screen.keys_left(), 0u) << c.line;
  }
}

TEST_F(InputTest, CtrlDIsAnEmptyAnswerOnAnEmptyLineAndIgnoredAfterText) {
  char buffer[20];
  screen.push_key(0x04);
  screen.push_line("next");
  EXPECT_EQ(readLine(buffer, sizeof buffer), 0);
  EXPECT_EQ(readLine(buffer, sizeof buffer), 4) << "only the Ctrl-D was taken";
  screen.push_keys("ab");
  screen.push_key(0x04);
  screen.push_line("c");
  EXPECT_EQ(readLine(buffer, sizeof buffer), 3);
  EXPECT_STREQ(buffer, "abc");
  int value = 7;
  screen.push_key(0x04);
  EXPECT_EQ(readInt(value), 0) << "a number prompt gets no number and asks again";
  EXPECT_EQ(value, 7);
}

TEST_F(InputTest, NumbersBeyondTheirTypeAreBadAnswersNotWrappedRound) {
  // 4295014701 is 2^32 + 47405: wrapped into an int it would pass as a
  // running number of the 47401 - 47420 range.
  const char* too_big_for_int[] = {"4295014701", "2147483648", "-2147483649", "99999999999999999999x"};
  for (const char* line : too_big_for_int) {
    int value = 99;
    screen.push_line(line);
    EXPECT_EQ(readInt(value), 0) << line;
    EXPECT_EQ(value, 99) << line;
  }
  int value = 0;
  screen.push_line("2147483647");
  EXPECT_EQ(readInt(value), 1);
  EXPECT_EQ(value, 2147483647);
  screen.push_line("-2147483648abc");
  EXPECT_EQ(readInt(value), 1);
  EXPECT_EQ(value, -2147483647 - 1);

  float real = 1.5f;
  for (const char* line : {"1e39", "-4e38 mph", "1e400"}) {
    screen.push_line(line);
    EXPECT_EQ(readFloat(real), 0) << line;
    EXPECT_EQ(real, 1.5f) << line;
  }
  screen.push_line("3e38");
  EXPECT_EQ(readFloat(real), 1);
  EXPECT_FLOAT_EQ(real, 3e38f);
}

TEST_F(InputTest, RunningOutOfInputIsReportedNotWaitedFor) {
  char buffer[8];
  EXPECT_THROW(readLine(buffer, sizeof buffer), ScriptEnded);
}

TEST_F(InputTest, GiveRandStaysWithinItsRange) {
  for (int i = 0; i < 2000; ++i) EXPECT_EQ(giveRand(0), 0);
  bool seen[2] = {false, false};
  for (int i = 0; i < 2000; ++i) {
    int v = giveRand(1);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 1);
    seen[v] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1]);
  for (int i = 0; i < 2000; ++i) {
    int v = giveRand(65537);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 65537);
  }
}

TEST_F(InputTest, GiveRandFollowsTheAnsiCGenerator) {
  // The C standard's example generator from seed 1 draws 16838, 5758, 10113.
  random.seed(1);
  EXPECT_EQ(giveRand(32766), 16838 * 32767 / 32767);
  EXPECT_EQ(giveRand(99), 5758 * 100 / 32767);
  EXPECT_EQ(giveRand(9), 10113 * 10 / 32767);
}

TEST_F(InputTest, GiveRandOfTheTopDrawIsCutBackToN) {
  // Find a seed whose first draw is 32767, the one draw that gives n + 1.
  Random probe;
  std::uint32_t seed = 0;
  for (;; ++seed) {
    probe.seed(seed);
    if (probe.next() == 32767) break;
  }
  random.seed(seed);
  EXPECT_EQ(giveRand(10), 10);
}

TEST_F(InputTest, GiveTimeMeasuresBetweenCallsAndWaitsForTheClockToMove) {
  clock.set(5000, 0);
  float first = giveTime();  // first call: waits for the next tick
  EXPECT_EQ(clock.waits(), 1);
  EXPECT_NEAR(first, kTickSeconds, 1e-5);

  clock.advance_seconds(0.25);
  EXPECT_NEAR(giveTime(), 0.25f, 1e-5);
  EXPECT_EQ(clock.waits(), 1);

  // Two calls within one clock reading: the second waits for the next tick.
  float waited = giveTime();
  EXPECT_EQ(clock.waits(), 2);
  EXPECT_NEAR(waited, kTickSeconds, 1e-5);

  clock.advance_seconds(3600.5);
  EXPECT_NEAR(giveTime(), 3600.5f, 1e-2) << "a long gap is returned whole; the caller caps it";
}

TEST_F(InputTest, GiveTimeReportsAnUnreadableClock) {
  clock.set_failing(true);
  EXPECT_EQ(giveTime(), -1.0f);
}

}  // namespace
}  // namespace kx
