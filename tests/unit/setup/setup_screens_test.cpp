// The set-up's question screens, and the ones it skips when the class leaves
// no choice.
#include "setup/setup_screens.h"

#include <gtest/gtest.h>

#include "platform/virtual_console.h"
#include "setup/train_details.h"
#include "support/virtual_platform.h"
#include "unit/setup/setup_classes.h"

namespace kx {
namespace {

using testing::hauled_class;
using testing::unit_class;
using testing::WithVirtualPlatform;

class SetupScreensTest : public WithVirtualPlatform {
 protected:
  void expect_all_keys_used() { EXPECT_EQ(screen.keys_left(), 0u) << screen.dump(); }
};

TEST_F(SetupScreensTest, FixedNumberOfLocomotivesAsksNothing) {
  LocoRecord loco = hauled_class();
  loco.min_locos = loco.max_locos = 2;
  EXPECT_EQ(ask_loco_count(loco), 2);  // no keys scripted: a screen would end the script
  EXPECT_EQ(screen.refreshes(), 0);
}

TEST_F(SetupScreensTest, NumberKeysAndTheirShiftedCharacters) {
  LocoRecord loco = hauled_class();
  loco.min_locos = 1;
  loco.max_locos = 4;
  screen.push_keys("0a\n5@");
  EXPECT_EQ(ask_loco_count(loco), 2) << "0, a letter, Enter and 5 are refused; shift-2 is 2";
  expect_all_keys_used();
  EXPECT_TRUE(screen.in_line_mode());
  screen.push_keys("$");
  EXPECT_EQ(ask_loco_count(loco), 4);
  loco.max_locos = 9;
  screen.push_keys("^(");
  EXPECT_EQ(ask_loco_count(loco), 6);
}

TEST_F(SetupScreensTest, NumberScreenWordingFollowsTheTraction) {
  LocoRecord units = unit_class(321301);
  screen.push_keys("9");
  EXPECT_THROW(ask_loco_count(units), ScriptEnded);
  EXPECT_EQ(screen.text(12, 27, 19), "  NUMBER OF UNITS  ");
  EXPECT_EQ(screen.attr_at(12, 27), 0x17);
  EXPECT_EQ(screen.text(14, 20, 33), "Input the number of units (1 - 3)");
  EXPECT_EQ(screen.text(3, 20, 33), "  KOLMATRAX - RAILWAY SIMULATOR  ") << "the title box heads the screen";

  LocoRecord hauled = hauled_class();
  hauled.max_locos = 2;
  EXPECT_THROW(ask_loco_count(hauled), ScriptEnded);
  EXPECT_EQ(screen.text(12, 24, 25), "  NUMBER OF LOCOMOTIVES  ");
  EXPECT_EQ(screen.text(14, 20, 33), "Input the number of locos (1 - 2)");

  hauled.loco_type = 12;  // steam: not provided
  EXPECT_THROW(ask_loco_count(hauled), ScriptEnded);
  EXPECT_EQ(screen.text(14, 20, 33), "** loader: NOT IMPLEMENTED YET **");
  hauled.loco_type = 17;
  EXPECT_THROW(ask_loco_count(hauled), ScriptEnded);
  EXPECT_EQ(screen.text(14, 20, 29), "** loader: GOT WRONG CLASS **");
}

TEST_F(SetupScreensTest, RunningNumbersMustBeInRangeAndDifferent) {
  LocoRecord loco = hauled_class();
  loco.range_bottom = 86201;
  loco.range_top = 86260;
  std::array<int, 4> numbers{9, 9, 9, 9};
  screen.push_line("86100");   // below the range
  screen.push_line("86229");   // first locomotive
  screen.push_line("86229");   // the same again: refused
  screen.push_line("eighty");  // not a number
  screen.push_line("");        // nothing
  screen.push_line("86260 and more");
  ask_loco_numbers(loco, 2, numbers);
  expect_all_keys_used();
  EXPECT_EQ(numbers, (std::array<int, 4>{86229, 86260, 0, 0}));
}

TEST_F(SetupScreensTest, RunningNumberScreen) {
  LocoRecord units = unit_class(321301);
  std::array<int, 4> numbers{};
  screen.push_line("321301");
  EXPECT_THROW(ask_loco_numbers(units, 2, numbers), ScriptEnded);
  EXPECT_EQ(screen.text(12, 27, 18), "  UNIT NUMBER(S)  ");
  EXPECT_EQ(screen.attr_at(12, 27), 0x40);
  EXPECT_EQ(screen.text(14, 17, 37), "Input unit 2 number (321301 - 321321)") << "six figures start at column 17";

  LocoRecord loco = hauled_class();
  loco.range_bottom = 47401;
  loco.range_top = 47420;
  EXPECT_THROW(ask_loco_numbers(loco, 1, numbers), ScriptEnded);
  EXPECT_EQ(screen.text(12, 24, 24), "  LOCOMOTIVE NUMBER(S)  ");
  EXPECT_EQ(screen.text(14, 19, 35), "Input loco 1 number (47401 - 47420)");
}

TEST_F(SetupScreensTest, SingleRunningNumberIsRecordedOnceWithoutAQuestion) {
  LocoRecord loco = hauled_class();  // 47401 only
  std::array<int, 4> numbers{5, 5, 5, 5};
  ask_loco_numbers(loco, 3, numbers);
  EXPECT_EQ(numbers, (std::array<int, 4>{47401, 0, 0, 0}));
}

TEST_F(SetupScreensTest, PowerEfficiency) {
  screen.push_keys("xE");
  EXPECT_FLOAT_EQ(ask_power_efficiency(2), 1.0f);
  EXPECT_EQ(screen.text(12, 26, 20), "  POWER EFFICIENCY  ");
  EXPECT_EQ(screen.attr_at(12, 26), 0x57);

  for (std::uint32_t seed : {3u, 500u, 31337u}) {
    random.seed(seed);
    Random copy = random;
    const int draw = static_cast<int>(static_cast<long long>(copy.next() & 0x7FFF) * 201 / 32767);
    screen.push_keys("r");
    const float efficiency = ask_power_efficiency(1);
    EXPECT_FLOAT_EQ(efficiency, static_cast<float>(0.9 + std::min(draw, 200) / 1000.0));
    EXPECT_GE(efficiency, 0.9f);
    EXPECT_LE(efficiency, 1.1f);
  }
}

TEST_F(SetupScreensTest, RandomEfficiencyIsTheMeanOfOneDrawPerLocomotive) {
  random.seed(8);
  Random copy = random;
  float sum = 0.0f;
  for (int i = 0; i < 3; ++i) {
    int v = static_cast<int>(static_cast<long long>(copy.next() & 0x7FFF) * 201 / 32767);
    sum += static_cast<float>(0.9 + std::min(v, 200) / 1000.0);
  }
  screen.push_keys("R");
  EXPECT_FLOAT_EQ(ask_power_efficiency(3), sum / 3.0f);
}

struct BrakeCase {
  int air_brake;
  int vacuum_brake;
  const char* keys;  // empty when no question may be asked
  int air_brakes;
};

class BrakeTypeTest : public SetupScreensTest, public ::testing::WithParamInterface<BrakeCase> {};

TEST_P(BrakeTypeTest, AskedOnlyWhenTheClassLeavesAChoice) {
  LocoRecord loco = hauled_class();
  loco.air_brake = GetParam().air_brake;
  loco.vacuum_brake = GetParam().vacuum_brake;
  screen.push_keys(GetParam().keys);
  EXPECT_EQ(ask_brake_type(loco), GetParam().air_brakes);
  expect_all_keys_used();
  EXPECT_EQ(screen.refreshes() > 0, std::string(GetParam().keys).size() > 0);
}

INSTANTIATE_TEST_SUITE_P(Classes, BrakeTypeTest,
                         ::testing::Values(BrakeCase{1, 0, "", 1}, BrakeCase{0, 1, "", 0}, BrakeCase{1, 1, "a", 1},
                                           BrakeCase{1, 1, "V", 0}, BrakeCase{0, 0, "xv", 0},
                                           BrakeCase{0, 0, "A", 1}));

TEST_F(SetupScreensTest, TimeSpeeds) {
  screen.push_keys("b");
  EXPECT_FLOAT_EQ(ask_double_time_speed(), 30.0f);
  EXPECT_EQ(screen.text(12, 25, 21), "  DOUBLE TIME SPEED  ");
  EXPECT_EQ(screen.text(19, 28, 11), "  D - Never");
  screen.push_keys("D");
  EXPECT_FLOAT_EQ(ask_double_time_speed(), 500.0f);
  screen.push_keys("c");
  EXPECT_FLOAT_EQ(ask_quad_time_speed(), 120.0f);
  EXPECT_EQ(screen.text(12, 24, 24), "  QUADRUPLE TIME SPEED  ");
  EXPECT_EQ(screen.attr_at(12, 24), 0x40);
  EXPECT_EQ(screen.text(14, 17, 40), "The speed at which quadruple time starts");
  screen.push_keys("a");
  EXPECT_FLOAT_EQ(ask_quad_time_speed(), 80.0f);
  EXPECT_TRUE(screen.in_line_mode());
}

class TrainDetailsTest : public SetupScreensTest {
 protected:
  TrainRecord train{};
  std::array<int, 4> numbers{47401, 47402, 0, 0};
  void show(const LocoRecord& loco, int loco_count, float train_weight) {
    show_train_details({loco, train, numbers, loco_count, 0.987f, 0, train_weight});
    screen.refresh_screen();
  }
};

TEST_F(TrainDetailsTest, LocomotiveHauledTrain) {
  train.vehicles = 9;
  train.tare_weight = 300.5f;
  train.load_weight = 27.5f;
  train.net_weight = 328.0f;
  train.max_train_speed = 100;
  train.eth_load = 30;
  show(hauled_class(), 2, 488.0f);
  EXPECT_EQ(screen.text(1, 31, 17), "  TRAIN DETAILS  ");
  EXPECT_EQ(screen.attr_at(1, 31), 0x40);
  EXPECT_EQ(screen.attr_at(24, 0), 0x17) << "the whole screen turns blue";
  const char* expected[] = {
      "                        Loco Number(s)     : 47401 + 47402",
      "                        Power Efficiency   : 98.70 %",
      "                        Train Vehicles     : 9",
      "                        Brake Type         : Vacuum",
      "                        Locomotive Weight  : 160.0 Tons",
      "                        Coach Tare Weight  : 300.5 Tons",
      "                        Passenger Load etc : 27.5 Tons",
      "                        Coach Net Weight   : 328.0 Tons",
      "                        Total Train Weight : 488.0 Tons",
      "                        Maximum Loco Speed : 110 MPH",
      "                        Maximum Train Speed: 100 MPH",
      "                        Estimated ETH Load : 30",
  };
  for (int i = 0; i < 12; ++i) EXPECT_EQ(screen.row_text(3 + i), expected[i]) << screen.dump();
}

TEST_F(TrainDetailsTest, MultipleUnitsShowFewerLines) {
  numbers = {321301, 0, 321303, 0};
  train.load_weight = 39.46f;
  train.net_weight = 39.46f;
  train.max_train_speed = 90;
  show(unit_class(321301), 2, 219.46f);
  const char* expected[] = {
      "                        Unit Number(s)     : 321301 + 321303",
      "                        Power Efficiency   : 98.70 %",
      "                        Brake Type         : Vacuum",
      "                        Passenger Load etc : 39.5 Tons",
      "                        Total Train Weight : 219.5 Tons",
      "                        Maximum Train Speed: 90 MPH",
      "",
  };
  for (int i = 0; i < 7; ++i) EXPECT_EQ(screen.row_text(3 + i), expected[i]) << screen.dump();
}

TEST_F(TrainDetailsTest, ClassNotProvidedGetsOnlyANotice) {
  LocoRecord loco = hauled_class();
  loco.loco_type = 11;
  screen.move_to(5, 0);
  show(loco, 1, 80.0f);
  EXPECT_EQ(screen.row_text(5), "** NOT IMPLEMENTED YET **");
  EXPECT_EQ(screen.row_text(1), "") << "the screen is not cleared for a title";
}

}  // namespace
}  // namespace kx
