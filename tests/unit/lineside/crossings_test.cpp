/*
 * Tests a queue of pending crossings kept as a ring. addCross appends a position and line type,
 * queryCross reads the oldest without removing it, deleteCross drops the oldest, and lastCrossType
 * gives the newest type. updateCross applies at most one crossing per call, and only once the
 * position is strictly past it. Every call returns -1 when it finds nothing. The queue is reached
 * through free functions, so the fixture empties it with initCross before each test.
 */
#include "lineside/crossings.h"
#include "lineside/line_codes.h"
#include "support/virtual_platform.h"

namespace kx {
namespace {

using testing::WithVirtualPlatform;

class CrossingQueueTest : public WithVirtualPlatform {
 protected:
  CrossingQueueTest() { initCross(); }
};

// On an empty queue each call returns -1 and leaves its output arguments untouched.
TEST_F(CrossingQueueTest, AnEmptyQueueAnswersMinusOneEverywhere) {
  float position = 7.0f;
  int type = 7;
  EXPECT_EQ(lastCrossType(), -1);
  EXPECT_EQ(queryCross(position, type), -1);
  EXPECT_EQ(position, 7.0f);
  EXPECT_EQ(type, 7);
  EXPECT_EQ(deleteCross(), -1);
  EXPECT_EQ(lastCrossType(), -1) << "a failed delete leaves the queue as it was";
  int requested = LINE_FAST;
  updateCross(300.0f, requested);
  EXPECT_EQ(requested, LINE_FAST);
}

// Nine entries fit; the tenth add is refused. The oldest entry comes out first.
TEST_F(CrossingQueueTest, HoldsNineCrossingsOldestFirst) {
  for (int i = 0; i < 9; ++i) EXPECT_EQ(addCross(1.0f + static_cast<float>(i), i % 2), 0) << i;
  EXPECT_EQ(addCross(20.0f, LINE_SLOW), -1) << "the tenth does not fit";
  EXPECT_EQ(lastCrossType(), 0) << "the ninth, of type 8 % 2";
  float position = 0.0f;
  int type = -1;
  ASSERT_EQ(queryCross(position, type), 0);
  EXPECT_EQ(position, 1.0f);
  EXPECT_EQ(type, 0);
  ASSERT_EQ(queryCross(position, type), 0);
  EXPECT_EQ(position, 1.0f) << "a query does not take the entry";
  EXPECT_EQ(deleteCross(), 0);
  EXPECT_EQ(addCross(30.0f, LINE_FAST), 0) << "a deleted slot is free again";
  EXPECT_EQ(lastCrossType(), LINE_FAST);
}

// Position 2.0 equals the first crossing, so nothing happens. At 3.0 both 2.0 and 2.5 are behind,
// but they take effect over two calls. The third call finds only 9.0 ahead, so requested stays as
// it was.
TEST_F(CrossingQueueTest, OneCrossingTakesEffectPerFrameOnceTheTrainIsBeyondIt) {
  addCross(2.0f, LINE_SLOW);
  addCross(2.5f, LINE_FAST);
  addCross(9.0f, LINE_SLOW);
  int requested = LINE_FAST;
  updateCross(2.0f, requested);
  EXPECT_EQ(requested, LINE_FAST) << "at the point itself nothing changes";
  updateCross(3.0f, requested);
  EXPECT_EQ(requested, LINE_SLOW);
  updateCross(3.0f, requested);
  EXPECT_EQ(requested, LINE_FAST) << "the second one, already reached, in the next frame";
  updateCross(3.0f, requested);
  EXPECT_EQ(requested, LINE_FAST);
  EXPECT_EQ(lastCrossType(), LINE_SLOW);
  updateCross(9.5f, requested);
  EXPECT_EQ(requested, LINE_SLOW);
  EXPECT_EQ(lastCrossType(), -1);
}

// Across 25 add-and-apply rounds the start and end of the ring pass its last slot more than once.
// Each round leaves the queue empty again.
TEST_F(CrossingQueueTest, TheRingWrapsAroundItsTenSlots) {
  int requested = LINE_FAST;
  float position = 0.0f;
  for (int round = 0; round < 25; ++round) {
    int type = round % 2;
    ASSERT_EQ(addCross(static_cast<float>(round), type), 0) << round;
    EXPECT_EQ(lastCrossType(), type);
    updateCross(static_cast<float>(round) + 0.5f, requested);
    EXPECT_EQ(requested, type);
    int left = 0;
    EXPECT_EQ(queryCross(position, left), -1);
  }
}

// Filling the queue first shows that initCross frees every slot, not just the oldest.
TEST_F(CrossingQueueTest, InitEmptiesAFullQueue) {
  for (int i = 0; i < 9; ++i) addCross(1.0f, LINE_SLOW);
  initCross();
  EXPECT_EQ(lastCrossType(), -1);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(addCross(1.0f, LINE_SLOW), 0);
}

}  // namespace
}  // namespace kx
