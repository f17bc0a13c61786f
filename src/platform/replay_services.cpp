#include "platform/replay_services.h"

#include <cstdlib>
#include <filesystem>

#include "platform/recording_format.h"

namespace kx {
namespace {
// Far more "no key" answers in a row than any screen of the program asks for
// between two events.
constexpr int kMostUnansweredKeyTests = 10'000'000;
}  // namespace

ReplayCursor::ReplayCursor(const Recording& recording, ReplayStopHandler on_stop)
    : recording_(recording), on_stop_(std::move(on_stop)) {}

std::string ReplayCursor::place() const {
  int line = next_ < recording_.events.size() ? recording_.events[next_].line : recording_.last_line;
  return "screen " + std::to_string(screen_) + " (line " + std::to_string(line) + ")";
}

void ReplayCursor::stop(ReplayStop::Reason reason, const std::string& message) {
  on_stop_(ReplayStop{reason, message});
  std::abort();  // a stop handler ends the session; going on would serve input that is not there
}

void ReplayCursor::out_of_step(const std::string& why) {
  std::string message = "out of step at " + place() + ": " + why;
  if (recording_.version != KOLMATRAX_VERSION) message += " (recorded by version " + recording_.version + ")";
  stop(ReplayStop::Reason::kOutOfStep, message);
}

const RecordedEvent& ReplayCursor::take(RecordedKind wanted, const char* asked) {
  if (next_ == recording_.events.size()) {
    if (recording_.complete) {
      out_of_step(std::string("the program asks for ") + asked + ", but the recorded session ended here");
    }
    stop(ReplayStop::Reason::kRecordingEnded, "the recording ends at " + place() + ": the session was cut off there");
  }
  const RecordedEvent& event = recording_.events[next_];
  bool same = event.kind == wanted || (wanted == RecordedKind::kClockRead && event.kind == RecordedKind::kClockFailed) ||
              (wanted == RecordedKind::kWallTime && event.kind == RecordedKind::kWallFailed);
  if (!same) out_of_step(std::string("the program asks for ") + asked + ", the recording holds " + describe(event.kind));
  ++next_;
  unanswered_key_tests_ = 0;
  return event;
}

// Keys and lines may meet the recorded end of input instead.
const RecordedEvent& ReplayCursor::take_input(RecordedKind wanted, const char* asked) {
  if (input_watch_) input_watch_();
  if (next_ < recording_.events.size() && recording_.events[next_].kind == RecordedKind::kEndOfInput) {
    pace(recording_.events[next_]);
    stop(ReplayStop::Reason::kEndOfInput, "the recorded input ends at " + place());
  }
  const RecordedEvent& event = take(wanted, asked);
  pace(event);
  return event;
}

void ReplayCursor::pace(const RecordedEvent& event) {
  if (pacer_ != nullptr) pacer_->wait_until(event.at_ms);
}

void ReplayCursor::refreshed() {
  take(RecordedKind::kRefresh, "a screen refresh");
  ++screen_;
}

bool ReplayCursor::key_test() {
  if (next_ < recording_.events.size()) {
    const RecordedEvent& event = recording_.events[next_];
    if (event.kind == RecordedKind::kKeyTest && event.number == unanswered_key_tests_) {
      take(RecordedKind::kKeyTest, "a key test");
      return true;
    }
    // A program that only tests for keys would wait for ever for a key the
    // recording does not hold at this point.
    if (unanswered_key_tests_ >= kMostUnansweredKeyTests) {
      out_of_step("the program tests for a key more often than the recorded session did");
    }
  }
  ++unanswered_key_tests_;
  return false;
}

int ReplayCursor::key() { return take_input(RecordedKind::kKey, "a key").number; }

std::string ReplayCursor::line(std::size_t max_chars) {
  const RecordedEvent& event = take_input(RecordedKind::kLine, "a typed line");
  const std::string& text = recording_.texts[static_cast<std::size_t>(event.number)];
  if (text.size() > max_chars) {
    --next_;
    out_of_step("the program asks for a line of at most " + std::to_string(max_chars) +
                " characters, the recorded line holds " + std::to_string(text.size()));
  }
  return text;
}

bool ReplayCursor::clock_read(TimeOfDay& now) {
  const RecordedEvent& event = take(RecordedKind::kClockRead, "a clock reading");
  pace(event);
  if (event.kind == RecordedKind::kClockFailed) return false;
  now = time_of_microseconds(event.value);
  return true;
}

bool ReplayCursor::wall_time(TimeOfDay& now) {
  const RecordedEvent& event = take(RecordedKind::kWallTime, "the time of day");
  if (event.kind == RecordedKind::kWallFailed) return false;
  now = {event.value, static_cast<std::int64_t>(event.extra)};
  return true;
}

void ReplayCursor::opened(const std::string& path) {
  FileFingerprint print;
  if (!fingerprint_file(path, print)) return;  // unreadable: the recording skipped it too
  std::string name = std::filesystem::path(path).filename().string();
  if (next_ < recording_.events.size() && recording_.events[next_].kind == RecordedKind::kFile) {
    const RecordedEvent& event = recording_.events[next_];
    const std::string& recorded = recording_.texts[static_cast<std::size_t>(event.number)];
    if (recorded != name) out_of_step("the program opened " + name + ", the recorded session opened " + recorded);
    if (FileFingerprint{static_cast<std::uint64_t>(event.value), event.extra} != print) {
      out_of_step("the database file " + name + " differs from the one the session read");
    }
  }
  take(RecordedKind::kFile, ("the database file " + name).c_str());
}

void ReplayCursor::program_finished() {
  if (next_ < recording_.events.size()) {
    out_of_step(std::string("the program finished, the recording goes on with ") +
                describe(recording_.events[next_].kind));
  }
}

void ReplayingConsole::refresh_screen() {
  screen_.refresh_screen();
  cursor_.refreshed();
}

int ReplayingConsole::read_line(std::string& text, std::size_t max_chars) {
  text = cursor_.line(max_chars);
  return static_cast<int>(text.size());
}

}  // namespace kx
