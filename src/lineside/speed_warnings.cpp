#include "lineside/speed_warnings.h"

#include "lineside/line_codes.h"
#include "lineside/message_area.h"
#include "platform/platform.h"

namespace kx {
namespace {

struct WarningFor {
  float point;
  int speed;
};

// The line is read only while watching, so a crossover after the warning
// neither changes nor repeats it.
WarningFor warning_for_line(const WarnNode& warning, int hst, int running_line) {
  if (running_line == LINE_FAST) {
    if (hst == 1) return {warning.hstAt, warning.hstWarn};
    return {warning.fastAt, warning.fastWarn};
  }
  return {warning.slowAt, warning.slowWarn};
}

}  // namespace

WarnState& warn_state() {
  static WarnState state;
  return state;
}

WarnNode* updateWarn(const float& mileage, WarnNode* current, int hst, int running_line, int first_frame) {
  WarnState& warn = warn_state();
  if (first_frame == 1) warn.state = kWarnWatching;
  if (current == nullptr || warn.state == kWarnListEnded) return current;

  if (warn.state == kWarnWarned) {
    if (mileage > current->start) {
      clear_message_area();
      if (current->next != nullptr) {
        current = current->next;
        warn.state = kWarnWatching;
      } else {
        warn.state = kWarnListEnded;
      }
    }
    return current;
  }

  const WarningFor due = warning_for_line(*current, hst, running_line);
  if (!(mileage > due.point)) return current;
  warn.state = kWarnWarned;
  // A speed of 0 means the limit does not drop on this line: the record is
  // passed silently.
  if (due.speed != 0) {
    Console& screen = console();
    screen.set_attr(kWarningColour);
    screen.print_at(kMessageRow, kMessageCol, " LINE SPEED REDUCTION: %3d MPH ", due.speed);
    screen.set_attr(kCabColour);
  }
  return current;
}

}  // namespace kx
