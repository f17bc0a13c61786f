#include <string>

#include "lineside/run_events.h"
#include "lineside/timing_points.h"
#include "support/lineside_lists.h"
#include "support/virtual_platform.h"

namespace kx {
namespace {

using testing::blanks;
using testing::drawn;
using testing::NodeChain;
using testing::WithVirtualPlatform;

class TimingTest : public WithVirtualPlatform {
 protected:
  TimingNode& add(int stopped, int time, float distance) {
    TimingNode& node = list.add();
    node.stopped = stopped;
    node.time = time;
    node.distance = distance;
    return node;
  }
  void frame(float mileage, int run_secs, float speed, bool first = false) {
    current = updateTiming(mileage, current, run_secs, speed, minutes_late, events, first ? 1 : 0);
  }
  std::string message() { return screen.drawn_text(21, 21, 59); }

  NodeChain<TimingNode> list;
  TimingNode* current = nullptr;
  int minutes_late = 99;
  std::uint32_t events = 0;
};

struct LatenessCase {
  int seconds_late;
  int minutes;
  const char* text;
};

class TimingLatenessTest : public TimingTest, public ::testing::WithParamInterface<LatenessCase> {};

TEST_P(TimingLatenessTest, RoundsToTheNearestMinuteHalvesAwayFromZero) {
  const LatenessCase& c = GetParam();
  add(0, 600, 2.0f);
  current = list.head();
  frame(2.1f, 600 + c.seconds_late, 50.0f, true);
  EXPECT_EQ(minutes_late, c.minutes);
  EXPECT_EQ(events, EV_TIMING_CHECK);
  EXPECT_EQ(message(), std::string(c.text) + blanks(59 - static_cast<int>(std::string(c.text).size())));
}

INSTANTIATE_TEST_SUITE_P(Rounding, TimingLatenessTest,
                         ::testing::Values(LatenessCase{0, 0, "  TIMEKEEPING: Running to schedule"},
                                           LatenessCase{29, 0, "  TIMEKEEPING: Running to schedule"},
                                           LatenessCase{-29, 0, "  TIMEKEEPING: Running to schedule"},
                                           LatenessCase{30, 1, " TIMEKEEPING: Running 1 minute late"},
                                           LatenessCase{-30, -1, " TIMEKEEPING: Running 1 minute early"},
                                           LatenessCase{89, 1, " TIMEKEEPING: Running 1 minute late"},
                                           LatenessCase{90, 2, "TIMEKEEPING: Running 2 minutes late"},
                                           LatenessCase{-90, -2, "TIMEKEEPING: Running 2 minutes early"},
                                           LatenessCase{-60 * 12 - 31, -13, "TIMEKEEPING: Running 13 minutes early"}));

TEST_F(TimingTest, NothingHappensAtOrBehindThePoint) {
  add(0, 0, 2.0f);
  current = list.head();
  frame(2.0f, 0, 60.0f, true);
  EXPECT_EQ(events, 0u);
  EXPECT_EQ(minutes_late, 99);
}

TEST_F(TimingTest, ABookedStopIsJudgedOnlyWhenTheTrainStandsBeyondIt) {
  add(1, 300, 2.0f);
  add(0, 400, 2.5f);
  current = list.head();
  frame(2.2f, 250, 30.0f, true);
  frame(2.7f, 280, 30.0f);
  EXPECT_EQ(events, 0u) << "run through without stopping";
  frame(2.8f, 330, 0.0f);
  EXPECT_EQ(events, EV_TIMING_CHECK) << "judged at the next stand, however far beyond";
  EXPECT_EQ(minutes_late, 1);
  EXPECT_EQ(current, list.head()) << "no later point is judged before it";
}

TEST_F(TimingTest, APassingPointNeedsForwardSpeed) {
  add(0, 0, 2.0f);
  current = list.head();
  frame(2.1f, 0, 0.0f, true);
  frame(2.1f, 0, -1.0f);
  EXPECT_EQ(events, 0u);
  frame(2.1f, 0, 0.5f);
  EXPECT_EQ(events, EV_TIMING_CHECK);
}

TEST_F(TimingTest, TheMessageStandsTwoHundredFramesThenTheNextPointIsCurrent) {
  add(0, 0, 2.0f);
  add(0, 0, 2.05f);
  current = list.head();
  frame(2.1f, 0, 50.0f, true);
  events = 0;
  for (int i = 1; i <= 200; ++i) frame(2.1f, 0, 50.0f);
  EXPECT_EQ(message().substr(0, 34), "  TIMEKEEPING: Running to schedule");
  EXPECT_EQ(current, list.head());
  frame(2.1f, 0, 50.0f);
  EXPECT_EQ(message(), blanks(59));
  EXPECT_EQ(current, &list[1]);
  EXPECT_EQ(events, 0u) << "the next point, already passed, is judged from the next frame on";
  frame(2.1f, 0, 50.0f);
  EXPECT_EQ(events, EV_TIMING_CHECK);
}

TEST_F(TimingTest, RollingBackBehindThePointPausesTheCount) {
  add(0, 0, 2.0f);
  current = list.head();
  frame(2.1f, 0, 50.0f, true);
  for (int i = 1; i <= 150; ++i) frame(2.1f, 0, 50.0f);
  for (int i = 0; i < 100; ++i) frame(1.9f, 0, -2.0f);
  EXPECT_EQ(timing_state().counter, 150);
  for (int i = 0; i < 50; ++i) frame(2.1f, 0, 1.0f);
  EXPECT_EQ(current, list.head());
  frame(2.1f, 0, 1.0f);
  EXPECT_EQ(current, nullptr);
}

TEST_F(TimingTest, AnExhaustedListDoesNothingMore) {
  add(0, 0, 2.0f);
  current = list.head();
  frame(2.1f, 0, 50.0f, true);
  for (int i = 0; i < 201; ++i) frame(2.1f, 0, 50.0f);
  ASSERT_EQ(current, nullptr);
  events = 0;
  screen.erase_screen();
  for (int i = 0; i < 5; ++i) frame(9.0f, 900, 50.0f);
  EXPECT_EQ(current, nullptr);
  EXPECT_EQ(events, 0u);
  EXPECT_EQ(message(), blanks(59));
}

TEST_F(TimingTest, APointBookedAtZeroJudgedOnTheFirstFrameReadsOneMinuteEarly) {
  add(1, 0, 0.1f);
  current = list.head();
  frame(0.15f, -60, 0.0f, true);
  EXPECT_EQ(minutes_late, -1);
  EXPECT_EQ(message().substr(0, 36), " TIMEKEEPING: Running 1 minute early");
}

TEST_F(TimingTest, TheFirstFrameOfARunForgetsAMessageShowing) {
  add(0, 0, 2.0f);
  current = list.head();
  frame(2.1f, 0, 50.0f, true);
  ASSERT_EQ(timing_state().state, kTimingShowing);
  events = 0;
  frame(2.1f, 0, 50.0f, true);
  EXPECT_EQ(events, EV_TIMING_CHECK) << "a new run judges its current point afresh";
}

}  // namespace
}  // namespace kx
