// The options that choose a drive for the autopilot's tools (runtime,
// profile): the database folder, route, schedule, class and train.
#pragma once

#include "commands/cli_forward.h"
#include <filesystem>
#include <string>

#include "autopilot/pilot_setup.h"

namespace kx {

struct PilotCommandOptions {
  std::string db = ".";
  std::string brakes;  // "air", "vacuum" or empty for the class's own
  DriveChoice choice;
};

// Adds --db, --route, --sched, --class, --locos, --rake, --brakes, --load
// and --efficiency to command.
void add_drive_choice_options(CLI::App& command, PilotCommandOptions& options, bool with_train);

// Moves the working folder into the database folder for its lifetime.
class InDatabaseFolder {
 public:
  explicit InDatabaseFolder(const std::string& folder);
  ~InDatabaseFolder();
  InDatabaseFolder(const InDatabaseFolder&) = delete;
  InDatabaseFolder& operator=(const InDatabaseFolder&) = delete;
  bool entered() const { return entered_; }
  // Empty when the folder was entered and holds a route catalogue; else one
  // line that names the folder and says what is wrong.
  std::string problem() const;

 private:
  std::filesystem::path previous_;
  std::filesystem::path folder_;
  bool entered_ = false;
};

// The database folder kolmatrax would use without --db: the working folder
// when it holds a route catalogue, else the installed database.
std::string usual_database_folder();

// The options' brake choice into the drive choice; false for a bad word.
bool apply_brake_choice(PilotCommandOptions& options);

// "hh:mm:ss" of a time of day in seconds (brought into one day).
std::string clock_text(int seconds);

}  // namespace kx
