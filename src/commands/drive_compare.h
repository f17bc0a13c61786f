// Where the time went in a recorded drive: the careful driver drives the
// same train to time over the same line (class, formation, load, the
// random generator and temporary restrictions as they stood when the drive
// started), and the two are set side by side, section by section.
#pragma once

#include <string>
#include <vector>

#include "commands/recorded_profile.h"
#include "commands/route_profile.h"

namespace kx {

// One row of the table: the section from the stop before to a station or
// timing point. Running seconds; INT_MIN where not timed (not reached, or
// the first station, where no section ends).
struct CompareRow {
  std::string name;
  float mileage = 0.0f;
  int booked = INT_MIN;
  int careful = INT_MIN;
  int player = INT_MIN;
};

struct DriveComparison {
  std::vector<CompareRow> rows;
  std::string careful_end;  // how the careful driver's drive ended: "report, rating 100.0%" or else
};

// Drives the careful driver's run of a recorded drive, in the database in
// the working folder, adds its speed to profile (the recorded drive's) and
// fills the table. false with error when the drive's choices cannot be
// loaded again (the database has changed since it was recorded).
bool compare_recorded_drive(const RecordedTrain& recorded, RouteProfile& profile, DriveComparison& comparison,
                            std::string& error);

// The table for the terminal: one row a section, and what the columns mean.
std::string comparison_table(const DriveComparison& comparison);

}  // namespace kx
