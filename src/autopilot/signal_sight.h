// What an aspect tells the driver about the line ahead: the signal at which
// he must be ready to stop. Worked out from the aspect and the signal list
// alone (the road he knows), never from the signaller's side.
#pragma once

#include "autopilot/cab_reading.h"
#include "database/records.h"

namespace kx {

// The signal, counted from in_sight (itself when it shows danger), short of
// which the train must be able to stop; in_sight when the word means stop
// or is unknown.
const SigNode* stop_signal_after(const SigNode& in_sight, AspectWord word);

}  // namespace kx
