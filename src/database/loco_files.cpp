#include "database/loco_files.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "database/node_list_io.h"
#include "database/record_codec.h"

namespace kx {

int loadData(LocoRecord& loco, const char* base) {
  std::array<std::uint8_t, LocoData::kSize> bytes{};
  if (!detail::read_single_record(base, LocoData::kExtension, bytes)) return 0;
  decode<LocoData>(bytes, loco);
  return 1;
}

int loadEffort(EffortTable& effort, const char* base) {
  std::array<std::uint8_t, kEffortFileSize> bytes{};
  if (!detail::read_single_record(base, kEffortExtension, bytes)) return 0;
  decode(bytes, effort);
  return 1;
}

namespace {

// Hands the one record's bytes to the file writer once.
struct SingleRecord {
  ByteView bytes;
  bool written = false;
};

bool give_single_record(void* context, ByteSpan record) {
  auto& single = *static_cast<SingleRecord*>(context);
  if (single.written) return false;
  std::copy(single.bytes.begin(), single.bytes.end(), record.begin());
  single.written = true;
  return true;
}

}  // namespace

bool saveData(const LocoData& data, const char* base) {
  auto bytes = encode_record(data);
  SingleRecord single{bytes};
  return detail::write_record_file(base, LocoData::kExtension, bytes.size(), give_single_record, &single);
}

bool saveEffort(const EffortTable& effort, const char* base) {
  std::array<std::uint8_t, kEffortFileSize> bytes{};
  encode(effort, bytes);
  SingleRecord single{bytes};
  return detail::write_record_file(base, kEffortExtension, bytes.size(), give_single_record, &single);
}

}  // namespace kx
