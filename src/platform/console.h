// The screen and keyboard as the program sees them: an 80x25 grid of PC text
// cells, a key stream and a line stream that share one input.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

namespace kx {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCols = 80;

// PC text attributes used all over the program: low nibble foreground,
// high nibble background.
inline constexpr int kMenuColour = 0x07;      // light grey on black
inline constexpr int kTitleBoxColour = 0x20;  // black on green
inline constexpr int kHelpColour = 0x17;      // light grey on blue
inline constexpr int kCabColour = 0x13;       // cyan on blue
inline constexpr int kAlertColour = 0x40;     // black on red
inline constexpr int kSetupColour = 0x17;     // light grey on blue: the set-up's train and details screens

// Keys other than plain characters, as read_key returns them.
enum Key : int {
  kKeyEndOfInput = -1,
  kKeyUp = 0x1000,
  kKeyDown,
  kKeyLeft,
  kKeyRight,
  kKeyBackspace,
  kKeyResize,
};

class Console {
 public:
  virtual ~Console() = default;

  virtual void set_attr(int pc_attr) = 0;
  virtual int current_attr() const = 0;
  virtual void move_to(int row, int col) = 0;
  virtual void cursor_position(int& row, int& col) const = 0;
  // Writes at the cursor with curses' rules: "\n" clears to the end of the
  // line and moves to the next, text wraps at column 80, nothing scrolls.
  virtual void write_text(std::string_view text) = 0;
  // Fills the screen with blanks in the current attribute, cursor home.
  virtual void erase_screen() = 0;
  // As erase_screen, and the next refresh repaints the whole terminal.
  virtual void clear_screen() = 0;
  virtual void refresh_screen() = 0;

  // Key mode: raw single keys, no echo. Line mode: typed lines with echo.
  virtual void enter_key_mode() = 0;
  virtual void enter_line_mode() = 0;
  virtual void show_cursor(bool visible) = 0;

  // Blocks for one key. When the input has ended the program ends cleanly
  // (the virtual console reports it to the test instead).
  virtual int read_key() = 0;
  // True when a key is waiting; never takes it, never waits.
  virtual bool key_waiting() = 0;
  // Reads typed characters up to a newline (not stored) or until max_chars
  // are stored; the rest of a longer line stays for the next read.
  // Returns the number of characters stored.
  virtual int read_line(std::string& text, std::size_t max_chars) = 0;
  virtual void bell() = 0;

  // printf-style output at the cursor, so formats such as "%3.2f" come out
  // exactly as the screens are specified.
  void print(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void print_at(int row, int col, const char* format, ...) __attribute__((format(printf, 4, 5)));
  void vprint(const char* format, va_list args);
};

}  // namespace kx
