// Section times and booking on a drive given by hand: three stations, a
// passing timing point and a booked stop, the calculator's departures and
// arrivals chosen so that every figure can be checked on paper.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "commands/booking.h"
#include "commands/section_times.h"
#include "support/database_files.h"

namespace kx {
namespace {

StationRecord station(const char* name, int last, int mintime, int random, float until) {
  StationRecord s{};
  std::snprintf(s.name, sizeof s.name, "%s", name);
  s.last = last;
  s.mintime = mintime;
  s.random = random;
  s.notify = until - 1.0f;
  s.platform = until - 0.2f;
  s.stop = until - 0.1f;
  s.until = until;
  return s;
}

// Aston (start, booked away at 0), a passing point at 3 miles, a booked stop
// at Bourne's platform, Bourne (30 s of dwell allowed), Carby (the end).
// The calculator leaves Aston at run second 1, passes the point at 201,
// stands at Bourne at 400, leaves it at 460 (its random wait ran long) and
// stands at Carby at 1000.
class BookingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stations = testing::make_list<StationNode>(
        {station("Aston", 0, 0, 10, 0.2f), station("Bourne", 0, 480, 30, 6.0f), station("Carby", 1, 1200, 10, 12.0f)});
    rows = {{0.2f, "Aston", true, 0, -59},      {3.0f, "timing point", false, 240, 201},
            {5.8f, "timing point", false, 450, 400}, {6.0f, "Bourne", true, 480, 400},
            {12.0f, "Carby", true, 1200, 1000}};
    for (auto [speed, run_secs] : {std::pair{0.0f, -59}, {3.0f, 1}, {50.0f, 300}, {0.0f, 400}, {-0.1f, 460},
                                   {20.0f, 470}, {0.0f, 1000}}) {
      departures.observe(speed, run_secs);
    }
  }

  OwnedList<StationNode> stations;
  std::vector<RunRow> rows;
  DepartureWatch departures;
};

TEST_F(BookingTest, SectionsRunFromTheDepartureFromTheStopBefore) {
  const std::vector<SectionRow> sections = section_rows(rows, stations.get(), departures);
  ASSERT_EQ(sections.size(), rows.size());
  struct Expected {
    int stop;
    int booked;
    int calculated;
  };
  // At a station the booked section ends at its arrival: 480 - 30 = 450.
  const Expected expected[] = {{-1, 0, INT_MIN}, {0, 240, 200}, {0, 450, 399}, {0, 450, 399}, {1, 1200 - 10 - 480, 540}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(sections[i].stop, expected[i].stop) << i;
    EXPECT_EQ(sections[i].booked, expected[i].booked) << i;
    EXPECT_EQ(sections[i].calculated, expected[i].calculated) << i;
  }
  EXPECT_FALSE(sections[0].timed());
  EXPECT_DOUBLE_EQ(sections[1].margin_percent(), 20.0);
}

// 5 %: the point 200 x 1.05 = 210 exactly, kept; Bourne's arrival 399 x
// 1.05 = 418.95, up to 420, and its departure 30 s later, 450; Carby from
// that booked departure, not from the calculator's 460: 450 + 567 = 1017,
// up to 1020, plus 10 s of dwell.
TEST_F(BookingTest, BooksFromTheBookedDepartureAndRoundsUpToTheHalfMinute) {
  const std::vector<SectionRow> sections = section_rows(rows, stations.get(), departures);
  BookedTimes booked;
  std::string error;
  ASSERT_TRUE(book_times(rows, sections, stations.get(), 0.05, booked, error)) << error;
  EXPECT_EQ(booked.departures, (std::vector<int>{0, 450, 1030}));
  EXPECT_EQ(booked.timings, (std::vector<int>{210, 420}));

  TimingNode first{};
  TimingNode second{};
  first.next = &second;
  apply_booking(booked, 8 * 3600, stations.get(), &first);
  EXPECT_STREQ(stations->dep, "08:00");
  EXPECT_STREQ(stations->next->dep, "08:07:30");
  EXPECT_EQ(stations->next->mintime, 450);
  EXPECT_STREQ(stations->next->next->dep, "");
  EXPECT_EQ(second.time, 420);
}

TEST_F(BookingTest, APlaceTheDriveNeverReachedCannotBeBooked) {
  rows[4].achieved = INT_MIN;
  const std::vector<SectionRow> sections = section_rows(rows, stations.get(), departures);
  BookedTimes booked;
  std::string error;
  EXPECT_FALSE(book_times(rows, sections, stations.get(), 0.05, booked, error));
  EXPECT_EQ(error, "Carby at 12.00 miles was not reached by the calculator's drive");
}

TEST(DepartureText, WholeMinutesWithoutSecondsAndTheDayWrapped) {
  EXPECT_EQ(departure_text(8 * 3600), "08:00");
  EXPECT_EQ(departure_text(8 * 3600 + 90), "08:01:30");
  EXPECT_EQ(departure_text(86400 + 60), "00:01");
}

}  // namespace
}  // namespace kx
