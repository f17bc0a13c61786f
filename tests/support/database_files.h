// Fixture databases for tests: records written to files by the program's own
// encoders, and lists built in memory, small and readable in the test.
//
//   kx::testing::TempFolder folder;                       // working folder
//   kx::testing::write_records<kx::GradRecord>("KXPBO", {{0, 1.5f}, {-200, 400.0f}});
//   auto places = kx::testing::make_list<kx::PlaceNode>({{"  Crewe", 2.0f}});
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "database/loco_files.h"
#include "database/node_list_io.h"
#include "database/record_codec.h"
#include "database/records.h"

namespace kx::testing {

// The bytes a file of these records holds.
template <DatabaseRecord R>
std::vector<std::uint8_t> records_bytes(const std::vector<R>& records) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(records.size() * R::kSize);
  for (const R& record : records) {
    auto one = encode_record(record);
    bytes.insert(bytes.end(), one.begin(), one.end());
  }
  return bytes;
}

inline void write_bytes(const std::string& file_name, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file_name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Writes base + the record's extension (".gra" for GradRecord ...) in the
// working folder.
template <DatabaseRecord R>
void write_records(const std::string& base, const std::vector<R>& records) {
  write_bytes(base + R::kExtension, records_bytes(records));
}

// The same under an exact file name of the test's choosing.
template <DatabaseRecord R>
void write_records_as(const std::string& file_name, const std::vector<R>& records) {
  write_bytes(file_name, records_bytes(records));
}

// A class's two files: base + ".lmd" and base + ".tef".
inline void write_loco(const std::string& base, const LocoData& data, const EffortTable& effort) {
  auto data_bytes = encode_record(data);
  write_bytes(base + LocoData::kExtension, {data_bytes.begin(), data_bytes.end()});
  std::vector<std::uint8_t> effort_bytes(kEffortFileSize);
  encode(effort, effort_bytes);
  write_bytes(base + kEffortExtension, effort_bytes);
}

// A list in memory, in the order given, freed when the result goes.
template <class Node>
OwnedList<Node> make_list(const std::vector<typename Node::Record>& records) {
  ListBuilder<Node> list;
  for (const auto& record : records) {
    Node* node = alloc_node<Node>();
    static_cast<typename Node::Record&>(*node) = record;
    list.append(node);
  }
  return OwnedList<Node>(list.head);
}

// The n-th node of a list (0 = head), or null past its end.
template <class Node>
Node* nth_node(Node* head, std::size_t n) {
  while (head != nullptr && n-- > 0) head = head->next;
  return head;
}

}  // namespace kx::testing
