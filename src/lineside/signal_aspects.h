// What the current signal shows: the aspect rule, and the signal's rows of
// the cab (type label, distance, aspect, crossing announcement).
#pragma once

#include "database/records.h"
#include "lineside/signal_pair.h"

namespace kx {

// The number of signals after the current one up to and including the
// advance signal (0: the current signal is at danger). flag is 1 when every
// signal passed over is a stop signal, and then the count is at most 1.
int findAspect(const SignalPair& pair, int& flag);

// The type label on row 14.
void printType(int type);

// What printAspect last drew, so that it draws only changes.
struct AspectDisplay {
  int last_aspect = 100;  // a count no signal shows
  const SigNode* last_signal = nullptr;
  int last_yards = 0;
};
AspectDisplay& aspect_display();

// The word of an aspect and the blanks written after it.
struct AspectText {
  const char* word;
  int blanks;
  int colour;
};
// The aspect of a signal of type 0..13 for a count and flag.
AspectText aspect_text(int type, int count, int flag);
// The column where the aspect of a type begins on row 14 (-1 for no type).
int aspect_column(int type);

// Distance, then the aspect and any crossing announcement when the count or
// the signal changed. reset = 1 forgets what was drawn and draws nothing.
void printAspect(const SigNode* signal, const float& mileage, int count, int flag, int reset);

}  // namespace kx
