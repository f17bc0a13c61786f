// A report that may run longer than the screen (a validation report): its
// lines a screenful at a time, each full screen held until a key is pressed,
// and the closing line always where it can be read.
#pragma once

#include <string>

namespace kx {

class ReportPager {
 public:
  // Prints one line of the report (ending in "\n") below what is shown; a
  // line that would reach the bottom row first fills the screen's last row
  // with the question for more, waits for a key and starts a fresh screen.
  void line(const std::string& text);
  // Prints the closing text (which asks for a key), on a fresh screen when
  // it would not fit, and waits for the key.
  void close(const std::string& text);

 private:
  void next_page_unless_room_for(int rows);
};

}  // namespace kx
