/*
 * Tests for the aspect logic and how it is shown on a virtual screen. findAspect walks a
 * SignalPair over a chain of SigNodes, returns a count and writes a flag through its reference
 * argument. printType writes a label on row 14. printAspect draws the aspect word on row 14, the
 * distance on row 15 and any crossing notice on row 16. printAspect skips parts that have not
 * changed since its last drawing, so the fixture first calls it with a null signal and a final
 * argument of 1; the tests show this draws nothing and makes the next call draw everything.
 */
#include <string>
#include <vector>

#include "lineside/signal_aspects.h"
#include "support/lineside_lists.h"
#include "support/virtual_platform.h"

namespace kx {
namespace {

using testing::blanks;
using testing::drawn;
using testing::drawn_attr;
using testing::NodeChain;
using testing::WithVirtualPlatform;

// A run of signals by type; the pair's current signal is the first and its
// advance signal the last.
struct AspectCase {
  // Signal types in chain order, head first. The types between the first and the last still change
  // the result, as the {1, 4, 4} and {1, 1, 4} cases show.
  std::vector<int> types;
  // Expected return value of findAspect for this run.
  int count;
  // Expected value written to the flag argument; every case here expects 0 or 1.
  int flag;
};

TEST(FindAspectTest, CountsToTheSignalAtDangerAndCapsItBehindStopSignals) {
  const AspectCase cases[] = {
      {{1}, 0, 1},              // the current signal is at danger
      {{1, 1}, 1, 1},           // a colour light at danger ahead is allowed
      {{1, 4, 4}, 1, 1},        // a clear home then one at danger: capped to 1
      {{1, 1, 4}, 2, 0},        // a 4-aspect signal between
      {{0, 0, 0, 0, 0}, 4, 0},  // four signals ahead
      {{3, 4, 4, 4}, 1, 1},     // a distant before three homes
      {{3, 4, 3, 4}, 3, 0},     // the next distant is clear
      {{1, 12}, 1, 0},          // a combined semaphore at danger ahead
      {{1, 6, 20, 8}, 1, 1},    // an unknown type changes nothing
      {{2, 7}, 1, 0},           // a distant as the advance signal
  };
  // Each case builds its own chain, so no node or type carries over from the case before.
  for (const AspectCase& c : cases) {
    NodeChain<SigNode> list;
    for (int type : c.types) list.add().type = type;
    // A one-signal run makes the pair's current and advance the same node, as in the {1} case,
    // which yields count 0 and flag 1.
    SignalPair pair{list.head(), &list[list.size() - 1]};
    // Seeded with -1, a value no case expects, so a call that leaves the flag untouched fails the
    // second check.
    int flag = -1;
    EXPECT_EQ(findAspect(pair, flag), c.count) << "signals " << ::testing::PrintToString(c.types);
    EXPECT_EQ(flag, c.flag) << "signals " << ::testing::PrintToString(c.types);
  }
}

// One row of the label table: the signal type, the column on row 14 where its label should start,
// and the label text.
struct AspectLabelCase {
  int type;
  int column;
  const char* label;
};

class SignalDisplayTest : public WithVirtualPlatform {
 protected:
  SignalDisplayTest() {
    // 0x13 is the base attribute. Every aspect test expects it back in force after coloured text,
    // and padding cells should carry it.
    screen.set_attr(0x13);
    // Reset call: a null signal with a final argument of 1. It leaves nothing drawn and makes the
    // next call draw everything, so each test starts as if nothing had been drawn yet.
    printAspect(nullptr, 0.0f, 0, 1, 1);
  }
};

TEST_F(SignalDisplayTest, TypeLabels) {
  const AspectLabelCase cases[] = {
      {0, 15, "          5 Aspect Colour Light: "},      {1, 15, "          4 Aspect Colour Light: "},
      {2, 15, "          3 Aspect Colour Light: "},      {3, 19, "   2 Aspect Colour Light Distant: "},
      {4, 18, "      2 Aspect Colour Light Home: "},     {5, 20, "Upper Quadrant Semaphore Distant: "},
      {6, 18, "   Upper Quadrant Semaphore Home: "},     {7, 20, "Lower Quadrant Semaphore Distant: "},
      {8, 18, "   Lower Quadrant Semaphore Home: "},     {9, 18, "           2 Aspect Colour Light: "},
      {10, 18, "  Terminus Platform Buffer Stops: "},    {11, 15, "          3 Aspect Colour Light: "},
      {12, 17, "   Upper Quadrant Combined Semaphore: "}, {13, 17, "   Lower Quadrant Combined Semaphore: "},
  };
  for (const AspectLabelCase& c : cases) {
    // Erasing first means a label left by an earlier case cannot satisfy this one.
    screen.erase_screen();
    printType(c.type);
    std::string label = c.label;
    // Cells from the end of the label to the end of the 80-column row. Type 0 starts at column 15
    // with a 33-character label, leaving 80 - 15 - 33 = 32 blanks, so the whole row is checked and
    // not just the label.
    const int after = 80 - c.column - static_cast<int>(label.size());
    EXPECT_EQ(screen.drawn_text(14, 0, 80), blanks(c.column) + label + blanks(after))
        << "type " << c.type;
  }
}

TEST_F(SignalDisplayTest, AnUnknownTypeLabelIsReported) {
  // The error text goes where the cursor stands, so it lands on row 2 and row 14 can be checked as
  // untouched.
  screen.move_to(2, 0);
  printType(14);
  EXPECT_EQ(screen.drawn_text(2, 0, 36), "printType: Got incorrect signal type");
  EXPECT_EQ(screen.drawn_text(14, 0, 80), blanks(80));
}

// One expected drawing: the type, count and flag passed to printAspect, and the column where the
// word should start. blanks is how many blank cells should follow the word before the first
// surviving '#', and colour is the word's attribute.
struct ShownAspect {
  int type;
  int count;
  int flag;
  int column;
  const char* word;
  int blanks;
  int colour;
};

TEST_F(SignalDisplayTest, TheAspectOfEverySignalType) {
  // For type 0, each word plus its blanks fills 14 cells, for example RED with 11 blanks or
  // FLASHING GREEN with none. Type 0's label starts at column 15 and is 33 characters long, so it
  // ends at column 48, where the word starts. Type 3 shows GREEN only when count and flag are both
  // 0. Type 10 shows BUFFER whatever the count.
  const ShownAspect cases[] = {
      {0, 0, 1, 48, "RED", 11, 0x40},          {0, 1, 1, 48, "YELLOW", 8, 0x60},
      {0, 2, 0, 48, "DOUBLE YELLOW", 1, 0x60}, {0, 3, 0, 48, "GREEN", 9, 0x20},
      {0, 4, 0, 48, "FLASHING GREEN", 0, 0x20}, {0, 9, 0, 48, "FLASHING GREEN", 0, 0x20},
      {1, 0, 1, 48, "RED", 10, 0x40},          {1, 1, 1, 48, "YELLOW", 7, 0x60},
      {1, 2, 0, 48, "DOUBLE YELLOW", 1, 0x60}, {1, 3, 0, 48, "GREEN", 8, 0x20},
      {1, 7, 0, 48, "GREEN", 8, 0x20},         {2, 0, 1, 48, "RED", 3, 0x40},
      {2, 1, 1, 48, "YELLOW", 0, 0x60},        {2, 2, 0, 48, "GREEN", 1, 0x20},
      {11, 0, 1, 48, "RED", 3, 0x40},          {11, 1, 1, 48, "YELLOW", 0, 0x60},
      {11, 2, 0, 48, "DOUBLE YELLOW", 1, 0x60}, {4, 0, 1, 52, "RED", 2, 0x40},
      {4, 1, 1, 52, "GREEN", 0, 0x20},         {6, 0, 1, 52, "DANGER", 0, 0x40},
      {6, 1, 1, 52, "CLEAR", 1, 0x20},         {8, 0, 1, 52, "DANGER", 0, 0x40},
      {8, 2, 0, 52, "CLEAR", 1, 0x20},         {9, 0, 1, 53, "RED", 3, 0x40},
      {9, 1, 1, 53, "YELLOW", 0, 0x60},        {10, 0, 1, 53, "BUFFER", 0, 0x40},
      {10, 3, 0, 53, "BUFFER", 0, 0x40},       {3, 0, 1, 53, "YELLOW", 0, 0x60},
      {3, 1, 1, 53, "YELLOW", 0, 0x60},        {3, 0, 0, 53, "GREEN", 2, 0x20},
      {5, 1, 1, 54, "CAUTION", 0, 0x60},       {5, 2, 0, 54, "CLEAR", 2, 0x20},
      {7, 0, 1, 54, "CAUTION", 0, 0x60},       {7, 2, 0, 54, "CLEAR", 2, 0x20},
      {12, 0, 0, 55, "DANGER", 1, 0x40},       {12, 1, 1, 55, "CAUTION", 0, 0x60},
      {12, 2, 0, 55, "CLEAR", 2, 0x20},        {13, 0, 1, 55, "DANGER", 1, 0x40},
      {13, 1, 1, 55, "CAUTION", 0, 0x60},      {13, 3, 0, 55, "CLEAR", 2, 0x20},
  };
  for (const ShownAspect& c : cases) {
    NodeChain<SigNode> list;
    SigNode& signal = list.add();
    signal.type = c.type;
    signal.until = 5.0f;
    screen.erase_screen();
    // Sixteen '#' marks fill the slot so the test can count how many cells printAspect blanks.
    // Type 0 at count 0 should give RED at columns 48 to 50, blanks at 51 to 61, and the first
    // surviving '#' at 62.
    screen.print_at(14, c.column, "%s", std::string(16, '#').c_str());
    // Resetting before each drawing makes every case draw, even when its count and signal match
    // the previous case's, which printAspect would otherwise skip.
    printAspect(&signal, 4.0f, c.count, c.flag, 1);
    printAspect(&signal, 4.0f, c.count, c.flag, 0);
    std::string word = c.word;
    int width = static_cast<int>(word.size());
    std::string where = "type " + std::to_string(c.type) + " count " + std::to_string(c.count);
    EXPECT_EQ(drawn(screen, 14, c.column, width + c.blanks + 1), word + blanks(c.blanks) + "#") << where;
    EXPECT_EQ(drawn_attr(screen, 14, c.column), c.colour) << where;
    // The first and last letters must carry the colour. When padding follows, its first cell must
    // be back at 0x13, so padding is drawn in the base attribute.
    EXPECT_EQ(drawn_attr(screen, 14, c.column + width - 1), c.colour) << where;
    if (c.blanks > 0) {
      EXPECT_EQ(drawn_attr(screen, 14, c.column + width), 0x13) << where;
    }
    // printAspect puts the base attribute back before it returns.
    EXPECT_EQ(screen.current_attr(), 0x13) << where;
  }
}

// Two type-1 signals with until at 2.0 and 3.0, for tests that feed printAspect a train position.
class PrintAspectTest : public SignalDisplayTest {
 protected:
  PrintAspectTest() {
    SigNode& first = list.add();
    first.type = 1;
    first.until = 2.0f;
    SigNode& second = list.add();
    second.type = 1;
    second.until = 3.0f;
  }
  std::string distance() { return drawn(screen, 15, 25, 34); }
  NodeChain<SigNode> list;
};

TEST_F(PrintAspectTest, DistanceIsWrittenOnlyWhenItChangesAndNeverNegative) {
  printAspect(&list[0], 1.5f, 0, 1, 0);
  char expected[40];
  // At mileage 1.5 the first signal is (2.0 - 1.5) x 1760 = 880 yards away. The trailing spaces
  // are part of what printAspect writes.
  std::snprintf(expected, sizeof expected, "Distance to Signal: %d Yards   ",
                static_cast<int>((2.0f - 1.5f) * 1760.0f));
  EXPECT_EQ(drawn(screen, 15, 25, static_cast<int>(std::string(expected).size())), expected);
  // Overwriting the field shows whether the next call writes it again. At the same mileage the
  // figure is unchanged, so it does not.
  screen.print_at(15, 25, "%s", "scribble");
  printAspect(&list[0], 1.5f, 0, 1, 0);
  EXPECT_EQ(drawn(screen, 15, 25, 8), "scribble");
  // At 2.5 the train is half a mile past the signal. The figure is held at 0 rather than going to
  // -880.
  printAspect(&list[0], 2.5f, 0, 1, 0);
  EXPECT_EQ(drawn(screen, 15, 25, 31), "Distance to Signal: 0 Yards    ") << "past the signal the figure stays 0";
  screen.print_at(15, 25, "%s", "scribble");
  // At 2.7 the figure is still 0, the same as the last write, so nothing is written.
  printAspect(&list[0], 2.7f, 0, 1, 0);
  EXPECT_EQ(drawn(screen, 15, 25, 8), "scribble");
}

TEST_F(PrintAspectTest, TheAspectIsRedrawnOnlyForANewCountOrSignal) {
  printAspect(&list[0], 1.5f, 0, 1, 0);
  EXPECT_EQ(drawn(screen, 14, 48, 3), "RED");
  screen.print_at(14, 48, "%s", "----");
  // Only the flag changes while the count and signal stay the same, so nothing is redrawn.
  printAspect(&list[0], 1.6f, 0, 0, 0);
  EXPECT_EQ(drawn(screen, 14, 48, 4), "----") << "a change of the flag alone is not drawn";
  printAspect(&list[0], 1.6f, 2, 0, 0);
  EXPECT_EQ(drawn(screen, 14, 48, 13), "DOUBLE YELLOW");
  screen.print_at(14, 48, "%s", "----");
  // The count is the same as before but the node is different, which counts as a change.
  printAspect(&list[1], 1.6f, 2, 0, 0);
  EXPECT_EQ(drawn(screen, 14, 48, 13), "DOUBLE YELLOW") << "a new signal with the same count is drawn";
  screen.print_at(14, 48, "%s", "----");
  // A reset call on a real signal also draws nothing.
  printAspect(&list[1], 1.6f, 0, 1, 1);
  EXPECT_EQ(drawn(screen, 14, 48, 4), "----") << "the reset draws nothing";
  printAspect(&list[1], 1.6f, 2, 0, 0);
  EXPECT_EQ(drawn(screen, 14, 48, 13), "DOUBLE YELLOW") << "after the reset everything is drawn again";
}

TEST_F(PrintAspectTest, ACrossingIsAnnouncedOnlyWhileTheSignalIsOff) {
  list[0].crossing = 1;
  // The slow speed 40.7 is shown as 40: the figure is truncated, not rounded.
  list[0].crossing_speed_slow = 40.7f;
  list[0].crossing_speed_fast = 60.0f;
  // Row 10 from column 40 is the 31-cell area where the speed warnings draw their reduction
  // notice. Filling it shows whether printAspect clears it.
  screen.print_at(10, 40, "%s", std::string(31, 'W').c_str());
  // Count 0 with flag 1 is the RED case in the aspect table. No notice appears and the row 10 area
  // is left alone.
  printAspect(&list[0], 1.5f, 0, 1, 0);
  EXPECT_EQ(screen.drawn_text(16, 0, 80), blanks(80)) << "not at danger";
  EXPECT_EQ(drawn(screen, 10, 40, 31), std::string(31, 'W'));
  // With count 1 the notice appears on row 16 at column 14 in 0x60, and the row 10 area is
  // blanked.
  printAspect(&list[0], 1.5f, 1, 1, 0);
  const std::string announcement = " Signalled to cross over: Speed Restriction 40 MPH ";
  EXPECT_EQ(drawn(screen, 16, 14, static_cast<int>(announcement.size())), announcement);
  EXPECT_EQ(drawn_attr(screen, 16, 14), 0x60);
  EXPECT_EQ(drawn(screen, 10, 40, 31), blanks(31)) << "the reduction warning of the line being left goes";
  EXPECT_EQ(screen.current_attr(), 0x13);
  // Crossing 2 takes crossing_speed_fast, so the notice reads 60.
  list[1].crossing = 2;
  list[1].crossing_speed_fast = 60.0f;
  printAspect(&list[1], 2.5f, 3, 0, 0);
  EXPECT_EQ(drawn(screen, 16, 14, static_cast<int>(announcement.size())),
            " Signalled to cross over: Speed Restriction 60 MPH ");
}

TEST_F(PrintAspectTest, ImpossibleCrossingsAndTypesAreReported) {
  list[0].crossing = 5;
  // At count 0 the crossing value is not examined, so no report appears yet.
  printAspect(&list[0], 1.5f, 0, 1, 0);
  screen.move_to(20, 0);
  // The report waits for a key. The pushed key lets the call return, and keys_left afterwards
  // shows it was consumed.
  screen.push_key(' ');
  printAspect(&list[0], 1.5f, 1, 1, 0);
  EXPECT_EQ(screen.drawn_text(20, 0, 37), "printAspect: Got incorrect crossing 5");
  // The second line gives the signal's until in printf's default six-decimal form.
  EXPECT_EQ(screen.drawn_text(21, 0, 19), "Signal is 2.000000 ");
  EXPECT_EQ(screen.keys_left(), 0u) << "the driver is made to see it";
  EXPECT_EQ(drawn(screen, 14, 48, 6), "YELLOW") << "the aspect still follows";
  // A type outside 0 to 13 reaches the aspect drawing, which reports it where the cursor stands.
  list[1].type = 42;
  list[1].until = 2.0f;  // the same distance: only the aspect is drawn
  screen.move_to(22, 0);
  printAspect(&list[1], 1.5f, 1, 1, 0);
  EXPECT_EQ(screen.drawn_text(22, 0, 38), "printAspect: Got incorrect signal type");
}

}  // namespace
}  // namespace kx
