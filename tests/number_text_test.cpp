/*
 * Checks the conversion between numbers and text by tables of rows: choosing the separators from
 * regional symbols, then StrToFloat, StrToInt and FloatToStr, with the errors and messages that
 * bad input gives. The two programs read and write floats by slightly different rules, so a row
 * names its rule set, gives a result for both, or states one result that both must reach. A table
 * is made of a row struct, a fixture that takes the row as its parameter, one test body that makes
 * the call and compares, and an instantiation that lists the rows and names them through RowName.
 * The tests share only constants, and the one that changes the process environment puts it back.
 */
#include "core/number/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "platform/regional_settings.h"
#include "fracquad/number_rules.h"
#include "trigquad/number_rules.h"
#include "row_name.h"

namespace {

using core::EConvertError;
using core::EOverflow;
using core::Extended;
using core::FormatSettings;

// The two programs' rule sets, as the rows call them.
constexpr core::NumberRules kFracquad = fracquad::kNumberRules;
constexpr core::NumberRules kTrigquad = trigquad::kNumberRules;

// The decimal separator comes first, the thousands separator second. S3 is S1 with the two
// swapped, and S2 has a thousands separator of more than one byte. The order S1, S2, S3 is also
// the column order of SeparatorRow.
const FormatSettings kS1{".", ","};
const FormatSettings kS2{",", "\u00A0"};
const FormatSettings kS3{",", "."};

// Anything that is not kFracquad is called trigquad, so a third rule set would be mislabelled in
// the failure traces until it is added here.
const char* VariantName(core::NumberRules variant) { return variant == kFracquad ? "fracquad" : "trigquad"; }

// Within one unit in the last place of the extended value nearest to the
// decimal number, with the sign of zero.
testing::AssertionResult NearExtended(Extended actual, Extended expected) {
  // Zero and minus zero compare equal, so the difference tested below cannot tell them apart. Rows
  // such as "-0" need this separate look at the sign bit.
  if (std::signbit(actual) != std::signbit(expected))
    return testing::AssertionFailure() << "sign differs";
  // The gap is taken upwards from the magnitude, so it stays positive for negative values. For an
  // expected zero it is the smallest subnormal, which leaves practically no tolerance there.
  const Extended ulp = std::nextafter(std::fabs(expected), INFINITY) - std::fabs(expected);
  // A NaN result fails here, because a comparison with NaN is false.
  if (std::fabs(actual - expected) <= ulp) return testing::AssertionSuccess();
  // The message narrows both values to double, so two extended values that differ only in their
  // last bits can print alike.
  return testing::AssertionFailure() << static_cast<double>(actual) << " is not "
                                     << static_cast<double>(expected);
}

// ---------------------------------------------------------------------------
// Format settings

struct SettingsRow {
  std::string name;
  // What the host would report, before the rules decide whether a symbol is usable; it may be
  // empty or several characters long.
  core::RegionalNumberSymbols symbols;
  core::NumberRules variant;
  // Both separators are compared, so a row has to state the one it is not about as well.
  FormatSettings expected;
};

class FormatSettingsTest : public testing::TestWithParam<SettingsRow> {};

// The symbols come from the row, so the result does not depend on the settings of the machine that
// runs the test.
TEST_P(FormatSettingsTest, TakesTheRegionalValueOrTheDefault) {
  const SettingsRow& row = GetParam();
  const FormatSettings settings = core::FormatSettingsFrom(row.symbols, row.variant);
  EXPECT_EQ(settings.DecimalSeparator, row.expected.DecimalSeparator);
  EXPECT_EQ(settings.ThousandSeparator, row.expected.ThousandSeparator);
}

// The rows pin down how many characters a symbol may have. Fracquad accepts up to three and keeps
// the first, so "ab" gives "a" and "abcd" gives the default; trigquad accepts exactly one. The
// defaults are "." and ",". Each symbol is judged by itself, so {",", "ab"} under trigquad keeps
// its decimal "," and gets the default "," for thousands too: the two separators can end up equal.
INSTANTIATE_TEST_SUITE_P(
    Rows, FormatSettingsTest,
    testing::Values(
        SettingsRow{"OneCharacterFracquad", {",", "\u00A0"}, kFracquad, {",", "\u00A0"}},
        SettingsRow{"OneCharacterTrigquad", {",", "\u00A0"}, kTrigquad, {",", "\u00A0"}},
        // Three bytes but one character: the trigquad buffer of one
        // character takes it.
        SettingsRow{"ThreeByteCharacterIsOneCharacterTrigquad", {".", "\u202F"}, kTrigquad, {".", "\u202F"}},
        SettingsRow{"TwoCharactersGiveTheFirstFracquad", {",", "ab"}, kFracquad, {",", "a"}},
        SettingsRow{"TwoCharactersGiveTheDefaultTrigquad", {",", "ab"}, kTrigquad, {",", ","}},
        SettingsRow{"ThreeCharactersGiveTheFirstFracquad", {"abc", "\u00A0\u00A0\u00A0"}, kFracquad,
                    {"a", "\u00A0"}},
        SettingsRow{"ThreeCharactersGiveTheDefaultTrigquad", {"abc", "xyz"}, kTrigquad, {".", ","}},
        // Four characters do not fit the fracquad buffer either.
        SettingsRow{"FourCharactersGiveTheDefaultFracquad", {"abcd", "wxyz"}, kFracquad, {".", ","}},
        SettingsRow{"FourCharactersGiveTheDefaultTrigquad", {"abcd", "wxyz"}, kTrigquad, {".", ","}},
        SettingsRow{"EmptyGivesTheDefaultFracquad", {"", ""}, kFracquad, {".", ","}},
        SettingsRow{"EmptyGivesTheDefaultTrigquad", {"", ""}, kTrigquad, {".", ","}}),
    RowName{});

struct FixedReader final : core::RegionalSettingsReader {
  // One symbol of one character and one of two: the first is good under both rule sets, while the
  // second separates them, "x" for fracquad and the default "," for trigquad.
  core::RegionalNumberSymbols Read() const override { return {",", "xy"}; }
};

TEST(GetFormatSettings, ReadsThroughTheReader) {
  const FixedReader reader;
  const FormatSettings fracquad = core::GetFormatSettings(reader, kFracquad);
  EXPECT_EQ(fracquad.DecimalSeparator, ",");
  EXPECT_EQ(fracquad.ThousandSeparator, "x");
  EXPECT_EQ(core::GetFormatSettings(reader, kTrigquad).ThousandSeparator, ",");
}

// The C locale exists on every host: it has "." and no digit grouping.
TEST(HostRegionalSettings, CLocaleGivesThePointAndTheDefaultGrouping) {
  const char* saved = std::getenv("LC_ALL");
  // The text is copied before setenv runs, since changing the variable may invalidate the pointer
  // that getenv returned. After that, saved is only tested for null.
  const std::string previous = saved ? saved : "";
  // LC_ALL takes precedence over the other locale variables, so setting it alone is enough. The
  // last argument lets it replace a value already present.
  setenv("LC_ALL", "C", 1);
  const core::RegionalNumberSymbols symbols = platform::HostRegionalSettings().Read();
  // The environment is restored before the expectations, so later tests see what they would have
  // seen without this one. A variable that was not set is removed again rather than left empty, as
  // the two are different states.
  if (saved)
    setenv("LC_ALL", previous.c_str(), 1);
  else
    unsetenv("LC_ALL");
  EXPECT_EQ(symbols.DecimalSymbol, ".");
  const FormatSettings settings = core::FormatSettingsFrom(symbols, kFracquad);
  EXPECT_EQ(settings.DecimalSeparator, ".");
  EXPECT_EQ(settings.ThousandSeparator, ",");
}

// ---------------------------------------------------------------------------
// StrToFloat under the three regional settings

struct SeparatorRow {
  // One text with its six outcomes, so that a row shows side by side where the two rule sets part.
  std::string name;
  std::string text;
  // fracquad S1, trigquad S1, fracquad S2, trigquad S2, fracquad S3, trigquad S3;
  // no value is the conversion error.
  std::optional<double> results[6];
};

class StrToFloatSeparatorTest : public testing::TestWithParam<SeparatorRow> {};

TEST_P(StrToFloatSeparatorTest, FollowsTheVariantsRules) {
  const SeparatorRow& row = GetParam();
  const FormatSettings* settings[3] = {&kS1, &kS2, &kS3};
  // The column number holds both choices: half of it selects the settings, its parity the rule
  // set. Column 3, for example, gives 3 / 2 = 1, which is S2, and 3 % 2 = 1, which is trigquad. A
  // change to the order in SeparatorRow must be made here too.
  for (int column = 0; column < 6; ++column) {
    const FormatSettings& s = *settings[column / 2];
    const core::NumberRules variant = column % 2 == 0 ? kFracquad : kTrigquad;
    SCOPED_TRACE(std::string(VariantName(variant)) + " S" + std::to_string(column / 2 + 1));
    const std::optional<double>& expected = row.results[column];
    if (expected) {
      // Exact equality is sound because the expected values in the table, such as 0.5 and 2.5, are
      // exact in binary and widen to extended unchanged.
      EXPECT_EQ(core::StrToFloat(row.text, {s, variant}), static_cast<Extended>(*expected));
    } else {
      EXPECT_THROW(core::StrToFloat(row.text, {s, variant}), EConvertError);
    }
  }
}

// Short enough to keep the table columns readable. It converts to an empty optional of any type,
// so the tables of doubles and of integers both use it.
const std::nullopt_t err = std::nullopt;

// Trigquad takes a point under all three settings, even in S3 where it is the thousands separator,
// and also takes the regional separator. Fracquad takes only the regional one, so "1.5" fails for
// it in S2 and S3. Grouping fails everywhere: in trigquad S2, "1.000,5" becomes "1.000.5", which
// has two points.
INSTANTIATE_TEST_SUITE_P(
    Rows, StrToFloatSeparatorTest,
    testing::Values(
        SeparatorRow{"PointDecimal", "1.5", {1.5, 1.5, err, 1.5, err, 1.5}},
        SeparatorRow{"CommaDecimal", "1,5", {err, err, 1.5, 1.5, 1.5, 1.5}},
        SeparatorRow{"CommaDecimalWithBlanks", " 2,5 ", {err, err, 2.5, 2.5, 2.5, 2.5}},
        SeparatorRow{"PointDecimalWithBlanks", " 2.5 ", {2.5, 2.5, err, 2.5, err, 2.5}},
        // Grouped digits are never accepted; in trigquad S3 the first ","
        // becomes "." and the text has two points.
        SeparatorRow{"GroupedWithCommas", "1,000.5", {err, err, err, err, err, err}},
        SeparatorRow{"GroupedWithPoints", "1.000,5", {err, err, err, err, err, err}},
        SeparatorRow{"BothSeparators", "1,5.3", {err, err, err, err, err, err}},
        SeparatorRow{"PointFractionOnly", ".5", {0.5, 0.5, err, 0.5, err, 0.5}},
        SeparatorRow{"CommaFractionOnly", ",5", {err, err, 0.5, 0.5, 0.5, 0.5}},
        // The no-break space is refused by fracquad as the thousands
        // separator, and is not a blank that trimming removes.
        SeparatorRow{"NoBreakSpaceInside", "1\u00A0000", {err, err, err, err, err, err}}),
    RowName{});

// ---------------------------------------------------------------------------
// StrToFloat rows that do not depend on the separators

enum class Outcome { Value, ConvertError, Overflow };

// The value counts only when the outcome is Value; for the two error outcomes it stays at zero and
// the test does not read it.
struct FloatRow {
  std::string name;
  std::string text;
  Outcome outcome;
  Extended value = 0.0L;
};

// This helper and the two after it fix the outcome by their name, so a table row cannot combine an
// error with an expected value.
FloatRow Value(std::string name, std::string text, Extended value) {
  return {std::move(name), std::move(text), Outcome::Value, value};
}
FloatRow Invalid(std::string name, std::string text) {
  return {std::move(name), std::move(text), Outcome::ConvertError};
}
FloatRow Overflow(std::string name, std::string text) {
  return {std::move(name), std::move(text), Outcome::Overflow};
}

class StrToFloatTest : public testing::TestWithParam<FloatRow> {};

// Only S1 is used, where the point is the decimal separator for both rule sets, so a single
// expected result serves both.
TEST_P(StrToFloatTest, InBothVariants) {
  const FloatRow& row = GetParam();
  for (const core::NumberRules variant : {kFracquad, kTrigquad}) {
    SCOPED_TRACE(VariantName(variant));
    switch (row.outcome) {
      case Outcome::Value:
        // Compared within one unit in the last place rather than for equality, so a conversion may
        // differ in the last bit but not in the sign of zero.
        EXPECT_TRUE(NearExtended(core::StrToFloat(row.text, {kS1, variant}), row.value));
        break;
      case Outcome::ConvertError:
        EXPECT_THROW(core::StrToFloat(row.text, {kS1, variant}), EConvertError);
        break;
      case Outcome::Overflow:
        // Well-formed text that is too large has an error of its own. Only the upper end throws:
        // 1e4933 lies above the largest extended value, about 1.19e4932, while 1e-5000 is too
        // small to hold and is expected to give zero.
        EXPECT_THROW(core::StrToFloat(row.text, {kS1, variant}), EOverflow);
        break;
    }
  }
}

// Parentheses select the constructor that takes a count and a character; braces would be read as a
// list of characters. The length rows rest on these counts: "1." and 253 zeros make 255
// characters, which is accepted, and one zero more makes 256, which is refused.
std::string Repeat(char ch, std::size_t count) { return std::string(count, ch); }

// The exponent rows can be checked by hand. In "0." with 200 zeros and "1e5100" the 1 is the 201st
// decimal, so the value is 10^(5100-201) = 1e4899, although 5100 alone is out of range. A 1 with
// 200 zeros and "e-5100" is 10^(200-5100) = 1e-4900. The exponent 4294967297 is 2^32 + 1: cut to
// 32 bits it would be 1, and the text would pass for 10 instead of overflowing.
INSTANTIATE_TEST_SUITE_P(
    Rows, StrToFloatTest,
    testing::Values(
        Value("TrailingPoint", "5.", 5.0L), Value("TrailingPointWithExponent", "5.e3", 5000.0L),
        Value("SignedFractionWithExponent", "-.5e2", -50.0L), Value("NegativeExponent", "1E-3", 0.001L),
        Value("PlusSign", "+7", 7.0L), Value("NegativeZero", "-0", -0.0L),
        // Digits beyond double precision still count in extended.
        Value("ExtendedPrecision", "1.00000000000000000010842021724855044", 1.0L + 0x1p-63L),
        Value("BlankAndTabAtTheEnds", " 3.25\t", 3.25L), Value("ControlCharactersAtTheEnds", "\n\x01" "3.25\r\x1F", 3.25L),
        Invalid("Empty", ""), Invalid("Blank", " "), Invalid("SignOnly", "+"), Invalid("MinusOnly", "-"),
        Invalid("PointOnly", "."), Invalid("ExponentWithoutMantissa", "e5"), Invalid("ExponentWithoutDigits", "1e"),
        Invalid("ExponentSignWithoutDigits", "1e+"), Invalid("BlankInside", "1 000"), Invalid("TwoPoints", "1.2.3"),
        Invalid("Hexadecimal", "0x10"), Invalid("Infinity", "Inf"), Invalid("NotANumber", "NaN"),
        Invalid("Underscore", "1_000"), Invalid("TabInside", "3.2\t5"), Invalid("SignAfterBlank", "- 1"),
        // The limit counts the text after its blanks are removed.
        Value("LongestNumber", "1." + Repeat('0', 253), 1.0L),
        Value("LongestNumberWithBlanks", Repeat(' ', 20) + "1." + Repeat('0', 253) + Repeat(' ', 20), 1.0L),
        Invalid("NumberOneTooLong", "1." + Repeat('0', 254)),
        // Beyond double but within extended; the caller's store overflows.
        Value("BeyondDouble", "1e4932", 1e4932L), Value("BeyondDoubleBelow", "1e-400", 1e-400L),
        Overflow("BeyondExtended", "1e4933"), Overflow("BeyondExtendedNegative", "-1e4933"),
        Value("BelowExtended", "1e-5000", 0.0L), Value("ZeroWithHugeExponent", "0e5000", 0.0L),
        // Long mantissas shift the exponent: the value is what counts.
        Value("SmallMantissaHugeExponent", "0." + Repeat('0', 200) + "1e5100", 1e4899L),
        Value("LongMantissaTinyExponent", "1" + Repeat('0', 200) + "e-5100", 1e-4900L),
        // Exponents of 2^32 and more must neither wrap around nor take long.
        Overflow("ExponentOf2To32Plus1", "1e4294967297"), Value("NegativeExponentOf2To32Minus1", "1e-4294967295", 0.0L),
        Overflow("ExponentOf250Digits", "1e" + Repeat('9', 250)),
        Value("NegativeExponentOf250Digits", "-1e-" + Repeat('9', 250), -0.0L),
        Value("ZeroMantissaExponentOf250Digits", "0.0e" + Repeat('9', 250), 0.0L)),
    RowName{});

struct BlankThousandsRow {
  std::string name;
  std::string text;
  // The rule sets disagree on the same text here, so a row names its own instead of running under
  // both.
  core::NumberRules variant;
  std::optional<double> result;
};

class BlankThousandsTest : public testing::TestWithParam<BlankThousandsRow> {};

// fracquad looks for the thousands separator before the blanks are trimmed.
TEST_P(BlankThousandsTest, FracquadRefusesEveryBlank) {
  const BlankThousandsRow& row = GetParam();
  // The thousands separator is the very blank that trimming removes, so the result shows which
  // step comes first. For " 2,5" fracquad meets the separator and refuses the text, while trigquad
  // trims it, turns "," into "." and reads 2.5.
  const FormatSettings settings{",", " "};
  if (row.result)
    EXPECT_EQ(core::StrToFloat(row.text, {settings, row.variant}), static_cast<Extended>(*row.result));
  else
    EXPECT_THROW(core::StrToFloat(row.text, {settings, row.variant}), EConvertError);
}

// The two rows without a blank are the control: they show that the blank causes the refusal and
// not the unusual settings.
INSTANTIATE_TEST_SUITE_P(Rows, BlankThousandsTest,
                         testing::Values(BlankThousandsRow{"LeadingBlankFracquad", " 2,5", kFracquad, err},
                                         BlankThousandsRow{"TrailingBlankFracquad", "2,5 ", kFracquad, err},
                                         BlankThousandsRow{"NoBlankFracquad", "2,5", kFracquad, 2.5},
                                         BlankThousandsRow{"LeadingBlankTrigquad", " 2,5", kTrigquad, 2.5},
                                         BlankThousandsRow{"TrailingBlankTrigquad", "2,5 ", kTrigquad, 2.5},
                                         BlankThousandsRow{"NoBlankTrigquad", "2,5", kTrigquad, 2.5}),
                         RowName{});

// A separator of several bytes is one character and is replaced whole.
TEST(StrToFloat, MultiByteDecimalSeparator) {
  for (const core::NumberRules variant : {kFracquad, kTrigquad}) {
    // If only one byte of the separator were replaced, the rest would be left between the digits
    // and the number would be refused.
    EXPECT_EQ(core::StrToFloat("2\u00A05", {{"\u00A0", ","}, variant}), 2.5L);
    // Sign, blanks at both ends, separator and exponent together: the text reads as -2.5e1, which
    // is -25.
    EXPECT_EQ(core::StrToFloat(" -2\u202F" "5e1 ", {{"\u202F", ","}, variant}), -25.0L);
    EXPECT_THROW(core::StrToFloat("2\u00A05\u00A05", {{"\u00A0", ","}, variant}), EConvertError);
  }
}

// ---------------------------------------------------------------------------
// Error messages repeat the text as passed

struct MessageRow {
  std::string name;
  std::string text;
  // Settings and rule set belong to the row because they decide at which step the conversion gives
  // up, and the message must be the same kind at each.
  FormatSettings settings;
  core::NumberRules variant;
  std::string message;
};

class FloatMessageTest : public testing::TestWithParam<MessageRow> {};

TEST_P(FloatMessageTest, RepeatsTheTextAsPassed) {
  const MessageRow& row = GetParam();
  // The error is caught by hand because its message has to be examined, which EXPECT_THROW does
  // not allow.
  try {
    core::StrToFloat(row.text, {row.settings, row.variant});
    // Reached only when the conversion returned. It records the failure and leaves the test; an
    // error of another type passes the catch and is reported by the framework.
    FAIL() << "no error";
  } catch (const EConvertError& error) {
    EXPECT_EQ(error.Message(), row.message);
  }
}

// The rows fail at different steps: on a refused thousands separator, on the syntax after trimming
// and replacing, and on empty text. The quotes belong to the message, and the blanks inside them
// show that the original text is quoted, not the working copy.
INSTANTIATE_TEST_SUITE_P(
    Rows, FloatMessageTest,
    testing::Values(MessageRow{"Untrimmed", " 1,5x", kS1, kFracquad, "\" 1,5x\" is an invalid float"},
                    MessageRow{"Empty", "", kS1, kTrigquad, "\"\" is an invalid float"},
                    // The "," had already become "." when the syntax failed.
                    MessageRow{"BeforeTheSeparatorWasReplaced", " 1,5,3 ", kS2, kTrigquad,
                               "\" 1,5,3 \" is an invalid float"},
                    MessageRow{"RefusedThousandsSeparator", "1\u00A0000", kS2, kFracquad,
                               "\"1\u00A0000\" is an invalid float"}),
    RowName{});

// The blank after the number is what fails here, as a leading one is skipped. The message still
// shows both.
TEST(StrToInt, MessageRepeatsTheTextAsPassed) {
  try {
    core::StrToInt(" 42 ");
    FAIL() << "no error";
  } catch (const EConvertError& error) {
    EXPECT_EQ(error.Message(), "\" 42 \" is an invalid integer");
  }
}

// ---------------------------------------------------------------------------
// StrToInt

struct IntRow {
  std::string name;
  std::string text;
  // No value means the conversion error. Numbers out of range are in this group too, as StrToInt
  // is not expected to report them by a separate overflow error.
  std::optional<std::int32_t> result;
};

class StrToIntTest : public testing::TestWithParam<IntRow> {};

// StrToInt takes neither settings nor a rule set, so a row runs once.
TEST_P(StrToIntTest, Converts) {
  const IntRow& row = GetParam();
  if (row.result)
    EXPECT_EQ(core::StrToInt(row.text), *row.result);
  else
    EXPECT_THROW(core::StrToInt(row.text), EConvertError);
}

// The prefixes "$", "x" and "0x" mean hexadecimal, "%" binary and "&" octal, so "&17" is 8 + 7 =
// 15. Decimal text must fit the signed range, but hexadecimal may fill all 32 bits: "$FFFFFFFF" is
// -1, and a minus sign before it gives 1. Negating "$80000000" wraps back to the smallest integer.
// The length limit is 255 characters: 253 blanks and "42" pass, and one blank more fails.
INSTANTIATE_TEST_SUITE_P(
    Rows, StrToIntTest,
    testing::Values(
        IntRow{"Plain", "42", 42}, IntRow{"LeadingBlank", " 42", 42}, IntRow{"PlusSign", "+42", 42},
        IntRow{"LeadingZeros", "0042", 42}, IntRow{"LeadingTab", "\t42", 42},
        IntRow{"TrailingBlank", "42 ", err}, IntRow{"BlankInside", "4 2", err}, IntRow{"Decimals", "42.0", err},
        IntRow{"Exponent", "1e3", err}, IntRow{"Empty", "", err}, IntRow{"Blank", " ", err},
        IntRow{"MinusOnly", "-", err}, IntRow{"PlusOnly", "+", err}, IntRow{"DollarOnly", "$", err},
        IntRow{"ZeroXOnly", "0x", err}, IntRow{"XOnly", "x", err},
        // Only blanks and tabs are skipped, and only before the number.
        IntRow{"LeadingNewline", "\n42", err}, IntRow{"BlankAfterSign", "- 42", err},
        IntRow{"NegativeZero", "-0", 0}, IntRow{"Zero", "0", 0},
        IntRow{"Largest", "2147483647", 2147483647}, IntRow{"OneAboveLargest", "2147483648", err},
        IntRow{"Smallest", "-2147483648", INT32_MIN}, IntRow{"OneBelowSmallest", "-2147483649", err},
        // Twenty digits would wrap a 64-bit accumulator that is not checked.
        IntRow{"FarTooLarge", "99999999999999999999", err},
        IntRow{"Dollar", "$FF", 255}, IntRow{"LowerX", "x1F", 31}, IntRow{"UpperXLowerDigit", "X1f", 31},
        IntRow{"ZeroX", "0x1F", 31}, IntRow{"ZeroUpperX", "0X1F", 31}, IntRow{"SignedHex", "+$ff", 255},
        IntRow{"Binary", "%101", 5}, IntRow{"Octal", "&17", 15}, IntRow{"NotOctal", "&8", err},
        IntRow{"NotBinary", "%2", err}, IntRow{"HexDigitInDecimal", "1F", err},
        IntRow{"HexLargestPositive", "$7FFFFFFF", 2147483647}, IntRow{"HexSignBit", "$80000000", INT32_MIN},
        IntRow{"HexAllOnes", "$FFFFFFFF", -1}, IntRow{"HexBeyond32Bits", "$100000000", err},
        IntRow{"HexLeadingZeros", "$000000000FF", 255}, IntRow{"NegativeHex", "-$10", -16},
        IntRow{"NegativeHexAllOnes", "-$FFFFFFFF", 1}, IntRow{"NegativeHexSignBit", "-$80000000", INT32_MIN},
        // The limit counts the text as passed, blanks included.
        IntRow{"LongestText", std::string(253, ' ') + "42", 42},
        IntRow{"TextOneTooLong", std::string(254, ' ') + "42", err},
        IntRow{"LongestZeros", std::string(253, '0') + "42", 42}),
    RowName{});

// ---------------------------------------------------------------------------
// FloatToStr

struct TextRow {
  std::string name;
  double value;
  // The two texts are equal in all rows but CorrectionsDiffer, where the last digits are 18 for
  // fracquad and 19 for trigquad.
  std::string fracquad;
  std::string trigquad;
};

class FloatToStrTest : public testing::TestWithParam<TextRow> {};

TEST_P(FloatToStrTest, WritesTheVariantsText) {
  const TextRow& row = GetParam();
  EXPECT_EQ(core::FloatToStr(row.value, {kS1, kFracquad}), row.fracquad);
  EXPECT_EQ(core::FloatToStr(row.value, {kS1, kTrigquad}), row.trigquad);
}

// The rows mark where plain notation ends. Fifteen integer digits stay plain and 1e15 becomes
// "1E15"; a minus sign uses up one place, so -1e14 already becomes "-1E14". At the small end
// 0.00001 is plain and the next double below it is not. For 0.000012345678901234567 fifteen
// decimals are 0.000012345678901; cutting the last leaves a zero at the end, which is dropped,
// giving "0.0000123456789".
INSTANTIATE_TEST_SUITE_P(
    Rows, FloatToStrTest,
    testing::Values(
        TextRow{"Half", 0.5, "0.5", "0.5"},
        // Fifteen decimals, the fifteenth cut off rather than rounded.
        TextRow{"OneThird", 1.0 / 3, "0.33333333333333", "0.33333333333333"},
        TextRow{"TwoThirds", 2.0 / 3, "0.66666666666666", "0.66666666666666"},
        TextRow{"Decimals", 12345.678, "12345.678", "12345.678"},
        TextRow{"Pi", 3.141592653589793, "3.14159265358979", "3.14159265358979"},
        TextRow{"FifteenIntegerDigitsRounded", 123456789012345.6, "123456789012346", "123456789012346"},
        TextRow{"FifteenNines", 999999999999999.0, "999999999999999", "999999999999999"},
        TextRow{"SixteenIntegerDigits", 1e15, "1E15", "1E15"},
        TextRow{"NegativeFourteenNines", -99999999999999.0, "-99999999999999", "-99999999999999"},
        // The "-" counts towards the separator's position.
        TextRow{"NegativeFifteenIntegerDigits", -1e14, "-1E14", "-1E14"},
        TextRow{"Large", 1e20, "1E20", "1E20"}, TextRow{"Small", 1.5e-7, "1.5E-7", "1.5E-7"},
        TextRow{"SmallValueThreshold", 0.00001, "0.00001", "0.00001"},
        TextRow{"BelowSmallValueThreshold", std::nextafter(0.00001, 0.0), "1E-5", "1E-5"},
        // Scaled to just below one tenth, the fraction is not scaled again.
        TextRow{"FifteenNinesBelowThreshold", 9.99999999999999e-6, "1E-5", "1E-5"},
        TextRow{"ThreeDigitsBelowThreshold", 9.99e-6, "9.99E-6", "9.99E-6"},
        TextRow{"FifteenDecimalsAboveThreshold", 0.000012345678901234567, "0.0000123456789", "0.0000123456789"},
        TextRow{"NegativeInteger", -2.0, "-2", "-2"}, TextRow{"Hundred", 100.0, "100", "100"},
        TextRow{"Zero", 0.0, "0", "0"}, TextRow{"NegativeZero", -0.0, "-0", "-0"},
        TextRow{"NegativeLarge", -1.5e300, "-1.5E300", "-1.5E300"},
        // The further digits lie just below a rounding boundary, where the
        // two corrections part.
        TextRow{"CorrectionsDiffer", 6.948771147765185, "6.94877114776518", "6.94877114776519"},
        TextRow{"JustBelowOne", 1.0 - 0x1p-53, "1", "1"},
        TextRow{"LargestDouble", DBL_MAX, "1.79769313486232E308", "1.79769313486232E308"},
        TextRow{"SmallestDouble", 0x1p-1074, "4.94065645841247E-324", "4.94065645841247E-324"}),
    RowName{});

// The regional decimal separator is written in place of ".", whole.
TEST(FloatToStr, WritesTheRegionalSeparator) {
  for (const core::NumberRules variant : {kFracquad, kTrigquad}) {
    EXPECT_EQ(core::FloatToStr(0.5, {kS2, variant}), "0,5");
    EXPECT_EQ(core::FloatToStr(1.5e-7, {kS2, variant}), "1,5E-7");
    // The thousands separator is set to "," yet does not appear: the integer part is written
    // without grouping, which is also the only form StrToFloat accepts.
    EXPECT_EQ(core::FloatToStr(-12345.678, {{"\u00A0", ","}, variant}), "-12345\u00A0" "678");
    // A whole number gets no separator at all, so there is nothing to replace.
    EXPECT_EQ(core::FloatToStr(100.0, {{"\u00A0", ","}, variant}), "100");
  }
}

// Never passed by the programs; they must not hang the digit generator.
TEST(FloatToStr, NonFiniteValues) {
  // These texts go one way only, since StrToFloat refuses "Inf" and "NaN" as invalid floats.
  EXPECT_EQ(core::FloatToStr(INFINITY, {kS1, kFracquad}), "Inf");
  EXPECT_EQ(core::FloatToStr(-INFINITY, {kS1, kTrigquad}), "-Inf");
  EXPECT_EQ(core::FloatToStr(NAN, {kS1, kFracquad}), "NaN");
}

}  // namespace
