#include "setup/setup_screens.h"

#include <algorithm>

#include "platform/platform.h"
#include "console/input.h"
#include "console/screen.h"

namespace kx {

namespace {

constexpr int kTitleRow = 12;
constexpr int kPromptRow = 14;
constexpr float kNever = 500.0f;  // mph no train reaches

// Every screen of the set-up: the title box, its own title in colour, and
// the menu colour for the text under it.
void titled_screen(int col, int colour, const char* title) {
  kolm_header();
  Console& screen = console();
  screen.set_attr(colour);
  screen.print_at(kTitleRow, col, "%s", title);
  screen.set_attr(kMenuColour);
}

// Shown in place of a prompt for a class the set-up cannot serve.
bool prompt_replaced(TractionGroup group) {
  if (group == TractionGroup::kNotImplemented) {
    console().print_at(kPromptRow, 20, "** loader: NOT IMPLEMENTED YET **");
    return true;
  }
  if (group == TractionGroup::kWrongClass) {
    console().print_at(kPromptRow, 20, "** loader: GOT WRONG CLASS **");
    return true;
  }
  return false;
}

// A digit key, or the character above it on a US keyboard with shift held.
int count_from_key(int key) {
  constexpr char kShifted[] = "!@#$%^&*(";
  if (key >= '1' && key <= '9') return key - '0';
  for (int digit = 1; digit <= 9; ++digit) {
    if (key == kShifted[digit - 1]) return digit;
  }
  return 0;
}

bool is_units(TractionGroup group) { return group == TractionGroup::kUnits; }

}  // namespace

TractionGroup traction_group(int loco_type) {
  if (loco_type >= 3 && loco_type <= 6) return TractionGroup::kUnits;
  if (loco_type >= 11 && loco_type <= 14) return TractionGroup::kNotImplemented;
  if (loco_type < 0 || loco_type > 16) return TractionGroup::kWrongClass;
  return TractionGroup::kLocomotives;
}

int ask_loco_count(const LocoRecord& loco) {
  if (loco.min_locos == loco.max_locos) return loco.min_locos;
  const TractionGroup group = traction_group(loco.loco_type);
  start_screen();
  int count = 0;
  do {
    if (is_units(group)) {
      titled_screen(27, 0x17, "  NUMBER OF UNITS  ");
    } else {
      titled_screen(24, 0x17, "  NUMBER OF LOCOMOTIVES  ");
    }
    if (!prompt_replaced(group)) {
      console().print_at(kPromptRow, 20, is_units(group) ? "Input the number of units (%d - %d)"
                                                         : "Input the number of locos (%d - %d)",
                         loco.min_locos, loco.max_locos);
    }
    console().refresh_screen();
    count = count_from_key(console().read_key());
  } while (count < loco.min_locos || count > loco.max_locos);
  finish_screen();
  return count;
}

void ask_loco_numbers(const LocoRecord& loco, int loco_count, std::array<int, 4>& loco_numbers) {
  loco_numbers.fill(0);
  if (loco.range_bottom == loco.range_top) {
    loco_numbers[0] = loco.range_bottom;
    return;
  }
  const TractionGroup group = traction_group(loco.loco_type);
  // Six-figure numbers need a wider prompt.
  const int prompt_col = loco.range_bottom > 99999 ? 17 : 19;
  const int asked = std::clamp(loco_count, 0, static_cast<int>(loco_numbers.size()));
  for (int i = 0; i < asked; ++i) {
    for (;;) {
      if (is_units(group)) {
        titled_screen(27, 0x40, "  UNIT NUMBER(S)  ");
      } else {
        titled_screen(24, 0x40, "  LOCOMOTIVE NUMBER(S)  ");
      }
      if (!prompt_replaced(group)) {
        console().print_at(kPromptRow, prompt_col,
                           is_units(group) ? "Input unit %d number (%d - %d)" : "Input loco %d number (%d - %d)",
                           i + 1, loco.range_bottom, loco.range_top);
      }
      console().move_to(16, 33);
      console().refresh_screen();
      int number = 0;
      if (readInt(number) < 1 || number < loco.range_bottom || number > loco.range_top) continue;
      // Two locomotives of one train never carry the same number.
      if (std::find(loco_numbers.begin(), loco_numbers.begin() + i, number) != loco_numbers.begin() + i) continue;
      loco_numbers[static_cast<std::size_t>(i)] = number;
      break;
    }
  }
}

float ask_power_efficiency(int loco_count) {
  start_screen();
  titled_screen(26, 0x57, "  POWER EFFICIENCY  ");
  console().print_at(14, 20, "E - Exact Theoretical Performance");
  console().print_at(15, 20, "R - Random Power Efficiency");
  console().refresh_screen();
  float efficiency = 1.0f;
  const int key = read_valid("eE rR");
  // A class with no locomotives at all cannot occur in a checked database;
  // it keeps the exact performance rather than dividing by nothing.
  if ((key == 'r' || key == 'R') && loco_count > 0) {
    float sum = 0.0f;
    for (int i = 0; i < loco_count; ++i) sum += static_cast<float>(0.9 + giveRand(200) / 1000.0);
    efficiency = sum / static_cast<float>(loco_count);
  }
  finish_screen();
  return efficiency;
}

int ask_brake_type(const LocoRecord& loco) {
  if (loco.air_brake == 1 && loco.vacuum_brake == 0) return 1;
  if (loco.air_brake == 0 && loco.vacuum_brake == 1) return 0;
  start_screen();
  titled_screen(30, 0x60, "  BRAKE TYPE  ");
  console().print_at(14, 27, "A - Air Braked Stock");
  console().print_at(15, 27, "V - Vacuum Braked Stock");
  console().refresh_screen();
  const int key = read_valid("aA vV");
  finish_screen();
  return key == 'a' || key == 'A' ? 1 : 0;
}

namespace {

float ask_time_speed(int title_col, int colour, const char* title, int text_col, const char* text,
                     const char* const (&choices)[4], const float (&speeds)[4]) {
  titled_screen(title_col, colour, title);
  console().print_at(14, text_col, "%s", text);
  for (int i = 0; i < 4; ++i) console().print_at(16 + i, 28, "%s", choices[i]);
  console().refresh_screen();
  const int key = read_valid("aA bB cC dD");
  return speeds[(key | 0x20) - 'a'];
}

}  // namespace

float ask_double_time_speed() {
  start_screen();
  return ask_time_speed(25, 0x17, "  DOUBLE TIME SPEED  ", 18, "The speed at which double time starts",
                        {"  A - 20 MPH", "  B - 30 MPH", "  C - 40 MPH", "  D - Never"},
                        {20.0f, 30.0f, 40.0f, kNever});
}

float ask_quad_time_speed() {
  start_screen();
  const float speed = ask_time_speed(24, 0x40, "  QUADRUPLE TIME SPEED  ", 17, "The speed at which quadruple time starts",
                                     {"  A - 80 MPH", "  B - 100 MPH", "  C - 120 MPH", "  D - Never"},
                                     {80.0f, 100.0f, 120.0f, kNever});
  finish_screen();
  return speed;
}

}  // namespace kx
