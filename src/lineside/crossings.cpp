/*
 * Keeps pending junction crossings in one shared ring, each a position in miles and the line it
 * leads to. addCross writes at startList. queryCross and deleteCross work on the oldest entry, in
 * the slot after endList. lastCrossType peeks at the slot before startList. updateCross applies
 * the oldest crossing once the train is past it.
 */
#include "lineside/crossings.h"

#include "platform/platform.h"

namespace kx {
namespace {

// Wraps 9 round to 0, so both indices only ever walk forward through the ring.
int after(int slot) { return (slot + 1) % CrossingQueue::kSlots; }

}  // namespace

CrossingQueue& crossing_queue() {
  static CrossingQueue queue;
  return queue;
}

void initCross() {
  CrossingQueue& queue = crossing_queue();
  queue.startList = 0;
  queue.endList = CrossingQueue::kSlots - 1;
}

int addCross(float position, int type) {
  CrossingQueue& queue = crossing_queue();
  // Equal indices mean nine entries are waiting; one slot always stays unused so that full and
  // empty can be told apart.
  if (queue.startList == queue.endList) return -1;
  queue.type[queue.startList] = type;
  queue.dist[queue.startList] = position;
  queue.startList = after(queue.startList);
  return 0;
}

int queryCross(float& position, int& type) {
  const CrossingQueue& queue = crossing_queue();
  int oldest = after(queue.endList);
  if (oldest == queue.startList) return -1;
  position = queue.dist[oldest];
  type = queue.type[oldest];
  return 0;
}

int deleteCross() {
  CrossingQueue& queue = crossing_queue();
  int oldest = after(queue.endList);
  if (oldest == queue.startList) return -1;
  queue.endList = oldest;
  return 0;
}

int lastCrossType() {
  const CrossingQueue& queue = crossing_queue();
  // Steps back one slot with wraparound, so startList 0 gives slot 9.
  int newest = queue.startList == 0 ? CrossingQueue::kSlots - 1 : queue.startList - 1;
  if (newest == queue.endList) return -1;
  return queue.type[newest];
}

void updateCross(const float& mileage, int& requested_line) {
  float position = 0.0f;
  int type = 0;
  // A train standing exactly at the position waits for a later frame.
  if (queryCross(position, type) != 0 || !(mileage > position)) return;
  requested_line = type;
  if (deleteCross() != 0) {
    Console& screen = console();
    screen.print("Bad return from deleteCross\n");
    screen.bell();
    screen.refresh_screen();
  }
}

}  // namespace kx
