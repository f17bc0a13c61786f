#include "lineside/signals.h"

#include "lineside/aws.h"
#include "lineside/crossings.h"
#include "lineside/run_events.h"
#include "lineside/signal_aspects.h"
#include "platform/platform.h"

namespace kx {
namespace {

constexpr int kFirstSignalRow = 14;
constexpr int kSignalRows = 3;

void clear_signal_rows() {
  for (int row = kFirstSignalRow; row < kFirstSignalRow + kSignalRows; ++row) console().print_at(row, 0, "%80s", "");
}

// The train passes the signal: on to the next one if it was off; at danger
// the breach is reported in every frame the train is beyond it.
SigNode* pass_signal(CurrentSignalState& cur, SigNode* signal, int count, std::uint32_t& events) {
  if (count == 0) {
    events |= EV_SIGNAL_AT_DANGER;
    return signal;
  }
  // A signal that was off always has its successor (the final signal never
  // clears); should the list end anyway, the last signal stays current.
  if (signal->next == nullptr) return signal;
  cur.state = kCurrentNewSignal;
  return signal->next;
}

}  // namespace

SigNode* nextSig(SigNode* signal) { return signal == nullptr ? nullptr : signal->next; }
SigNode* prevSig(SigNode* signal) { return signal == nullptr ? nullptr : signal->prev; }

CurrentSignalState& current_signal_state() {
  static CurrentSignalState state;
  return state;
}

SigNode* updateCurrent(const float& mileage, SigNode* current, int count, int flag, int& aws_status,
                       std::uint32_t& events, int first_frame) {
  CurrentSignalState& cur = current_signal_state();
  if (first_frame == 1) {
    printAspect(current, mileage, count, flag, 1);
    cur.state = kCurrentNewSignal;
  }
  if (current == nullptr) return nullptr;
  switch (cur.state) {
    case kCurrentNewSignal:
      clear_signal_rows();
      cur.state = kCurrentSighting;
      break;
    case kCurrentSighting:
      if (mileage > current->visible) {
        printType(current->type);
        cur.state = kCurrentToMagnet;
      }
      break;
    case kCurrentToMagnet:
      printAspect(current, mileage, count, flag, 0);
      if (mileage > current->until - kAwsMagnetBefore) {
        // A tripped AWS stays tripped until the driver resets it at a stand.
        if (current->aws_fitted == 1 && aws_status != kAwsTripped) getAWS(aws_status, current->type, count, flag);
        cur.state = kCurrentToSignal;
      }
      break;
    case kCurrentToSignal:
      printAspect(current, mileage, count, flag, 0);
      if (mileage > current->until) return pass_signal(cur, current, count, events);
      break;
    default:
      console().print("update current: Got incorrect state\n");
      console().refresh_screen();
      break;
  }
  return current;
}

void updateSig(const float& mileage, SignalPair& pair, int run_secs, float speed, int& requested_line,
               std::uint32_t& events, int& aws_status, int first_frame, int factor) {
  pair.advance = updateAdvance(mileage, pair.advance, run_secs, speed, requested_line, first_frame, factor);
  int flag = 1;
  int count = findAspect(pair, flag);
  pair.current = updateCurrent(mileage, pair.current, count, flag, aws_status, events, first_frame);
  updateCross(mileage, requested_line);
}

}  // namespace kx
