// The history's CSV as the windows write it and the terminal reads it back:
// its columns, and the texts typed into the boxes.
//
// After the time, a column per input box under its short name ("A", "K1",
// "функция", "N"), then the history's own columns, in this order.
//
// A text that a spreadsheet would run as a formula (it starts with =,
// +, -, @, a tab or a carriage return, and is no number) is kept text by a
// leading apostrophe; every other text is written as typed.
//
//   "=1+2"  -> "'=1+2"     "-1.5e3" -> "-1.5e3"     "- 1,5" -> "- 1,5"
//   "@sin"  -> "'@sin"     "sin"    -> "sin"        ""      -> ""
//   TypedText("'=1+2") -> "=1+2"; TypedText("'sin") -> "'sin" (typed so)
//
// A typed text that itself starts with an apostrophe before such a formula
// reads back without it; no text of a press that ended with an estimate (its
// numbers and its keyword) is one.
#pragma once

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace core {

inline constexpr std::string_view kFinishedColumn = "Время";
inline constexpr std::string_view kCountColumn = "Количество";
inline constexpr std::string_view kSeedColumn = "Зерно";
inline constexpr std::string_view kFreshSeedColumn = "Свежее зерно";  // 1, or 0 where the seed went on
inline constexpr std::string_view kEstimateColumn = "Оценка";        // every digit, with "."
inline constexpr std::string_view kStandardErrorColumn = "Стандартная ошибка";
inline constexpr std::string_view kPoleColumn = "Полюс";
inline constexpr std::string_view kSecondsColumn = "Секунды";

namespace detail {

inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Blanks, a sign, digits, points, commas and blanks, an exponent, blanks.
inline bool LooksLikeNumber(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && IsBlank(t[i])) ++i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  while (i < t.size() && (IsDigit(t[i]) || t[i] == '.' || t[i] == ',' || IsBlank(t[i]))) ++i;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    const std::size_t digits = j;
    while (j < t.size() && IsDigit(t[j])) ++j;
    if (j == digits) return false;
    i = j;
  }
  while (i < t.size() && IsBlank(t[i])) ++i;
  return i == t.size();
}

inline bool StartsLikeFormula(std::string_view t) {
  if (t.empty()) return false;
  const char first = t.front();
  return (first == '=' || first == '+' || first == '-' || first == '@' || first == '\t' || first == '\r') &&
         !LooksLikeNumber(t);
}

}  // namespace detail

// The field the history writes for a typed text (UTF-8).
inline std::string SpreadsheetText(std::string_view typed) {
  std::string field;
  if (detail::StartsLikeFormula(typed)) field += '\'';
  field += typed;
  return field;
}

// The typed text a field of the history stands for: SpreadsheetText undone.
inline std::string TypedText(std::string_view field) {
  if (field.size() > 1 && field.front() == '\'' && detail::StartsLikeFormula(field.substr(1))) {
    return std::string(field.substr(1));
  }
  return std::string(field);
}

// A number as the CSV files write it: every digit a double needs to be read
// back as itself, with ".", and a point or an exponent always, so that a
// column of whole numbers still reads as floating point.
//   3 -> "3.0"   0.1 -> "0.1"   1e300 -> "1e+300"   -2.5 -> "-2.5"
inline std::string CsvNumber(double v) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  std::string text(buffer, result.ptr);
  if (std::isfinite(v) && text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

}  // namespace core
