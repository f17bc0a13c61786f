// The editors of the lists a route record names: gradients, line speeds,
// speed warnings, places and neutral sections.
#include <cstdlib>

#include "database/node_lists.h"
#include "editors/editor_menu.h"
#include "editors/editor_prompts.h"
#include "editors/editors.h"
#include "editors/list_editor.h"
#include "datatext/warning_maker.h"

namespace kx {

namespace {

constexpr const char* kWriteFailed = "  ERROR: Failed writing file - Press a key";

// ---- gradients ----

void gradDisplay(const GradRecord& r) { console().print("Gradient: %5d, Until: %3.4f\n", r.gradient, r.until); }

constexpr Prompt<GradRecord> kGradPrompts[] = {
    whole_prompt<GradRecord>("\n Input the gradient: ", "\n     Input the gradient: ", "gradient", &GradRecord::gradient),
    real_prompt<GradRecord>(" Input the until distance: ", "     Input the until distance: ", "until", &GradRecord::until),
};

// ---- line speeds ----

void speedDisplay(const SpeedRecord& r) {
  show_record_line("Main:%3d  Slow:%3d  FtoS:%2d  StoF:%2d  HST:%3d  MT: %3d  ST: %3d  Until: %3.4f\n", r.fastSpeed,
                   r.slowSpeed, r.fastToSlow, r.slowToFast, r.hstSpeed, r.fastType, r.slowType,
                   static_cast<double>(r.until));
}

constexpr Choice kFastTypes[] = {{'B', 0}, {'F', 1}, {'M', 2}, {'S', 3}};
constexpr Choice kSlowTypes[] = {{'B', 100}, {'R', 101}, {'S', 102}, {'G', 103}, {'P', 104}};

constexpr Prompt<SpeedRecord> kSpeedPrompts[] = {
    whole_prompt<SpeedRecord>("\n Input the fast speed: ", nullptr, "fastSpeed", &SpeedRecord::fastSpeed),
    whole_prompt<SpeedRecord>("\n Input the slow speed: ", nullptr, "slowSpeed", &SpeedRecord::slowSpeed),
    whole_prompt<SpeedRecord>("\n Input the fast to slow speed: ", nullptr, "fastToSlow", &SpeedRecord::fastToSlow),
    whole_prompt<SpeedRecord>("\n Input the slow to fast speed: ", nullptr, "slowToFast", &SpeedRecord::slowToFast),
    whole_prompt<SpeedRecord>("\n Input the hst fast speed: ", nullptr, "hstSpeed", &SpeedRecord::hstSpeed),
    real_prompt<SpeedRecord>("\n Input the until distance: ", nullptr, "until", &SpeedRecord::until),
    menu_prompt<SpeedRecord>("\n FAST LINE TYPE\n\n B - Blank\n F - Fast\n M - Main\n S - Single\n\n Type ? ",
                             "\n FAST LINE TYPE\n\n B - Blank\n F - Fast\n M - Main\n S - Single\n Q - LEAVE\n"
                             "\n Type ? ",
                             kFastTypes, &SpeedRecord::fastType),
    menu_prompt<SpeedRecord>(
        "\n SLOW LINE TYPE\n\n B - Blank\n S - Slow\n R - Relief\n P - Passing Loop\n G - Goods\n\n Type ? ",
        "\n SLOW LINE TYPE\n\n B - Blank\n S - Slow\n R - Relief\n P - Pass\n G - Goods\n Q - LEAVE\n\n Type ? ",
        kSlowTypes, &SpeedRecord::slowType),
};

// ---- speed warnings ----

void warnDisplay(const WarnRecord& r) {
  show_record_line("Main:%3d  Slow:%3d  HST :%3d  Start: %3.2f  At H: %3.2f  At F: %3.2f  At S: %3.2f\n", r.fastWarn,
                   r.slowWarn, r.hstWarn, static_cast<double>(r.start), static_cast<double>(r.hstAt),
                   static_cast<double>(r.fastAt), static_cast<double>(r.slowAt));
}

constexpr Prompt<WarnRecord> kWarnPrompts[] = {
    whole_prompt<WarnRecord>("\n Input the fast warn: ", nullptr, "fastWarn", &WarnRecord::fastWarn),
    whole_prompt<WarnRecord>("\n Input the slow warn: ", nullptr, "slowWarn", &WarnRecord::slowWarn),
    whole_prompt<WarnRecord>("\n Input the hst fast warn: ", nullptr, "hstWarn", &WarnRecord::hstWarn),
    real_prompt<WarnRecord>("\n Input the start distance: ", nullptr, "start", &WarnRecord::start),
    real_prompt<WarnRecord>("\n Input the HST warn distance: ", "\n Input the HST at distance: ", "hstAt", &WarnRecord::hstAt),
    real_prompt<WarnRecord>("\n Input the FAST warn distance: ", "\n Input the FAST at distance: ", "fastAt", &WarnRecord::fastAt),
    real_prompt<WarnRecord>("\n Input the SLOW warn distance: ", "\n Input the SLOW at distance: ", "slowAt", &WarnRecord::slowAt),
};

// M: a warning list worked out from a line speed list, while the list is empty.
void warn_extra(ListState<WarnNode>& s, int key) {
  if (key != 'M') return;
  if (s.head != nullptr) {
    console().bell();
    return;
  }
  finish_screen();
  char name[8];
  SpeedNode* speeds = ask_base_name_until_given("\n Input name of speeds file: ", name) ? loadSpeedList(name) : nullptr;
  s.head = s.current = speeds != nullptr ? make_warnings(speeds) : nullptr;
  delSpeedList(speeds);
  start_screen();
}

// ---- places ----

void placeDisplay(const PlaceRecord& r) {
  show_record_line("%s\n", r.name);
  console().print("   Until: %3.4f\n", static_cast<double>(r.until));
}

constexpr Prompt<PlaceRecord> kPlacePrompts[] = {
    text_prompt<PlaceRecord>("\n Input the place: ", 79, [](PlaceRecord& r) -> char* { return r.name; }, true),
    real_prompt<PlaceRecord>("\n Input the until distance: ", nullptr, "until", &PlaceRecord::until),
};

// ---- neutral sections ----

void neutralDisplay(const NeutralRecord& r) { console().print("until: %3.2f\n", r.until); }

constexpr Prompt<NeutralRecord> kNeutralPrompts[] = {
    real_prompt<NeutralRecord>(" Input the until distance: ", "\n     Input the until distance: ", "until", &NeutralRecord::until),
};

}  // namespace

void gradEditor(const char* base) {
  static const ListKind<GradNode> kind{
      "gradient", "prevGrad", ".GBK", kWriteFailed, true,
      make_menu({"gradient", "SLNPFADZEVGOR"}, kQuitLine), gradDisplay, kGradPrompts, gradValid};
  run_list_editor(kind, base, loadGradList, delGradList);
}

void speedEditor(const char* base) {
  static const ListKind<SpeedNode> kind{
      "speed", "prevSpeed", ".SBK", kWriteFailedOrExists, true,
      make_menu({"speed", "SLNPFADZEVGOR"}, kQuitLine), speedDisplay, kSpeedPrompts, speedValid};
  run_list_editor(kind, base, loadSpeedList, delSpeedList);
}

void warnEditor(const char* base) {
  static const ListKind<WarnNode> kind{
      "warn", "prevWarn", ".WBK", kWriteFailedOrExists, true,
      make_menu({"warn", "SLNPFMADZEVGO", " M - Make a warnings list\n", true}, kQuitLine), warnDisplay,
      kWarnPrompts, warnValid, warn_extra};
  run_list_editor(kind, base, loadWarnList, delWarnList);
}

void placeEditor(const char* base) {
  static const ListKind<PlaceNode> kind{
      "place", "prevPlace", ".PBK", kWriteFailedOrExists, true,
      make_menu({"place", "SLNPFADZEVGOR"}, kQuitLine), placeDisplay, kPlacePrompts, placeValid};
  run_list_editor(kind, base, loadPlaceList, delPlaceList);
}

void neutralEditor(const char* base) {
  static const ListKind<NeutralNode> kind{
      "neutral", "prevNeutral", ".NLB", kWriteFailed, true,
      make_menu({"neutral", "SLNPFADZEVGOR"}, kQuitLine), neutralDisplay, kNeutralPrompts, neutralValid};
  run_list_editor(kind, base, loadNeutralList, delNeutralList);
}

}  // namespace kx
