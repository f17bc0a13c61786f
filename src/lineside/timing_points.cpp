/*
 * Judges each timing point of the schedule once the train is beyond it, using state kept in
 * timing_state between frames and reset on a run's first frame. The judging frame raises
 * EV_TIMING_CHECK, hands back the lateness in whole minutes and shows it on row 21. The message
 * then stands for kTimingMessageFrames frames, after which the row is blanked and the next record
 * becomes current.
 */
#include "lineside/timing_points.h"

#include "lineside/run_events.h"
#include "platform/platform.h"

namespace kx {
namespace {

constexpr int kTimingRow = 21;
constexpr int kTimingCol = 21;

// A booked stop is judged when the train stands beyond it, a passing point
// when it runs forward beyond it.
bool ready_to_judge(const TimingNode& point, float speed) {
  if (point.stopped == 1) return speed == 0.0f;
  if (point.stopped == 0) return speed > 0.0f;
  // A point whose stopped is neither 0 nor 1 is never judged, so the list stays on that point.
  return false;
}

void show_lateness(int minutes_late) {
  Console& screen = console();
  screen.move_to(kTimingRow, kTimingCol);
  if (minutes_late == 0) {
    screen.print("  TIMEKEEPING: Running to schedule");
  } else if (minutes_late == 1) {
    screen.print(" TIMEKEEPING: Running 1 minute late");
  } else if (minutes_late == -1) {
    screen.print(" TIMEKEEPING: Running 1 minute early");
  } else if (minutes_late > 1) {
    screen.print("TIMEKEEPING: Running %d minutes late", minutes_late);
  } else {
    screen.print("TIMEKEEPING: Running %d minutes early", -minutes_late);
  }
}

}  // namespace

TimingState& timing_state() {
  static TimingState state;
  return state;
}

int minutes_late_for(int seconds_late) {
  // Rounds half away from zero on top of truncating division: 89 s gives 119/60 = 1, 90 s gives 2,
  // and -90 s gives -120/60 = -2.
  return seconds_late >= 0 ? (seconds_late + 30) / 60 : (seconds_late - 30) / 60;
}

TimingNode* updateTiming(const float& mileage, TimingNode* current, int run_secs, float speed, int& minutes_late,
                         std::uint32_t& events, int first_frame) {
  TimingState& timing = timing_state();
  if (first_frame == 1) timing.state = kTimingWaiting;
  if (current == nullptr || !(mileage > current->distance)) return current;

  if (timing.state == kTimingWaiting) {
    if (ready_to_judge(*current, speed)) {
      events |= EV_TIMING_CHECK;
      timing.counter = 0;
      timing.state = kTimingShowing;
      // Positive when the train reaches the point after its booked time.
      minutes_late = minutes_late_for(run_secs - current->time);
      show_lateness(minutes_late);
    }
  } else if (timing.state == kTimingShowing) {
    // Counted in frames, and only while the train is beyond the point.
    if (++timing.counter > kTimingMessageFrames) {
      // Blanks from column 21 to the end of the row, 59 cells.
      console().print_at(kTimingRow, kTimingCol, "%*s", 80 - kTimingCol, "");
      timing.state = kTimingWaiting;
      current = current->next;
    }
  }
  return current;
}

}  // namespace kx
