#include "commands/route_profile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "autopilot/pilot_setup.h"

namespace kx {

namespace {

constexpr int kLabelWidth = 8;
constexpr int kPlotWidth = 70;
constexpr int kHeightRows = 6;
constexpr int kSpeedRows = 10;

// ANSI colours by name, or nothing for a plain chart.
struct Paint {
  bool on;
  std::string operator()(const char* code, const std::string& text) const {
    return on ? std::string("\x1b[") + code + "m" + text + "\x1b[0m" : text;
  }
};

float column_mile(const RouteProfile& p, int column) {
  return (static_cast<float>(column) + 0.5f) * p.length / static_cast<float>(kPlotWidth);
}

int column_of(const RouteProfile& p, float mile) {
  if (p.length <= 0.0f) return 0;
  return std::clamp(static_cast<int>(mile / p.length * static_cast<float>(kPlotWidth)), 0, kPlotWidth - 1);
}

float height_at(const RouteProfile& p, float mile) {
  float last = 0.0f;
  for (std::size_t i = 1; i < p.height.size(); ++i) {
    if (p.height[i].first >= mile) {
      const auto& [m0, h0] = p.height[i - 1];
      const auto& [m1, h1] = p.height[i];
      return m1 > m0 ? h0 + (h1 - h0) * (mile - m0) / (m1 - m0) : h1;
    }
    last = p.height[i].second;
  }
  return last;
}

const SpeedStep* step_at(const RouteProfile& p, float mile) {
  for (const SpeedStep& step : p.speeds) {
    if (mile <= step.to) return &step;
  }
  return p.speeds.empty() ? nullptr : &p.speeds.back();
}

float run_speed_at(const RouteProfile& p, int column, const std::vector<std::pair<float, float>>& run) {
  float fastest = -1.0f;
  for (const auto& [mile, mph] : run) {
    if (column_of(p, mile) == column) fastest = std::max(fastest, mph);
  }
  return fastest;
}

std::string label(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  std::string out = text;
  out.resize(kLabelWidth, ' ');
  return out;
}

void height_rows(const RouteProfile& p, const Paint& paint, std::string& out) {
  float low = 0.0f;
  float high = 0.0f;
  for (const auto& point : p.height) {
    low = std::min(low, point.second);
    high = std::max(high, point.second);
  }
  const float span = std::max(high - low, 1.0f);
  const float base = p.origin_above_sea.value_or(0.0f);
  for (int row = kHeightRows; row >= 1; --row) {
    const float level = low + span * (static_cast<float>(row) - 0.5f) / kHeightRows;
    out += row == kHeightRows ? label("%5.0f ft", high + base)
           : row == 1         ? label("%5.0f ft", low + base)
                              : std::string(kLabelWidth, ' ');
    std::string cells;
    for (int column = 0; column < kPlotWidth; ++column) cells += height_at(p, column_mile(p, column)) >= level ? '#' : ' ';
    out += paint("33", cells) + "\n";
  }
}

char speed_mark(const RouteProfile& p, int column, float low, float high, const char*& colour) {
  const float run = run_speed_at(p, column, p.run);
  if (run >= low && run < high) {
    colour = "1;37";
    return '*';
  }
  const float model = run_speed_at(p, column, p.model_run);
  if (model >= low && model < high) {
    colour = "1;35";
    return 'o';
  }
  const SpeedStep* step = step_at(p, column_mile(p, column));
  if (step == nullptr) return ' ';
  auto within = [&](int mph) { return mph > 0 && static_cast<float>(mph) >= low && static_cast<float>(mph) < high; };
  if (within(step->fast)) {
    colour = "32";
    return '=';
  }
  if (within(step->hst)) {
    colour = "36";
    return '~';
  }
  if (within(step->slow)) {
    colour = "33";
    return '-';
  }
  return ' ';
}

void speed_rows(const RouteProfile& p, const Paint& paint, std::string& out) {
  int top = 25;
  for (const SpeedStep& step : p.speeds) top = std::max({top, step.fast, step.slow, step.hst});
  top = (top / 25 + 1) * 25;  // headroom, so the highest limit is drawn
  const float band = static_cast<float>(top) / kSpeedRows;
  for (int row = kSpeedRows; row >= 1; --row) {
    const float low = band * static_cast<float>(row - 1);
    out += row == kSpeedRows ? label("%3.0f mph", top) : row == 1 ? label("%3.0f mph", 0.0) : std::string(kLabelWidth, ' ');
    for (int column = 0; column < kPlotWidth; ++column) {
      const char* colour = "0";
      const char mark = speed_mark(p, column, low, low + band, colour);
      out += mark == ' ' ? std::string(" ") : paint(colour, std::string(1, mark));
    }
    out += "\n";
  }
}

void marker_row(const char* name, const std::vector<float>& miles, char mark, const char* colour,
                const RouteProfile& p, const Paint& paint, std::string& out) {
  std::string cells(kPlotWidth, ' ');
  for (float mile : miles) cells[static_cast<std::size_t>(column_of(p, mile))] = mark;
  std::string text = name;
  text.resize(kLabelWidth, ' ');
  out += text + paint(colour, cells) + "\n";
}

void station_names(const RouteProfile& p, std::string& out) {
  std::string cells(kPlotWidth, ' ');
  int free_from = 0;
  for (const auto& [mile, name] : p.stations) {
    const int column = column_of(p, mile);
    if (column < free_from) continue;
    const std::string shown = name.substr(0, static_cast<std::size_t>(std::max(0, kPlotWidth - column)));
    cells.replace(static_cast<std::size_t>(column), shown.size(), shown);
    free_from = column + static_cast<int>(shown.size()) + 1;
  }
  out += std::string(kLabelWidth, ' ') + cells + "\n";
}

void mileage_axis(const RouteProfile& p, std::string& out) {
  std::string ticks(kPlotWidth, '-');
  std::string numbers(kPlotWidth + 8, ' ');
  for (int column = 0; column < kPlotWidth; column += 14) {
    ticks[static_cast<std::size_t>(column)] = '+';
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(column) * static_cast<double>(p.length) / kPlotWidth);
    numbers.replace(static_cast<std::size_t>(column), std::char_traits<char>::length(text), text);
  }
  numbers.resize(kPlotWidth);
  out += std::string("miles   ") + ticks + "\n" + std::string(kLabelWidth, ' ') + numbers + "\n";
}

void trace(std::vector<std::pair<float, float>>& run, double mileage, float speed) {
  const float mph = std::fabs(speed);
  if (!run.empty()) {
    const auto& [last_mile, last_mph] = run.back();
    const bool moved = std::fabs(mileage - static_cast<double>(last_mile)) >= 0.01;
    const bool came_to_stand = mph == 0.0f && last_mph != 0.0f;
    if (!moved && !came_to_stand) return;
  }
  run.emplace_back(static_cast<float>(mileage), mph);
}

}  // namespace

void trace_run(RouteProfile& profile, double mileage, float speed) { trace(profile.run, mileage, speed); }
void trace_model_run(RouteProfile& profile, double mileage, float speed) { trace(profile.model_run, mileage, speed); }

RouteProfile profile_of(const RouteData& route, float length) {
  RouteProfile p;
  p.length = length > 0.0f ? length : 1.0f;
  p.height = gradient_heights(route.grad_list, p.length);
  float from = 0.0f;
  for (const SpeedNode* s = route.speed_list; s != nullptr && from < p.length; s = s->next) {
    p.speeds.push_back(SpeedStep{from, s->until, s->fastSpeed, s->slowSpeed, s->hstSpeed});
    from = s->until;
  }
  for (const StationNode* s = route.station_list; s != nullptr; s = s->next) p.stations.emplace_back(s->until, trimmed(s->name));
  for (const NeutralNode* n = route.neutral_list; n != nullptr; n = n->next) {
    if (n->until <= p.length) p.neutrals.push_back(n->until - 0.025f);
  }
  for (const SigNode* s = route.sig_list; s != nullptr; s = s->next) {
    if (s->until <= p.length) p.signals.push_back(s->until);
  }
  return p;
}

void add_heights_table(RouteProfile& profile, const GradNode* gradients, const HeightsTable& table) {
  if (table.rows.empty()) return;
  const PublishedHeight& anchor = table.rows.front();
  profile.origin_above_sea = anchor.feet - gradient_height_at(gradients, anchor.miles);
  profile.published.clear();
  for (const PublishedHeight& place : table.rows) profile.published.emplace_back(place.miles, place.feet);
}

std::string profile_chart(const RouteProfile& p, bool colour) {
  const Paint paint{colour};
  std::string out = paint("1", p.title.substr(0, 80)) + "\n";
  if (!p.subtitle.empty()) out += p.subtitle.substr(0, 80) + "\n";
  height_rows(p, paint, out);
  speed_rows(p, paint, out);
  std::vector<float> stations;
  for (const auto& station : p.stations) stations.push_back(station.first);
  marker_row("station", stations, 'S', "35", p, paint, out);
  station_names(p, out);
  marker_row("neutral", p.neutrals, 'N', "31", p, paint, out);
  marker_row("signal", p.signals, '|', "36", p, paint, out);
  mileage_axis(p, out);
  out += p.origin_above_sea ? "heights in feet above sea level, from the route's table of heights\n"
                            : "heights in feet above the start\n";
  out += "height " + paint("33", "#") + "  fast " + paint("32", "=") + "  HST " + paint("36", "~") + "  slow " +
         paint("33", "-") + (p.run.empty() ? "" : "  run " + paint("1;37", "*")) +
         (p.model_run.empty() ? "" : "  " + p.model_name + " " + paint("1;35", "o")) + "\n";
  return out;
}

}  // namespace kx
