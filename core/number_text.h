// Number text: reading numbers typed into the edit boxes and writing the
// answer, with the user's regional separators. Texts are UTF-8; a separator
// is one Unicode character (a no-break space U+00A0 is one character, not two
// bytes). Nothing here depends on the C library's global locale.
//
// Two variants of the rules exist, one per program; each program passes its
// own to every call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/extended.h"

namespace core {

enum class NumberVariant { Fracquad, Trigquad };

// The number format settings, written once at start-up and only read after.
// Each separator is exactly one UTF-8 encoded character.
struct FormatSettings {
  std::string DecimalSeparator = ".";
  std::string ThousandSeparator = ",";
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

// Settings from the regional values: a one-character value is used as it is;
// two or three characters give the first one in the fracquad variant and the
// default in the trigquad variant; longer or empty values give the default.
//
//   {",", "\u00A0"}, either variant     -> {",", "\u00A0"}
//   {",", "ab"}, Fracquad               -> {",", "a"}
//   {",", "ab"}, Trigquad               -> {",", ","}
//   {"", ""}, either variant            -> {".", ","}
FormatSettings FormatSettingsFrom(const RegionalNumberSymbols& symbols, NumberVariant variant);
FormatSettings GetFormatSettings(const RegionalSettingsReader& reader, NumberVariant variant);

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
//   "1.5" (decimal ","), Fracquad -> throws EConvertError
//   "1.5" (decimal ","), Trigquad -> 1.5
//   "1,000.5"                   -> throws EConvertError
Extended StrToFloat(std::string_view text, const FormatSettings& settings, NumberVariant variant);

// Text to a signed 32-bit integer, the same in both variants. Throws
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
//   6.948771147765185   -> "6.94877114776518" (Fracquad), "6.94877114776519" (Trigquad)
std::string FloatToStr(double value, const FormatSettings& settings, NumberVariant variant);

}  // namespace core
