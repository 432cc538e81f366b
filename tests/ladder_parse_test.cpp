// The ladder as typed: counts read plainly or grouped, sorted, each once;
// every refusal with its message.
#include "core/experiment/ladder_parse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "row_name.h"

namespace {

// The first string is the decimal separator, the second the one that groups thousands. The same
// text can therefore be a count under one setting and refused under another: 2'000 is read with
// kApostrophe and refused with kPoint.
const core::FormatSettings kComma{",", "\u00A0"};
const core::FormatSettings kPoint{".", ","};
const core::FormatSettings kApostrophe{".", "'"};

struct LadderRow {
  std::string name;
  std::string typed;
  core::FormatSettings settings;
  std::vector<std::int32_t> ladder;
  // Empty when the text is read; otherwise the whole message, and `ladder` is then empty.
  std::string error;
};

class TypedLadder : public testing::TestWithParam<LadderRow> {};

// Both fields are compared in every row, so one bad entry must discard the good ones before it:
// "10; сто" gives an empty ladder, not {10}.
TEST_P(TypedLadder, IsReadOrRefusedWithItsMessage) {
  const core::LadderParse parsed = core::ParseLadder(GetParam().typed, GetParam().settings);
  EXPECT_EQ(parsed.ladder, GetParam().ladder);
  EXPECT_EQ(parsed.error, GetParam().error);
}

// Counts(3) is "1;2;3;". The semicolon at the end adds no entry, so Counts(64) stays exactly at
// the limit and Counts(65) is one over it.
std::string Counts(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += std::to_string(i) + ";";
  return text;
}

const std::string kNotWhole = "не целое число. Разделяйте значения точкой с запятой.";

// Limits are tested from both sides: 2147483647 is read and 2147483648 refused, 64 steps pass and
// 65 do not. Thirteen digits are refused as too large even when leading zeros make the value 10,
// so the length counts as well as the value. Grouping must be exact: "1 00", "1000 000" and a
// doubled space are all refused as not whole.
INSTANTIATE_TEST_SUITE_P(
    Experiment, TypedLadder,
    testing::Values(
        LadderRow{"as the tab writes it", "10; 100; 1\u00A0000", kComma, {10, 100, 1000}, ""},
        LadderRow{"a space, unordered, twice, a ; at the end", "1 000;10;10;", kComma, {10, 1000}, ""},
        LadderRow{"a plus, a narrow space, blanks around", "\t+10 ;\u00A01\u202F000\u202F000 ", kComma,
                  {10, 1000000}, ""},
        LadderRow{"the regional separator", "1,000; 2'000", kPoint, {}, "Значения N: «2'000» — " + kNotWhole},
        LadderRow{"another regional separator", "2'000; 1 000", kApostrophe, {1000, 2000}, ""},
        LadderRow{"the largest count", "2147483647", kComma, {2147483647}, ""},
        LadderRow{"the most steps", Counts(64), kComma, [] {
                    // The ladder expected from Counts(64): 1 to 64 in order, built in a loop
                    // because the row needs a vector.
                    std::vector<std::int32_t> all;
                    for (int i = 1; i <= 64; ++i) all.push_back(i);
                    return all;
                  }(), ""},
        LadderRow{"a fraction", "10; 1,5", kComma, {}, "Значения N: «1,5» — " + kNotWhole},
        LadderRow{"a word", "10; сто", kComma, {}, "Значения N: «сто» — " + kNotWhole},
        LadderRow{"a group of two", "1 00", kComma, {}, "Значения N: «1 00» — " + kNotWhole},
        LadderRow{"a first group of four", "1000 000", kComma, {}, "Значения N: «1000 000» — " + kNotWhole},
        LadderRow{"two separators", "1  000", kComma, {}, "Значения N: «1  000» — " + kNotWhole},
        LadderRow{"a comma between counts", "10, 100", kComma, {}, "Значения N: «10, 100» — " + kNotWhole},
        LadderRow{"zero", "0; 10", kComma, {}, "Значения N: «0» — N не может быть меньше 1."},
        LadderRow{"negative", "-10", kComma, {}, "Значения N: «-10» — N не может быть меньше 1."},
        LadderRow{"a screen minus", "\u2212 10", kComma, {}, "Значения N: «\u2212 10» — N не может быть меньше 1."},
        LadderRow{"beyond a 32-bit count", "2147483648", kComma, {},
                  "Значения N: «2147483648» — больше наибольшего N, 2\u00A0147\u00A0483\u00A0647."},
        LadderRow{"thirteen digits", "0000000000010", kComma, {},
                  "Значения N: «0000000000010» — больше наибольшего N, 2\u00A0147\u00A0483\u00A0647."},
        LadderRow{"nothing", " ; ", kComma, {}, "Укажите хотя бы одно значение N."},
        LadderRow{"empty", "", kComma, {}, "Укажите хотя бы одно значение N."},
        LadderRow{"too many steps", Counts(65), kComma, {}, "Значений N не больше 64, а указано 65."}),
    RowName());

// What a caller that words the refusal itself is told: the kind and the
// entry as typed.
TEST(TypedLadderProblem, NamesTheKindAndTheEntry) {
  using core::LadderProblem;
  // `entry` is the text to blame. It stays empty when nothing is wrong, and also for kEmpty and
  // kTooMany, where no single entry is at fault. The screen minus in −10 must come back as typed,
  // not turned into a hyphen.
  const struct {
    std::string typed;
    LadderProblem problem;
    std::string entry;
  } rows[] = {
      {"10; 100", LadderProblem::kNone, ""},          {"10; x", LadderProblem::kNotACount, "x"},
      {"0; 10", LadderProblem::kBelowOne, "0"},       {"−10", LadderProblem::kBelowOne, "−10"},
      {"2147483648", LadderProblem::kAboveLargest, "2147483648"},
      {" ; ", LadderProblem::kEmpty, ""},             {Counts(65), LadderProblem::kTooMany, ""},
  };
  // The typed text is added to each failure, since the rows share one test and have no names of
  // their own.
  for (const auto& row : rows) {
    const core::LadderParse parsed = core::ParseLadder(row.typed, kComma);
    EXPECT_EQ(parsed.problem, row.problem) << row.typed;
    EXPECT_EQ(parsed.entry, row.entry) << row.typed;
  }
}

}  // namespace
