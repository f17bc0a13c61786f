// A player for whole sessions on the virtual console: moves (keys or typed
// lines) are handed over one by one, each when the program waits for the
// player, or, during a drive, once the given number of screens (frames) has
// passed since the move before. The screens that end a run are kept as the
// replay tool prints them, to compare a replay with the session it recorded.
#pragma once

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/virtual_console.h"

namespace kx::testing {

struct PlayerMove {
  // During a drive: frames to wait before the move. 0: the move waits for a
  // screen that waits for the player (a menu, the report).
  int after_screens = 0;
  std::string keys;
  bool typed_line = false;  // keys is a line typed with Enter
};

// n copies of a move, for the repeated keys of a drive.
std::vector<PlayerMove> repeated(const PlayerMove& move, int n);

class ScriptedPlayer final : public Console {
 public:
  ScriptedPlayer(VirtualConsole& screen, std::vector<PlayerMove> moves);

  void set_attr(int pc_attr) override { screen_.set_attr(pc_attr); }
  int current_attr() const override { return screen_.current_attr(); }
  void move_to(int row, int col) override { screen_.move_to(row, col); }
  void cursor_position(int& row, int& col) const override { screen_.cursor_position(row, col); }
  void write_text(std::string_view text) override { screen_.write_text(text); }
  void erase_screen() override { screen_.erase_screen(); }
  void clear_screen() override { screen_.clear_screen(); }
  void refresh_screen() override { screen_.refresh_screen(); }
  void enter_key_mode() override { screen_.enter_key_mode(); }
  void enter_line_mode() override { screen_.enter_line_mode(); }
  void show_cursor(bool visible) override { screen_.show_cursor(visible); }
  int read_key() override;
  bool key_waiting() override;
  int read_line(std::string& text, std::size_t max_chars) override;
  void bell() override { screen_.bell(); }

  bool all_moves_made() const { return next_ == moves_.size() && screen_.keys_left() == 0; }
  // The run report and dismissal screens met, each as its non-blank rows
  // and a blank line.
  const std::string& run_ends() const { return run_ends_; }

 private:
  void hand_over(bool program_waits);
  void keep_run_end();

  VirtualConsole& screen_;
  std::vector<PlayerMove> moves_;
  std::size_t next_ = 0;
  int last_move_screen_ = 0;
  int kept_at_ = -1;
  std::string run_ends_;
};

}  // namespace kx::testing
