// The questions the data editors ask about a record's fields, and the two
// ways of asking them: record entry (every answer must be good, else the bell
// and the whole entry again) and record editing (each field once; a bad or
// empty answer keeps the old value).
//
// A record type's prompt table lists its fields in the order they are asked,
// each with its question, its accepted range and, for a choice field, the
// menu and the keys that answer it.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "console/screen.h"
#include "platform/platform.h"
#include "datatext/field_limits.h"

namespace kx {

// The highlighted record of the browse screens: black on light grey.
inline constexpr int kHighlightColour = 0x70;
inline void inverse_on() { console().set_attr(kHighlightColour); }
inline void inverse_off() { console().set_attr(kMenuColour); }

// Prints a record's line (printf-style) where the previous output ended,
// kept within the row: a line that would run past the last column has its
// double blanks narrowed from the right, and a line that fills the row to
// its last column leaves out its newline (the cursor has already moved to
// the next row, and a newline would leave that row blank).
void show_record_line(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Prints a question (printf-style) where the previous output ended. When
// the question and its answer would run past the bottom of the screen, the
// screen is erased first and the question starts at the top.
void prompt(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A base name the editors may read or write: not empty, not "." or "..",
// without a path separator, so that they stay in the working folder.
bool plain_base_name(const char* name);

// What became of a question: a good answer, a bad or empty one, or the
// question given up with Escape (the whole entry is then given up and
// nothing is changed).
enum class Answer { kGood, kBad, kCancelled };

// Reads a typed whole number. kGood only for a line that starts with a
// number lying in low..high; a number too large for any field is a bad
// answer, never a wrapped one.
Answer read_whole_in(std::int32_t& value, std::int64_t low, std::int64_t high);
// The same for a real number (anything not a finite number is bad).
Answer read_real_in(float& value, float low, float high);

// Asks prompt until a base name of 1 to 7 characters that stays in the
// working folder is typed; a refused name rings the bell like an empty one.
// false when the question is given up with Escape.
bool ask_base_name_until_given(const char* question, char (&name)[8]);

// True when value is one the limit accepts.
bool within(const FieldLimit& limit, double value);

// One key of a choice menu and the value it stands for.
struct Choice {
  char key;
  std::int32_t value;
};

inline constexpr Choice kYesNo[] = {{'Y', 1}, {'N', 0}};

// What every editor says when a list or catalogue could not be saved.
inline constexpr const char* kWriteFailedOrExists = "  ** Error writing file or file exists - Press a key **";

enum class PromptKind { kWhole, kReal, kText, kMenu };

template <class R>
struct Prompt {
  PromptKind kind;
  const char* entry;  // the question; for a menu, the whole menu and its "Type ? "
  const char* edit;   // the editing form; null when it is the same. A menu
                      // with an editing form offers Q to keep the old value.
  const FieldLimit* limit = nullptr;  // numbers: the values accepted
  std::int32_t R::*whole = nullptr;
  float R::*real = nullptr;
  char* (*text)(R&) = nullptr;
  std::size_t text_room = 0;  // characters a text answer may hold
  bool centred = false;       // text stored after (80 - length) / 2 blanks
  bool blank_is_none = false; // a single blank stands for no text
  const char* base_name_of = nullptr;  // a base name: the file it names, for the refusal
  std::span<const Choice> choices{};
  // A further rule over the record as it stands (the value not yet stored).
  bool (*fits)(const R&, double value) = nullptr;
};

// The accepted values of the field called name, from the table that the
// text form's build also checks. A name the table lacks does not compile.
template <class R>
constexpr const FieldLimit* limit_of(const char* name) {
  return &*field_limit<R>(name);
}

// A number field; field names its entry in the field limits.
template <class R>
constexpr Prompt<R> whole_prompt(const char* entry, const char* edit, const char* field, std::int32_t R::*member,
                                 bool (*fits)(const R&, double) = nullptr) {
  Prompt<R> p{PromptKind::kWhole, entry, edit, limit_of<R>(field)};
  p.whole = member;
  p.fits = fits;
  return p;
}

template <class R>
constexpr Prompt<R> real_prompt(const char* entry, const char* edit, const char* field, float R::*member,
                                bool (*fits)(const R&, double) = nullptr) {
  Prompt<R> p{PromptKind::kReal, entry, edit, limit_of<R>(field)};
  p.real = member;
  p.fits = fits;
  return p;
}

template <class R>
constexpr Prompt<R> text_prompt(const char* entry, std::size_t longest, char* (*text)(R&), bool centred = false,
                                bool blank_is_none = false) {
  Prompt<R> p{PromptKind::kText, entry, nullptr};
  p.text = text;
  p.text_room = longest;
  p.centred = centred;
  p.blank_is_none = blank_is_none;
  return p;
}

// A field naming a member file: a base name of 1 to 7 characters that stays
// in the working folder, as the loaders accept it.
template <class R>
constexpr Prompt<R> base_name_prompt(const char* entry, const char* file, char* (*text)(R&)) {
  Prompt<R> p = text_prompt<R>(entry, 7, text);
  p.base_name_of = file;
  return p;
}

template <class R>
constexpr Prompt<R> menu_prompt(const char* entry, const char* edit, std::span<const Choice> choices,
                                std::int32_t R::*member) {
  Prompt<R> p{PromptKind::kMenu, entry, edit};
  p.whole = member;
  p.choices = choices;
  return p;
}

namespace detail {

// Key mode, the menu, one of its keys, or Escape. When editing, Enter (and
// Q when leave is offered) keeps the value as it was: kBad.
Answer ask_choice(const char* menu, std::span<const Choice> choices, bool editing, bool leave, std::int32_t& value);
// Reads a line of up to room characters; kBad for an empty line.
Answer read_text(std::size_t room, std::string& answer);
// The refusal of a name that is no base name, or empty when name is one.
std::string base_name_refusal(const char* file, const std::string& name);
// Stores answer into field as the prompt says (centred, blank for none).
void store_text(char* field, const std::string& answer, bool centred, bool blank_is_none);

}  // namespace detail

// Asks one field. Entry: kGood when the answer was good and is stored.
// Editing: a good answer is stored; a bad one keeps the field. note gets
// the reason a base name was refused.
template <class R>
Answer ask_field(R& record, const Prompt<R>& p, bool editing, std::string& note) {
  const char* question = editing && p.edit != nullptr ? p.edit : p.entry;
  auto fits = [&](double value) { return within(*p.limit, value) && (p.fits == nullptr || p.fits(record, value)); };
  auto checked = [](Answer answer, bool good) { return answer == Answer::kGood && !good ? Answer::kBad : answer; };
  switch (p.kind) {
    case PromptKind::kWhole: {
      prompt("%s", question);
      std::int32_t value = 0;
      Answer answer = read_whole_in(value, INT32_MIN, INT32_MAX);
      answer = checked(answer, fits(value));
      if (answer == Answer::kGood) record.*(p.whole) = value;
      return answer;
    }
    case PromptKind::kReal: {
      prompt("%s", question);
      float value = 0;
      Answer answer = read_real_in(value, -FLT_MAX, FLT_MAX);
      answer = checked(answer, fits(value));
      if (answer == Answer::kGood) record.*(p.real) = value;
      return answer;
    }
    case PromptKind::kText: {
      prompt("%s", question);
      std::string answer;
      Answer read = detail::read_text(p.text_room, answer);
      if (read == Answer::kGood && p.base_name_of != nullptr) {
        note = detail::base_name_refusal(p.base_name_of, answer);
        if (!note.empty()) {
          console().print("%s", note.c_str());
          return Answer::kBad;
        }
      }
      if (read == Answer::kGood) detail::store_text(p.text(record), answer, p.centred, p.blank_is_none);
      return read;
    }
    case PromptKind::kMenu: {
      std::int32_t value = 0;
      Answer answer = detail::ask_choice(question, p.choices, editing, editing && p.edit != nullptr, value);
      if (answer == Answer::kGood) record.*(p.whole) = value;
      return answer;
    }
  }
  return Answer::kBad;
}

// Record entry, in line mode: asks every prompt in order; after any bad
// answer the bell rings and the entry starts again on an erased screen,
// which shows why a base name was refused. false when the entry is given
// up with Escape: the record may then hold some answers, and the caller
// keeps nothing of it.
template <class R>
bool enter_record(R& record, std::span<const Prompt<R>> prompts) {
  std::string note;
  for (;;) {
    console().erase_screen();
    if (!note.empty()) console().print("%s", note.c_str());
    note.clear();
    Answer answer = Answer::kGood;
    for (const Prompt<R>& p : prompts) {
      answer = ask_field(record, p, false, note);
      if (answer != Answer::kGood) break;
    }
    if (answer == Answer::kGood) return true;
    if (answer == Answer::kCancelled) return false;
    console().bell();
  }
}

// Record editing, in line mode: each prompt once, old values kept where the
// answer is empty or bad, without a bell. false when given up with Escape;
// the caller edits a copy and keeps it only on true.
template <class R>
bool edit_record(R& record, std::span<const Prompt<R>> prompts) {
  std::string note;
  for (const Prompt<R>& p : prompts) {
    if (ask_field(record, p, true, note) == Answer::kCancelled) return false;
  }
  return true;
}

}  // namespace kx
