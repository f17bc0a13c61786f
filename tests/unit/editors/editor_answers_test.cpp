// What the editors make of the answers a route author types: answers longer
// than their field, answers of exactly the field's length, Escape in the
// middle of an entry, Enter on an editing menu, and names that are paths.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "editors/editors.h"
#include "unit/editors/editor_fixture.h"

namespace kx {
namespace {

using namespace kx::testing;

class EditorAnswers : public EditorTest {};

// A script of keys as typed: '\n' is Enter, "\x1b" Escape.
struct ScriptCase {
  const char* what;
  void (*editor)(const char*);
  const char* base;  // null: the editor starts on an empty list
  std::string script;
  int bells;
  std::function<void()> check;  // what the editor saved
};

const std::string kSevenyNineP(79, 'P');

TEST_F(EditorAnswers, AnAnswerLongerThanItsFieldIsCutWithTheBellAndItsRestIsNoCommand) {
  write_records<GradRecord>("G1", {{0, 1.0f}, {100, 2.0f}, {-200, 3.0f}});
  const ScriptCase cases[] = {
      // The "D" of HEREFORD once deleted record 3; the "Q" of NEWNAMEXQ quit.
      {"save name", gradEditor, "G1", "G3\nSHEREFORD\nQ", 1,
       [] { EXPECT_EQ(read_back<GradRecord>("HEREFOR.gra").size(), 3u); }},
      {"save name ending in Q", gradEditor, "G1", "SNEWNAMEXQ\nQ", 2,
       [] { EXPECT_EQ(read_back<GradRecord>("NEWNAME.gra").size(), 3u); }},
      // 79 characters and a "3": the 3 once became the until distance.
      {"place name", placeEditor, nullptr, "A" + kSevenyNineP + "3\n2.5\nSPL\nQ", 1,
       [] {
         auto places = read_back<PlaceRecord>("PL.plc");
         ASSERT_EQ(places.size(), 1u);
         EXPECT_EQ(std::string(places[0].name), kSevenyNineP);
         EXPECT_FLOAT_EQ(places[0].until, 2.5f);
       }},
      // "ABCDEFGHI" once gave the gradients file ABCDEFG and the speeds file HI.
      {"route file name", routeEditor, nullptr, "AFixture\nABCDEFGHI\nKXS\nKXW\nKXP\nKXN\nKXC\n2\n45.5\nSR\nQ", 2,
       [] {
         auto routes = read_back<RouteRecord>("R.rou");
         ASSERT_EQ(routes.size(), 1u);
         EXPECT_STREQ(routes[0].gradients_file, "ABCDEFG");
         EXPECT_STREQ(routes[0].speeds_file, "KXS");
         EXPECT_STREQ(routes[0].scheds_file, "KXC");
       }},
  };
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(c.what);
    const int bells_before = screen.bells();
    keys(c.script);
    run(c.editor, c.base);
    EXPECT_EQ(screen.bells() - bells_before, c.bells);
    c.check();
  }
}

TEST_F(EditorAnswers, TheLongestAnswerOfAFieldIsEnteredWhole) {
  const ScriptCase cases[] = {
      {"79-character place", placeEditor, nullptr, "A" + kSevenyNineP + "\n2.5\nSPL\nQ", 0,
       [] {
         auto places = read_back<PlaceRecord>("PL.plc");
         ASSERT_EQ(places.size(), 1u);
         EXPECT_EQ(std::string(places[0].name), kSevenyNineP);
         EXPECT_FLOAT_EQ(places[0].until, 2.5f);
       }},
      {"9-character departure", stationEditor, nullptr, "AYork\n10.30 dep\n0\n60\nN4\n3.5\n3\n2\nSST\nQ", 0,
       [] {
         auto stations = read_back<StationRecord>("ST.stn");
         ASSERT_EQ(stations.size(), 1u);
         EXPECT_STREQ(stations[0].dep, "10.30 dep");
         EXPECT_EQ(stations[0].mintime, 0);
         EXPECT_FLOAT_EQ(stations[0].notify, 2.0f);
       }},
  };
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(c.what);
    const int bells_before = screen.bells();
    keys(c.script);
    run(c.editor, c.base);
    EXPECT_EQ(screen.bells() - bells_before, c.bells);
    c.check();
  }
}

TEST_F(EditorAnswers, EscapeGivesUpTheEntryAndChangesNothing) {
  const std::vector<GradRecord> gradients = {{0, 1.0f}, {100, 2.0f}};
  const std::vector<SpeedRecord> speeds = {{100, 125, 0, 0, 0, 2, 100, 400.0f}};
  const std::vector<SigRecord> signals = {{}};
  auto same_gradients = [gradients] {
    auto saved = read_back<GradRecord>("G1.gra");
    ASSERT_EQ(saved.size(), gradients.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
      EXPECT_EQ(saved[i].gradient, gradients[i].gradient);
      EXPECT_EQ(saved[i].until, gradients[i].until);
    }
  };
  const ScriptCase cases[] = {
      {"A, at the second question", gradEditor, "G1", "A200\n\x1bS\nQ", 0, same_gradients},
      {"E, after a good answer", gradEditor, "G1", "E200\n\x1bS\nQ", 0, same_gradients},
      {"O", gradEditor, "G1", "O\x1bS\nQ", 0, same_gradients},
      {"R", gradEditor, "G1", "R\x1bS\nQ", 0, same_gradients},
      {"G", gradEditor, "G1", "G\x1bS\nQ", 0, same_gradients},
      {"L", gradEditor, "G1", "NL\x1bS\nQ", 0, same_gradients},
      {"A, at a menu", speedEditor, "S1", "A90\n0\n0\n0\n0\n5\n\x1bS\nQ", 0,
       [] { EXPECT_EQ(read_back<SpeedRecord>("S1.spd").size(), 1u); }},
      {"C", sigEditor, "SG", "C1.5\n\x1bS\nQ", 0, [] { EXPECT_EQ(read_back<SigRecord>("SG.sgl").size(), 1u); }},
      {"T", sigEditor, "SG", "T0\n\x1bS\nQ", 0, [] { EXPECT_EQ(read_back<SigRecord>("SG.sgl")[0].random, 0); }},
  };
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(c.what);
    write_records<GradRecord>("G1", gradients);
    write_records<SpeedRecord>("S1", speeds);
    write_records<SigRecord>("SG", signals);
    const int bells_before = screen.bells();
    keys(c.script);
    run(c.editor, c.base);
    EXPECT_EQ(screen.bells() - bells_before, c.bells);
    c.check();
  }
}

TEST_F(EditorAnswers, EscapeLeavesTheClassFilesAsTheyWere) {
  LocoData data{};
  data.weight = 80.0f;
  EffortTable effort{};
  effort.fill(1000.0f);
  write_loco("C1", data, effort);
  // The effort entry once cleared the whole table before its first question.
  keys("A5000\n\x1b" "SC1\nQ");
  run(effortEditor, "C1");
  keys("A\x1b" "E90\n\x1b" "SC1\nQ");
  run(dataEditor, "C1");
  EXPECT_EQ(screen.bells(), 0);
  auto saved_data = read_back<LocoData>("C1.lmd");
  ASSERT_EQ(saved_data.size(), 1u);
  EXPECT_FLOAT_EQ(saved_data[0].weight, 80.0f);
  std::ifstream in("C1.tef", std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), kEffortFileSize);
  EffortTable saved_effort{};
  decode(bytes, saved_effort);
  EXPECT_FLOAT_EQ(saved_effort[0], 1000.0f);
  EXPECT_FLOAT_EQ(saved_effort[199], 1000.0f);
}

TEST_F(EditorAnswers, DataEditingShowsTheValuesAndEnterKeepsEveryChoice) {
  LocoData data{};
  data.weight = 80.0f;
  data.max_te = 62000.0f;
  data.overload_trip = 1;
  data.air_brake = 1;
  data.brake_curve = 1;
  data.loco_type = 7;
  write_loco("C1", data, EffortTable{});
  // Enter for each of the 24 questions, the five menus among them.
  keys("E" + std::string(24, '\n') + "SC1\nQ");
  run(dataEditor, "C1");
  EXPECT_TRUE(history.ever_showed(" Current values for this data are as follows;"));
  EXPECT_TRUE(history.ever_showed("Weight: 80.0 TONS  Type: 7"));
  EXPECT_TRUE(history.ever_showed(" Q - Leave as before"));
  auto saved = read_back<LocoData>("C1.lmd");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(encode_record(saved[0]), encode_record(data));
}

TEST_F(EditorAnswers, AFileNameFieldRefusesAPathWithAMessage) {
  keys("AFixture\n../x\n");  // refused: the entry starts again
  keys("Fixture\nKXG\nKXS\nKXW\nKXP\nKXN\nKXC\n2\n45.5\nSR\nQ");
  run(routeEditor, nullptr);
  EXPECT_EQ(screen.bells(), 1);
  EXPECT_TRUE(history.ever_showed("The gradients filename must be a base name (1 to 7 characters, no path): ../x"));
  auto routes = read_back<RouteRecord>("R.rou");
  ASSERT_EQ(routes.size(), 1u);
  EXPECT_STREQ(routes[0].gradients_file, "KXG");
}

}  // namespace
}  // namespace kx
