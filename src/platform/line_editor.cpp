#include "platform/line_editor.h"

#include "platform/console.h"

namespace kx {

LineEditor::Outcome LineEditor::take(int key) {
  switch (key) {
    case '\n':
    case '\r':
      return Outcome::kFinished;
    case kKeyCtrlD:
      return line_.empty() ? Outcome::kFinished : Outcome::kTyping;
    case kKeyBackspace:
    case kKeyCtrlH:
    case kKeyDelete:
      if (!line_.empty()) line_.pop_back();
      return Outcome::kTyping;
    case kKeyCtrlU:
      line_.clear();
      return Outcome::kTyping;
    default:
      break;
  }
  if (key < 0 || key > 0xFF) return Outcome::kTyping;  // arrows and the like
  if (line_.size() >= kLongestTypedLine) return Outcome::kRefused;
  line_.push_back(static_cast<char>(key));
  return Outcome::kTyping;
}

void split_typed_line(const std::string& line, std::size_t max_chars, std::string& text, std::string& rest) {
  rest.clear();
  if (line.size() < max_chars) {
    text = line;
    return;
  }
  // A line that fills the buffer leaves its newline, and whatever did not
  // fit, to the next read.
  text = line.substr(0, max_chars);
  rest = line.substr(max_chars) + '\n';
}

}  // namespace kx
