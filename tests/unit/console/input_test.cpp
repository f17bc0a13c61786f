#include "console/input.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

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

TEST_F(InputTest, LineOfExactlySizeMinusOneLeavesItsNewlineForTheNextRead) {
  char buffer[6];
  screen.push_line("ABCDE");
  EXPECT_EQ(readLine(buffer, sizeof buffer), 5);
  EXPECT_STREQ(buffer, "ABCDE");
  EXPECT_EQ(readLine(buffer, sizeof buffer), 0);
  EXPECT_EQ(screen.keys_left(), 0u);
}

TEST_F(InputTest, LongerLineContinuesInTheNextRead) {
  char buffer[4];
  screen.push_line("abcdefg");
  EXPECT_EQ(readLine(buffer, sizeof buffer), 3);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(readLine(buffer, sizeof buffer), 3);
  EXPECT_STREQ(buffer, "def");
  EXPECT_EQ(readLine(buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "g");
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
