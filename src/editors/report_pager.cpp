#include "editors/report_pager.h"

#include "platform/platform.h"

namespace kx {

namespace {

constexpr int kMoreRow = kScreenRows - 1;  // the question for more

// The rows text takes from column 0: one per line, long lines wrapping.
int rows_of(const std::string& text) {
  int rows = 0;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find('\n', start);
    const std::size_t length = (end == std::string::npos ? text.size() : end) - start;
    if (end == std::string::npos && length == 0) break;
    rows += 1 + static_cast<int>(length) / kScreenCols;  // a full row's newline moves on a row more
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return rows;
}

}  // namespace

void ReportPager::next_page_unless_room_for(int rows) {
  Console& screen = console();
  int row = 0;
  int col = 0;
  screen.cursor_position(row, col);
  if (row + rows <= kMoreRow) return;
  screen.print_at(kMoreRow, 0, " More follows - Press a key ");
  screen.refresh_screen();
  screen.read_key();
  screen.erase_screen();
}

void ReportPager::line(const std::string& text) {
  next_page_unless_room_for(rows_of(text));
  console().print("%s", text.c_str());
  console().refresh_screen();
}

void ReportPager::close(const std::string& text) {
  // The closing text starts with its own blank line and ends on the row
  // where the key is asked for: it may use the bottom row.
  next_page_unless_room_for(rows_of(text) - 1);
  console().print("%s", text.c_str());
  console().refresh_screen();
  console().read_key();
}

}  // namespace kx
