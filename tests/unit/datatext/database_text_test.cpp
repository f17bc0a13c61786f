// The CSV text form of every database file: dump and build give back the
// same bytes, and a malformed row is refused with its line and field named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/database_files.h"
#include "datatext/csv_text.h"
#include "datatext/database_text.h"

namespace kx {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::records_bytes;

const DatabaseFileType& type_of(const std::string& name) {
  const DatabaseFileType* type = database_file_type(name);
  EXPECT_NE(type, nullptr) << name;
  return *type;
}

std::string dump_text(const std::string& name, const Bytes& bytes) {
  std::string text;
  std::string error;
  EXPECT_TRUE(type_of(name).dump(bytes, text, error)) << name << ": " << error;
  return text;
}

// The error line build gives for text, "LINE: field NAME: reason", or ""
// when it builds.
std::string build_error(const std::string& name, const std::string& text, Bytes* out = nullptr) {
  Bytes bytes;
  TextError error;
  if (type_of(name).build(text, bytes, error)) {
    if (out != nullptr) *out = bytes;
    return "";
  }
  return std::to_string(error.line) + ": field " + error.field + ": " + error.reason;
}

LocoData sample_loco() {
  return {100.5f, 60000.0f, 55000.0f, 50000.0f, 40000.0f, 1, 9, 5, 20.0f, 0.2f, 10.0f, 100,
          105,    1,        2,        0,        12,       1, 0, 50, 0, 47001, 999999, 16};
}

Bytes effort_bytes() {
  EffortTable effort{};
  for (std::size_t mph = 0; mph < 120; ++mph) effort[mph] = 60000.1f - 499.7f * static_cast<float>(mph);
  Bytes bytes(kEffortFileSize);
  encode(effort, bytes);
  return bytes;
}

Bytes loco_bytes() {
  auto bytes = encode_record(sample_loco());
  return {bytes.begin(), bytes.end()};
}

// One file of every type, with texts that need quoting and floats that
// have no short decimal form.
const std::vector<std::pair<std::string, Bytes>>& sample_files() {
  static const std::vector<std::pair<std::string, Bytes>> files = {
      {"ROUTE.rou",
       records_bytes<RouteRecord>({{"West Coast, \"Premier\" Line", "KXPBO", "KXPBO", "KXPBO", "KXPBO", "KXNTL",
                                    "KXSCH", 5, 45.9f},
                                   {"  #2 Branch ", "BR", "BR", "BR", "BR", "BR", "BR", 0, 0.1f}})},
      {"CLASS.cls", records_bytes<ClassRecord>({{"Class 47", "C47", "C47"}, {"Class 86", "C86", "C86"}})},
      {"KXSCH.sch", records_bytes<SchedRecord>({{"0800 Down", "KXS", "KXT", "KXG", 28800}})},
      {"KXPBO.gra", records_bytes<GradRecord>({{-200, 1.5f}, {0, 0.1f}, {3000, 400.0f}, {-25, 0.3333333f}})},
      {"KXPBO.spd", records_bytes<SpeedRecord>({{100, 125, 60, 40, 0, 1, 102, 12.345f}, {150, 150, 0, 0, 0, 3, 100, 400.0f}})},
      {"KXPBO.wng", records_bytes<WarnRecord>({{60, 75, 40, 10.0f, 9.1f, 9.5f, 9.8f}, {0, 0, 0, 400.0f, 400.0f, 400.0f, 400.0f}})},
      {"KXPBO.plc", records_bytes<PlaceRecord>({{"                          Crewe, \"North\" Junction", 2.0f},
                                                 {"Stafford", 400.0f}})},
      {"KXNTL.ntl", records_bytes<NeutralRecord>({{0.3f}, {400.0f}})},
      {"KXS.stn", records_bytes<StationRecord>({{"                                     Crewe", "10:00", 0, 60, 20, 1.0f,
                                                 1.2f, 1.4f, 1.6f},
                                                {"#1", "", 1, 20000, 500, 5.0f, 5.2f, 5.4f, 5.6f}})},
      {"KXT.tmg", records_bytes<TimingRecord>({{0, 0, 1.0f}, {1, 14400, 399.99f}, {0, -30, 2.0f}})},
      {"KXG.sgl", records_bytes<SigRecord>({{1.0f, 0.8f, 0, 0, 0.5f, 0.0f, 50.0f, -100, 100, 50000, 0, 1000, 0, 20.0f,
                                             150.0f, 10},
                                            {2.0f, 1.5f, 13, 3, 1.0f, 0.2f, 0.0f, 10000, 0, 0, 1000, 0, 1, 0.0f, 0.0f,
                                             300}})},
      {"C47.lmd", loco_bytes()},
      {"C47.tef", effort_bytes()},
  };
  return files;
}

TEST(DatabaseText, DumpThenBuildGivesBackTheSameBytesForEveryFileType) {
  for (const auto& [name, bytes] : sample_files()) {
    const std::string text = dump_text(name, bytes);
    Bytes built;
    EXPECT_EQ(build_error(name, text, &built), "") << name << "\n" << text;
    EXPECT_EQ(built, bytes) << name << "\n" << text;
  }
}

TEST(DatabaseText, DumpWritesAHeaderAndOneRowPerRecordQuotingWhereNeeded) {
  EXPECT_EQ(dump_text("KXPBO.gra", records_bytes<GradRecord>({{-200, 1.5f}, {0, 0.1f}, {100, 400.0f}})),
            "gradient,until\n-200,1.5\n0,0.1\n100,400\n");
  EXPECT_EQ(dump_text("KXPBO.plc", records_bytes<PlaceRecord>({{"  Crewe, \"North\"", 2.0f}, {"Rugby", 3.5f}})),
            "name,until\n\"  Crewe, \"\"North\"\"\",2\nRugby,3.5\n");
  EXPECT_EQ(dump_text("KXS.stn", records_bytes<StationRecord>({{"#1", "", 1, 60, 20, 1.0f, 1.25f, 1.5f, 1.75f}})),
            "name,dep,last,mintime,random,notify,platform,stop,until\n\"#1\",,1,60,20,1,1.25,1.5,1.75\n");
  EXPECT_EQ(dump_text("KXNTL.ntl", {}), "until\n");
  // A trailing fragment is not a record, as for the loaders.
  EXPECT_EQ(dump_text("KXNTL.ntl", {0, 0, 0x80, 0x3f, 0x01}), "until\n1\n");
}

TEST(DatabaseText, TheEffortTableIsWrittenAsAllTwoHundredRowsAndReadFromAnyRisingSpeeds) {
  const std::string text = dump_text("C47.tef", effort_bytes());
  EXPECT_EQ(text.substr(0, 20), "mph,te\n0,60000.1\n1,5");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 201);
  EXPECT_NE(text.find("\n199,0\n"), std::string::npos);

  Bytes built;
  ASSERT_EQ(build_error("C47.tef", "mph,te\n0,30000\n# the curve stops at 5 mph\n5,1000.5\n", &built), "");
  ASSERT_EQ(built.size(), kEffortFileSize);
  EffortTable effort{};
  decode(built, effort);
  EXPECT_EQ(effort[0], 30000.0f);
  EXPECT_EQ(effort[1], 0.0f);
  EXPECT_EQ(effort[5], 1000.5f);
  EXPECT_EQ(effort[199], 0.0f);
}

TEST(DatabaseText, BuildAcceptsCommentsBlankLinesCrLfAndQuotedOrUnquotedFields) {
  Bytes built;
  const std::string text =
      "# places of the test route\r\n\r\nname,until\r\n\"   Crewe\",1.5\r\n#between\n\n\"Rugby, \"\"Trent\"\"\",2e0\n"
      "Stafford,\"3.25\"";
  ASSERT_EQ(build_error("KXPBO.plc", text, &built), "");
  EXPECT_EQ(built, records_bytes<PlaceRecord>({{"   Crewe", 1.5f}, {"Rugby, \"Trent\"", 2.0f}, {"Stafford", 3.25f}}));
  ASSERT_EQ(build_error("KXPBO.plc", "name,until\n\"two\nlines\",1\n", &built), "");
  EXPECT_EQ(built, records_bytes<PlaceRecord>({{"two\nlines", 1.0f}}));
}

TEST(DatabaseText, MalformedRowsAreRefusedWithLineFieldAndReason) {
  struct Malformed {
    const char* file;
    const char* text;
    const char* error;
  };
  const std::string long_name(80, 'x');
  const std::string long_place = "name,until\n" + long_name + ",1\n";
  const Malformed cases[] = {
      {"KXPBO.gra", "gradient,until\n100,1\n200\n", "3: field until: 1 values in the row, 2 expected"},
      {"KXPBO.gra", "gradient,until\n100,1,2\n", "2: field until: 3 values in the row, 2 expected"},
      {"KXPBO.gra", "gradient,until\n1.5,1\n", "2: field gradient: \"1.5\" is not a 32-bit whole number"},
      {"KXPBO.gra", "gradient,until\n99999999999,1\n", "2: field gradient: \"99999999999\" is not a 32-bit whole number"},
      {"KXPBO.gra", "gradient,until\n100, 1\n", "2: field until: \" 1\" is not a number"},
      {"KXPBO.gra", "gradient,until\n100,\n", "2: field until: \"\" is not a number"},
      {"KXPBO.gra", "# comment\ngradient,until\n\n100,400.5\n", "4: field until: 400.5 is outside 0 to 400"},
      {"KXPBO.gra", "gradient,until\n100,nan\n", "2: field until: nan is outside 0 to 400"},
      {"KXPBO.gra", "gradient,until\n-24,1\n", "2: field gradient: -24 is neither 0 nor of magnitude 25 to 3000"},
      {"KXPBO.gra", "gradient,until\n3001,1\n", "2: field gradient: 3001 is neither 0 nor of magnitude 25 to 3000"},
      {"KXPBO.gra", "gradient,untl\n", "1: field until: the header must read \"gradient,until\""},
      {"KXPBO.gra", "gradient\n", "1: field until: the header must read \"gradient,until\""},
      {"KXPBO.gra", "# nothing but a comment\n", "2: field gradient: no header row"},
      {"KXPBO.spd", "fastSpeed,hstSpeed,slowSpeed,fastToSlow,slowToFast,fastType,slowType,until\n"
                    "100,125,60,40,0,1,105,1\n",
       "2: field slowType: 105 is outside 100 to 104"},
      {"KXPBO.plc", long_place.c_str(), "2: field name: text of 80 characters is too long (at most 79)"},
      {"KXPBO.plc", "name,until\n,1\n", "2: field name: text is empty (at least 1 character)"},
      {"KXPBO.plc", "name,until\n\"Crewe,1\n", "2: field name: a quoted value has no closing quote"},
      {"KXS.stn", "name,dep,last,mintime,random,notify,platform,stop,until\nCrewe,10:00:00:0,0,60,20,1,2,3,4\n",
       "2: field dep: text of 10 characters is too long (at most 9)"},
      {"KXS.stn", "name,dep,last,mintime,random,notify,platform,stop,until\nCrewe,,0,60,9,1,2,3,4\n",
       "2: field random: 9 is outside 10 to 500"},
      {"KXT.tmg", "stopped,time,distance\n0,14401,1\n", "2: field time: 14401 is above the highest, 14400"},
      {"KXG.sgl", "until,visible,type,junction,range,junc_range,change_speed,time,random,slow_random,random_slow,"
                  "random_fast,aws_fitted,crossing_speed_slow,crossing_speed_fast,blockage\n"
                  "1,0.8,0,0,0.5,0,50,0,100,0,0,0,0,20,20,9\n",
       "2: field blockage: 9 is outside 10 to 300"},
      {"ROUTE.rou", "description,gradients_file,speeds_file,warnings_file,places_file,neutrals_file,scheds_file,"
                    "pws_number,distance\nWest Coast,KXPBO,KXPBO,KXPBO,KXPBO,KXPBO,KXPBOXXX,0,1\n",
       "2: field scheds_file: text of 8 characters is too long (at most 7)"},
      {"KXSCH.sch", "description,stations_file,timing_file,signals_file,start_time\nDown,S,T,G,28830\n",
       "2: field start_time: 28830 is not a whole multiple of 60"},
      {"C47.lmd", "weight,max_te,red_te,up_yellow_te,yellow_te,overload_trip,max_cont,notch_at_0,max_cont_at,"
                  "count_max,trip_count,max_speed,trip_speed,min_locos,max_locos,min_load,max_load,air_brake,"
                  "vacuum_brake,eth_index,brake_curve,range_bottom,range_top,loco_type\n",
       "1: field weight: no record (the file holds one)"},
      {"C47.lmd", "weight,max_te,red_te,up_yellow_te,yellow_te,overload_trip,max_cont,notch_at_0,max_cont_at,"
                  "count_max,trip_count,max_speed,trip_speed,min_locos,max_locos,min_load,max_load,air_brake,"
                  "vacuum_brake,eth_index,brake_curve,range_bottom,range_top,loco_type\n"
                  "100,1,1,1,1,0,9,5,20,1,10,100,105,1,2,0,12,1,0,50,0,1,2,17\n",
       "2: field loco_type: 17 is outside 0 to 16"},
      {"C47.lmd", "weight,max_te,red_te,up_yellow_te,yellow_te,overload_trip,max_cont,notch_at_0,max_cont_at,"
                  "count_max,trip_count,max_speed,trip_speed,min_locos,max_locos,min_load,max_load,air_brake,"
                  "vacuum_brake,eth_index,brake_curve,range_bottom,range_top,loco_type\n"
                  "100,1,1,1,1,0,9,5,20,1,10,100,105,1,2,0,12,1,0,50,0,1,2,1\n"
                  "100,1,1,1,1,0,9,5,20,1,10,100,105,1,2,0,12,1,0,50,0,1,2,1\n",
       "3: field weight: a second record (the file holds one)"},
      {"C47.tef", "mph,te\n0,100\n0,90\n", "3: field mph: 0 does not rise above the 0 of the row before"},
      {"C47.tef", "mph,te\n200,100\n", "2: field mph: 200 is outside 0 to 199"},
      {"C47.tef", "mph,te\n1,100001\n", "2: field te: 100001 is outside 0 to 100000"},
      {"C47.tef", "mph,te\n1\n", "2: field te: 1 values in the row, 2 expected"},
  };
  for (const Malformed& c : cases) EXPECT_EQ(build_error(c.file, c.text), c.error) << c.file << "\n" << c.text;
}

TEST(DatabaseText, FileTypesComeFromTheLastExtensionInAnyCase) {
  EXPECT_STREQ(type_of("maps/KXPBO.GRA").extension, ".gra");
  EXPECT_STREQ(type_of("ROUTE.rou").backup_extension, ".RTB");
  EXPECT_EQ(database_file_type("KXPBO.GBK"), nullptr);
  EXPECT_EQ(database_file_type("KXPBO.gra.csv"), nullptr);
  EXPECT_EQ(database_file_type("KXPBO"), nullptr);
}

TEST(DatabaseText, ShortSingleRecordFilesCannotBeDumpedOrChecked) {
  std::string text;
  std::string error;
  WarningLines warnings;
  const Bytes short_data(95, 0);
  EXPECT_FALSE(type_of("C47.lmd").dump(short_data, text, error));
  EXPECT_EQ(error, "shorter than its record (95 of 96 bytes)");
  EXPECT_FALSE(type_of("C47.tef").check(Bytes(799, 0), ".", warnings, error));
  EXPECT_EQ(error, "shorter than its record (799 of 800 bytes)");
}

// How book writes times into an author's text: only the rows change.
TEST(DatabaseText, RowsAreReplacedWhereTheyStandAndCommentsKept) {
  const std::string text =
      "# sources [S1]\n"
      "name,until\n"
      "\"Two\nlines\",1\n"
      "# between the rows\n"
      "\n"
      "B,2\n";
  EXPECT_EQ(with_rows_replaced(text, {"X,1.5\n", "Y,2.5\n"}),
            "# sources [S1]\nname,until\nX,1.5\n# between the rows\n\nY,2.5\n");
  EXPECT_EQ(with_rows_replaced(text, {"X,1.5\n", "Y,2.5\n", "Z,3\n"}),
            "# sources [S1]\nname,until\nX,1.5\n# between the rows\n\nY,2.5\nZ,3\n");
  EXPECT_EQ(leading_comment_lines(text), std::vector<std::string>{"# sources [S1]"});
}

}  // namespace
}  // namespace kx
