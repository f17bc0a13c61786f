// kolmatrax-data replay FILE: plays a recorded session back headless, as fast
// as it goes, and prints the end of every drive in it (the run report's or the
// dismissal's lines, as the screen showed them).
#pragma once

#include "commands/cli_forward.h"
#include <functional>
#include <iosfwd>
#include <string>

namespace kx {

class VirtualConsole;
class DriveWatcher;

// What the replay prints of a screen that ends a run (the report or the
// dismissal): its non-blank rows and a blank line. Empty for any other
// screen.
std::string run_end_text(const VirtualConsole& screen);

void add_replay_command(CLI::App& app, int& status);

// Replays the recording at path against the database in the working folder.
// The drives' ends go to out, how the replay ended (one line) to err.
// Returns 0 when the program finished as recorded, 2 when the recording cannot
// be read. A replay that stops before the program has finished ends the
// process: status 0 when it ran to the end of the recording (a session cut
// off, or its input ended), 1 when it went out of step.
int replay_headless(const std::string& path, std::ostream& out, std::ostream& err);

// How another command replays a recording for its own ends.
struct ReplayUse {
  std::string command = "kolmatrax-data replay";  // begins the lines on err
  bool say_clean_end = true;  // the line on a replay that ran to its end
  // Called with the replay's status when it ends, however it ends, before
  // the process may end; returns the status to end with.
  std::function<int(int status)> finish;
  // Told of every drive of the replay, as watch_drives would.
  DriveWatcher* drives = nullptr;
};
int replay_headless(const std::string& path, std::ostream& out, std::ostream& err, const ReplayUse& use);

// Puts back what a fresh start of the program finds: the state that lives for
// a whole program run rather than for one drive (the frame timer, the AWS
// timer, the brake valve's release counter), so that a session can be
// replayed, or recorded, again in the same process.
void reset_program_run_state();

}  // namespace kx
