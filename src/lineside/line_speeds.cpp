/*
 * Tracks which line the train runs on, along a route of fast and slow lines joined by crossovers,
 * and the permanent limit on that line. updateSpeed walks to the next speed section and then runs
 * three steps. choose_line moves running_line toward requested_line where the section allows it.
 * set_limit picks the section's limit for that line, and show_line writes the limit and a line
 * label on row 10. The steps run in this order because the limit and the label depend on the line
 * just chosen.
 */
#include "lineside/line_speeds.h"

#include "console/screen.h"
#include "database/node_walk.h"
#include "lineside/message_area.h"
#include "platform/platform.h"

namespace kx {
namespace {

constexpr int kLineSpeedRow = 10;
constexpr int kLineSpeedCol = 16;

// A crossing ends in the first section where the line being crossed to
// exists; until then the train stays on the crossover.
void finish_crossing(const SpeedNode& section, int& running_line) {
  if (running_line == LINE_FAST_TO_SLOW) {
    if (section.slowSpeed != 0) running_line = LINE_SLOW;
  } else if (running_line == LINE_SLOW_TO_FAST) {
    if (section.fastSpeed != 0) running_line = LINE_FAST;
  } else {
    report_data_fault("ERROR: Failed in update speed (running unknown)\n");
  }
}

// A crossing starts only in a section whose crossover speed is nonzero. For example, running fast
// with slow requested and fastToSlow 0, the train stays fast and tries again at the next section.
void choose_line(const SpeedNode& section, int& running_line, int& requested_line) {
  if (requested_line == LINE_SLOW) {
    if (running_line == LINE_FAST) {
      if (section.fastToSlow != 0) {
        running_line = LINE_FAST_TO_SLOW;
        clear_message_area();
      }
    } else if (running_line == LINE_SLOW) {
      // The slow line ends here: the train must take the crossover to the
      // fast line, and the route is set that way from now on.
      if (section.slowSpeed == 0) {
        running_line = LINE_SLOW_TO_FAST;
        clear_message_area();
        requested_line = LINE_FAST;
      }
    } else {
      finish_crossing(section, running_line);
    }
  } else if (requested_line == LINE_FAST) {
    if (running_line == LINE_FAST) {
      // already where the route is set
    } else if (running_line == LINE_SLOW) {
      if (section.slowToFast != 0) {
        running_line = LINE_SLOW_TO_FAST;
        clear_message_area();
      }
    } else {
      finish_crossing(section, running_line);
    }
  } else {
    report_data_fault("ERROR: Failed in update speed (requested unknown)\n");
  }
}

void set_limit(const SpeedNode& section, int hst, int running_line, int& line_speed) {
  switch (running_line) {
    // With hst 1 the fast line takes the section's hstSpeed; the other lines ignore hst.
    case LINE_FAST: line_speed = hst == 1 ? section.hstSpeed : section.fastSpeed; break;
    case LINE_SLOW: line_speed = section.slowSpeed; break;
    // On a crossover the crossover's own speed is the limit, so fastToSlow 40 gives line_speed 40.
    case LINE_FAST_TO_SLOW: line_speed = section.fastToSlow; break;
    case LINE_SLOW_TO_FAST: line_speed = section.slowToFast; break;
    default: report_data_fault("ERROR: Failed in update speed (speed unknown)\n"); break;
  }
}

// Fast line codes run 0 to 3, and any other code gives null. Code 0 gives only blanks, which wipe
// an older label.
const char* fast_label(int fastType) {
  switch (fastType) {
    case 0: return "               ";
    case 1: return "(FAST LINE)    ";
    case 2: return "(MAIN LINE)    ";
    case 3: return "(SINGLE TRACK) ";
    default: return nullptr;
  }
}

// Slow line codes run 100 to 104 in the same layout.
const char* slow_label(int slowType) {
  switch (slowType) {
    case 100: return "               ";
    case 101: return "(RELIEF LINE)  ";
    case 102: return "(SLOW LINE)    ";
    case 103: return "(GOODS LOOP)   ";
    case 104: return "(PASSING LOOP) ";
    default: return nullptr;
  }
}

// Every label is 15 characters, so each overwrites the one before.
void show_line(const SpeedNode& section, int running_line, int line_speed) {
  // The limit is padded to three columns, so a two-digit limit overwrites a three-digit one. The
  // label follows at the cursor.
  console().print_at(kLineSpeedRow, kLineSpeedCol, "%3d MPH ", line_speed);
  const char* label = nullptr;
  switch (running_line) {
    case LINE_FAST: label = fast_label(section.fastType); break;
    case LINE_SLOW: label = slow_label(section.slowType); break;
    case LINE_FAST_TO_SLOW:
    case LINE_SLOW_TO_FAST: label = "(CROSSING OVER)"; break;
    default: report_data_fault("ERROR: Failed in update speed (invalid lineType)\n"); return;
  }
  if (label == nullptr) {
    // One text serves both lines' unknown label codes.
    report_data_fault("ERROR: Failed in update speed (invalid fastType)\n");
    return;
  }
  console().print("%s", label);
}

}  // namespace

SpeedNode* nextSpeed(SpeedNode* record) { return record == nullptr ? nullptr : record->next; }

SpeedNode* updateSpeed(const float& mileage, SpeedNode* current, int hst, int& line_speed, int& running_line,
                       int& requested_line) {
  SpeedNode* next = node_walk(mileage, current);
  // Without a section change the line, the limit and the display are left alone, so a crossing can
  // start or end only at a section boundary.
  if (next == current) return current;
  choose_line(*next, running_line, requested_line);
  set_limit(*next, hst, running_line, line_speed);
  show_line(*next, running_line, line_speed);
  return next;
}

}  // namespace kx
