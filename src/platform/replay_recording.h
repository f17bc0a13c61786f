// A recording read back (the format is described in recording_format.h):
// its events in the order the program met them, checked line by line before
// anything is replayed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

enum class RecordedKind : std::uint8_t {
  kRefresh,
  kClockRead,
  kClockFailed,
  kWallTime,
  kWallFailed,
  kKeyTest,
  kKey,
  kLine,
  kEndOfInput,
  kFile,
};

struct RecordedEvent {
  RecordedKind kind = RecordedKind::kRefresh;
  std::int32_t line = 0;    // where it stands in the file
  std::int32_t screen = 0;  // screen refreshes before it
  // Key code; "no" answers before a key test; index of a typed line's or a
  // file's name in Recording::texts.
  std::int32_t number = 0;
  std::int64_t value = 0;   // clock reading in microseconds; wall seconds; file size
  std::uint64_t extra = 0;  // wall microseconds; file hash
  double at_ms = 0.0;       // the player's time, for pacing a replay
};

struct Recording {
  std::string version;  // of the program that made it
  std::vector<RecordedEvent> events;
  std::vector<std::string> texts;
  bool autopilot = false;  // the session ran with --autopilot ("o autopilot")
  bool complete = false;   // the program finished ("end")
  int last_line = 0;
};

// Reads the recording at path. False with a one-line reason naming the line
// of the file when it cannot be read, is not a recording, is malformed or is
// cut off in the middle of a line.
bool read_recording(const std::string& path, Recording& recording, std::string& error);
bool parse_recording(std::string_view text, Recording& recording, std::string& error);

// What an event is, for the messages of a replay.
const char* describe(RecordedKind kind);

}  // namespace kx
