// The whole drive set-up on a small database: what it asks, what it skips,
// and the drive records it leaves for the driving loop.
#include "setup/drive_setup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/virtual_console.h"
#include "support/database_files.h"
#include "support/temp_folder.h"
#include "support/virtual_platform.h"
#include "unit/database/catalogue_fixture.h"
#include "unit/setup/setup_classes.h"

namespace kx {
namespace {

using namespace kx::testing;

class DriveSetupTest : public WithVirtualPlatform {
 protected:
  DriveSetupTest() {
    write_records<RouteRecord>("ROUTE", {route_entry("East Coast Main Line", "ECML", 0, 45.9f)});
    write_route_lists("ECML");
    write_records<SpeedRecord>("ECML", {SpeedRecord{100, 100, 0, 0, 0, 1, 100, 400.0f}});
    write_records<SchedRecord>("ECML", {sched_entry("0700 Kings Cross - Peterborough", "KX07", 7 * 3600)});
    write_sched_lists("KX07");
    write_records<ClassRecord>("CLASS", {class_entry("Class 47", "C47")});
    loco_data = hauled_class();
    loco_data.max_speed = 100;
    loco_data.eth_index = 0;
    write_loco("C47", loco_data, EffortTable{});
  }
  ~DriveSetupTest() override { kolm_free(route); }

  int load() {
    return kolm_load(loco, route, train, loco_numbers, loco_count, power_efficiency, air_brakes, train_weight,
                     double_time_speed, quad_time_speed);
  }

  TempFolder folder;
  LocoData loco_data{};
  LocoRecord loco{};
  RouteData route;
  TrainRecord train{};
  std::array<int, 4> loco_numbers{1, 2, 3, 4};
  int loco_count = 0;
  float power_efficiency = 0.0f;
  int air_brakes = -1;
  float train_weight = 0.0f;
  float double_time_speed = 0.0f;
  float quad_time_speed = 0.0f;
};

// Route, schedule, class; power E; Mark 3 rake R (110 mph stock); full
// load; double time at 30, quadruple never; the key that starts the drive.
constexpr const char* kWholeSetUp = "qqq" "e" "dRqq" "b" "bd" "x";

TEST_F(DriveSetupTest, FillsEveryDriveRecord) {
  screen.push_keys(kWholeSetUp);
  ASSERT_EQ(load(), 1) << screen.dump();
  EXPECT_EQ(screen.keys_left(), 0u) << "no screen beyond those scripted";
  EXPECT_EQ(loco_count, 1);
  EXPECT_EQ(loco_numbers, (std::array<int, 4>{47401, 0, 0, 0}));
  EXPECT_FLOAT_EQ(power_efficiency, 1.0f);
  EXPECT_EQ(air_brakes, 1);
  EXPECT_EQ(train.vehicles, 9);
  EXPECT_EQ(train.max_train_speed, 100) << "the locomotive's 100 mph caps the coaches' 110";
  EXPECT_FLOAT_EQ(train_weight, 80.0f + train.net_weight);
  EXPECT_NEAR(train.net_weight, 268.9f + 31.5f + 39.5f, 0.01f);
  EXPECT_FLOAT_EQ(double_time_speed, 30.0f);
  EXPECT_FLOAT_EQ(quad_time_speed, 500.0f);
  EXPECT_EQ(route.start_time, 7 * 3600);
  EXPECT_EQ(route.route_length, 45);
  EXPECT_NE(route.sig_list, nullptr);
  EXPECT_EQ(loco.max_speed, 100);
  EXPECT_TRUE(screen.in_line_mode());
}

TEST_F(DriveSetupTest, ClassWithoutChoicesGoesStraightToPowerEfficiency) {
  screen.push_keys("qqq");
  EXPECT_THROW(load(), ScriptEnded);
  EXPECT_EQ(screen.text(12, 26, 20), "  POWER EFFICIENCY  ") << screen.dump();
}

TEST_F(DriveSetupTest, SingleBrakeTypeSkipsToTheFormation) {
  screen.push_keys("qqqe");
  EXPECT_THROW(load(), ScriptEnded);
  EXPECT_EQ(screen.text(1, 20, 29), "  TRAIN SELECT - AIR BRAKES  ") << screen.dump();
}

TEST_F(DriveSetupTest, ChoicesAreAskedWhenTheClassAllowsThem) {
  loco_data.max_locos = 2;
  loco_data.range_top = 47420;
  loco_data.vacuum_brake = 1;
  write_loco("C47", loco_data, EffortTable{});
  screen.push_keys("qqq" "2");
  screen.push_line("47410");
  screen.push_line("47401");
  screen.push_keys("e" "v" "aSqq" "b" "dd" "x");
  ASSERT_EQ(load(), 1) << screen.dump();
  EXPECT_EQ(screen.keys_left(), 0u);
  EXPECT_EQ(loco_count, 2);
  EXPECT_EQ(loco_numbers, (std::array<int, 4>{47410, 47401, 0, 0}));
  EXPECT_EQ(air_brakes, 0);
  EXPECT_FLOAT_EQ(train_weight, 160.0f + train.net_weight);
}

TEST_F(DriveSetupTest, TrainDetailsWithTheRestrictionsList) {
  std::string keys = kWholeSetUp;
  keys.pop_back();  // stop on the details screen
  screen.push_keys(keys);
  EXPECT_THROW(load(), ScriptEnded);
  EXPECT_EQ(screen.text(1, 31, 17), "  TRAIN DETAILS  ") << screen.dump();
  EXPECT_EQ(screen.text(16, 29, 20), "  PWS RESTRICTIONS  ");
  EXPECT_EQ(screen.attr_at(16, 29), 0x40);
  EXPECT_EQ(screen.row_text(18), "                       No PWS Restrictions are in force.");
  EXPECT_EQ(screen.text(23, 24, 31), "Press a Key to Begin Your Drive");
  EXPECT_EQ(screen.attr_at(23, 24), 0x17);
  EXPECT_EQ(screen.row_text(13), "                        Maximum Train Speed: 100 MPH");
}

TEST_F(DriveSetupTest, MissingClassFileAbandonsTheSetUpAndKolmFreeReleasesTheLists) {
  std::filesystem::remove("C47.lmd");
  screen.push_keys("qqq" "x");
  EXPECT_EQ(load(), 0);
  EXPECT_EQ(screen.keys_left(), 0u);
  EXPECT_NE(route.grad_list, nullptr) << "the route's lists stay loaded for kolm_free";
  kolm_free(route);
  EXPECT_EQ(route.grad_list, nullptr);
  EXPECT_EQ(route.sig_list, nullptr);
  kolm_free(route);  // a second free finds nothing to free
}

TEST_F(DriveSetupTest, MissingRouteCatalogueAsksNothingMore) {
  std::filesystem::remove("ROUTE.rou");
  screen.push_keys("x");
  EXPECT_EQ(load(), 0);
  EXPECT_EQ(screen.keys_left(), 0u);
  EXPECT_EQ(screen.row_text(1), "  ** Filename is ROUTE.rou **");
}

}  // namespace
}  // namespace kx
