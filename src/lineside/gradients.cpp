#include "lineside/gradients.h"

#include "database/node_walk.h"
#include "platform/platform.h"

namespace kx {
namespace {

constexpr int kGradientRow = 9;
constexpr int kGradientCol = 16;

// The trailing blanks wipe what is left of a longer text shown before.
void show_gradient(int gradient) {
  Console& screen = console();
  screen.move_to(kGradientRow, kGradientCol);
  if (gradient == 0) {
    screen.print("LEVEL            ");
  } else if (gradient > 0) {
    screen.print("1 IN %d RISING   ", gradient);
  } else {
    // The sign only says falling; the driver reads the denominator.
    screen.print("1 IN %lld FALLING  ", -static_cast<long long>(gradient));
  }
}

}  // namespace

GradNode* updateGrad(const float& mileage, GradNode* current) {
  GradNode* next = node_walk(mileage, current);
  if (next != current) show_gradient(next->gradient);
  return next;
}

}  // namespace kx
