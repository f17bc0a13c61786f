// What the other list editors add to the shared design: the warnings list
// made from line speeds, the signal editor's copy and tweak, the station's
// ordered marks, the speed editor's menus and reverse.
#include <gtest/gtest.h>

#include "editors/editors.h"
#include "datatext/warning_maker.h"
#include "unit/editors/editor_fixture.h"

namespace kx {
namespace {

using namespace kx::testing;

class MemberEditorTest : public EditorTest {};

SpeedRecord fast_line(int fast, float until) {
  SpeedRecord r{};
  r.fastSpeed = fast;
  r.slowType = 100;
  r.until = until;
  return r;
}

TEST_F(MemberEditorTest, WarningsListFromSectionsAt100And100And60) {
  write_records<SpeedRecord>("SPD", {fast_line(100, 10.0f), fast_line(100, 20.0f), fast_line(60, 30.0f)});
  keys("M");
  line("../SPD");  // refused, asked again
  line("SPD");
  keys("M");  // only while the list is empty
  keys("S");
  line("WNG");
  keys("Q");
  run(warnEditor, nullptr);
  EXPECT_EQ(screen.bells(), 2);
  auto warnings = read_back<WarnRecord>("WNG.wng");
  ASSERT_EQ(warnings.size(), 2u);
  const WarnRecord& w = warnings[0];
  EXPECT_EQ(w.fastWarn, 60);
  EXPECT_EQ(w.hstWarn, 0);
  EXPECT_EQ(w.slowWarn, 0);
  EXPECT_FLOAT_EQ(w.start, 20.0f);
  // 20 - (100^2 - 60^2) / 8000 - 100 / 300 - 0.2
  EXPECT_NEAR(w.fastAt, 20.0f - 0.8f - 100.0f / 300.0f - 0.2f, 1e-4);
  EXPECT_FLOAT_EQ(w.hstAt, w.fastAt) << "lines without a warning take the earliest point";
  EXPECT_FLOAT_EQ(w.slowAt, w.fastAt);
  const WarnRecord& closing = warnings[1];
  EXPECT_EQ(closing.fastWarn + closing.hstWarn + closing.slowWarn, 0);
  for (float at : {closing.start, closing.hstAt, closing.fastAt, closing.slowAt}) EXPECT_FLOAT_EQ(at, 400.0f);
}

TEST(WarningMaker, EachLineWarnsOfItsOwnDropAndTheHstBrakesFurther) {
  auto speeds = make_list<SpeedNode>({{125, 125, 90, 0, 0, 1, 102, 5.0f}, {100, 110, 50, 0, 0, 1, 102, 9.0f}});
  OwnedList<WarnNode> warnings(make_warnings(speeds.get()));
  ASSERT_EQ(list_length(warnings.get()), 2u);
  const WarnNode& w = *warnings;
  EXPECT_EQ(w.fastWarn, 100);
  EXPECT_EQ(w.hstWarn, 110);
  EXPECT_EQ(w.slowWarn, 50);
  EXPECT_NEAR(w.fastAt, 5.0f - (125 * 125 - 100 * 100) / 8000.0f - 125 / 300.0f - 0.2f, 1e-4);
  EXPECT_NEAR(w.hstAt, 5.0f - (125 * 125 - 110 * 110) / 15000.0f - 125 / 300.0f - 0.2f, 1e-4);
  EXPECT_NEAR(w.slowAt, 5.0f - (90 * 90 - 50 * 50) / 8000.0f - 90 / 300.0f - 0.2f, 1e-4);
}

TEST(WarningMaker, ADropToNoLineAloneMakesNoWarning) {
  auto speeds = make_list<SpeedNode>({{100, 0, 60, 0, 0, 1, 102, 5.0f}, {100, 0, 0, 0, 0, 1, 100, 9.0f}});
  OwnedList<WarnNode> warnings(make_warnings(speeds.get()));
  ASSERT_EQ(list_length(warnings.get()), 1u) << "only the closing record";
  EXPECT_FLOAT_EQ(warnings->start, 400.0f);
}

SigRecord signal_at(float until, float visible, int random, int slow_random, int blockage, float range) {
  SigRecord r{};
  r.until = until;
  r.visible = visible;
  r.type = 2;
  r.junction = 1;
  r.range = range;
  r.junc_range = 0.4f;
  r.change_speed = 40.0f;
  r.time = 30;
  r.random = random;
  r.slow_random = slow_random;
  r.random_slow = 5;
  r.random_fast = 6;
  r.aws_fitted = 1;
  r.crossing_speed_slow = 25.0f;
  r.crossing_speed_fast = 45.0f;
  r.blockage = blockage;
  return r;
}

TEST_F(MemberEditorTest, CopiedSignalTakesNewDistancesAndLinksBothWays) {
  write_records<SigRecord>("S1", {signal_at(1.0f, 0.5f, 100, 200, 50, 0.3f), signal_at(3.0f, 2.5f, 7, 8, 90, 0.2f)});
  keys("C");
  line("500");  // beyond 400 miles: the pair is asked again
  line("1.5");
  line("2.0");
  line("1.5");
  keys("P");  // back through the copy's prev link
  keys("S");
  line("");
  keys("Q");
  run(sigEditor, "S1");
  EXPECT_EQ(screen.bells(), 1);
  auto signals = read_back<SigRecord>("S1.sgl");
  ASSERT_EQ(signals.size(), 3u);
  SigRecord expected = signal_at(2.0f, 1.5f, 100, 200, 50, 0.3f);
  EXPECT_EQ(encode_record(signals[1]), encode_record(expected)) << "every other field is copied";
  EXPECT_FLOAT_EQ(signals[2].until, 3.0f);
  EXPECT_EQ(screen.row_text(1), " START OF LIST");
  EXPECT_EQ(screen.row_text(2), " Until: 1.00,  Visible: 0.50,  Range: 0.30,  Junc Range: 0.40");
  EXPECT_EQ(screen.row_text(6), " Until: 2.00,  Visible: 1.50,  Range: 0.30,  Junc Range: 0.40");
}

TEST_F(MemberEditorTest, SignalScreenFitsAndShowsFourLinesARecord) {
  write_records<SigRecord>("S1", {signal_at(1.0f, 0.5f, 100, 200, 50, 0.3f), signal_at(2.0f, 1.5f, 7, 8, 90, 0.2f),
                                  signal_at(3.0f, 2.5f, 7, 8, 90, 0.2f)});
  keys("N" "QY");
  run(sigEditor, "S1");
  EXPECT_EQ(screen.row_text(6), "Type: 2,  Junction: 1, AWS Fitted: 1,  Time: 30");
  EXPECT_EQ(screen.row_text(7), "Speed: 40.00,  Crossing Speed Slow: 25.00, Crossing Speed Fast: 45.00");
  EXPECT_EQ(screen.row_text(8), "Random: 7, Slow Random 8, Random Slow: 5, Random Fast 6, Blockage: 90");
  EXPECT_EQ(screen.text(14, 0, 14), " S - Save list");
  EXPECT_EQ(screen.text(14, 40, 19), " L - Load in a list");
  EXPECT_EQ(screen.text(17, 0, 21), " C - Copy this signal");
  EXPECT_EQ(screen.text(19, 40, 29), " T - Tweak the Random numbers");
  EXPECT_EQ(screen.row_text(21), " Q - Quit");
}

TEST_F(MemberEditorTest, TweakChangesSignalsBeyondTheApplyDistance) {
  write_records<SigRecord>("S1", {signal_at(1.0f, 0.5f, 100, 200, 50, 0.3f), signal_at(3.0f, 2.5f, 100, 7, 50, 0.2f)});
  keys("T");
  line("2.0");   // apply beyond 2 miles
  line("100");   // fast replace
  line("150");   // ... with
  line("");      // slow replace: none, so its "with" is not asked
  line("10");    // fast offset
  line("-2");    // slow offset
  line("");      // block offset: none
  line("50");    // block replace
  line("60");    // ... with
  line("-0.5");  // range offset
  keys("x");
  keys("S");
  line("");
  keys("Q");
  run(sigEditor, "S1");
  EXPECT_TRUE(history.ever_showed(" RANDOM TWEAKING: Note if bad values, replace not done!!"));
  EXPECT_TRUE(history.ever_showed("  Tweaking Node 2"));
  EXPECT_TRUE(history.ever_showed(" Completed tweak of 2 nodes - Press a key"));
  auto signals = read_back<SigRecord>("S1.sgl");
  ASSERT_EQ(signals.size(), 2u);
  EXPECT_EQ(encode_record(signals[0]), encode_record(signal_at(1.0f, 0.5f, 100, 200, 50, 0.3f)))
      << "before the apply distance nothing changes";
  EXPECT_EQ(signals[1].random, 160);
  EXPECT_EQ(signals[1].slow_random, 5);
  EXPECT_EQ(signals[1].blockage, 60);
  EXPECT_FLOAT_EQ(signals[1].range, 0.0f) << "a range that falls below 0 is set to 0";
}

TEST_F(MemberEditorTest, StationMarksMustLieInOrder) {
  keys("A");
  line("Crewe");
  line(" ");  // no booked departure
  line("600");
  line("30");
  keys("N");
  line("10.0");
  line("10.5");  // the stop beyond the end of the station: start again
  line("Crewe");
  line("12:05");
  line("600");
  line("30");
  keys("y");
  line("10.0");
  line("9.9");
  line("9.8");
  line("9.7");
  keys("S");
  line("ST");
  keys("Q");
  run(stationEditor, nullptr);
  EXPECT_EQ(screen.bells(), 1);
  auto stations = read_back<StationRecord>("ST.stn");
  ASSERT_EQ(stations.size(), 1u);
  EXPECT_EQ(std::string(stations[0].name), std::string(37, ' ') + "Crewe") << "centred: (80 - 5) / 2 blanks";
  EXPECT_STREQ(stations[0].dep, "12:05");
  EXPECT_EQ(stations[0].last, 1);
  EXPECT_FLOAT_EQ(stations[0].notify, 9.7f);
  EXPECT_TRUE(history.ever_showed(" Is this the last station ?"));
}

TEST_F(MemberEditorTest, SpeedMenusAnswerByKeyAndEditingMayLeaveThem) {
  write_records<SpeedRecord>("SP", {{100, 125, 75, 40, 0, 1, 102, 2.0f}, {90, 90, 0, 0, 30, 2, 100, 5.0f}});
  keys("E");
  for (int i = 0; i < 6; ++i) line("");
  keys("x" "Q");  // not a menu key, then Q: leave the fast type
  keys("p");      // passing loop
  keys("R");
  line("5.0");
  keys("S");
  line("");
  keys("Q");
  run(speedEditor, "SP");
  EXPECT_TRUE(history.ever_showed(" Q - LEAVE"));
  EXPECT_TRUE(history.ever_showed(" P - Pass"));
  auto speeds = read_back<SpeedRecord>("SP.spd");
  ASSERT_EQ(speeds.size(), 2u);
  // Reversed: the second record first, its crossovers swapped.
  EXPECT_EQ(speeds[0].fastToSlow, 30);
  EXPECT_EQ(speeds[0].slowToFast, 0);
  EXPECT_FLOAT_EQ(speeds[0].until, 3.0f);
  EXPECT_EQ(speeds[1].fastType, 1);
  EXPECT_EQ(speeds[1].slowType, 104);
  EXPECT_EQ(speeds[1].fastToSlow, 0);
  EXPECT_EQ(speeds[1].slowToFast, 40);
  EXPECT_FLOAT_EQ(speeds[1].until, 400.0f);
}

// O moves every distance a record holds, from the current record on.
TEST_F(MemberEditorTest, OffsetMovesEveryDistanceOfTheMember) {
  write_records<WarnRecord>("W", {{0, 0, 0, 1.0f, 0.5f, 0.6f, 0.7f}, {60, 0, 0, 2.0f, 1.5f, 1.6f, 1.7f}});
  StationRecord station{};
  station.notify = 1.0f;
  station.platform = 1.1f;
  station.stop = 1.2f;
  station.until = 1.3f;
  write_records<StationRecord>("ST", {station});
  write_records<SigRecord>("SG", {signal_at(1.0f, 0.5f, 0, 0, 10, 0.3f)});
  write_records<TimingRecord>("TM", {{0, 60, 2.0f}});
  auto offset_and_save = [&](void (*editor)(const char*), const char* base, const char* moves) {
    keys(moves);
    keys("O");
    line("0.25");
    keys("S");
    line("");
    keys("Q");
    run(editor, base);
  };
  offset_and_save(warnEditor, "W", "N");  // from the second of two
  offset_and_save(stationEditor, "ST", "");
  offset_and_save(sigEditor, "SG", "");
  offset_and_save(timingEditor, "TM", "");
  auto warnings = read_back<WarnRecord>("W.wng");
  EXPECT_FLOAT_EQ(warnings[0].start, 1.0f) << "before the current record nothing moves";
  EXPECT_FLOAT_EQ(warnings[1].start, 2.25f);
  EXPECT_FLOAT_EQ(warnings[1].hstAt, 1.75f);
  EXPECT_FLOAT_EQ(warnings[1].fastAt, 1.85f);
  EXPECT_FLOAT_EQ(warnings[1].slowAt, 1.95f);
  auto stations = read_back<StationRecord>("ST.stn");
  EXPECT_FLOAT_EQ(stations[0].notify, 1.25f);
  EXPECT_FLOAT_EQ(stations[0].platform, 1.35f);
  EXPECT_FLOAT_EQ(stations[0].stop, 1.45f);
  EXPECT_FLOAT_EQ(stations[0].until, 1.55f);
  auto signals = read_back<SigRecord>("SG.sgl");
  EXPECT_FLOAT_EQ(signals[0].until, 1.25f);
  EXPECT_FLOAT_EQ(signals[0].visible, 0.75f);
  EXPECT_FLOAT_EQ(signals[0].range, 0.55f);
  EXPECT_FLOAT_EQ(signals[0].junc_range, 0.65f);
  EXPECT_FLOAT_EQ(read_back<TimingRecord>("TM.tmg")[0].distance, 2.25f);
}

}  // namespace
}  // namespace kx
