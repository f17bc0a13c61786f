// The signal editor's own commands: copying a signal to a new place, and
// tweaking the chance numbers of a whole list at once.
#pragma once

#include "database/records.h"

namespace kx {

// Line mode: asks the new signal's until and visible distances (again, after
// the bell, until both are good) and returns a copy of signal with them, its
// links null; null when given up with Escape or when memory runs out.
SigNode* copy_signal(const SigNode& signal);

// Line mode: asks the tweak (apply distance, replace pairs, offsets) and
// applies it to every signal beyond the apply distance, then waits for a key.
// Escape at any question gives the tweak up and changes nothing.
void tweak_signals(SigNode* head);

}  // namespace kx
