#include "sim/cab_controls.h"

#include <gtest/gtest.h>

#include "platform/virtual_console.h"
#include "sim/cab_mode.h"
#include "sim/run_events.h"
#include "support/virtual_platform.h"

namespace kx {
namespace {

class CabControls : public testing::WithVirtualPlatform {
 protected:
  // One frame of the controls with the keys typed since the last one.
  void keys(std::string_view typed, float time_step = 0.05f, float time_factor = 1.0f) {
    screen.push_keys(typed);
    control_keys(power_trip, power_notch, max_cont, brake_handle, time_step, time_factor, aws_status, speed,
                 run_state, fast_wait);
  }
  int power_trip = 0;
  int power_notch = 0;
  int max_cont = 4;
  int brake_handle = BRAKE_RUNNING;
  int aws_status = kAwsNone;
  float speed = 0.0f;
  int run_state = 1;
  int fast_wait = 0;
};

TEST_F(CabControls, PowerControllerKeys) {
  struct Case {
    const char* typed;
    int tripped;
    int notch_after;
  } cases[] = {
      {"3", 0, 3}, {"#", 0, 3},  {"@", 0, 2},   {"(", 0, 0},  // shifted 9 is above max_cont 4
      {"5", 0, 0}, {"4.", 0, 4}, {"....", 0, 4}, {"4,", 0, 3}, {"4<<<<<", 0, 0},
      {"4)", 0, 0}, {"2>", 0, 3},
      // While tripped only shutting off works.
      {"3", 1, 0}, {".", 1, 0},  {"4O3", 1, 3},
  };
  for (const Case& c : cases) {
    power_notch = 0;
    power_trip = 0;
    if (c.tripped == 1) {
      keys("2");
      power_trip = 1;
      keys(",,0");
      EXPECT_EQ(power_notch, 0) << "0 and , work while tripped";
    }
    keys(c.typed);
    EXPECT_EQ(power_notch, c.notch_after) << "keys " << c.typed << (c.tripped ? " tripped" : "");
  }
  EXPECT_EQ(power_trip, 0) << "O resets the trip";
}

TEST_F(CabControls, BrakeHandleMovesOneStepAKeyWithinItsPositions) {
  keys("WWWWWW");
  EXPECT_EQ(brake_handle, BRAKE_EMERGENCY);
  keys("qq");
  EXPECT_EQ(brake_handle, BRAKE_FIRST_APP);
  keys("Qw");
  EXPECT_EQ(brake_handle, BRAKE_FIRST_APP);
}

TEST_F(CabControls, ReleaseSpringsBackAfterHalfASecondOfRealTimeAtAnyTimeFactor) {
  for (float factor : {1.0f, 4.0f}) {
    brake_handle = BRAKE_RUNNING;
    keys("Q", 0.1f * factor, factor);  // 1 tenth
    EXPECT_EQ(brake_handle, BRAKE_RELEASE);
    for (int i = 0; i < 3; ++i) keys("", 0.1f * factor, factor);  // 4 tenths
    EXPECT_EQ(brake_handle, BRAKE_RELEASE);
    keys("", 0.15f * factor, factor);  // 5.5 tenths
    EXPECT_EQ(brake_handle, BRAKE_RUNNING) << "factor " << factor;
  }
}

TEST_F(CabControls, AwsAcknowledgement) {
  struct Case {
    int status;
    float speed;
    int after;
  } cases[] = {{kAwsCaution, 60.0f, kAwsCancelled},
               {kAwsTripped, 0.5f, kAwsTripped},  // not while the train moves
               {kAwsTripped, 0.0f, kAwsCancelled},
               {kAwsNone, 0.0f, kAwsNone},
               {kAwsClear, 0.0f, kAwsClear}};
  for (const Case& c : cases) {
    aws_status = c.status;
    speed = c.speed;
    keys(" ");
    EXPECT_EQ(aws_status, c.after) << c.status << " at " << c.speed;
  }
}

TEST_F(CabControls, FastForwardLastsTwoFrames) {
  keys("f");
  EXPECT_EQ(fast_wait, 2);
  keys("");
  EXPECT_EQ(fast_wait, 1);
  keys("");
  EXPECT_EQ(fast_wait, 0);
  keys("");
  EXPECT_LT(fast_wait, 1);
}

TEST_F(CabControls, OtherKeysAreIgnoredAndEveryWaitingKeyIsTaken) {
  screen.push_key(kKeyUp);
  keys("zZ9xS3");
  EXPECT_EQ(power_notch, 3);
  EXPECT_EQ(screen.keys_left(), 0u);
  EXPECT_EQ(run_state, 1);
}

TEST_F(CabControls, PauseWaitsForCapitalXToQuitOrRToResume) {
  speaker.tone(200);
  keys("Pxq3r2");  // lower-case x and other keys do nothing in the pause
  EXPECT_EQ(run_state, 1);
  EXPECT_EQ(power_notch, 2);
  EXPECT_EQ(brake_handle, BRAKE_RUNNING);
  EXPECT_EQ(speaker.sounding, 200);
  int refreshes = screen.refreshes();
  keys("pX");
  EXPECT_EQ(run_state, 0);
  EXPECT_EQ(speaker.sounding, 0);
  EXPECT_EQ(screen.refreshes(), refreshes) << "nothing is shown while paused";
}

// Row 1, which no instrument uses, says who drives and, in the pause, which
// keys end it. The terminal shows what was drawn before it waits for a key,
// so the pause needs no refresh of its own.
TEST_F(CabControls, ModeRowShowsTheSessionAndThePauseKeys) {
  struct Case {
    CabModeState mode;
    const char* row;
  } cases[] = {
      {{false, false}, ""},
      {{true, false}, "    AUTOPILOT DRIVING - P pauses"},
      {{false, true}, "    REPLAY - any key stops it"},
      {{true, true}, "    REPLAY OF AN AUTOPILOT DRIVE - any key stops it"},
  };
  auto mode_row = [this] {
    std::string row = screen.drawn_text(kModeRow, 0, kScreenCols);
    return row.erase(row.find_last_not_of(' ') + 1);
  };
  for (const Case& c : cases) {
    cab_mode_state() = c.mode;
    screen.set_attr(kCabColour);
    draw_mode_line();
    EXPECT_EQ(mode_row(), c.row);
    screen.push_keys("p");
    EXPECT_THROW(keys(""), ScriptEnded) << "the pause waits for a key";
    EXPECT_EQ(mode_row(), "    PAUSED - R resumes, X (capital) ends the drive");
    EXPECT_EQ(screen.drawn()[kModeRow][0].attr, kCabColour);
    EXPECT_EQ(screen.drawn()[kModeRow][4].attr, 0x70);
    keys("pr");
    EXPECT_EQ(mode_row(), c.row) << "R puts the mode back";
  }
  cab_mode_state() = CabModeState{};
}

}  // namespace
}  // namespace kx
