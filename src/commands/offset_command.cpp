#include "commands/offset_command.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <memory>
#include <type_traits>

#include "commands/section_list_move.h"
#include "datatext/list_moves.h"

namespace kx {

namespace {

std::string start_note(const std::string& from, float start) {
  char line[160];
  std::snprintf(line, sizeof line, "# made from %s from %.2f miles on by the editors' offset (kolmatrax-data offset)",
                from.c_str(), static_cast<double>(start));
  return line;
}

// Every list but the neutral sections' is of stretches of line each in force
// up to its end.
template <ReversibleNode Node>
std::vector<std::uint8_t> started_bytes(ByteView bytes, float start) {
  constexpr bool stretches = !std::is_same_v<Node, NeutralNode>;
  OwnedList<Node> list = decode_list<Node>(bytes);
  list.reset(start_list_at(list.release(), start, stretches));
  return encode_list(list.get());
}

std::vector<std::uint8_t> start_bytes(const std::string& extension, ByteView bytes, float start) {
  if (extension == GradRecord::kExtension) return started_bytes<GradNode>(bytes, start);
  if (extension == SpeedRecord::kExtension) return started_bytes<SpeedNode>(bytes, start);
  if (extension == PlaceRecord::kExtension) return started_bytes<PlaceNode>(bytes, start);
  return started_bytes<NeutralNode>(bytes, start);
}

constexpr SectionListMove kOffset{"start", "a list of a route's sections", start_note, start_bytes, started_heights,
                                  "every record ends before"};

}  // namespace

int run_offset(const std::string& input_path, float start, const std::string& output_path, std::ostream& err) {
  return run_section_list_move(kOffset, input_path, start, output_path, err);
}

void add_offset_command(CLI::App& app, int& status) {
  auto input = std::make_shared<std::string>();
  auto output = std::make_shared<std::string>();
  auto start = std::make_shared<float>(0.0f);
  CLI::App* command = app.add_subcommand(
      "offset",
      "Make the gradient, line speed, place or neutral section list (or the table of heights) of a route that "
      "starts part-way along another, by the editors' offset; binary or CSV text");
  command->add_option("FILE", *input, "the whole line's list, e.g. SWIPAD.gra or KXPBO.gra.csv")->required();
  command->add_option("--start", *start, "the mileage of FILE's route at which the new route starts, 0 to 400")
      ->required();
  command->add_option("-o,--output", *output,
                      "list to write, of the same type (e.g. RDGPAD.gra); the file it replaces is kept as a backup")
      ->required();
  command->callback([input, start, output, &status] { status = run_offset(*input, *start, *output, std::cerr); });
}

}  // namespace kx
