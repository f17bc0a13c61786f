#include "sim/traction.h"

#include <gtest/gtest.h>

#include "support/sim_fixture.h"
#include "support/virtual_platform.h"

namespace kx {
namespace {

using testing::sim_test_loco;
using testing::sim_test_train;

// An effort table falling by 100 lbs per mph from 30000 lbs.
EffortTable falling_table() {
  EffortTable table{};
  for (std::size_t mph = 0; mph < kEffortEntries; ++mph) table[mph] = 30000.0f - 100.0f * static_cast<float>(mph);
  return table;
}

TEST(CurveEffort, InterpolatesBetweenWholeMphAndStaysInsideTheTable) {
  EffortTable table = falling_table();
  struct Case {
    float speed;
    float effort;
  } cases[] = {
      {0.0f, 30000.0f},  {10.0f, 29000.0f},  {10.5f, 28950.0f},
      {-0.4f, 30040.0f},  // a little above entry 0 when rolling back slowly
      {-2.0f, 30000.0f},  // 1 mph or more backwards: the standing effort
      {198.5f, 10150.0f}, {199.0f, 10100.0f}, {260.0f, 10100.0f},  // beyond the table: its last entry
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(curve_effort(table, c.speed), c.effort) << "at " << c.speed << " mph";
}

TEST(AvailableNotch, RisesFromNotchAt0ToMaxContAtTheGivenSpeed) {
  LocoData loco = sim_test_loco();  // max_cont 8, notch_at_0 4, max_cont_at 20
  struct Case {
    float speed;
    int notch;
  } cases[] = {{-3.0f, 4}, {0.0f, 4}, {4.99f, 4}, {5.0f, 5}, {10.0f, 6}, {19.9f, 7}, {20.0f, 8}, {80.0f, 8}};
  for (const Case& c : cases) EXPECT_EQ(available_notch(loco, c.speed), c.notch) << "at " << c.speed << " mph";
}

TEST(AvailableNotch, TopNotchReachedAtZeroMphGivesNotchAt0WhenStanding) {
  LocoData loco = sim_test_loco();
  loco.max_cont_at = 0.0f;
  EXPECT_EQ(available_notch(loco, 0.0f), 4);
  EXPECT_EQ(available_notch(loco, 0.01f), 8);
}

TEST(EthDrag, EightyLbsPerUnitAtLowSpeedThenFivekWPerUnit) {
  EXPECT_FLOAT_EQ(eth_drag(10, 800.0f, 0.0f), 800.0f);
  EXPECT_FLOAT_EQ(eth_drag(10, 800.0f, 0.49f), 800.0f);
  EXPECT_FLOAT_EQ(eth_drag(10, 800.0f, 50.0f), 502.68f);
  EXPECT_FLOAT_EQ(eth_drag(10, 800.0f, 20.0f), 800.0f);  // 1256.7 capped
}

class FindTe : public testing::WithVirtualPlatform {
 protected:
  // One call with the fixture's figures; first_frame 1 unless told.
  float effort(float speed, int notch, int first_frame = 1, float time_step = 0.0f) {
    power_notch = notch;
    return find_te(first_frame, loco, loco_count, train, efficiency, speed, power_trip, power_notch, events,
                   time_step);
  }
  std::string power_field() const { return screen.drawn_text(5, 15, 32); }

  LocoRecord loco = sim_test_loco();
  TrainRecord train = sim_test_train();
  int loco_count = 1;
  float efficiency = 1.0f;
  int power_trip = 0;
  int power_notch = 0;
  EventWord events = 0;
};

TEST_F(FindTe, NotchZeroGivesNoEffortAndSaysSo) {
  EXPECT_EQ(effort(30.0f, 0), 0.0f);
  EXPECT_EQ(power_field(), "NO POWER OUTPUT                 ");
  EXPECT_EQ(screen.drawn()[5][15].attr, kCabColour);
}

TEST_F(FindTe, EthDragNeverMakesANegativeEffort) {
  train.eth_load = 50;  // 4000 lbs at a stand
  loco.effort.fill(1000.0f);
  EXPECT_EQ(effort(0.0f, 4), 0.0f);
  EXPECT_EQ(effort(40.0f, 8), 0.0f);
}

TEST_F(FindTe, AvailableNotchGivesTheCurveTimesEfficiency) {
  loco.max_te = 100000.0f;
  efficiency = 0.95f;
  // 600000 / 30 = 20000 lbs at 30 mph, notch 8 available there.
  EXPECT_FLOAT_EQ(effort(30.0f, 8), 20000.0f * 0.95f);
  EXPECT_FLOAT_EQ(effort(30.0f, 4), 10000.0f * 0.95f);  // half the notches, half the effort
  loco_count = 2;
  EXPECT_FLOAT_EQ(effort(30.0f, 8), 2.0f * 20000.0f * 0.95f);
}

TEST_F(FindTe, EthDragIsSharedOverTheLocomotives) {
  train.eth_load = 10;
  loco_count = 2;
  // At 50 mph the drag is 502.68 lbs, 251.34 per locomotive.
  EXPECT_FLOAT_EQ(effort(50.0f, 8), 2.0f * (12000.0f - 251.34f));
}

TEST_F(FindTe, HigherNotchIsCutToTheCurveButRaisesHighPowerOnEnteringRed) {
  loco.max_te = 100000.0f;
  // At 5 mph notch 5 is available: notch 8 asks 8/5 of 60000 lbs.
  EXPECT_FLOAT_EQ(effort(5.0f, 8), 60000.0f);
  EXPECT_EQ(power_field(), "RED SECTOR POWER OUTPUT         ");
  EXPECT_EQ(screen.drawn()[5][15].attr, kCabRed);
  EXPECT_EQ(screen.drawn()[5][40].attr, kCabColour);
  EXPECT_TRUE(events & EV_HIGH_POWER);

  events = 0;
  effort(5.0f, 8, 0);  // still red: no new event
  EXPECT_EQ(events, 0u);
}

TEST_F(FindTe, RedSectorAtTheAvailableNotchIsNotHighPower) {
  EXPECT_FLOAT_EQ(effort(5.0f, 5), 60000.0f);
  EXPECT_EQ(power_field(), "RED SECTOR POWER OUTPUT         ");
  EXPECT_EQ(events, 0u);
}

TEST_F(FindTe, ClassWithoutOverloadTripIsHeldToMaxTe) {
  loco.max_te = 45000.0f;
  efficiency = 1.1f;
  // The curve gives 60000 lbs up to 10 mph: held to max_te, then the
  // efficiency applies.
  for (float speed : {0.0f, 2.0f, 5.0f, 10.0f}) {
    EXPECT_FLOAT_EQ(effort(speed, 8), 45000.0f * 1.1f) << "at " << speed << " mph";
  }
  EXPECT_FLOAT_EQ(effort(0.0f, 2), 30000.0f * 1.1f) << "an effort below max_te is not touched";
  loco.overload_trip = 1;
  EXPECT_FLOAT_EQ(effort(5.0f, 5), 60000.0f * 1.1f) << "a class with an overload trip is not held";
}

TEST_F(FindTe, SectorThresholdsAreStrict) {
  loco.max_te = 100000.0f;
  struct Case {
    float curve;  // lbs at 30 mph, where notch 8 is available
    const char* field;
    int colour;
    int last_cell_colour;  // the padding is in the cab colour
  } cases[] = {
      {50000.5f, "RED SECTOR POWER OUTPUT         ", kCabRed, kCabColour},
      {50000.0f, "UPPER YELLOW SECTOR POWER OUTPUT", kCabBrown, kCabBrown},  // exactly red_te
      {40000.0f, "YELLOW SECTOR POWER OUTPUT      ", kCabBrown, kCabColour},  // exactly up_yellow_te
      {25000.0f, "GREEN SECTOR POWER OUTPUT       ", kCabGreen, kCabColour},  // exactly yellow_te
      {0.1f, "NO POWER OUTPUT                 ", kCabColour, kCabColour},
  };
  int first_frame = 1;
  for (const Case& c : cases) {
    loco.effort.fill(c.curve);
    effort(30.0f, 8, first_frame);
    first_frame = 0;
    EXPECT_EQ(power_field(), c.field) << "effort " << c.curve;
    EXPECT_EQ(screen.drawn()[5][15].attr, c.colour) << "effort " << c.curve;
    EXPECT_EQ(screen.drawn()[5][46].attr, c.last_cell_colour) << "effort " << c.curve;
  }
}

TEST_F(FindTe, FirstFrameAlwaysWritesAndLaterFramesOnlyOnChange) {
  effort(30.0f, 0);
  screen.print_at(5, 15, "XXXX");
  effort(30.0f, 0, 0);
  EXPECT_EQ(screen.drawn_text(5, 15, 4), "XXXX");
  effort(30.0f, 0, 1);
  EXPECT_EQ(power_field(), "NO POWER OUTPUT                 ");
}

class OverloadCount : public FindTe {
 protected:
  void SetUp() override {
    loco.overload_trip = 1;
    loco.max_te = 100000.0f;
    loco.trip_count = 10.0f;
    effort(30.0f, 0);  // first frame: count 0
  }
  float count() const { return traction_state().overload_count; }
};

TEST_F(OverloadCount, RisesWithTheCubeAboveUpperYellowAndFallsBelowIt) {
  // At 30 mph notch 8 is available, so the effort is the table's figure.
  loco.effort.fill(50000.0f);  // red_te: adds exactly time_step
  effort(30.0f, 8, 0, 0.5f);
  EXPECT_FLOAT_EQ(count(), 0.5f);
  loco.effort.fill(40000.0f);  // up_yellow_te: adds nothing
  effort(30.0f, 8, 0, 0.5f);
  EXPECT_FLOAT_EQ(count(), 0.5f);
  // No effort: falls at (40000 / 10000)^3 = 64 per second, never below 0.
  effort(30.0f, 0, 0, 0.001f);
  EXPECT_FLOAT_EQ(count(), 0.5f - 0.064f);
  effort(30.0f, 0, 0, 1.0f);
  EXPECT_EQ(count(), 0.0f);
}

TEST_F(OverloadCount, TripsAboveTripCountWithOneMessageAndOneEvent) {
  loco.effort.fill(60000.0f);  // x = 2: 8 per second
  effort(30.0f, 8, 0, 1.0f);
  EXPECT_EQ(power_trip, 0);
  EXPECT_EQ(effort(30.0f, 8, 0, 0.5f), 0.0f);  // 12 > 10
  EXPECT_EQ(power_trip, 1);
  EXPECT_EQ(power_notch, 0);
  EXPECT_EQ(events, EV_OVERLOAD_TRIP);
  EXPECT_EQ(power_field(), "POWER OVERLOAD TRIP             ");
  EXPECT_EQ(screen.drawn()[5][15].attr, kAlertColour);
  EXPECT_EQ(screen.drawn()[5][34].attr, kCabColour);

  // Still above trip_count with the notch at 0: tripped again, silently.
  events = 0;
  EXPECT_EQ(effort(30.0f, 0, 0, 0.01f), 0.0f);
  EXPECT_EQ(power_trip, 1);
  EXPECT_EQ(events, 0u);
  EXPECT_EQ(power_field(), "POWER OVERLOAD TRIP             ");
}

TEST_F(OverloadCount, ResetHoldsOnlyOnceTheCountHasFallen) {
  loco.effort.fill(60000.0f);
  effort(30.0f, 8, 0, 1.5f);  // 12
  ASSERT_EQ(power_trip, 1);
  power_trip = 0;             // the driver resets at once
  effort(30.0f, 0, 0, 0.01f);  // 12 - 0.64
  EXPECT_EQ(power_trip, 1);
  power_trip = 0;
  effort(30.0f, 0, 0, 0.05f);  // falls by 3.2 to below 10
  EXPECT_EQ(power_trip, 0);
  EXPECT_EQ(power_field(), "NO POWER OUTPUT                 ");
}

TEST_F(FindTe, OverspeedTripsAboveTripSpeedOnlyAndMessageStaysWhileTripped) {
  effort(100.0f, 8);
  EXPECT_EQ(power_trip, 0);
  EXPECT_EQ(events, 0u);
  EXPECT_EQ(effort(100.01f, 0, 0), 0.0f);  // coasting trips too
  EXPECT_EQ(power_trip, 1);
  EXPECT_EQ(events, EV_OVERSPEED_TRIP);
  EXPECT_EQ(power_field(), "OVERSPEED TRIP                  ");
  events = 0;
  effort(90.0f, 0, 0);  // tripped: no "NO POWER OUTPUT" over the trip message
  EXPECT_EQ(power_field(), "OVERSPEED TRIP                  ");
  effort(101.0f, 0, 0);
  EXPECT_EQ(events, 0u) << "the field still shows the trip: no new event";
}

TEST_F(FindTe, BothTripsInOneFrameShowOverspeedLastAndRaiseBoth) {
  loco.overload_trip = 1;
  loco.max_te = 100000.0f;
  loco.trip_count = 0.0f;
  loco.effort.fill(60000.0f);
  effort(101.0f, 8, 1, 0.5f);
  EXPECT_EQ(events & (EV_OVERLOAD_TRIP | EV_OVERSPEED_TRIP), EV_OVERLOAD_TRIP | EV_OVERSPEED_TRIP);
  EXPECT_EQ(power_field(), "OVERSPEED TRIP                  ");
}

TEST_F(FindTe, SteamAndUnknownTypesPrintAtTheCursorEveryFrameButStillPull) {
  loco.loco_type = kSteamEngine;
  screen.move_to(12, 0);
  EXPECT_FLOAT_EQ(effort(30.0f, 8), 20000.0f);
  EXPECT_EQ(screen.text(12, 0, 22), "NOT IMPLEMENTED !!!!!!");
  EXPECT_EQ(power_field(), std::string(32, ' ')) << "no sector display";
  loco.loco_type = 17;
  screen.move_to(13, 0);
  effort(30.0f, 8, 0);
  EXPECT_EQ(screen.text(13, 0, 22), "INVALID TYPE !!!!!!!  ");
}

}  // namespace
}  // namespace kx
