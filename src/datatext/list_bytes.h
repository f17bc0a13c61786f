// A whole node list to and from the bytes of its file, in memory: what the
// commands read and write when they work on a list rather than on a record.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "database/byte_codec.h"
#include "database/node_list_io.h"
#include "database/record_codec.h"

namespace kx {

// Every whole record of the file as a node, in file order; a trailing
// fragment is ignored, as the loaders do.
template <class Node>
OwnedList<Node> decode_list(ByteView file) {
  using R = typename Node::Record;
  ListBuilder<Node> list;
  OwnedList<Node> owner;
  for (std::size_t at = 0; at + R::kSize <= file.size(); at += R::kSize) {
    Node* node = new Node{};
    decode<R>(file.subspan(at, R::kSize), *node);
    list.append(node);
    if (!owner) owner.reset(list.head);
  }
  return owner;
}

// The file's bytes: every record of the list in list order.
template <class Node>
std::vector<std::uint8_t> encode_list(const Node* head) {
  using R = typename Node::Record;
  std::vector<std::uint8_t> bytes(list_length(head) * R::kSize);
  std::size_t at = 0;
  for (const Node* node = head; node != nullptr; node = node->next, at += R::kSize) {
    encode<R>(*node, std::span(bytes).subspan(at, R::kSize));
  }
  return bytes;
}

}  // namespace kx
