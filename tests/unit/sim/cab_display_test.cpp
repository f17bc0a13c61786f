#include "sim/cab_display.h"

#include <gtest/gtest.h>

#include <array>

#include "sim/run_events.h"
#include "support/sim_fixture.h"
#include "support/virtual_platform.h"

namespace kx {
namespace {

class CabScreen : public testing::WithVirtualPlatform {
 protected:
  void draw(std::array<int, 4> numbers) {
    screen.set_attr(kCabColour);
    LocoRecord loco = testing::sim_test_loco();
    loco.max_speed = 95;
    draw_screen(loco, numbers);
    screen.refresh_screen();
  }
};

TEST_F(CabScreen, HeaderShowsTheRunningNumbersUpToTheFirstZero) {
  struct Case {
    std::array<int, 4> numbers;
    int column;
    const char* text;
  } cases[] = {
      {{0, 47001, 0, 0}, 28, " (MAX SPEED  95 MPH) "},
      {{47401, 0, 0, 0}, 25, "  47401 (MAX SPEED  95 MPH) "},
      {{47401, 47402, 0, 47404}, 20, "  47401 +  47402 (MAX SPEED  95 MPH) "},
      {{1, 2, 3, 0}, 16, "      1 +      2 +      3 (MAX SPEED  95 MPH) "},
      {{314201, 314202, 314203, 314204}, 11, " 314201 + 314202 + 314203 + 314204 (MAX SPEED  95 MPH) "},
  };
  for (const Case& c : cases) {
    draw(c.numbers);
    std::string header = c.text;
    int width = c.column + static_cast<int>(header.size());
    EXPECT_EQ(screen.text(0, 0, width), std::string(static_cast<std::size_t>(c.column), ' ') + header);
    EXPECT_EQ(screen.attr_at(0, c.column), kAlertColour);
    EXPECT_EQ(screen.attr_at(0, c.column - 1), kCabColour);
    EXPECT_EQ(screen.attr_at(0, c.column + static_cast<int>(header.size())), kCabColour);
  }
}

TEST_F(CabScreen, FixedFrameAndInstrumentBand) {
  draw({47401, 0, 0, 0});
  EXPECT_EQ(screen.text(2, 3, 14), "POWER SETTING:");
  EXPECT_EQ(screen.text(2, 59, 4), "AWS:");
  EXPECT_EQ(screen.text(3, 3, 14), "BRAKE HANDLE :");
  EXPECT_EQ(screen.text(3, 51, 12), "BRAKE GAUGE:");
  EXPECT_EQ(screen.text(5, 5, 9), "COMMENTS:");
  EXPECT_EQ(screen.text(7, 0, 80),
            "   TIME NOW:                    SPEED:     MPH          MILEAGE:                ");
  EXPECT_EQ(screen.text(9, 3, 11), "GRADIENT  :");
  EXPECT_EQ(screen.text(10, 3, 11), "LINE SPEED:");
  for (int row : {6, 7, 8}) {
    for (int col : {0, 40, 79}) EXPECT_EQ(screen.attr_at(row, col), kInstrumentBand) << row << "," << col;
  }
  EXPECT_EQ(screen.attr_at(24, 79), kCabColour) << "the rest of the screen is blue";
  EXPECT_EQ(screen.attr_at(9, 3), kCabColour);
}

class Instruments : public testing::WithVirtualPlatform {
 protected:
  void show(int first_frame = 0) {
    display(first_frame, notch, air_brakes, brake_level, brake_handle, aws_status, speed, clock_now, mileage, 300);
    screen.refresh_screen();
    ++speaker.mark;
  }
  int notch = 0;
  int air_brakes = 1;
  float brake_level = 100.0f;
  int brake_handle = BRAKE_RUNNING;
  int aws_status = kAwsNone;
  int speed = 0;
  int clock_now = 10 * 3600 - 60;
  float mileage = 0.15f;
};

TEST_F(Instruments, FirstFrameDrawsEveryFieldWithoutTheBell) {
  screen.set_attr(kCabColour);
  show(1);
  EXPECT_EQ(screen.text(2, 18, 1), "0");
  EXPECT_EQ(screen.text(3, 18, 9), "RUNNING  ");
  EXPECT_EQ(screen.text(3, 64, 6), " 0 lbs");  // the brakes start fully applied
  EXPECT_EQ(screen.text(2, 64, 9), "CLEAR    ");
  EXPECT_EQ(screen.text(7, 39, 3), "  0");
  EXPECT_EQ(screen.text(7, 65, 11), "0.15 (299) ");
  EXPECT_EQ(screen.text(7, 13, 8), "09:59:00");
  EXPECT_EQ(screen.attr_at(7, 13), kInstrumentBand);
  EXPECT_EQ(screen.attr_at(2, 64), kCabColour);
  EXPECT_TRUE(speaker.changes.empty());
  EXPECT_EQ(screen.current_attr(), kCabColour);
}

TEST_F(Instruments, FieldsAreRewrittenOnlyWhenTheirValueChanges) {
  show(1);
  for (int row : {2, 3, 7}) screen.print_at(row, 0, "%80s", "");
  show();
  EXPECT_EQ(screen.row_text(2), "") << "nothing changed, nothing written";
  clock_now += 1;
  notch = 3;
  show();
  EXPECT_EQ(screen.text(2, 18, 1), "3");
  EXPECT_EQ(screen.text(7, 13, 8), "09:59:01");
  EXPECT_EQ(screen.text(3, 18, 9), "         ");
}

TEST_F(Instruments, GaugesOfAirAndVacuumBrakes) {
  struct Case {
    int air;
    float level;
    const char* text;
  } cases[] = {{1, 0.0f, "75 lbs"}, {1, 50.0f, "37 lbs"}, {1, 99.0f, " 0 lbs"},
               {0, 0.0f, "22 ins"}, {0, 50.0f, "11 ins"}, {0, 100.0f, " 0 ins"}};
  show(1);
  for (const Case& c : cases) {
    air_brakes = c.air;
    brake_level = c.level;
    show();
    EXPECT_EQ(screen.text(3, 64, 6), c.text) << c.level;
  }
}

TEST_F(Instruments, BrakeHandlePositions) {
  const char* texts[] = {"RELEASE  ", "RUNNING  ", "1ST APP  ", "SERVICE  ", "EMERGENCY"};
  show(1);
  for (int handle : {0, 2, 3, 4, 1}) {
    brake_handle = handle;
    show();
    EXPECT_EQ(screen.text(3, 18, 9), texts[handle]);
  }
  brake_handle = 5;
  show();
  EXPECT_EQ(screen.text(3, 18, 22), "Incorrect brake handle");
}

TEST_F(Instruments, ClearIndicationRingsTheBellForFiveFrames) {
  show(1);
  aws_status = kAwsClear;
  show();  // frame 0 of the bell
  for (int i = 0; i < 5; ++i) show();
  ASSERT_EQ(speaker.changes.size(), 2u);
  EXPECT_EQ(speaker.changes[0].hz, 900);
  EXPECT_EQ(speaker.changes[0].mark, 1);
  EXPECT_EQ(speaker.changes[1].hz, 0);
  EXPECT_EQ(speaker.changes[1].mark, 6);
  EXPECT_EQ(screen.text(2, 64, 9), "CLEAR    ");
}

TEST_F(Instruments, CautionSoundsTheHornUntilCancelledAndTrippedKeepsIt) {
  show(1);
  aws_status = kAwsCaution;
  show();
  EXPECT_EQ(screen.text(2, 64, 9), " CAUTION ");
  EXPECT_EQ(screen.attr_at(2, 64), kAwsCautionColour);
  EXPECT_EQ(speaker.sounding, 200);
  aws_status = kAwsTripped;
  for (int i = 0; i < 10; ++i) show();
  EXPECT_EQ(screen.text(2, 64, 9), "TRIPPED  ");
  EXPECT_EQ(screen.attr_at(2, 64), kAlertColour);
  EXPECT_EQ(screen.attr_at(2, 71), kCabColour);
  EXPECT_EQ(speaker.sounding, 200) << "the horn goes on while tripped";
  aws_status = kAwsCancelled;
  show();
  EXPECT_EQ(screen.text(2, 64, 9), "CANCELLED");
  EXPECT_EQ(speaker.sounding, 0);
}

TEST_F(Instruments, HornStartingWhileTheBellRingsIsNotCutShort) {
  show(1);
  aws_status = kAwsClear;
  show();
  show();
  aws_status = kAwsCaution;
  for (int i = 0; i < 8; ++i) show();
  EXPECT_EQ(speaker.sounding, 200);
}

TEST_F(Instruments, ClockMileageAndSpeedFormats) {
  struct Case {
    int clock;
    const char* shown;
  } clocks[] = {{0, "00:00:00"}, {86399, "23:59:59"}, {3600 + 60 + 1, "01:01:01"}, {36000 + 600 + 10, "10:10:10"}};
  show(1);
  for (const auto& c : clocks) {
    clock_now = c.clock;
    show();
    EXPECT_EQ(screen.text(7, 13, 8), c.shown);
  }
  mileage = 299.5f;
  show();
  EXPECT_EQ(screen.text(7, 65, 11), "299.50 (0) ");
  mileage = 301.25f;
  show();
  EXPECT_EQ(screen.text(7, 65, 12), "301.25 (-1) ");
  speed = -2;
  show();
  EXPECT_EQ(screen.text(7, 39, 3), " -2");
  EXPECT_EQ(screen.attr_at(7, 39), kInstrumentBand);
}

}  // namespace
}  // namespace kx
