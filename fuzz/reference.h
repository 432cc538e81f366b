// Independent statements of the number text rules, for the fuzz targets to
// hold the conversions against: separators taken from the input, the
// preparation and syntax of a float text, the integer rules, and the value of
// a decimal text read in the C locale.
#pragma once

#include <locale.h>
#include <stdlib.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/number/number_text.h"

namespace fuzz {

// Separators a user's regional settings can give: the usual ones and the
// two-byte spaces, which are one character each.
inline constexpr std::array<std::string_view, 6> kSeparators = {
    ".", ",", "\u00A0", "\u202F", "'", " "};

inline std::string_view SeparatorFrom(unsigned selector) {
  return kSeparators[selector % kSeparators.size()];
}

// Number rules with each switch set on its own, so that a run explores
// every combination. The regional length plays no part in a conversion.
inline core::NumberRules RulesFrom(bool strictSeparators, bool relativeRounding) {
  core::NumberRules rules;
  rules.strictSeparators = strictSeparators;
  rules.rounding = relativeRounding ? core::NumberRules::RoundingCorrection::Relative
                                    : core::NumberRules::RoundingCorrection::Absolute;
  return rules;
}

// Stops the run with a report; libFuzzer keeps the input that got here.
// Bytes outside printable ASCII are shown as \xNN.
[[noreturn]] inline void Fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "property broken: %s\n  text: \"", what);
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 32 && byte < 127 && ch != '\\')
      std::fputc(ch, stderr);
    else
      std::fprintf(stderr, "\\x%02X", byte);
  }
  std::fprintf(stderr, "\"\n");
  std::abort();
}

// The text the float syntax is checked on, or nothing when the text is
// refused before parsing. Strict separators refuse a text holding the
// thousands separator (unless it is the decimal one) or a "." beside another
// decimal separator; then "." stands for the first decimal separator and
// codes 0 to 32 are stripped from both ends.
inline std::optional<std::string> PreparedFloatText(std::string_view text,
                                                    const core::FormatSettings& settings,
                                                    const core::NumberRules& rules) {
  const std::string& decimal = settings.DecimalSeparator;
  const std::string& thousands = settings.ThousandSeparator;
  if (rules.strictSeparators) {
    if (thousands != decimal && text.find(thousands) != std::string_view::npos) return std::nullopt;
    if (decimal != "." && text.find('.') != std::string_view::npos) return std::nullopt;
  }
  std::string prepared(text);
  if (const std::size_t at = prepared.find(decimal); at != std::string::npos)
    prepared.replace(at, decimal.size(), ".");
  const auto blank = [](char ch) { return static_cast<unsigned char>(ch) <= 32; };
  std::size_t begin = 0;
  std::size_t end = prepared.size();
  while (begin < end && blank(prepared[begin])) ++begin;
  while (end > begin && blank(prepared[end - 1])) --end;
  return prepared.substr(begin, end - begin);
}

inline bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Sign, mantissa with at least one digit and at most one ".", optional
// exponent with at least one digit; nothing else, at most 255 characters.
inline bool IsFloatSyntax(std::string_view text) {
  if (text.size() > 255) return false;
  std::size_t at = 0;
  const auto skip_digits = [&] {
    const std::size_t from = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at - from;
  };
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  std::size_t digits = skip_digits();
  if (at < text.size() && text[at] == '.') {
    ++at;
    digits += skip_digits();
  }
  if (digits == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (skip_digits() == 0) return false;
  }
  return at == text.size();
}

// The correctly rounded extended value of a text that passed IsFloatSyntax,
// as the C library reads it in the C locale: infinity beyond the range, zero
// of the text's sign below it, whatever the size of the exponent.
inline long double CLocaleValue(const std::string& text) {
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return strtold_l(text.c_str(), nullptr, c_locale);
}

// Whether `value` is `expected` or one of its neighbours: within one unit in
// the last place of the extended value nearest to the decimal number.
inline bool WithinOneUlp(long double value, long double expected) {
  if (value == 0.0L && expected == 0.0L) return std::signbit(value) == std::signbit(expected);
  return value == expected ||
         value == std::nextafter(expected, HUGE_VALL) ||
         value == std::nextafter(expected, -HUGE_VALL);
}

// The integer rules: leading spaces and tabs, a sign, a base prefix
// ("$", "x", "X", "0x", "0X" hexadecimal, "%" binary, "&" octal), one or more
// digits of the base and nothing after them; at most 2147483647 (2147483648
// with "-") in base 10 and 32 bits in the other bases, whose bit pattern is
// read as signed and negated modulo 2^32.
inline std::optional<std::int32_t> IntegerValue(std::string_view text) {
  if (text.size() > 255) return std::nullopt;
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  unsigned base = 10;
  const std::string_view rest = text.substr(at);
  if (rest.starts_with("0x") || rest.starts_with("0X")) {
    base = 16;
    at += 2;
  } else if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) {
    base = 16;
    ++at;
  } else if (!rest.empty() && rest[0] == '%') {
    base = 2;
    ++at;
  } else if (!rest.empty() && rest[0] == '&') {
    base = 8;
    ++at;
  }
  if (at == text.size()) return std::nullopt;
  const std::uint64_t limit = base != 10 ? 0xFFFFFFFFU : negative ? 2147483648U : 2147483647U;
  std::uint64_t value = 0;
  for (; at < text.size(); ++at) {
    const char ch = text[at];
    unsigned digit = 99;
    if (IsDigit(ch)) digit = static_cast<unsigned>(ch - '0');
    else if (ch >= 'A' && ch <= 'F') digit = static_cast<unsigned>(ch - 'A' + 10);
    else if (ch >= 'a' && ch <= 'f') digit = static_cast<unsigned>(ch - 'a' + 10);
    if (digit >= base) return std::nullopt;
    value = value * base + digit;
    if (value > limit) return std::nullopt;
  }
  if (base == 10) return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(value)
                                                             : static_cast<std::int64_t>(value));
  std::uint32_t pattern = static_cast<std::uint32_t>(value);
  if (negative) pattern = 0U - pattern;
  return static_cast<std::int32_t>(pattern);
}

}  // namespace fuzz
