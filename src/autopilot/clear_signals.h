// The run-time calculator drives with every signal clear. Rather than teach
// the signal logic a second way of working, the calculator rewrites its own
// copy of the signal records in memory before the drive, so that each
// signal's conditions are met at once: no distance, speed or time condition,
// a certain draw to clear, no serious blockage (a blockage factor of 0 makes
// the delay draw 0 seconds) and no junction crossings (the train keeps to its
// line). The files are untouched, and a human drive never runs on such
// records. A signal still clears only in the advance logic's own steps, one
// signal at a time; the final signal never clears, as always.
#pragma once

#include "database/records.h"

namespace kx {

void clear_every_signal(SigNode* head);

}  // namespace kx
