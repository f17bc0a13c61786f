/*
 * Tests updateSpeed. When the mileage passes a section end, it steps to the next SpeedNode and
 * works out the running line from running, requested and that section's numbers. It stores the
 * limit in line_speed and draws "NNN MPH label" at row 10, column 16. In these cases a crossover
 * speed of 0 means no crossover, and a line speed of 0 means that line is missing, which forces a
 * crossing off it or keeps one going. A crossing that starts clears the message area. Bad codes
 * are reported but the run goes on. nextSpeed just follows the link.
 */
#include <string>

#include "lineside/line_speeds.h"
#include "support/lineside_lists.h"
#include "support/virtual_platform.h"

namespace kx {
namespace {

using testing::blanks;
using testing::drawn;
using testing::NodeChain;
using testing::WithVirtualPlatform;

// Default section numbers. Types 1 and 102 are drawn as FAST LINE and SLOW LINE in the label test.
struct Section {
  int fastSpeed = 100;
  int hstSpeed = 125;
  int slowSpeed = 75;
  int fastToSlow = 40;
  int slowToFast = 35;
  int fastType = 1;
  int slowType = 102;
};

class LineSpeedTest : public WithVirtualPlatform {
 protected:
  // A head section ending at 0.1 is added first, so each test's own first section is list[1].
  LineSpeedTest() { add({}, 0.1f); }
  SpeedNode& add(const Section& s, float until) {
    SpeedNode& node = list.add();
    node.fastSpeed = s.fastSpeed;
    node.hstSpeed = s.hstSpeed;
    node.slowSpeed = s.slowSpeed;
    node.fastToSlow = s.fastToSlow;
    node.slowToFast = s.slowToFast;
    node.fastType = s.fastType;
    node.slowType = s.slowType;
    node.until = until;
    return node;
  }
  // The field is the 3-digit speed plus " MPH " (8 characters) and a 15-character label; the
  // message area is the 31 characters from column 40.
  std::string field() { return drawn(screen, 10, 16, 23); }
  std::string message_area() { return drawn(screen, 10, 40, 31); }

  NodeChain<SpeedNode> list;
  int line_speed = 0;
  // A run starts on the fast line with the fast line requested.
  int running = LINE_FAST;
  int requested = LINE_FAST;
};

// One table row: the starting lines, the section, the expected lines afterwards, whether the
// message area is cleared, the limit and the label.
struct LineCase {
  const char* name;
  int requested, running;
  Section section;
  int running_after, requested_after;
  bool clears_message;
  int line_speed;
  const char* label;
};

class LineTableTest : public LineSpeedTest, public ::testing::WithParamInterface<LineCase> {};

// Only the four numbers that choose the line are set; the hst limit and the types keep their
// defaults.
Section with(int fastSpeed, int slowSpeed, int fastToSlow, int slowToFast) {
  Section s;
  s.fastSpeed = fastSpeed;
  s.slowSpeed = slowSpeed;
  s.fastToSlow = fastToSlow;
  s.slowToFast = slowToFast;
  return s;
}

// The message area is filled with W's to show whether it gets cleared. Mileage 0.15 passes the
// head's 0.1 once. For example, the slow line requested from the fast line with fastToSlow 40
// starts a crossing at 40 MPH.
TEST_P(LineTableTest, PassingASectionChoosesTheLineAndItsLimit) {
  const LineCase& c = GetParam();
  add(c.section, 5.0f);
  requested = c.requested;
  running = c.running;
  screen.print_at(10, 40, "%s", std::string(31, 'W').c_str());
  SpeedNode* current = updateSpeed(0.15f, list.head(), 0, line_speed, running, requested);
  EXPECT_EQ(current, &list[1]);
  EXPECT_EQ(running, c.running_after);
  EXPECT_EQ(requested, c.requested_after);
  EXPECT_EQ(message_area(), c.clears_message ? blanks(31) : std::string(31, 'W'));
  EXPECT_EQ(line_speed, c.line_speed);
  char expected[40];
  std::snprintf(expected, sizeof expected, "%3d MPH %s", c.line_speed, c.label);
  EXPECT_EQ(field(), expected);
}

// Labels are padded to 15 so that a shorter label overwrites a longer one.
constexpr const char* kFast = "(FAST LINE)    ";
constexpr const char* kSlow = "(SLOW LINE)    ";
constexpr const char* kCrossing = "(CROSSING OVER)";

INSTANTIATE_TEST_SUITE_P(
    LineTable, LineTableTest,
    ::testing::Values(
        LineCase{"SlowRequestedOnFastStartsCrossing", LINE_SLOW, LINE_FAST, with(100, 75, 40, 0), LINE_FAST_TO_SLOW,
                 LINE_SLOW, true, 40, kCrossing},
        LineCase{"SlowRequestedOnFastWithoutCrossover", LINE_SLOW, LINE_FAST, with(100, 75, 0, 35), LINE_FAST,
                 LINE_SLOW, false, 100, kFast},
        LineCase{"SlowLineEndsForcesCrossingToFast", LINE_SLOW, LINE_SLOW, with(100, 0, 40, 30), LINE_SLOW_TO_FAST,
                 LINE_FAST, true, 30, kCrossing},
        LineCase{"SlowRequestedOnSlowStays", LINE_SLOW, LINE_SLOW, with(100, 75, 40, 35), LINE_SLOW, LINE_SLOW, false,
                 75, kSlow},
        LineCase{"FastRequestedOnFastStays", LINE_FAST, LINE_FAST, with(100, 0, 40, 35), LINE_FAST, LINE_FAST, false,
                 100, kFast},
        LineCase{"FastRequestedOnSlowStartsCrossing", LINE_FAST, LINE_SLOW, with(100, 75, 40, 35), LINE_SLOW_TO_FAST,
                 LINE_FAST, true, 35, kCrossing},
        LineCase{"FastRequestedOnSlowWithoutCrossover", LINE_FAST, LINE_SLOW, with(100, 75, 40, 0), LINE_SLOW,
                 LINE_FAST, false, 75, kSlow},
        LineCase{"CrossingToSlowEndsWhereSlowLineExists", LINE_SLOW, LINE_FAST_TO_SLOW, with(100, 75, 0, 0), LINE_SLOW,
                 LINE_SLOW, false, 75, kSlow},
        LineCase{"CrossingToSlowEndsWhicheverLineIsRequested", LINE_FAST, LINE_FAST_TO_SLOW, with(100, 75, 0, 0),
                 LINE_SLOW, LINE_FAST, false, 75, kSlow},
        LineCase{"CrossingToSlowGoesOnWithoutSlowLine", LINE_FAST, LINE_FAST_TO_SLOW, with(100, 0, 0, 0),
                 LINE_FAST_TO_SLOW, LINE_FAST, false, 0, kCrossing},
        LineCase{"CrossingToFastEndsWhereFastLineExists", LINE_SLOW, LINE_SLOW_TO_FAST, with(90, 75, 0, 0), LINE_FAST,
                 LINE_SLOW, false, 90, kFast},
        LineCase{"CrossingToFastGoesOnWithoutFastLine", LINE_FAST, LINE_SLOW_TO_FAST, with(0, 75, 0, 25),
                 LINE_SLOW_TO_FAST, LINE_FAST, false, 25, kCrossing}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// At exactly the head's until nothing is drawn and the limit stays 0.
TEST_F(LineSpeedTest, HeadSectionIsNeverShownAndEqualityChangesNothing) {
  add({}, 2.0f);
  SpeedNode* current = list.head();
  EXPECT_EQ(updateSpeed(0.1f, current, 0, line_speed, running, requested), current);
  EXPECT_EQ(line_speed, 0);
  EXPECT_EQ(field(), blanks(23));
}

// Each call starts again from the head. The hst flag gives 125 on the fast line, but on the slow
// line the limit is slowSpeed, 75.
TEST_F(LineSpeedTest, HstTrainsOnTheFastLineGetTheHstLimit) {
  add({}, 2.0f);
  updateSpeed(0.2f, list.head(), 1, line_speed, running, requested);
  EXPECT_EQ(line_speed, 125);
  EXPECT_EQ(field(), "125 MPH (FAST LINE)    ");
  running = requested = LINE_SLOW;
  updateSpeed(0.2f, list.head(), 1, line_speed, running, requested);
  EXPECT_EQ(line_speed, 75) << "the hst limit is the fast line's only";
}

// At 0.5 the train passes the head into a section with no slow line and no crossover, so it stays
// fast. At 1.5 the 40 crossover starts, at 1.9 nothing is passed, and at 2.5 the crossing ends on
// the slow line at 75.
TEST_F(LineSpeedTest, ACrossoverSpansOneWholeSection) {
  add(with(100, 0, 0, 0), 1.0f);
  add(with(100, 75, 40, 0), 2.0f);
  add(with(100, 75, 0, 0), 3.0f);
  requested = LINE_SLOW;
  SpeedNode* current = list.head();
  current = updateSpeed(0.5f, current, 0, line_speed, running, requested);
  EXPECT_EQ(running, LINE_FAST);
  current = updateSpeed(1.5f, current, 0, line_speed, running, requested);
  EXPECT_EQ(running, LINE_FAST_TO_SLOW);
  EXPECT_EQ(field(), " 40 MPH (CROSSING OVER)");
  current = updateSpeed(1.9f, current, 0, line_speed, running, requested);
  EXPECT_EQ(line_speed, 40) << "the limit holds between section ends";
  current = updateSpeed(2.5f, current, 0, line_speed, running, requested);
  EXPECT_EQ(running, LINE_SLOW);
  EXPECT_EQ(field(), " 75 MPH (SLOW LINE)    ");
  EXPECT_EQ(current, &list[3]);
  EXPECT_EQ(updateSpeed(9.0f, current, 0, line_speed, running, requested), current)
      << "past the last section it stays current";
}

struct LabelCase {
  int running;
  int type;
  const char* text;
};

// Types 0 and 100 are drawn as blank labels. Speeds of 60 keep both lines present, so only the
// type decides the label at column 16 + 8.
TEST_F(LineSpeedTest, LabelsOfEveryLineType) {
  const LabelCase cases[] = {
      {LINE_FAST, 0, "               "},       {LINE_FAST, 1, "(FAST LINE)    "},
      {LINE_FAST, 2, "(MAIN LINE)    "},       {LINE_FAST, 3, "(SINGLE TRACK) "},
      {LINE_SLOW, 100, "               "},     {LINE_SLOW, 101, "(RELIEF LINE)  "},
      {LINE_SLOW, 102, "(SLOW LINE)    "},     {LINE_SLOW, 103, "(GOODS LOOP)   "},
      {LINE_SLOW, 104, "(PASSING LOOP) "},
  };
  for (const LabelCase& c : cases) {
    Section s;
    (c.running == LINE_FAST ? s.fastType : s.slowType) = c.type;
    NodeChain<SpeedNode> pair;
    pair.add().until = 0.1f;
    SpeedNode& next = pair.add();
    next.fastType = s.fastType;
    next.slowType = s.slowType;
    next.fastSpeed = next.slowSpeed = 60;
    next.until = 1.0f;
    running = requested = c.running;
    updateSpeed(0.2f, pair.head(), 0, line_speed, running, requested);
    EXPECT_EQ(drawn(screen, 10, 24, 15), c.text) << "type " << c.type;
  }
}

// An unknown fastType replaces the label with a message. An unknown running value gives two
// messages at the cursor plus one in the label, and running and the limit are left alone. An
// unknown requested value is reported, yet the limit still follows the fast line the train is on.
TEST_F(LineSpeedTest, UnknownCodesAreReportedAndTheRunGoesOn) {
  Section bad_types;
  bad_types.fastType = 9;
  bad_types.slowType = 99;
  add(bad_types, 2.0f);
  add({}, 3.0f);
  add({}, 4.0f);
  SpeedNode* current = list.head();

  int refreshes = screen.refreshes();
  current = updateSpeed(0.2f, current, 0, line_speed, running, requested);
  EXPECT_EQ(drawn(screen, 10, 16, 56), "100 MPH ERROR: Failed in update speed (invalid fastType)");
  EXPECT_GT(screen.refreshes(), refreshes) << "a diagnostic is shown at once";

  screen.erase_screen();
  running = 7;
  line_speed = 55;
  screen.move_to(20, 0);
  current = updateSpeed(2.5f, current, 0, line_speed, running, requested);
  EXPECT_EQ(screen.drawn_text(20, 0, 47), "ERROR: Failed in update speed (running unknown)");
  EXPECT_EQ(screen.drawn_text(21, 0, 45), "ERROR: Failed in update speed (speed unknown)");
  EXPECT_EQ(drawn(screen, 10, 16, 56), " 55 MPH ERROR: Failed in update speed (invalid lineType)");
  EXPECT_EQ(running, 7);
  EXPECT_EQ(line_speed, 55);

  screen.erase_screen();
  running = LINE_FAST;
  requested = 5;
  screen.move_to(20, 0);
  current = updateSpeed(3.5f, current, 0, line_speed, running, requested);
  EXPECT_EQ(screen.drawn_text(20, 0, 49), "ERROR: Failed in update speed (requested unknown)");
  EXPECT_EQ(requested, 5);
  EXPECT_EQ(line_speed, 100) << "the limit still follows the line the train is on";
  EXPECT_EQ(current, &list[3]);
}

// nextSpeed returns the link and gives null for a null node.
TEST(NextSpeedTest, FollowsTheLinkAndAcceptsNull) {
  NodeChain<SpeedNode> list;
  list.add();
  list.add();
  EXPECT_EQ(nextSpeed(list.head()), &list[1]);
  EXPECT_EQ(nextSpeed(&list[1]), nullptr);
  EXPECT_EQ(nextSpeed(nullptr), nullptr);
}

}  // namespace
}  // namespace kx
