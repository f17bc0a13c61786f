// The two screens that end a run: the dismissal and the run report.
#include <algorithm>

#include "platform/platform.h"
#include "console/screen.h"
#include "sim/judge.h"

namespace kx {
namespace {

constexpr int kReportColour = 0x12;  // green on blue

struct SackingReason {
  int reason;
  int column;
  const char* text;
};

constexpr SackingReason kSackingReasons[] = {
    {EV_NO_RIGHT_AWAY, 12, "STARTING WITHOUT THE APPROPRIATE RIGHT AWAY SIGNAL"},
    {EV_STATION_OVERRUN, 20, "OVER RUNNING A SCHEDULED STATION STOP"},
    {EV_SIGNAL_AT_DANGER, 14, "OVER RUNNING A SIGNAL SHOWING A DANGER ASPECT"},
    {SACK_EXCESS_SPEED, 13, "EXCEEDING THE SPEED LIMIT BY AN EXCESSIVE MARGIN"},
    {SACK_ROLL_BACK, 20, "ALLOWING THE TRAIN TO ROLL BACKWARDS"},
};

const SackingReason* known_reason(int reason) {
  for (const SackingReason& known : kSackingReasons) {
    if (known.reason == reason) return &known;
  }
  return nullptr;
}

void print_reason(int reason) {
  if (const SackingReason* known = known_reason(reason)) {
    console().print_at(9, known->column, "%s", known->text);
    return;
  }
  console().print_at(9, 2, "** GOT INCORRECT SACKING REASON  %d **", reason);
}

struct ScreenLine {
  int row;
  const char* text;
};

constexpr ScreenLine kDismissalLines[] = {
    {4, "You have been removed from the controls of your train for safety reasons."},
    {5, "You will be suspended from your position of driver pending an official"},
    {6, "enquiry. You will also be asked to submit a full statement to the railway"},
    {7, "inspectorate, regarding this breach of regulations, which for the record was; "},
    {11, "As a driver you are responsible, for the safety of your train, and its"},
    {12, "occupants. Maintaining safety is of prime importance on the railway,"},
    {13, "and this should be borne in mind, should you be allowed back to the"},
    {14, "controls of a train again."},
    {16, "The on-board railway inspector will be making a full report, into this"},
    {17, "incident, and the findings will be used to decide your future as a"},
    {18, "locomotive driver."},
    {21, "Press `S' to return to the main KOLMATRAX menu."},
};

// The report lines of the marks, in the order the report lists them.
struct MarkLine {
  int PenaltyMarks::*mark;
  const char* line;
};

constexpr MarkLine kMarkLines[] = {
    {&PenaltyMarks::wrong_stop_pen, "    Stopping in incorrect position at scheduled station stop.\n"},
    {&PenaltyMarks::power_on_pen, "    Passing a neutral section with power applied.\n"},
    {&PenaltyMarks::overload_pen, "    Tripping the power overload trip.\n"},
    {&PenaltyMarks::overspeed_pen, "    Tripping the overspeed trip.\n"},
    {&PenaltyMarks::aws_pen, "    Failing to cancel the AWS apparatus in good time.\n"},
    {&PenaltyMarks::brakes_pen, "    Stopping with the use of an emergency brake application.\n"},
    {&PenaltyMarks::minor_late_pen, "    Minor late running (minor penalty incurred).\n"},
    {&PenaltyMarks::major_late_pen, "    Major late running.\n"},
    {&PenaltyMarks::minor_early_pen, "    Minor early running (minor penalty incurred).\n"},
    {&PenaltyMarks::major_early_pen, "    Major early running.\n"},
    {&PenaltyMarks::rolling_pen, "    Rolling backwards to a minor degree.\n"},
    {&PenaltyMarks::speeding_pen, "    Exceeding the line or train speed to a minor degree.\n"},
    {&PenaltyMarks::high_power_pen, "    Needless use of excessive power.\n"},
};

void print_arrival(int minutes_late) {
  Console& screen = console();
  if (minutes_late == 0) {
    screen.print("  Arrival at the destination was on time.\n");
  } else if (minutes_late == 1) {
    screen.print("  Arrival at the destination was one minute late.\n");
  } else if (minutes_late == -1) {
    screen.print("  Arrival at the destination was one minute early.\n");
  } else if (minutes_late >= 2) {
    screen.print("  Arrival at the destination was %d minutes late.\n", minutes_late);
  } else {
    screen.print("  Arrival at the destination was %d minutes early.\n", -minutes_late);
  }
}

}  // namespace

float run_rating(float penalty) { return std::clamp(100.0f - penalty, 0.0f, 100.0f); }

std::string dismissal_reason(int reason) {
  const SackingReason* known = known_reason(reason);
  return known != nullptr ? known->text : "REASON " + std::to_string(reason);
}

std::vector<std::string> penalty_lines(const PenaltyMarks& marks) {
  std::vector<std::string> lines;
  for (const MarkLine& entry : kMarkLines) {
    if (marks.*entry.mark != 1) continue;
    std::string line = entry.line;
    const std::size_t first = line.find_first_not_of(' ');
    lines.push_back(line.substr(first, line.find('\n') - first));
  }
  return lines;
}

void sacking(int reason) {
  Console& screen = console();
  platform().speaker.off();
  screen.set_attr(kDismissalColour);
  screen.clear_screen();  // the whole screen turns red
  screen.set_attr(kTitleBoxColour);
  screen.print_at(1, 26, "%s", kDismissalTitle);
  screen.set_attr(kDismissalColour);
  for (const ScreenLine& line : kDismissalLines) screen.print_at(line.row, 2, "%s", line.text);
  print_reason(reason);
  screen.refresh_screen();
  read_valid("sS");
}

void end_of_run(float& penalty, int minutes_late, const PenaltyMarks& marks) {
  Console& screen = console();
  platform().speaker.off();
  const float rating = run_rating(penalty);
  screen.set_attr(kReportColour);
  screen.clear_screen();
  screen.set_attr(kAlertColour);
  screen.print_at(1, 25, "%s", kRunReportTitle);
  screen.set_attr(kReportColour);
  screen.print_at(3, 2, "You have completed your turn, and your driving performance has been assessed");
  screen.print_at(4, 2, "as follows. Your overall rating is %.1f%%.", static_cast<double>(rating));
  if (penalty == 0.0f) {
    screen.print_at(5, 2, "No penalties were incurred. Excellent driving indeed!\n");
  } else {
    screen.print_at(5, 2, "Penalties were incurred for the following reasons;");
    screen.move_to(7, 0);
    for (const MarkLine& entry : kMarkLines) {
      if (marks.*entry.mark == 1) screen.print("%s", entry.line);
    }
  }
  screen.print("\n");
  print_arrival(minutes_late);
  screen.print_at(23, 2, "Press `S' to return to the main KOLMATRAX menu.");
  screen.refresh_screen();
  read_valid("sS");
}

}  // namespace kx
