// The train's heating, load and highest speed, chosen after its formation.
#include "setup/coach_select.h"

#include <gtest/gtest.h>

#include "platform/random.h"
#include "platform/virtual_console.h"
#include "support/virtual_platform.h"
#include "unit/setup/setup_classes.h"

namespace kx {
namespace {

using testing::hauled_class;
using testing::unit_class;
using testing::WithVirtualPlatform;

class CoachSelectTest : public WithVirtualPlatform {
 protected:
  TrainRecord select(const LocoRecord& loco, std::string_view keys, int air_brakes = 1, int loco_count = 1) {
    screen.push_keys(keys);
    TrainRecord train{};
    coachSelect(loco, train, air_brakes, loco_count);
    EXPECT_EQ(screen.keys_left(), 0u) << screen.dump();
    return train;
  }
  // What giveRand(n) will draw next from the test's generator.
  int next_draw(int n) const {
    Random copy = random;
    int v = static_cast<int>(static_cast<long long>(copy.next() & 0x7FFF) * (n + 1) / 32767);
    return v > n ? n : v;
  }
};

struct SpeedCase {
  const char* name;
  int loco_type;
  const char* keys;  // formation keys, then B (full load)
  int max_speed;
};

class MaxTrainSpeedTest : public CoachSelectTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(MaxTrainSpeedTest, SlowestStockDecides) {
  LocoRecord loco = hauled_class();
  loco.min_load = 1;
  loco.max_load = 20;
  loco.eth_index = 0;  // no heating question
  loco.loco_type = GetParam().loco_type;
  TrainRecord train = select(loco, GetParam().keys);
  EXPECT_EQ(train.max_train_speed, GetParam().max_speed);
}

INSTANTIATE_TEST_SUITE_P(
    Stock, MaxTrainSpeedTest,
    ::testing::Values(SpeedCase{"OneBG", 1, "fbqqb", 110}, SpeedCase{"OneGUV", 1, "fcqqb", 100},
                      SpeedCase{"OneTPO", 1, "faqqb", 100}, SpeedCase{"ParcelsRake", 1, "fRqqb", 100},
                      SpeedCase{"Ic125WithTrailers", 10, "aRqqb", 125},
                      SpeedCase{"Mark3CoachBehindOtherClass", 1, "deqqb", 110},
                      SpeedCase{"Mark3RakeWithBrakeVan", 1, "dRqqb", 110},
                      SpeedCase{"Mark4Rake", 1, "eRqqb", 140}, SpeedCase{"Mark4RakeAndMark1Coach", 1, "eRqadqqb", 100},
                      SpeedCase{"Mark2AirCon", 1, "cRqqb", 100}, SpeedCase{"BGThenGUVThenBG", 1, "fbcbqqb", 100},
                      SpeedCase{"DeletedGUVThenBG", 1, "fcqrfbqqb", 110}),
    [](const auto& info) { return std::string(info.param.name); });

struct EthCase {
  char key;
  int eth_load;
};

class EthChoiceTest : public CoachSelectTest, public ::testing::WithParamInterface<EthCase> {};

// Mark 3 rake R demands 57 against the class's 60.
TEST_P(EthChoiceTest, ShareOfTheDemand) {
  std::string keys = "dRqq";
  keys += GetParam().key;
  keys += 'a';  // no load
  EXPECT_EQ(select(hauled_class(), keys).eth_load, GetParam().eth_load);
}

INSTANTIATE_TEST_SUITE_P(Keys, EthChoiceTest,
                         ::testing::Values(EthCase{'a', 0}, EthCase{'B', 57}, EthCase{'c', 14}, EthCase{'d', 28},
                                           EthCase{'E', 42}));

TEST_F(CoachSelectTest, EthScreen) {
  screen.push_keys("dRqq");
  TrainRecord train{};
  EXPECT_THROW(coachSelect(hauled_class(), train, 1, 1), ScriptEnded);
  EXPECT_EQ(screen.text(2, 33, 14), "  ETH SELECT  ");
  EXPECT_EQ(screen.attr_at(2, 33), 0x40);
  EXPECT_EQ(screen.text(5, 20, 41), "Electric Train Heating (ETH) is available");
  EXPECT_EQ(screen.row_text(7), "                           ETH INDEX of TRAIN:     57");
  EXPECT_EQ(screen.text(12, 28, 18), "A - Switch ETH Off");
  EXPECT_EQ(screen.text(17, 28, 23), "R - Random ETH Required");
  EXPECT_EQ(screen.attr_at(0, 0), 0x17);
}

TEST_F(CoachSelectTest, RandomEthIsADrawUpToTheDemand) {
  for (std::uint32_t seed : {1u, 77u, 4242u}) {
    random.seed(seed);
    const int expected = next_draw(57);
    EXPECT_EQ(select(hauled_class(), "dRqqra").eth_load, expected);
    EXPECT_LE(expected, 57);
  }
}

TEST_F(CoachSelectTest, NoEthQuestionForAClassWithoutHeating) {
  LocoRecord loco = hauled_class();
  loco.eth_index = 0;
  TrainRecord train = select(loco, "dRqqb");  // the B answers the load question
  EXPECT_EQ(train.eth_load, 0);
}

struct LoadCase {
  char key;
  float load;
};

class LoadChoiceTest : public CoachSelectTest, public ::testing::WithParamInterface<LoadCase> {};

// Parcels rake R: 72 tons of parcels.
TEST_P(LoadChoiceTest, ShareOfTheFullLoad) {
  std::string keys = "fRqqb";
  keys += GetParam().key;
  TrainRecord train = select(hauled_class(), keys);
  EXPECT_FLOAT_EQ(train.load_weight, GetParam().load);
  EXPECT_FLOAT_EQ(train.tare_weight, 183.0f);
  EXPECT_FLOAT_EQ(train.net_weight, 183.0f + GetParam().load);
}

INSTANTIATE_TEST_SUITE_P(Keys, LoadChoiceTest,
                         ::testing::Values(LoadCase{'a', 0.0f}, LoadCase{'B', 72.0f}, LoadCase{'c', 18.0f},
                                           LoadCase{'d', 36.0f}, LoadCase{'e', 54.0f}));

TEST_F(CoachSelectTest, LoadScreen) {
  screen.push_keys("fRqqb");
  TrainRecord train{};
  EXPECT_THROW(coachSelect(hauled_class(), train, 1, 1), ScriptEnded);
  EXPECT_EQ(screen.text(2, 32, 15), "  LOAD SELECT  ");
  EXPECT_EQ(screen.text(5, 23, 34), "Selecting the loading of the train");
  EXPECT_EQ(screen.row_text(7), "                      Maximum Possible Load of Train: 72.00");
  EXPECT_EQ(screen.text(11, 33, 11), "A - No Load");
  EXPECT_EQ(screen.text(16, 33, 15), "R - Random Load");
}

// The random load is drawn in hundredths of a ton. A load held as a float just
// below 48.1 (Mark 1 sleeper rake) draws from 0..4809, not 0..4810: find a
// seed where the two differ, so that the test tells them apart.
TEST_F(CoachSelectTest, RandomLoadDrawsHundredthsBelowTheFloatLoad) {
  std::uint32_t seed = 1;
  for (;; ++seed) {
    random.seed(seed);
    if (next_draw(4809) != next_draw(4810)) break;
  }
  random.seed(seed);
  const int expected = next_draw(4809);
  LocoRecord loco = hauled_class();
  loco.max_load = 14;
  TrainRecord train = select(loco, "aYqqbr");
  EXPECT_FLOAT_EQ(train.load_weight, static_cast<float>(expected / 100.0));
}

TEST_F(CoachSelectTest, RandomLoadOf72TonsIsInSteps) {
  random.seed(99);
  const int expected = next_draw(7200);
  TrainRecord train = select(hauled_class(), "fRqqbr");
  EXPECT_FLOAT_EQ(train.load_weight, static_cast<float>(expected / 100.0));
  EXPECT_LE(train.load_weight, 72.0f);
}

TEST_F(CoachSelectTest, SelfContainedUnitsCarryTheirOwnLoad) {
  // Two class 321 units: no formation menu, no ETH question, the load
  // question offered for 2 x 19.73 tons.
  screen.push_keys("b");
  TrainRecord train{};
  train.vehicles = 7;
  train.mk1_weight = 100.0f;
  coachSelect(unit_class(321301), train, 1, 2);
  EXPECT_EQ(screen.text(7, 22, 37), "Maximum Possible Load of Train: 39.46") << screen.dump();
  EXPECT_FLOAT_EQ(train.load_weight, 39.46f);
  EXPECT_EQ(train.vehicles, 0);
  EXPECT_EQ(train.mk1_weight, 0.0f);
  EXPECT_EQ(train.tare_weight, 0.0f);
  EXPECT_FLOAT_EQ(train.net_weight, 39.46f);
  EXPECT_EQ(train.eth_load, 0);
  EXPECT_EQ(train.max_train_speed, 1000);
}

TEST_F(CoachSelectTest, UnitNotInTheLoadTableHasNoLoadQuestion) {
  TrainRecord train{};
  coachSelect(unit_class(999001), train, 1, 3);  // no keys: any question would end the script
  EXPECT_EQ(train.load_weight, 0.0f);
  EXPECT_EQ(train.net_weight, 0.0f);
  EXPECT_TRUE(screen.in_line_mode()) << "the formation leaves the console in line mode";
}

}  // namespace
}  // namespace kx
