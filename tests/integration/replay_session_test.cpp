// Whole sessions recorded and replayed headless: the replay's run ends match
// what the player saw, a replay on a changed database or of a changed
// recording stops out of step with one line, a recording cut off replays to
// where it ends, and the recordings checked in under tests/recordings still
// replay to the run ends checked in beside them.
//
// The checked-in recordings pin whole paths through the program (set-up,
// driving, the judge, the report). When a change alters the program's
// behaviour on purpose, record them again and say why in the commit:
//
//   KOLMATRAX_RECORD_AGAIN=1 build/tests/kolmatrax_tests --gtest_filter='CheckedInRecordings*'
//
// which plays each session again with its scripted player and rewrites
// tests/recordings/<name>.kxr and <name>.ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "support/database_files.h"
#include "support/replay_fixture.h"
#include "support/temp_folder.h"
#include "commands/replay_command.h"

namespace kx {
namespace {

using namespace kx::testing;

void write_text(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

std::vector<PlayerMove> then(std::vector<PlayerMove> moves, const std::vector<PlayerMove>& more) {
  moves.insert(moves.end(), more.begin(), more.end());
  return moves;
}

// Finishing from the main menu: F, and a key for the farewell.
const std::vector<PlayerMove> kFinish = {{0, "f"}, {0, " "}};

// The train stands in the last station: the brakes are released a few
// times, the turn ends, the report is answered with S.
std::vector<PlayerMove> terminus_drive() {
  return then(then(set_up_moves(false), repeated({20, "q"}, 4)), {{0, "S"}});
}

// Brakes off on the bank without power: the train rolls back, moving before
// its right away, and the driver is dismissed.
std::vector<PlayerMove> bank_drive() {
  return then(then(set_up_moves(true), repeated({10, "q"}, 40)), {{0, "S"}});
}

// A drive given up from the pause (P, then X), then a drive to the report.
std::vector<PlayerMove> quit_then_terminus() {
  return then(then(set_up_moves(false), {{5, "p"}, {0, "X"}}), terminus_drive());
}

struct Scenario {
  const char* name;
  std::vector<PlayerMove> moves;
  std::int64_t start_secs;
};

std::vector<Scenario> scenarios() {
  return {{"terminus_report", then(terminus_drive(), kFinish), 1765650000},
          {"bank_dismissal", then(bank_drive(), kFinish), 1765653600},
          {"quit_then_report", then(quit_then_terminus(), kFinish), 1765657200}};
}

class ReplaySessionTest : public ::testing::Test {
 protected:
  ReplaySessionTest() { write_replay_database(); }

  RecordedSession record(const Scenario& scenario) {
    RecordedSession session = record_session(path, scenario.moves, scenario.start_secs);
    EXPECT_TRUE(session.all_moves_made) << scenario.name << "\n" << session.last_screen;
    return session;
  }

  TempFolder folder;
  std::string path = (folder.path() / "session.kxr").string();
};

TEST_F(ReplaySessionTest, AReplayShowsTheRunEndsThePlayerSaw) {
  for (const Scenario& scenario : scenarios()) {
    RecordedSession session = record(scenario);
    EXPECT_TRUE(session.run_ends.find("COMPLETION OF RUN") != std::string::npos ||
                session.run_ends.find("BREACH OF RULE BOOK") != std::string::npos)
        << scenario.name << session.last_screen;
    std::ostringstream out, err;
    EXPECT_EQ(replay_headless(path, out, err), 0) << scenario.name << ": " << err.str();
    // A drive given up in the pause has no screen of its own: the replay
    // says so in its place.
    const bool given_up = std::string_view(scenario.name) == "quit_then_report";
    const std::string said = given_up ? "The drive was given up in the pause (P, then X): no run report.\n\n" : "";
    EXPECT_EQ(out.str().substr(0, said.size()), said) << scenario.name << "\n" << out.str();
    EXPECT_TRUE(out.str().ends_with(session.run_ends)) << scenario.name << "\n" << out.str();
    EXPECT_EQ(out.str().find("Press `S'"), std::string::npos) << "the player's prompt is left out";
    EXPECT_NE(err.str().find("ran to the end of the recording"), std::string::npos) << err.str();
  }
}

TEST_F(ReplaySessionTest, ADrivenBankEndsInADismissal) {
  RecordedSession session = record(scenarios()[1]);
  // Rolling back down the bank before the booked start is a start without
  // the right away.
  EXPECT_NE(session.run_ends.find("MAJOR BREACH OF RULE BOOK"), std::string::npos) << session.run_ends;
  EXPECT_NE(session.run_ends.find("STARTING WITHOUT THE APPROPRIATE RIGHT AWAY SIGNAL"), std::string::npos)
      << session.run_ends;
  std::ostringstream out, err;
  EXPECT_EQ(replay_headless(path, out, err), 0) << err.str();
  EXPECT_EQ(out.str(), session.run_ends);
}

TEST_F(ReplaySessionTest, AChangedDatabaseFileStopsTheReplayOutOfStep) {
  record(scenarios()[0]);
  write_records<GradRecord>("KXTRM", {GradRecord{-200, 400.0f}});
  EXPECT_EXIT(
      {
        std::ostringstream out;
        replay_headless(path, out, std::cerr);
      },
      ::testing::ExitedWithCode(1),
      "kolmatrax-data replay: out of step at screen [0-9]+ \\(line [0-9]+\\): the database file KXTRM.gra differs "
      "from the one the session read");
}

TEST_F(ReplaySessionTest, AChangedKeyStopsTheReplayOutOfStep) {
  record(scenarios()[0]);
  std::string text = file_text(path);
  // The first key of the session is D for a drive: make it a key the main
  // menu ignores, and the program asks for another key where the session
  // went on to the route selection.
  std::size_t key = text.find("k100");
  ASSERT_NE(key, std::string::npos) << text;
  text.replace(key, 4, "k122");
  write_text(path, text);
  EXPECT_EXIT(
      {
        std::ostringstream out;
        replay_headless(path, out, std::cerr);
      },
      ::testing::ExitedWithCode(1), "kolmatrax-data replay: out of step at screen 1 \\(line [0-9]+\\): the program asks for a key");
}

TEST_F(ReplaySessionTest, ARecordingCutOffMidDriveReplaysToItsEnd) {
  record(scenarios()[1]);
  std::string text = file_text(path);
  // Keep whole lines up to the middle, as a session killed mid-drive leaves it.
  std::size_t cut = text.find('\n', text.size() * 2 / 3);
  ASSERT_NE(cut, std::string::npos);
  write_text(path, text.substr(0, cut + 1));
  EXPECT_EXIT(
      {
        std::ostringstream out;
        replay_headless(path, out, std::cerr);
      },
      ::testing::ExitedWithCode(0),
      "kolmatrax-data replay: the recording ends at screen [0-9]+ \\(line [0-9]+\\): the session was cut off there");
}

TEST_F(ReplaySessionTest, AMalformedRecordingIsRefusedBeforeAnythingRuns) {
  record(scenarios()[0]);
  std::string text = file_text(path);
  std::size_t second_line = text.find('\n') + 1;
  std::size_t third_line = text.find('\n', second_line) + 1;
  write_text(path, text.substr(0, third_line) + "t 0 /x\n" + text.substr(third_line));
  std::ostringstream out, err;
  EXPECT_EQ(replay_headless(path, out, err), 2);
  EXPECT_EQ(err.str(), "kolmatrax-data replay: " + path + ": line 3: an unknown token at \"x\"\n");
  EXPECT_EQ(out.str(), "");
  write_text(path, text.substr(0, text.size() - 2));  // the last line cut short
  std::ostringstream out2, err2;
  EXPECT_EQ(replay_headless(path, out2, err2), 2);
  EXPECT_NE(err2.str().find(": the line is cut off"), std::string::npos) << err2.str();
}

// The recordings checked in pin the program's behaviour on the replay
// database; see the head of this file for recording them again.
TEST(CheckedInRecordings, ReplayToTheRunEndsCheckedInBesideThem) {
  const std::filesystem::path folder_of_recordings = KOLMATRAX_TEST_RECORDINGS;
  bool record_again = std::getenv("KOLMATRAX_RECORD_AGAIN") != nullptr;
  for (const Scenario& scenario : scenarios()) {
    TempFolder folder;
    write_replay_database();
    std::string recording = (folder_of_recordings / (std::string(scenario.name) + ".kxr")).string();
    std::string ends = (folder_of_recordings / (std::string(scenario.name) + ".ends")).string();
    if (record_again) {
      RecordedSession session = record_session(recording, scenario.moves, scenario.start_secs);
      ASSERT_TRUE(session.all_moves_made) << scenario.name << "\n" << session.last_screen;
      write_text(ends, session.run_ends);
    }
    ASSERT_TRUE(std::filesystem::exists(recording)) << recording;
    std::ostringstream out, err;
    EXPECT_EQ(replay_headless(recording, out, err), 0) << scenario.name << ": " << err.str();
    EXPECT_EQ(out.str(), file_text(ends)) << scenario.name;
  }
}

}  // namespace
}  // namespace kx
