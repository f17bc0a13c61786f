#include "autopilot/schedule_names.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

struct ScoreCase {
  const char* class_description;
  const char* schedule;
  int score;
};

TEST(ClassNameScore, NamesWholeWordsAndCountsTheOthersTheScheduleShares) {
  const ScoreCase cases[] = {
      // Both 73/1 records carry the name; the schedule's own words pick one.
      {"Class 73/1 electro-diesel on diesel power (90 mph)", "07:30 Gatwick Express: Class 73/1 on electric power", 2},
      {"Class 73/1 electro-diesel on electric power (90 mph)", "07:30 Gatwick Express: Class 73/1 on electric power",
       3},
      // Punctuation after the name still names it; case is ignored.
      {"Class 321/3 AC electric unit (4 cars, 100 mph)", "07:12 class 321/3: stopping train", 0},
      {"Super Sprinter Class 156 DMU (2 cars, 75 mph)", "14:20 Class 156 Super Sprinter: all stations", 2},
      // A name must stand whole and in order.
      {"Class 43 InterCity 125 power cars (125 mph)", "Class 431 test", -1},
      {"Class 42 Warship", "Class 421 4-CIG: fast", -1},
      {"Sprinter Class 150/1 DMU (2 cars, 75 mph)", "14:20 Class 156 Super Sprinter: all stations", -1},
  };
  for (const ScoreCase& c : cases) {
    EXPECT_EQ(class_name_score(c.class_description, c.schedule), c.score) << c.class_description << " / " << c.schedule;
  }
}

struct TrainCase {
  const char* schedule;
  const CoachMenu* menu;
  int vehicles;
};

TEST(NamedTrain, ReadsTheCountAndTheFamilyAfterAPlus) {
  const TrainCase cases[] = {
      {"17:00 Class 91 + 10 Mark 4: non-stop express", &kMark4Menu, 10},
      {"Gatwick Express: Class 73/1 on electric power + 6 Mark 2 air-con, non-stop", &kMark2AirConMenu, 6},
      {"Class 47/4 + 9 Mark 2 to Carlisle", &kMark2Menu, 9},
      {"1975 Class 71 + 8 vans: Victoria - Brighton", &kParcelsMenu, 8},
  };
  for (const TrainCase& c : cases) {
    const std::optional<NamedTrain> train = named_train(c.schedule);
    ASSERT_TRUE(train.has_value()) << c.schedule;
    EXPECT_EQ(train->menu, c.menu) << c.schedule;
    EXPECT_EQ(train->vehicles, c.vehicles) << c.schedule;
  }
}

TEST(NamedTrain, NoneWithoutACountedFamily) {
  for (const char* schedule : {"10:30 InterCity 125, Class 43: calls Stevenage", "Class 47 + Mark 2",
                               "Class 47 + 10 Mark 5", "Class 47 10 Mark 2", "Class 86 + 10 Mark 2F"}) {
    EXPECT_FALSE(named_train(schedule).has_value()) << schedule;
  }
}

}  // namespace
}  // namespace kx
