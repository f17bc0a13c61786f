// The validation report of every database file: bad records and the exact
// lines they give, good records and no line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/database_files.h"
#include "datatext/validation.h"

namespace kx {
namespace {

using testing::make_list;

template <class Node>
std::function<WarningLines()> list_of(WarningLines (*valid)(const Node*),
                                      std::vector<typename Node::Record> records) {
  return [valid, records] {
    auto list = make_list<Node>(records);
    return valid(list.get());
  };
}

struct ValidationCase {
  const char* what;
  std::function<WarningLines()> report;
  WarningLines expected;
};

constexpr SigRecord kGoodSignal{1.0f, 0.8f, 0, 0, 0.5f, 0.0f, 50.0f, 0, 100, 0, 0, 0, 0, 20.0f, 20.0f, 100};

SigRecord signal_at(float until, float visible) {
  SigRecord record = kGoodSignal;
  record.until = until;
  record.visible = visible;
  return record;
}

constexpr LocoData kGoodLoco{100.0f, 60000.0f, 55000.0f, 50000.0f, 40000.0f, 1, 9, 5, 20.0f, 1.0f, 10.0f, 100,
                             105,    1,        2,        0,        12,       1, 0, 50, 0, 47001, 47099, 1};

LocoData loco_with(const std::function<void(LocoData&)>& change) {
  LocoData data = kGoodLoco;
  change(data);
  return data;
}

EffortTable falling_curve() {
  EffortTable effort{};
  for (std::size_t mph = 0; mph < 120; ++mph) effort[mph] = 60000.0f - 500.0f * static_cast<float>(mph);
  return effort;
}

const std::vector<ValidationCase>& validation_cases() {
  static const std::vector<ValidationCase> cases = {
      // Gradients
      {"good gradients", list_of(&gradValid, {{0, 1.0f}, {-200, 3.0f}, {100, 400.0f}}), {}},
      {"gradient not rising in distance and the same as the next",
       list_of(&gradValid, {{100, 2.0f}, {100, 2.0f}}),
       {" WARNING: Node 1 - Distance greater than/equal to next node\n",
        " WARNING: Node 1 - Gradient same as the next node\n"}},
      {"gradient too steep before 0.0",
       list_of(&gradValid, {{20, -0.5f}}),
       {" WARNING: Node 1 - Distance less than allowed minimum\n",
        " WARNING: Node 1 - Gradient denominator is too small\n"}},
      {"gradient too gentle beyond 400.0",
       list_of(&gradValid, {{0, 1.0f}, {-3001, 400.5f}}),
       {" WARNING: Node 2 - Distance more than allowed maximum\n",
        " WARNING: Node 2 - Gradient denominator is too large\n"}},
      // Line speeds
      {"good speeds",
       list_of(&speedValid, {{100, 125, 60, 40, 0, 1, 102, 10.0f}, {100, 125, 60, 0, 40, 1, 102, 400.0f}}),
       {}},
      {"speed crossover to a missing slow line, types out of range",
       list_of(&speedValid, {{90, 80, 60, 70, 0, 4, 99, 5.0f}, {100, 100, 0, 0, 50, 1, 100, 5.0f}}),
       {" WARNING: Node 1 - Distance greater than/equal to next node\n",
        "WARNING: Node 1 - Fast to Slow is faster than next slow\n",
        "WARNING: Node 1 - Fast to Non existent Slow\n",
        " WARNING: Node 1 - HST Speed is slower than Fast\n",
        " WARNING: Node 1 - Fast Speed Type is out of range\n",
        " WARNING: Node 1 - Slow Speed Type is out of range\n"}},
      {"speed slow-to-fast rules numbered as the next record",
       list_of(&speedValid, {{100, 100, 0, 0, 0, 1, 100, 1.0f},
                             {100, 100, 50, 0, 60, 1, 102, 2.0f},
                             {100, 100, 0, 0, 0, 1, 100, 400.0f}}),
       {"WARNING: Node 2 - Slow to fast is faster than previous slow\n",
        "WARNING: Node 2 - Non existent Slow to Fast\n", "WARNING: Node 3 - Slow line ends abruptly\n"}},
      {"speeds out of range, low",
       list_of(&speedValid, {{0, 151, -1, 151, -1, 0, 100, 400.0f}}),
       {" WARNING: Node 1 - No fast speed\n", " WARNING: Node 1 - Slow Speed is too low\n",
        " WARNING: Node 1 - Slow to Fast Speed is too low\n",
        " WARNING: Node 1 - Fast to Slow Speed is too high\n", " WARNING: Node 1 - HST Speed is too high\n"}},
      {"speeds out of range, high",
       list_of(&speedValid, {{151, 0, 160, 0, 151, 3, 104, 400.0f}}),
       {" WARNING: Node 1 - Fast Speed is too high\n", " WARNING: Node 1 - SlowSpeed is too high\n",
        " WARNING: Node 1 - Slow to Fast Speed is too high\n",
        " WARNING: Node 1 - HST Speed is slower than Fast\n",
        " WARNING: Node 1 - Fast Speed is slower than Slow\n"}},
      {"speeds below zero",
       list_of(&speedValid, {{-5, -5, 0, 0, 0, 1, 100, 400.0f}}),
       {" WARNING: Node 1 - Fast Speed is too low\n", " WARNING: Node 1 - HST Speed is too low\n",
        " WARNING: Node 1 - Fast Speed is slower than Slow\n"}},
      // Speed warnings
      {"good warnings",
       list_of(&warnValid, {{60, 75, 40, 10.0f, 9.0f, 9.5f, 9.8f}, {0, 0, 0, 400.0f, 0.0f, 0.0f, 0.0f}}),
       {}},
      {"warning points not beyond the record before",
       list_of(&warnValid, {{40, 30, 50, 10.0f, 8.0f, 8.0f, 8.0f}, {60, 0, 0, 10.0f, 9.0f, 7.0f, 0.0f}}),
       {" WARNING: Node 1 - Distance greater than/equal to next\n",
        " WARNING: Node 1 - Distance greater than/equal to next hst\n",
        " WARNING: Node 1 - Distance greater than/equal to next fast\n",
        " WARNING: Node 1 - FAST at greater than/equal to next fast\n",
        " WARNING: Node 1 - Fast Warn is slower than Slow\n",
        " WARNING: Node 1 - Hst Warn is slower than fast\n"}},
      {"warning next slow and hst points behind this record's",
       list_of(&warnValid, {{60, 0, 40, 5.0f, 7.0f, 0.0f, 7.0f}, {60, 70, 40, 9.0f, 6.0f, 0.0f, 4.0f}}),
       {" WARNING: Node 1 - Distance greater than/equal to next slow\n",
        " WARNING: Node 1 - HST at greater than/equal to next hst\n",
        " WARNING: Node 1 - SLOW at greater than/equal to next slow\n"}},
      {"warning distances and speeds out of range",
       list_of(&warnValid, {{151, -1, -2, -0.5f, -1.0f, 401.0f, 500.0f}}),
       {" WARNING: Node 1 - Distance less than allowed minimum\n",
        " WARNING: Node 1 - hstAt Distance less than allowed minimum\n",
        " WARNING: Node 1 - fastAt Distance more than allowed maximum\n",
        " WARNING: Node 1 - slowAt Distance more than allowed maximum\n",
        " WARNING: Node 1 - Fast Warn is too high\n", " WARNING: Node 1 - Slow Warn is too low\n",
        " WARNING: Node 1 - HST Warn is too low\n", " WARNING: Node 1 - Hst Warn is slower than fast\n"}},
      {"warning with no speeds short of 400.0",
       list_of(&warnValid, {{0, 0, 0, 5.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 400.0f, 0.0f, 0.0f, 0.0f}}),
       {" WARNING: Node 1 - Redundant node, no speeds\n"}},
      // Places and neutral sections
      {"good places", list_of(&placeValid, {{"Crewe", 1.0f}, {"Stafford", 400.0f}}), {}},
      {"places out of order and beyond the end",
       list_of(&placeValid, {{"Crewe", 2.0f}, {"Stafford", 1.0f}, {"Rugby", 401.0f}}),
       {" WARNING: Node 1 - Distance greater than/equal to next node\n",
        " WARNING: Node 3 - Distance more than allowed maximum\n"}},
      {"neutral sections equal and before the start",
       list_of(&neutralValid, {{-1.0f}, {-1.0f}}),
       {" WARNING: Node 1 - Distance greater than/equal to next node\n",
        " WARNING: Node 1 - Distance less than allowed minimum\n",
        " WARNING: Node 2 - Distance less than allowed minimum\n"}},
      // Stations
      {"good stations",
       list_of(&stationValid, {{"Crewe", "10:00", 0, 60, 20, 1.0f, 1.2f, 1.4f, 1.6f},
                               {"Stafford", "", 1, 600, 20, 5.0f, 5.2f, 5.4f, 5.6f}}),
       {}},
      {"stations overlapping, last flags wrong, distances in the wrong order",
       list_of(&stationValid, {{"Crewe", "", 1, 600, 600, 1.0f, 1.2f, 1.1f, 1.0f},
                               {"Stafford", "", 0, 500, 5, 0.9f, 1.0f, 1.1f, 401.0f}}),
       {" WARNING: Node 1 - Overlapping nodes\n", " WARNING: Node 1 - This node not last!\n",
        " WARNING: Node 1 - Mintime greater than next node\n",
        " WARNING: Node 1 - Platform greater than stop\n", " WARNING: Node 1 - Stop greater than until\n",
        " WARNING: Node 1 - Random_wait bigger than MAX_RANDOM_WAIT\n",
        " WARNING: Node 2 - This node is last!\n", " WARNING: Node 2 - Distance more than allowed maximum\n",
        " WARNING: Node 2 - Random_wait smaller than MIN_RANDOM_WAIT\n"}},
      {"station random wait beyond the random range, notify at the platform",
       list_of(&stationValid, {{"Crewe", "", 1, 60, 40000, 1.2f, 1.2f, 1.4f, 1.6f}}),
       {" WARNING: Node 1 - Notify greater than platform\n",
        " WARNING: Node 1 - Random_wait bigger than RANDOM_RANGE\n",
        " WARNING: Node 1 - Random_wait bigger than MAX_RANDOM_WAIT\n"}},
      // Timing points
      {"good timing points", list_of(&timingValid, {{0, 0, 1.0f}, {1, 120, 3.0f}}), {}},
      {"timing points out of order, too close in time, too fast, off the half-minute",
       list_of(&timingValid, {{0, 100, 5.0f}, {0, 110, 4.0f}, {0, 200, 9.0f}}),
       {" WARNING: Node 1 - Overlapping nodes\n", " WARNING: Node 1 - Overlapping nodes in time\n",
        " WARNING: Node 1 - Time not a multiple of 30 seconds\n",
        " WARNING: Node 2 - Ridiculous schedule to next node\n",
        " WARNING: Node 2 - Time not a multiple of 30 seconds\n",
        " WARNING: Node 3 - Time not a multiple of 30 seconds\n"}},
      {"timing point beyond 400.0, reached at 75 mph",
       list_of(&timingValid, {{0, 0, 399.0f}, {0, 120, 401.5f}}),
       {" WARNING: Node 2 - Distance more than allowed maximum\n"}},
      // Signals
      {"good signals", list_of(&sigValid, {kGoodSignal, signal_at(2.0f, 1.5f)}), {}},
      {"signal with every own field wrong",
       list_of(&sigValid, {{2.0f, 2.5f, 14, 5, 2.0f, 0.0f, 151.0f, 10001, -1, 0, 1001, -1, 1, -1.0f, 151.0f, 0},
                           signal_at(2.0f, 1.0f)}),
       {" WARNING: Node 1 - Distance greater than next node\n",
        " WARNING: Node 1 - Until greater than next visible\n",
        " WARNING: Node 1 - AWS should not be fitted first signal\n",
        " WARNING: Node 1 - Visible greater than until\n", " WARNING: Node 1 - Range greater than until\n",
        " WARNING: Node 1 - Invalid signal type\n", " WARNING: Node 1 - Invalid junction type\n",
        " WARNING: Node 1 - Has junction without range\n",
        " WARNING: Node 1 - Speed greater than maximum allowed\n",
        " WARNING: Node 1 - Time greater than maximum allowed\n",
        " WARNING: Node 1 - Random less than minimum allowed\n",
        " WARNING: Node 1 - Random to slow greater than maximum allowed\n",
        " WARNING: Node 1 - Random to fast less than minimum allowed\n",
        " WARNING: Node 1 - Crossing Speed slow less than minimum allowed\n",
        " WARNING: Node 1 - Crossing speed fast greater than maximum allowed\n"}},
      {"signal range beyond the signal: twice when another follows, once for the last",
       list_of(&sigValid, {{1.0f, 0.5f, 0, 0, 1.5f, 0.0f, -1.0f, -101, 50001, 0, -1, 1001, 0, 151.0f, -1.0f, 0},
                           {2.0f, 1.5f, 0, 3, 3.0f, 0.2f, 50.0f, 0, 0, 0, 0, 0, 1, 0.0f, 0.0f, 0}}),
       {" WARNING: Node 1 - Range greater than until\n", " WARNING: Node 1 - Range greater than until\n",
        " WARNING: Node 1 - Speed less than minimum allowed\n",
        " WARNING: Node 1 - Time less than minimum allowed\n",
        " WARNING: Node 1 - Random greater than maximum allowed\n",
        " WARNING: Node 1 - Random to slow less than minimum allowed\n",
        " WARNING: Node 1 - Random to fast greater than maximum allowed\n",
        " WARNING: Node 1 - Crossing speed slow greater than maximum allowed\n",
        " WARNING: Node 1 - Crossing Speed fast less than minimum allowed\n",
        " WARNING: Node 2 - Range greater than until\n"}},
      {"signal range at the signal: only when another follows",
       list_of(&sigValid, {{1.0f, 0.5f, 0, 0, 1.0f, 0.0f, 50.0f, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0},
                           {-2.0f, -3.0f, 13, 3, -2.0f, 0.5f, 50.0f, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 0}}),
       {" WARNING: Node 1 - Distance greater than next node\n",
        " WARNING: Node 1 - Until greater than next visible\n", " WARNING: Node 1 - Range greater than until\n",
        " WARNING: Node 2 - Distance less than allowed minimum\n"}},
      // Locomotive data
      {"good locomotive data", [] { return dataValid(kGoodLoco); }, {}},
      {"locomotive data breaking every rule",
       [] {
         return dataValid(loco_with([](LocoData& d) {
           d.red_te = 70000.0f;
           d.up_yellow_te = 80000.0f;
           d.yellow_te = 90000.0f;
           d.air_brake = 0;
           d.vacuum_brake = 0;
           d.min_load = 13;
           d.range_bottom = 5;
           d.range_top = 4;
           d.min_locos = 3;
           d.max_speed = 110;
           d.max_cont_at = 120.0f;
         }));
       },
       {"WARNING: Red TE greater than MAX TE\n", "WARNING: Upper Yellow TE greater than Red TE\n",
        "WARNING: Yellow TE greater than Upper Yellow TE\n", "WARNING: NO BRAKES !!\n",
        "WARNING: Min Load > Max Load\n", "WARNING: Invalid number range\n",
        "WARNING: Invalid number of locos range\n", "WARNING: MAX Speed is greater than trip speed\n",
        "WARNING: Full power speed is greater than maximum speed\n"}},
      {"overload trip with red and upper yellow equal",
       [] { return dataValid(loco_with([](LocoData& d) { d.up_yellow_te = d.red_te; })); },
       {"WARNING: Upper Yellow TE greater than Red TE\n"}},
      {"no overload trip, red and upper yellow equal, vacuum brake only",
       [] {
         return dataValid(loco_with([](LocoData& d) {
           d.overload_trip = 0;
           d.up_yellow_te = d.red_te;
           d.air_brake = 0;
           d.vacuum_brake = 1;
         }));
       },
       {}},
      // Effort table
      {"good effort curve", [] { return effortValid(falling_curve()); }, {}},
      {"effort rising with speed and out of range",
       [] {
         EffortTable effort{};
         effort[0] = 100.0f;
         effort[1] = 200.0f;
         effort[5] = -1.0f;
         effort[7] = 100001.0f;
         return effortValid(effort);
       },
       {"WARNING: TE 0 less than next\n", "WARNING: TE 5 less than next\n",
        "WARNING: TE 5 out of range (too small)\n", "WARNING: TE 6 less than next\n",
        "WARNING: TE 7 out of range (too big)\n"}},
      {"effort rising at the last entry", [] {
         EffortTable effort = falling_curve();
         effort[199] = 1.0f;
         return effortValid(effort);
       },
       {"WARNING: TE 198 less than next\n"}},
  };
  return cases;
}

TEST(Validation, EveryRuleGivesItsLinesInReportOrder) {
  for (const ValidationCase& c : validation_cases()) {
    EXPECT_EQ(c.report(), c.expected) << c.what;
  }
}

TEST(Validation, EmptyListsHaveNothingToReport) {
  EXPECT_TRUE(gradValid(nullptr).empty());
  EXPECT_TRUE(sigValid(nullptr).empty());
  EXPECT_TRUE(stationValid(nullptr).empty());
}

}  // namespace
}  // namespace kx
