// How a line-side module follows the train along its list.
#pragma once

namespace kx {

// A node's values apply up to and including its `until` distance. Once the
// train is strictly beyond it the next node becomes current: one node per
// call, so several distances passed in one frame are caught up one per frame.
// The last node stays current when the train passes its `until` (route data
// keep it beyond any run; stepping off the end would leave the module with
// nothing to show). The caller acts when the returned node differs from the
// one it passed in. A null current node stays null.
template <class Node>
Node* node_walk(float mileage, Node* current) {
  if (current == nullptr || !(mileage > current->until) || current->next == nullptr) return current;
  return current->next;
}

}  // namespace kx
