// Whole drives over the line-side fixture route, headless: what the cab shows
// at its rows and columns, and what the judge is handed.
#include <string>

#include "lineside/aws.h"
#include "lineside/line_codes.h"
#include "lineside/stations.h"
#include "sim/judge.h"
#include "support/lineside_route.h"
#include "support/sim_fixture.h"

namespace kx {
namespace {

using testing::blanks;
using testing::kFernleyStop;
using testing::kFinalSignal;
using testing::kNeutralEnd;
using testing::kTimingPoint;
using testing::LinesideRoute;
using testing::WithSimDrive;

class LinesideDriveTest : public WithSimDrive {
 protected:
  void start(int loco_type = kDieselGenerator) {
    sim.loco.loco_type = loco_type;
    sim.starting_line_speed = 0;  // the line-speed module sets it
    sim.frame_seconds = 0.1f;
    route.install(sim.route.data);
    random.seed(1977);
    sim.start();
    sim.frame();
  }
  // The test's hand on the controls: the train is held at mph, brakes off,
  // until it is beyond the mileage (or the run ends).
  void run_to(float mileage, float mph) {
    for (int guard = 0; guard < 200000 && sim.loop.run_state == 1 && !(sim.loop.mileage > mileage); ++guard) {
      sim.loop.brake_level = 0.0f;
      sim.loop.speed = mph;
      sim.frame();
    }
    ASSERT_GT(sim.loop.mileage, mileage) << screen.dump();
  }
  void step(float mph) {
    sim.loop.brake_level = 0.0f;
    sim.loop.speed = mph;
    sim.frame();
  }
  // Brought to a stand, brakes on, for some frames.
  void stand(int frames) {
    sim.loop.speed = 0.0f;
    sim.loop.brake_level = 100.0f;
    sim.frames(frames);
  }
  void stand_for_right_away() {
    const float seconds = sim.frame_seconds;
    sim.frame_seconds = 0.5f;
    stand(0);
    int frames = sim.run_until([](const DriveLoop&) { return station_state().state == kStationRightAway; }, 2000);
    sim.frame_seconds = seconds;
    ASSERT_GE(frames, 0) << screen.dump();
  }
  // A driver who keeps every limit: 30 mph, 20 over the crossovers and the
  // junction signal that is cleared only for 25 mph, 10 into Fernley.
  static float speed_for(float mileage) {
    if (mileage < 0.8f) return 30.0f;
    if (mileage < 1.45f) return 20.0f;
    if (mileage < 2.35f) return 30.0f;
    if (mileage < 2.55f) return 20.0f;
    if (mileage < 3.0f) return 30.0f;
    return 10.0f;
  }
  void follow_line_to(float mileage) {
    for (int guard = 0; guard < 200000 && sim.loop.run_state == 1 && !(sim.loop.mileage > mileage); ++guard) {
      step(speed_for(static_cast<float>(sim.loop.mileage)));
    }
    ASSERT_TRUE(sim.loop.run_state != 1 || sim.loop.mileage > mileage) << screen.dump();
  }
  std::string at(int row, int col, int length) { return screen.text(row, col, length); }
  bool sounded(int hz, long since) {
    for (const auto& change : speaker.changes) {
      if (change.mark >= since && change.hz == hz) return true;
    }
    return false;
  }

  LinesideRoute route;
};

TEST_F(LinesideDriveTest, TheFirstFrameShowsTheLineSideAroundTheStart) {
  start();
  EXPECT_EQ(screen.row_text(12), "                                  Alder Street");
  EXPECT_EQ(at(9, 16, 18), "1 IN 200 RISING   ");
  EXPECT_EQ(at(10, 16, 23), " 60 MPH (FAST LINE)    ");
  EXPECT_EQ(sim.loop.line_speed, 60);
  EXPECT_EQ(screen.row_text(18), "                                  Alder Street") << "no earliest departure";
  EXPECT_EQ(at(19, 8, 63), "            Stopped in Station. Due to depart 09:01            ");
  sim.frames(3);
  EXPECT_EQ(at(14, 15, 33), "          4 Aspect Colour Light: ");
  EXPECT_EQ(at(14, 48, 3), "RED") << "the first signal is the advance signal at the start";
  sim.frames(20);  // it may clear once the run second has moved on
  EXPECT_EQ(at(14, 48, 8), "YELLOW  ") << "it clears to the junction signal, still at danger";
  EXPECT_EQ(screen.attr_at(14, 48), 0x60);
}

TEST_F(LinesideDriveTest, ATurnFromAlderStreetToFernley) {
  start();
  sim.press("1");  // a diesel keeps its power through the neutral section
  stand_for_right_away();
  EXPECT_EQ(at(19, 8, 61), "                Right Away - Proceed when ready              ");
  EXPECT_EQ(sim.loop.events, 0u);

  // Away, and the next stop is announced.
  run_to(0.16f, 30.0f);
  EXPECT_EQ(at(18, 30, 19), "Next Scheduled Stop");
  EXPECT_EQ(screen.row_text(19), "                                    Fernley");

  // The reduction from 60 to 45 is warned from 0.5 until it begins at 0.8.
  run_to(0.49f, 30.0f);
  EXPECT_EQ(at(10, 40, 31), blanks(31));
  run_to(0.5f, 30.0f);
  EXPECT_EQ(at(10, 40, 31), " LINE SPEED REDUCTION:  45 MPH ");
  EXPECT_EQ(screen.attr_at(10, 40), 0x60);
  run_to(0.8f, 30.0f);
  EXPECT_EQ(at(10, 16, 55), " 45 MPH (FAST LINE)    " + blanks(32));

  // The junction signal is sighted at danger: it is cleared for the
  // crossover only at 25 mph or less.
  run_to(testing::kJunctionSighting + 0.05f, 30.0f);
  EXPECT_EQ(sim.loop.requested_line, LINE_SLOW) << "the route is set for the slow line at the sighting point";
  EXPECT_EQ(at(14, 48, 3), "RED");
  run_to(1.0f, 20.0f);
  EXPECT_EQ(at(14, 48, 5), "GREEN") << "cleared, and the signals beyond with it";
  EXPECT_EQ(at(16, 14, 51), " Signalled to cross over: Speed Restriction 25 MPH ");
  EXPECT_EQ(screen.attr_at(16, 14), 0x60);
  run_to(1.0f, 20.0f);
  EXPECT_EQ(screen.row_text(12), "                                 Birch Junction");

  // Its magnet gives the bell over a clear signal.
  const long before_magnet = sim.frame_count;
  run_to(1.1f, 20.0f);
  EXPECT_EQ(at(2, 64, 9), "CLEAR    ");
  EXPECT_TRUE(sounded(900, before_magnet));
  EXPECT_FALSE(sounded(200, before_magnet));

  // Over the crossover to the slow line.
  run_to(1.2f, 20.0f);
  step(20.0f);
  EXPECT_EQ(at(14, 0, 80), blanks(80)) << "the signal rows are cleared once it is passed";
  run_to(1.3f, 20.0f);
  EXPECT_EQ(at(10, 16, 23), " 25 MPH (CROSSING OVER)");
  EXPECT_EQ(sim.loop.running_line, LINE_FAST_TO_SLOW);
  run_to(1.4f, 20.0f);
  EXPECT_EQ(at(10, 16, 23), " 40 MPH (SLOW LINE)    ");
  EXPECT_EQ(sim.loop.running_line, LINE_SLOW);
  run_to(1.5f, 30.0f);
  EXPECT_EQ(at(9, 16, 18), "LEVEL             ");

  // The timing point.
  run_to(kTimingPoint, 30.0f);
  // Booked at run second 690, passed at about 226: eight minutes early.
  ASSERT_EQ(testing::kTimingBooked, 690);
  EXPECT_EQ(sim.loop.minutes_late, -8) << "passed at run second " << sim.loop.run_secs;
  EXPECT_EQ(at(21, 21, 36), "TIMEKEEPING: Running 8 minutes early");
  EXPECT_EQ(judge_state().marks.minor_early_pen, 1) << "the judge weighed the timing check";

  // A diesel is not subject to the neutral section: power stays on.
  run_to(kNeutralEnd + 0.01f, 30.0f);
  EXPECT_EQ(screen.row_text(23), "");
  EXPECT_EQ(sim.loop.power_notch, 1);
  EXPECT_EQ(judge_state().marks.power_on_pen, 0);
  EXPECT_EQ(screen.row_text(21), "") << "the timekeeping message has gone after 200 frames";
  EXPECT_EQ(screen.row_text(12), "                                   Cedar Road");

  // The slow line ends: back over to the main line.
  run_to(2.4f, 20.0f);
  EXPECT_EQ(at(10, 16, 23), " 25 MPH (CROSSING OVER)");
  EXPECT_EQ(sim.loop.requested_line, LINE_FAST);
  run_to(2.5f, 20.0f);
  EXPECT_EQ(at(10, 16, 23), " 45 MPH (MAIN LINE)    ");
  EXPECT_EQ(sim.loop.running_line, LINE_FAST);

  // The last signal before the final one shows a caution: the horn until
  // the driver cancels it.
  run_to(2.6f, 30.0f);
  EXPECT_EQ(at(14, 48, 6), "YELLOW");
  const long before_second_magnet = sim.frame_count;
  run_to(2.69f, 30.0f);
  EXPECT_EQ(sim.loop.aws_status, kAwsCaution);
  step(30.0f);  // the cab shows it from the next frame on
  EXPECT_EQ(at(2, 64, 9), " CAUTION ");
  EXPECT_EQ(screen.attr_at(2, 64), 0xE0);
  EXPECT_TRUE(sounded(200, before_second_magnet));
  sim.press(" ");
  step(30.0f);
  step(30.0f);
  EXPECT_EQ(at(2, 64, 9), "CANCELLED");

  // Fernley: announced, run into, stopped at, and the turn ends.
  run_to(2.9f, 30.0f);
  EXPECT_EQ(screen.row_text(18), "                                    Fernley");
  run_to(3.05f, 20.0f);
  char yards[80];
  std::snprintf(yards, sizeof yards, "   Running into platform - Far end of platform in %d Yards   ",
                static_cast<int>((3.2f - sim.loop.mileage) * 1760.0f));
  EXPECT_EQ(at(19, 8, static_cast<int>(std::string(yards).size())), yards);
  run_to(kFernleyStop, 10.0f);
  stand(1);
  EXPECT_EQ(at(19, 8, 61), "            End of your turn - please await report           ");
  EXPECT_EQ(sim.loop.run_state, 1);
  stand(200);
  EXPECT_EQ(sim.loop.run_state, 0) << screen.dump();
  EXPECT_EQ(at(1, 25, 30), " SUCCESSFUL COMPLETION OF RUN ");
  EXPECT_EQ(screen.row_text(4), "  as follows. Your overall rating is 99.0%.");
  EXPECT_EQ(screen.row_text(7), "    Minor early running (minor penalty incurred).");
  EXPECT_EQ(screen.row_text(9), "  Arrival at the destination was 8 minutes early.");
}

TEST_F(LinesideDriveTest, AnAcElectricIsWarnedOfTheNeutralSectionAndItsPowerIsCut) {
  start(kAcElectric);
  stand_for_right_away();
  follow_line_to(kNeutralEnd - 0.51f);
  EXPECT_EQ(screen.row_text(23), "");
  follow_line_to(kNeutralEnd - 0.5f);
  EXPECT_EQ(at(23, 16, 46), " WARNING: Approaching Neutral Section at 2.17 ");
  EXPECT_EQ(screen.attr_at(23, 16), 0x60);
  sim.press("1");
  follow_line_to(kNeutralEnd - 0.03f);
  ASSERT_EQ(sim.loop.power_notch, 1);
  const float penalty_before = judge_state().penalty;
  follow_line_to(kNeutralEnd - 0.025f);
  EXPECT_EQ(at(23, 16, 48), "                NEUTRAL SECTION                 ");
  EXPECT_EQ(screen.attr_at(23, 30), 0x13);
  EXPECT_EQ(sim.loop.power_notch, 0);
  EXPECT_EQ(judge_state().marks.power_on_pen, 1) << "the judge was handed the breach";
  EXPECT_FLOAT_EQ(judge_state().penalty, penalty_before + 10.0f);
  follow_line_to(kNeutralEnd);
  EXPECT_EQ(screen.row_text(23), "");
  EXPECT_FLOAT_EQ(judge_state().penalty, penalty_before + 10.0f) << "cut once, not again with the power off";
}

TEST_F(LinesideDriveTest, AnAcElectricWithItsPowerOffPassesWithoutPenalty) {
  start(kAcElectric);
  stand_for_right_away();
  follow_line_to(kNeutralEnd - 0.01f);
  EXPECT_EQ(at(23, 32, 15), "NEUTRAL SECTION");
  follow_line_to(kNeutralEnd + 0.01f);
  EXPECT_EQ(judge_state().marks.power_on_pen, 0);
  EXPECT_EQ(screen.row_text(23), "");
}

TEST_F(LinesideDriveTest, TheFinalSignalNeverClearsAndPassingItEndsTheRun) {
  // Fernley is not marked as the end of the turn here, so the train may
  // leave it after the right-away and run on to the final signal.
  route.stations[1].last = 0;
  start();
  stand_for_right_away();
  follow_line_to(kFernleyStop);
  stand(1);
  stand_for_right_away();
  run_to(kFernleyStop + 0.01f, 10.0f);
  EXPECT_EQ(sim.loop.current_station, &route.stations[1]) << "the final station stays current";
  const std::string rows_18_19 = screen.row_text(18) + "|" + screen.row_text(19);
  run_to(kFinalSignal - 0.05f, 10.0f);
  EXPECT_EQ(at(14, 18, 34), "      2 Aspect Colour Light Home: ");
  EXPECT_EQ(at(14, 52, 3), "RED");
  EXPECT_EQ(screen.attr_at(14, 52), 0x40);
  EXPECT_EQ(screen.row_text(18) + "|" + screen.row_text(19), rows_18_19) << "the station rows are left alone";
  run_to(kFinalSignal, 10.0f);
  EXPECT_EQ(sim.loop.run_state, 0);
  EXPECT_EQ(at(9, 14, 45), "OVER RUNNING A SIGNAL SHOWING A DANGER ASPECT") << screen.dump();
}

TEST_F(LinesideDriveTest, AJunctionSignalStaysAtDangerForATrainTooFastForTheCrossover) {
  start();
  stand_for_right_away();
  run_to(1.15f, 30.0f);
  EXPECT_EQ(at(14, 48, 3), "RED");
  EXPECT_EQ(at(16, 0, 80), blanks(80)) << "no crossing is announced at danger";
  run_to(1.2f, 30.0f);
  EXPECT_EQ(sim.loop.run_state, 0);
  EXPECT_EQ(at(9, 14, 45), "OVER RUNNING A SIGNAL SHOWING A DANGER ASPECT");
}

}  // namespace
}  // namespace kx
