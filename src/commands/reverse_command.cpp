#include "commands/reverse_command.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <memory>

#include "commands/section_list_move.h"
#include "datatext/list_moves.h"

namespace kx {

namespace {

std::string pivot_note(const std::string& from, float pivot) {
  char line[160];
  std::snprintf(line, sizeof line, "# made from %s by the editors' reverse about %.2f miles (kolmatrax-data reverse)",
                from.c_str(), static_cast<double>(pivot));
  return line;
}

template <ReversibleNode Node>
std::vector<std::uint8_t> reversed_bytes(ByteView bytes, float pivot) {
  OwnedList<Node> list = decode_list<Node>(bytes);
  list.reset(reverse_list(list.release(), pivot));
  return encode_list(list.get());
}

std::vector<std::uint8_t> reverse_bytes(const std::string& extension, ByteView bytes, float pivot) {
  if (extension == GradRecord::kExtension) return reversed_bytes<GradNode>(bytes, pivot);
  if (extension == SpeedRecord::kExtension) return reversed_bytes<SpeedNode>(bytes, pivot);
  if (extension == PlaceRecord::kExtension) return reversed_bytes<PlaceNode>(bytes, pivot);
  return reversed_bytes<NeutralNode>(bytes, pivot);
}

constexpr SectionListMove kReverse{"pivot", "a list the editors reverse", pivot_note, reverse_bytes, reversed_heights,
                                   nullptr};

}  // namespace

int run_reverse(const std::string& input_path, float pivot, const std::string& output_path, std::ostream& err) {
  return run_section_list_move(kReverse, input_path, pivot, output_path, err);
}

void add_reverse_command(CLI::App& app, int& status) {
  auto input = std::make_shared<std::string>();
  auto output = std::make_shared<std::string>();
  auto pivot = std::make_shared<float>(0.0f);
  CLI::App* command = app.add_subcommand("reverse", "Turn a list end for end for the other direction");
  command->footer(
      "A gradient, line speed, place or neutral section list, or a table of heights,\n"
      "by the editors' reverse; binary or CSV text.");
  command->add_option("FILE", *input, "list to reverse, e.g. KXPBO.gra or KXPBO.gra.csv")->required();
  command->add_option("--pivot", *pivot, "the other direction's mileage of this direction's origin, 0 to 400")
      ->required();
  command->add_option("-o,--output", *output,
                      "list to write, of the same type (e.g. PBOKX.gra); the file it replaces is kept as a backup")
      ->required();
  command->callback([input, pivot, output, &status] { status = run_reverse(*input, *pivot, *output, std::cerr); });
}

}  // namespace kx
