// The catalogue editors: sorting by description, the member-file keys, the
// route editor's screen.
#include <gtest/gtest.h>

#include <cstring>

#include "editors/catalogue_sort.h"
#include "editors/editors.h"
#include "unit/editors/editor_fixture.h"

namespace kx {
namespace {

using namespace kx::testing;

RouteRecord route(const char* description, const char* gradients = "G1", const char* places = "P1") {
  RouteRecord r{};
  std::strcpy(r.description, description);
  std::strcpy(r.gradients_file, gradients);
  std::strcpy(r.speeds_file, "S1");
  std::strcpy(r.warnings_file, "W1");
  std::strcpy(r.places_file, places);
  std::strcpy(r.neutrals_file, "N1");
  std::strcpy(r.scheds_file, "SC");
  r.pws_number = 2;
  r.distance = 45.9f;
  return r;
}

TEST(StringCompare, ComparesSignedCharactersAndPutsAPrefixFirst) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  const Case cases[] = {
      {"Bath", "Bath", 0},       {"Bath", "Crewe", -1}, {"Crewe", "Crewe line", -1}, {"Crewe line", "Crewe", 1},
      {"", "A", -1},             {"a", "B", 1},         {"\x80", "a", -1} /* -128 below 97 */,
  };
  for (const Case& c : cases) {
    int result = string_compare(c.a, c.b);
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " / " << c.b;
  }
  EXPECT_EQ(string_compare("Crewe", "Crewe line"), -' ') << "the terminating zero against the blank";
}

class CatalogueEditorTest : public EditorTest {};

TEST_F(CatalogueEditorTest, BubbleSortSwapsContentsAndCountsPasses) {
  auto routes = make_list<RouteNode>({route("Crewe line"), route("Crewe", "G2"), route("Bath")});
  RouteNode* head = routes.get();
  EXPECT_EQ(bubble_sort_catalogue(head), 3);
  EXPECT_EQ(routes.get(), head) << "the nodes stay where they are";
  EXPECT_STREQ(nth_node(head, 0)->description, "Bath");
  EXPECT_STREQ(nth_node(head, 1)->description, "Crewe");
  EXPECT_STREQ(nth_node(head, 1)->gradients_file, "G2") << "every field moves with the description";
  EXPECT_STREQ(nth_node(head, 2)->description, "Crewe line");
  EXPECT_EQ(screen.row_text(10), "  Pass: 3");

  auto one = make_list<RouteNode>({route("Bath")});
  EXPECT_EQ(bubble_sort_catalogue(one.get()), 1);
}

TEST_F(CatalogueEditorTest, SortCommandWritesTheCatalogueInOrder) {
  write_records<RouteRecord>("ROUTE", {route("Crewe line"), route("Crewe"), route("Bath")});
  keys("B" "S");
  line("");
  keys("Q");
  run(routeEditor, "ROUTE");
  auto routes = read_back<RouteRecord>("ROUTE.rou");
  ASSERT_EQ(routes.size(), 3u);
  EXPECT_STREQ(routes[0].description, "Bath");
  EXPECT_STREQ(routes[2].description, "Crewe line");
  EXPECT_EQ(read_back<RouteRecord>("ROUTE.RTB").size(), 3u);
}

TEST_F(CatalogueEditorTest, RouteScreenFitsWithTheMemberKeys) {
  write_records<RouteRecord>("ROUTE", {route("Bath"), route("Crewe"), route("Derby")});
  keys("N" "QY");
  run(routeEditor, "ROUTE");
  EXPECT_EQ(screen.row_text(4), " Crewe");
  EXPECT_EQ(screen.row_text(5), "Gradients: G1, Speeds: S1, Warnings: W1, Places: P1");
  EXPECT_EQ(screen.row_text(6), "Neutrals: N1, Scheds: SC, PWS Number : 2, Distance 45.9");
  EXPECT_EQ(screen.text(11, 0, 14), " S - Save list");
  EXPECT_EQ(screen.text(16, 0, 24), " B - Bubblesort the list");
  EXPECT_EQ(screen.text(16, 40, 20), " M - Match a pattern");
  EXPECT_EQ(screen.row_text(17), " T - Edit the current gradients file    W - Edit the current places file");
  EXPECT_EQ(screen.row_text(19), " V - Edit the current warnings file     Y - Edit the current scheds file");
  EXPECT_EQ(screen.text(20, 0, 9), " Q - Quit");
}

TEST_F(CatalogueEditorTest, MemberKeyOpensTheEditorOfTheNamedFile) {
  write_records<RouteRecord>("ROUTE", {route("Bath", "G1", "")});
  write_records<GradRecord>("G1", {{0, 1.0f}, {100, 2.0f}});
  keys("W");  // no places file named: nothing opens
  keys("T");  // the gradient editor on G1 ...
  keys("N" "D" "S");
  line("");
  keys("Q");  // ... back to the route editor
  keys("QY");
  run(routeEditor, "ROUTE");
  EXPECT_EQ(read_back<GradRecord>("G1.gra").size(), 1u);
  EXPECT_EQ(read_back<GradRecord>("G1.GBK").size(), 2u);
  EXPECT_EQ(screen.row_text(2), " Bath") << "the route editor's screen again";
}

TEST_F(CatalogueEditorTest, ScheduleEntryAcceptsWholeMinutesOnly) {
  keys("A");
  line("0700 Kings Cross");
  line("ST");
  line("TM");
  line("SG");
  line("25230");  // 7:00:30
  line("0700 Kings Cross");
  line("ST");
  line("TM");
  line("SG");
  line("25200");
  keys("S");
  line("SCH");
  keys("Q");
  run(schedEditor, nullptr);
  EXPECT_EQ(screen.bells(), 1);
  auto scheds = read_back<SchedRecord>("SCH.sch");
  ASSERT_EQ(scheds.size(), 1u);
  EXPECT_EQ(scheds[0].start_time, 25200);
  EXPECT_STREQ(scheds[0].signals_file, "SG");
}

}  // namespace
}  // namespace kx
