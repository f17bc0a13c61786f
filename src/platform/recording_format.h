// The recording of a session: everything a session depends on besides the
// program itself (the random seed, what the player typed, what the frame
// clock read, and which database files it read), so that it can be played
// again exactly.
//
// A recording is a text file of lines, written as the session goes:
//
//   kolmatrax-recording 1            the format and its version
//   version 1.02                     the program that made it
//   s <seed> <secs> <usecs>          the time of day read at start and the
//                                    random seed made from it ("s -" when it
//                                    could not be read)
//   t <screen> <tokens>              keys and clock readings, from <screen> on
//   l <screen> <ms> "<text>"         a typed line
//   e <screen> <ms>                  the input ended (end of file, terminal gone)
//   f <screen> <name> <size> <hash>  a database file the program opened to read:
//                                    its size in bytes and FNV-1a 64-bit hash
//   o autopilot                      the session ran with --autopilot: the
//                                    autopilot drove, and drives again in a
//                                    replay (written after the header)
//   end                              the program finished; nothing is missing
//   # ...                            a comment
//
// <screen> is where an event happened: the number of screen refreshes the
// program had made by then. Every frame of a drive ends with exactly one
// refresh, so during a drive it counts frames; on the menus and set-up screens
// it counts the screens shown.
//
// The tokens of a "t" line follow each other without blanks:
//   /      the screen was refreshed (the next screen)
//   =      a clock reading equal to the one before
//   +      a reading one step on from the one before; the step is the last
//          non-zero difference between two readings (the clock's tick)
//   < >    a reading one step on, less or more one microsecond; the step
//          becomes that difference
//   :N     a reading N microseconds (signed) on from the one before; before the
//          first reading "the one before" is 0, so the first is the time itself
//   !      the clock could not be read
//   ?N     the key test answered "a key is waiting", after N answers "no"
//          since the event before (N left out when 0)
//   @N     N milliseconds of the player's time have passed since the previous
//          time stamp (only for pacing a replay; written before a key)
//   kN     a key was read; N is its code (negative for end of input)
// Time stamps (<ms> and @N) are milliseconds since the previous stamp.
//
// <text> and <name> keep printable ASCII as it is and write '%', '"' and every
// other byte as %XX (two hex digits).
//
// A drive runs at about 18 frames a second and a frame's tokens are mostly
// "/=+", so an hour of driving takes a few hundred kilobytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/frame_clock.h"

namespace kx {

inline constexpr const char* kRecordingMagic = "kolmatrax-recording";
inline constexpr int kRecordingFormat = 1;

// The escaped form of text, as typed lines and file names are written.
std::string escape_recorded_text(std::string_view text);
// The text back; nullopt when an escape is broken.
std::optional<std::string> unescape_recorded_text(std::string_view escaped);

// A database file's fingerprint: its size and FNV-1a 64-bit hash.
struct FileFingerprint {
  std::uint64_t size = 0;
  std::uint64_t hash = 0;
  bool operator==(const FileFingerprint&) const = default;
};
// False when the file cannot be read.
bool fingerprint_file(const std::string& path, FileFingerprint& print);

// Clock readings are kept as whole microseconds.
std::int64_t microseconds_of(const TimeOfDay& time);
TimeOfDay time_of_microseconds(std::int64_t microseconds);

}  // namespace kx
