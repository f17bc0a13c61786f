// The node walk: a line-side module's current node follows the train.
#include <gtest/gtest.h>

#include "database/node_walk.h"
#include "support/database_files.h"

namespace kx {
namespace {

using testing::make_list;
using testing::nth_node;

TEST(NodeWalk, NodeStaysCurrentUpToAndIncludingItsUntil) {
  auto list = make_list<GradNode>({{0, 1.0f}, {100, 2.0f}});
  GradNode* head = list.get();
  EXPECT_EQ(node_walk(0.15f, head), head);
  EXPECT_EQ(node_walk(1.0f, head), head);
  EXPECT_EQ(node_walk(1.0001f, head), head->next);
}

TEST(NodeWalk, SeveralUntilsPassedInOneFrameAreCaughtUpOnePerFrame) {
  auto list = make_list<PlaceNode>({{"A", 0.05f}, {"B", 0.10f}, {"C", 0.12f}, {"D", 5.0f}});
  PlaceNode* current = list.get();
  const float mileage = 0.15f;  // the start of a run: three distances already behind the train
  current = node_walk(mileage, current);
  EXPECT_EQ(current, nth_node(list.get(), 1));
  current = node_walk(mileage, current);
  EXPECT_EQ(current, nth_node(list.get(), 2));
  current = node_walk(mileage, current);
  EXPECT_EQ(current, nth_node(list.get(), 3));
  current = node_walk(mileage, current);
  EXPECT_EQ(current, nth_node(list.get(), 3));
}

TEST(NodeWalk, LastNodeStaysCurrentBeyondItsUntil) {
  auto list = make_list<SpeedNode>({{90, 100, 60, 0, 0, 1, 102, 10.0f}});
  EXPECT_EQ(node_walk(399.9f, list.get()), list.get());
  EXPECT_EQ(node_walk(1.0f, static_cast<SpeedNode*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace kx
