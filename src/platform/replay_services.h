// The console and the frame clock of a replayed session: the screen is drawn
// as usual (on the terminal, or on a virtual screen that nobody sees), while
// every key, typed line, clock reading and database file is served from, or
// checked against, a recording.
//
// A replay ends early in one of four ways, each handed to the stop handler
// with one line that says where and why: the recording runs out (the session
// was cut off there), the recorded input ended, the program asks for
// something the recording does not hold at that point (out of step), or the
// viewer pressed a key. The handler ends the session and does not return.
#pragma once

#include <functional>
#include <string>

#include "platform/console.h"
#include "platform/file_names.h"
#include "platform/frame_clock.h"
#include "platform/replay_recording.h"

namespace kx {

struct ReplayStop {
  enum class Reason { kRecordingEnded, kEndOfInput, kOutOfStep, kStoppedByViewer };
  Reason reason = Reason::kRecordingEnded;
  std::string message;
};
using ReplayStopHandler = std::function<void(const ReplayStop&)>;

// Keeps a replay at the recorded pace: waits until the player's time of an
// event (milliseconds into the session) has come round again.
class ReplayPacer {
 public:
  virtual ~ReplayPacer() = default;
  virtual void wait_until(double session_ms) = 0;
};

// The replay's place in the recording, shared by the console, the clock and
// the database file watch.
class ReplayCursor final : public DatabaseFileWatch {
 public:
  ReplayCursor(const Recording& recording, ReplayStopHandler on_stop);

  void set_pacer(ReplayPacer* pacer) { pacer_ = pacer; }
  // Called before every key or typed line is served, with the screen as the
  // program left it for the player.
  void set_input_watch(std::function<void()> watch) { input_watch_ = std::move(watch); }

  void refreshed();
  bool key_test();
  int key();
  std::string line(std::size_t max_chars);
  bool clock_read(TimeOfDay& now);
  bool wall_time(TimeOfDay& now);
  void opened(const std::string& path) override;

  // After the program has finished: stops out of step when the recording
  // holds more of the session.
  void program_finished();

  long screen() const { return screen_; }
  // The place for messages: "screen 812 (line 40)".
  std::string place() const;
  const Recording& recording() const { return recording_; }

 private:
  const RecordedEvent& take(RecordedKind wanted, const char* asked);
  const RecordedEvent& take_input(RecordedKind wanted, const char* asked);
  void pace(const RecordedEvent& event);
  [[noreturn]] void stop(ReplayStop::Reason reason, const std::string& message);
  [[noreturn]] void out_of_step(const std::string& why);

  const Recording& recording_;
  ReplayStopHandler on_stop_;
  ReplayPacer* pacer_ = nullptr;
  std::function<void()> input_watch_;
  std::size_t next_ = 0;
  long screen_ = 0;
  int unanswered_key_tests_ = 0;
};

class ReplayingConsole final : public Console {
 public:
  ReplayingConsole(Console& screen, ReplayCursor& cursor) : screen_(screen), cursor_(cursor) {}

  void set_attr(int pc_attr) override { screen_.set_attr(pc_attr); }
  int current_attr() const override { return screen_.current_attr(); }
  void move_to(int row, int col) override { screen_.move_to(row, col); }
  void cursor_position(int& row, int& col) const override { screen_.cursor_position(row, col); }
  void write_text(std::string_view text) override { screen_.write_text(text); }
  void erase_screen() override { screen_.erase_screen(); }
  void clear_screen() override { screen_.clear_screen(); }
  void refresh_screen() override;
  void enter_key_mode() override { screen_.enter_key_mode(); }
  void enter_line_mode() override { screen_.enter_line_mode(); }
  void show_cursor(bool visible) override { screen_.show_cursor(visible); }
  int read_key() override { return cursor_.key(); }
  bool key_waiting() override { return cursor_.key_test(); }
  int read_line(std::string& text, std::size_t max_chars) override;
  void bell() override { screen_.bell(); }

 private:
  Console& screen_;
  ReplayCursor& cursor_;
};

class ReplayingClock final : public FrameClock {
 public:
  explicit ReplayingClock(ReplayCursor& cursor) : cursor_(cursor) {}

  bool read(TimeOfDay& now) override { return cursor_.clock_read(now); }
  bool wall_time(TimeOfDay& now) override { return cursor_.wall_time(now); }
  // The recorded readings already say how time went on; the pace of a
  // replay is kept by the pacer.
  void wait_for_next_tick() override {}

 private:
  ReplayCursor& cursor_;
};

}  // namespace kx
