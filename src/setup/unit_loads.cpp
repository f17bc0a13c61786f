#include "setup/unit_loads.h"

namespace kx {

namespace {

struct UnitLoad {
  int range_bottom;
  float tons;  // a full load of seated passengers with luggage
};

constexpr UnitLoad kUnitLoads[] = {
    {150001, 16.63f}, {150002, 15.77f}, {150101, 9.31f},  {150201, 9.43f},  {151001, 15.31f},
    {153301, 4.75f},  {153351, 4.75f},  {155301, 10.56f}, {155341, 10.56f}, {156401, 9.9f},
    {313001, 15.3f},  {314201, 14.0f},  {314207, 14.0f},  {315801, 21.0f},  {315842, 21.0f},
    {318250, 10.3f},  {320301, 15.2f},  {321301, 19.73f}, {321401, 19.73f}, {321901, 20.39f},
    {322481, 16.63f}, {507001, 15.18f}, {508101, 15.18f},
};

}  // namespace

float unit_load(int range_bottom) {
  for (const UnitLoad& unit : kUnitLoads) {
    if (unit.range_bottom == range_bottom) return unit.tons;
  }
  return 0.0f;
}

}  // namespace kx
