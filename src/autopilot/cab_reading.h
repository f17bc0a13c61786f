// Reading the cab screen as the driver sees it: the aspect and distance of
// the signal in sight, the station's right-away, a signalled crossover and
// the power sector. Only what the screen shows is read, nothing behind it.
#pragma once

#include "platform/virtual_console.h"

namespace kx {

// The words a signal shows, as the cab writes them.
enum class AspectWord {
  kNone,  // no signal in sight, or a word the cab never writes
  kRed,
  kDanger,
  kBuffer,
  kYellow,
  kDoubleYellow,
  kCaution,
  kGreen,
  kFlashingGreen,
  kClear,
};

// The aspect shown on the signal row for a signal of type (0..13).
AspectWord read_aspect(const VirtualConsole& cab, int type);
// The "Distance to Signal" figure in yards; -1 when none is shown.
int read_signal_yards(const VirtualConsole& cab);
// The station shows "Right Away - Proceed when ready".
bool right_away_shown(const VirtualConsole& cab);
// The signal in sight routes the train across to the other line.
bool crossover_signalled(const VirtualConsole& cab);
// The power status field shows the red or upper yellow sector.
bool power_sector_high(const VirtualConsole& cab);

// Whether the shown screen holds text at row, col.
bool shows(const VirtualConsole& cab, int row, int col, const char* text);

}  // namespace kx
