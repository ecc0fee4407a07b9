#pragma once
// Small text helpers every rule shares: characters of a UTF-8 text (never a
// character cut in two) and blanks taken off the ends of a text.

#include <string>
#include <string_view>

namespace kv {

// Characters (code points) in a UTF-8 text. A byte that is not part of a valid
// sequence counts as one character, so no text is ever miscounted into a crash.
int textLength(std::string_view text);

// The first n characters of a UTF-8 text (all of it when it is shorter; none
// for n of 0 or less), never cutting a character in two.
std::string leftChars(std::string_view text, int n);

// The text from character `first` (0-based) to the end; empty when the text
// has no more characters than that.
std::string charsFrom(std::string_view text, int first);

// Leading and trailing spaces removed (spaces only: the padding of plan-file
// records and of list items).
std::string trimSpaces(std::string_view text);

// Leading and trailing blanks (spaces and tabs) removed.
std::string_view trimBlanks(std::string_view text);

}  // namespace kv
