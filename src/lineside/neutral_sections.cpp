/*
 * Runs a three-stage cycle for each neutral section: warn, mark, then release, with the stage kept
 * in shared state across frames. Each frame makes at most one stage change, measured against the
 * section's until mileage. The section's start is taken as kNeutralLength before until. On leaving
 * the section, row 23 is blanked and the next section becomes current.
 */
#include "lineside/neutral_sections.h"

#include "lineside/message_area.h"
#include "lineside/run_events.h"
#include "platform/platform.h"

namespace kx {
namespace {

constexpr int kNeutralRow = 23;
constexpr int kNeutralCol = 16;

// Power left on in a neutral section would draw an arc at the section's
// insulators: the power is cut and the breach recorded.
void cut_power(int& power_notch, std::uint32_t& events) {
  // Only a nonzero notch counts as a breach, so the event is raised each time power is found on,
  // not in every frame inside the section.
  if (power_notch == 0) return;
  power_notch = 0;
  events |= EV_NEUTRAL_POWER;
}

}  // namespace

NeutralState& neutral_state() {
  static NeutralState state;
  return state;
}

NeutralNode* updateNeutral(const float& mileage, NeutralNode* current, int& power_notch, std::uint32_t& events,
                           int first_frame) {
  NeutralState& neutral = neutral_state();
  // The stage is reset on the first frame even when no section remains.
  if (first_frame == 1) neutral.state = kNeutralLookout;
  if (current == nullptr) return nullptr;
  Console& screen = console();
  // For example, until 12.500 puts the start at 12.475 and the warning point at 12.000.
  const float section_start = current->until - kNeutralLength;
  switch (neutral.state) {
    case kNeutralLookout:
      if (mileage > current->until - kNeutralWarning) {
        screen.set_attr(kWarningColour);
        screen.print_at(kNeutralRow, kNeutralCol, " WARNING: Approaching Neutral Section at %.2f ",
                        static_cast<double>(section_start));
        screen.set_attr(kCabColour);
        neutral.state = kNeutralApproaching;
      }
      break;
    case kNeutralApproaching:
      if (mileage > section_start) {
        screen.print_at(kNeutralRow, kNeutralCol, "                NEUTRAL SECTION                 ");
        neutral.state = kNeutralInside;
        cut_power(power_notch, events);
      }
      break;
    case kNeutralInside:
      cut_power(power_notch, events);
      if (mileage > current->until) {
        screen.print_at(kNeutralRow, 0, "%80s", "");
        neutral.state = kNeutralLookout;
        current = current->next;
      }
      break;
    default:
      screen.print("Update neutral: Got invalid state\n");
      break;
  }
  return current;
}

}  // namespace kx
