// Every record decoded from bytes laid out by hand after the file layouts:
// numbers little-endian at their offsets, texts NUL-terminated with rubbish
// after the NUL, which must not reach the record.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "database/record_codec.h"
#include "database/records.h"

namespace kx {
namespace {

constexpr std::uint8_t kRubbish = 0xEE;

struct FileImage {
  explicit FileImage(std::size_t size) : bytes(size, kRubbish) {}
  FileImage& at(std::size_t offset, std::initializer_list<std::uint8_t> values) {
    for (std::uint8_t value : values) bytes.at(offset++) = value;
    return *this;
  }
  // The text and its NUL; what follows in the field stays rubbish.
  FileImage& text(std::size_t offset, std::string_view value) {
    for (char ch : value) bytes.at(offset++) = static_cast<std::uint8_t>(ch);
    bytes.at(offset) = 0;
    return *this;
  }
  std::vector<std::uint8_t> bytes;
};

TEST(RecordDecode, Gradient) {
  FileImage file(8);
  file.at(0, {0x38, 0xFF, 0xFF, 0xFF}).at(4, {0x00, 0x00, 0xC0, 0x3F});
  auto record = decode_record<GradRecord>(file.bytes);
  EXPECT_EQ(record.gradient, -200);
  EXPECT_EQ(record.until, 1.5f);
}

TEST(RecordDecode, NeutralSection) {
  FileImage file(4);
  file.at(0, {0x00, 0x00, 0x44, 0x41});
  EXPECT_EQ(decode_record<NeutralRecord>(file.bytes).until, 12.25f);
}

TEST(RecordDecode, TimingPoint) {
  FileImage file(12);
  file.at(0, {0x01, 0, 0, 0}).at(4, {0x40, 0x38, 0, 0}).at(8, {0x00, 0x00, 0x66, 0x42});
  auto record = decode_record<TimingRecord>(file.bytes);
  EXPECT_EQ(record.stopped, 1);
  EXPECT_EQ(record.time, 14400);
  EXPECT_EQ(record.distance, 57.5f);
}

TEST(RecordDecode, LineSpeed) {
  FileImage file(32);
  file.at(0, {125, 0, 0, 0}).at(4, {140, 0, 0, 0}).at(8, {75, 0, 0, 0}).at(12, {40, 0, 0, 0});
  file.at(16, {30, 0, 0, 0}).at(20, {2, 0, 0, 0}).at(24, {102, 0, 0, 0}).at(28, {0x00, 0x00, 0x48, 0x41});
  auto record = decode_record<SpeedRecord>(file.bytes);
  EXPECT_EQ(record.fastSpeed, 125);
  EXPECT_EQ(record.hstSpeed, 140);
  EXPECT_EQ(record.slowSpeed, 75);
  EXPECT_EQ(record.fastToSlow, 40);
  EXPECT_EQ(record.slowToFast, 30);
  EXPECT_EQ(record.fastType, 2);
  EXPECT_EQ(record.slowType, 102);
  EXPECT_EQ(record.until, 12.5f);
}

TEST(RecordDecode, SpeedWarning) {
  FileImage file(28);
  file.at(0, {90, 0, 0, 0}).at(4, {100, 0, 0, 0}).at(8, {0, 0, 0, 0});
  file.at(12, {0x00, 0x00, 0xA0, 0x41}).at(16, {0x00, 0x00, 0x94, 0x41});
  file.at(20, {0x00, 0x00, 0x98, 0x41}).at(24, {0x00, 0x00, 0x9C, 0x41});
  auto record = decode_record<WarnRecord>(file.bytes);
  EXPECT_EQ(record.fastWarn, 90);
  EXPECT_EQ(record.hstWarn, 100);
  EXPECT_EQ(record.slowWarn, 0);
  EXPECT_EQ(record.start, 20.0f);
  EXPECT_EQ(record.hstAt, 18.5f);
  EXPECT_EQ(record.fastAt, 19.0f);
  EXPECT_EQ(record.slowAt, 19.5f);
}

TEST(RecordDecode, Place) {
  FileImage file(84);
  file.text(0, "                              Crewe").at(80, {0x00, 0x00, 0x1E, 0x43});
  auto record = decode_record<PlaceRecord>(file.bytes);
  EXPECT_STREQ(record.name, "                              Crewe");
  EXPECT_EQ(record.until, 158.0f);
  // What follows the NUL in the file is not carried into the record.
  for (std::size_t i = std::strlen(record.name); i < sizeof record.name; ++i) EXPECT_EQ(record.name[i], 0) << i;
}

TEST(RecordDecode, Station) {
  FileImage file(120);
  file.text(0, "  Preston").text(80, "10:45").at(92, {1, 0, 0, 0}).at(96, {0x10, 0x0E, 0, 0});
  file.at(100, {120, 0, 0, 0}).at(104, {0x00, 0x00, 0x51, 0x43}).at(108, {0x00, 0x80, 0x51, 0x43});
  file.at(112, {0x00, 0xC0, 0x51, 0x43}).at(116, {0x00, 0x00, 0x52, 0x43});
  auto record = decode_record<StationRecord>(file.bytes);
  EXPECT_STREQ(record.name, "  Preston");
  EXPECT_STREQ(record.dep, "10:45");
  EXPECT_EQ(record.last, 1);
  EXPECT_EQ(record.mintime, 3600);
  EXPECT_EQ(record.random, 120);
  EXPECT_EQ(record.notify, 209.0f);
  EXPECT_EQ(record.platform, 209.5f);
  EXPECT_EQ(record.stop, 209.75f);
  EXPECT_EQ(record.until, 210.0f);
}

TEST(RecordDecode, Signal) {
  FileImage file(64);
  file.at(0, {0x00, 0x00, 0x60, 0x40}).at(4, {0x00, 0x00, 0x40, 0x40}).at(8, {2, 0, 0, 0}).at(12, {3, 0, 0, 0});
  file.at(16, {0x00, 0x00, 0x00, 0x40}).at(20, {0x00, 0x00, 0x20, 0x40}).at(24, {0x00, 0x00, 0x70, 0x42});
  file.at(28, {0x9C, 0xFF, 0xFF, 0xFF}).at(32, {0xE8, 0x03, 0, 0}).at(36, {0x50, 0xC3, 0, 0});
  file.at(40, {10, 0, 0, 0}).at(44, {20, 0, 0, 0}).at(48, {1, 0, 0, 0}).at(52, {0x00, 0x00, 0x20, 0x42});
  file.at(56, {0x00, 0x00, 0x48, 0x42}).at(60, {0x2C, 0x01, 0, 0});
  auto record = decode_record<SigRecord>(file.bytes);
  EXPECT_EQ(record.until, 3.5f);
  EXPECT_EQ(record.visible, 3.0f);
  EXPECT_EQ(record.type, 2);
  EXPECT_EQ(record.junction, 3);
  EXPECT_EQ(record.range, 2.0f);
  EXPECT_EQ(record.junc_range, 2.5f);
  EXPECT_EQ(record.change_speed, 60.0f);
  EXPECT_EQ(record.time, -100);
  EXPECT_EQ(record.random, 1000);
  EXPECT_EQ(record.slow_random, 50000);
  EXPECT_EQ(record.random_slow, 10);
  EXPECT_EQ(record.random_fast, 20);
  EXPECT_EQ(record.aws_fitted, 1);
  EXPECT_EQ(record.crossing_speed_slow, 40.0f);
  EXPECT_EQ(record.crossing_speed_fast, 50.0f);
  EXPECT_EQ(record.blockage, 300);
}

TEST(RecordDecode, Route) {
  FileImage file(136);
  file.text(0, "Preston to Blackpool North").text(80, "ABCDEFG").text(88, "PBSPD").text(96, "PBWNG");
  file.text(104, "PBPLC").text(112, "PBNTL").text(120, "PBSCH");
  file.at(128, {5, 0, 0, 0}).at(132, {0x9A, 0x99, 0x37, 0x42});
  auto record = decode_record<RouteRecord>(file.bytes);
  EXPECT_STREQ(record.description, "Preston to Blackpool North");
  EXPECT_STREQ(record.gradients_file, "ABCDEFG");
  EXPECT_STREQ(record.speeds_file, "PBSPD");
  EXPECT_STREQ(record.warnings_file, "PBWNG");
  EXPECT_STREQ(record.places_file, "PBPLC");
  EXPECT_STREQ(record.neutrals_file, "PBNTL");
  EXPECT_STREQ(record.scheds_file, "PBSCH");
  EXPECT_EQ(record.pws_number, 5);
  EXPECT_EQ(record.distance, 45.9f);
}

TEST(RecordDecode, Class) {
  FileImage file(96);
  file.text(0, "Class 47 Diesel").text(80, "C47").text(88, "C47E");
  auto record = decode_record<ClassRecord>(file.bytes);
  EXPECT_STREQ(record.description, "Class 47 Diesel");
  EXPECT_STREQ(record.data_file, "C47");
  EXPECT_STREQ(record.effort_file, "C47E");
}

TEST(RecordDecode, Schedule) {
  FileImage file(108);
  file.text(0, "1P05 Stopping").text(80, "S1").text(88, "T1").text(96, "G1").at(104, {0x44, 0x51, 0x01, 0x00});
  auto record = decode_record<SchedRecord>(file.bytes);
  EXPECT_STREQ(record.description, "1P05 Stopping");
  EXPECT_STREQ(record.stations_file, "S1");
  EXPECT_STREQ(record.timing_file, "T1");
  EXPECT_STREQ(record.signals_file, "G1");
  EXPECT_EQ(record.start_time, 86340);
}

TEST(RecordDecode, LocomotiveData) {
  FileImage file(96);
  file.at(0, {0x00, 0x00, 0xEA, 0x42}).at(4, {0x00, 0x30, 0x72, 0x47}).at(8, {0x00, 0xD8, 0x56, 0x47});
  file.at(12, {0x00, 0x50, 0x43, 0x47}).at(16, {0x00, 0xC8, 0x2F, 0x47}).at(20, {1, 0, 0, 0});
  file.at(24, {9, 0, 0, 0}).at(28, {4, 0, 0, 0}).at(32, {0x00, 0x00, 0x20, 0x42}).at(36, {0x00, 0x00, 0xA0, 0x3F});
  file.at(40, {0x00, 0x00, 0x20, 0x42}).at(44, {95, 0, 0, 0}).at(48, {100, 0, 0, 0}).at(52, {1, 0, 0, 0});
  file.at(56, {2, 0, 0, 0}).at(60, {3, 0, 0, 0}).at(64, {14, 0, 0, 0}).at(68, {1, 0, 0, 0}).at(72, {0, 0, 0, 0});
  file.at(76, {66, 0, 0, 0}).at(80, {1, 0, 0, 0}).at(84, {0x15, 0xE7, 0x04, 0x00});
  file.at(88, {0x77, 0xE7, 0x04, 0x00}).at(92, {16, 0, 0, 0});
  auto data = decode_record<LocoData>(file.bytes);
  EXPECT_EQ(data.weight, 117.0f);
  EXPECT_EQ(data.max_te, 62000.0f);
  EXPECT_EQ(data.red_te, 55000.0f);
  EXPECT_EQ(data.up_yellow_te, 50000.0f);
  EXPECT_EQ(data.yellow_te, 45000.0f);
  EXPECT_EQ(data.overload_trip, 1);
  EXPECT_EQ(data.max_cont, 9);
  EXPECT_EQ(data.notch_at_0, 4);
  EXPECT_EQ(data.max_cont_at, 40.0f);
  EXPECT_EQ(data.count_max, 1.25f);
  EXPECT_EQ(data.trip_count, 40.0f);
  EXPECT_EQ(data.max_speed, 95);
  EXPECT_EQ(data.trip_speed, 100);
  EXPECT_EQ(data.min_locos, 1);
  EXPECT_EQ(data.max_locos, 2);
  EXPECT_EQ(data.min_load, 3);
  EXPECT_EQ(data.max_load, 14);
  EXPECT_EQ(data.air_brake, 1);
  EXPECT_EQ(data.vacuum_brake, 0);
  EXPECT_EQ(data.eth_index, 66);
  EXPECT_EQ(data.brake_curve, 1);
  EXPECT_EQ(data.range_bottom, 321301);
  EXPECT_EQ(data.range_top, 321399);
  EXPECT_EQ(data.loco_type, kElectroDieselElectric);
}

TEST(RecordDecode, EffortTableEntryIsTheEffortAtThatSpeed) {
  std::vector<std::uint8_t> file(800, 0);
  // 25000.0 lbs at 60 mph: entry 60, bytes 240..243.
  file[240] = 0x00, file[241] = 0x50, file[242] = 0xC3, file[243] = 0x46;
  EffortTable effort{};
  decode(file, effort);
  EXPECT_EQ(effort[60], 25000.0f);
  EXPECT_EQ(effort[59], 0.0f);
  EXPECT_EQ(effort[61], 0.0f);
}

// A text that fills its field leaves no NUL: it is taken to the field's end,
// and the next field is read as its own.
TEST(RecordDecode, TextFillingItsWidthEndsAtTheField) {
  FileImage file(108);
  std::string description(80, 'D');
  for (std::size_t i = 0; i < 80; ++i) file.bytes[i] = 'D';
  for (std::size_t i = 80; i < 88; ++i) file.bytes[i] = 'S';
  file.text(88, "T1").text(96, "G1").at(104, {0, 0, 0, 0});
  auto record = decode_record<SchedRecord>(file.bytes);
  EXPECT_EQ(std::string(record.description), description);
  EXPECT_STREQ(record.stations_file, "SSSSSSSS");
  EXPECT_STREQ(record.timing_file, "T1");
}

}  // namespace
}  // namespace kx
