#include "autopilot/road_ahead.h"

#include <algorithm>

#include "lineside/line_codes.h"
#include "sim/motion.h"

namespace kx {

int line_entering(const SpeedRecord& section, int& requested_line, int running_line) {
  switch (running_line) {
    case LINE_FAST:
      return requested_line == LINE_SLOW && section.fastToSlow != 0 ? LINE_FAST_TO_SLOW : LINE_FAST;
    case LINE_SLOW:
      if (requested_line == LINE_SLOW) {
        if (section.slowSpeed != 0) return LINE_SLOW;
        requested_line = LINE_FAST;  // the slow line ends: the train is taken across
        return LINE_SLOW_TO_FAST;
      }
      return section.slowToFast != 0 ? LINE_SLOW_TO_FAST : LINE_SLOW;
    case LINE_FAST_TO_SLOW:
      return section.slowSpeed != 0 ? LINE_SLOW : LINE_FAST_TO_SLOW;
    case LINE_SLOW_TO_FAST:
      return section.fastSpeed != 0 ? LINE_FAST : LINE_SLOW_TO_FAST;
    default:
      return running_line;
  }
}

int limit_on(const SpeedRecord& section, int running_line, int hst) {
  switch (running_line) {
    case LINE_FAST: return hst == 1 ? section.hstSpeed : section.fastSpeed;
    case LINE_SLOW: return section.slowSpeed;
    case LINE_FAST_TO_SLOW: return section.fastToSlow;
    case LINE_SLOW_TO_FAST: return section.slowToFast;
    default: return 0;
  }
}

float steepest_fall(const GradNode* section, float from, float to, float train_weight) {
  float steepest = 0.0f;
  float start = 0.0f;
  for (; section != nullptr && start <= to; section = section->next) {
    if (section->until >= from) steepest = std::min(steepest, gradient_force_of(section->gradient, train_weight));
    start = section->until;
  }
  return steepest;
}

float mean_gradient_force(const GradNode* section, float from, float to, float train_weight) {
  while (section != nullptr && section->next != nullptr && section->until < from) section = section->next;
  if (section == nullptr) return 0.0f;
  if (to <= from) return gradient_force_of(section->gradient, train_weight);
  float sum = 0.0f;
  float at = from;
  for (; section != nullptr && at < to; section = section->next) {
    const float end = section->next == nullptr ? to : std::min(section->until, to);
    if (end > at) sum += (end - at) * gradient_force_of(section->gradient, train_weight);
    at = std::max(at, end);
  }
  return sum / (to - from);
}

}  // namespace kx
