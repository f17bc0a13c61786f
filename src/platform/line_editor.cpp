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
    case kKeyEscape:
      line_ = std::string(kCancelledLine);  // a fresh string: gcc 12 warns wrongly of overlap on assign
      return Outcome::kCancelled;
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
  // Arrows and the like, and control keys (Ctrl-C where it is no signal):
  // nothing a line holds.
  if (key < 0x20 || key > 0xFF) return Outcome::kTyping;
  if (line_.size() >= longest_) return Outcome::kRefused;
  line_.push_back(static_cast<char>(key));
  return Outcome::kTyping;
}

}  // namespace kx
