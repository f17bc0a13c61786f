// An 80x25 grid of (character, attribute) cells that follows curses' rules,
// fed by a script of keys and typed lines: the console of every test.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>

#include "platform/console.h"

namespace kx {

// Thrown when the program asks for input the script does not hold, so that a
// test with too few keys fails at once instead of hanging.
struct ScriptEnded : std::runtime_error {
  ScriptEnded() : std::runtime_error("the scripted input has run out") {}
};

class VirtualConsole final : public Console {
 public:
  struct Cell {
    char ch = ' ';
    std::uint8_t attr = 0x07;
    bool operator==(const Cell&) const = default;
  };
  using Grid = std::array<std::array<Cell, kScreenCols>, kScreenRows>;

  VirtualConsole();

  void set_attr(int pc_attr) override { attr_ = pc_attr & 0xFF; }
  int current_attr() const override { return attr_; }
  void move_to(int row, int col) override;
  void cursor_position(int& row, int& col) const override;
  void write_text(std::string_view text) override;
  void erase_screen() override;
  void clear_screen() override { erase_screen(); }
  void refresh_screen() override;
  void enter_key_mode() override { line_mode_ = false; }
  void enter_line_mode() override { line_mode_ = true; }
  void show_cursor(bool visible) override { cursor_visible_ = visible; }
  int read_key() override;
  bool key_waiting() override { return !input_.empty(); }
  int read_line(std::string& text, std::size_t max_chars) override;
  void bell() override { ++bells_; }

  // The script.
  void push_key(int key) { input_.push_back(key); }
  void push_keys(std::string_view keys);
  void push_line(std::string_view line);  // the characters and a newline
  std::size_t keys_left() const { return input_.size(); }

  // What the player sees (as of the last refresh) ...
  std::string text(int row, int col, int length) const;
  std::string row_text(int row) const;  // trailing blanks removed
  int attr_at(int row, int col) const { return shown_[row][col].attr; }
  char char_at(int row, int col) const { return shown_[row][col].ch; }
  // ... and what has been drawn since.
  std::string drawn_text(int row, int col, int length) const;
  const Grid& drawn() const { return cells_; }
  std::string dump() const;  // the whole shown screen, for failure messages

  int refreshes() const { return refreshes_; }
  int bells() const { return bells_; }
  bool in_line_mode() const { return line_mode_; }
  bool cursor_visible() const { return cursor_visible_; }

 private:
  void put_char(char ch);
  void new_line();

  Grid cells_{};
  Grid shown_{};
  std::deque<int> input_;
  int attr_ = 0x07;
  int row_ = 0;
  int col_ = 0;
  int refreshes_ = 0;
  int bells_ = 0;
  bool line_mode_ = true;
  bool cursor_visible_ = true;
};

}  // namespace kx
