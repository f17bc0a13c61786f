#include "sim/drive_loop.h"

#include <gtest/gtest.h>

#include "sim/judge.h"
#include "support/sim_fixture.h"

namespace kx {
namespace {

class DriveStart : public testing::WithSimDrive {};

TEST_F(DriveStart, TrainStandsBrakedAtMileageQuarterBeforeTheBookedStart) {
  sim.start();
  const DriveLoop& loop = sim.loop;
  EXPECT_EQ(loop.speed, 0.0f);
  EXPECT_EQ(loop.mileage, 0.15f);
  EXPECT_EQ(loop.brake_handle, BRAKE_RUNNING);
  EXPECT_EQ(loop.brake_level, 100.0f);
  EXPECT_EQ(loop.events, EV_RUN_START);
  EXPECT_EQ(loop.run_time, -60.0f);
  EXPECT_EQ(loop.pws_limit, 150);
  EXPECT_EQ(loop.running_line, LINE_FAST);
  EXPECT_EQ(loop.current_grad, sim.route.data.grad_list);
  EXPECT_EQ(loop.signal_pair.current, sim.route.data.sig_list);
  EXPECT_EQ(loop.signal_pair.advance, sim.route.data.sig_list);
  EXPECT_FALSE(screen.in_line_mode());
  EXPECT_FALSE(screen.cursor_visible());

  sim.frame();  // a first frame of one tick: 59.9 s before the start
  EXPECT_EQ(screen.text(7, 13, 8), "09:59:01");
  EXPECT_EQ(screen.text(3, 64, 6), " 0 lbs");
  EXPECT_EQ(screen.text(3, 18, 9), "RUNNING  ");
  EXPECT_EQ(screen.text(2, 64, 9), "CLEAR    ");
  EXPECT_EQ(screen.text(5, 15, 15), "NO POWER OUTPUT");
  EXPECT_EQ(screen.attr_at(24, 0), kCabColour);
  EXPECT_EQ(sim.loop.first_frame, 0);
  EXPECT_TRUE(speaker.changes.empty());
  EXPECT_EQ(speaker.prepared, 1) << "the speaker gets its output ready as the drive starts";
}

TEST_F(DriveStart, FlagsWorkedOutOnce) {
  struct Case {
    int loco_type;
    int max_train_speed;
    int fast_speed;
    int ac_electric, hst, line;
  } cases[] = {
      {kAcElectric, 110, 100, 1, 0, LINE_FAST},   {kAcEmu, 125, 125, 1, 1, LINE_FAST},
      {kAdvancedPassengerTrain, 124, 0, 1, 0, LINE_SLOW},
      {kDcElectric, 100, 0, 0, 0, LINE_SLOW},     {kInterCity125, 125, 125, 0, 1, LINE_FAST},
  };
  for (const Case& c : cases) {
    sim.loco.loco_type = c.loco_type;
    sim.train.max_train_speed = c.max_train_speed;
    sim.route.line_speeds({SpeedRecord{c.fast_speed, c.fast_speed, 50, 0, 0, 1, 102, 400.0f}});
    sim.start();
    EXPECT_EQ(sim.loop.ac_electric, c.ac_electric) << "type " << c.loco_type;
    EXPECT_EQ(sim.loop.hst, c.hst) << c.max_train_speed << " mph";
    EXPECT_EQ(sim.loop.running_line, c.line);
    EXPECT_EQ(sim.loop.requested_line, c.line);
  }
}

TEST_F(DriveStart, EventsOfTheFirstFrameAreDiscarded) {
  sim.start();
  sim.raise(EV_SIGNAL_AT_DANGER | EV_WRONG_STOP);
  sim.press("WWWW");  // emergency: raised from the second frame on
  sim.frame();
  EXPECT_EQ(sim.loop.run_state, 1);
  EXPECT_EQ(judge_state().penalty, 0.0f);
  sim.frame();
  EXPECT_EQ(judge_state().penalty, 1.0f);
}

TEST_F(DriveStart, LevelGradientGivesNoForceAndARisingOneHoldsTheTrainBack) {
  sim.route.gradients({{0, 1.0f}, {200, 400.0f}});
  sim.start();
  sim.frame();
  EXPECT_EQ(sim.loop.gradient_force, 0.0f);
  sim.loop.current_grad = sim.loop.current_grad->next;  // as the gradient module would move it
  sim.frame();
  EXPECT_FLOAT_EQ(sim.loop.gradient_force, 420.0f * 2240.0f / 200.0f);
}

}  // namespace
}  // namespace kx
