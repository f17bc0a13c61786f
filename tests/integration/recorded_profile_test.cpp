// The speed curves of recorded drives, as kolmatrax-data profile --recording
// draws them: the checked-in recordings replayed on their database with the
// drives watched frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include "support/database_files.h"
#include "support/lineside_lists.h"
#include "support/replay_fixture.h"
#include "support/temp_folder.h"
#include "commands/drive_compare.h"
#include "commands/recorded_profile.h"
#include "commands/replay_command.h"

namespace kx {
namespace {

using namespace kx::testing;

class RecordedProfileTest : public ::testing::Test {
 protected:
  RecordedProfileTest() { write_replay_database(); }
  ~RecordedProfileTest() override { watch_drives(nullptr); }

  static std::string recording(const char* name) {
    return (std::filesystem::path(KOLMATRAX_TEST_RECORDINGS) / name).string();
  }

  // Replays the recording with the drives watched; the replay's status.
  int replay(const std::string& path) {
    std::ostringstream ends, err;
    ReplayUse use;
    use.drives = &drives;
    const int status = replay_headless(path, ends, err, use);
    EXPECT_EQ(status, 0) << err.str();
    return status;
  }

  // Replays path as kolmatrax-data profile does, with finish run once the
  // replay has stopped; the process ends there.
  void replay_as_profile(const std::string& path, std::function<int(int)> finish) {
    std::ostringstream ends;
    ReplayUse use;
    use.drives = &drives;
    use.command = "kolmatrax-data profile";
    use.say_clean_end = false;
    use.finish = std::move(finish);
    replay_headless(path, ends, std::cerr, use);
  }

  TempFolder folder;
  RecordedDrives drives{"session.kxr"};
};

// The Bank Line made a line to drive on: the bank eased to a rise of 1 in
// 300, a 50 mph limit taken up on the first frame, and its only station
// announced at 19 miles so that the turn does not end while the train stands
// at the start.
void make_the_bank_drivable() {
  write_records<GradRecord>("KXBNK", {GradRecord{300, 400.0f}});
  write_records<SpeedRecord>("KXBNK", {SpeedRecord{90, 90, 0, 0, 0, 2, 100, 0.1f},
                                       SpeedRecord{50, 50, 0, 0, 0, 2, 100, 400.0f}});
  StationRecord station{};
  set_text(station.name, "                              Bank Top");
  station.last = 1;
  station.notify = 19.0f;
  station.platform = 19.95f;
  station.stop = 20.0f;
  station.until = 20.3f;
  write_records<StationRecord>("KXB08", {station});
}

// After the booked start the train is worked up the rise in the top notch,
// braked to a stand, and the drive is given up from the pause.
std::vector<PlayerMove> climb_and_stop() {
  std::vector<PlayerMove> moves = set_up_moves(true);
  moves.push_back({1200, "8"});
  for (const PlayerMove& move : repeated({5, "q"}, 6)) moves.push_back(move);
  moves.push_back({900, "0"});
  for (const PlayerMove& move : repeated({2, "w"}, 6)) moves.push_back(move);
  moves.insert(moves.end(), {{900, "p"}, {0, "X"}, {0, "f"}, {0, " "}});
  return moves;
}

std::string record_climb(const TempFolder& folder) {
  make_the_bank_drivable();
  const std::string path = (folder.path() / "climb.kxr").string();
  RecordedSession session = record_session(path, climb_and_stop(), 1765650000);
  EXPECT_TRUE(session.all_moves_made) << session.last_screen;
  return path;
}

TEST_F(RecordedProfileTest, ADriveIsDrawnFromStandToStandOverItsRoutesSpeedsAndHeight) {
  replay(record_climb(folder));
  ASSERT_EQ(drives.drives().size(), 1u);
  const RouteProfile& climb = drives.drives()[0];
  // Named as the player chose it: route, schedule and class, and the train.
  EXPECT_EQ(climb.title.rfind("Drive 1 of session.kxr - ", 0), 0u) << climb.title;
  EXPECT_EQ(climb.title.substr(climb.title.size() - 5), " Line") << climb.title;
  EXPECT_NE(climb.subtitle.find(" - Class 47 Test, 1 loco, "), std::string::npos) << climb.subtitle;
  EXPECT_EQ(climb.subtitle.substr(climb.subtitle.size() - 5), " tons") << climb.subtitle;
  EXPECT_EQ(climb.run_name, "recorded run");
  // From a stand at 0.15 miles, up the rise, and to a stand again.
  ASSERT_GE(climb.run.size(), 10u);
  EXPECT_FLOAT_EQ(climb.run.front().first, 0.15f);
  EXPECT_EQ(climb.run.front().second, 0.0f);
  EXPECT_EQ(climb.run.back().second, 0.0f);
  EXPECT_GT(climb.run.back().first, 0.3f);
  const auto fastest = std::max_element(climb.run.begin(), climb.run.end(),
                                        [](const auto& a, const auto& b) { return a.second < b.second; });
  EXPECT_GT(fastest->second, 15.0f);
  for (std::size_t i = 1; i < climb.run.size(); ++i) {
    EXPECT_GE(climb.run[i].first, climb.run[i - 1].first) << "point " << i;
  }
  // The line side under it is the route's: its two speed steps, and a rise.
  ASSERT_EQ(climb.speeds.size(), 2u);
  EXPECT_EQ(climb.speeds[1].fast, 50);
  EXPECT_GE(climb.length, 30.0f);
  EXPECT_GT(climb.height.back().second, 0.0f);
  EXPECT_NE(profile_chart(climb, false).find('*'), std::string::npos);
}

// A train rolling back is drawn at its speed, not below the chart's axis.
TEST_F(RecordedProfileTest, RollingBackIsDrawnAtItsSpeed) {
  RouteProfile profile;
  for (const auto& [mile, mph] : {std::pair{0.15, 0.0f}, {0.14, -3.0f}, {0.12, -6.0f}, {0.12, 0.0f}}) {
    trace_run(profile, mile, mph);
  }
  const std::vector<std::pair<float, float>> expected = {{0.15f, 0.0f}, {0.14f, 3.0f}, {0.12f, 6.0f}, {0.12f, 0.0f}};
  EXPECT_EQ(profile.run, expected);
}

TEST_F(RecordedProfileTest, EveryDriveOfTheSessionHasAProfileOfItsOwn) {
  replay(recording("quit_then_report.kxr"));
  ASSERT_EQ(drives.drives().size(), 2u);
  EXPECT_EQ(drives.drives()[0].title.rfind("Drive 1 of session.kxr - ", 0), 0u) << drives.drives()[0].title;
  EXPECT_EQ(drives.drives()[1].title.rfind("Drive 2 of session.kxr - ", 0), 0u) << drives.drives()[1].title;
  for (const RouteProfile& drive : drives.drives()) {
    EXPECT_FALSE(drive.run.empty());
    EXPECT_FALSE(drive.stations.empty());
  }
}

// A replay that stops early (here a recording cut off in the middle of the
// drive) still hands the drive so far to the command before the process ends.
// The recording at path cut off two thirds of the way through, as cut.kxr.
std::string cut_recording(const TempFolder& folder, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream whole;
  whole << in.rdbuf();
  const std::string text = whole.str();
  const std::size_t cut = text.find('\n', text.size() * 2 / 3);
  std::ofstream(folder.path() / "cut.kxr", std::ios::binary) << text.substr(0, cut + 1);
  return (folder.path() / "cut.kxr").string();
}

TEST_F(RecordedProfileTest, ACutOffRecordingGivesTheDriveUpToTheCut) {
  const std::string cut_path = cut_recording(folder, record_climb(folder));
  EXPECT_EXIT(replay_as_profile(cut_path,
                                [this](int status) {
                                  const bool moved = !drives.drives().empty() && drives.drives()[0].run.size() > 2;
                                  std::cerr << "drives " << drives.drives().size()
                                            << (moved ? ", moving" : ", standing") << "\n";
                                  return status + 7;
                                }),
      ::testing::ExitedWithCode(7),
      "kolmatrax-data profile: the recording ends at screen [0-9]+ \\(line [0-9]+\\): the session was cut off "
      "there\ndrives 1, moving");
}

// After such a stop the careful driver drives the same train beside the
// recorded drive (profile --compare): it reads the database and the clock for
// itself, not from the recording that has run out, so the stop is told once
// and the comparison is made.
TEST_F(RecordedProfileTest, ACutOffRecordingIsComparedWithTheCarefulDriver) {
  const std::string cut_path = cut_recording(folder, record_climb(folder));
  EXPECT_EXIT(replay_as_profile(cut_path,
                                [this](int status) {
                                  watch_drives(nullptr);
                                  reset_program_run_state();
                                  RouteProfile profile = drives.drives().at(0);
                                  DriveComparison comparison;
                                  std::string error;
                                  const bool compared =
                                      compare_recorded_drive(drives.trains().at(0), profile, comparison, error);
                                  std::cerr << (compared ? "compared, " + comparison.careful_end
                                                         : "not compared: " + error)
                                            << "\n";
                                  return status + 7;
                                }),
      ::testing::ExitedWithCode(7),
      "^kolmatrax-data profile: the recording ends at screen [0-9]+ \\(line [0-9]+\\): the session was cut off "
      "there\ncompared, run report");
}

}  // namespace
}  // namespace kx
