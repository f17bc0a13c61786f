#include "commands/offset_command.h"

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

std::string start_note(const std::string& from, float start) {
  char line[160];
  std::snprintf(line, sizeof line, "# made from %s from %.2f miles on by the editors' offset (kolmatrax-data offset)",
                from.c_str(), static_cast<double>(start));
  return line;
}

// A route's lists end with a record at 400 miles, past the end of any run.
constexpr float kListEnd = 400.0f;
// Where a lead-in record ends: before the train's starting place, so that it
// is passed in the first frame, as a route's first record is.
constexpr float kLeadInEnd = kRunStartMileage - 0.05f;

template <ReversibleNode Node>
Node* last_of(Node* head) {
  while (head != nullptr && head->next != nullptr) head = head->next;
  return head;
}

// The list from start on. The closing record stays at 400 miles. The line
// speeds and places get a lead-in: a copy of the record in force at start
// that ends before the train's starting place, since the first line speed
// and place take effect only once the train has passed the head record's
// end; without it the train would set off under no line speed at all. (The
// head gradient acts from the first frame, and a repeated gradient is one the
// editors warn of; neutral sections are places, not stretches.)
template <ReversibleNode Node>
std::vector<std::uint8_t> started_bytes(ByteView bytes, float start, bool lead_in) {
  OwnedList<Node> list = decode_list<Node>(bytes);
  Node* closing = last_of(list.get());
  const bool closes_at_end = closing != nullptr && closing->until == kListEnd;
  list.reset(start_list_at(list.release(), start));
  if (list == nullptr) return {};
  if (closes_at_end) closing->until = kListEnd;
  if (lead_in && list->until > kLeadInEnd) {
    auto lead = std::make_unique<Node>(*list);
    lead->until = kLeadInEnd;
    lead->next = list.release();
    list.reset(lead.release());
  }
  return encode_list(list.get());
}

// The lists that run the length of a route in sections, by extension.
bool sectioned(const std::string& extension) {
  return extension == GradRecord::kExtension || extension == SpeedRecord::kExtension ||
         extension == PlaceRecord::kExtension || extension == NeutralRecord::kExtension;
}

std::vector<std::uint8_t> start_bytes(const std::string& extension, ByteView bytes, float start) {
  if (extension == GradRecord::kExtension) return started_bytes<GradNode>(bytes, start, false);
  if (extension == SpeedRecord::kExtension) return started_bytes<SpeedNode>(bytes, start, true);
  if (extension == PlaceRecord::kExtension) return started_bytes<PlaceNode>(bytes, start, true);
  return started_bytes<NeutralNode>(bytes, start, false);
}

// A heights table (a CSV file whose name names no database file).
int offset_heights(const std::string& input, float start, const std::string& output, std::ostream& err) {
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
  HeightsTable started = started_heights(table, start);
  started.comments.push_back(start_note(std::filesystem::path(input).filename().string(), start));
  const std::string out = heights_table_text(started);
  if (!save_file_with_backup(output, output + ".bak", std::vector<std::uint8_t>(out.begin(), out.end()))) {
    err << output << ": cannot be written (the file is as it was)\n";
    return kExitUsage;
  }
  return kExitSuccess;
}

}  // namespace

int run_offset(const std::string& input_path, float start, const std::string& output_path, std::ostream& err) {
  if (!(start >= 0.0f && start <= 400.0f)) {
    err << "the start must lie from 0 to 400 miles\n";
    return kExitUsage;
  }
  ListFile input = list_file_named(input_path);
  ListFile output = list_file_named(output_path);
  if (input.type == nullptr && input.text && output.type == nullptr && output.text) {
    return offset_heights(input_path, start, output_path, err);
  }
  const std::string extension = input.type != nullptr ? input.type->extension : "";
  if (!sectioned(extension)) {
    err << input_path << ": not a list of a route's sections (gradients, line speeds, places, neutral sections, "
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
  const std::vector<std::uint8_t> started = start_bytes(extension, bytes, start);
  if (started.empty()) {
    err << input_path << ": every record ends before " << start << " miles\n";
    return kExitUsage;
  }
  output.comments = input.comments;
  output.comments.push_back(start_note(input.database_name, start));
  if (!write_list_file(output, started, error)) {
    err << error << '\n';
    return kExitUsage;
  }
  return kExitSuccess;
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
