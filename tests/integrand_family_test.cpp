/*
 * Checks how an integrand family's keywords are joined into a phrase: commas between the earlier
 * ones, the given joining words before the last. Each case builds its phrase while the parameters
 * are made, so the test body only compares strings. Real families cover three and four keywords,
 * small local tables the shorter lists.
 */
#include "core/integral/integrand_family.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "fracquad/integrand.h"
#include "row_name.h"
#include "trigquad/integrand.h"

namespace {

struct WordsCase {
  const char* name;
  std::string words;
  std::string expected;
};

class KeywordsInWords : public testing::TestWithParam<WordsCase> {};

TEST_P(KeywordsInWords, ListTheTable) { EXPECT_EQ(GetParam().words, GetParam().expected); }

struct One {};
using OneRow = core::IntegrandRow<One, int>;
int Zero(const One&) { return 0; }
constexpr OneRow kOneRow[] = {{"sin", &Zero, nullptr, nullptr}};
// Two keywords take the joining words and no comma; with the single row above, the joining words
// must not appear at all.
constexpr OneRow kTwoRows[] = {{"sin", &Zero, nullptr, nullptr}, {"cos", &Zero, nullptr, nullptr}};

INSTANTIATE_TEST_SUITE_P(
    Rows, KeywordsInWords,
    testing::Values(WordsCase{"fracquad in Russian", fracquad::kKeywordsInWords, "sin, cos или tg"},
                    WordsCase{"trigquad in Russian", trigquad::kKeywordsInWords, "sin, cos, tg или ctg"},
                    WordsCase{"trigquad in English", core::KeywordsInWords(trigquad::kFamily, " or "),
                              "sin, cos, tg or ctg"},
                    WordsCase{"two rows", core::KeywordsInWords(kTwoRows, " или "), "sin или cos"},
                    WordsCase{"one row", core::KeywordsInWords(kOneRow, " или "), "sin"}),
    RowName());

}  // namespace
