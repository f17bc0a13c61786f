// The rule-book judge: weighs the frame's events and the train's speed,
// collects penalty points, and ends the run with a dismissal or, at the end
// of the turn, with the run report.
#pragma once

#include <string>
#include <vector>

#include "sim/run_events.h"

namespace kx {

// Which kinds of breach occurred during the run, in the order the report
// lists them.
struct PenaltyMarks {
  int wrong_stop_pen = 0;
  int power_on_pen = 0;
  int overload_pen = 0;
  int overspeed_pen = 0;
  int aws_pen = 0;
  int brakes_pen = 0;
  int minor_late_pen = 0;
  int major_late_pen = 0;
  int minor_early_pen = 0;
  int major_early_pen = 0;
  int rolling_pen = 0;
  int speeding_pen = 0;
  int high_power_pen = 0;
};

// How a run ended, noted as its last screen is shown, for whoever keeps
// the player's records after the drive.
struct RunEnd {
  enum class Kind { kNone, kReport, kDismissal };
  Kind kind = Kind::kNone;  // kNone: still running, or given up in the pause
  int reason = 0;           // a dismissal's: the event or SACK_ code
  float rating = 0.0f;      // a report's, per cent
  int minutes_late = 0;     // a report's; negative when early
  PenaltyMarks marks;       // a report's, as it lists them
};

// The judge's memory of the run, cleared by EV_RUN_START.
struct JudgeState {
  PenaltyMarks marks;
  float penalty = 0.0f;
  RunEnd end;
};
JudgeState& judge_state();

// Returns the run state: 1 go on, 0 the run is over (its screen already
// shown). speed is truncated toward zero; minutes_late is negative when early.
int kolm_error(EventWord& events, int line_speed, int speed, int pws_limit, int max_train_speed,
               int minutes_late);

// The titles on row 1 of the two screens that end a run.
inline constexpr const char* kDismissalTitle = " MAJOR BREACH OF RULE BOOK ";
inline constexpr const char* kRunReportTitle = " SUCCESSFUL COMPLETION OF RUN ";

// The report's rating from the penalty points: 100 less the points, held
// to 0..100.
float run_rating(float penalty);
// The dismissal's reason line, and the report's penalty lines, as the
// screens word them (without their indent and line end).
std::string dismissal_reason(int reason);
std::vector<std::string> penalty_lines(const PenaltyMarks& marks);

// The dismissal screen; waits for S.
void sacking(int reason);
// The run report; waits for S.
void end_of_run(float& penalty, int minutes_late, const PenaltyMarks& marks);

}  // namespace kx
