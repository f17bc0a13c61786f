#include "platform/replay_pacing.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace kx {
namespace {
// How often the keyboard is looked at while a replay runs or waits: often
// enough that a key stops it at once, seldom enough to cost nothing.
constexpr auto kKeyTestInterval = std::chrono::milliseconds(50);
}  // namespace

RealTimePacer::RealTimePacer(Console& keyboard, double speed, ReplayStopHandler on_stop)
    : keyboard_(keyboard),
      speed_(speed > 0.0 ? speed : 1.0),
      on_stop_(std::move(on_stop)),
      start_(std::chrono::steady_clock::now()),
      last_key_test_(start_) {}

void RealTimePacer::wait_until(double session_ms) {
  auto due = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                          std::chrono::duration<double, std::milli>(session_ms / speed_));
  for (;;) {
    auto now = std::chrono::steady_clock::now();
    if (now - last_key_test_ >= kKeyTestInterval) {
      last_key_test_ = now;
      stop_on_a_key();
    }
    if (now >= due) return;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(due - now, kKeyTestInterval));
  }
}

void RealTimePacer::stop_on_a_key() {
  if (!keyboard_.key_waiting()) return;
  keyboard_.read_key();
  on_stop_(ReplayStop{ReplayStop::Reason::kStoppedByViewer, "the viewer stopped the replay"});
  std::abort();  // a stop handler does not return
}

}  // namespace kx
