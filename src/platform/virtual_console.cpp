#include "platform/virtual_console.h"

#include <algorithm>

#include "platform/line_editor.h"

namespace kx {

VirtualConsole::VirtualConsole() { shown_ = cells_; }

void VirtualConsole::move_to(int row, int col) {
  // curses refuses a move off the window and leaves the cursor where it was.
  if (row < 0 || row >= kScreenRows || col < 0 || col >= kScreenCols) return;
  row_ = row;
  col_ = col;
}

void VirtualConsole::cursor_position(int& row, int& col) const {
  row = row_;
  col = col_;
}

void VirtualConsole::new_line() {
  for (int c = col_; c < kScreenCols; ++c) cells_[row_][c] = Cell{' ', static_cast<std::uint8_t>(attr_)};
  col_ = 0;
  if (row_ < kScreenRows - 1) ++row_;
}

void VirtualConsole::put_char(char ch) {
  if (ch == '\n') {
    new_line();
    return;
  }
  if (ch == '\r') {
    col_ = 0;
    return;
  }
  cells_[row_][col_] = Cell{ch, static_cast<std::uint8_t>(attr_)};
  if (col_ < kScreenCols - 1) {
    ++col_;
  } else if (row_ < kScreenRows - 1) {
    col_ = 0;
    ++row_;
  }  // the bottom right cell is written and the cursor stays on it
}

void VirtualConsole::write_text(std::string_view text) {
  for (char ch : text) put_char(ch);
}

void VirtualConsole::erase_screen() {
  for (auto& row : cells_) row.fill(Cell{' ', static_cast<std::uint8_t>(attr_)});
  row_ = 0;
  col_ = 0;
}

void VirtualConsole::refresh_screen() {
  shown_ = cells_;
  ++refreshes_;
}

int VirtualConsole::read_key() {
  if (input_.empty()) throw ScriptEnded();
  int key = input_.front();
  input_.pop_front();
  return key;
}

int VirtualConsole::read_line(std::string& text, std::size_t max_chars) {
  text.clear();
  if (input_.empty()) throw ScriptEnded();
  LineEditor editor(max_chars);
  bool finished = false;
  while (!finished && !input_.empty()) {
    int key = input_.front();
    input_.pop_front();
    LineEditor::Outcome outcome = editor.take(key);
    if (outcome == LineEditor::Outcome::kRefused) ++bells_;
    finished = outcome == LineEditor::Outcome::kFinished || outcome == LineEditor::Outcome::kCancelled;
  }
  text = editor.line();
  return static_cast<int>(text.size());
}

void VirtualConsole::push_keys(std::string_view keys) {
  for (char ch : keys) input_.push_back(static_cast<unsigned char>(ch));
}

void VirtualConsole::push_line(std::string_view line) {
  push_keys(line);
  input_.push_back('\n');
}

namespace {
std::string grid_text(const VirtualConsole::Grid& grid, int row, int col, int length) {
  std::string out;
  for (int c = col; c < std::min(col + length, kScreenCols); ++c) out.push_back(grid[row][c].ch);
  return out;
}
}  // namespace

std::string VirtualConsole::text(int row, int col, int length) const { return grid_text(shown_, row, col, length); }

std::string VirtualConsole::drawn_text(int row, int col, int length) const {
  return grid_text(cells_, row, col, length);
}

std::string VirtualConsole::row_text(int row) const {
  std::string line = text(row, 0, kScreenCols);
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

std::string VirtualConsole::dump() const {
  std::string out;
  for (int r = 0; r < kScreenRows; ++r) out += row_text(r) + "\n";
  return out;
}

}  // namespace kx
