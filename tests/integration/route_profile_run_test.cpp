// kolmatrax-data profile draws the calculated run as the autopilot drives
// it: steady at the speed it holds under the line speed, in the SVG picture
// and in the terminal chart; and, with --to-time, the run driven to time.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/data_command.h"
#include "support/pilot_database.h"
#include "support/temp_folder.h"

namespace kx {
namespace {

using testing::run_data_command;

// The picture's layout: 1200 wide, the plot from x 70 to 1180 over the
// route's 12 miles; the speeds from 0 at y 520 to the top of the scale
// (75 mph above a highest line speed of 60) at y 250, below the legend.
constexpr double kPlotLeft = 70.0;
constexpr double kPlotWidth = 1110.0;
constexpr double kRouteMiles = 12.0;
constexpr double kZeroY = 520.0;
constexpr double kTopY = 250.0;
constexpr double kTopMph = 75.0;

struct RunPoint {
  double miles;
  double mph;
};

std::vector<RunPoint> run_of(const std::string& svg) {
  const std::size_t line = svg.find("<polyline points=\"");
  if (line == std::string::npos) return {};
  const std::size_t from = line + 18;
  std::istringstream points(svg.substr(from, svg.find('"', from) - from));
  std::vector<RunPoint> run;
  for (std::string point; points >> point;) {
    const std::size_t comma = point.find(',');
    const double x = std::stod(point.substr(0, comma));
    const double y = std::stod(point.substr(comma + 1));
    run.push_back({(x - kPlotLeft) / kPlotWidth * kRouteMiles, (kZeroY - y) / (kZeroY - kTopY) * kTopMph});
  }
  return run;
}

class RouteProfileRunTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::write_pilot_database(); }
  std::string profile_svg(const std::vector<std::string>& more) {
    const std::string svg = (folder.path() / "profile.svg").string();
    std::vector<std::string> args{"profile", "--db", folder.path().string(), "--svg", svg, "--plain"};
    args.insert(args.end(), more.begin(), more.end());
    const testing::CommandRun run = run_data_command(args);
    EXPECT_EQ(run.status, 0) << run.err;
    chart = run.out;
    std::ifstream in(svg);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  testing::TempFolder folder;
  std::string chart;
};

// The locomotive of the fixture (effort 600,000 / mph lbs) with its heaviest
// rake (712 tons) has the power to hold 58 mph, 2 under the line's 60, on
// the level; it is up to speed by 4 miles and brakes for Bexley after 9.
TEST_F(RouteProfileRunTest, TheRunIsDrawnSteadyAtTheSpeedHeld) {
  const std::vector<RunPoint> run = run_of(profile_svg({"--class", "1"}));
  int steady = 0;
  for (const RunPoint& point : run) {
    if (point.miles < 4.0 || point.miles > 8.0) continue;
    EXPECT_NEAR(point.mph, 58.0, 1.5) << "at " << point.miles << " miles";
    ++steady;
  }
  EXPECT_GT(steady, 100) << "the run is drawn from 4 to 8 miles";
  // In the chart the run's marks over that stretch stand on one row.
  const std::vector<std::string> lines = testing::split(chart, '\n');
  std::vector<int> rows;
  for (int row = 7; row <= 16 && row < static_cast<int>(lines.size()); ++row) {
    const std::string plot = lines[static_cast<std::size_t>(row)].substr(8);
    if (plot.substr(24, 22).find('*') != std::string::npos) rows.push_back(row);  // miles 4 to 8
  }
  EXPECT_EQ(rows.size(), 1u) << chart;
}

// The schedule's own unit has 33 s in hand to the timing point at 5.15
// miles (see the run-time calculator's test): driven to time, it runs there
// more slowly than at its fastest.
TEST_F(RouteProfileRunTest, ToTimeDrawsTheRunDrivenToTime) {
  const std::vector<RunPoint> fastest = run_of(profile_svg({"--sched", "1"}));
  const std::vector<RunPoint> to_time = run_of(profile_svg({"--to-time"}));
  EXPECT_EQ(chart.rfind("To time: Fixture Stopping Line\n0800 Fixture Stopper", 0), 0u) << chart;
  ASSERT_FALSE(fastest.empty());
  ASSERT_FALSE(to_time.empty());
  auto top_speed = [](const std::vector<RunPoint>& run) {
    double top = 0.0;
    for (const RunPoint& point : run) {
      if (point.miles < testing::kPilotTimingPoint) top = std::max(top, point.mph);
    }
    return top;
  };
  EXPECT_LT(top_speed(to_time), top_speed(fastest) - 2.0);
}

}  // namespace
}  // namespace kx
