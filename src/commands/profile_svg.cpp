// The route profile as an SVG picture for a browser: the title and what the
// run is, the height profile, a legend, the line speeds and the run, the
// signals, neutral sections and stations along the foot, each station named
// upright below its mark so that no name runs off the picture.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "commands/route_profile.h"

namespace kx {

namespace {

// Layout in SVG user units: miles span from kLeft to kWidth less kRight, and the bands run down
// the picture as heights, legend, speeds, marks, then names.
constexpr double kWidth = 1200.0;
constexpr double kLeft = 70.0;
constexpr double kRight = 30.0;
constexpr double kHeightTop = 80.0;
constexpr double kHeightBottom = 200.0;
constexpr double kLegendRow = 226.0;
constexpr double kSpeedTop = 250.0;
constexpr double kSpeedBottom = 520.0;
constexpr double kMarkTop = 546.0;
constexpr double kNameTop = 604.0;     // where the station names begin, reading downwards
constexpr double kNameSpacing = 12.0;  // the least distance between two names
constexpr double kCharWidth = 6.6;     // of the 11-pixel names, generously
constexpr int kNameSize = 11;

constexpr const char* kFastColour = "#20a020";
constexpr const char* kSlowColour = "#d0a000";
constexpr const char* kHstColour = "#00a0c0";
constexpr const char* kRunColour = "#c00000";
constexpr const char* kModelRunColour = "#8040c0";  // the careful driver's run beside a recorded one
constexpr const char* kRestrictionColour = "#ff6000";
constexpr const char* kHeightColour = "#806020";
constexpr const char* kStationColour = "#800080";

// Escapes what would break element text or a double-quoted attribute; apostrophes pass through,
// since every attribute written here uses double quotes.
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

// Coordinates are written to one decimal place; whole() rounds labels to whole numbers.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string whole(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

struct Scale {
  double length;
  // Worked example: for a 50-mile route, mile 25 maps to 70 + 1100 × 25 / 50 = 620. length must
  // not be zero, which profile_svg makes sure of.
  double x(double mile) const { return kLeft + (kWidth - kLeft - kRight) * mile / length; }
};

std::string line(double x1, double y1, double x2, double y2, const char* colour, double width = 1.0,
                 const char* extra = "") {
  return "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) + "\" y2=\"" + number(y2) +
         "\" stroke=\"" + colour + "\" stroke-width=\"" + number(width) + "\"" + extra + "/>\n";
}

std::string text(double x, double y, const std::string& words, const char* colour, int size = 12,
                 const char* extra = "") {
  return "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" fill=\"" + colour + "\" font-size=\"" +
         std::to_string(size) + "\" font-family=\"sans-serif\"" + extra + ">" + xml_escaped(words) + "</text>\n";
}

// Feet as the label says them: above sea level from a table, else up or
// down from the start, which is all the gradients tell.
std::string height_label(double feet, bool above_sea) {
  if (above_sea) return whole(feet) + " ft";
  // A relative height carries an explicit plus, so a climb and a fall read differently; whole
  // already writes the minus.
  return (feet >= 0.0 ? "+" : "") + whole(feet) + " ft";
}

std::string height_area(const RouteProfile& p, const Scale& s) {
  // The scale always takes in 0 and at least 1, so the start's level is on it and high − low is
  // never zero, even on a flat route.
  float low = 0.0f;
  float high = 1.0f;
  for (const auto& point : p.height) {
    low = std::min(low, point.second);
    high = std::max(high, point.second);
  }
  // Table heights are above sea level while height points are relative to the start, so they are
  // shifted down by the start's height; with no known origin height the shift is zero.
  const float base = p.origin_above_sea.value_or(0.0f);
  for (const auto& point : p.published) {
    low = std::min(low, point.second - base);
    high = std::max(high, point.second - base);
  }
  // Worked example: with low at -20 and high at 180, a point at 80 feet sits halfway, at y = 200 −
  // 120 × 100 / 200 = 140.
  auto y = [&](float feet) { return kHeightBottom - (kHeightBottom - kHeightTop) * (feet - low) / (high - low); };
  std::string points = number(s.x(0.0)) + "," + number(kHeightBottom);
  for (const auto& [mile, feet] : p.height) points += " " + number(s.x(mile)) + "," + number(y(feet));
  // The polygon closes down to the baseline under the last height point, which needs height to be
  // non-empty; profile_svg only calls this function when it is.
  points += " " + number(s.x(p.height.back().first)) + "," + number(kHeightBottom);
  std::string out = "<polygon points=\"" + points + "\" fill=\"#e0c090\" stroke=\"" + kHeightColour + "\"/>\n";
  // The table's heights as dots, where the route keeps one: where the
  // gradients stray from them shows at a glance.
  for (const auto& [mile, feet] : p.published) {
    // Table heights beyond the drawn length are skipped, so that the dots stay inside the chart.
    if (mile > p.length) continue;
    out += "<circle cx=\"" + number(s.x(mile)) + "\" cy=\"" + number(y(feet - base)) +
           "\" r=\"3\" fill=\"#203080\"/>\n";
  }
  const bool above_sea = p.origin_above_sea.has_value();
  // The axis labels add base back, so with a table they read as heights above sea level.
  out += text(4, kHeightTop + 10, height_label(high + base, above_sea), kHeightColour) +
         text(4, kHeightBottom, height_label(low + base, above_sea), kHeightColour);
  out += text(kLeft, kHeightTop - 8,
              above_sea ? "Height above sea level in feet; dots: the route's table of heights"
                        : "Height in feet relative to the start (the route has no table of heights)",
              kHeightColour, 11);
  return out;
}

// A short line of each colour and what it stands for, in one row.
std::string legend(const RouteProfile& p) {
  struct Entry {
    const char* colour;
    std::string words;
    double width;
  };
  std::vector<Entry> entries{{kFastColour, "line speed, fast lines", 2.5},
                             {kSlowColour, "slow lines", 2.5},
                             {kHstColour, "HST (InterCity 125)", 2.5}};
  // The recorded or calculated run, the careful driver's run and the restrictions get an entry
  // only when the profile holds them.
  if (!p.run.empty()) entries.push_back({kRunColour, p.run_name, 1.5});
  if (!p.model_run.empty()) entries.push_back({kModelRunColour, p.model_name, 1.5});
  if (!p.restrictions.empty()) entries.push_back({kRestrictionColour, "temporary restriction", 2.5});
  std::string out;
  double x = kLeft;
  for (const Entry& entry : entries) {
    out += line(x, kLegendRow - 4, x + 24, kLegendRow - 4, entry.colour, entry.width);
    out += text(x + 30, kLegendRow, entry.words, "#333333", 11);
    // The text's width is estimated at kCharWidth a character. Worked example: "slow lines" (10
    // characters) moves x on by 30 + 66 + 24 = 120.
    x += 30 + kCharWidth * static_cast<double>(entry.words.size()) + 24;
  }
  return out;
}

// speed picks which member of SpeedStep to draw, so one function draws the fast, slow and HST
// lines; a step at 0 mph or below draws nothing, and each step is cut off at the route's length.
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

std::string restrictions(const RouteProfile& p, const Scale& s, double top) {
  std::string out;
  for (const Restriction& r : p.restrictions) {
    // Each restriction gets a faint band the full height of the speed chart, at least 1 unit wide
    // so that a short one still shows, plus a line at its speed with the figure just above.
    const double y = kSpeedBottom - (kSpeedBottom - kSpeedTop) * r.mph / top;
    const double from = s.x(r.from);
    const double to = s.x(std::min(r.to, p.length));
    out += "<rect x=\"" + number(from) + "\" y=\"" + number(kSpeedTop) + "\" width=\"" +
           number(std::max(to - from, 1.0)) + "\" height=\"" + number(kSpeedBottom - kSpeedTop) +
           "\" fill=\"" + kRestrictionColour + "\" fill-opacity=\"0.12\"/>\n";
    out += line(from, y, to, y, kRestrictionColour, 2.5);
    out += text(from, y - 4, std::to_string(r.mph), kRestrictionColour, 10);
  }
  return out;
}

// The pairs are mile and mph, joined in order into one polyline; an empty run adds nothing.
std::string run_line(const std::vector<std::pair<float, float>>& run, const Scale& s, double top, const char* colour) {
  if (run.empty()) return {};
  std::string points;
  for (const auto& [mile, mph] : run) {
    points += number(s.x(mile)) + "," + number(kSpeedBottom - (kSpeedBottom - kSpeedTop) * mph / top) + " ";
  }
  return "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"1.5\"/>\n";
}

std::string speed_chart(const RouteProfile& p, const Scale& s) {
  double top = 25.0;
  for (const SpeedStep& step : p.speeds) top = std::max({top, double(step.fast), double(step.slow), double(step.hst)});
  // top rises to the next multiple of 25 strictly above the fastest line speed, so the fastest
  // line never touches the top: 125 gives (5 + 1) × 25 = 150, and 110 gives 125.
  top = (std::floor(top / 25.0) + 1.0) * 25.0;
  std::string out;
  for (double mph = 0.0; mph <= top; mph += 25.0) {
    const double y = kSpeedBottom - (kSpeedBottom - kSpeedTop) * mph / top;
    out += line(kLeft, y, kWidth - kRight, y, "#dddddd") + text(4, y + 4, whole(mph) + " mph", "#444444");
  }
  // Later lines lie over earlier ones: restrictions go at the bottom, then slow, HST, and fast
  // lines on top.
  out += restrictions(p, s, top);
  out += speed_steps(p, s, &SpeedStep::slow, kSlowColour, top);
  out += speed_steps(p, s, &SpeedStep::hst, kHstColour, top);
  out += speed_steps(p, s, &SpeedStep::fast, kFastColour, top);
  // The careful driver's run under the player's, so that the player's shows
  // where the two agree.
  out += run_line(p.model_run, s, top, kModelRunColour);
  out += run_line(p.run, s, top, kRunColour);
  return out;
}

// Where each station's name stands: under its mark, moved aside just enough
// to keep clear of its neighbours and inside the picture.
std::vector<double> name_places(const RouteProfile& p, const Scale& s) {
  // Names start under their marks. A pass from left to right pushes each name at least
  // kNameSpacing beyond the one before it, the last is pulled back inside the picture, and a pass
  // from right to left keeps the spacing. Worked example: marks at 1185 and 1190 become 1185 and
  // 1197, the last is clamped to 1192, and the first is pulled to 1180.
  std::vector<double> x;
  for (const auto& station : p.stations) x.push_back(s.x(station.first));
  const double last = kWidth - 8.0;
  for (std::size_t i = 1; i < x.size(); ++i) x[i] = std::max(x[i], x[i - 1] + kNameSpacing);
  if (!x.empty()) x.back() = std::min(x.back(), last);
  // i counts down from size − 1 to 1 and never goes below zero, which a size_t could not do.
  for (std::size_t i = x.size(); i-- > 1;) x[i - 1] = std::min(x[i - 1], x[i] - kNameSpacing);
  return x;
}

std::string marks(const RouteProfile& p, const Scale& s) {
  std::string out = text(4, kMarkTop + 12, "signals", "#006080") + text(4, kMarkTop + 32, "neutral", kRunColour) +
                    text(4, kMarkTop + 52, "stations", kStationColour);
  for (float mile : p.signals) out += line(s.x(mile), kMarkTop, s.x(mile), kMarkTop + 14, "#006080");
  // Neutral sections use a thicker line in their own row between the signals and the stations.
  for (float mile : p.neutrals) out += line(s.x(mile), kMarkTop + 20, s.x(mile), kMarkTop + 34, kRunColour, 3.0);
  const std::vector<double> name_x = name_places(p, s);
  for (std::size_t i = 0; i < p.stations.size(); ++i) {
    const double x = s.x(p.stations[i].first);
    // A thin rule runs from the top of the speed chart down through the mark rows, then a leader
    // slants from the mark to where name_places moved the name.
    out += line(x, kSpeedTop, x, kMarkTop + 44, kStationColour, 0.8);
    out += line(x, kMarkTop + 44, name_x[i], kNameTop - 6, kStationColour, 0.8);
    // Upright names, reading downwards, start at the foot of their leader.
    out += "<text transform=\"translate(" + number(name_x[i] - 4) + "," + number(kNameTop) +
           ") rotate(90)\" fill=\"" + kStationColour + "\" font-size=\"" + std::to_string(kNameSize) +
           "\" font-family=\"sans-serif\">" + xml_escaped(p.stations[i].second) + "</text>\n";
  }
  // Eleven mileage figures, at tenths of the drawn length, centred on their places.
  for (int tick = 0; tick <= 10; ++tick) {
    const double mile = p.length * tick / 10.0;
    out += text(s.x(mile), kSpeedBottom + 14, number(mile), "#444444", 10, " text-anchor=\"middle\"");
  }
  out += text(kLeft - 14, kSpeedBottom + 14, "miles", "#444444", 10, " text-anchor=\"end\"");
  return out;
}

double picture_height(const RouteProfile& p) {
  std::size_t longest = 0;
  for (const auto& station : p.stations) longest = std::max(longest, station.second.size());
  // Tall enough for the longest station name, which reads downwards from kNameTop at about
  // kCharWidth a character, plus a margin of 12.
  return kNameTop + kCharWidth * static_cast<double>(longest) + 12.0;
}

}  // namespace

std::string profile_svg(const RouteProfile& p) {
  // A length of zero or less is drawn as 1 mile, so that Scale never divides by zero.
  const Scale scale{p.length > 0.0f ? p.length : 1.0};
  const std::string height = number(picture_height(p));
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    number(kWidth) + "\" height=\"" + height + "\" viewBox=\"0 0 " + number(kWidth) + " " + height +
                    "\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  // The title and subtitle may be long: the picture squeezes a line that
  // would not fit rather than cutting it.
  const double room = kWidth - kLeft - kRight;
  auto heading = [&](double y, const std::string& words, int size) {
    // Width is estimated at 0.56 of the font size a character. An 18-point title of 110 characters
    // estimates 1108.8, more than the 1100 available, so it is squeezed to exactly the chart's
    // width.
    const bool too_long = 0.56 * size * static_cast<double>(words.size()) > room;
    const std::string fit = too_long ? " textLength=\"" + number(room) + "\" lengthAdjust=\"spacingAndGlyphs\"" : "";
    return text(kLeft, y, words, "#000000", size, fit.c_str());
  };
  svg += heading(26, p.title, 18);
  if (!p.subtitle.empty()) svg += heading(48, p.subtitle, 14);
  // The height band is drawn only when the profile holds at least one height point.
  if (!p.height.empty()) svg += height_area(p, scale);
  svg += legend(p);
  svg += speed_chart(p, scale);
  svg += marks(p, scale);
  svg += "</svg>\n";
  return svg;
}

}  // namespace kx
