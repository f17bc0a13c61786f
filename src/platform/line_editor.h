// The editing of a typed line, one key at a time, the same for every console:
// keys typed ahead of a prompt (fast typing, a paste) are edited exactly as
// keys typed at the prompt.
#pragma once

#include <cstddef>
#include <string>

namespace kx {

// Keys with a meaning of their own while a line is typed.
inline constexpr int kKeyCtrlD = 0x04;     // an empty answer on an empty line
inline constexpr int kKeyCtrlU = 0x15;     // rubs out the whole line
inline constexpr int kKeyCtrlH = 0x08;     // Backspace on some terminals
inline constexpr int kKeyDelete = 0x7F;    // Backspace on most others
// The longest line kept; keys beyond it are refused (the echo must stay on
// the screen). Longer than any buffer of the program, so that the part of a
// line beyond a buffer is still there for the next read.
inline constexpr std::size_t kLongestTypedLine = 200;

class LineEditor {
 public:
  enum class Outcome { kTyping, kFinished, kRefused };

  // Takes one key. Enter finishes the line; Ctrl-D finishes an empty line
  // (the terminal's own editing gives an empty answer there too) and is
  // ignored after text. Backspace and Ctrl-U edit; keys outside the character
  // set are ignored.
  Outcome take(int key);

  const std::string& line() const { return line_; }

 private:
  std::string line_;
};

// Splits a finished line at max_chars: text gets the part a buffer can hold,
// and rest what the next read starts with (the remaining characters and the
// newline; nothing when the line fitted with room to spare, since the
// newline was consumed).
void split_typed_line(const std::string& line, std::size_t max_chars, std::string& text, std::string& rest);

}  // namespace kx
