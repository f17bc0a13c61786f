#include "platform/recording_services.h"

namespace kx {

void RecordingConsole::refresh_screen() {
  real_.refresh_screen();
  recording_.refreshed();
}

int RecordingConsole::read_key() {
  recording_.waiting_for_input();
  int key = real_.read_key();
  recording_.key_read(key);
  return key;
}

bool RecordingConsole::key_waiting() {
  bool waiting = real_.key_waiting();
  recording_.key_test(waiting);
  return waiting;
}

int RecordingConsole::read_line(std::string& text, std::size_t max_chars) {
  recording_.waiting_for_input();
  int stored = real_.read_line(text, max_chars);
  recording_.line_read(text);
  return stored;
}

bool RecordingClock::read(TimeOfDay& now) {
  bool ok = real_.read(now);
  recording_.clock_read(ok, now);
  return ok;
}

bool RecordingClock::wall_time(TimeOfDay& now) {
  bool ok = real_.wall_time(now);
  recording_.wall_time_read(ok, now);
  return ok;
}

}  // namespace kx
