// Moving a line-side list along the route: the offset of its distances from
// one record on, and the reverse that turns a route's list end for end for
// the other direction. The editors' O and R commands and the subcommands of
// kolmatrax-data (and so the build of the bundled database) share these.
#pragma once

#include <utility>

#include "database/node_list_io.h"
#include "database/records.h"

namespace kx {

// The distance fields of each record, which an offset moves.
inline void shift_record(GradRecord& r, float offset) { r.until += offset; }
inline void shift_record(SpeedRecord& r, float offset) { r.until += offset; }
inline void shift_record(PlaceRecord& r, float offset) { r.until += offset; }
inline void shift_record(NeutralRecord& r, float offset) { r.until += offset; }
inline void shift_record(TimingRecord& r, float offset) { r.distance += offset; }
inline void shift_record(WarnRecord& r, float offset) {
  r.start += offset;
  r.hstAt += offset;
  r.fastAt += offset;
  r.slowAt += offset;
}
inline void shift_record(StationRecord& r, float offset) {
  r.until += offset;
  r.stop += offset;
  r.platform += offset;
  r.notify += offset;
}
inline void shift_record(SigRecord& r, float offset) {
  r.until += offset;
  r.visible += offset;
  r.range += offset;
  r.junc_range += offset;
}

// What running the other way does to a record besides its distance: a rise
// becomes a fall, and a crossover from the fast line to the slow one becomes
// one from the slow line to the fast. Places and neutral sections keep their
// contents.
inline void turn_record(GradRecord& r) { r.gradient = -r.gradient; }
inline void turn_record(SpeedRecord& r) { std::swap(r.fastToSlow, r.slowToFast); }
inline void turn_record(PlaceRecord&) {}
inline void turn_record(NeutralRecord&) {}

template <class Node>
concept ShiftableNode = requires(Node& node, float offset) { shift_record(node, offset); };

// The lists the editors reverse: sections that each end at an `until`.
template <class Node>
concept ReversibleNode = requires(Node& node) {
  node.until;
  turn_record(node);
};

// Adds offset to the distances of from and of every record after it; the
// records before it stay where they are.
template <ShiftableNode Node>
void offset_from(Node* from, float offset) {
  for (Node* node = from; node != nullptr; node = node->next) shift_record(*node, offset);
}

// Where every run begins: the train stands this far from its route's origin.
inline constexpr float kRunStartMileage = 0.15f;  // miles

// The list of a route that starts at mileage start of this one, as an author
// makes it with the editors' offset: the records that end before start are
// freed, the one in force at start (sections run from the previous `until`,
// exclusive, to their own, inclusive) becomes the head, and it and every
// record after it move by kRunStartMileage - start, so that the run's first
// frame finds the train where start was. Returns the new head (null when the
// whole list lay before start).
template <ReversibleNode Node>
Node* start_list_at(Node* head, float start) {
  Node* in_force = head;
  Node* last_before = nullptr;
  while (in_force != nullptr && in_force->until < start) {
    last_before = in_force;
    in_force = in_force->next;
  }
  if (last_before != nullptr) {
    last_before->next = nullptr;
    free_list(head);
  }
  offset_from(in_force, kRunStartMileage - start);
  return in_force;
}

// Turns the list end for end about the pivot (the other direction's mileage
// of this direction's origin), relinking its nodes, and returns the new
// head: walking back from the last record, each takes as its `until` the
// pivot less the `until` of the record before it, and the old head, now
// last, runs to 400 miles, past the end of any run.
template <ReversibleNode Node>
Node* reverse_list(Node* head, float pivot) {
  Node* reversed = nullptr;
  float previous_until = 400.0f;
  for (Node* node = head; node != nullptr;) {
    Node* following = node->next;
    const float own_until = node->until;
    node->until = node == head ? 400.0f : pivot - previous_until;
    previous_until = own_until;
    turn_record(*node);
    node->next = reversed;
    reversed = node;
    node = following;
  }
  return reversed;
}

}  // namespace kx
