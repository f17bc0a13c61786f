// Classes by their number. A schedule's description names the class that
// works it ("17:00 Class 91 + 10 Mark 4"), and a class's description carries
// its number ("Class 91 AC electric"); the number is the word after "Class",
// case ignored, with its sub-class ("47/4") if it has one.
#pragma once

#include <string>
#include <string_view>

#include "database/records.h"

namespace kx {

// The class number a text names after the word "Class" ("47/4" from
// "09:02 Class 47/4: Leeds"); empty when it names none.
std::string class_number_in(std::string_view text);

// True when text is itself a class number: digits, with a sub-class after a
// slash ("91", "47/4").
bool is_class_number(std::string_view text);

// The first class of the catalogue whose number is number; failing that,
// for a number without its sub-class, the first of its sub-classes ("47"
// finds "Class 47/4"). Null when no class carries the number.
ClassNode* class_of_number(ClassNode* head, std::string_view number);

}  // namespace kx
