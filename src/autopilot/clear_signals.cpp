#include "autopilot/clear_signals.h"

namespace kx {

void clear_every_signal(SigNode* head) {
  for (SigNode* signal = head; signal != nullptr; signal = signal->next) {
    signal->junction = 0;
    signal->range = 0.0f;
    signal->junc_range = 0.0f;
    signal->change_speed = 1000.0f;
    signal->time = -100;
    signal->random = 0;
    signal->slow_random = 0;
    signal->blockage = 0;
  }
}

}  // namespace kx
