#include "sim/judge.h"

#include <gtest/gtest.h>

#include "support/virtual_platform.h"

namespace kx {
namespace {

class Judge : public testing::WithVirtualPlatform {
 protected:
  void SetUp() override {
    EventWord start = EV_RUN_START;
    kolm_error(start, 60, 0, 150, 100, 0);
  }
  // One frame of the judge; the S key answers a screen if one is shown.
  int judge(int speed, EventWord raised = 0, int line_speed = 60, int pws_limit = 150, int max_train_speed = 100) {
    screen.push_key('S');
    events = raised;
    int result = kolm_error(events, line_speed, speed, pws_limit, max_train_speed, minutes_late);
    shown = screen.keys_left() == 0;
    while (screen.keys_left() > 0) screen.read_key();
    return result;
  }
  float penalty() const { return judge_state().penalty; }
  const PenaltyMarks& marks() const { return judge_state().marks; }

  EventWord events = 0;
  int minutes_late = 0;
  bool shown = false;  // a screen took the S key
};

TEST_F(Judge, RunStartClearsTheMarksAndDropsTheFirstFramesEvents) {
  judge(65, EV_WRONG_STOP);
  ASSERT_GT(penalty(), 0.0f);
  EventWord start = EV_RUN_START | EV_SIGNAL_AT_DANGER | EV_AWS_BRAKE;
  EXPECT_EQ(kolm_error(start, 60, 0, 150, 100, 0), 1);
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(penalty(), 0.0f);
  EXPECT_EQ(marks().wrong_stop_pen, 0);
  EXPECT_EQ(marks().speeding_pen, 0);
}

TEST_F(Judge, SpeedThresholdsAgainstTheLowestLimit) {
  struct Case {
    int speed, line_speed, pws_limit, max_train_speed;
    int result;
    float points;
  } cases[] = {
      {64, 60, 150, 100, 1, 0.0f},  {65, 60, 150, 100, 1, 0.1f}, {69, 60, 150, 100, 1, 0.1f},
      {70, 60, 150, 100, 0, 0.1f},  // dismissed, and the minor penalty still counted
      {29, 90, 20, 100, 1, 0.1f},   {30, 90, 20, 100, 0, 0.1f},  // a PWS under the line speed
      {85, 100, 150, 80, 1, 0.1f},  {90, 125, 150, 80, 0, 0.1f},  // the train's own maximum
      {0, -1, -1, -1, 1, 0.0f},      // nothing below 0 mph
      {-1, 60, 150, 100, 1, 0.05f}, {-2, 60, 150, 100, 1, 0.05f}, {-3, 60, 150, 100, 0, 0.05f},
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_EQ(judge(c.speed, 0, c.line_speed, c.pws_limit, c.max_train_speed), c.result) << c.speed << " mph";
    EXPECT_FLOAT_EQ(penalty(), c.points) << c.speed << " mph";
    EXPECT_EQ(shown, c.result == 0);
  }
}

TEST_F(Judge, SpeedAndRollingPenaltiesCostEveryFrame) {
  for (int i = 0; i < 10; ++i) judge(66);
  for (int i = 0; i < 10; ++i) judge(-1);
  EXPECT_NEAR(penalty(), 1.5f, 1e-4f);
  EXPECT_EQ(marks().speeding_pen, 1);
  EXPECT_EQ(marks().rolling_pen, 1);
}

TEST_F(Judge, OneOffEventsCostTheirPointsAndAreSpent) {
  struct Case {
    EventWord bit;
    float points;
    int PenaltyMarks::*mark;
  } cases[] = {
      {EV_WRONG_STOP, 20.0f, &PenaltyMarks::wrong_stop_pen},
      {EV_NEUTRAL_POWER, 10.0f, &PenaltyMarks::power_on_pen},
      {EV_OVERLOAD_TRIP, 10.0f, &PenaltyMarks::overload_pen},
      {EV_OVERSPEED_TRIP, 15.0f, &PenaltyMarks::overspeed_pen},
      {EV_AWS_BRAKE, 35.0f, &PenaltyMarks::aws_pen},
      {EV_EMERGENCY_STOP, 1.0f, &PenaltyMarks::brakes_pen},
      {EV_HIGH_POWER, 0.1f, &PenaltyMarks::high_power_pen},
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_EQ(judge(40, c.bit), 1);
    EXPECT_FLOAT_EQ(penalty(), c.points);
    EXPECT_EQ(marks().*c.mark, 1);
    EXPECT_EQ(events, 0u);
  }
}

TEST_F(Judge, TimingChecksByMinutesLateOrEarly) {
  struct Case {
    int minutes_late;
    float points;
    int PenaltyMarks::*mark;
  } cases[] = {
      {3, 0.0f, nullptr},
      {4, 0.5f, &PenaltyMarks::minor_late_pen},
      {10, 0.5f, &PenaltyMarks::minor_late_pen},
      {11, 5.0f, &PenaltyMarks::major_late_pen},
      {-5, 0.0f, nullptr},
      {-6, 1.0f, &PenaltyMarks::minor_early_pen},
      {-10, 1.0f, &PenaltyMarks::minor_early_pen},
      {-11, 2.5f, &PenaltyMarks::major_early_pen},
  };
  for (const Case& c : cases) {
    SetUp();
    minutes_late = c.minutes_late;
    judge(40, EV_TIMING_CHECK);
    EXPECT_FLOAT_EQ(penalty(), c.points) << c.minutes_late;
    if (c.mark != nullptr) {
      EXPECT_EQ(marks().*c.mark, 1) << c.minutes_late;
    }
    EXPECT_EQ(events, 0u);
  }
  SetUp();
  minutes_late = 30;
  judge(40);
  EXPECT_EQ(penalty(), 0.0f) << "lateness counts only at a timing point";
}

TEST_F(Judge, MajorBreachesInOrderOnlyTheFirstIsShownAndTheirBitsStay) {
  struct Case {
    EventWord raised;
    int speed;
    const char* reason;
  } cases[] = {
      {EV_SIGNAL_AT_DANGER | EV_STATION_OVERRUN | EV_NO_RIGHT_AWAY, 0,
       "STARTING WITHOUT THE APPROPRIATE RIGHT AWAY SIGNAL"},
      {EV_SIGNAL_AT_DANGER | EV_STATION_OVERRUN, 0, "OVER RUNNING A SCHEDULED STATION STOP"},
      {EV_SIGNAL_AT_DANGER | EV_END_OF_RUN, 75, "OVER RUNNING A SIGNAL SHOWING A DANGER ASPECT"},
      {EV_END_OF_RUN, 75, "EXCEEDING THE SPEED LIMIT BY AN EXCESSIVE MARGIN"},
      {EV_END_OF_RUN, -3, "ALLOWING THE TRAIN TO ROLL BACKWARDS"},
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_EQ(judge(c.speed, c.raised), 0);
    EXPECT_NE(screen.row_text(9).find(c.reason), std::string::npos) << screen.dump();
    EXPECT_EQ(events, c.raised);
  }
}

TEST_F(Judge, EndOfRunShowsTheReportBeforeTheSameFramesPenalties) {
  judge(0, EV_EMERGENCY_STOP);
  EXPECT_EQ(judge(0, EV_END_OF_RUN | EV_WRONG_STOP), 0);
  EXPECT_EQ(screen.text(1, 25, 30), " SUCCESSFUL COMPLETION OF RUN ");
  EXPECT_NE(screen.row_text(4).find("99.0%"), std::string::npos) << screen.dump();
  EXPECT_EQ(screen.row_text(7), "    Stopping with the use of an emergency brake application.");
  EXPECT_EQ(screen.row_text(8), "");
  EXPECT_FLOAT_EQ(penalty(), 21.0f) << "counted after the report";
}

class RunScreens : public testing::WithVirtualPlatform {
 protected:
  void SetUp() override { screen.push_key('S'); }
};

TEST_F(RunScreens, DismissalScreenExactly) {
  speaker.tone(200);
  screen.push_keys("sS");  // the first s already answers
  screen.read_key();
  sacking(SACK_ROLL_BACK);
  EXPECT_EQ(speaker.sounding, 0);
  const char* expected[25] = {
      "",
      "                           MAJOR BREACH OF RULE BOOK",
      "",
      "",
      "  You have been removed from the controls of your train for safety reasons.",
      "  You will be suspended from your position of driver pending an official",
      "  enquiry. You will also be asked to submit a full statement to the railway",
      "  inspectorate, regarding this breach of regulations, which for the record was;",
      "",
      "                    ALLOWING THE TRAIN TO ROLL BACKWARDS",
      "",
      "  As a driver you are responsible, for the safety of your train, and its",
      "  occupants. Maintaining safety is of prime importance on the railway,",
      "  and this should be borne in mind, should you be allowed back to the",
      "  controls of a train again.",
      "",
      "  The on-board railway inspector will be making a full report, into this",
      "  incident, and the findings will be used to decide your future as a",
      "  locomotive driver.",
      "",
      "",
      "  Press `S' to return to the main KOLMATRAX menu.",
      "",
      "",
      "",
  };
  for (int row = 0; row < 25; ++row) EXPECT_EQ(screen.row_text(row), expected[row]) << "row " << row;
  EXPECT_EQ(screen.text(1, 26, 27), " MAJOR BREACH OF RULE BOOK ");
  EXPECT_EQ(screen.attr_at(1, 26), kTitleBoxColour);
  EXPECT_EQ(screen.attr_at(1, 52), kTitleBoxColour);
  EXPECT_EQ(screen.attr_at(1, 53), kDismissalColour);
  EXPECT_EQ(screen.attr_at(24, 79), kDismissalColour) << "the whole screen is red";
  EXPECT_EQ(screen.keys_left(), 1u) << "waits only for S or s";
}

TEST_F(RunScreens, EveryDismissalReasonInItsColumn) {
  struct Case {
    int reason;
    int column;
    std::string text;
  } cases[] = {
      {EV_NO_RIGHT_AWAY, 12, "STARTING WITHOUT THE APPROPRIATE RIGHT AWAY SIGNAL"},
      {EV_STATION_OVERRUN, 20, "OVER RUNNING A SCHEDULED STATION STOP"},
      {EV_SIGNAL_AT_DANGER, 14, "OVER RUNNING A SIGNAL SHOWING A DANGER ASPECT"},
      {SACK_EXCESS_SPEED, 13, "EXCEEDING THE SPEED LIMIT BY AN EXCESSIVE MARGIN"},
      {SACK_ROLL_BACK, 20, "ALLOWING THE TRAIN TO ROLL BACKWARDS"},
      {0x20, 2, "** GOT INCORRECT SACKING REASON  32 **"},
  };
  for (const Case& c : cases) {
    screen.push_key('s');
    sacking(c.reason);
    EXPECT_EQ(screen.row_text(9), std::string(static_cast<std::size_t>(c.column), ' ') + c.text);
  }
}

TEST_F(RunScreens, ReportWithoutPenalties) {
  float penalty = 0.0f;
  speaker.tone(900);
  end_of_run(penalty, 0, PenaltyMarks{});
  EXPECT_EQ(speaker.sounding, 0);
  EXPECT_EQ(screen.row_text(1), "                          SUCCESSFUL COMPLETION OF RUN");
  EXPECT_EQ(screen.attr_at(1, 25), kAlertColour);
  EXPECT_EQ(screen.row_text(3), "  You have completed your turn, and your driving performance has been assessed");
  EXPECT_EQ(screen.row_text(4), "  as follows. Your overall rating is 100.0%.");
  EXPECT_EQ(screen.row_text(5), "  No penalties were incurred. Excellent driving indeed!");
  EXPECT_EQ(screen.row_text(6), "");
  EXPECT_EQ(screen.row_text(7), "  Arrival at the destination was on time.");
  EXPECT_EQ(screen.row_text(23), "  Press `S' to return to the main KOLMATRAX menu.");
  EXPECT_EQ(screen.attr_at(24, 79), 0x12) << "green on blue";
}

TEST_F(RunScreens, ReportListsEveryMarkInOrderAndClampsTheRating) {
  PenaltyMarks all;
  for (int PenaltyMarks::*mark :
       {&PenaltyMarks::wrong_stop_pen, &PenaltyMarks::power_on_pen, &PenaltyMarks::overload_pen,
        &PenaltyMarks::overspeed_pen, &PenaltyMarks::aws_pen, &PenaltyMarks::brakes_pen,
        &PenaltyMarks::minor_late_pen, &PenaltyMarks::major_late_pen, &PenaltyMarks::minor_early_pen,
        &PenaltyMarks::major_early_pen, &PenaltyMarks::rolling_pen, &PenaltyMarks::speeding_pen,
        &PenaltyMarks::high_power_pen}) {
    all.*mark = 1;
  }
  float penalty = 250.5f;
  end_of_run(penalty, 12, all);
  const char* expected[] = {
      "  as follows. Your overall rating is 0.0%.",
      "  Penalties were incurred for the following reasons;",
      "",
      "    Stopping in incorrect position at scheduled station stop.",
      "    Passing a neutral section with power applied.",
      "    Tripping the power overload trip.",
      "    Tripping the overspeed trip.",
      "    Failing to cancel the AWS apparatus in good time.",
      "    Stopping with the use of an emergency brake application.",
      "    Minor late running (minor penalty incurred).",
      "    Major late running.",
      "    Minor early running (minor penalty incurred).",
      "    Major early running.",
      "    Rolling backwards to a minor degree.",
      "    Exceeding the line or train speed to a minor degree.",
      "    Needless use of excessive power.",
      "",
      "  Arrival at the destination was 12 minutes late.",
  };
  for (int i = 0; i < static_cast<int>(std::size(expected)); ++i) {
    EXPECT_EQ(screen.row_text(4 + i), expected[i]) << "row " << 4 + i;
  }
}

TEST_F(RunScreens, RatingAndArrivalLines) {
  struct Case {
    float penalty;
    int minutes_late;
    const char* rating;
    const char* arrival;
  } cases[] = {
      {12.25f, 1, "87.8%", "  Arrival at the destination was one minute late."},
      {0.04f, -1, "100.0%", "  Arrival at the destination was one minute early."},
      {100.0f, 2, "0.0%", "  Arrival at the destination was 2 minutes late."},
      {-5.0f, -7, "100.0%", "  Arrival at the destination was 7 minutes early."},
  };
  for (const Case& c : cases) {
    PenaltyMarks marks;
    marks.speeding_pen = 1;
    float penalty = c.penalty;
    screen.push_key('S');
    end_of_run(penalty, c.minutes_late, marks);
    EXPECT_EQ(screen.row_text(4), std::string("  as follows. Your overall rating is ") + c.rating + ".");
    EXPECT_EQ(screen.row_text(9), c.arrival) << screen.dump();
  }
}

}  // namespace
}  // namespace kx
