// Whole drives, headless, through the driving loop.
#include <gtest/gtest.h>

#include <cmath>

#include "sim/drive_loop.h"
#include "lineside/aws.h"
#include "sim/judge.h"
#include "sim/motion.h"
#include "sim/pws.h"
#include "support/sim_fixture.h"

namespace kx {
namespace {

class SimDriveTest : public testing::WithSimDrive {
 protected:
  static bool at_rest(const DriveLoop& loop) { return loop.speed == 0.0f; }
  // The test's hand on the controls: brakes off and the train held at mph
  // for one frame.
  void step(float mph) {
    sim.loop.brake_level = 0.0f;
    sim.loop.speed = mph;
    sim.frame();
  }
  void hold(float mph, double beyond) {
    for (int guard = 0; guard < 100000 && sim.loop.run_state == 1 && !(sim.loop.mileage > beyond); ++guard) step(mph);
    ASSERT_GT(sim.loop.mileage, beyond) << screen.dump();
  }
};

TEST_F(SimDriveTest, StartFromRestRunAndBrakeToAStand) {
  sim.start();
  sim.frames(20);
  EXPECT_EQ(sim.loop.speed, 0.0f) << "brakes on: the train stays put";
  EXPECT_EQ(sim.loop.mileage, 0.15f);

  sim.release_brakes();
  ASSERT_EQ(sim.loop.brake_level, 0.0f);
  EXPECT_EQ(sim.loop.speed, 0.0f) << "released but no power";
  sim.press("4");
  ASSERT_GE(sim.run_until([](const DriveLoop& l) { return l.speed > 30.0f; }, 5000), 0) << screen.dump();
  EXPECT_EQ(screen.text(2, 18, 1), "4");
  EXPECT_EQ(screen.text(7, 39, 3), " 30");

  sim.press("0WW");  // power off, brake handle to SERVICE
  ASSERT_GE(sim.run_until(at_rest, 5000), 0);
  EXPECT_EQ(sim.loop.speed, 0.0f);
  double stopped_at = sim.loop.mileage;
  EXPECT_GT(stopped_at, 0.2f);
  sim.frames(200);
  EXPECT_EQ(sim.loop.speed, 0.0f) << "exactly at rest, never creeping backwards";
  EXPECT_EQ(sim.loop.mileage, stopped_at);
  EXPECT_EQ(sim.loop.run_state, 1);
  EXPECT_EQ(screen.text(3, 18, 9), "SERVICE  ");
  EXPECT_EQ(screen.text(7, 39, 3), "  0");
  EXPECT_EQ(judge_state().penalty, 0.0f);
}

TEST_F(SimDriveTest, RollingBackOnARisingGradientEndsInDismissal) {
  sim.route.gradients({{50, 400.0f}});  // 1 in 50 against the train
  sim.start();
  sim.release_brakes();
  ASSERT_GE(sim.run_until([](const DriveLoop& l) { return l.run_state != 1; }, 5000), 0) << "the run ends";
  EXPECT_EQ(sim.loop.run_state, 0);
  EXPECT_LT(sim.loop.speed, -2.9f);
  EXPECT_LT(sim.loop.mileage, 0.15f);
  EXPECT_EQ(screen.row_text(9), "                    ALLOWING THE TRAIN TO ROLL BACKWARDS") << screen.dump();
  EXPECT_EQ(screen.attr_at(9, 20), kDismissalColour);
  EXPECT_EQ(judge_state().marks.rolling_pen, 1);
}

TEST_F(SimDriveTest, PauseThenXEndsTheDriveWithoutAReport) {
  sim.start();
  sim.frames(3);
  speaker.tone(200);
  int refreshes = screen.refreshes();
  sim.press("PxX");
  sim.frame();
  EXPECT_EQ(sim.loop.run_state, 0);
  EXPECT_EQ(speaker.sounding, 0);
  EXPECT_EQ(screen.refreshes(), refreshes + 1) << "only the frame's own refresh";
  EXPECT_EQ(screen.text(2, 3, 14), "POWER SETTING:") << "the cab, no report";
  finish_drive();
  EXPECT_TRUE(screen.in_line_mode());
  EXPECT_TRUE(screen.cursor_visible());
  EXPECT_EQ(screen.current_attr(), kMenuColour);
}

TEST_F(SimDriveTest, ALongPauseCostsOneCappedFrame) {
  sim.start();
  sim.frames(3);
  sim.press("Pr");
  sim.frame();
  double before = sim.loop.run_time;
  clock.advance_seconds(600.0);  // the driver away from the cab for ten minutes
  sim.frame();
  EXPECT_EQ(sim.loop.run_state, 1);
  EXPECT_FLOAT_EQ(sim.loop.run_time - before, 0.5f);
}

TEST_F(SimDriveTest, FastForwardWhileStandingRunsTheClockFourTimesFaster) {
  sim.start();
  sim.frames(2);
  sim.press("F");
  sim.frame();
  double before = sim.loop.run_time;
  sim.frames(3);
  EXPECT_NEAR(sim.loop.run_time - before, 2 * 0.05f * 4.0f + 0.05f, 1e-5f) << "two frames at four times, then one";
}

TEST_F(SimDriveTest, UncancelledAwsCautionBrakesTheTrainAndIsPenalised) {
  sim.start();
  sim.release_brakes();
  sim.press("4");
  ASSERT_GE(sim.run_until([](const DriveLoop& l) { return l.speed > 20.0f; }, 5000), 0);
  sim.loop.aws_status = kAwsCaution;  // as a caution magnet would set it
  ASSERT_GE(sim.run_until([](const DriveLoop& l) { return l.aws_status == kAwsTripped; }, 500), 0);
  EXPECT_EQ(screen.text(2, 64, 7), "TRIPPED");
  EXPECT_EQ(speaker.sounding, 200);
  sim.press(" ");
  sim.frame();
  EXPECT_EQ(sim.loop.aws_status, kAwsTripped) << "cannot be reset while moving";
  sim.press("0");
  ASSERT_GE(sim.run_until(at_rest, 5000), 0);
  sim.press(" ");
  sim.frame();
  EXPECT_EQ(sim.loop.aws_status, kAwsCancelled);
  sim.frame();
  EXPECT_EQ(screen.text(2, 64, 9), "CANCELLED");
  EXPECT_EQ(speaker.sounding, 0);
  EXPECT_EQ(judge_state().marks.aws_pen, 1);
  EXPECT_FLOAT_EQ(judge_state().penalty, 35.0f);
}

TEST_F(SimDriveTest, TheAwsBrakeOfVacuumBrakedStockAppliesAtTheVacuumRate) {
  sim.setup.air_brakes = 0;
  sim.start();
  sim.release_brakes();
  for (int i = 0; i < 20; ++i) step(20.5f);  // the handle springs back to RUNNING
  ASSERT_EQ(sim.loop.brake_handle, BRAKE_RUNNING);
  sim.loop.aws_status = kAwsCaution;  // as a caution magnet would set it
  int frames = 0;
  while (sim.loop.aws_status != kAwsTripped && frames++ < 200) step(20.5f);
  ASSERT_EQ(sim.loop.aws_status, kAwsTripped);
  EXPECT_GT(frames * 0.05, 6.0 - 0.05) << "six seconds to cancel";
  EXPECT_LT(frames * 0.05, 6.0 + 0.1);
  EXPECT_FLOAT_EQ(judge_state().penalty, 35.0f);
  EXPECT_EQ(judge_state().marks.aws_pen, 1);
  // From now on the demand grows by (seconds past six) x 30 per second.
  for (int i = 0; i < 10; ++i) {
    float level = sim.loop.brake_level;
    sim.loop.speed = 20.5f;
    sim.frame();
    float past_six = motion_state().aws_count - 6.0f;
    EXPECT_NEAR(sim.loop.brake_level - level, past_six * 30.0f * 0.05f, 1e-4f) << "frame " << i;
  }
  EXPECT_GT(sim.loop.brake_level, 0.0f);
  EXPECT_EQ(screen.text(2, 64, 7), "TRIPPED");
}

TEST_F(SimDriveTest, ARestrictionIsWarnedImposedJudgedAndLifted) {
  sim.frame_seconds = 0.5f;
  sim.start();
  // Two restrictions as the set-up's draw would leave them.
  PwsState& pws = pws_state();
  pws = PwsState{};
  pws.pws_speed = {20, 20, 0, 0};
  pws.at = {2.5f, 4.5f, kNoPws, kNoPws};
  pws.until = {2.6f, 4.6f, kNoPws, kNoPws};
  sim.release_brakes();

  hold(40.5f, 0.45);
  EXPECT_EQ(screen.text(24, 17, 44), std::string(44, ' ')) << "no warning more than two miles ahead";
  hold(40.5f, 0.5);
  EXPECT_EQ(screen.text(24, 17, 44), " WARNING: PWS restriction at 2.50 to 20 MPH ");
  EXPECT_EQ(screen.attr_at(24, 17), 0x60);
  EXPECT_EQ(screen.attr_at(24, 61), kCabColour);
  EXPECT_EQ(sim.loop.pws_limit, 150);

  hold(24.5f, 2.5);
  EXPECT_EQ(screen.text(24, 17, 46), "         PWS Works: Restriction 20 MPH        ");
  EXPECT_EQ(screen.attr_at(24, 20), kCabColour);
  EXPECT_EQ(sim.loop.pws_limit, 20);
  EXPECT_EQ(judge_state().marks.speeding_pen, 0) << "24 mph is within the margin";
  step(25.5f);
  EXPECT_EQ(judge_state().marks.speeding_pen, 1) << "the restriction is the limit the judge applies";
  EXPECT_FLOAT_EQ(judge_state().penalty, 0.1f);

  hold(24.5f, 2.6);
  EXPECT_EQ(sim.loop.pws_limit, 150);
  EXPECT_EQ(screen.text(24, 17, 47), std::string(47, ' '));
  EXPECT_EQ(sim.loop.run_state, 1);

  // The second is entered at 30 mph: ten over the restriction.
  hold(40.5f, 2.6);
  hold(30.5f, 4.5);
  EXPECT_EQ(sim.loop.run_state, 0);
  EXPECT_EQ(screen.row_text(9), "             EXCEEDING THE SPEED LIMIT BY AN EXCESSIVE MARGIN") << screen.dump();
}

TEST_F(SimDriveTest, ACreepingTrainAdvancesFarAlongALongRoute) {
  // At 300 miles a step of a frame at walking pace is far smaller than the
  // spacing of float mileages there; the distances must add up all the same.
  for (float mph : {0.9f, 5.0f}) {
    testing::SimDrive drive(platform_);
    drive.start();
    drive.frames(2);
    drive.loop.mileage = 300.0;
    double expected = 300.0;
    for (int i = 0; i < 2000; ++i) {
      drive.loop.brake_level = 0.0f;
      drive.loop.speed = mph;
      drive.frame();
      // The mean of the speeds at the start and the end of the frame.
      expected += (static_cast<double>(mph) + drive.loop.speed) / 2.0 * drive.loop.time_step / 3600.0;
    }
    double run = expected - 300.0;  // 100 s at mph
    EXPECT_NEAR(run, mph * 100.0 / 3600.0, mph * 100.0 / 3600.0 * 0.01) << mph << " mph";
    EXPECT_NEAR(drive.loop.mileage - 300.0, run, run * 1e-4) << mph << " mph";
  }
}

TEST_F(SimDriveTest, AThreeHourTurnKeepsItsRunTimeToTheSecond) {
  sim.start();
  double expected = sim.loop.run_time;
  // Standing with fast-forward: three hours of frames of a fifth of a second.
  const int frames = 54010;
  for (int i = 0; i < frames; ++i) {
    sim.press("F");
    sim.frame();
    expected += sim.loop.time_step;
  }
  ASSERT_GT(expected - -60.0, 3 * 3600.0) << "three hours from the minute before the start";
  ASSERT_EQ(sim.loop.run_state, 1);
  EXPECT_NEAR(sim.loop.run_time, expected, 1e-3);
  EXPECT_EQ(sim.loop.run_secs, static_cast<int>(expected));
  EXPECT_EQ(sim.loop.clock, sim.route.data.start_time + static_cast<int>(expected));
}

TEST_F(SimDriveTest, ReportListsThePenaltiesInOrderWithTheRatingClamped) {
  sim.start();
  sim.frame();
  sim.press("WWW");  // emergency: a point every frame
  sim.frames(120);
  sim.press("QQQ");
  sim.loop.minutes_late = 12;
  sim.raise(EV_TIMING_CHECK | EV_WRONG_STOP);  // as the timing and station modules would
  sim.frame();
  sim.raise(EV_END_OF_RUN);
  sim.frame();
  EXPECT_EQ(sim.loop.run_state, 0);
  EXPECT_EQ(screen.text(1, 25, 30), " SUCCESSFUL COMPLETION OF RUN ");
  EXPECT_EQ(screen.row_text(4), "  as follows. Your overall rating is 0.0%.");
  EXPECT_EQ(screen.row_text(5), "  Penalties were incurred for the following reasons;");
  EXPECT_EQ(screen.row_text(7), "    Stopping in incorrect position at scheduled station stop.");
  EXPECT_EQ(screen.row_text(8), "    Stopping with the use of an emergency brake application.");
  EXPECT_EQ(screen.row_text(9), "    Major late running.");
  EXPECT_EQ(screen.row_text(10), "");
  EXPECT_EQ(screen.row_text(11), "  Arrival at the destination was 12 minutes late.");
}

TEST_F(SimDriveTest, CleanRunEndsWithAPerfectReport) {
  sim.start();
  sim.frames(5);
  sim.loop.minutes_late = -1;
  sim.raise(EV_END_OF_RUN);
  sim.frame();
  EXPECT_EQ(sim.loop.run_state, 0);
  EXPECT_EQ(screen.row_text(4), "  as follows. Your overall rating is 100.0%.");
  EXPECT_EQ(screen.row_text(5), "  No penalties were incurred. Excellent driving indeed!");
  EXPECT_EQ(screen.row_text(7), "  Arrival at the destination was one minute early.");
}

TEST_F(SimDriveTest, DriverRunsAWholeDriveAndReturnsToLineMode) {
  LocoRecord loco = testing::sim_test_loco();
  TrainRecord train = testing::sim_test_train();
  testing::SimRoute route;
  screen.push_keys("QPX");
  driver(1, 1, {47401, 0, 0, 0}, 20.0f, 80.0f, 1.0f, 420.0f, route.data, loco, train);
  EXPECT_EQ(screen.keys_left(), 0u);
  EXPECT_EQ(screen.text(0, 25, 28), "  47401 (MAX SPEED  95 MPH) ");
  EXPECT_EQ(screen.text(3, 18, 9), "RUNNING  ") << "the frame's display ran before the keys";
  EXPECT_TRUE(screen.in_line_mode());
  EXPECT_EQ(screen.current_attr(), kMenuColour);
}

}  // namespace
}  // namespace kx
