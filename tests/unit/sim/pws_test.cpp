#include "sim/pws.h"

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>

#include "sim/run_events.h"
#include "support/virtual_platform.h"

namespace kx {
namespace {

// A line speed list of (slowSpeed, fastSpeed, until) sections.
class SpeedList {
 public:
  SpeedList(std::initializer_list<SpeedRecord> sections) {
    for (const SpeedRecord& s : sections) nodes_.push_back(SpeedNode{s, nullptr});
    for (std::size_t i = 0; i + 1 < nodes_.size(); ++i) nodes_[i].next = &nodes_[i + 1];
  }
  const SpeedNode* head() const { return nodes_.empty() ? nullptr : &nodes_.front(); }

 private:
  std::deque<SpeedNode> nodes_;
};

SpeedRecord section(int slow, int fast, float until) { return SpeedRecord{fast, fast, slow, 0, 0, 1, 102, until}; }

int restrictions_drawn() {
  int count = 0;
  for (float at : pws_state().at) count += at != kNoPws ? 1 : 0;
  return count;
}

class InitPws : public testing::WithVirtualPlatform {};

TEST_F(InitPws, RestrictionsLieInTheirStretchesBelowTheLineSpeed) {
  SpeedList line{section(0, 125, 400.0f)};
  int seen[kMaxPws + 1] = {};
  for (unsigned seed = 1; seed <= 300; ++seed) {
    random.seed(seed);
    initPWS(5, (100 - 2) * 100, line.head());
    int count = restrictions_drawn();
    ++seen[count];
    const PwsState& pws = pws_state();
    for (int i = 0; i < count; ++i) {
      // The route from 0.5 miles to 6.5 miles before its end, in equal stretches.
      float stretch = (9800 - 500) / count / 100.0f;
      EXPECT_GE(pws.at[i], 0.5f + stretch * static_cast<float>(i) - 1e-4f) << "seed " << seed;
      EXPECT_LE(pws.at[i], 0.5f + stretch * static_cast<float>(i + 1) + 1e-4f) << "seed " << seed;
      EXPECT_EQ(pws.pws_speed[i] % 5, 0);
      EXPECT_GE(pws.pws_speed[i], 10);
      EXPECT_LE(pws.pws_speed[i], 95) << "a line speed above 100 counts as 100";
      EXPECT_GE(pws.until[i], pws.at[i]);
      EXPECT_LE(pws.until[i] - pws.at[i], (65.0f * static_cast<float>(pws.pws_speed[i]) + 35.0f) / 10000.0f + 1e-4f);
    }
    for (int i = count; i < kMaxPws; ++i) EXPECT_EQ(pws.at[i], kNoPws);
  }
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[2], 0);
  EXPECT_GT(seen[4], 0) << "five drawn are cut to four";
}

TEST_F(InitPws, SpeedIsBelowTheSlowLineOrTheFastLineWhereThereIsNoSlowLine) {
  struct Case {
    SpeedRecord line;
    int lowest, highest;
  } cases[] = {
      {section(40, 90, 400.0f), 10, 35},
      {section(0, 40, 400.0f), 10, 35},
      {section(12, 100, 400.0f), 10, 10},
  };
  for (const Case& c : cases) {
    SpeedList line{c.line};
    for (unsigned seed = 1; seed <= 100; ++seed) {
      random.seed(seed);
      initPWS(5, 9800, line.head());
      for (int i = 0; i < restrictions_drawn(); ++i) {
        EXPECT_GE(pws_state().pws_speed[i], c.lowest);
        EXPECT_LE(pws_state().pws_speed[i], c.highest);
      }
    }
  }
}

TEST_F(InitPws, NoneOnShortRoutesWithoutRoomOrWhereTheLineIsTooSlow) {
  SpeedList fast{section(0, 100, 400.0f)};
  SpeedList slow{section(10, 10, 400.0f)};
  SpeedList ends_early{section(0, 100, 0.4f)};
  for (unsigned seed = 1; seed <= 100; ++seed) {
    random.seed(seed);
    initPWS(5, (7 - 2) * 100, fast.head());
    EXPECT_EQ(restrictions_drawn(), 0);
    initPWS(0, 9800, fast.head());
    EXPECT_EQ(restrictions_drawn(), 0);
    initPWS(5, 9800, slow.head());  // every place refused: dropped, and the drawing ends
    EXPECT_EQ(restrictions_drawn(), 0);
    initPWS(5, 9800, ends_early.head());
    EXPECT_EQ(restrictions_drawn(), 0);
  }
}

TEST_F(InitPws, RestrictionsFoundAfterOneWasDroppedKeepTheirOrderFromEntryZero) {
  // No acceptable place in the first half of the route.
  SpeedList line{section(10, 10, 50.0f), section(0, 100, 400.0f)};
  bool found = false;
  for (unsigned seed = 1; seed <= 300 && !found; ++seed) {
    random.seed(seed);
    initPWS(2, 9800, line.head());
    if (restrictions_drawn() == 1 && pws_state().at[0] > 50.0f) found = true;
  }
  EXPECT_TRUE(found);
}

TEST_F(InitPws, ListedOnTheTrainDetailsScreen) {
  PwsState& pws = pws_state();
  pws.at = {12.3456f, 40.0f, kNoPws, kNoPws};
  pws.pws_speed = {20, 35, 0, 0};
  screen.move_to(0, 0);
  printPWS();
  screen.refresh_screen();
  EXPECT_EQ(screen.row_text(18), "                       PWS Restriction at 12.35 to 20 MPH");
  EXPECT_EQ(screen.row_text(19), "                       PWS Restriction at 40.00 to 35 MPH");
  EXPECT_EQ(screen.row_text(20), "");

  pws.at.fill(kNoPws);
  screen.erase_screen();
  printPWS();
  screen.refresh_screen();
  EXPECT_EQ(screen.row_text(18), "                       No PWS Restrictions are in force.");
  EXPECT_EQ(screen.row_text(19), "");
}

class UpdatePws : public testing::WithVirtualPlatform {
 protected:
  void SetUp() override {
    PwsState& pws = pws_state();
    pws.at = {10.0f, 20.0f, kNoPws, kNoPws};
    pws.until = {10.5f, 20.0f, kNoPws, kNoPws};
    pws.pws_speed = {30, 15, 0, 0};
    pws.pws_count = 0;
    pws.state = 2;  // left over from an earlier drive
    screen.set_attr(kCabColour);
    move_to(0.15f, 1);
  }
  void move_to(float position, int first_frame = 0) {
    mileage = position;
    updatePWS(mileage, pws_limit, first_frame);
  }
  std::string message() const { return screen.drawn_text(24, 17, 47); }

  float mileage = 0.0f;
  int pws_limit = kNoPwsLimit;
};

TEST_F(UpdatePws, WarnedTwoMilesAheadImposedAtTheStartLiftedAtTheEnd) {
  EXPECT_EQ(pws_state().state, 0) << "the first frame starts waiting";
  move_to(8.0f);
  EXPECT_EQ(message(), std::string(47, ' ')) << "not beyond at - 2.0 yet";
  move_to(8.01f);
  EXPECT_EQ(message(), " WARNING: PWS restriction at 10.00 to 30 MPH   ");
  EXPECT_EQ(screen.drawn()[24][17].attr, kLinesideWarning);
  EXPECT_EQ(screen.current_attr(), kCabColour);
  move_to(10.0f);
  EXPECT_EQ(pws_limit, kNoPwsLimit);
  move_to(10.01f);
  EXPECT_EQ(pws_limit, 30);
  EXPECT_EQ(message(), "         PWS Works: Restriction 30 MPH         ");
  EXPECT_EQ(screen.drawn()[24][17].attr, kCabColour);
  move_to(10.5f);
  EXPECT_EQ(pws_limit, 30);
  move_to(10.51f);
  EXPECT_EQ(pws_limit, kNoPwsLimit);
  EXPECT_EQ(message(), std::string(47, ' '));
  EXPECT_EQ(pws_state().pws_count, 1);
}

TEST_F(UpdatePws, OneStepAFrameSoAZeroLengthRestrictionTakesThreeFrames) {
  pws_state().pws_count = 1;
  move_to(25.0f);  // warned
  EXPECT_EQ(pws_limit, kNoPwsLimit);
  move_to(25.0f);  // imposed
  EXPECT_EQ(pws_limit, 15);
  move_to(25.0f);  // lifted
  EXPECT_EQ(pws_limit, kNoPwsLimit);
  for (int i = 0; i < 5; ++i) move_to(30.0f + static_cast<float>(i));
  EXPECT_EQ(pws_limit, kNoPwsLimit) << "nothing after the last restriction";
  EXPECT_EQ(pws_state().pws_count, 2);
  EXPECT_EQ(message(), std::string(47, ' '));
}

}  // namespace
}  // namespace kx
