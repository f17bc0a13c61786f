// The recording reader of replays under any text. It either refuses the
// text with one line naming where, or gives events in file order whose
// screens never go back and whose typed lines and file names are all there.
// The escape of typed text reads back to the very bytes it was made from.
#include <string>
#include <string_view>

#include "fuzz/fuzz_target.h"
#include "platform/recording_format.h"
#include "platform/replay_recording.h"

namespace kx::fuzzing {
namespace {

bool names_a_text(const RecordedEvent& event) {
  return event.kind == RecordedKind::kLine || event.kind == RecordedKind::kFile;
}

std::string check_events(const Recording& recording) {
  int line = 0;
  std::int32_t screen = 0;
  for (const RecordedEvent& event : recording.events) {
    if (event.line < line || event.line > recording.last_line) return "an event out of file order";
    if (event.screen < screen) return "an event's screen goes back";
    if (names_a_text(event) &&
        (event.number < 0 || static_cast<std::size_t>(event.number) >= recording.texts.size())) {
      return "an event names a text that is not there";
    }
    line = event.line;
    screen = event.screen;
  }
  return {};
}

std::string check_recording(FuzzInput input) {
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  const std::optional<std::string> back = unescape_recorded_text(escape_recorded_text(text));
  if (!back || *back != text) return "an escaped text does not read back";
  Recording recording;
  std::string error;
  if (!parse_recording(text, recording, error)) {
    if (error.rfind("line ", 0) != 0 || error.find('\n') != std::string::npos) {
      return "the refusal is not one line naming where: " + error;
    }
    return {};
  }
  return check_events(recording);
}

}  // namespace

KOLMATRAX_FUZZ_TARGET("recording", &check_recording);

}  // namespace kx::fuzzing
