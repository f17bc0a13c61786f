// The single-record editors of a class: locomotive data and tractive effort.
#include <gtest/gtest.h>

#include <filesystem>

#include "editors/editors.h"
#include "datatext/effort_import.h"
#include "unit/editors/editor_fixture.h"

namespace kx {
namespace {

using namespace kx::testing;

// Adds to EditorTest a helper that reads a saved effort table back from disk, so the tests check
// what the effort editor wrote rather than what it showed.
class RecordEditorTest : public EditorTest {
 protected:
  // Reads the whole file as raw bytes. A file of the wrong size fails the test, and the helper
  // then returns the value-initialised table without decoding, so later checks compare against
  // zeros and not against a partial decode.
  EffortTable effort_in(const std::string& file) {
    EffortTable effort{};
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator stop the line being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.size(), kEffortFileSize);
    if (bytes.size() == kEffortFileSize) decode(bytes, effort);
    return effort;
  }
};

// Only the weight answer of 40 is refused in this script, and the test expects exactly one bell.
// The saved weight of 80 then shows that entry restarted from the weight prompt.
TEST_F(RecordEditorTest, DataEntryAsksEveryFieldAndStartsAgainOnABadOne) {
  keys("A");
  line("40");  // below 50 tons: start again
  for (const char* answer : {"80", "60000", "55000", "50000", "40000"}) line(answer);
  keys("Y");
  for (const char* answer : {"7", "3", "40", "1", "20", "100", "105", "1", "2", "0", "12"}) line(answer);
  keys("Y" "N");
  line("66");
  keys("3");
  line("47001");
  line("47999");
  keys("b");
  keys("S");
  line("D47");
  keys("Q");
  // No record name is given, so the editor starts empty; the effort-editing test passes "E1" to
  // work on a record it wrote first.
  run(dataEditor, nullptr);
  EXPECT_EQ(screen.bells(), 1);
  EXPECT_TRUE(history.ever_showed(" Input the locomotive (unit) weight (TONS): "));
  EXPECT_TRUE(history.ever_showed(" Locomotive Type ?"));
  // The name typed after S is saved with the .lmd extension, as D47.lmd.
  auto data = read_back<LocoData>("D47.lmd");
  ASSERT_EQ(data.size(), 1u);
  const LocoData& d = data[0];
  EXPECT_FLOAT_EQ(d.weight, 80.0f);
  EXPECT_FLOAT_EQ(d.yellow_te, 40000.0f);
  EXPECT_EQ(d.overload_trip, 1);
  EXPECT_EQ(d.max_cont, 7);
  EXPECT_FLOAT_EQ(d.count_max, 1.0f);
  EXPECT_EQ(d.trip_speed, 105);
  EXPECT_EQ(d.max_load, 12);
  EXPECT_EQ(d.air_brake, 1);
  EXPECT_EQ(d.vacuum_brake, 0);
  EXPECT_EQ(d.eth_index, 66);
  EXPECT_EQ(d.brake_curve, 1);
  EXPECT_EQ(d.range_top, 47999);
  EXPECT_EQ(d.loco_type, 1);
}

// Entry goes on appending at the next speed until a negative answer. Non-numeric and over-large
// answers are asked again and take no slot, so 1000 lands at index 0 and 900 at index 1.
TEST_F(RecordEditorTest, EffortEntryEndsAtANegativeAnswer) {
  keys("A");
  line("1000");
  line("abc");     // asked again
  line("200000");  // too large: asked again
  line("900");
  line("-1");
  keys("S");
  line("");  // saves only when a name is typed
  keys("S");
  line("E47");
  keys("Q");
  run(effortEditor, nullptr);
  EffortTable effort = effort_in("E47.tef");
  EXPECT_FLOAT_EQ(effort[0], 1000.0f);
  EXPECT_FLOAT_EQ(effort[1], 900.0f);
  EXPECT_FLOAT_EQ(effort[2], 0.0f);
  // The index is the speed in MPH. 900 lbs at 1 MPH gives 900 × 1 / 375 = 2.4, shown as 2, and
  // that is higher than 1000 lbs at 0 MPH.
  EXPECT_EQ(screen.row_text(1), " Last entry is 900.00 LBS at 1 MPH");
  EXPECT_EQ(screen.row_text(2), "Peak Rail Horsepower: 2 at 1 MPH");
  EXPECT_EQ(screen.row_text(5), " S - Save");
  EXPECT_EQ(screen.row_text(7), " T - Load .dat format effort");
}

// E walks the existing entries in order: a blank answer keeps an entry, a number replaces it and
// -1 stops. Entries after the stop are left as they were.
TEST_F(RecordEditorTest, EffortEditingShowsEachEntryAndStopsAtANegativeAnswer) {
  EffortTable effort{};
  effort[0] = 60000.0f;
  effort[1] = 59000.0f;
  effort[2] = 58000.0f;
  write_loco("E1", LocoData{}, effort);
  keys("E");
  line("");       // keep
  line("59500");  // replace
  line("-1");     // end
  keys("S");
  line("E1");
  keys("Q");
  run(effortEditor, "E1");
  // The prompt shows the stored value and its rail horsepower: 59000 × 1 / 375 = 157.3, shown as
  // 157.
  EXPECT_TRUE(history.ever_showed(" Input the TE at 1 MPH (59000) (157 rhp): "));
  EffortTable saved = effort_in("E1.tef");
  EXPECT_FLOAT_EQ(saved[0], 60000.0f);
  EXPECT_FLOAT_EQ(saved[1], 59500.0f);
  EXPECT_FLOAT_EQ(saved[2], 58000.0f);
  EXPECT_FLOAT_EQ(effort_in("E1.TEB")[1], 59000.0f) << "the old table kept as backup";
}

// The import skips the comment line, the unparsable line and the line whose effort overflows. The
// remaining efforts fill the entries in file order, whatever speed each line gives, and neither
// failure rings the bell.
TEST_F(RecordEditorTest, DatImportFillsEntriesInLineOrder) {
  // The author's own file, wherever it is kept: a path is a good name here.
  std::filesystem::create_directory("curves");
  folder.write_text("curves/curve.dat", "# speed effort\n0 60000\n5 59000\nnot a line\n10 99999999999\n2 58000\n");
  keys("T");
  line("none.dat");
  keys("x");  // the failure's key
  keys("T");
  line("curves/curve.dat");
  keys("S");
  line("E2");
  keys("Q");
  run(effortEditor, nullptr);
  EXPECT_EQ(screen.bells(), 0);
  EXPECT_TRUE(history.ever_showed(" none.dat: No such file or directory")) << "the missing file is named";
  EXPECT_TRUE(history.ever_showed("Failed to open input file - Press a Key"));
  EXPECT_TRUE(history.ever_showed(" Reading in .dat format effort file....."));
  EffortTable effort = effort_in("E2.tef");
  EXPECT_FLOAT_EQ(effort[0], 60000.0f);
  EXPECT_FLOAT_EQ(effort[1], 59000.0f) << "the speeds are not used";
  EXPECT_FLOAT_EQ(effort[2], 58000.0f) << "a number too large for a whole number skips its line";
  EXPECT_FLOAT_EQ(effort[3], 0.0f);
}

TEST(DatEffort, LinesBeyondTheTableAreIgnoredAndUnfilledEntriesKept) {
  TempFolder folder;
  std::string text;
  for (int mph = 0; mph < 210; ++mph) text += std::to_string(mph) + " " + std::to_string(1000 + mph) + "\n";
  folder.write_text("long.dat", text);
  EffortTable effort{};
  ASSERT_TRUE(loadDatEffort("long.dat", effort));
  EXPECT_FLOAT_EQ(effort[199], 1199.0f);

  folder.write_text("short.dat", "0 5\n");
  // Prefilling with 7 shows that entries past the last line keep their old value and are not
  // cleared. A missing file makes the load return false.
  effort.fill(7.0f);
  ASSERT_TRUE(loadDatEffort("short.dat", effort));
  EXPECT_FLOAT_EQ(effort[0], 5.0f);
  EXPECT_FLOAT_EQ(effort[1], 7.0f);
  EXPECT_FALSE(loadDatEffort("missing.dat", effort));
}

}  // namespace
}  // namespace kx
