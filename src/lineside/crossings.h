// Junction crossings the signaller has set up ahead of the train, waiting
// until the train reaches them: then the route is set for the other line.
#pragma once

#include <array>

namespace kx {

// A ring of ten slots holding at most nine crossings, oldest first: empty
// when the slot after endList is startList, full when startList == endList.
struct CrossingQueue {
  static constexpr int kSlots = 10;
  std::array<int, kSlots> type{};     // the line the crossing leads to
  std::array<float, kSlots> dist{};   // where it takes effect, miles
  int startList = 0;                  // next free slot
  int endList = kSlots - 1;           // slot just before the oldest entry
};
CrossingQueue& crossing_queue();

void initCross();
// 0, or -1 when nine crossings are already waiting.
int addCross(float position, int type);
// Copies the oldest crossing out; 0, or -1 when none is waiting.
int queryCross(float& position, int& type);
// Drops the oldest crossing; 0, or -1 when none is waiting.
int deleteCross();
// The line of the newest crossing, or -1 when none is waiting.
int lastCrossType();
// Once the train is beyond the oldest crossing, the route is set for its
// line. At most one crossing per call.
void updateCross(const float& mileage, int& requested_line);

}  // namespace kx
