// The console of a demonstration drive: the autopilot's keys go in front of
// the player's, and of the player's keys only the pause (P) reaches the cab.
// Inside the pause, and on the judge's screens, every key of the player
// comes through, so P then X ends the drive and S leaves the report, as in
// a normal drive. Everything written goes to the real console and to a
// mirror, the screen the autopilot reads.
#pragma once

#include <deque>
#include <string_view>

#include "platform/console.h"
#include "platform/virtual_console.h"

namespace kx {

class PilotConsole final : public Console {
 public:
  explicit PilotConsole(Console& real) : real_(real) {}

  void push_pilot_keys(std::string_view keys);
  const VirtualConsole& mirror() const { return mirror_; }

  void set_attr(int pc_attr) override;
  int current_attr() const override { return real_.current_attr(); }
  void move_to(int row, int col) override;
  void cursor_position(int& row, int& col) const override { real_.cursor_position(row, col); }
  void write_text(std::string_view text) override;
  void erase_screen() override;
  void clear_screen() override;
  void refresh_screen() override;
  void enter_key_mode() override;
  void enter_line_mode() override;
  void show_cursor(bool visible) override;
  int read_key() override;
  bool key_waiting() override;
  int read_line(std::string& text, std::size_t max_chars) override { return real_.read_line(text, max_chars); }
  void bell() override { real_.bell(); }

 private:
  Console& real_;
  VirtualConsole mirror_;
  std::deque<int> pilot_keys_;
  int player_key_ = -1;  // a pause key taken from the player, not yet read
};

}  // namespace kx
