#include "autopilot/run_trace.h"

#include <algorithm>
#include <cstdio>

namespace kx {

void write_trace_header(std::ostream& out) { out << "seconds,miles,mph,limit_mph,notch,brake_level,gradient\n"; }

int judged_limit(const DriveLoop& loop) {
  return std::min({loop.line_speed, loop.pws_limit, loop.drive.train->max_train_speed});
}

void write_trace_frame(std::ostream& out, const DriveLoop& loop) {
  const int gradient = loop.current_grad != nullptr ? loop.current_grad->gradient : 0;
  char line[128];
  std::snprintf(line, sizeof line, "%.2f,%.4f,%.2f,%d,%d,%.1f,%d\n", loop.run_time, loop.mileage,
                static_cast<double>(loop.speed), judged_limit(loop), loop.power_notch,
                static_cast<double>(loop.brake_level), gradient);
  out << line;
}

}  // namespace kx
