// The signaller's side: when the signal at which the train's authority ends
// may clear, and whether it routes the train across at a junction.
#include "console/screen.h"
#include "lineside/crossings.h"
#include "lineside/line_codes.h"
#include "lineside/signals.h"
#include "platform/platform.h"
#include "console/input.h"

namespace kx {
namespace {

// Crossings are 0 (none), 1 (to the slow line) or 2 (to the fast line); any
// other value is reported and waits for the driver to see it.
void report_bad_crossing(const char* where, const SigNode& signal) {
  Console& screen = console();
  screen.print("%s: incorrect crossing %d\n", where, signal.crossing);
  screen.print("Signal is %f\n", static_cast<double>(signal.until));
  screen.refresh_screen();
  screen.read_key();
}

// A chance parameter n: the event happens when a draw from 0 to n gives 0.
bool chance(int n) { return giveRand(n) == 0; }

void draw_crossing(SigNode& signal, int line_on) {
  bool to_slow = false;
  bool to_fast = false;
  switch (signal.junction) {
    case 0: break;
    case 1: to_slow = true; break;
    case 2: to_fast = true; break;
    case 3: to_slow = to_fast = true; break;
    default: report_data_fault("update advanced: Got incorrect junction type\n"); return;
  }
  if (to_slow && line_on == LINE_FAST && chance(signal.random_slow)) signal.crossing = 1;
  if (to_fast && line_on == LINE_SLOW && chance(signal.random_fast)) signal.crossing = 2;
}

// Now and then the line ahead is blocked for a while longer.
int clearing_delay(const SigNode& signal, int run_secs) {
  int delay_count = run_secs;
  if (chance(signal.blockage)) delay_count = run_secs + giveRand(3 * signal.blockage);
  return delay_count < signal.time ? signal.time : delay_count;
}

void set_up(AdvanceState& adv, SigNode& signal, int run_secs, int requested_line) {
  signal.crossing = 0;
  int queued_line = lastCrossType();
  adv.line_on = queued_line == -1 ? requested_line : queued_line;
  draw_crossing(signal, adv.line_on);
  adv.delay_count = clearing_delay(signal, run_secs);
  adv.state = kAdvanceQueueCrossing;
}

void queue_crossing(AdvanceState& adv, SigNode& signal) {
  if (signal.crossing == 1 || signal.crossing == 2) {
    // The route is set across when the train sights the junction signal.
    if (addCross(signal.visible, signal.crossing - 1) == -1) report_data_fault("Failed in addCross\n");
  } else if (signal.crossing != 0) {
    report_bad_crossing("update current", signal);
  }
  adv.state = kAdvanceDistance;
}

void check_speed(AdvanceState& adv, SigNode& signal, float speed) {
  float limit = 0.0f;
  switch (signal.crossing) {
    case 0: limit = signal.change_speed; break;
    case 1: limit = signal.crossing_speed_slow; break;
    case 2: limit = signal.crossing_speed_fast; break;
    default: report_bad_crossing("update advance", signal); return;
  }
  if (speed <= limit) adv.state = kAdvanceTime;
}

// The signal clears: authority runs on to the next signal, and a distant
// clears together with the signal beyond it. The final signal never clears.
SigNode* clear_signal(SigNode* signal) {
  if (signal->next == nullptr) return signal;
  signal = signal->next;
  if (is_distant(signal->type) && signal->next != nullptr) {
    signal->crossing = 0;
    signal = signal->next;
  }
  return signal;
}

}  // namespace

AdvanceState& advance_state() {
  static AdvanceState state;
  return state;
}

SigNode* updateAdvance(const float& mileage, SigNode* advance, int run_secs, float speed, int requested_line,
                       int first_frame, int factor) {
  AdvanceState& adv = advance_state();
  if (first_frame == 1) {
    adv.state = kAdvanceSetUp;
    initCross();
  }
  if (advance == nullptr) return nullptr;
  SigNode& signal = *advance;
  switch (adv.state) {
    case kAdvanceSetUp: set_up(adv, signal, run_secs, requested_line); break;
    case kAdvanceQueueCrossing: queue_crossing(adv, signal); break;
    case kAdvanceDistance:
      if (mileage > (signal.crossing != 0 ? signal.junc_range : signal.range)) adv.state = kAdvanceSpeed;
      break;
    case kAdvanceSpeed: check_speed(adv, signal, speed); break;
    case kAdvanceTime:
      if (run_secs > adv.delay_count) adv.state = kAdvanceDraw;
      break;
    case kAdvanceDraw: {
      // The chance is per frame: under time acceleration a frame covers more
      // time, so the parameter shrinks by the factor.
      int n = (adv.line_on == LINE_FAST ? signal.random : signal.slow_random) / (factor < 1 ? 1 : factor);
      if (chance(n)) {
        adv.state = kAdvanceSetUp;
        return clear_signal(advance);
      }
      break;
    }
    default: report_data_fault("update advanced: Got incorrect state\n"); break;
  }
  return advance;
}

}  // namespace kx
