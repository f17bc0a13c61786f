// The database loaders under any bytes at all. Whatever a file holds, a list
// loader gives one node per whole record, in file order, with every field as
// the record's bytes say and every text field ended within its width; a
// trailing fragment is ignored, an empty or fragment-only file gives no list,
// and none of this shows the database error screen. The two single-record
// loaders succeed exactly when the file holds a whole record and show the
// error screen (one key) otherwise.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <type_traits>

#include "database/loco_files.h"
#include "database/node_lists.h"
#include "database/record_codec.h"
#include "fuzz/fuzz_target.h"
#include "platform/platform.h"
#include "platform/virtual_console.h"

namespace kx::fuzzing {
namespace {

constexpr const char* kBase = "FUZZ";

void write_input(const std::string& file_name, FuzzInput input) {
  std::ofstream out(file_name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
}

VirtualConsole& screen() { return dynamic_cast<VirtualConsole&>(console()); }

// A key for the error screen, should one be shown; the caller looks whether
// it was taken.
void offer_one_key() { screen().push_key('x'); }
bool error_screen_shown() { return screen().keys_left() == 0; }

// Empty when every field of loaded equals the field decoded from bytes
// (floats bit for bit, text up to its NUL) and every text field ends in a
// NUL within its width.
template <class Record>
std::string compare_fields(const Record& loaded, ByteView bytes) {
  Record expected = decode_record<Record>(bytes);
  std::string problem;
  for_each_field<Record>([&](const auto& f) {
    if (!problem.empty()) return;
    const auto& got = loaded.*(f.member);
    const auto& want = expected.*(f.member);
    using Member = std::remove_cvref_t<decltype(got)>;
    bool same = true;
    if constexpr (std::is_array_v<Member>) {
      std::size_t width = stored_width<Member>();
      same = std::memchr(got, 0, width + 1) != nullptr && std::strlen(got) <= width && std::strcmp(got, want) == 0;
    } else {
      same = std::memcmp(&got, &want, sizeof got) == 0;
    }
    if (!same) problem = std::string("field ") + f.name + " differs from the file";
  });
  return problem;
}

template <class Node>
std::string check_list(Node* (*load)(const char*), void (*free_nodes)(Node*), FuzzInput input) {
  using Record = typename Node::Record;
  write_input(std::string(kBase) + Record::kExtension, input);
  offer_one_key();
  Node* head = load(kBase);
  std::string problem;
  if (error_screen_shown()) problem = "the database error screen was shown for a readable file";
  std::size_t whole = input.size() / Record::kSize;
  std::size_t index = 0;
  const Node* previous = nullptr;
  for (const Node* node = head; node != nullptr && problem.empty(); node = node->next, ++index) {
    if (index >= whole) {
      problem = "more nodes than whole records";
      break;
    }
    problem = compare_fields<Record>(*node, input.subspan(index * Record::kSize, Record::kSize));
    if constexpr (requires { node->prev; }) {
      if (problem.empty() && node->prev != previous) problem = "a prev link does not lead back";
    }
    previous = node;
  }
  if (problem.empty() && index != whole) problem = "fewer nodes than whole records";
  free_nodes(head);
  return problem.empty() ? problem : problem + " (" + Record::kExtension + ")";
}

std::string check_loco_data(FuzzInput input) {
  write_input(std::string(kBase) + LocoData::kExtension, input);
  offer_one_key();
  LocoRecord loco{};
  int loaded = loadData(loco, kBase);
  bool whole = input.size() >= LocoData::kSize;
  if (loaded != (whole ? 1 : 0)) return "loadData answered " + std::to_string(loaded);
  if (error_screen_shown() == whole) return "loadData showed the error screen wrongly";
  return whole ? compare_fields<LocoData>(loco, input.first(LocoData::kSize)) : std::string();
}

std::string check_effort(FuzzInput input) {
  write_input(std::string(kBase) + kEffortExtension, input);
  offer_one_key();
  EffortTable effort{};
  int loaded = loadEffort(effort, kBase);
  bool whole = input.size() >= kEffortFileSize;
  if (loaded != (whole ? 1 : 0)) return "loadEffort answered " + std::to_string(loaded);
  if (error_screen_shown() == whole) return "loadEffort showed the error screen wrongly";
  if (!whole) return {};
  EffortTable expected{};
  decode(input.first(kEffortFileSize), expected);
  return std::memcmp(effort.data(), expected.data(), kEffortFileSize) == 0 ? std::string()
                                                                         : "the effort table differs from the file";
}

template <class Node, Node* (*Load)(const char*), void (*Free)(Node*)>
std::string check(FuzzInput input) {
  return check_list<Node>(Load, Free, input);
}

KOLMATRAX_FUZZ_TARGET("load_route", (&check<RouteNode, loadRouteList, delRouteList>));
KOLMATRAX_FUZZ_TARGET("load_class", (&check<ClassNode, loadClassList, delClassList>));
KOLMATRAX_FUZZ_TARGET("load_sched", (&check<SchedNode, loadSchedList, delSchedList>));
KOLMATRAX_FUZZ_TARGET("load_grad", (&check<GradNode, loadGradList, delGradList>));
KOLMATRAX_FUZZ_TARGET("load_speed", (&check<SpeedNode, loadSpeedList, delSpeedList>));
KOLMATRAX_FUZZ_TARGET("load_warn", (&check<WarnNode, loadWarnList, delWarnList>));
KOLMATRAX_FUZZ_TARGET("load_place", (&check<PlaceNode, loadPlaceList, delPlaceList>));
KOLMATRAX_FUZZ_TARGET("load_neutral", (&check<NeutralNode, loadNeutralList, delNeutralList>));
KOLMATRAX_FUZZ_TARGET("load_station", (&check<StationNode, loadStationList, delStationList>));
KOLMATRAX_FUZZ_TARGET("load_timing", (&check<TimingNode, loadTimingList, delTimingList>));
KOLMATRAX_FUZZ_TARGET("load_sig", (&check<SigNode, loadSigList, delSigList>));
KOLMATRAX_FUZZ_TARGET("load_loco_data", &check_loco_data);
KOLMATRAX_FUZZ_TARGET("load_effort", &check_effort);

}  // namespace
}  // namespace kx::fuzzing
