#include "console/screen.h"

#include <cstring>

#include "platform/platform.h"

namespace kx {

void start_screen() {
  console().enter_key_mode();
  cursor_off();
}

void finish_screen() {
  console().enter_line_mode();
  cursor_on();
}

int read_valid(const char* valid) {
  for (;;) {
    int key = console().read_key();
    if (key == ' ' || key <= 0 || key > 0xFF) continue;
    if (std::strchr(valid, key) != nullptr) return key;
  }
}

int keys_pressed() { return console().key_waiting() ? 1 : 0; }

// The cursor's shape at start is the terminal's visible cursor; hiding and
// showing it again is all that is needed of the saved shape.
void cursor_off() { console().show_cursor(false); }
void cursor_on() { console().show_cursor(true); }

void kolm_header() {
  Console& screen = console();
  screen.clear_screen();
  screen.set_attr(kTitleBoxColour);
  const char* blank = "                                 ";
  const char* lines[] = {blank,        "  KOLMATRAX - RAILWAY SIMULATOR  ", "          Version 1.02           ",
                         blank,        kCreditLine1,                        kCreditLine2,
                         blank};
  int row = 2;
  for (const char* line : lines) screen.print_at(row++, 20, "%s", line);
  screen.set_attr(kMenuColour);
}

void report_data_fault(const char* text) {
  console().print("%s", text);
  console().refresh_screen();
}

}  // namespace kx
