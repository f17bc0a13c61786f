// kolmatrax-data runtime on the fixture database, whose times are worked out
// by hand, and its usage errors.
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "support/data_command.h"
#include "support/pilot_database.h"
#include "support/temp_folder.h"
#include "commands/data_commands.h"

namespace kx {
namespace {

using ::testing::HasSubstr;

using testing::CommandRun;
using testing::run_data_command;
using testing::split;

class RuntimeCalculatorTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::write_pilot_database(); }
  testing::TempFolder folder;
};

// The unit (100 tons, a flat 20,000 lbs, Mark 3 brakes) on level track at
// 60 mph less the 2 mph margin:
// - the right-away at Appleby comes at run second 61: its earliest departure
//   is 60, and the random wait (from -59: 10 + 0..10, or at most 50 more)
//   ends before that;
// - it accelerates at (20,000 - R(v)) / (100 x 102.142) mph/s, R(v) the
//   unit's resistance 100 (1.62 + v/53.04 + v^2/1399.1) + v^2/9.5733: 30.1 s
//   and 0.243 miles to 57.8 mph (stepped by hand in 1 mph steps), where its
//   power balances the resistance;
// - so the timing point at 5.15 miles is passed at 61 + 30.1 + (5.0 - 0.243)
//   / 57.8 x 3600 = 387 s, 326 s after the departure (booked 420, 360 s
//   after the booked departure: 34 s in hand, 10.4 %);
// - Bexley's stopping point is 10.16 miles; braking at the planned 0.6 x 139
//   x 100 + 162 lbs = 0.832 mph/s takes 69.4 s and 0.557 miles from 57.8 mph,
//   so the train stands at 61 + 30.1 + (10.01 - 0.243 - 0.557) / 57.8 x 3600
//   + 69.4 = 734 s, 673 s after the departure (booked to arrive at 840 - 10,
//   the earliest departure less the dwell allowed: 770 s after the booked
//   departure, 97 s in hand, 14.4 %).
TEST_F(RuntimeCalculatorTest, TablesTheHandWorkedTimesSectionBySection) {
  const CommandRun run = run_data_command({"runtime", "--db", folder.path().string(), "--csv"});
  ASSERT_EQ(run.status, kExitSuccess) << run.err << run.out;
  const std::vector<std::string> lines = split(run.out, '\n');
  ASSERT_EQ(lines.size(), 4u) << run.out;
  EXPECT_EQ(lines[0],
            "mileage,name,booked_secs,booked_clock,achieved_secs,achieved_clock,"
            "booked_run_secs,calculated_run_secs,margin_secs,margin_percent");

  // The first station starts the first section; none ends there.
  const std::vector<std::string> appleby = split(lines[1] + ",", ',');
  EXPECT_EQ(appleby[1], "Appleby");
  EXPECT_EQ(appleby[3], "08:01:00");
  EXPECT_EQ(appleby[6], "");
  EXPECT_EQ(appleby[7], "");

  const std::vector<std::string> timing = split(lines[2], ',');
  EXPECT_EQ(timing[0], "5.15");
  EXPECT_EQ(timing[2], "420");
  EXPECT_NEAR(std::stod(timing[4]), 387.0, 6.0) << lines[2];
  EXPECT_EQ(timing[6], "360");
  const int timing_run = std::stoi(timing[7]);
  EXPECT_NEAR(timing_run, 326.0, 6.0) << lines[2];
  EXPECT_EQ(std::stoi(timing[8]), 360 - timing_run);
  EXPECT_NEAR(std::stod(timing[9]), 100.0 * (360 - timing_run) / timing_run, 0.06);

  const std::vector<std::string> bexley = split(lines[3], ',');
  EXPECT_EQ(bexley[1], "Bexley");
  EXPECT_EQ(bexley[2], "840");
  EXPECT_NEAR(std::stod(bexley[4]), 734.0, 12.0) << lines[3];
  EXPECT_EQ(bexley[5].substr(0, 5), "08:12");
  EXPECT_EQ(bexley[6], "770");
  EXPECT_NEAR(std::stod(bexley[7]), 673.0, 12.0) << lines[3];
  // Both sections are timed from the same departure, the one at Appleby.
  EXPECT_EQ(std::stoi(bexley[4]) - std::stoi(bexley[7]), std::stoi(timing[4]) - timing_run);
}

TEST_F(RuntimeCalculatorTest, TableNamesTheChoicesAndTheOutcome) {
  const CommandRun run = run_data_command({"runtime", "--db", folder.path().string()});
  ASSERT_EQ(run.status, kExitSuccess) << run.err;
  EXPECT_THAT(run.out, HasSubstr("Route:    Fixture Stopping Line"));
  EXPECT_THAT(run.out, HasSubstr("Schedule: 0800 Fixture Stopper Class 508 (starts 08:00:00)"));
  // The schedule names its class, though another comes first in the catalogue.
  EXPECT_THAT(run.out, HasSubstr("1 x Class 508 Fixture, 100.0 tons"));
  EXPECT_THAT(run.out, HasSubstr("every signal clear"));
  EXPECT_THAT(run.out, HasSubstr("Outcome:  run report, rating"));
}

TEST_F(RuntimeCalculatorTest, RandomSignalsEndWithTheOutcome) {
  const CommandRun run =
      run_data_command({"runtime", "--db", folder.path().string(), "--random-signals", "--seed", "7"});
  EXPECT_EQ(run.status, kExitSuccess) << run.err;
  EXPECT_THAT(run.out, HasSubstr("random, as in a drive"));
  EXPECT_THAT(run.out, HasSubstr("Outcome:  run report, rating"));
}

TEST_F(RuntimeCalculatorTest, ChoosesByPositionAndDescription) {
  // The locomotive class by position: the heaviest standard rake it may take.
  const CommandRun by_position =
      run_data_command({"runtime", "--db", folder.path().string(), "--route", "1", "--sched", "stopper", "--class", "1"});
  EXPECT_EQ(by_position.status, kExitSuccess) << by_position.err;
  EXPECT_THAT(by_position.out, HasSubstr("1 x Class 47 Fixture"));
}

TEST_F(RuntimeCalculatorTest, UsageErrors) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const std::string db = folder.path().string();
  const std::vector<Case> cases{
      {{"runtime", "--db", db, "--route", "Nowhere"}, "no route matches \"Nowhere\""},
      {{"runtime", "--db", db, "--sched", "9"}, "no schedule of route"},
      {{"runtime", "--db", db, "--class", "Class 99"}, "no class matches"},
      {{"runtime", "--db", db, "--brakes", "steam"}, "--brakes must be air or vacuum"},
      {{"runtime", "--db", db + "/absent"}, "cannot open the database folder"},
      {{"runtime", "--db", db, "--locos", "2"}, "the class runs with 1 to 1"},
  };
  for (const Case& c : cases) {
    const CommandRun run = run_data_command(c.args);
    EXPECT_EQ(run.status, kExitUsage) << c.message;
    EXPECT_THAT(run.err, HasSubstr(c.message));
  }
}

}  // namespace
}  // namespace kx
