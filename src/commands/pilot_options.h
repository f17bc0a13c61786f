// The options that choose a drive for the autopilot's tools (runtime,
// profile): the database folder, route, schedule, class and train.
#pragma once

#include <CLI/CLI.hpp>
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

 private:
  std::filesystem::path previous_;
  bool entered_ = false;
};

// The options' brake choice into the drive choice; false for a bad word.
bool apply_brake_choice(PilotCommandOptions& options);

// "hh:mm:ss" of a time of day in seconds (brought into one day).
std::string clock_text(int seconds);

}  // namespace kx
