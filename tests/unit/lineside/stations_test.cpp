/*
 * Tests for updateStation, which takes mileage, the current StationNode, run_secs, speed, the
 * event bits and a first-frame flag, and returns the station current afterwards. Each record gives
 * notify, platform, stop and until mileages, and the state moves through approaching, announced,
 * running in, in range, stopped and right away. The dwell is fixed when the train stops. Row 18
 * and the message on row 19, read 63 cells from column 8, carry the text. Breaches set EV_ bits
 * for moving without the right-away, stopping short, overrunning the platform and ending the run.
 */
#include <string>

#include "lineside/run_events.h"
#include "lineside/stations.h"
#include "support/lineside_lists.h"
#include "support/virtual_platform.h"

namespace kx {
namespace {

using testing::blanks;
using testing::draw;
using testing::NodeChain;
using testing::set_text;
using testing::WithVirtualPlatform;

class StationTest : public WithVirtualPlatform {
 protected:
  // The arguments follow the field order: name, departure text, last-station flag, earliest
  // departure, random term, then the four mileages.
  StationNode& add(const std::string& name, const std::string& dep, int last, int mintime, int random, float notify,
                   float platform, float stop, float until) {
    StationNode& node = list.add();
    set_text(node.name, name);
    set_text(node.dep, dep);
    node.last = last;
    node.mintime = mintime;
    node.random = random;
    node.notify = notify;
    node.platform = platform;
    node.stop = stop;
    node.until = until;
    return node;
  }
  void two_stations() {
    // Alpha's platform starts at 0.12 with stop 0.13 and end 0.2, so a start at 0.15 is inside its
    // range. Omega is marked as the last station.
    add("   Alpha", "10:05", 0, 0, 20, 0.1f, 0.12f, 0.13f, 0.2f);
    add("   Omega", "", 1, 600, 10, 3.0f, 3.5f, 3.6f, 3.7f);
    current = list.head();
  }
  void frame(float mileage, int run_secs, float speed, bool first = false) {
    // The returned record is fed back in as the next current record.
    current = updateStation(mileage, current, run_secs, speed, events, first ? 1 : 0);
  }
  std::string row(int r) { return screen.drawn_text(r, 0, 80); }
  std::string message() { return screen.drawn_text(19, 8, 63); }
  // Pads text with blanks out to width; text must not be longer than width.
  static std::string padded(const std::string& text, int width) {
    return text + blanks(width - static_cast<int>(text.size()));
  }
  // A departure from the first station, leaving the train beyond its end.
  void depart_first() {
    // Stopped at the start, given the right-away one second after the dwell, then moved beyond
    // until 0.2, which makes Omega current.
    frame(0.15f, -60, 0.0f, true);
    frame(0.15f, station_state().wait_time + 1, 0.0f);
    frame(0.21f, station_state().wait_time + 2, 5.0f);
    ASSERT_EQ(current, &list[1]);
  }

  NodeChain<StationNode> list;
  StationNode* current = nullptr;
  std::uint32_t events = 0;
};

TEST_F(StationTest, StartingInTheFirstStationComputesTheDwellAtOnce) {
  two_stations();
  random.seed(1234);
  Random replay = random;
  frame(0.15f, 100, 0.0f, true);
  // The dwell is run_secs 100 plus random 20 plus a draw(…, 20). Five times a third draw is added
  // when the second draw is 0.
  int expected = 100 + 20 + draw(replay, 20);
  if (draw(replay, 20) == 0) expected += 5 * draw(replay, 20);
  EXPECT_EQ(station_state().wait_time, expected);
  EXPECT_EQ(station_state().state, kStationStopped);
  EXPECT_EQ(message(), padded("            Stopped in Station. Due to depart 10:05            ", 63));
  EXPECT_EQ(row(18), padded("   Alpha", 80)) << "mintime 0 names the station";
}

TEST_F(StationTest, TheDwellIsNeverShorterThanTheEarliestDeparture) {
  add("   Alpha", "10:05", 0, 400, 20, 0.1f, 0.12f, 0.13f, 0.2f);
  add("   Omega", "", 1, 600, 10, 3.0f, 3.5f, 3.6f, 3.7f);
  current = list.head();
  frame(0.15f, -60, 0.0f, true);
  // -60 plus 20 plus a draw is far below mintime 400, so mintime becomes the dwell.
  EXPECT_EQ(station_state().wait_time, 400);
  EXPECT_EQ(row(18), blanks(80)) << "with a mintime the name is not written";
  // At run_secs equal to the dwell the train is still held; one second more gives the right-away.
  frame(0.15f, 400, 0.0f);
  EXPECT_EQ(station_state().state, kStationStopped) << "the right-away needs run_secs beyond mintime";
  frame(0.15f, 401, 0.0f);
  EXPECT_EQ(station_state().state, kStationRightAway);
  EXPECT_EQ(message(), padded("                Right Away - Proceed when ready              ", 63));
}

TEST_F(StationTest, TheRareLongDwellIsFiveTimesAFurtherDraw) {
  two_stations();
  // Find a seed whose second draw is 0, so that the long dwell applies.
  std::uint32_t seed = 0;
  for (;; ++seed) {
    Random probe;
    probe.seed(seed);
    draw(probe, 20);
    if (draw(probe, 20) == 0) break;
  }
  random.seed(seed);
  Random replay = random;
  frame(0.15f, 100, 0.0f, true);
  // The second draw only decides whether the long dwell applies; its value is not added.
  int first = draw(replay, 20);
  draw(replay, 20);
  int extra = draw(replay, 20);
  EXPECT_EQ(station_state().wait_time, 100 + 20 + first + 5 * extra);
}

TEST_F(StationTest, MovingBeforeTheRightAwayIsABreachInEveryFrame) {
  two_stations();
  frame(0.15f, -60, 0.0f, true);
  // Creeping forward or back at half a mile an hour before the right-away both count.
  frame(0.15f, -59, 0.5f);
  frame(0.15f, -58, -0.5f);
  EXPECT_EQ(events, EV_NO_RIGHT_AWAY);
  events = 0;
  frame(0.15f, -57, 0.5f);
  EXPECT_EQ(events, EV_NO_RIGHT_AWAY);
}

TEST_F(StationTest, LeavingAfterTheRightAwayAnnouncesTheNextStop) {
  two_stations();
  frame(0.15f, -60, 0.0f, true);
  int right_away = station_state().wait_time + 1;
  frame(0.15f, right_away, 0.0f);
  frame(0.15f, right_away + 1, 0.0f);
  EXPECT_EQ(current, list.head()) << "standing after the right-away changes nothing";
  frame(0.15f, right_away + 2, -0.1f);  // rolling back counts as the departure
  EXPECT_EQ(current, &list[1]);
  EXPECT_EQ(events, 0u);
  // The next stop is announced: the heading at column 30 of row 18 and the name on row 19.
  EXPECT_EQ(row(18), blanks(30) + padded("Next Scheduled Stop", 50));
  EXPECT_EQ(row(19), padded("   Omega", 80));
}

TEST_F(StationTest, AnnouncementRunningInAndAStopShortOfTheRange) {
  two_stations();
  depart_first();
  // Exactly at notify 3.0 nothing changes. Just beyond it the name goes on row 18 and row 19 is
  // blanked.
  frame(3.0f, 100, 60.0f);
  EXPECT_EQ(station_state().state, kStationApproaching) << "nothing happens at notify itself";
  frame(3.01f, 101, 60.0f);
  EXPECT_EQ(row(18), padded("   Omega", 80));
  EXPECT_EQ(row(19), blanks(80));
  frame(3.1f, 102, 50.0f);
  char text[80];
  // (3.7 - 3.1) x 1760 = 1056 yards.
  std::snprintf(text, sizeof text, "               Far end of platform in %d Yards               ", 1056);
  EXPECT_EQ(message(), padded(text, 63));
  frame(3.2f, 103, 0.0f);
  EXPECT_EQ(events, 0u) << "a stop short of the platform raises nothing";
  EXPECT_EQ(station_state().state, kStationAnnounced) << "and starts no dwell";
  // Beyond platform 3.5 the train is running in. Stopping at 3.56, short of stop 3.6, raises
  // EV_WRONG_STOP.
  frame(3.55f, 104, 20.0f);
  EXPECT_EQ(station_state().state, kStationRunningIn);
  frame(3.56f, 105, 0.0f);
  // (3.7 - 3.56) x 1760 = 246.4, truncated.
  std::snprintf(text, sizeof text, "   Running into platform - Far end of platform in %d Yards   ", 246);
  EXPECT_EQ(message(), padded(text, 63));
  EXPECT_EQ(events, EV_WRONG_STOP);
  events = 0;
  frame(3.57f, 106, 2.0f);
  frame(3.58f, 107, 0.0f);
  EXPECT_EQ(events, 0u) << "a second short stop at the same station raises nothing more";
  // Beyond stop 3.6 the train is in range, and stopping there starts the dwell.
  frame(3.65f, 108, 2.0f);
  EXPECT_EQ(station_state().state, kStationInRange);
  frame(3.66f, 109, 0.0f);
  EXPECT_EQ(station_state().state, kStationStopped);
}

TEST_F(StationTest, AShortStopAtOneStationHidesNoneAtTheNext) {
  add("   Alpha", "10:05", 0, 0, 20, 0.1f, 0.12f, 0.13f, 0.2f);
  add("   Beta", "10:20", 0, 0, 10, 1.0f, 1.5f, 1.6f, 1.7f);
  add("   Omega", "", 1, 0, 10, 3.0f, 3.5f, 3.6f, 3.7f);
  current = list.head();
  depart_first();
  int secs = 100;
  // Beta: announced, into the platform, a stop short of the range.
  frame(1.01f, secs++, 40.0f);
  frame(1.55f, secs++, 20.0f);
  frame(1.56f, secs++, 0.0f);
  ASSERT_EQ(events, EV_WRONG_STOP);
  events = 0;
  // Up into the range, the dwell and away.
  frame(1.65f, secs++, 2.0f);
  frame(1.66f, secs++, 0.0f);
  ASSERT_EQ(station_state().state, kStationStopped);
  // The right-away needs run_secs beyond the dwell.
  secs = station_state().wait_time + 1;
  frame(1.66f, secs++, 0.0f);
  ASSERT_EQ(station_state().state, kStationRightAway);
  frame(1.75f, secs++, 5.0f);
  ASSERT_EQ(current, &list[2]);
  // Omega: the same short stop is reported again.
  frame(3.01f, secs++, 40.0f);
  frame(3.55f, secs++, 20.0f);
  frame(3.56f, secs++, 0.0f);
  EXPECT_EQ(events, EV_WRONG_STOP) << "each station has its own short stop";
}

TEST_F(StationTest, YardsAreWrittenOnlyWhenTheyChange) {
  two_stations();
  depart_first();
  frame(3.01f, 100, 60.0f);
  frame(3.1f, 101, 60.0f);
  // Scribbling over the figure and then repeating the same mileage shows the yards are not written
  // again.
  screen.print_at(19, 8, "%s", "scribble");
  frame(3.1f, 102, 60.0f);
  EXPECT_EQ(screen.drawn_text(19, 8, 8), "scribble");
}

TEST_F(StationTest, OverrunningThePlatformIsABreachInEveryMovingFrame) {
  two_stations();
  // Starting in Alpha at 5 mph, the train is still moving toward the end at 0.2, so the approach
  // message shows instead of a stop.
  frame(0.15f, -60, 5.0f, true);
  char text[80];
  // In floats 0.2 - 0.15 is a shade under 0.05: 87.99999 yards, truncated.
  std::snprintf(text, sizeof text, "Approaching end of platform - Far end of platform in %d Yards  ", 87);
  EXPECT_EQ(message(), text);
  EXPECT_EQ(events, 0u);
  // Moving past until 0.2 is an overrun, raised in each moving frame, and the yards are held at 0.
  frame(0.25f, -59, 5.0f);
  EXPECT_EQ(events, EV_STATION_OVERRUN);
  EXPECT_EQ(message(), "Approaching end of platform - Far end of platform in 0 Yards  " + blanks(1))
      << "the figure is never negative";
  events = 0;
  frame(0.26f, -58, 5.0f);
  EXPECT_EQ(events, EV_STATION_OVERRUN);
  events = 0;
  frame(0.27f, -57, 0.0f);
  EXPECT_EQ(events, 0u) << "coming to rest beyond the end still counts as a stop";
  EXPECT_EQ(station_state().state, kStationStopped);
}

TEST_F(StationTest, TheLastStationEndsTheRunTenSecondsAfterTheStop) {
  two_stations();
  depart_first();
  frame(3.01f, 100, 60.0f);
  frame(3.55f, 101, 20.0f);
  frame(3.65f, 102, 10.0f);
  // The stop at Omega at run_secs 200 shows the end-of-turn message. EV_END_OF_RUN comes only
  // after 210 and then in every frame, and moving afterwards raises EV_NO_RIGHT_AWAY.
  frame(3.66f, 200, 0.0f);
  EXPECT_EQ(message(), padded("            End of your turn - please await report           ", 63));
  frame(3.66f, 210, 0.0f);
  EXPECT_EQ(events, 0u);
  frame(3.66f, 211, 0.0f);
  EXPECT_EQ(events, EV_END_OF_RUN);
  events = 0;
  frame(3.66f, 212, 0.0f);
  EXPECT_EQ(events, EV_END_OF_RUN);
  events = 0;
  frame(3.67f, 213, 1.0f);
  EXPECT_EQ(events, EV_NO_RIGHT_AWAY);
}

TEST_F(StationTest, AnEmptyDepartureLeavesNothingAfterDepart) {
  add("   Alpha", "", 0, 0, 20, 0.1f, 0.12f, 0.13f, 0.2f);
  current = list.head();
  frame(0.15f, -60, 0.0f, true);
  // With no departure time, the message ends at "depart" and the padding follows.
  EXPECT_EQ(message(), padded("            Stopped in Station. Due to depart             ", 63));
}

TEST_F(StationTest, AFinalRecordNotMarkedLastStaysCurrentAfterItsRightAway) {
  // This is a single station not flagged last. After its right-away, movement does not move
  // current on, raise an event or change the message.
  add("   Alpha", "10:05", 0, 0, 20, 0.1f, 0.12f, 0.13f, 0.2f);
  current = list.head();
  frame(0.15f, -60, 0.0f, true);
  int right_away = station_state().wait_time + 1;
  frame(0.15f, right_away, 0.0f);
  frame(0.3f, right_away + 1, 20.0f);
  EXPECT_EQ(current, list.head());
  const std::string shown = message();
  for (int i = 0; i < 5; ++i) frame(0.3f + 0.1f * static_cast<float>(i), right_away + 2 + i, i % 2 ? 0.0f : 30.0f);
  EXPECT_EQ(current, list.head());
  EXPECT_EQ(events, 0u);
  EXPECT_EQ(message(), shown);
}

TEST_F(StationTest, BehindTheNotifyPointNothingIsTested) {
  two_stations();
  depart_first();
  // At 2.0 and 2.5, short of notify 3.0, standing and rolling back both pass with no event and no
  // change of state.
  frame(2.0f, 100, 0.0f);
  frame(2.5f, 101, -4.0f);
  EXPECT_EQ(events, 0u);
  EXPECT_EQ(station_state().state, kStationApproaching);
}

}  // namespace
}  // namespace kx
