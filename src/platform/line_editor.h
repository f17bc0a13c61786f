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
inline constexpr int kKeyEscape = 0x1B;    // gives up the question
inline constexpr int kKeyDelete = 0x7F;    // Backspace on most others

// What a console's read_line gives for a line given up with Escape: a text
// no keyboard can type into a line (control characters are never stored),
// so that it passes through recordings and replays as any typed line does.
inline constexpr const char* kCancelledLine = "\x1b";

class LineEditor {
 public:
  enum class Outcome { kTyping, kFinished, kCancelled, kRefused };

  // longest: the characters the answer may hold. A key beyond them is
  // refused (the console rings the bell) and never kept for a later answer:
  // the rest of an over-long line would otherwise become the next answer or
  // command without a word.
  explicit LineEditor(std::size_t longest) : longest_(longest) {}

  // Takes one key. Enter finishes the line; Ctrl-D finishes an empty line
  // (the terminal's own editing gives an empty answer there too) and is
  // ignored after text; Escape gives the question up. Backspace and Ctrl-U
  // edit; other control keys and keys outside the character set are ignored.
  Outcome take(int key);

  const std::string& line() const { return line_; }

 private:
  std::size_t longest_;
  std::string line_;
};

}  // namespace kx
