/*
 * Tests updateNeutral, a per-frame state machine over a list of neutral sections, each ending at
 * its until. With 10.0 as an example: past 9.5 it draws a warning on row 23 in attribute 0x60,
 * naming the start 9.975 as 9.98. Past 9.975 it shows the section banner and cuts any nonzero
 * notch to 0 with an EV_NEUTRAL_POWER event. Past 10.0 it blanks the row and moves on. It takes
 * one step per frame. The state lives outside the test, in neutral_state(), and a first-frame flag
 * resets it to the lookout.
 */
#include <string>

#include "lineside/neutral_sections.h"
#include "lineside/run_events.h"
#include "support/lineside_lists.h"
#include "support/virtual_platform.h"

namespace kx {
namespace {

using testing::blanks;
using testing::drawn;
using testing::drawn_attr;
using testing::NodeChain;
using testing::WithVirtualPlatform;

class NeutralTest : public WithVirtualPlatform {
 protected:
  // The cab attribute 0x13 is set so the tests can see the warning draw in its own colour and then
  // restore this one.
  NeutralTest() {
    screen.set_attr(0x13);
    list.add().until = 10.0f;
    list.add().until = 10.3f;
    current = list.head();
  }
  // One frame at a position; first frame only when asked.
  void frame(float mileage, bool first = false) {
    // The last argument is 1 only on the first frame of a run.
    current = updateNeutral(mileage, current, notch, events, first ? 1 : 0);
  }
  std::string row23() { return screen.drawn_text(23, 0, 80); }

  NodeChain<NeutralNode> list;
  NeutralNode* current = nullptr;
  int notch = 0;
  std::uint32_t events = 0;
};

TEST_F(NeutralTest, WarningBannerAndClearingAtTheirPoints) {
  frame(9.5f, true);
  EXPECT_EQ(row23(), blanks(80)) << "exactly at the warning point nothing happens";
  frame(9.51f);
  const std::string warning = " WARNING: Approaching Neutral Section at 9.98 ";
  EXPECT_EQ(drawn(screen, 23, 16, static_cast<int>(warning.size())), warning);
  EXPECT_EQ(drawn_attr(screen, 23, 16), 0x60);
  EXPECT_EQ(screen.current_attr(), 0x13) << "the colour goes back to the cab's";
  frame(9.975f);
  EXPECT_EQ(drawn(screen, 23, 16, 46), warning) << "the section starts strictly beyond until - 0.025";
  frame(9.98f);
  EXPECT_EQ(drawn(screen, 23, 16, 48), "                NEUTRAL SECTION                 ");
  EXPECT_EQ(drawn_attr(screen, 23, 16), 0x13);
  frame(10.0f);
  EXPECT_EQ(current, list.head());
  frame(10.01f);
  EXPECT_EQ(row23(), blanks(80));
  EXPECT_EQ(current, &list[1]);
  EXPECT_EQ(events, 0u) << "power was off throughout";
}

// Power may stay on before the section. Inside it, each frame that finds a nonzero notch cuts it
// and signals the event again.
TEST_F(NeutralTest, PowerLeftOnIsCutAndPenalisedInEveryFrameItIsFound) {
  frame(9.6f, true);
  notch = 3;
  frame(9.7f);
  EXPECT_EQ(notch, 3) << "short of the section the power may stay on";
  frame(9.99f);
  EXPECT_EQ(notch, 0);
  EXPECT_EQ(events, EV_NEUTRAL_POWER);
  events = 0;
  frame(9.995f);
  EXPECT_EQ(events, 0u) << "nothing more while the notch stays at 0";
  notch = 2;
  frame(9.996f);
  EXPECT_EQ(notch, 0);
  EXPECT_EQ(events, EV_NEUTRAL_POWER);
  events = 0;
  notch = 1;
  frame(10.05f);
  EXPECT_EQ(notch, 0) << "the power check comes before the end test";
  EXPECT_EQ(events, EV_NEUTRAL_POWER);
  EXPECT_EQ(current, &list[1]);
}

// At 10.2 all three points of the first section are passed, but they are handled over three
// frames. The second section's warning at 10.3 − 0.5 comes in the fourth frame.
TEST_F(NeutralTest, OneStepPerFrameEvenWhenAllPointsArePassedAtOnce) {
  frame(0.15f, true);
  notch = 5;
  frame(10.2f);
  EXPECT_EQ(drawn(screen, 23, 16, 10), " WARNING: ");
  EXPECT_EQ(notch, 5);
  frame(10.2f);
  EXPECT_EQ(notch, 0);
  EXPECT_EQ(current, list.head());
  frame(10.2f);
  EXPECT_EQ(current, &list[1]);
  EXPECT_EQ(row23(), blanks(80));
  frame(10.2f);
  EXPECT_EQ(drawn(screen, 23, 16, 46), " WARNING: Approaching Neutral Section at 10.28")
      << "the second warning comes only after the first section has ended";
}

// Three frames per section take the walker past both sections to null. After that a frame changes
// neither the notch nor the screen.
TEST_F(NeutralTest, AfterTheLastSectionNothingHappens) {
  frame(0.15f, true);
  for (int i = 0; i < 6; ++i) frame(11.0f);
  EXPECT_EQ(current, nullptr);
  screen.erase_screen();
  notch = 4;
  frame(11.0f);
  EXPECT_EQ(current, nullptr);
  EXPECT_EQ(notch, 4);
  EXPECT_EQ(row23(), blanks(80));
}

// The first-frame flag returns the state from inside to the lookout. That frame leaves the notch
// alone and raises no event.
TEST_F(NeutralTest, TheFirstFrameOfANewRunStartsOnTheLookout) {
  frame(9.6f, true);
  frame(9.99f);
  ASSERT_EQ(neutral_state().state, kNeutralInside);
  current = list.head();
  notch = 2;
  frame(0.15f, true);
  EXPECT_EQ(neutral_state().state, kNeutralLookout);
  EXPECT_EQ(notch, 2);
  EXPECT_EQ(events, 0u);
}

// The message for an impossible state is drawn where the cursor was placed.
TEST_F(NeutralTest, AnImpossibleStateIsReportedAtTheCursor) {
  frame(0.15f, true);
  neutral_state().state = 7;
  screen.move_to(3, 2);
  frame(0.2f);
  EXPECT_EQ(drawn(screen, 3, 2, 33), "Update neutral: Got invalid state");
}

}  // namespace
}  // namespace kx
