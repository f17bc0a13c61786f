#include "database/catalogue.h"

#include "platform/platform.h"
#include "console/input.h"

namespace kx {

namespace {

template <class Node>
Node* search_catalogue(Node* node) {
  Console& screen = console();
  screen.clear_screen();
  screen.print("\n Input the match pattern: ");
  char pattern[80];
  if (readLine(pattern, sizeof pattern) <= 0) return node;  // no pattern, or Escape
  Node* found = catalogue_find(node, pattern);
  if (found != nullptr) return found;
  screen.bell();
  return node;
}

}  // namespace

RouteNode* searchRoute(RouteNode* node) { return search_catalogue(node); }
ClassNode* searchClass(ClassNode* node) { return search_catalogue(node); }
SchedNode* searchSched(SchedNode* node) { return search_catalogue(node); }

RouteNode* nextRoute(RouteNode* node) { return catalogue_next(node); }
RouteNode* prevRoute(RouteNode* node, RouteNode* head) { return catalogue_prev(node, head); }
ClassNode* nextClass(ClassNode* node) { return catalogue_next(node); }
ClassNode* prevClass(ClassNode* node, ClassNode* head) { return catalogue_prev(node, head); }
SchedNode* nextSched(SchedNode* node) { return catalogue_next(node); }
SchedNode* prevSched(SchedNode* node, SchedNode* head) { return catalogue_prev(node, head); }

}  // namespace kx
