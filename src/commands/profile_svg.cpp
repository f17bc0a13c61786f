// The route profile as an SVG picture for a browser: the height profile on
// top, the line speeds and the run below, the stations, neutral sections and
// signals along the foot.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "commands/route_profile.h"

namespace kx {

namespace {

constexpr double kWidth = 1200.0;
constexpr double kLeft = 70.0;
constexpr double kRight = 20.0;
constexpr double kHeightTop = 40.0;
constexpr double kHeightBottom = 190.0;
constexpr double kSpeedTop = 220.0;
constexpr double kSpeedBottom = 520.0;
constexpr double kMarkTop = 540.0;
constexpr double kTotalHeight = 640.0;

std::string xml_escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c; break;
    }
  }
  return out;
}

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

struct Scale {
  double length;
  double x(double mile) const { return kLeft + (kWidth - kLeft - kRight) * mile / length; }
};

std::string line(double x1, double y1, double x2, double y2, const char* colour, double width = 1.0) {
  return "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) + "\" y2=\"" + number(y2) +
         "\" stroke=\"" + colour + "\" stroke-width=\"" + number(width) + "\"/>\n";
}

std::string text(double x, double y, const std::string& words, const char* colour, int size = 12) {
  return "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" fill=\"" + colour + "\" font-size=\"" +
         std::to_string(size) + "\" font-family=\"sans-serif\">" + xml_escaped(words) + "</text>\n";
}

std::string height_area(const RouteProfile& p, const Scale& s) {
  float low = 0.0f;
  float high = 1.0f;
  for (const auto& point : p.height) {
    low = std::min(low, point.second);
    high = std::max(high, point.second);
  }
  const float base = p.origin_above_sea.value_or(0.0f);
  for (const auto& point : p.published) {
    low = std::min(low, point.second - base);
    high = std::max(high, point.second - base);
  }
  auto y = [&](float feet) { return kHeightBottom - (kHeightBottom - kHeightTop) * (feet - low) / (high - low); };
  std::string points = number(s.x(0.0)) + "," + number(kHeightBottom);
  for (const auto& [mile, feet] : p.height) points += " " + number(s.x(mile)) + "," + number(y(feet));
  points += " " + number(s.x(p.height.back().first)) + "," + number(kHeightBottom);
  std::string out = "<polygon points=\"" + points + "\" fill=\"#c8a060\" stroke=\"#806020\"/>\n";
  // The table's heights as dots, where the route keeps one: where the
  // gradients stray from them shows at a glance.
  for (const auto& [mile, feet] : p.published) {
    if (mile > p.length) continue;
    out += "<circle cx=\"" + number(s.x(mile)) + "\" cy=\"" + number(y(feet - base)) +
           "\" r=\"3\" fill=\"#203080\"/>\n";
  }
  out += text(4, kHeightTop + 10, number(high + base) + " ft", "#806020") +
         text(4, kHeightBottom, number(low + base) + " ft", "#806020");
  out += text(kLeft, kHeightTop - 4,
              p.origin_above_sea ? "heights above sea level; dots: the route's table of heights"
                                 : "heights above the start",
              "#806020", 11);
  return out;
}

std::string speed_steps(const RouteProfile& p, const Scale& s, int SpeedStep::*speed, const char* colour, double top) {
  std::string out;
  auto y = [&](double mph) { return kSpeedBottom - (kSpeedBottom - kSpeedTop) * mph / top; };
  for (const SpeedStep& step : p.speeds) {
    const int mph = step.*speed;
    if (mph <= 0) continue;
    out += line(s.x(step.from), y(mph), s.x(std::min(step.to, p.length)), y(mph), colour, 2.5);
  }
  return out;
}

std::string speed_chart(const RouteProfile& p, const Scale& s) {
  double top = 25.0;
  for (const SpeedStep& step : p.speeds) top = std::max({top, double(step.fast), double(step.slow), double(step.hst)});
  top = (std::floor(top / 25.0) + 1.0) * 25.0;
  std::string out;
  for (double mph = 0.0; mph <= top; mph += 25.0) {
    const double y = kSpeedBottom - (kSpeedBottom - kSpeedTop) * mph / top;
    out += line(kLeft, y, kWidth - kRight, y, "#dddddd") + text(4, y + 4, number(mph) + " mph", "#444444");
  }
  out += speed_steps(p, s, &SpeedStep::slow, "#d0a000", top);
  out += speed_steps(p, s, &SpeedStep::hst, "#00a0c0", top);
  out += speed_steps(p, s, &SpeedStep::fast, "#20a020", top);
  if (!p.run.empty()) {
    std::string points;
    for (const auto& [mile, mph] : p.run) {
      points += number(s.x(mile)) + "," + number(kSpeedBottom - (kSpeedBottom - kSpeedTop) * mph / top) + " ";
    }
    out += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"#c00000\" stroke-width=\"1.5\"/>\n";
  }
  return out;
}

std::string marks(const RouteProfile& p, const Scale& s) {
  std::string out = text(4, kMarkTop + 12, "signals", "#006080") + text(4, kMarkTop + 32, "neutral", "#c00000") +
                    text(4, kMarkTop + 52, "stations", "#800080");
  for (float mile : p.signals) out += line(s.x(mile), kMarkTop, s.x(mile), kMarkTop + 14, "#006080");
  for (float mile : p.neutrals) out += line(s.x(mile), kMarkTop + 20, s.x(mile), kMarkTop + 34, "#c00000", 3.0);
  for (const auto& [mile, name] : p.stations) {
    out += line(s.x(mile), kSpeedTop, s.x(mile), kMarkTop + 44, "#800080", 0.8);
    out += "<text transform=\"translate(" + number(s.x(mile) + 3) + "," + number(kMarkTop + 50) +
           ") rotate(30)\" fill=\"#800080\" font-size=\"11\" font-family=\"sans-serif\">" + xml_escaped(name) +
           "</text>\n";
  }
  for (int tick = 0; tick <= 10; ++tick) {
    const double mile = p.length * tick / 10.0;
    out += text(s.x(mile) - 10, kSpeedBottom + 14, number(mile), "#444444", 10);
  }
  return out;
}

}  // namespace

std::string profile_svg(const RouteProfile& p) {
  const Scale scale{p.length > 0.0f ? p.length : 1.0};
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    number(kWidth) + "\" height=\"" + number(kTotalHeight) + "\" viewBox=\"0 0 " + number(kWidth) +
                    " " + number(kTotalHeight) + "\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  svg += text(kLeft, 24, p.title, "#000000", 16);
  if (!p.height.empty()) svg += height_area(p, scale);
  svg += speed_chart(p, scale);
  svg += marks(p, scale);
  svg += "</svg>\n";
  return svg;
}

}  // namespace kx
