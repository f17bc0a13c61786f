// Moving about a catalogue (routes, classes, schedules): step forward and
// back, and search the descriptions for a typed pattern.
#pragma once

#include <cstring>

#include "database/records.h"

namespace kx {

// A step back walks from the head; a list this long is taken as broken.
inline constexpr int kMaxCatalogueSteps = 5000;

// The node after node; null for the last node or a null node.
template <class Node>
Node* catalogue_next(Node* node) {
  return node == nullptr ? nullptr : node->next;
}

// The node before node, walking from head: head itself when node is the head,
// the last node when node is not in the list, null when either is null or
// the walk takes more than kMaxCatalogueSteps steps.
template <class Node>
Node* catalogue_prev(Node* node, Node* head) {
  if (node == nullptr || head == nullptr) return nullptr;
  if (node == head) return head;
  Node* walk = head;
  for (int steps = 0; walk->next != nullptr && walk->next != node; ++steps) {
    if (steps >= kMaxCatalogueSteps) return nullptr;
    walk = walk->next;
  }
  return walk;
}

// The first node from node onward whose description holds pattern (exact
// characters, case sensitive); null when none does. An empty pattern
// matches node itself.
template <class Node>
Node* catalogue_find(Node* node, const char* pattern) {
  for (; node != nullptr; node = node->next) {
    if (std::strstr(node->description, pattern) != nullptr) return node;
  }
  return nullptr;
}

// Line mode: asks for a pattern and returns the first node from node onward
// that matches it. An empty line, or no match (the terminal beeps), leaves
// the selection at node: the search never wraps round to the head.
RouteNode* searchRoute(RouteNode* node);
ClassNode* searchClass(ClassNode* node);
SchedNode* searchSched(SchedNode* node);

RouteNode* nextRoute(RouteNode* node);
RouteNode* prevRoute(RouteNode* node, RouteNode* head);
ClassNode* nextClass(ClassNode* node);
ClassNode* prevClass(ClassNode* node, ClassNode* head);
SchedNode* nextSched(SchedNode* node);
SchedNode* prevSched(SchedNode* node, SchedNode* head);

}  // namespace kx
