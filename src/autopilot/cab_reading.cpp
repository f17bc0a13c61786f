#include "autopilot/cab_reading.h"

#include <array>

namespace kx {

namespace {

constexpr int kAspectRow = 14;
constexpr int kYardsRow = 15;
constexpr int kYardsCol = 45;  // after "Distance to Signal: " at column 25
constexpr int kCrossoverRow = 16;
constexpr int kStationRow = 19;
constexpr int kCabPowerRow = 5;
constexpr int kPowerCol = 15;

// Where each signal type's aspect word begins on the signal row.
constexpr std::array<int, 14> kAspectColumn{48, 48, 48, 53, 52, 54, 52, 54, 52, 53, 53, 48, 55, 55};

struct Word {
  const char* text;
  AspectWord word;
};

// Longer words first where one begins like another.
constexpr std::array<Word, 9> kWords{{{"RED", AspectWord::kRed},
                                      {"DANGER", AspectWord::kDanger},
                                      {"BUFFER", AspectWord::kBuffer},
                                      {"YELLOW", AspectWord::kYellow},
                                      {"DOUBLE YELLOW", AspectWord::kDoubleYellow},
                                      {"CAUTION", AspectWord::kCaution},
                                      {"GREEN", AspectWord::kGreen},
                                      {"FLASHING GREEN", AspectWord::kFlashingGreen},
                                      {"CLEAR", AspectWord::kClear}}};

// A word is whole when a blank or the line's end follows it.
bool shows_word(const VirtualConsole& cab, int row, int col, const char* text) {
  if (!shows(cab, row, col, text)) return false;
  int end = col;
  for (const char* c = text; *c != '\0'; ++c) ++end;
  return end >= kScreenCols || cab.char_at(row, end) == ' ';
}

bool row_holds(const VirtualConsole& cab, int row, const char* text) {
  for (int col = 0; col < kScreenCols; ++col) {
    if (cab.char_at(row, col) == text[0] && shows(cab, row, col, text)) return true;
  }
  return false;
}

}  // namespace

bool shows(const VirtualConsole& cab, int row, int col, const char* text) {
  for (; *text != '\0'; ++text, ++col) {
    if (col >= kScreenCols || cab.char_at(row, col) != *text) return false;
  }
  return true;
}

AspectWord read_aspect(const VirtualConsole& cab, int type) {
  if (type < 0 || type >= static_cast<int>(kAspectColumn.size())) return AspectWord::kNone;
  const int col = kAspectColumn[static_cast<std::size_t>(type)];
  for (const Word& word : kWords) {
    if (shows_word(cab, kAspectRow, col, word.text)) return word.word;
  }
  return AspectWord::kNone;
}

int read_signal_yards(const VirtualConsole& cab) {
  if (!shows(cab, kYardsRow, 25, "Distance to Signal: ")) return -1;
  int yards = 0;
  int col = kYardsCol;
  for (; col < kScreenCols && cab.char_at(kYardsRow, col) >= '0' && cab.char_at(kYardsRow, col) <= '9'; ++col) {
    yards = yards * 10 + (cab.char_at(kYardsRow, col) - '0');
  }
  return col == kYardsCol ? -1 : yards;
}

bool right_away_shown(const VirtualConsole& cab) { return row_holds(cab, kStationRow, "Right Away - Proceed"); }

bool crossover_signalled(const VirtualConsole& cab) { return shows(cab, kCrossoverRow, 14, " Signalled to cross over"); }

bool power_sector_high(const VirtualConsole& cab) {
  return shows(cab, kCabPowerRow, kPowerCol, "RED SECTOR") || shows(cab, kCabPowerRow, kPowerCol, "UPPER YELLOW");
}

}  // namespace kx
