#include "platform/replay_recording.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/random.h"
#include "platform/recording_format.h"

namespace kx {

const char* describe(RecordedKind kind) {
  switch (kind) {
    case RecordedKind::kRefresh: return "a screen refresh";
    case RecordedKind::kClockRead:
    case RecordedKind::kClockFailed: return "a clock reading";
    case RecordedKind::kWallTime:
    case RecordedKind::kWallFailed: return "the time of day";
    case RecordedKind::kKeyTest: return "a key waiting";
    case RecordedKind::kKey: return "a key";
    case RecordedKind::kLine: return "a typed line";
    case RecordedKind::kEndOfInput: return "the end of input";
    case RecordedKind::kFile: return "a database file opened";
  }
  return "an event";
}

namespace {

// Splits a line at blanks.
std::vector<std::string_view> fields_of(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (at < line.size()) {
    std::size_t end = line.find(' ', at);
    if (end == std::string_view::npos) end = line.size();
    if (end > at) fields.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return fields;
}

template <class Number>
bool whole_number(std::string_view text, Number& value) {
  if (text.empty()) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

class RecordingParser {
 public:
  explicit RecordingParser(Recording& recording) : recording_(recording) {}

  bool parse(std::string_view text, std::string& error);

 private:
  bool header(std::string_view line, int number);
  bool event_line(std::string_view line);
  bool tokens(std::string_view line);
  bool token(std::string_view tokens, std::size_t& at);
  bool clock_reading(std::int64_t difference);
  bool first_clock_reading(std::int64_t time);
  bool typed_line(const std::vector<std::string_view>& fields);
  bool end_of_input(const std::vector<std::string_view>& fields);
  bool file(const std::vector<std::string_view>& fields);
  bool wall_time(const std::vector<std::string_view>& fields);
  bool screen_field(std::string_view field);
  bool stamp_field(std::string_view field);
  RecordedEvent& add(RecordedKind kind);
  bool fail(std::string reason) {
    reason_ = std::move(reason);
    return false;
  }

  Recording& recording_;
  std::string reason_;
  int line_ = 0;
  std::int32_t screen_ = 0;
  bool have_reading_ = false;
  std::int64_t reading_ = 0;
  std::int64_t step_ = 0;
  // Pacing: the player's time so far, and where the last clock reading put it.
  double session_ms_ = 0.0;
  double clock_session_ms_ = 0.0;
};

bool RecordingParser::parse(std::string_view text, std::string& error) {
  std::size_t at = 0;
  while (at < text.size()) {
    ++line_;
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) {
      error = "line " + std::to_string(line_) + ": the line is cut off (the recording ends in the middle of it)";
      return false;
    }
    std::string_view line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    at = end + 1;
    bool ok = line_ <= 2 ? header(line, line_) : event_line(line);
    if (!ok) {
      error = "line " + std::to_string(line_) + ": " + reason_;
      return false;
    }
  }
  if (line_ < 2) {
    error = "line " + std::to_string(line_ + 1) + ": the recording ends before its header is complete";
    return false;
  }
  recording_.last_line = line_;
  return true;
}

bool RecordingParser::header(std::string_view line, int number) {
  auto fields = fields_of(line);
  if (number == 1) {
    int format = 0;
    if (fields.size() != 2 || fields[0] != kRecordingMagic || !whole_number(fields[1], format)) {
      return fail("this is not a KOLMATRAX recording");
    }
    if (format != kRecordingFormat) {
      return fail("recording format " + std::to_string(format) + " is not one this program reads (it reads format " +
                  std::to_string(kRecordingFormat) + ")");
    }
    return true;
  }
  if (fields.size() != 2 || fields[0] != "version") return fail("the program's version is missing");
  recording_.version = std::string(fields[1]);
  return true;
}

bool RecordingParser::event_line(std::string_view line) {
  auto fields = fields_of(line);
  if (fields.empty() || line[0] == '#') return true;
  if (recording_.complete) return fail("the recording goes on after the end of its session");
  std::string_view kind = fields[0];
  if (kind == "t") return tokens(line);
  if (kind == "l") return typed_line(fields);
  if (kind == "e") return end_of_input(fields);
  if (kind == "f") return file(fields);
  if (kind == "s") return wall_time(fields);
  if (kind == "o") {
    if (fields.size() != 2 || fields[1] != "autopilot") return fail("an unknown option of the session");
    recording_.autopilot = true;
    return true;
  }
  if (kind == "end" && fields.size() == 1) {
    recording_.complete = true;
    return true;
  }
  return fail("unknown line \"" + std::string(kind.substr(0, 20)) + "\"");
}

RecordedEvent& RecordingParser::add(RecordedKind kind) {
  RecordedEvent& event = recording_.events.emplace_back();
  event.kind = kind;
  event.line = line_;
  event.screen = screen_;
  event.at_ms = session_ms_;
  return event;
}

bool RecordingParser::screen_field(std::string_view field) {
  std::int32_t screen = 0;
  if (!whole_number(field, screen)) return fail("the screen number is missing or broken");
  if (screen != screen_) {
    return fail("the line is dated screen " + std::to_string(screen) + ", but the events before it end at screen " +
                std::to_string(screen_));
  }
  return true;
}

bool RecordingParser::stamp_field(std::string_view field) {
  std::int64_t ms = 0;
  if (!whole_number(field, ms) || ms < 0) return fail("the time stamp is missing or broken");
  session_ms_ += static_cast<double>(ms);
  return true;
}

bool RecordingParser::tokens(std::string_view line) {
  auto fields = fields_of(line);
  if (fields.size() != 3) return fail("a token line holds a screen number and one run of tokens");
  if (!screen_field(fields[1])) return false;
  std::string_view run = fields[2];
  for (std::size_t at = 0; at < run.size();) {
    std::size_t start = at;
    if (!token(run, at)) {
      if (reason_.empty()) reason_ = "a broken token";
      reason_ += " at \"" + std::string(run.substr(start, 12)) + "\"";
      return false;
    }
  }
  return true;
}

// The number that follows a token's letter; empty when there is none.
std::string_view number_after(std::string_view run, std::size_t& at) {
  std::size_t start = at;
  if (at < run.size() && run[at] == '-') ++at;
  while (at < run.size() && run[at] >= '0' && run[at] <= '9') ++at;
  return run.substr(start, at - start);
}

bool RecordingParser::token(std::string_view run, std::size_t& at) {
  char letter = run[at++];
  std::int64_t number = 0;
  switch (letter) {
    case '/':
      add(RecordedKind::kRefresh);
      ++screen_;
      return true;
    case '=': return clock_reading(0);
    case '+': return clock_reading(step_);
    case '<': return clock_reading(step_ - 1);
    case '>': return clock_reading(step_ + 1);
    case ':':
      if (!whole_number(number_after(run, at), number)) return fail("a clock reading without its number");
      return have_reading_ ? clock_reading(number) : first_clock_reading(number);
    case '!':
      add(RecordedKind::kClockFailed);
      return true;
    case '?': {
      std::string_view count = number_after(run, at);
      if (!count.empty() && (!whole_number(count, number) || number < 0 || number > INT32_MAX)) {
        return fail("a broken count of key tests");
      }
      add(RecordedKind::kKeyTest).number = static_cast<std::int32_t>(number);
      return true;
    }
    case '@':
      if (!whole_number(number_after(run, at), number) || number < 0) return fail("a broken time stamp");
      session_ms_ += static_cast<double>(number);
      return true;
    case 'k':
      if (!whole_number(number_after(run, at), number) || number < INT32_MIN || number > INT32_MAX) {
        return fail("a key without its code");
      }
      add(RecordedKind::kKey).number = static_cast<std::int32_t>(number);
      return true;
    default: return fail("an unknown token");
  }
}

bool RecordingParser::clock_reading(std::int64_t difference) {
  if (!have_reading_) return fail("a clock reading relative to none before it");
  std::int64_t before = reading_;
  reading_ += difference;
  if (difference != 0) step_ = difference;
  // The clock measures the player's time too: the session has gone on at
  // least as far as it says since its previous reading.
  clock_session_ms_ = std::max(session_ms_, clock_session_ms_ + static_cast<double>(reading_ - before) / 1000.0);
  session_ms_ = clock_session_ms_;
  add(RecordedKind::kClockRead).value = reading_;
  return true;
}

bool RecordingParser::first_clock_reading(std::int64_t time) {
  have_reading_ = true;
  reading_ = time;  // the first reading is the time itself, and sets no step
  clock_session_ms_ = session_ms_;
  add(RecordedKind::kClockRead).value = reading_;
  return true;
}

bool RecordingParser::typed_line(const std::vector<std::string_view>& fields) {
  if (fields.size() != 4) return fail("a typed line holds a screen number, a time stamp and the text in quotes");
  if (!screen_field(fields[1]) || !stamp_field(fields[2])) return false;
  std::string_view quoted = fields[3];
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return fail("the typed text is not in quotes");
  auto text = unescape_recorded_text(quoted.substr(1, quoted.size() - 2));
  if (!text) return fail("the typed text holds a broken escape");
  recording_.texts.push_back(std::move(*text));
  add(RecordedKind::kLine).number = static_cast<std::int32_t>(recording_.texts.size() - 1);
  return true;
}

bool RecordingParser::end_of_input(const std::vector<std::string_view>& fields) {
  if (fields.size() != 3) return fail("the end of input holds a screen number and a time stamp");
  if (!screen_field(fields[1]) || !stamp_field(fields[2])) return false;
  add(RecordedKind::kEndOfInput);
  return true;
}

bool RecordingParser::file(const std::vector<std::string_view>& fields) {
  std::uint64_t size = 0, hash = 0;
  if (fields.size() != 5) return fail("a file line holds a screen number, a name, a size and a hash");
  if (!screen_field(fields[1])) return false;
  auto name = unescape_recorded_text(fields[2]);
  if (!name || name->empty()) return fail("the file name holds a broken escape");
  if (!whole_number(fields[3], size) || !whole_number(fields[4], hash)) return fail("the file's size or hash is broken");
  recording_.texts.push_back(std::move(*name));
  RecordedEvent& event = add(RecordedKind::kFile);
  event.number = static_cast<std::int32_t>(recording_.texts.size() - 1);
  event.value = static_cast<std::int64_t>(size);
  event.extra = hash;
  return true;
}

bool RecordingParser::wall_time(const std::vector<std::string_view>& fields) {
  if (fields.size() == 2 && fields[1] == "-") {
    add(RecordedKind::kWallFailed);
    return true;
  }
  unsigned seed = 0;
  std::int64_t secs = 0, usecs = 0;
  if (fields.size() != 4 || !whole_number(fields[1], seed) || !whole_number(fields[2], secs) ||
      !whole_number(fields[3], usecs) || usecs < 0 || usecs > 999999) {
    return fail("the time of day holds a seed, seconds and microseconds");
  }
  if (seed != seed_from_time_of_day(secs, usecs)) return fail("the seed does not belong to the time of day beside it");
  RecordedEvent& event = add(RecordedKind::kWallTime);
  event.value = secs;
  event.extra = static_cast<std::uint64_t>(usecs);
  return true;
}

}  // namespace

bool parse_recording(std::string_view text, Recording& recording, std::string& error) {
  recording = Recording{};
  RecordingParser parser(recording);
  return parser.parse(text, error);
}

bool read_recording(const std::string& path, Recording& recording, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    error = "cannot read " + path;
    return false;
  }
  return parse_recording(text.str(), recording, error);
}

}  // namespace kx
