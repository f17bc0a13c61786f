// The console and the frame clock of a recorded session: every call passes
// through to the real service, and every key, typed line and clock reading
// is written down on its way back to the program.
#pragma once

#include "platform/console.h"
#include "platform/frame_clock.h"
#include "platform/recording_writer.h"

namespace kx {

class RecordingConsole final : public Console {
 public:
  RecordingConsole(Console& real, RecordingWriter& recording) : real_(real), recording_(recording) {}

  void set_attr(int pc_attr) override { real_.set_attr(pc_attr); }
  int current_attr() const override { return real_.current_attr(); }
  void move_to(int row, int col) override { real_.move_to(row, col); }
  void cursor_position(int& row, int& col) const override { real_.cursor_position(row, col); }
  void write_text(std::string_view text) override { real_.write_text(text); }
  void erase_screen() override { real_.erase_screen(); }
  void clear_screen() override { real_.clear_screen(); }
  void refresh_screen() override;
  void enter_key_mode() override { real_.enter_key_mode(); }
  void enter_line_mode() override { real_.enter_line_mode(); }
  void show_cursor(bool visible) override { real_.show_cursor(visible); }
  int read_key() override;
  bool key_waiting() override;
  int read_line(std::string& text, std::size_t max_chars) override;
  void bell() override { real_.bell(); }

 private:
  Console& real_;
  RecordingWriter& recording_;
};

class RecordingClock final : public FrameClock {
 public:
  RecordingClock(FrameClock& real, RecordingWriter& recording) : real_(real), recording_(recording) {}

  bool read(TimeOfDay& now) override;
  bool wall_time(TimeOfDay& now) override;
  void wait_for_next_tick() override { real_.wait_for_next_tick(); }

 private:
  FrameClock& real_;
  RecordingWriter& recording_;
};

}  // namespace kx
