// Small line-side lists built in memory for the line-side tests: nodes are
// linked as they are added, as a loader would link them.
#pragma once

#include <cstring>
#include <deque>
#include <string>

#include "database/records.h"
#include "platform/virtual_console.h"

namespace kx::testing {

template <class Node>
class NodeChain {
 public:
  NodeChain() = default;
  NodeChain(const NodeChain&) = delete;
  NodeChain& operator=(const NodeChain&) = delete;

  // Appends a node (fields zero) and returns it for the test to fill in.
  Node& add() {
    Node& node = nodes_.emplace_back();
    if (nodes_.size() > 1) {
      Node& before = nodes_[nodes_.size() - 2];
      before.next = &node;
      if constexpr (requires { node.prev; }) node.prev = &before;
    }
    return node;
  }
  Node* head() { return nodes_.empty() ? nullptr : &nodes_.front(); }
  Node& operator[](std::size_t i) { return nodes_[i]; }
  std::size_t size() const { return nodes_.size(); }

 private:
  std::deque<Node> nodes_;
};

// Copies text into a fixed text field, NUL-terminated.
template <std::size_t N>
void set_text(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::strncpy(field, text.c_str(), N - 1);
}

// What has been drawn on a row since the last refresh, from col on.
inline std::string drawn(const VirtualConsole& screen, int row, int col, int length) {
  return screen.drawn_text(row, col, length);
}
inline int drawn_attr(const VirtualConsole& screen, int row, int col) {
  return screen.drawn()[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].attr;
}
inline std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

}  // namespace kx::testing
