// Recording and replaying the platform services: what is written down comes
// back exactly, a broken file is refused with the line named, and a replay
// that the program leaves stops with one line saying where and why.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/random.h"
#include "platform/recording_format.h"
#include "platform/recording_services.h"
#include "platform/replay_recording.h"
#include "platform/replay_services.h"
#include "platform/virtual_console.h"
#include "support/temp_folder.h"

namespace kx {
namespace {

using testing::file_text;
using testing::TempFolder;

TEST(RecordedTextTest, EscapesEveryAwkwardByteAndReadsItBack) {
  const std::string cases[] = {"", "47405", "two words", "100%", "say \"hi\"", std::string("\0\x7f\xff\n\t", 5),
                               "%41 stays as typed"};
  for (const std::string& text : cases) {
    std::string escaped = escape_recorded_text(text);
    EXPECT_EQ(escaped.find_first_of(" \"\n"), std::string::npos) << escaped;
    EXPECT_EQ(unescape_recorded_text(escaped), text) << escaped;
  }
  for (const char* broken : {"%", "%4", "%G1", "a b", "\"", "x\x01"}) {
    EXPECT_FALSE(unescape_recorded_text(broken).has_value()) << broken;
  }
}

TEST(RecordedTextTest, ClockReadingsKeepTheirMicroseconds) {
  for (std::int64_t us : {0LL, 1LL, 999999LL, 1000000LL, 1234567890123LL, -1LL, -1000001LL}) {
    TimeOfDay time = time_of_microseconds(us);
    EXPECT_GE(time.usecs, 0);
    EXPECT_LT(time.usecs, 1000000);
    EXPECT_EQ(microseconds_of(time), us);
  }
}

// A program's calls, made the same way on the recorded and on the replayed
// services, answers collected.
struct Answers {
  std::vector<long long> values;
  bool operator==(const Answers&) const = default;
};

// between_frames_and_end lets the player type ahead after the frames.
void play_session(Console& screen, FrameClock& clock, Answers& answers,
                  const std::function<void()>& between_frames_and_end = [] {}) {
  auto note = [&](long long value) { answers.values.push_back(value); };
  TimeOfDay now;
  note(clock.wall_time(now));
  note(now.secs * 1000000 + now.usecs);
  screen.refresh_screen();
  note(screen.read_key());
  std::string text;
  note(screen.read_line(text, 79));
  for (char ch : text) note(ch);
  screen.refresh_screen();
  for (int frame = 0; frame < 40; ++frame) {
    note(clock.read(now));
    note(microseconds_of(now));
    while (screen.key_waiting()) note(screen.read_key());
    screen.refresh_screen();
  }
  between_frames_and_end();
  note(screen.key_waiting());
  note(screen.key_waiting());
  note(screen.read_line(text, 10));
  for (char ch : text) note(ch);
  note(screen.read_key());
}

// The clock a real drive meets: mostly one tick a frame, sometimes the same
// reading twice, sometimes a long frame, once a failure and once backwards.
class UnevenClock final : public FrameClock {
 public:
  bool read(TimeOfDay& now) override {
    ++reads_;
    if (reads_ == 7) return false;
    static constexpr std::int64_t kSteps[] = {54925, 54925, 54925, 0, 54925, 1000000, 54926, 54925, 54924, -3};
    time_ += kSteps[reads_ % 10];
    now = time_of_microseconds(time_);
    return true;
  }
  bool wall_time(TimeOfDay& now) override {
    now = {1765650000, 123456};
    return true;
  }
  void wait_for_next_tick() override {}

 private:
  int reads_ = 0;
  std::int64_t time_ = 5'000'000'000LL;
};

struct ReplayStopped {
  ReplayStop stop;
};

ReplayStopHandler throw_stop() {
  return [](const ReplayStop& stop) { throw ReplayStopped{stop}; };
}

class RecordingRoundTrip : public ::testing::Test {
 protected:
  void record(const std::function<void(VirtualConsole&)>& script, bool finish = true) {
    VirtualConsole screen;
    script(screen);
    UnevenClock clock;
    RecordingWriter writer;
    std::string error;
    ASSERT_TRUE(writer.open(path, error)) << error;
    RecordingConsole recorded_screen(screen, writer);
    RecordingClock recorded_clock(clock, writer);
    play_session(recorded_screen, recorded_clock, recorded, [&] {
      screen.push_line("1234567890123");
      screen.push_key('z');
    });
    if (finish) writer.finish();
  }

  Answers replay() {
    Recording recording;
    std::string error;
    EXPECT_TRUE(read_recording(path, recording, error)) << error;
    VirtualConsole screen;
    ReplayCursor cursor(recording, throw_stop());
    ReplayingConsole replayed_screen(screen, cursor);
    ReplayingClock replayed_clock(cursor);
    Answers answers;
    play_session(replayed_screen, replayed_clock, answers);
    cursor.program_finished();
    return answers;
  }

  TempFolder folder;
  std::string path = (folder.path() / "session.kxr").string();
  Answers recorded;
};

void typical_player(VirtualConsole& screen) {
  screen.push_key('d');
  screen.push_line("47 405 %2 \"x\"");
  screen.push_keys("q");  // waiting before the first frame
  screen.push_key(kKeyUp);
  screen.push_key(kKeyEndOfInput);
  // After the frames, "1234567890123": longer than the 10 asked, the rest
  // dropped; then a key.
}

TEST_F(RecordingRoundTrip, AReplayAnswersEveryCallAsTheRecordedSessionWasAnswered) {
  record(typical_player);
  EXPECT_EQ(replay(), recorded);
  std::string text = file_text(path);
  EXPECT_EQ(text.rfind("kolmatrax-recording 1\nversion ", 0), 0u) << text;
  std::string seed_line = "\ns " + std::to_string(seed_from_time_of_day(1765650000, 123456)) + " 1765650000 123456\n";
  EXPECT_NE(text.find(seed_line), std::string::npos) << "the seed and the time it came from:\n" << text;
  EXPECT_NE(text.find("\nend\n"), std::string::npos);
}

TEST_F(RecordingRoundTrip, AFrameOfADriveTakesAFewBytes) {
  record(typical_player);
  std::string text = file_text(path);
  // 40 frames, each a refresh and a clock reading, among them the odd ones.
  EXPECT_LT(text.size(), 400u) << text;
  EXPECT_NE(text.find("/+/+"), std::string::npos) << "a frame of one tick is two characters: " << text;
}

TEST_F(RecordingRoundTrip, ARecordingCutOffMidSessionReplaysToWhereItEnds) {
  record(typical_player, /*finish=*/false);
  // A session that never finished leaves whole lines and no "end"; the last
  // two lines are lost, as with a crash between two flushes.
  std::string text = file_text(path);
  ASSERT_EQ(text.find("\nend\n"), std::string::npos);
  std::size_t last = text.rfind('\n', text.size() - 2);
  last = text.rfind('\n', last - 1);
  std::ofstream(path, std::ios::trunc) << text.substr(0, last + 1);
  try {
    replay();
    FAIL() << "the replay went past the end of the recording";
  } catch (const ReplayStopped& stopped) {
    EXPECT_EQ(stopped.stop.reason, ReplayStop::Reason::kRecordingEnded) << stopped.stop.message;
  }
}

TEST(RecordingWriterTest, AFileThatCannotBeWrittenIsReportedByName) {
  RecordingWriter writer;
  std::string error;
  EXPECT_FALSE(writer.open("/nonexistent-folder/session.kxr", error));
  EXPECT_NE(error.find("/nonexistent-folder/session.kxr"), std::string::npos) << error;
}

// A console whose input ends the program inside a read, as the terminal's
// does when the input is closed.
class EndingConsole final : public Console {
 public:
  void set_attr(int) override {}
  int current_attr() const override { return 0; }
  void move_to(int, int) override {}
  void cursor_position(int& row, int& col) const override { row = col = 0; }
  void write_text(std::string_view) override {}
  void erase_screen() override {}
  void clear_screen() override {}
  void refresh_screen() override {}
  void enter_key_mode() override {}
  void enter_line_mode() override {}
  void show_cursor(bool) override {}
  int read_key() override { std::exit(0); }
  bool key_waiting() override { return false; }
  int read_line(std::string&, std::size_t) override { std::exit(0); }
  void bell() override {}
};

TEST(RecordingWriterTest, TheEndOfInputInsideAReadIsWrittenDown) {
  TempFolder folder;
  std::string path = (folder.path() / "ended.kxr").string();
  EXPECT_EXIT(
      {
        RecordingWriter writer;
        std::string error;
        if (!writer.open(path, error)) std::exit(3);
        EndingConsole ending;
        RecordingConsole screen(ending, writer);
        screen.refresh_screen();
        screen.read_key();
      },
      ::testing::ExitedWithCode(0), "");
  std::string text = file_text(path);
  EXPECT_NE(text.find("\nt 0 /\ne 1 "), std::string::npos) << text;
  Recording recording;
  std::string error;
  ASSERT_TRUE(parse_recording(text, recording, error)) << error;
  ASSERT_EQ(recording.events.size(), 2u);
  EXPECT_EQ(recording.events[1].kind, RecordedKind::kEndOfInput);
  EXPECT_FALSE(recording.complete);
}

constexpr const char* kHeader = "kolmatrax-recording 1\nversion test\n";

TEST(RecordingReaderTest, ABrokenRecordingIsRefusedWithTheLineNamed) {
  struct Case {
    std::string text;
    const char* error;
  };
  const std::string h = kHeader;
  const Case cases[] = {
      {"", "line 1: the recording ends before its header"},
      {"hello\n", "line 1: this is not a KOLMATRAX recording"},
      {"kolmatrax-recording 2\nversion 9\n", "line 1: recording format 2 is not one this program reads"},
      {"kolmatrax-recording 1\nwho knows\n", "line 2: the program's version is missing"},
      {h + "t 0 /:5\nt 1 /=", "line 4: the line is cut off"},
      {h + "t 0 /\nt 0 /\n", "line 4: the line is dated screen 0, but the events before it end at screen 1"},
      {h + "t 0 =\n", "line 3: a clock reading relative to none before it at \"=\""},
      {h + "t 0 :12x\n", "line 3: an unknown token at \"x\""},
      {h + "t 0 k\n", "line 3: a key without its code"},
      {h + "l 0 5 hello\n", "line 3: the typed text is not in quotes"},
      {h + "l 0 5 \"a%zz\"\n", "line 3: the typed text holds a broken escape"},
      {h + "f 0 KX.gra 12\n", "line 3: a file line holds"},
      {h + "s 1 1000 0\n", "line 3: the seed does not belong to the time of day"},
      {h + "end\nt 0 /\n", "line 4: the recording goes on after the end of its session"},
      {h + "jump 3\n", "line 3: unknown line \"jump\""},
      {h + "o turbo\n", "line 3: an unknown option of the session"},
  };
  for (const Case& c : cases) {
    Recording recording;
    std::string error;
    EXPECT_FALSE(parse_recording(c.text, recording, error)) << c.text;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error << "\nfor:\n" << c.text;
  }
  Recording recording;
  std::string error;
  EXPECT_TRUE(parse_recording(h + "# a comment\n\ns - \nt 0 /:7=+!?k97\nend\n", recording, error)) << error;
  EXPECT_FALSE(recording.autopilot);
  Recording demonstration;
  EXPECT_TRUE(parse_recording(h + "o autopilot\ns - \nt 0 /\nend\n", demonstration, error)) << error;
  EXPECT_TRUE(demonstration.autopilot) << "a demonstration drive replays with the autopilot";
}

// The program's calls, one letter each: r refresh, c clock, k key, l line,
// ? key test, f opening the file KX.gra, F the program finishing.
void program_calls(ReplayCursor& cursor, const std::string& calls) {
  TimeOfDay now;
  for (char call : calls) {
    switch (call) {
      case 'r': cursor.refreshed(); break;
      case 'c': cursor.clock_read(now); break;
      case 'k': cursor.key(); break;
      case 'l': cursor.line(5); break;
      case '?': cursor.key_test(); break;
      case 'f': cursor.opened("KX.gra"); break;
      case 'F': cursor.program_finished(); break;
    }
  }
}

TEST(ReplayCursorTest, AProgramThatLeavesTheRecordingStopsWithWhereAndWhy) {
  TempFolder folder;
  {
    std::ofstream out("KX.gra", std::ios::binary);
    out << "gradients";
  }
  FileFingerprint gradients;
  ASSERT_TRUE(fingerprint_file("KX.gra", gradients));
  std::string file_line = "f 1 KX.gra " + std::to_string(gradients.size) + " " + std::to_string(gradients.hash) + "\n";
  struct Case {
    std::string body;
    const char* calls;
    ReplayStop::Reason reason;
    const char* message;
  };
  using R = ReplayStop::Reason;
  const Case cases[] = {
      {"t 0 /:5\nend\n", "rk", R::kOutOfStep,
       "out of step at screen 1 (line 3): the program asks for a key, the recording holds a clock reading"},
      {"t 0 k97\nend\n", "r", R::kOutOfStep, "out of step at screen 0 (line 3): the program asks for a screen refresh"},
      {"t 0 /\nend\n", "rc", R::kOutOfStep,
       "out of step at screen 1 (line 4): the program asks for a clock reading, but the recorded session ended here"},
      {"t 0 /\n", "rc", R::kRecordingEnded, "the recording ends at screen 1 (line 3): the session was cut off there"},
      {"t 0 /\ne 1 0\n", "rk", R::kEndOfInput, "the recorded input ends at screen 1 (line 4)"},
      {"t 0 /\nl 1 0 \"toolong\"\nend\n", "rl", R::kOutOfStep,
       "out of step at screen 1 (line 4): the program asks for a line of at most 5 characters"},
      {"t 0 /\nf 1 KX.gra 9 1\nend\n", "rf", R::kOutOfStep,
       "out of step at screen 1 (line 4): the database file KX.gra differs from the one the session read"},
      {"t 0 /\nf 1 KX.plc 9 1\nend\n", "rf", R::kOutOfStep, "out of step at screen 1 (line 4): the program opened KX.gra"},
      {"t 0 /?2k97\nend\n", "r??k", R::kOutOfStep,
       "out of step at screen 1 (line 3): the program asks for a key, the recording holds a key waiting"},
      {"t 0 /:5\nend\n", "rF", R::kOutOfStep,
       "out of step at screen 1 (line 3): the program finished, the recording goes on with a clock reading"},
  };
  for (const Case& c : cases) {
    Recording recording;
    std::string error;
    ASSERT_TRUE(parse_recording(kHeader + c.body, recording, error)) << error;
    ReplayCursor cursor(recording, throw_stop());
    try {
      program_calls(cursor, c.calls);
      ADD_FAILURE() << "no stop for " << c.body;
    } catch (const ReplayStopped& stopped) {
      EXPECT_EQ(stopped.stop.reason, c.reason) << stopped.stop.message;
      EXPECT_EQ(stopped.stop.message.rfind(c.message, 0), 0u) << "got: " << stopped.stop.message;
    }
  }
  // A program that does nothing but test for a key the recording does not
  // hold stops instead of waiting for ever.
  {
    Recording recording;
    std::string error;
    ASSERT_TRUE(parse_recording(kHeader + std::string("t 0 /k97\nend\n"), recording, error)) << error;
    ReplayCursor cursor(recording, throw_stop());
    cursor.refreshed();
    try {
      while (!cursor.key_test()) {
      }
      ADD_FAILURE() << "a key test answered yes";
    } catch (const ReplayStopped& stopped) {
      EXPECT_EQ(stopped.stop.message,
                "out of step at screen 1 (line 3): the program tests for a key more often than the recorded session did "
                "(recorded by version test)");
    }
  }
  // The same file, unchanged, is what the session read.
  Recording recording;
  std::string error;
  ASSERT_TRUE(parse_recording(kHeader + std::string("t 0 /?2k97\n") + file_line + "end\n", recording, error)) << error;
  ReplayCursor cursor(recording, throw_stop());
  EXPECT_NO_THROW(program_calls(cursor, "r???kfF"));
}

}  // namespace
}  // namespace kx
