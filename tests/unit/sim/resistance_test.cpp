#include "sim/resistance.h"

#include <gtest/gtest.h>

#include "support/sim_fixture.h"
#include "support/virtual_platform.h"

namespace kx {
namespace {

using testing::sim_test_loco;

TrainRecord no_coaches() { return TrainRecord{}; }

LocoRecord loco_of(int loco_type, float weight, int range_bottom = 1) {
  LocoRecord loco = sim_test_loco();
  loco.loco_type = loco_type;
  loco.weight = weight;
  loco.range_bottom = range_bottom;
  return loco;
}

TEST(RollingResistance, LocomotiveTermsByTractionType) {
  struct Case {
    const char* what;
    LocoRecord loco;
    int count;
    float speed;
    float lbs;
  } cases[] = {
      // Further locomotives count three quarters each.
      {"two diesels at a stand", loco_of(kDieselGenerator, 100.0f), 2, 0.0f, 535.5f},
      {"one AC electric at 60", loco_of(kAcElectric, 80.0f), 1, 60.0f, 80.0f * (3.06f + 3600.0f / 666.666f)},
      {"a Deltic at 60", loco_of(kDieselGenerator, 100.0f, 55001), 1, 60.0f, 100.0f * (3.4f + 3600.0f / 600.0f)},
      // Multiple units: n x W, and the front end once for the whole train.
      {"two DMUs at 60", loco_of(kDieselDmu, 50.0f), 2, 60.0f,
       2.0f * 50.0f * (2.23f + 60.0f / 20.2f + 3600.0f / 1010.0f) + 3600.0f / 9.5733f},
      {"two Mark 2 EMUs at 60", loco_of(kDcEmu, 50.0f, 314201), 2, 60.0f,
       2.0f * 50.0f * (2.23f + 60.0f / 20.2f + 3600.0f / 1195.0f) + 3600.0f / 9.5733f},
      {"three later EMUs at 60", loco_of(kAcEmu, 40.0f, 321301), 3, 60.0f,
       3.0f * 40.0f * (1.62f + 60.0f / 53.04f + 3600.0f / 1399.1f) + 3600.0f / 9.5733f},
      {"two HST power cars at 100", loco_of(kInterCity125, 70.0f), 2, 100.0f,
       1.75f * 70.0f * (1.42f + 100.0f / 100.1f + 10000.0f / 528.5f)},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(find_rolling_res(c.loco, c.count, no_coaches(), c.speed), c.lbs, c.lbs * 1e-5f) << c.what;
  }
}

TEST(RollingResistance, CoachFamiliesAndLoadAreAddedAndTheSignFollowsTheSpeed) {
  LocoRecord loco = loco_of(kDieselGenerator, 100.0f);
  TrainRecord train;
  train.mk1_weight = 10.0f;
  train.mk2_weight = 20.0f;
  train.mk2ac_weight = 30.0f;
  train.mk3_weight = 40.0f;
  train.mk4_weight = 50.0f;
  train.parcels_weight = 60.0f;
  train.load_weight = 70.0f;
  float a = 50.0f;
  float expected = 10.0f * (2.5f + a / 22.1f + a * a / 1105.0f) + 20.0f * (2.23f + a / 20.2f + a * a / 1010.0f) +
                   30.0f * (2.23f + a / 20.2f + a * a / 1195.0f) + 40.0f * (1.62f + a / 53.04f + a * a / 1399.1f) +
                   50.0f * (1.62f + a / 53.04f + a * a / 1399.1f) + 60.0f * (2.5f + a / 22.1f + a * a / 1105.0f) +
                   70.0f * 2.23f + 100.0f * (3.06f + a * a / 666.666f);
  EXPECT_NEAR(find_rolling_res(loco, 1, train, 50.0f), expected, 0.01f);
  EXPECT_NEAR(find_rolling_res(loco, 1, train, -50.0f), -expected, 0.01f);
  EXPECT_GT(find_rolling_res(loco, 1, train, 0.0f), 0.0f) << "a standing train resists forwards";
}

class UnknownClasses : public testing::WithVirtualPlatform {};

TEST_F(UnknownClasses, ClassesWithoutAFigureAddNothingAndSaySoAtTheCursor) {
  screen.move_to(15, 0);
  EXPECT_EQ(find_rolling_res(loco_of(kAdvancedPassengerTrain, 100.0f), 2, no_coaches(), 30.0f), 0.0f);
  EXPECT_EQ(screen.text(15, 0, 25), "** NOT IMPLEMENTED YET **");
  screen.move_to(16, 0);
  EXPECT_EQ(find_rolling_res(loco_of(21, 100.0f), 1, no_coaches(), 30.0f), 0.0f);
  EXPECT_EQ(screen.text(16, 0, 30), "** rolling: GOT WRONG CLASS **");

  LocoRecord loco = sim_test_loco();
  loco.brake_curve = 2;
  TrainRecord train;
  train.mk3_weight = 100.0f;
  screen.move_to(17, 0);
  EXPECT_FLOAT_EQ(find_braking_res(loco, 1, train, 0.0f, 100.0f), 100.0f * 139.0f) << "the coaches still brake";
  EXPECT_EQ(screen.text(17, 0, 30), "** braking: GOT WRONG CURVE **");
}

TEST(BrakeForce, MarkOneAndMarkThreeCurvesScaledByTheApplication) {
  LocoRecord loco = sim_test_loco();  // 100 tons, Mark 1 curve
  TrainRecord train;
  train.mk2_weight = 100.0f;  // Mark 1 curve
  train.mk3_weight = 200.0f;  // Mark 3 curve
  float a = 60.0f;
  float k1 = 93.0f + 2.8f * a - 0.029f * a * a;
  float k3 = 139.0f + 2.03f * a - 0.015f * a * a;
  float full = 100.0f * k1 + 200.0f * k3 + 2.0f * 100.0f * k1;
  EXPECT_NEAR(find_braking_res(loco, 2, train, 60.0f, 100.0f), full, 0.05f);
  EXPECT_NEAR(find_braking_res(loco, 2, train, 60.0f, 25.0f), full / 4.0f, 0.05f);
  EXPECT_NEAR(find_braking_res(loco, 2, train, -60.0f, 25.0f), -full / 4.0f, 0.05f);
  EXPECT_EQ(find_braking_res(loco, 2, train, 60.0f, 0.0f), 0.0f);
  loco.brake_curve = 1;
  EXPECT_NEAR(find_braking_res(loco, 1, no_coaches(), 0.0f, 100.0f), 100.0f * 139.0f, 0.01f);
}

TEST(BrakeForce, MarkOneCurveTurnsNegativeAboveAbout123Mph) {
  LocoRecord loco = sim_test_loco();
  EXPECT_GT(find_braking_res(loco, 1, no_coaches(), 122.0f, 100.0f), 0.0f);
  EXPECT_LT(find_braking_res(loco, 1, no_coaches(), 124.0f, 100.0f), 0.0f);
}

}  // namespace
}  // namespace kx
