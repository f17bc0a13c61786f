// The profile's height labels: above sea level where the route keeps a table
// of heights, from the start where it does not.
#include <gmock/gmock.h>

#include <string>
#include <vector>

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
  const std::string svg = profile_svg(profile);
  EXPECT_THAT(svg, HasSubstr(">Height in feet relative to the start (the route has no table of heights)<"));
  EXPECT_THAT(svg, HasSubstr(">+53 ft<"));
  EXPECT_THAT(svg, HasSubstr(">+0 ft<"));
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
  EXPECT_THAT(svg, HasSubstr(">330 ft<"));  // the table's Bourne stands above the gradients' top
  EXPECT_THAT(svg, HasSubstr(">Height above sea level in feet; dots: the route's table of heights<"));
  int dots = 0;
  for (std::size_t at = svg.find("<circle"); at != std::string::npos; at = svg.find("<circle", at + 1)) ++dots;
  EXPECT_EQ(dots, 2);
}

// Everything written stays inside the picture: a long title is squeezed to
// the width, station names stand upright below their marks, clear of one
// another and of the right edge, however close the stations are.
TEST_F(RouteProfileHeights, SvgKeepsTitlesAndNamesInsideThePicture) {
  profile.title = std::string(150, 'T');
  profile.subtitle = "17:00 Class 91 + 10 Mark 4: non-stop express - Class 91 AC electric, InterCity 225";
  profile.stations = {{0.0f, "London King's Cross"}, {0.02f, "Finsbury Park"}, {1.99f, "Peterborough"},
                      {2.0f, "Carlisle"}};
  const std::string svg = profile_svg(profile);
  EXPECT_THAT(svg, HasSubstr("textLength=\"1100.0\" lengthAdjust=\"spacingAndGlyphs\">" + profile.title));
  EXPECT_THAT(svg, Not(HasSubstr("textLength=\"1100.0\" lengthAdjust=\"spacingAndGlyphs\">17:00")));
  std::vector<double> names;
  for (std::size_t at = svg.find("translate("); at != std::string::npos; at = svg.find("translate(", at + 1)) {
    names.push_back(std::stod(svg.substr(at + 10)));
  }
  ASSERT_EQ(names.size(), 4u);
  for (std::size_t i = 1; i < names.size(); ++i) EXPECT_GE(names[i] - names[i - 1], 11.9) << i;
  EXPECT_LE(names.back() + 16, 1200.0) << "the last name's glyphs stay left of the edge";
  EXPECT_GE(names.front(), 60.0);
  const double height = std::stod(svg.substr(svg.find("height=\"") + 8));
  EXPECT_GE(height, 604.0 + 6.0 * 19) << "room below for the longest name";
  EXPECT_THAT(svg, HasSubstr(">line speed, fast lines<"));
  EXPECT_THAT(svg, HasSubstr(">slow lines<"));
}

TEST_F(RouteProfileHeights, SvgDrawsADrivesRestrictionsAndNamesItsRun) {
  profile.run = {{0.0f, 0.0f}, {1.0f, 40.0f}};
  profile.run_name = "recorded run";
  profile.restrictions = {{0.5f, 0.75f, 20}};
  const std::string svg = profile_svg(profile);
  EXPECT_THAT(svg, HasSubstr(">recorded run<"));
  EXPECT_THAT(svg, HasSubstr(">temporary restriction<"));
  EXPECT_THAT(svg, HasSubstr(">20</text>"));
  EXPECT_THAT(svg, HasSubstr("fill=\"#ff6000\" fill-opacity"));
}

}  // namespace
}  // namespace kx
