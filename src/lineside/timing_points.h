// Timekeeping: at each timing point of the schedule the train's lateness is
// found to the nearest minute, shown on row 21 and handed to the judge.
#pragma once

#include <cstdint>

#include "database/records.h"

namespace kx {

enum TimingStage : int {
  kTimingWaiting = 0,  // waiting to judge the current point
  kTimingShowing = 1,  // judged; the message stands for a while
};

struct TimingState {
  int state = kTimingWaiting;
  int counter = 0;  // frames since the point was judged
};
TimingState& timing_state();

// Frames the TIMEKEEPING message stands after the judging frame.
inline constexpr int kTimingMessageFrames = 200;

// Whole minutes late (negative: early) for a lateness in seconds, to the
// nearest minute with an exact half minute going away from zero.
int minutes_late_for(int seconds_late);

// Returns the current timing point, null once the list is exhausted (from
// then on nothing more happens in the run).
TimingNode* updateTiming(const float& mileage, TimingNode* current, int run_secs, float speed, int& minutes_late,
                         std::uint32_t& events, int first_frame);

}  // namespace kx
