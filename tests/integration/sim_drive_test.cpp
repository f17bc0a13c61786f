// Whole drives, headless, through the driving loop.
#include <gtest/gtest.h>

#include "sim/drive_loop.h"
#include "sim/judge.h"
#include "support/sim_fixture.h"

namespace kx {
namespace {

class SimDriveTest : public testing::WithSimDrive {
 protected:
  static bool at_rest(const DriveLoop& loop) { return loop.speed == 0.0f; }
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
  float stopped_at = sim.loop.mileage;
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
  ASSERT_GE(sim.run_until([](const DriveLoop& l) { return l.run_state != 1; }, 5000), -1);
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
  float before = sim.loop.run_time;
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
  float before = sim.loop.run_time;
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
