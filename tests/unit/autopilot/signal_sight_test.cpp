// What the autopilot reads off the cab's signal rows, as the signal display
// itself draws them, and where each aspect tells it to be ready to stop.
#include <gtest/gtest.h>

#include "autopilot/cab_reading.h"
#include "autopilot/signal_sight.h"
#include "lineside/signal_aspects.h"
#include "support/lineside_lists.h"
#include "support/virtual_platform.h"

namespace kx {
namespace {

using testing::NodeChain;
using testing::WithVirtualPlatform;

class CabReadingTest : public WithVirtualPlatform {};

// Every word the display can draw, for every type, is read back as drawn.
TEST_F(CabReadingTest, ReadsTheAspectTheDisplayDraws) {
  struct Case {
    int type;
    int count;
    int flag;
    AspectWord word;
  };
  const Case cases[] = {
      {0, 0, 1, AspectWord::kRed},    {0, 2, 0, AspectWord::kDoubleYellow}, {0, 4, 0, AspectWord::kFlashingGreen},
      {1, 3, 0, AspectWord::kGreen},  {2, 1, 0, AspectWord::kYellow},       {3, 1, 1, AspectWord::kYellow},
      {3, 2, 0, AspectWord::kGreen},  {4, 0, 1, AspectWord::kRed},          {5, 1, 1, AspectWord::kCaution},
      {7, 3, 0, AspectWord::kClear},  {6, 0, 1, AspectWord::kDanger},       {8, 1, 1, AspectWord::kClear},
      {9, 1, 1, AspectWord::kYellow}, {10, 1, 1, AspectWord::kBuffer},      {11, 2, 0, AspectWord::kDoubleYellow},
      {12, 0, 1, AspectWord::kDanger}, {13, 2, 0, AspectWord::kClear},
  };
  for (const Case& c : cases) {
    SigNode signal{};
    signal.type = c.type;
    signal.until = 2.0f;
    screen.set_attr(0x13);
    screen.erase_screen();
    printAspect(nullptr, 0.0f, 0, 0, 1);
    printType(c.type);
    printAspect(&signal, 1.5f, c.count, c.flag, 0);
    screen.refresh_screen();
    EXPECT_EQ(read_aspect(screen, c.type), c.word) << "type " << c.type << " count " << c.count;
    EXPECT_EQ(read_signal_yards(screen), 880) << "type " << c.type;
  }
}

TEST_F(CabReadingTest, ReadsNothingWhereNothingIsShown) {
  screen.set_attr(0x13);
  screen.erase_screen();
  screen.refresh_screen();
  EXPECT_EQ(read_aspect(screen, 1), AspectWord::kNone);
  EXPECT_EQ(read_aspect(screen, 99), AspectWord::kNone);
  EXPECT_EQ(read_signal_yards(screen), -1);
  EXPECT_FALSE(right_away_shown(screen));
  EXPECT_FALSE(crossover_signalled(screen));
}

// A line of signals: 0 4-aspect, 1 home, 2 distant, 3 3-aspect, 4 home,
// 5 4-aspect, 6 the final home.
struct SignalLine {
  NodeChain<SigNode> signals;
  SignalLine() {
    for (int type : {1, 4, 3, 2, 4, 1, 4}) signals.add().type = type;
  }
  const SigNode* at(std::size_t i) { return &signals[i]; }
};

TEST(SignalSightTest, WhereEachAspectSaysToBeReadyToStop) {
  SignalLine line;
  struct Case {
    std::size_t in_sight;
    AspectWord word;
    std::size_t stop_at;
  };
  const Case cases[] = {
      {0, AspectWord::kRed, 0},          // danger: this one
      {0, AspectWord::kYellow, 1},       // caution: the next
      {0, AspectWord::kDoubleYellow, 2}, // preliminary caution: the one after
      {0, AspectWord::kGreen, 3},        // 4-aspect green: three ahead
      {3, AspectWord::kGreen, 5},        // 3-aspect green: two ahead
      {1, AspectWord::kGreen, 2},        // a home's green promises only itself
      {2, AspectWord::kYellow, 3},       // a distant at caution: the next
      {2, AspectWord::kGreen, 4},        // a distant at clear: past the 3-aspect beyond
      {5, AspectWord::kFlashingGreen, 6},  // never past the end of the line
      {4, AspectWord::kNone, 4},         // nothing read: be ready to stop at it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stop_signal_after(*line.at(c.in_sight), c.word), line.at(c.stop_at))
        << "signal " << c.in_sight << " word " << static_cast<int>(c.word);
  }
}

}  // namespace
}  // namespace kx
