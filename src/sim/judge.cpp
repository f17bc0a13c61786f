#include "sim/judge.h"

#include <algorithm>

namespace kx {

JudgeState& judge_state() {
  static JudgeState state;
  return state;
}

namespace {

void dismiss(int reason) {
  judge_state().end = RunEnd{RunEnd::Kind::kDismissal, reason, 0.0f, 0, {}};
  sacking(reason);
}

// A dismissal for the first major breach that applies, or the report at the
// end of the turn; 0 when the run is over.
int judge_major_breach(EventWord events, int speed, int limit, int minutes_late) {
  JudgeState& judge = judge_state();
  if (events & EV_NO_RIGHT_AWAY) {
    dismiss(EV_NO_RIGHT_AWAY);
  } else if (events & EV_STATION_OVERRUN) {
    dismiss(EV_STATION_OVERRUN);
  } else if (events & EV_SIGNAL_AT_DANGER) {
    dismiss(EV_SIGNAL_AT_DANGER);
  } else if (speed >= limit + 10) {
    dismiss(SACK_EXCESS_SPEED);
  } else if (speed < -2) {  // rolling back at 3 mph or more
    dismiss(SACK_ROLL_BACK);
  } else if (events & EV_END_OF_RUN) {
    judge.end = RunEnd{RunEnd::Kind::kReport, 0, run_rating(judge.penalty), minutes_late, judge.marks};
    end_of_run(judge.penalty, minutes_late, judge.marks);
  } else {
    return 1;
  }
  return 0;
}

// Takes a one-off event: its points and its mark, and the bit is spent.
void charge_event(EventWord& events, EventWord bit, float points, int& mark) {
  if ((events & bit) == 0) return;
  judge_state().penalty += points;
  mark = 1;
  events &= ~bit;
}

// Lateness is judged at each timing point; a few minutes either way is
// within the booking's allowance.
void charge_timing(int minutes_late) {
  JudgeState& judge = judge_state();
  PenaltyMarks& marks = judge.marks;
  if (minutes_late > 10) {
    judge.penalty += 5.0f;
    marks.major_late_pen = 1;
  } else if (minutes_late >= 4) {
    judge.penalty += 0.5f;
    marks.minor_late_pen = 1;
  } else if (minutes_late < -10) {
    judge.penalty += 2.5f;
    marks.major_early_pen = 1;
  } else if (minutes_late <= -6) {
    judge.penalty += 1.0f;
    marks.minor_early_pen = 1;
  }
}

void charge_minor_breaches(EventWord& events, int speed, int limit, int minutes_late) {
  JudgeState& judge = judge_state();
  PenaltyMarks& marks = judge.marks;
  // The two speed rows cost their points in every frame the fault lasts.
  if (speed >= limit + 5) {
    judge.penalty += 0.1f;
    marks.speeding_pen = 1;
  }
  if (speed < 0) {
    judge.penalty += 0.05f;
    marks.rolling_pen = 1;
  }
  charge_event(events, EV_WRONG_STOP, 20.0f, marks.wrong_stop_pen);
  charge_event(events, EV_NEUTRAL_POWER, 10.0f, marks.power_on_pen);
  charge_event(events, EV_OVERLOAD_TRIP, 10.0f, marks.overload_pen);
  charge_event(events, EV_OVERSPEED_TRIP, 15.0f, marks.overspeed_pen);
  charge_event(events, EV_AWS_BRAKE, 35.0f, marks.aws_pen);
  charge_event(events, EV_EMERGENCY_STOP, 1.0f, marks.brakes_pen);
  charge_event(events, EV_HIGH_POWER, 0.1f, marks.high_power_pen);
  if (events & EV_TIMING_CHECK) {
    charge_timing(minutes_late);
    events &= ~EV_TIMING_CHECK;
  }
}

}  // namespace

int kolm_error(EventWord& events, int line_speed, int speed, int pws_limit, int max_train_speed,
               int minutes_late) {
  if (events & EV_RUN_START) {
    // A new run: whatever was raised before the judge first looked is dropped.
    judge_state() = JudgeState{};
    events = 0;
  }
  int limit = std::min({line_speed, pws_limit, max_train_speed});
  int result = judge_major_breach(events, speed, limit, minutes_late);
  // Minor breaches are counted even in the frame that ended the run; the
  // screen has then already been shown without them.
  charge_minor_breaches(events, speed, limit, minutes_late);
  return result;
}

}  // namespace kx
