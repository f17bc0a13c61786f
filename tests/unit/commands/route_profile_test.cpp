// The profile's height labels: above sea level where the route keeps a table
// of heights, from the start where it does not.
#include <gmock/gmock.h>

#include <string>

#include "commands/route_profile.h"
#include "support/database_files.h"

namespace kx {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// 1 in 100 rising for the first mile (52.8 ft), then level, over 2 miles.
class RouteProfileHeights : public ::testing::Test {
 protected:
  RouteProfileHeights() : gradients(testing::make_list<GradNode>({{100, 1.0f}, {0, 400.0f}})) {
    route.grad_list = gradients.get();
    profile = profile_of(route, 2.0f);
    profile.title = "Fixture";
  }

  OwnedList<GradNode> gradients;
  RouteData route{};
  RouteProfile profile;
};

TEST_F(RouteProfileHeights, WithoutATableHeightsRunFromTheStart) {
  const std::string chart = profile_chart(profile, false);
  EXPECT_THAT(chart, HasSubstr("\n   53 ft"));
  EXPECT_THAT(chart, HasSubstr("\n    0 ft"));
  EXPECT_THAT(chart, HasSubstr("heights in feet above the start\n"));
  EXPECT_THAT(profile_svg(profile), HasSubstr(">heights above the start<"));
}

// Aston, half a mile in, is 300 ft up: the gradients put it 26.4 ft above
// the origin, so the origin lies at 273.6 ft and the top at 326.4 ft.
TEST_F(RouteProfileHeights, ATableAnchorsThemAboveSeaLevel) {
  HeightsTable table;
  table.rows = {{"Aston", 0.5f, 300.0f, "[S1]"}, {"Bourne", 2.0f, 330.0f, "EST"}};
  add_heights_table(profile, gradients.get(), table);
  ASSERT_TRUE(profile.origin_above_sea.has_value());
  EXPECT_NEAR(*profile.origin_above_sea, 273.6f, 0.01f);
  const std::string chart = profile_chart(profile, false);
  EXPECT_THAT(chart, HasSubstr("\n  326 ft"));
  EXPECT_THAT(chart, HasSubstr("\n  274 ft"));
  EXPECT_THAT(chart, HasSubstr("heights in feet above sea level"));
  EXPECT_THAT(chart, Not(HasSubstr("above the start")));
  const std::string svg = profile_svg(profile);
  EXPECT_THAT(svg, HasSubstr(">330.0 ft<"));  // the table's Bourne stands above the gradients' top
  int dots = 0;
  for (std::size_t at = svg.find("<circle"); at != std::string::npos; at = svg.find("<circle", at + 1)) ++dots;
  EXPECT_EQ(dots, 2);
}

}  // namespace
}  // namespace kx
