/*
 * Tests for updateWarn, which takes mileage, the current WarnNode, an HST flag, the running line
 * and a first-frame flag, and returns the record that is current afterwards. The fixture builds
 * one record with a point and a speed for each line, plus a closing record at 400, and feeds each
 * result back in as the next current record. A warning appears on row 10 from column 40, 31 cells
 * in 0x60, once the train passes its line's point. It is cleared when start is passed, at which
 * point the next record is returned.
 */
#include <string>

#include "lineside/line_codes.h"
#include "lineside/speed_warnings.h"
#include "support/lineside_lists.h"
#include "support/virtual_platform.h"

namespace kx {
namespace {

using testing::blanks;
using testing::drawn;
using testing::drawn_attr;
using testing::NodeChain;
using testing::WithVirtualPlatform;

class WarnTest : public WithVirtualPlatform {
 protected:
  WarnTest() {
    screen.set_attr(0x13);
    WarnNode& first = list.add();
    first.fastWarn = 70;
    first.hstWarn = 90;
    first.slowWarn = 50;
    first.start = 5.0f;
    first.hstAt = 3.0f;
    first.fastAt = 3.5f;
    first.slowAt = 4.0f;
    WarnNode& closing = list.add();
    // Every point of the closing record is at 400, beyond every mileage except those of the last
    // test.
    closing.start = closing.hstAt = closing.fastAt = closing.slowAt = 400.0f;
    current = list.head();
    // The first-frame flag puts the machine into watching; TheFirstFrameOfARunStartsWatching shows
    // it also resets a warned state.
    updateWarn(0.15f, current, 0, LINE_FAST, 1);
  }
  void frame(float mileage, int hst = 0, int running = LINE_FAST) {
    current = updateWarn(mileage, current, hst, running, 0);
  }
  std::string area() { return drawn(screen, 10, 40, 31); }

  NodeChain<WarnNode> list;
  WarnNode* current = nullptr;
};

// name labels the instantiated test. point is the mileage at which the train's line warns, and
// speed is the figure shown.
struct WarningLineCase {
  const char* name;
  int hst;
  int running;
  float point;
  int speed;
};

class WarnLineTest : public WarnTest, public ::testing::WithParamInterface<WarningLineCase> {};

TEST_P(WarnLineTest, WarnsFromThePointOfTheTrainsLineUntilStart) {
  const WarningLineCase& c = GetParam();
  // A point counts as passed only when mileage is strictly beyond it.
  frame(c.point, c.hst, c.running);
  EXPECT_EQ(area(), blanks(31)) << "exactly at the warning point nothing is shown";
  frame(c.point + 0.01f, c.hst, c.running);
  char expected[40];
  std::snprintf(expected, sizeof expected, " LINE SPEED REDUCTION: %3d MPH ", c.speed);
  EXPECT_EQ(area(), expected);
  // The first and last of the 31 cells are coloured, and the base attribute is put back
  // afterwards.
  EXPECT_EQ(drawn_attr(screen, 10, 40), 0x60);
  EXPECT_EQ(drawn_attr(screen, 10, 70), 0x60);
  EXPECT_EQ(screen.current_attr(), 0x13);
  frame(5.0f, c.hst, c.running);
  EXPECT_EQ(area(), expected) << "at start the warning stands";
  EXPECT_EQ(current, list.head());
  frame(5.01f, c.hst, c.running);
  EXPECT_EQ(area(), blanks(31));
  EXPECT_EQ(current, &list[1]);
}

// HST on the fast line uses hstAt 3.0 and 90, and the plain fast line uses fastAt 3.5 and 70. The
// slow line and both crossings use slowAt 4.0 and 50, even with the HST flag set.
INSTANTIATE_TEST_SUITE_P(
    PointsByLine, WarnLineTest,
    ::testing::Values(WarningLineCase{"FastLine", 0, LINE_FAST, 3.5f, 70}, WarningLineCase{"FastLineHst", 1, LINE_FAST, 3.0f, 90},
                      WarningLineCase{"SlowLine", 0, LINE_SLOW, 4.0f, 50}, WarningLineCase{"SlowLineHst", 1, LINE_SLOW, 4.0f, 50},
                      WarningLineCase{"CrossingToSlow", 1, LINE_FAST_TO_SLOW, 4.0f, 50},
                      WarningLineCase{"CrossingToFast", 0, LINE_SLOW_TO_FAST, 4.0f, 50}),
    [](const ::testing::TestParamInfo<WarningLineCase>& info) { return std::string(info.param.name); });

TEST_F(WarnTest, OtherLinesPointsDoNotWarn) {
  // At 3.2 the train is past hstAt 3.0 but short of fastAt 3.5, and without HST only the fast
  // point applies.
  frame(3.2f, 0, LINE_FAST);
  EXPECT_EQ(area(), blanks(31)) << "the hst point is not this train's";
  EXPECT_EQ(warn_state().state, kWarnWatching);
}

TEST_F(WarnTest, ASpeedOfZeroShowsNothingButTheRecordIsStillPassed) {
  // A zero speed suppresses the drawing, but the state still goes to warned. The record is still
  // left at start, and the area is blank afterwards.
  list[0].fastWarn = 0;
  screen.print_at(10, 40, "%s", std::string(31, 'M').c_str());
  frame(3.6f);
  EXPECT_EQ(area(), std::string(31, 'M'));
  EXPECT_EQ(warn_state().state, kWarnWarned);
  frame(5.1f);
  EXPECT_EQ(area(), blanks(31));
  EXPECT_EQ(current, &list[1]);
}

TEST_F(WarnTest, TheLineIsReadOnlyWhileWatching) {
  // Once warned, a change of running line draws nothing new.
  frame(3.6f, 0, LINE_FAST);
  const std::string warning = area();
  screen.print_at(10, 40, "%31s", "");  // a crossing clears the area
  frame(4.5f, 0, LINE_FAST_TO_SLOW);
  EXPECT_EQ(area(), blanks(31)) << "neither changed nor repeated";
  frame(5.1f, 0, LINE_SLOW);
  EXPECT_EQ(current, &list[1]) << "the record is still passed at start";
}

TEST_F(WarnTest, PointAndStartPassedInOneFrame) {
  // One frame past both point and start draws the warning. The next frame clears it and moves on
  // to the closing record.
  frame(6.0f);
  EXPECT_EQ(area(), " LINE SPEED REDUCTION:  70 MPH ");
  frame(6.0f);
  EXPECT_EQ(area(), blanks(31));
  EXPECT_EQ(current, &list[1]);
}

TEST_F(WarnTest, TheFirstFrameOfARunStartsWatching) {
  frame(3.6f);
  ASSERT_EQ(warn_state().state, kWarnWarned);
  // Passing the first-frame flag again starts watching from scratch.
  current = updateWarn(0.15f, list.head(), 0, LINE_FAST, 1);
  EXPECT_EQ(warn_state().state, kWarnWatching);
}

TEST_F(WarnTest, PastTheLastRecordTheAreaIsClearedOnceAndNothingMoreHappens) {
  // At 401, warning about the first record and passing it take two frames. The closing record then
  // reaches warned without drawing anything, and the area stays blank. From then on updateWarn
  // keeps returning the closing record and writes nothing more.
  frame(401.0f);
  frame(401.0f);
  ASSERT_EQ(current, &list[1]);
  frame(401.0f);
  EXPECT_EQ(warn_state().state, kWarnWarned) << "the closing record has no announcement";
  frame(401.0f);
  EXPECT_EQ(current, &list[1]);
  EXPECT_EQ(area(), blanks(31));
  screen.print_at(10, 40, "%s", "kept");
  for (int i = 0; i < 3; ++i) frame(401.0f);
  EXPECT_EQ(drawn(screen, 10, 40, 4), "kept");
  EXPECT_EQ(current, &list[1]);
}

}  // namespace
}  // namespace kx
