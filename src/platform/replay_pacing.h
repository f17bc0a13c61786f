// The pace of a replay on the terminal: events come at the times they came
// in the recorded session (or N times faster), and any key the viewer presses
// stops the replay.
#pragma once

#include <chrono>

#include "platform/console.h"
#include "platform/replay_services.h"

namespace kx {

class RealTimePacer final : public ReplayPacer {
 public:
  // keyboard is the real console, where the viewer's keys arrive.
  RealTimePacer(Console& keyboard, double speed, ReplayStopHandler on_stop);

  void wait_until(double session_ms) override;

 private:
  void stop_on_a_key();

  Console& keyboard_;
  double speed_;
  ReplayStopHandler on_stop_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point last_key_test_;
};

}  // namespace kx
