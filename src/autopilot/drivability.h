// Whether every schedule of a database can be driven: each schedule of each
// route, with its natural class, random signals and restrictions, for each
// of some fixed seeds, through the real frame loop to the run report.
#pragma once

#include <string>
#include <vector>

#include "autopilot/pilot_run.h"

namespace kx {

struct DrivabilityRun {
  std::string route;
  std::string schedule;
  std::string loco_class;
  unsigned seed = 0;
  std::string error;  // the drive could not be set up
  PilotOutcome outcome;
  bool passed() const { return error.empty() && outcome.reported; }
  std::string summary() const;
};

// Drives them all from the database in the working folder; needs no
// platform installed (each drive brings its own).
std::vector<DrivabilityRun> drive_every_schedule(const std::vector<unsigned>& seeds);

}  // namespace kx
