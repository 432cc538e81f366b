// A ladder as it is typed into the experiment's «Значения N»: counts
// separated by ";", blanks around each ignored, an empty entry skipped; each
// a count of ASCII digits, "+" before it allowed, grouped or not: in threes
// after a first group of one to three, by a space, a no-break space, a narrow
// no-break space or the regional thousands separator (where it is one
// character other than the decimal separator); each 1 … 2 147 483 647. The
// ladder comes back in ascending order, each count once, at most
// ExperimentPlan::kMostLadderSteps; a bad entry gives no ladder and the
// reason in Russian, naming the entry as typed. The rows of
// tests/ladder_parse_test.cpp, thousands separator a no-break space (shown
// as a space):
//
//   "10; 100; 1 000"   -> {10, 100, 1000}       "1 000;10;10;" -> {10, 1000}
//   "+10; 1 000 000"   -> {10, 1000000}         "2147483647"   -> {2147483647}
//   "10; 1,5"          -> «Значения N: «1,5» — не целое число. Разделяйте значения точкой с запятой.»
//   "1 00"             -> the same for «1 00»
//   "0; 10", "−10"     -> «Значения N: «0» — N не может быть меньше 1.»
//   "2147483648"       -> «Значения N: «2147483648» — больше наибольшего N, 2 147 483 647.»
//   " ; "              -> «Укажите хотя бы одно значение N.»
//   65 counts          -> «Значений N не больше 64, а указано 65.»
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/number/number_text.h"

namespace core {

// What was wrong with a ladder, for a caller that words it itself (the
// terminal): the entry as typed, where one is at fault.
enum class LadderProblem { kNone, kNotACount, kBelowOne, kAboveLargest, kEmpty, kTooMany };

struct LadderParse {
  std::vector<std::int32_t> ladder;  // empty where `error` says why
  std::string error;                 // empty for a ladder
  LadderProblem problem = LadderProblem::kNone;
  std::string entry;                 // the entry at fault, as typed
};

LadderParse ParseLadder(std::string_view text, const FormatSettings& settings);

}  // namespace core
