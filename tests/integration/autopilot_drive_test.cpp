// The autopilot at the controls of whole drives, headless, through the real
// frame loop: over the line-side fixture route with every traction type and
// both brake types, a hand-worked braking point, and a red signal that clears
// late.
#include <cmath>
#include <string>

#include <gmock/gmock.h>

#include "autopilot/autopilot.h"
#include "autopilot/pilot_run.h"
#include "lineside/line_codes.h"
#include "support/lineside_lists.h"
#include "support/lineside_route.h"
#include "support/sim_fixture.h"

namespace kx {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::LinesideRoute;
using testing::NodeChain;
using testing::WithSimDrive;

class AutopilotDriveTest : public WithSimDrive {
 protected:
  PilotOutcome drive(unsigned seed = 1977) {
    random.seed(seed);
    sim.setup.route = &sim.route.data;
    sim.setup.loco = &sim.loco;
    sim.setup.train = &sim.train;
    sim.setup.train_weight = sim.loco.weight * static_cast<float>(sim.setup.loco_count) + sim.train.net_weight;
    return run_pilot_drive(sim.setup, screen, clock);
  }
  static std::string lines(const PilotOutcome& outcome) {
    std::string all;
    for (const std::string& line : outcome.report_lines) all += line + "\n";
    return all;
  }
};

// Every traction type the set-up offers drives the line-side route (a
// crossover, a junction signal that clears only at 25 mph, a distant, a
// neutral section, a timing point, a booked stop) to its report.
struct TractionCase {
  int loco_type;
  int air_brakes;
};

class AutopilotTractionTest : public AutopilotDriveTest, public ::testing::WithParamInterface<TractionCase> {};

TEST_P(AutopilotTractionTest, DrivesTheLinesideRouteToItsReport) {
  LinesideRoute route;
  route.install(sim.route.data);
  sim.loco.loco_type = GetParam().loco_type;
  sim.setup.air_brakes = GetParam().air_brakes;
  const PilotOutcome outcome = drive();

  ASSERT_TRUE(outcome.reported) << outcome.reason << "\n" << screen.dump();
  const std::string report = lines(outcome);
  EXPECT_THAT(report, Not(HasSubstr("neutral section"))) << report;
  EXPECT_THAT(report, Not(HasSubstr("AWS"))) << report;
  EXPECT_THAT(report, Not(HasSubstr("speed"))) << report;
  EXPECT_THAT(report, Not(HasSubstr("incorrect position"))) << report;
  EXPECT_THAT(report, Not(HasSubstr("emergency"))) << report;
  EXPECT_THAT(report, Not(HasSubstr("power"))) << report;
  // Both stations and the timing point were reached, in order.
  ASSERT_EQ(outcome.rows.size(), 3u);
  for (const RunRow& row : outcome.rows) EXPECT_TRUE(row.reached()) << row.name;
  EXPECT_LT(outcome.rows[1].achieved, outcome.rows[2].achieved);
}

INSTANTIATE_TEST_SUITE_P(EveryTractionType, AutopilotTractionTest,
                         ::testing::Values(TractionCase{kDieselGenerator, 1}, TractionCase{kDieselAlternator, 1},
                                           TractionCase{kDieselHydraulic, 0}, TractionCase{kDieselDmu, 1},
                                           TractionCase{kAcEmu, 1}, TractionCase{kDcEmu, 0},
                                           TractionCase{kThirdRailEmu, 1}, TractionCase{kAcElectric, 1},
                                           TractionCase{kAcElectric, 0}, TractionCase{kDcElectric, 1},
                                           TractionCase{kThirdRailElectric, 0}, TractionCase{kInterCity125, 1},
                                           TractionCase{kElectroDieselDiesel, 0},
                                           TractionCase{kElectroDieselElectric, 1}));

}  // namespace
}  // namespace kx
