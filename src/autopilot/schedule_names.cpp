#include "autopilot/schedule_names.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace kx {

namespace {

// Lower-case words: letters, digits and the marks inside a class or coach
// name ("73/1", "air-con", "electro-diesel"); anything else separates them.
std::vector<std::string> words_of(const char* text) {
  std::vector<std::string> words;
  std::string word;
  for (const char* c = text; *c != '\0'; ++c) {
    const auto ch = static_cast<unsigned char>(*c);
    if (std::isalnum(ch) != 0 || ch == '/' || ch == '-' || ch == '+') {
      word += static_cast<char>(std::tolower(ch));
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

bool has_word(const std::vector<std::string>& words, const std::string& word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// Where the words of `name` stand one after the other in `words`, or npos.
std::size_t find_words(const std::vector<std::string>& words, const std::vector<std::string>& name,
                       std::size_t from = 0) {
  if (name.empty() || words.size() < name.size()) return std::string::npos;
  for (std::size_t at = from; at + name.size() <= words.size(); ++at) {
    if (std::equal(name.begin(), name.end(), words.begin() + static_cast<std::ptrdiff_t>(at))) return at;
  }
  return std::string::npos;
}

bool all_digits(const std::string& word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

struct FamilyName {
  std::vector<std::string> words;
  const CoachMenu* menu;
};

// Longest names first, so that "Mark 2 air-con" is not read as "Mark 2".
const std::vector<FamilyName>& family_names() {
  static const std::vector<FamilyName> names = {
      {{"mark", "2", "air-con"}, &kMark2AirConMenu},
      {{"mark", "1"}, &kMark1Menu},
      {{"mark", "2"}, &kMark2Menu},
      {{"mark", "3"}, &kMark3Menu},
      {{"mark", "4"}, &kMark4Menu},
      {{"vans"}, &kParcelsMenu},
  };
  return names;
}

}  // namespace

int class_name_score(const char* class_description, const char* schedule_description) {
  const std::vector<std::string> class_words = words_of(class_description);
  const std::vector<std::string> schedule_words = words_of(schedule_description);
  const std::size_t name_length = std::min<std::size_t>(2, class_words.size());
  const std::vector<std::string> name(class_words.begin(), class_words.begin() + static_cast<std::ptrdiff_t>(name_length));
  if (find_words(schedule_words, name) == std::string::npos) return -1;
  int score = 0;
  for (std::size_t i = name_length; i < class_words.size(); ++i) {
    if (has_word(schedule_words, class_words[i])) ++score;
  }
  return score;
}

std::optional<NamedTrain> named_train(const char* schedule_description) {
  const std::vector<std::string> words = words_of(schedule_description);
  for (std::size_t at = 0; at + 2 < words.size(); ++at) {
    if (words[at] != "+" || !all_digits(words[at + 1]) || words[at + 1].size() > 2) continue;
    for (const FamilyName& family : family_names()) {
      if (find_words(words, family.words, at + 2) == at + 2) {
        return NamedTrain{family.menu, std::stoi(words[at + 1])};
      }
    }
  }
  return std::nullopt;
}

}  // namespace kx
