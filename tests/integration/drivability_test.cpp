// Every schedule of a database can be driven: with its natural class, random
// signals and restrictions and several fixed seeds, the autopilot takes each
// one through the real frame loop to the run report, never a dismissal.
//
// It runs on the fixture database here, and on the database in the folder
// named by the environment variable KOLMATRAX_DRIVABILITY_DB, or else on the
// bundled database of the build (<build>/db), once that holds ROUTE.rou.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "autopilot/drivability.h"
#include "support/pilot_database.h"
#include "support/temp_folder.h"

namespace kx {
namespace {

const std::vector<unsigned> kSeeds{1, 1977, 4242, 31337};

void expect_all_drivable(const std::vector<DrivabilityRun>& runs) {
  ASSERT_FALSE(runs.empty()) << "the database has no schedule";
  for (const DrivabilityRun& run : runs) EXPECT_TRUE(run.passed()) << run.summary();
}

TEST(DrivabilityTest, EveryScheduleOfTheFixtureDatabase) {
  testing::TempFolder folder;
  testing::write_pilot_database();
  expect_all_drivable(drive_every_schedule(kSeeds));
}

std::filesystem::path database_to_check() {
  if (const char* named = std::getenv("KOLMATRAX_DRIVABILITY_DB"); named != nullptr && *named != '\0') return named;
#ifdef KOLMATRAX_TEST_DB_DIR
  return KOLMATRAX_TEST_DB_DIR;
#else
  return {};
#endif
}

TEST(DrivabilityTest, EveryScheduleOfTheDatabase) {
  const std::filesystem::path folder = database_to_check();
  if (folder.empty() || !std::filesystem::exists(folder / "ROUTE.rou")) {
    GTEST_SKIP() << "no database with ROUTE.rou at \"" << folder.string() << "\"";
  }
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  const std::vector<DrivabilityRun> runs = drive_every_schedule(kSeeds);
  std::filesystem::current_path(previous);
  expect_all_drivable(runs);
}

}  // namespace
}  // namespace kx
