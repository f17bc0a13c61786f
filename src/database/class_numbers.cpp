#include "database/class_numbers.h"

#include <cctype>

namespace kx {

namespace {

bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

bool word_starts_at(std::string_view text, std::size_t at) {
  return at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]));
}

bool is_class_word(std::string_view text, std::size_t at) {
  static constexpr std::string_view kWord = "class ";
  if (at + kWord.size() > text.size() || !word_starts_at(text, at)) return false;
  for (std::size_t i = 0; i < kWord.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != kWord[i]) return false;
  }
  return true;
}

// Digits, then a slash and digits for a sub-class.
std::size_t number_length(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && is_digit(text[end])) ++end;
  if (end == 0) return 0;
  if (end + 1 < text.size() && text[end] == '/' && is_digit(text[end + 1])) {
    ++end;
    while (end < text.size() && is_digit(text[end])) ++end;
  }
  return end;
}

}  // namespace

std::string class_number_in(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (!is_class_word(text, at)) continue;
    std::string_view rest = text.substr(at + 6);
    if (std::size_t length = number_length(rest); length > 0) return std::string(rest.substr(0, length));
  }
  return {};
}

bool is_class_number(std::string_view text) { return !text.empty() && number_length(text) == text.size(); }

ClassNode* class_of_number(ClassNode* head, std::string_view number) {
  if (!is_class_number(number)) return nullptr;
  for (ClassNode* node = head; node != nullptr; node = node->next) {
    if (class_number_in(node->description) == number) return node;
  }
  if (number.find('/') != std::string_view::npos) return nullptr;
  for (ClassNode* node = head; node != nullptr; node = node->next) {
    const std::string own = class_number_in(node->description);
    if (own.size() > number.size() && own.compare(0, number.size(), number) == 0 && own[number.size()] == '/') {
      return node;
    }
  }
  return nullptr;
}

}  // namespace kx
