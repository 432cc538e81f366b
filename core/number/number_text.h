// Number text: reading numbers typed into the edit boxes and writing the
// answer, with the user's regional separators. Texts are UTF-8; a separator
// is one Unicode character (a no-break space U+00A0 is one character, not two
// bytes). Nothing here depends on the C library's global locale.
//
// Beyond the separators, a few rules differ between callers: how long a
// regional value may be, how strictly separators are read, and how the last
// digit is rounded. A caller states them once as NumberRules and passes them,
// with the separators, as one NumberFormat to every call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/extended.h"

namespace core {

// The switches in which one caller's numbers differ from another's.
struct NumberRules {
  // A regional value of 1 … regionalCharacters characters gives its first
  // character; a longer or an empty one gives the default.
  int regionalCharacters = 1;
  // StrToFloat refuses a text that holds the thousands separator, or a "."
  // when the decimal separator is another character. Otherwise the first
  // decimal separator is read as the point, and a "." is read as one too.
  bool strictSeparators = false;
  // What FloatToStr adds to the remainder it rounds off at the last digit,
  // against the error of the divisions that made it:
  enum class RoundingCorrection {
    // the remainder times epsilon, and only to a remainder below one;
    Relative,
    // epsilon itself, to any remainder that is not zero.
    Absolute,
  };
  RoundingCorrection rounding = RoundingCorrection::Absolute;

  friend bool operator==(const NumberRules&, const NumberRules&) = default;
};

// The number format settings, written once at start-up and only read after.
// Each separator is exactly one UTF-8 encoded character.
struct FormatSettings {
  std::string DecimalSeparator = ".";
  std::string ThousandSeparator = ",";
};

// Everything a conversion needs to know of its caller.
struct NumberFormat {
  FormatSettings settings;
  NumberRules rules;
};

// The raw regional values as the host reports them (UTF-8, any length; empty
// when the host has none).
struct RegionalNumberSymbols {
  std::string DecimalSymbol;
  std::string DigitGroupingSymbol;
};

// Where GetFormatSettings takes the regional values from; tests inject them.
class RegionalSettingsReader {
 public:
  virtual ~RegionalSettingsReader() = default;
  virtual RegionalNumberSymbols Read() const = 0;
};

// Settings from the regional values: a value of one character up to
// rules.regionalCharacters gives its first character; a longer or an empty
// one gives the default ("." and ",").
//
//   {",", "\u00A0"}, any rules                -> {",", "\u00A0"}
//   {",", "ab"}, regionalCharacters 3         -> {",", "a"}
//   {",", "ab"}, regionalCharacters 1         -> {",", ","}
//   {"", ""}, any rules                       -> {".", ","}
FormatSettings FormatSettingsFrom(const RegionalNumberSymbols& symbols, const NumberRules& rules);
FormatSettings GetFormatSettings(const RegionalSettingsReader& reader, const NumberRules& rules);

// Text to an extended value, correctly rounded. Throws EConvertError
// "\"<text>\" is an invalid float" for a text that is not a number (the text
// as passed, untrimmed), EOverflow for a number beyond the extended range; a
// number below the extended range gives zero of its sign. Exponents of any
// length are read without wrapping around.
//
//   "1.5"                       -> 1.5
//   " 2,5 " (decimal ",")       -> 2.5
//   "5.e3"                      -> 5000
//   "-0"                        -> -0.0
//   "1e4932"                    -> about 1e4932 (beyond double, within extended)
//   "1e4933"                    -> throws EOverflow
//   "1e-5000"                   -> 0
//   "1.5" (decimal ","), strict separators     -> throws EConvertError
//   "1.5" (decimal ","), lenient separators    -> 1.5
//   "1,000.5"                   -> throws EConvertError
Extended StrToFloat(std::string_view text, const NumberFormat& format);

// Text to a signed 32-bit integer, whatever the rules. Throws
// EConvertError "\"<text>\" is an invalid integer".
//
//   " 42"        -> 42
//   "42 "        -> throws EConvertError (trailing blanks are not skipped)
//   "$FF"        -> 255
//   "-$FFFFFFFF" -> 1
//   "2147483648" -> throws EConvertError
std::int32_t StrToInt(std::string_view text);

// Double to text with at most 15 significant digits and the regional decimal
// separator. Infinities and NaN, which the programs never pass, give "Inf",
// "-Inf" and "NaN".
//
//   0.5                 -> "0.5"
//   1.0 / 3             -> "0.33333333333333"
//   1e15                -> "1E15"
//   1.5e-7              -> "1.5E-7"
//   -0.0                -> "-0"
//   6.948771147765185   -> "6.94877114776518" (Relative correction), "6.94877114776519" (Absolute)
std::string FloatToStr(double value, const NumberFormat& format);

}  // namespace core
