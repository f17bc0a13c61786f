#include "commands/replay_command.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "console/input.h"
#include "platform/platform.h"
#include "platform/replay_services.h"
#include "platform/virtual_console.h"
#include "shell/database_folder.h"
#include "shell/lifecycle.h"
#include "sim/cab_controls.h"
#include "sim/drive_loop.h"
#include "sim/judge.h"
#include "sim/motion.h"
#include "commands/data_commands.h"

namespace kx {
namespace {

// Prints a run's end screen (the report or the dismissal) once, when the
// program waits for the player on it.
class DriveEnds {
 public:
  DriveEnds(const VirtualConsole& screen, std::ostream& out) : screen_(screen), out_(out) {}

  void look() {
    if (screen_.refreshes() == printed_at_) return;
    const std::string text = run_end_text(screen_);
    if (text.empty()) return;
    printed_at_ = screen_.refreshes();
    ++ends_printed_;
    out_ << text;
    out_.flush();
  }
  int ends_printed() const { return ends_printed_; }

 private:
  const VirtualConsole& screen_;
  std::ostream& out_;
  int printed_at_ = -1;
  int ends_printed_ = 0;
};

// A drive given up in the pause (P, then X) ends with no screen of its own:
// the replay says so where the report or the dismissal would stand. Passes
// every drive on to the watcher of the command that replays.
class GivenUpDrives final : public DriveWatcher {
 public:
  GivenUpDrives(const DriveEnds& ends, std::ostream& out, DriveWatcher* also)
      : ends_(ends), out_(out), also_(also) {}

  void drive_started(const DriveLoop& loop) override {
    ends_at_start_ = ends_.ends_printed();
    if (also_ != nullptr) also_->drive_started(loop);
  }
  void frame_run(const DriveLoop& loop) override {
    if (also_ != nullptr) also_->frame_run(loop);
    if (loop.run_state == 1 || ends_.ends_printed() != ends_at_start_) return;
    out_ << "The drive was given up in the pause (P, then X): no run report.\n\n";
    out_.flush();
  }

 private:
  const DriveEnds& ends_;
  std::ostream& out_;
  DriveWatcher* also_;
  int ends_at_start_ = 0;
};

// The end screens' prompt for S, which speaks to the player at the screen.
constexpr const char* kReturnToMenuPrompt = "Press `S' to return";

int status_of(ReplayStop::Reason reason) { return reason == ReplayStop::Reason::kOutOfStep ? kExitFindings : kExitSuccess; }

}  // namespace

std::string run_end_text(const VirtualConsole& screen) {
  const std::string title = screen.text(1, 0, kScreenCols);  // the titles end in a blank
  if (title.find(kRunReportTitle) == std::string::npos && title.find(kDismissalTitle) == std::string::npos) return {};
  std::string text;
  for (int row = 0; row < kScreenRows; ++row) {
    const std::string line = screen.row_text(row);
    // The screen's prompt for S is the player's, not the reader's.
    if (!line.empty() && line.find(kReturnToMenuPrompt) == std::string::npos) text += line + '\n';
  }
  return text + '\n';
}

void reset_program_run_state() {
  frame_timer_state() = FrameTimerState{};
  motion_state() = MotionState{};
  cab_controls_state() = CabControlsState{};
}

namespace {

// The replay's hooks taken down: the program's database files, drives and
// platform are no longer the recording's.
void stop_replaying() {
  watch_database_files(nullptr);
  watch_drives(nullptr);
  install_platform(nullptr);
}

}  // namespace

int replay_headless(const std::string& path, std::ostream& out, std::ostream& err) {
  return replay_headless(path, out, err, ReplayUse{});
}

int replay_headless(const std::string& path, std::ostream& out, std::ostream& err, const ReplayUse& use) {
  auto finish = [&use](int status) { return use.finish ? use.finish(status) : status; };
  Recording recording;
  std::string error;
  if (!read_recording(path, recording, error)) {
    err << use.command << ": " << path << ": " << error << '\n';
    return kExitUsage;
  }
  VirtualConsole screen;  // answers the program as a terminal would, and draws nothing
  SilentSpeaker speaker;
  Random random;
  DriveEnds ends(screen, out);
  GivenUpDrives given_up(ends, out, use.drives);
  ReplayCursor cursor(recording, [&](const ReplayStop& stop) {
    out.flush();
    err << use.command << ": " << stop.message << '\n';
    err.flush();
    // What the command does after a stop (a careful driver's drive beside the
    // recorded one) reads the database and the clock for itself, not from the
    // recording that has just run out.
    stop_replaying();
    std::exit(finish(status_of(stop.reason)));
  });
  cursor.set_input_watch([&] { ends.look(); });
  ReplayingConsole console(screen, cursor);
  ReplayingClock clock(cursor);
  Platform services{console, clock, speaker, random};
  install_platform(&services);
  watch_database_files(&cursor);
  watch_drives(&given_up);
  reset_program_run_state();

  ProgramOptions replayed;
  replayed.autopilot = recording.autopilot;
  start_kolm();
  kolm_main(replayed);
  finish_kolm();
  cursor.program_finished();

  stop_replaying();
  if (use.say_clean_end) err << use.command << ": ran to the end of the recording at " << cursor.place() << '\n';
  return finish(kExitSuccess);
}

void add_replay_command(CLI::App& app, int& status) {
  auto* command = app.add_subcommand("replay", "Replay a recording and print how drives ended");
  command->footer(
      "Plays the session back headless, as fast as it goes, and prints the end of\n"
      "every drive: the run report or the dismissal as the screen showed it, or that\n"
      "the drive was given up in the pause.");
  struct Arguments {
    std::string path;
    ProgramOptions program;  // where the replayed program finds its database, as kolmatrax does
  };
  auto arguments = std::make_shared<Arguments>();
  command->add_option("FILE", arguments->path, "The recording (made with kolmatrax --record FILE)")->required();
  command->add_option("--db", arguments->program.database_folder, "Read the database from DIR, as kolmatrax --db does")
      ->option_text("DIR")
      ->check(CLI::ExistingDirectory);
  command->callback([arguments, &status] {
    // The recording is named from here, before the program moves into its database folder.
    std::error_code error;
    std::filesystem::path recording = std::filesystem::absolute(arguments->path, error);
    if (error) recording = arguments->path;
    status = enter_database_folder(arguments->program, "kolmatrax-data replay");
    if (status == kRunProgram) status = replay_headless(recording.string(), std::cout, std::cerr);
  });
}

}  // namespace kx
