/*
 * Tests for updateSig, called once per frame over a chain of SigNodes. The fixture owns every
 * value updateSig reads or writes: the pointer pair, mileage, speed, run_secs, the requested line,
 * the event bits, the AWS state and the time factor. frame() raises run_secs by one before each
 * call. start() puts both pointers at the head and passes the first-frame flag, which runs the
 * set-up at once. The tests then follow the advance pointer through its states (queue crossing,
 * set up, distance, speed, time, draw) and the current signal from sighting to passing.
 */
#include <string>

#include "lineside/aws.h"
#include "lineside/crossings.h"
#include "lineside/line_codes.h"
#include "lineside/run_events.h"
#include "lineside/signals.h"
#include "support/lineside_lists.h"
#include "support/virtual_platform.h"

namespace kx {
namespace {

using testing::blanks;
using testing::draw;
using testing::drawn;
using testing::drawn_attr;
using testing::NodeChain;
using testing::WithVirtualPlatform;

class SignalTest : public WithVirtualPlatform {
 protected:
  SignalTest() {
    screen.set_attr(0x13);
    // A fixed seed makes the random draws the same on every run.
    random.seed(20240601);
  }
  // A signal that clears at the first chance: no distance, speed or time
  // condition, and a chance parameter of 0.
  SigNode& add(int type, float visible, float until) {
    SigNode& signal = list.add();
    signal.type = type;
    signal.visible = visible;
    signal.until = until;
    // 150 is above every speed these tests set, and a time of -100 lies before the first run_secs
    // of -59, so neither condition holds the signal.
    signal.change_speed = 150.0f;
    signal.time = -100;
    signal.blockage = 30000;  // a serious blockage is rare enough not to happen here
    return signal;
  }
  void start(float at = 0.15f) {
    pair = SignalPair{list.head(), list.head()};
    mileage = at;
    frame(true);
  }
  void frame(bool first = false) {
    // run_secs is raised before the call, so the start frame sees -59 and each later frame sees
    // one more.
    ++run_secs;
    updateSig(mileage, pair, run_secs, speed, requested, events, aws, first ? 1 : 0, factor);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Position of a node in the chain, or -1 for a pointer not in it, such as null.
  int index_of(const SigNode* signal) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (&list[i] == signal) return static_cast<int>(i);
    }
    return -1;
  }
  int advance() { return index_of(pair.advance); }
  int current() { return index_of(pair.current); }

  NodeChain<SigNode> list;
  SignalPair pair;
  float mileage = 0.15f;
  float speed = 0.0f;
  int run_secs = -60;
  // updateSig may overwrite this, as the junction tests show when a crossing is taken.
  int requested = LINE_FAST;
  std::uint32_t events = 0;
  int aws = kAwsNone;
  // Divisor applied to a signal's chance with integer division, so a chance of 3 with factor 4
  // becomes 0.
  int factor = 1;
};

TEST_F(SignalTest, AtTheStartBothPointersAreAtTheHeadAndTheSetUpRunsAtOnce) {
  add(1, 0.5f, 1.0f);
  add(1, 1.0f, 2.0f);
  screen.print_at(15, 0, "%s", "left from an earlier drive");
  start();
  EXPECT_EQ(advance(), 0);
  EXPECT_EQ(current(), 0);
  EXPECT_EQ(advance_state().state, kAdvanceQueueCrossing);
  EXPECT_EQ(screen.drawn_text(15, 0, 80), blanks(80)) << "the signal rows are cleared";
  EXPECT_EQ(lastCrossType(), -1);
}

TEST_F(SignalTest, ASignalWithoutConditionsClearsInTheSixthFrame) {
  add(1, 0.5f, 1.0f);
  add(1, 1.0f, 2.0f);
  start();
  // start() plus four frames reaches the draw state. The fifth frame moves the advance pointer on
  // and back to set up, six calls in all.
  frames(4);
  EXPECT_EQ(advance_state().state, kAdvanceDraw);
  EXPECT_EQ(advance(), 0);
  frame();
  EXPECT_EQ(advance(), 1);
  EXPECT_EQ(advance_state().state, kAdvanceSetUp);
}

TEST_F(SignalTest, DistanceSpeedAndTimeEachHoldTheClearingUntilMet) {
  SigNode& first = add(1, 0.5f, 1.0f);
  add(1, 1.0f, 2.0f);
  // Three conditions at once: mileage must pass 0.3, the speed must fall to 0 or below, and
  // run_secs must satisfy a time of 100.
  first.range = 0.3f;
  first.change_speed = 0.0f;
  first.time = 100;
  speed = 20.0f;
  start();
  frames(10);
  EXPECT_EQ(advance_state().state, kAdvanceDistance);
  mileage = 0.3f;
  frames(3);
  EXPECT_EQ(advance_state().state, kAdvanceDistance) << "range itself is not beyond range";
  mileage = 0.31f;
  frames(3);
  EXPECT_EQ(advance_state().state, kAdvanceSpeed) << "change_speed 0 waits for a stand";
  speed = -0.5f;
  frame();
  EXPECT_EQ(advance_state().state, kAdvanceTime) << "rolling back is at or below any speed";
  speed = 30.0f;
  run_secs = 99;
  // The frame at run_secs 100 still leaves the state at time. The one at 101 moves it to draw,
  // although the speed is 30 by then.
  frame();  // run_secs 100
  EXPECT_EQ(advance_state().state, kAdvanceTime);
  frame();
  EXPECT_EQ(advance_state().state, kAdvanceDraw) << "the speed test is not made again";
  frame();
  EXPECT_EQ(advance(), 1);
}

TEST_F(SignalTest, ASeriousBlockageDelaysTheClearing) {
  SigNode& first = add(1, 0.5f, 1.0f);
  add(1, 1.0f, 2.0f);
  first.blockage = 10;
  std::uint32_t seed = 0;
  // Searches for a seed whose first draw out of 10 is 0 and whose delay draw is over 5. With that
  // seed the blockage fires and the delay spans several frames.
  for (;; ++seed) {
    Random probe;
    probe.seed(seed);
    if (draw(probe, 10) == 0 && draw(probe, 30) > 5) break;
  }
  random.seed(seed);
  // A copy of the seeded generator replays the draws updateSig will make, which gives the expected
  // delay.
  Random replay = random;
  draw(replay, 10);
  const int delay = draw(replay, 30);
  start();
  // The delay is counted from run_secs at the start frame, which is -59 here.
  EXPECT_EQ(advance_state().delay_count, run_secs + delay);
  // The state stays at time through every delay frame; the frame after them goes to draw.
  frames(delay);
  EXPECT_EQ(advance_state().state, kAdvanceTime);
  frame();
  EXPECT_EQ(advance_state().state, kAdvanceDraw);
}

TEST_F(SignalTest, TimeAccelerationShrinksTheChance) {
  SigNode& first = add(1, 0.5f, 1.0f);
  add(1, 1.0f, 2.0f);
  first.random = 3;
  factor = 4;
  start();
  frames(5);
  EXPECT_EQ(advance(), 1) << "3 / 4 is 0: it clears at once";
}

TEST_F(SignalTest, TheSlowLineHasItsOwnChance) {
  SigNode& first = add(1, 0.5f, 1.0f);
  add(1, 1.0f, 2.0f);
  first.random = 0;
  first.slow_random = 30000;
  // On the slow line, slow_random is used instead of random. A random of 0 alone would clear at
  // once, but a slow_random of 30000 holds the signal in the draw state.
  requested = LINE_SLOW;
  start();
  frames(5);
  EXPECT_EQ(advance(), 0);
  EXPECT_EQ(advance_state().state, kAdvanceDraw);
}

TEST_F(SignalTest, ADistantClearsTogetherWithTheSignalBeyondIt) {
  // Homes and distants alternate. Clearing the home at 0 moves the advance pointer past the
  // distant at 1 to the home at 2 in one frame.
  add(4, 0.5f, 1.0f);
  add(3, 1.0f, 2.0f);
  add(4, 2.0f, 3.0f);
  add(3, 3.0f, 4.0f);
  start();
  frames(5);
  EXPECT_EQ(advance(), 2) << "passing over the distant in the same frame";
  frames(6);
  EXPECT_EQ(advance(), 3) << "a distant that is the final signal stays the advance signal";
  frames(12);
  EXPECT_EQ(advance(), 3);
}

TEST_F(SignalTest, TheFinalSignalNeverClearsAndPassingItIsABreachInEveryFrame) {
  add(1, 0.5f, 1.0f);
  start();
  // For sixty frames the only signal stays the advance signal. It never clears, and no event is
  // raised while the train is short of it.
  frames(60);
  EXPECT_EQ(advance(), 0);
  EXPECT_EQ(events, 0u);
  mileage = 1.0f;
  frames(3);
  EXPECT_EQ(events, 0u) << "at the signal itself";
  // A breach needs mileage strictly beyond until. It is raised again in each frame the train stays
  // past the signal.
  mileage = 1.01f;
  frame();
  EXPECT_EQ(events, EV_SIGNAL_AT_DANGER);
  events = 0;
  frame();
  EXPECT_EQ(events, EV_SIGNAL_AT_DANGER);
  EXPECT_EQ(current(), 0);
}

TEST_F(SignalTest, TheCurrentSignalFromSightingToPassing) {
  SigNode& first = add(1, 0.5f, 1.0f);
  add(1, 1.0f, 2.0f);
  add(4, 2.0f, 3.0f);
  first.aws_fitted = 1;
  list[1].random = 30000;  // the second stays at danger for a while
  start();
  frames(5);  // the first has cleared
  ASSERT_EQ(advance(), 1);
  // Sighting needs mileage beyond visible 0.5, so 0.5 shows nothing and 0.51 shows the label.
  mileage = 0.5f;
  frame();
  EXPECT_EQ(screen.drawn_text(14, 0, 80), blanks(80)) << "not yet in sight";
  mileage = 0.51f;
  frame();
  EXPECT_EQ(drawn(screen, 14, 15, 33), "          4 Aspect Colour Light: ");
  EXPECT_EQ(drawn(screen, 14, 48, 3), "   ") << "the aspect comes with the next frame";
  // With the first signal off and the one beyond at danger, the aspect is YELLOW in 0x60, padded
  // to 13 cells.
  frame();
  EXPECT_EQ(drawn(screen, 14, 48, 13), "YELLOW       ");
  EXPECT_EQ(drawn_attr(screen, 14, 48), 0x60);
  char distance[40];
  std::snprintf(distance, sizeof distance, "Distance to Signal: %d Yards   ",
                static_cast<int>((1.0f - 0.51f) * 1760.0f));
  EXPECT_EQ(drawn(screen, 15, 25, static_cast<int>(std::string(distance).size())), distance);
  // For the signal at 1.0, the magnet lies after 0.89 and no later than 0.895. Count 1 there sets
  // caution.
  mileage = 0.89f;
  frame();
  EXPECT_EQ(aws, kAwsNone) << "short of the magnet";
  mileage = 0.895f;
  frame();
  EXPECT_EQ(aws, kAwsCaution) << "one signal off before one at danger: the horn";
  // Sets the AWS to cancelled; the following frames leave it at that value.
  aws = kAwsCancelled;
  // Passing an off signal moves current on without raising an event.
  mileage = 1.01f;
  frame();
  EXPECT_EQ(current(), 1);
  EXPECT_EQ(events, 0u);
  // Stale text on row 16 checks that the frame after passing clears the signal rows.
  screen.print_at(16, 3, "%s", "stale");
  frame();
  EXPECT_EQ(screen.drawn_text(14, 0, 80), blanks(80)) << "the rows are cleared for the next signal";
  EXPECT_EQ(screen.drawn_text(16, 0, 80), blanks(80));
  EXPECT_EQ(aws, kAwsCancelled);
}

TEST_F(SignalTest, OneIndicationPerMagnetAndNoneWhileTripped) {
  SigNode& first = add(4, 0.5f, 1.0f);
  add(4, 1.0f, 2.0f);
  first.aws_fitted = 1;
  first.random = 30000;
  start();
  mileage = 0.95f;
  frames(3);
  EXPECT_EQ(aws, kAwsCaution);
  aws = kAwsCancelled;
  // Rolling back behind the magnet and crossing it again gives no second indication.
  mileage = 0.85f;  // rolled back behind the magnet
  frames(2);
  mileage = 0.95f;
  frames(2);
  EXPECT_EQ(aws, kAwsCancelled) << "no second indication for the same signal";

  // Restarting begins a fresh approach to the same signal. With the AWS already tripped, the
  // magnet leaves it as it is, and current stays in the to-signal state.
  SignalTest::start();
  aws = kAwsTripped;
  mileage = 0.95f;
  frames(3);
  EXPECT_EQ(aws, kAwsTripped) << "a tripped AWS is left alone";
  EXPECT_EQ(current_signal_state().state, kCurrentToSignal);
}

TEST_F(SignalTest, ASignalWithoutAMagnetGivesNoIndication) {
  // random 30000 keeps the signal at danger. Without aws_fitted, no indication is set at the
  // magnet.
  add(4, 0.5f, 1.0f).random = 30000;
  add(4, 1.0f, 2.0f);
  start();
  mileage = 0.95f;
  frames(3);
  EXPECT_EQ(aws, kAwsNone);
}

TEST_F(SignalTest, ASignalClearingWhileTheTrainStandsAtItShowsTheNewAspect) {
  SigNode& first = add(4, 0.5f, 1.0f);
  add(4, 1.0f, 2.0f);
  // A time of 200 keeps the first signal RED while the train stands at 0.99.
  first.time = 200;
  start();
  mileage = 0.99f;
  frames(3);
  EXPECT_EQ(drawn(screen, 14, 52, 3), "RED");
  // The frames run at run_secs 201 to 203, and the signal clears. The standing train sees GREEN in
  // 0x20 at column 52, and passing the signal then raises nothing.
  run_secs = 200;
  frames(3);
  EXPECT_EQ(drawn(screen, 14, 52, 5), "GREEN");
  EXPECT_EQ(drawn_attr(screen, 14, 52), 0x20);
  mileage = 1.01f;
  frame();
  EXPECT_EQ(current(), 1);
  EXPECT_EQ(events, 0u);
}

TEST_F(SignalTest, AJunctionRoutesTheTrainAcrossAtTheSightingPoint) {
  SigNode& junction = add(1, 0.5f, 1.0f);
  add(1, 1.0f, 2.0f).random = 30000;
  // Junction type 1 sets crossing 1 in the start frame, and lastCrossType then reads LINE_SLOW.
  junction.junction = 1;
  junction.random_slow = 0;
  junction.range = 5.0f;  // would hold a plain clearing
  // At a junction, junc_range 0.1 replaces range 5.0, so the state reaches speed at mileage 0.15.
  junction.junc_range = 0.1f;
  junction.change_speed = 150.0f;
  junction.crossing_speed_slow = 25.0f;
  // 40 exceeds crossing_speed_slow 25, so the speed state holds. At 25 the signal clears, so a
  // speed equal to the limit passes.
  speed = 40.0f;
  start();
  EXPECT_EQ(junction.crossing, 1);
  frames(3);
  EXPECT_EQ(lastCrossType(), LINE_SLOW);
  EXPECT_EQ(advance_state().state, kAdvanceSpeed) << "junc_range, not range, applies";
  frames(3);
  EXPECT_EQ(advance(), 0) << "too fast for the crossover";
  speed = 25.0f;
  frames(3);
  EXPECT_EQ(advance(), 1);
  EXPECT_EQ(requested, LINE_FAST);
  // Once the junction signal is sighted, the requested line becomes LINE_SLOW, the notice shows 25
  // MPH, and lastCrossType reads -1 again.
  mileage = 0.51f;
  frames(2);
  EXPECT_EQ(drawn(screen, 16, 14, 51), " Signalled to cross over: Speed Restriction 25 MPH ");
  EXPECT_EQ(requested, LINE_SLOW) << "set for the slow line once the junction signal is sighted";
  EXPECT_EQ(lastCrossType(), -1);
}

TEST_F(SignalTest, ACrossingToTheFastLineClearsAtTheFastCrossingSpeed) {
  // A junction to the fast line only, with a slow-line crossing speed far
  // below the fast one: the train is let across at the fast line's speed.
  SigNode& junction = add(1, 0.5f, 1.0f);
  add(1, 1.0f, 2.0f).random = 30000;
  // Junction 2 sets crossing 2, which is tested against crossing_speed_fast rather than the slow
  // speed.
  junction.junction = 2;
  junction.random_fast = 0;
  junction.junc_range = 0.1f;
  junction.crossing_speed_slow = 15.0f;
  junction.crossing_speed_fast = 50.0f;
  requested = LINE_SLOW;
  speed = 60.0f;
  start();
  EXPECT_EQ(junction.crossing, 2);
  frames(6);
  EXPECT_EQ(advance_state().state, kAdvanceSpeed) << "too fast even for the fast crossover";
  speed = 45.0f;  // above the slow crossing speed, within the fast one
  frames(3);
  EXPECT_EQ(advance(), 1) << "cleared at 45 mph for the crossing to the fast line";
  mileage = 0.51f;
  frames(2);
  EXPECT_EQ(drawn(screen, 16, 14, 51), " Signalled to cross over: Speed Restriction 50 MPH ");
  EXPECT_EQ(requested, LINE_FAST);
}

TEST_F(SignalTest, TheNextSetUpLooksAtTheLineOfTheLastQueuedCrossing) {
  SigNode& junction = add(1, 5.0f, 6.0f);
  SigNode& second = add(1, 6.0f, 7.0f);
  add(1, 7.0f, 8.0f);
  junction.junction = 1;
  second.junction = 3;  // a train already set for the slow line may go back
  second.random_fast = 0;
  start();
  // After the first signal clears, set-up moves to the second signal. Its junction 3 takes the
  // slow line left by the queued crossing as the line the train is on.
  frames(5);
  ASSERT_EQ(advance(), 1);
  frame();
  EXPECT_EQ(second.crossing, 2) << "line_on is the slow line the queue leads to";
  frame();
  EXPECT_EQ(lastCrossType(), LINE_FAST);
}

// Junction 3 on the final signal never clears, and six frames make one cycle. Nine cycles pass
// with row 0 blank, the tenth reports the failure, and the advance pointer stays put.
TEST_F(SignalTest, AJunctionOnTheFinalSignalFillsTheQueue) {
  SigNode& last = add(1, 5.0f, 6.0f);
  last.junction = 3;
  start();
  for (int cycle = 0; cycle < 9; ++cycle) frames(6);
  EXPECT_EQ(screen.drawn_text(0, 0, 80), blanks(80));
  screen.move_to(0, 0);
  frames(6);
  EXPECT_EQ(screen.drawn_text(0, 0, 19), "Failed in addCross ");
  EXPECT_EQ(advance(), 0);
}

TEST_F(SignalTest, ImpossibleJunctionsStatesAndCrossingsAreReported) {
  SigNode& odd = add(1, 5.0f, 6.0f);
  // Junction 7 is not one of the handled values. It is reported in the start frame and on every
  // later cycle, and crossing stays 0.
  odd.junction = 7;
  screen.move_to(0, 0);
  start();
  EXPECT_EQ(screen.drawn_text(0, 0, 44), "update advanced: Got incorrect junction type");
  EXPECT_EQ(odd.crossing, 0);
  frames(5);
  screen.move_to(0, 0);
  // Blanking row 0 makes the repeated report visible.
  screen.print("%80s", "");
  screen.move_to(0, 0);
  frame();
  EXPECT_EQ(screen.drawn_text(0, 0, 44), "update advanced: Got incorrect junction type")
      << "reported on every cycle";

  // Forcing a state outside the handled ones shows that each machine reports its own bad state.
  advance_state().state = 9;
  screen.move_to(1, 0);
  frame();
  EXPECT_EQ(screen.drawn_text(1, 0, 36), "update advanced: Got incorrect state");
  current_signal_state().state = 8;
  advance_state().state = kAdvanceDraw;
  odd.random = 30000;
  screen.move_to(2, 0);
  frame();
  EXPECT_EQ(screen.drawn_text(2, 0, 35), "update current: Got incorrect state");

  advance_state().state = kAdvanceQueueCrossing;
  // With crossing 4 in the queue-crossing state, the report waits for a key and the state still
  // moves on to distance. In the speed state the same crossing is reported and the state is kept.
  odd.crossing = 4;
  screen.move_to(3, 0);
  screen.push_key('x');
  frame();
  EXPECT_EQ(screen.drawn_text(3, 0, 36), "update current: incorrect crossing 4");
  EXPECT_EQ(screen.drawn_text(4, 0, 18), "Signal is 6.000000");
  EXPECT_EQ(screen.keys_left(), 0u);
  EXPECT_EQ(advance_state().state, kAdvanceDistance);

  advance_state().state = kAdvanceSpeed;
  screen.move_to(5, 0);
  screen.push_key('x');
  frame();
  EXPECT_EQ(screen.drawn_text(5, 0, 36), "update advance: incorrect crossing 4");
  EXPECT_EQ(advance_state().state, kAdvanceSpeed) << "the state does not change";
}

// Both links return null for a null node, and prevSig returns null at the head.
TEST(SignalLinksTest, NextAndPrevAcceptNull) {
  NodeChain<SigNode> list;
  list.add();
  list.add();
  EXPECT_EQ(nextSig(list.head()), &list[1]);
  EXPECT_EQ(prevSig(&list[1]), list.head());
  EXPECT_EQ(prevSig(list.head()), nullptr);
  EXPECT_EQ(nextSig(nullptr), nullptr);
  EXPECT_EQ(prevSig(nullptr), nullptr);
}

}  // namespace
}  // namespace kx
