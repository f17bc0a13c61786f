#include "sim/pws.h"

#include "platform/platform.h"
#include "console/input.h"
#include "sim/run_events.h"

namespace kx {

PwsState& pws_state() {
  static PwsState state;
  return state;
}

namespace {

constexpr int kFirstBase = 50;  // hundredths of a mile: none in the first half mile
// A place with no line speed above 10 mph, or past the end of the speed
// list, is drawn again; after this many draws the restriction is dropped.
constexpr int kMaxDraws = 1000;
constexpr float kWarningMiles = 2.0f;
constexpr int kRestrictionRow = 24;
constexpr int kMessageColumn = 17;

// The limit a restriction must come under at distance at: the slow line's,
// or the fast line's where there is no slow line, counted at most 100.
// 0 where the speed list has ended.
int line_limit_at(const SpeedNode* speed_list, float at) {
  const SpeedNode* record = speed_list;
  while (record != nullptr && !(record->until > at)) record = record->next;
  if (record == nullptr) return 0;
  int limit = record->slowSpeed != 0 ? record->slowSpeed : record->fastSpeed;
  return limit > 100 ? 100 : limit;
}

// Speeds in steps of 5 mph, at least 10 and below the line limit.
int draw_pws_speed(int line_limit) {
  for (;;) {
    int speed = 5 * giveRand(line_limit / 5);
    if (speed >= 10 && speed < line_limit) return speed;
  }
}

// Draws the start of a restriction in its stretch; false when no acceptable
// place turned up.
bool draw_pws_place(int stretch, int base, const SpeedNode* speed_list, float& at, int& line_limit) {
  for (int draw = 0; draw < kMaxDraws; ++draw) {
    at = static_cast<float>((giveRand(stretch) + base) / 100.0);
    line_limit = line_limit_at(speed_list, at);
    if (line_limit > 10) return true;
  }
  return false;
}

}  // namespace

void initPWS(int max_pws, int span, const SpeedNode* speed_list) {
  PwsState& pws = pws_state();
  int base = kFirstBase;
  pws.pws_count = 0;
  pws.at.fill(kNoPws);
  pws.until.fill(kNoPws);
  int count = giveRand(giveRand(max_pws));
  if (count == 0) return;
  if (count > kMaxPws) count = kMaxPws;
  // The route from half a mile to six and a half miles before its end is cut
  // into equal stretches, one restriction in each. A route of 7 miles or
  // less has no room for any.
  int stretch = (span - 500) / count;
  if (stretch <= 0) return;
  int drawn = 0;
  for (int i = 0; i < count; ++i, base += stretch) {
    float at = 0.0f;
    int line_limit = 0;
    if (!draw_pws_place(stretch, base, speed_list, at, line_limit)) continue;
    int speed = draw_pws_speed(line_limit);
    pws.at[drawn] = at;
    pws.pws_speed[drawn] = speed;
    pws.until[drawn] = static_cast<float>(at + giveRand(65 * speed + 35) / 10000.0);
    ++drawn;
  }
}

void printPWS() {
  const PwsState& pws = pws_state();
  Console& screen = console();
  screen.move_to(18, 0);
  if (pws.at[0] == kNoPws) {
    screen.print("                       No PWS Restrictions are in force.\n");
    return;
  }
  for (int i = 0; i < kMaxPws; ++i) {
    if (pws.at[i] == kNoPws) continue;
    screen.print("                       PWS Restriction at %.2f to %d MPH\n", static_cast<double>(pws.at[i]),
                 pws.pws_speed[i]);
  }
}

void updatePWS(const float& mileage, int& pws_limit, int first_frame) {
  PwsState& pws = pws_state();
  Console& screen = console();
  if (first_frame == 1) pws.state = 0;
  int i = pws.pws_count;
  if (i < 0 || i >= kMaxPws || pws.at[i] == kNoPws) return;  // every restriction passed
  switch (pws.state) {
    case 0:
      if (mileage > pws.at[i] - kWarningMiles) {
        screen.set_attr(kLinesideWarning);
        screen.print_at(kRestrictionRow, kMessageColumn, " WARNING: PWS restriction at %.2f to %d MPH ",
                        static_cast<double>(pws.at[i]), pws.pws_speed[i]);
        screen.set_attr(kCabColour);
        pws.state = 1;
      }
      break;
    case 1:
      if (mileage > pws.at[i]) {
        screen.print_at(kRestrictionRow, kMessageColumn, "         PWS Works: Restriction %d MPH        ",
                        pws.pws_speed[i]);
        pws_limit = pws.pws_speed[i];
        pws.state = 2;
      }
      break;
    case 2:
      if (mileage > pws.until[i]) {
        pws.state = 0;
        ++pws.pws_count;
        pws_limit = kNoPwsLimit;
        screen.print_at(kRestrictionRow, kMessageColumn, "%47s", "");
      }
      break;
    default:
      screen.print("pws: Got incorrect state");
      screen.refresh_screen();
      break;
  }
}

}  // namespace kx
