#pragma once
// The field scrambler: a few texts of a plan (the password, the client's account
// number and other details, the asset list's names, values and contributions,
// the dependents' labels) are stored as decimal digits rather than plain text.
// There is no key: the digits only keep the text from being read at a glance.
//
// A text of k characters (after trimming) becomes 3 x (k + 1) digits: k + 1
// three-digit groups, the first a start value from 10 to 249 and each next one
// the one before XOR the next character's code, the whole string then rotated.
// Character codes are the Windows-1252 bytes of the text.

#include <functional>
#include <string>

namespace kv {

// Gives the scrambler's start value for one call, 10..249. The program draws a
// fresh random value for every call; tests inject fixed values.
using StartValueSource = std::function<int()>;

// A random start value, 10..249.
int randomStartValue();

// The scrambled form of text (UTF-8) with a fresh random start value, or with
// the given one (brought into 10..249). Leading and trailing spaces are not
// kept; an empty or all-space text gives the empty text.
std::string scrambleField(const std::string& text);
std::string scrambleField(const std::string& text, int startValue);

// The text (UTF-8) that stored was made from. Leading and trailing spaces of
// stored are ignored. Digits that do not form whole groups of three, groups
// above 255 or any other character give the empty text: a damaged field
// reads as empty rather than as garbage.
std::string unscrambleField(const std::string& stored);

// A dependent's label is stored as its scrambled digits read as a number in a
// 4-byte float. A float holds at most a few such digits exactly, so the label
// kept is the longest leading part of it whose digits the float holds exactly
// (always at least its first character), with a start value chosen so that the
// digits do not begin with 0. The empty label gives 0.
float encodeDependentLabel(const std::string& label, const StartValueSource& startValues = {});

// The label of a stored label number: the number written as a whole number
// without leading zeros, unscrambled. 0, and any number that is negative, not
// whole or whose digits do not unscramble, gives the empty label.
std::string decodeDependentLabel(float number);

}  // namespace kv
