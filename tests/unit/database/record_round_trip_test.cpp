// Encoding then decoding gives every field back, for every record type; the
// bytes of a text field after its text are NULs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>

#include "database/record_codec.h"
#include "database/records.h"

namespace kx {
namespace {

// Distinct values in every field, texts of several lengths up to the full
// width (which leaves no NUL in the file).
template <class R>
R filled_record() {
  R record{};
  int index = 0;
  for_each_field<R>([&](const auto& f) {
    auto& value = record.*(f.member);
    using Member = std::remove_reference_t<decltype(value)>;
    ++index;
    if constexpr (std::is_same_v<Member, std::int32_t>) {
      value = index % 2 ? -1000003 * index : 77 * index;
    } else if constexpr (std::is_same_v<Member, float>) {
      value = 0.1f * static_cast<float>(index) + 399.5f;
    } else {
      std::size_t width = stored_width<Member>();
      std::size_t length = index % 2 ? width : width / 2;
      for (std::size_t i = 0; i < length; ++i) value[i] = static_cast<char>('A' + (index + i) % 26);
    }
  });
  return record;
}

template <class R>
void expect_same_fields(const R& expected, const R& actual) {
  for_each_field<R>([&](const auto& f) {
    const auto& want = expected.*(f.member);
    const auto& got = actual.*(f.member);
    using Member = std::remove_cvref_t<decltype(want)>;
    if constexpr (std::is_array_v<Member>) {
      EXPECT_STREQ(got, want) << f.name;
    } else {
      EXPECT_EQ(got, want) << f.name;
    }
  });
}

template <class R>
class RecordRoundTrip : public ::testing::Test {};

using AllRecords = ::testing::Types<RouteRecord, ClassRecord, SchedRecord, GradRecord, SpeedRecord, WarnRecord,
                                    PlaceRecord, NeutralRecord, StationRecord, TimingRecord, SigRecord, LocoData>;
TYPED_TEST_SUITE(RecordRoundTrip, AllRecords);

TYPED_TEST(RecordRoundTrip, EveryFieldComesBack) {
  const TypeParam record = filled_record<TypeParam>();
  auto bytes = encode_record(record);
  ASSERT_EQ(bytes.size(), TypeParam::kSize);
  expect_same_fields(record, decode_record<TypeParam>(bytes));
  // And the bytes are stable: decoding and encoding again changes nothing.
  EXPECT_EQ(encode_record(decode_record<TypeParam>(bytes)), bytes);
}

TEST(RecordEncode, NumbersAreLittleEndianAtTheirOffsets) {
  GradRecord record{-200, 1.5f};
  auto bytes = encode_record(record);
  EXPECT_EQ(bytes, (std::array<std::uint8_t, 8>{0x38, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xC0, 0x3F}));
}

TEST(RecordEncode, TextFieldIsPaddedWithNuls) {
  PlaceRecord record{};
  std::memset(record.name, 'x', sizeof record.name);  // rubbish behind the text in memory
  std::strcpy(record.name, "Crewe");
  record.until = 1.0f;
  auto bytes = encode_record(record);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 5), "Crewe");
  for (std::size_t i = 5; i < 80; ++i) EXPECT_EQ(bytes[i], 0) << i;
  EXPECT_EQ(bytes[83], 0x3F);  // until begins at 80, not disturbed by the text
}

TEST(EffortTableCodec, RoundTrip) {
  EffortTable effort{};
  for (std::size_t i = 0; i < kEffortEntries; ++i) effort[i] = 60000.0f - 250.5f * static_cast<float>(i);
  std::array<std::uint8_t, kEffortFileSize> bytes{};
  encode(effort, bytes);
  EffortTable back{};
  decode(bytes, back);
  EXPECT_EQ(back, effort);
}

}  // namespace
}  // namespace kx
