// Reading an effort curve from a plain text file: one "speed effort" pair of
// whole numbers a line, "#" starting a comment line.
#pragma once

#include "database/loco_record.h"

namespace kx {

// Fills entries 0, 1, 2 ... of effort with the efforts of the file's lines,
// in order (the speeds are not used); entries past the last line keep their
// contents and lines past the 200th entry are ignored. A line that does not
// hold two numbers that fit a whole number is skipped. false when the file
// cannot be opened.
bool loadDatEffort(const char* file_name, EffortTable& effort);

}  // namespace kx
