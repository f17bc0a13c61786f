/*
 * Turns the two signal pointers into an aspect and draws the signal's part of the cab. findAspect
 * counts signals from the advance signal back to the current one. aspect_text maps type, count and
 * flag to a word, its trailing blanks and a colour. printAspect redraws the distance whenever it
 * changes and the aspect only when the count or the signal changes, remembering both in a shared
 * AspectDisplay. printType and aspect_column read the same kTypeLabels table, so a type's label
 * column and aspect column must agree.
 */
#include "lineside/signal_aspects.h"

#include <array>

#include "lineside/message_area.h"
#include "lineside/yards.h"
#include "platform/platform.h"

namespace kx {
namespace {

constexpr int kTypeRow = 14;  // type label and aspect
constexpr int kDistanceRow = 15;
constexpr int kDistanceCol = 25;
constexpr int kCrossingRow = 16;
constexpr int kCrossingCol = 14;

constexpr int kDangerColour = 0x40;   // black on red
constexpr int kCautionColour = 0x60;  // black on brown
constexpr int kClearColour = 0x20;    // black on green

// An entry's column plus the length of its label gives aspect_column, for example 15 + 33 = 48 for
// type 0.
struct TypeLabel {
  int column;
  const char* label;
  int aspect_column;
};

// Labels end with a colon and a blank. Types 9 and 10 leave one column
// between label and aspect.
constexpr std::array<TypeLabel, kSignalTypes> kTypeLabels{{
    {15, "          5 Aspect Colour Light: ", 48},
    {15, "          4 Aspect Colour Light: ", 48},
    {15, "          3 Aspect Colour Light: ", 48},
    {19, "   2 Aspect Colour Light Distant: ", 53},
    {18, "      2 Aspect Colour Light Home: ", 52},
    {20, "Upper Quadrant Semaphore Distant: ", 54},
    {18, "   Upper Quadrant Semaphore Home: ", 52},
    {20, "Lower Quadrant Semaphore Distant: ", 54},
    {18, "   Lower Quadrant Semaphore Home: ", 52},
    {18, "           2 Aspect Colour Light: ", 53},
    {18, "  Terminus Platform Buffer Stops: ", 53},
    {15, "          3 Aspect Colour Light: ", 48},
    {17, "   Upper Quadrant Combined Semaphore: ", 55},
    {17, "   Lower Quadrant Combined Semaphore: ", 55},
}};

bool known_type(int type) { return type >= 0 && type < kSignalTypes; }

// The blanks after a word wipe what is left of a longer word shown before. For type 0, RED with
// 11, YELLOW with 8, DOUBLE YELLOW with 1 and GREEN with 9 each fill 14 columns, the same as
// FLASHING GREEN.
constexpr AspectText red(int blanks) { return {"RED", blanks, kDangerColour}; }
constexpr AspectText danger(int blanks) { return {"DANGER", blanks, kDangerColour}; }
constexpr AspectText yellow(int blanks) { return {"YELLOW", blanks, kCautionColour}; }
constexpr AspectText double_yellow(int blanks) { return {"DOUBLE YELLOW", blanks, kCautionColour}; }
constexpr AspectText caution(int blanks) { return {"CAUTION", blanks, kCautionColour}; }
constexpr AspectText green(int blanks) { return {"GREEN", blanks, kClearColour}; }
constexpr AspectText clear(int blanks) { return {"CLEAR", blanks, kClearColour}; }

void wait_after_diagnostic() {
  console().refresh_screen();
  console().read_key();
}

// A signal should only announce a crossing to the slow (1) or fast (2) line.
void announce_crossing(const SigNode& signal) {
  Console& screen = console();
  if (signal.crossing == 1 || signal.crossing == 2) {
    // Crossing 1 leads to the slow line and 2 to the fast line, so each takes that line's
    // crossover restriction.
    float restriction = signal.crossing == 1 ? signal.crossing_speed_slow : signal.crossing_speed_fast;
    // The warning of a reduction on the line being left no longer applies.
    clear_message_area();
    screen.set_attr(kCautionColour);
    screen.print_at(kCrossingRow, kCrossingCol, " Signalled to cross over: Speed Restriction %d MPH ",
                    static_cast<int>(restriction));
    screen.set_attr(kCabColour);
  } else if (signal.crossing != 0) {
    screen.print("printAspect: Got incorrect crossing %d\n", signal.crossing);
    screen.print("Signal is %f\n", static_cast<double>(signal.until));
    wait_after_diagnostic();
  }
}

}  // namespace

int findAspect(const SignalPair& pair, int& flag) {
  int count = 0;
  flag = 1;
  // Walks back through prev from the advance signal, and the current signal itself is not counted.
  // For example, with current A, then B, then advance C, both C and B are counted, giving 2. If
  // advance equals current, the count is 0.
  for (const SigNode* p = pair.advance; p != nullptr && p != pair.current; p = p->prev) {
    // A distant or combined arm, or a colour light before the one at danger,
    // can show more than one step of caution.
    if (is_distant(p->type) || is_combined_semaphore(p->type)) flag = 0;
    if (is_multi_aspect(p->type) && count > 0) flag = 0;
    ++count;
  }
  // When only stop signals lie between, several cleared signals still show as one step. For
  // example, two type 4 homes give count 2, which is capped to 1.
  if (flag == 1 && count > 1) count = 1;
  return count;
}

void printType(int type) {
  Console& screen = console();
  if (!known_type(type)) {
    screen.print("printType: Got incorrect signal type\n");
    screen.refresh_screen();
    return;
  }
  const TypeLabel& label = kTypeLabels[static_cast<std::size_t>(type)];
  screen.print_at(kTypeRow, label.column, "%s", label.label);
}

AspectDisplay& aspect_display() {
  static AspectDisplay display;
  return display;
}

int aspect_column(int type) {
  return known_type(type) ? kTypeLabels[static_cast<std::size_t>(type)].aspect_column : -1;
}

// Count 0 means danger on every type except buffer stops, which always show BUFFER. The distant
// types 3, 5 and 7 go by flag alone, showing caution whenever flag is 1.
AspectText aspect_text(int type, int count, int flag) {
  switch (type) {
    case 0:
      if (count == 0) return red(11);
      if (count == 1) return yellow(8);
      if (count == 2) return double_yellow(1);
      if (count == 3) return green(9);
      return {"FLASHING GREEN", 0, kClearColour};
    case 1:
      if (count == 0) return red(10);
      if (count == 1) return yellow(7);
      if (count == 2) return double_yellow(1);
      return green(8);
    case 2:
      if (count == 0) return red(3);
      if (count == 1) return yellow(0);
      return green(1);
    case 11:
      if (count == 0) return red(3);
      if (count == 1) return yellow(0);
      return double_yellow(1);
    case 4: return count == 0 ? red(2) : green(0);
    case 6:
    case 8: return count == 0 ? danger(0) : clear(1);
    case 9: return count == 0 ? red(3) : yellow(0);
    case 10: return {"BUFFER", 0, kDangerColour};
    case 3: return flag == 1 ? yellow(0) : green(2);
    case 5:
    case 7: return flag == 1 ? caution(0) : clear(2);
    default:  // 12 and 13: the stop arm, then the distant arm beneath it
      if (count == 0) return danger(1);
      return flag == 1 ? caution(0) : clear(2);
  }
}

void printAspect(const SigNode* signal, const float& mileage, int count, int flag, int reset) {
  AspectDisplay& shown = aspect_display();
  if (reset == 1) {
    // Resetting restores last_aspect 100 and a null signal, so the next call draws the aspect in
    // full whatever the count.
    shown = AspectDisplay{};
    return;
  }
  Console& screen = console();
  // The distance row is rewritten only when the whole number of yards changes.
  int yards = yards_to(signal->until, mileage);
  if (yards != shown.last_yards) {
    screen.print_at(kDistanceRow, kDistanceCol, "Distance to Signal: %d Yards   ", yards);
    shown.last_yards = yards;
  }
  // Only a new count or a new signal is drawn; the flag alone never is.
  if (count == shown.last_aspect && signal == shown.last_signal) return;
  shown.last_aspect = count;
  shown.last_signal = signal;

  // A crossing is announced only while the signal is off.
  if (count > 0) announce_crossing(*signal);
  if (!known_type(signal->type)) {
    screen.print("printAspect: Got incorrect signal type\n");
    screen.refresh_screen();
    return;
  }
  AspectText aspect = aspect_text(signal->type, count, flag);
  screen.set_attr(aspect.colour);
  // aspect_column cannot return -1 here, because known_type was checked above.
  screen.print_at(kTypeRow, aspect_column(signal->type), "%s", aspect.word);
  screen.set_attr(kCabColour);
  // The padding is written in the cab colour after the word, so it does not take the aspect's
  // background.
  screen.print("%*s", aspect.blanks, "");
}

}  // namespace kx
