// The route, schedule and class selections: what a choice loads, in which
// order, and what a missing file leaves behind.
#include "database/catalogue_select.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "database/node_lists.h"
#include "support/temp_folder.h"
#include "support/virtual_platform.h"
#include "unit/database/catalogue_fixture.h"

namespace kx {
namespace {

using namespace kx::testing;

class CatalogueSelectTest : public WithVirtualPlatform {
 protected:
  CatalogueSelectTest() {
    write_records<RouteRecord>("ROUTE", {route_entry("East Coast Main Line", "ECML", 3, 45.9f),
                                           route_entry("Midland Main Line", "MML", 1, 99.0f)});
    write_route_lists("ECML");
    write_records<SchedRecord>("ECML", {sched_entry("0700 Kings Cross - Peterborough", "KX07", 7 * 3600),
                                           sched_entry("0800 Kings Cross - Peterborough", "KX08", 8 * 3600)});
    write_sched_lists("KX07");
    write_sched_lists("KX08");
  }
  ~CatalogueSelectTest() override { free_lists(); }

  void free_lists() {
    delGradList(route.grad_list);
    delSpeedList(route.speed_list);
    delWarnList(route.warn_list);
    delPlaceList(route.place_list);
    delNeutralList(route.neutral_list);
    delStationList(route.station_list);
    delTimingList(route.timing_list);
    delSigList(route.sig_list);
    route = RouteData{};
  }
  int select_route(std::string_view keys) {
    screen.push_keys(keys);
    const int result = routeSelect("ROUTE", route, pws_number);
    EXPECT_EQ(screen.keys_left(), 0u) << screen.dump();
    EXPECT_TRUE(screen.in_line_mode());
    return result;
  }

  TempFolder folder;
  RouteData route;
  int pws_number = -1;
};

TEST_F(CatalogueSelectTest, ChosenRouteAndScheduleLoadEveryList) {
  ASSERT_EQ(select_route("q" "nq"), 1);
  EXPECT_EQ(pws_number, 3);
  EXPECT_EQ(route.route_length, 45) << "45.9 miles truncate to 45";
  EXPECT_EQ(route.start_time, 8 * 3600) << "the second schedule was chosen";
  for (const void* head : {static_cast<const void*>(route.grad_list), static_cast<const void*>(route.speed_list),
                           static_cast<const void*>(route.warn_list), static_cast<const void*>(route.place_list),
                           static_cast<const void*>(route.neutral_list), static_cast<const void*>(route.station_list),
                           static_cast<const void*>(route.timing_list), static_cast<const void*>(route.sig_list)}) {
    EXPECT_NE(head, nullptr);
  }
}

TEST_F(CatalogueSelectTest, ScheduleScreenShowsTheRoutesSchedules) {
  screen.push_keys("q");
  EXPECT_THROW(routeSelect("ROUTE", route, pws_number), ScriptEnded);
  EXPECT_EQ(screen.text(2, 10, 29), "  **  SELECT A SCHEDULE  **  ");
  EXPECT_EQ(screen.attr_at(2, 10), 0x50);
  EXPECT_EQ(screen.row_text(9), "0700 Kings Cross - Peterborough");
  EXPECT_EQ(screen.row_text(21), " Q - Quit (Selecting the Current Schedule)");
}

TEST_F(CatalogueSelectTest, MissingWarningFileStopsTheRouteAfterTheListsBeforeIt) {
  std::filesystem::remove("ECML.wng");
  screen.push_keys("q");
  screen.push_key('x');  // leaves the error screen
  ASSERT_EQ(routeSelect("ROUTE", route, pws_number), 0);
  EXPECT_EQ(screen.keys_left(), 0u) << "no schedule screen follows";
  EXPECT_NE(route.grad_list, nullptr);
  EXPECT_NE(route.speed_list, nullptr);
  EXPECT_EQ(route.warn_list, nullptr);
  EXPECT_EQ(route.place_list, nullptr) << "lists after the missing one are not loaded";
  EXPECT_EQ(route.neutral_list, nullptr);
  EXPECT_EQ(route.station_list, nullptr);
}

TEST_F(CatalogueSelectTest, MissingMemberFileIsRedButMayBeChosen) {
  std::filesystem::remove("ECML.ntl");
  screen.push_keys("");
  EXPECT_THROW(routeSelect("ROUTE", route, pws_number), ScriptEnded);
  EXPECT_EQ(screen.attr_at(9, 0), 0x40) << screen.dump();
  free_lists();
  screen.push_keys("qx");
  EXPECT_EQ(routeSelect("ROUTE", route, pws_number), 0);
  EXPECT_NE(route.place_list, nullptr);
  EXPECT_EQ(route.neutral_list, nullptr);
}

TEST_F(CatalogueSelectTest, MissingTimingFileLeavesNoStartTime) {
  std::filesystem::remove("KX07.tmg");
  route.start_time = 1234;
  ASSERT_EQ(select_route("q" "q" "x"), 0);
  EXPECT_NE(route.station_list, nullptr);
  EXPECT_EQ(route.timing_list, nullptr);
  EXPECT_EQ(route.sig_list, nullptr);
  EXPECT_EQ(route.start_time, 0);
  EXPECT_NE(route.neutral_list, nullptr) << "the route's own lists stay for the caller to free";
}

TEST_F(CatalogueSelectTest, EarlierListHeadsAreClearedBeforeLoading) {
  GradNode stale{};
  route.grad_list = &stale;
  route.sig_list = reinterpret_cast<SigNode*>(&stale);
  std::filesystem::remove("ROUTE.rou");
  screen.push_key('x');
  EXPECT_EQ(routeSelect("ROUTE", route, pws_number), 0);
  EXPECT_EQ(route.grad_list, nullptr);
  EXPECT_EQ(route.sig_list, nullptr);
  EXPECT_TRUE(screen.in_line_mode());
}

TEST_F(CatalogueSelectTest, EmptyCatalogueReturnsWithoutAMessage) {
  folder.write("ROUTE.rou", {});
  EXPECT_EQ(routeSelect("ROUTE", route, pws_number), 0) << "no key is waited for";
  write_records<RouteRecord>("ROUTE", {route_entry("East Coast Main Line", "ECML")});
  folder.write("ECML.sch", {});
  EXPECT_EQ(select_route("q"), 0);
  EXPECT_NE(route.neutral_list, nullptr);
}

class ClassSelectTest : public WithVirtualPlatform {
 protected:
  TempFolder folder;
  LocoRecord loco{};
};

TEST_F(ClassSelectTest, ChosenClassLoadsItsDataAndEffort) {
  LocoData data{};
  data.max_speed = 95;
  data.range_bottom = 47401;
  write_loco("C47", data, EffortTable{});
  write_records<ClassRecord>("CLASS", {class_entry("Class 47", "C47")});
  screen.push_keys("q");
  ASSERT_EQ(classSelect("CLASS", loco), 1);
  EXPECT_EQ(loco.max_speed, 95);
  EXPECT_EQ(loco.range_bottom, 47401);
  EXPECT_TRUE(screen.in_line_mode());
}

TEST_F(ClassSelectTest, MissingEffortTableShowsOneErrorForIt) {
  write_loco("C86", LocoData{}, EffortTable{});
  std::filesystem::remove("C86.tef");
  write_records<ClassRecord>("CLASS", {class_entry("Class 86", "C86")});
  screen.push_keys("q");
  EXPECT_THROW(classSelect("CLASS", loco), ScriptEnded);
  EXPECT_EQ(screen.row_text(1), "  ** Filename is C86.tef **") << screen.dump();
  screen.push_keys("qx");
  EXPECT_EQ(classSelect("CLASS", loco), 0);
  EXPECT_EQ(screen.keys_left(), 0u);
}

TEST(WholeMilesTest, TruncatesAndRefusesWhatNoRouteCouldBe) {
  EXPECT_EQ(whole_miles(45.9f), 45);
  EXPECT_EQ(whole_miles(0.99f), 0);
  EXPECT_EQ(whole_miles(400.0f), 400);
  EXPECT_EQ(whole_miles(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(whole_miles(1e30f), 0);
}

}  // namespace
}  // namespace kx
