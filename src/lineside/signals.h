// The signals: the module plays the signaller, clearing the signal at which
// the train's authority ends at random but under rules (distance, speed,
// time, chance), routing it across at junctions, and follows the driver past
// each signal with its aspect, AWS and the breach of passing one at danger.
#pragma once

#include <cstdint>

#include "database/records.h"
#include "lineside/signal_pair.h"

namespace kx {

SigNode* nextSig(SigNode* signal);
SigNode* prevSig(SigNode* signal);

// What must happen before the advance signal clears, in turn.
enum AdvanceStage : int {
  kAdvanceSetUp = 0,        // crossing draw and blockage delay
  kAdvanceQueueCrossing = 1,
  kAdvanceDistance = 2,     // the train must have passed range (or junc_range)
  kAdvanceSpeed = 3,        // at or below the speed for a change
  kAdvanceTime = 4,         // beyond the delay
  kAdvanceDraw = 5,         // the per-frame chance of clearing
};

struct AdvanceState {
  int state = kAdvanceSetUp;
  int delay_count = 0;  // run second to pass before the signal may clear
  int line_on = 0;      // the line the train will be on at the advance signal
};
AdvanceState& advance_state();

enum CurrentStage : int {
  kCurrentNewSignal = 0,  // clear the signal rows
  kCurrentSighting = 1,   // waiting for the signal to come into sight
  kCurrentToMagnet = 2,   // in sight; short of the AWS magnet
  kCurrentToSignal = 3,   // past the magnet; short of the signal
};

struct CurrentSignalState {
  int state = kCurrentNewSignal;
};
CurrentSignalState& current_signal_state();

inline constexpr float kAwsMagnetBefore = 0.11f;  // miles before the signal (about 194 yards)

// One step of the advance signal's clearing; returns the advance signal.
SigNode* updateAdvance(const float& mileage, SigNode* advance, int run_secs, float speed, int requested_line,
                       int first_frame, int factor);

// One step of the current signal's display, AWS and passing; returns the
// current signal.
SigNode* updateCurrent(const float& mileage, SigNode* current, int count, int flag, int& aws_status,
                       std::uint32_t& events, int first_frame);

// The whole signal step of a frame: advance, aspect, current, crossings.
void updateSig(const float& mileage, SignalPair& pair, int run_secs, float speed, int& requested_line,
               std::uint32_t& events, int& aws_status, int first_frame, int factor);

}  // namespace kx
