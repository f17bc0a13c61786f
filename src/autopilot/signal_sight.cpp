#include "autopilot/signal_sight.h"

#include "lineside/signal_pair.h"

namespace kx {

namespace {

const SigNode* steps_on(const SigNode& from, int steps) {
  const SigNode* signal = &from;
  for (; steps > 0 && signal->next != nullptr; --steps) signal = signal->next;
  return signal;
}

// A distant or combined semaphore showing clear: some signal past it up to
// the first at danger is a distant, a combined arm, or a colour light that is
// not itself at danger. The first such signal beyond is therefore off,
// unless it is the last of the list, which never clears.
const SigNode* beyond_clear_distant(const SigNode& in_sight) {
  for (const SigNode* signal = in_sight.next; signal != nullptr; signal = signal->next) {
    if (is_distant(signal->type) || is_combined_semaphore(signal->type) || is_multi_aspect(signal->type)) {
      return signal->next != nullptr ? signal->next : signal;
    }
  }
  return steps_on(in_sight, 1);
}

// How many signals beyond are off for a colour light's word.
int colour_light_steps(int type, AspectWord word) {
  switch (word) {
    case AspectWord::kYellow: return 1;
    case AspectWord::kDoubleYellow: return 2;
    case AspectWord::kGreen: return type == 2 ? 2 : type == 0 || type == 1 ? 3 : 1;
    case AspectWord::kFlashingGreen: return 4;
    default: return 0;
  }
}

}  // namespace

const SigNode* stop_signal_after(const SigNode& in_sight, AspectWord word) {
  switch (word) {
    case AspectWord::kNone:
    case AspectWord::kRed:
    case AspectWord::kDanger:
    case AspectWord::kBuffer:
      return &in_sight;
    case AspectWord::kCaution:
      return steps_on(in_sight, 1);
    case AspectWord::kClear:
      // A stop arm showing clear promises only itself.
      if (in_sight.type == 6 || in_sight.type == 8) return steps_on(in_sight, 1);
      return beyond_clear_distant(in_sight);
    default:
      break;
  }
  // Distant colour light: yellow is caution, green is the distant's clear.
  if (in_sight.type == 3) {
    return word == AspectWord::kGreen ? beyond_clear_distant(in_sight) : steps_on(in_sight, 1);
  }
  return steps_on(in_sight, colour_light_steps(in_sight.type, word));
}

}  // namespace kx
