// Typed lines and numbers, random draws, the frame timer and file tests.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kx {

// What the line routines return for a question given up with Escape (the
// buffer then holds an empty line).
inline constexpr int kLineCancelled = -1;

// Reads one typed line into buffer (at most size - 1 characters, NUL
// terminated); returns the number stored. Keys beyond size - 1 characters
// are refused with the bell as they are typed: nothing of a line is left for
// the next read.
int readLine(char* buffer, std::size_t size);
// 0 for an empty line, kLineCancelled for Escape, else the number of values
// converted (0 or 1); value is written only on success.
int readInt(int& value);
int readFloat(float& value);
// A whole number from 0 to n.
int giveRand(int n);
// Real seconds since the previous call (waiting until the clock has moved),
// or -1.0 when the clock cannot be read.
float giveTime();
// 1 when the database file name + extension can be opened for reading.
int file_exists(const char* name, const char* extension);

// The frame timer's memory of its previous call; -1 before the first.
struct FrameTimerState {
  std::int64_t old_secs = -1;
  std::int64_t old_usecs = -1;
};
FrameTimerState& frame_timer_state();

}  // namespace kx
