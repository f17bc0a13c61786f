#include "commands/reverse_command.h"

#include <cstdio>
#include <iostream>
#include <memory>

#include "commands/data_commands.h"
#include "commands/list_file.h"
#include "datatext/file_bytes.h"
#include "datatext/heights_table.h"
#include "datatext/list_bytes.h"
#include "datatext/list_moves.h"
#include "datatext/safe_save.h"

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

// The lists the editors reverse, by extension.
bool reversible(const std::string& extension) {
  return extension == GradRecord::kExtension || extension == SpeedRecord::kExtension ||
         extension == PlaceRecord::kExtension || extension == NeutralRecord::kExtension;
}

std::vector<std::uint8_t> reverse_bytes(const std::string& extension, ByteView bytes, float pivot) {
  if (extension == GradRecord::kExtension) return reversed_bytes<GradNode>(bytes, pivot);
  if (extension == SpeedRecord::kExtension) return reversed_bytes<SpeedNode>(bytes, pivot);
  if (extension == PlaceRecord::kExtension) return reversed_bytes<PlaceNode>(bytes, pivot);
  return reversed_bytes<NeutralNode>(bytes, pivot);
}

// A heights table (a CSV file whose name names no database file).
int reverse_heights(const std::string& input, float pivot, const std::string& output, std::ostream& err) {
  std::string text;
  std::string error;
  if (!read_file_text(input, text, error)) {
    err << input << ": " << error << '\n';
    return kExitUsage;
  }
  HeightsTable table;
  TextError bad;
  if (!read_heights_table(text, table, bad)) {
    err << input << ":" << bad.line << ": field " << bad.field << ": " << bad.reason << '\n';
    return kExitUsage;
  }
  HeightsTable reversed = reversed_heights(table, pivot);
  reversed.comments.push_back(pivot_note(std::filesystem::path(input).filename().string(), pivot));
  const std::string out = heights_table_text(reversed);
  if (!save_file_with_backup(output, output + ".bak", std::vector<std::uint8_t>(out.begin(), out.end()))) {
    err << output << ": cannot be written (the file is as it was)\n";
    return kExitUsage;
  }
  return kExitSuccess;
}

}  // namespace

int run_reverse(const std::string& input_path, float pivot, const std::string& output_path, std::ostream& err) {
  if (!(pivot >= 0.0f && pivot <= 400.0f)) {
    err << "the pivot must lie from 0 to 400 miles\n";
    return kExitUsage;
  }
  ListFile input = list_file_named(input_path);
  ListFile output = list_file_named(output_path);
  if (input.type == nullptr && input.text && output.type == nullptr && output.text) {
    return reverse_heights(input_path, pivot, output_path, err);
  }
  const std::string extension = input.type != nullptr ? input.type->extension : "";
  if (!reversible(extension)) {
    err << input_path << ": not a list the editors reverse (gradients, line speeds, places, neutral sections, "
        << "or a heights table)\n";
    return kExitUsage;
  }
  if (output.type != input.type) {
    err << output_path << ": not a " << extension << " file, as " << input_path << " is\n";
    return kExitUsage;
  }
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!read_list_file(input, bytes, error)) {
    err << error << '\n';
    return kExitUsage;
  }
  const std::vector<std::uint8_t> reversed = reverse_bytes(extension, bytes, pivot);
  output.comments = input.comments;
  output.comments.push_back(pivot_note(input.database_name, pivot));
  if (!write_list_file(output, reversed, error)) {
    err << error << '\n';
    return kExitUsage;
  }
  return kExitSuccess;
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
