/*
 * Turns the figures of a press into text. Numbers are written by std::to_chars with a point, then
 * take the decimal separator of the settings, and the sign U+2212 comes in as a last step over the
 * finished text. ShowEstimate does the central work: it derives one digit place from the standard
 * error and rounds the estimate and the interval's ends to it, and ShownEstimate and
 * EstimateWithError only dress its result. PressReadout puts the sentence together around that.
 * The functions keep no state between calls.
 */
#include "core/readout/press_readout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "core/number/decimal_places.h"

namespace core {
namespace {

using decimal::FitsDouble;
using decimal::RoundAtPlace;

constexpr double kDoubleMax = std::numeric_limits<double>::max();
// Numbers from here on, or with a digit place below the next, are written in
// exponent form.
constexpr Extended kFixedLimit = 1e15L;
// Compared with the place of the error's second digit, not with the size of the estimate: an error
// of 2.5e-9 has its second digit at 10^-10 and stays in fixed form, one of 2.5e-10 moves the whole
// readout to exponent form.
constexpr int kLowestFixedPlace = -10;
// A decimal of up to 15 significant digits survives the way through a double and back; a sixteenth
// may already be noise.
constexpr int kMostDigits = 15;

// The C-locale text std::to_chars writes, with the decimal separator for
// its point.
std::string WithSeparator(std::string_view text, const FormatSettings& settings) {
  // The separator is a string and may take several bytes in UTF-8, so the result can outgrow the
  // text; the two spare bytes merely save a reallocation.
  std::string result;
  result.reserve(text.size() + 2);
  for (const char ch : text) {
    if (ch == '.') {
      result += settings.DecimalSeparator;
    } else {
      result += ch;
    }
  }
  return result;
}

// Rewrites to_chars' exponent, "e+20" or "e-07", as "E20" or "E-7".
std::string ExponentForm(std::string_view scientific, const FormatSettings& settings) {
  // The text must hold an 'e'. to_chars follows it with a sign and at least two digits, which is
  // why the first character can be taken as the sign; the loop below keeps one digit, so "e+00"
  // ends as "E0".
  const std::size_t e = scientific.find('e');
  std::string result = WithSeparator(scientific.substr(0, e), settings);
  std::string_view exponent = scientific.substr(e + 1);
  result += 'E';
  if (exponent.front() == '-') result += '-';
  exponent.remove_prefix(1);
  while (exponent.size() > 1 && exponent.front() == '0') exponent.remove_prefix(1);
  result += exponent;
  return result;
}

std::string ToChars(double v, std::chars_format format, int precision) {
  // The largest double has 309 digits before the point in fixed form, so 400 characters leave room
  // for a sign, the point and 89 decimals, far more than the callers here ask for.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, format, precision);
  return std::string(buffer, result.ptr);
}

// The exponent of a text in to_chars' scientific form.
int ExponentIn(std::string_view scientific) {
  int exponent = 0;
  const char* start = scientific.data() + scientific.find('e') + 1;
  // std::from_chars reads a leading '-' but stops at a '+', and would leave the exponent at 0.
  if (*start == '+') ++start;
  std::from_chars(start, scientific.data() + scientific.size(), exponent);
  return exponent;
}

// The decimal exponent of v's first digit.
int ExponentOf(double v) { return ExponentIn(ToChars(v, std::chars_format::scientific, 16)); }

// Drops the trailing zeros of a fraction, and with them a lone point.
void DropTrailingZeros(std::string& text) {
  // Without a point the zeros carry value: "100" must not shrink to "1".
  if (text.find('.') == std::string::npos) return;
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
}

// v, already rounded to a multiple of 10^place, written down to that place.
std::string AtPlace(Extended rounded, int place, bool fixed, const FormatSettings& settings) {
  // A value at the top of the double range may round beyond it.
  const double v =
      FitsDouble(rounded) ? static_cast<double>(rounded) : std::copysign(kDoubleMax, static_cast<double>(rounded));
  // A place of -4 gives four decimals. A place above the units gives none, since the rounding has
  // already put zeros there: 12345.6 at place 1 is 12350.
  if (fixed) return WithSeparator(ToChars(v, std::chars_format::fixed, std::max(0, -place)), settings);
  // Zero has no first digit to count places from, and in exponent form it would show a row of
  // empty decimals. The sign of a negative zero goes too.
  if (v == 0.0) return "0";
  // The double nearest 1E-12 lies just below it: its exponent is the one of
  // its rounded digits.
  const auto scientific = [&](int exponent) {
    // The distance from the first digit to the place is the number of decimals: 1.5e20 at place 17
    // gets three, "1.500e+20". The upper bound keeps the text to 15 significant digits.
    return ToChars(v, std::chars_format::scientific, std::clamp(exponent - place, 0, kMostDigits - 1));
  };
  std::string text = scientific(ExponentOf(v));
  // Rounding can lift the first digit one place up, and then one more decimal is due. For 1E-12 at
  // place -13 the stored double starts at 10^-13, so the first pass writes "1e-12" with no
  // decimals; the second writes "1.0e-12".
  if (const int carried = ExponentIn(text); carried != ExponentOf(v)) text = scientific(carried);
  return ExponentForm(text, settings);
}

// The numbers of a readout, as texts.
using Shown = EstimateDigits;

Shown ShowEstimate(double estimate, const std::optional<Extended>& standardError, const FormatSettings& settings) {
  Shown shown;
  // This 15-digit text stands in the early returns below; a known error replaces it with the
  // rounded one.
  shown.estimate = ShortNumber(estimate, kMostDigits, settings);
  if (!standardError) return shown;
  const Extended error = *standardError;
  // Settled before a place is sought, because a zero has no second digit.
  if (decimal::ShowsAsZero(error)) {
    shown.error = Shown::Error::Zero;
    shown.standardError.assign(1, '0');  // not = "0": GCC 12 at -O3 warns of a false overlap
    return shown;
  }
  const int place = decimal::SecondDigitPlace(error);
  // The error itself may fit and its rounding not: 1.797e308 becomes 1.8e308, above the largest
  // double.
  if (!FitsDouble(error) || !FitsDouble(RoundAtPlace(error, place))) {
    shown.error = Shown::Error::BeyondDouble;
    shown.standardError = "больше " + ShortNumber(kDoubleMax, 2, settings);
    return shown;
  }
  shown.error = Shown::Error::Known;
  // The ends come from the unrounded estimate and error, and are rounded just once, when written:
  // 0.927479 - 1.96 * 0.0054 = 0.916895 gives 0.9169.
  const Extended low = estimate - kInterval95 * error;
  const Extended high = estimate + kInterval95 * error;
  const Extended largest = std::max({std::fabs(static_cast<Extended>(estimate)), std::fabs(low), std::fabs(high)});
  // The estimate and the ends to the error's second digit, or to their own
  // fifteenth where that comes first.
  int valuePlace = place;
  if (largest > 0.0L) {
    // An estimate of 1234567 with an error of 2e-9 has place -10, which would take 17 digits. Its
    // first digit is at 10^6, so 6 - 14 = -8 wins and 15 digits show. The test above keeps log10
    // from a zero, whose infinite result cannot become an int.
    valuePlace = std::max(place, static_cast<int>(std::floor(std::log10(largest))) - (kMostDigits - 1));
  }
  // One choice for all the texts, so that the estimate, the error and the ends are not written in
  // different forms side by side.
  const bool fixed = largest < kFixedLimit && place >= kLowestFixedPlace;
  const auto text = [&](Extended v, int at) { return AtPlace(RoundAtPlace(v, at), at, fixed, settings); };
  shown.estimate = text(estimate, valuePlace);
  shown.standardError = text(error, place);
  // With an estimate of 1.7e308 and an error of 1e308 the upper end is past the double range. The
  // interval is then left out whole, though the error still counts as Known.
  if (FitsDouble(low) && FitsDouble(high)) shown.interval.emplace(text(low, valuePlace), text(high, valuePlace));
  return shown;
}

}  // namespace

std::string WithScreenMinus(std::string text) {
  // The search may resume at the same position, since the UTF-8 bytes of U+2212 hold no '-'. An
  // exponent's minus is replaced as well.
  for (std::size_t at = text.find('-'); at != std::string::npos; at = text.find('-', at)) text.replace(at, 1, "\u2212");
  return text;
}

std::string DigitsOnScreen(Extended v, int digits, const FormatSettings& settings) {
  std::string text = ShortNumber(static_cast<double>(v), digits, settings);
  // Without an 'E' the whole text is the mantissa; padding goes in here, ahead of any exponent.
  const std::size_t exponent = std::min(text.find('E'), text.size());
  int significant = 0;
  bool started = false;
  for (std::size_t i = 0; i < exponent; ++i) {
    const char ch = text[i];
    if (ch < '0' || ch > '9') continue;
    // Zeros before the first other digit only set the scale: "0,01" has one significant digit and
    // needs one more zero to show two. A plain zero never starts the count and is left unpadded.
    if (ch != '0') started = true;
    if (started) ++significant;
  }
  if (started && significant < digits) {
    std::string zeros(static_cast<std::size_t>(digits - significant), '0');
    // A whole number needs the separator first, or padding would multiply it: "1" becomes "1,0",
    // not "10".
    if (text.substr(0, exponent).find(settings.DecimalSeparator) == std::string::npos) {
      zeros.insert(0, settings.DecimalSeparator);
    }
    text.insert(exponent, zeros);
  }
  return WithScreenMinus(text);
}

std::string GroupedCount(std::int64_t count, const FormatSettings& settings) {
  const std::string& separator =
      settings.ThousandSeparator == settings.DecimalSeparator ? kNoBreakSpace : settings.ThousandSeparator;
  // Negated as unsigned, because the lowest int64 has no positive counterpart and negating it as
  // signed would overflow.
  const std::string digits =
      std::to_string(count < 0 ? -static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count));
  std::string result = count < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // Groups are counted from the right: in 10000 the separator falls before the third digit,
    // where three remain. The test on i keeps 123456 from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) result += separator;
    result += digits[i];
  }
  return result;
}

std::string ShortNumber(double v, int digits, const FormatSettings& settings) {
  digits = std::clamp(digits, 1, kMostDigits);
  // Zero would pass the test for small values below and come out as "0E0".
  if (v == 0.0) return std::signbit(v) ? "-0" : "0";
  const std::string scientific = ToChars(v, std::chars_format::scientific, digits - 1);
  const int exponent = ExponentIn(scientific);
  // The upper bound looks at the exponent after rounding: 999999999999999.9 to 15 digits is 1E15
  // and takes exponent form.
  if (std::fabs(v) < 1e-5 || exponent >= kMostDigits) {
    std::string mantissa = scientific.substr(0, scientific.find('e'));
    DropTrailingZeros(mantissa);
    return ExponentForm(mantissa + scientific.substr(scientific.find('e')), settings);
  }
  // The value as rounded to its digits, so that no further digit shows.
  double rounded = v;
  // Fixed form cannot cut digits before the point: 12345 to two digits would show in full unless
  // it were first turned into 12000.
  std::from_chars(scientific.data(), scientific.data() + scientific.size(), rounded);
  std::string fixed = ToChars(rounded, std::chars_format::fixed, std::max(0, digits - 1 - exponent));
  DropTrailingZeros(fixed);
  return WithSeparator(fixed, settings);
}

EstimateDigits ShownEstimate(double estimate, const std::optional<Extended>& standardError,
                             const FormatSettings& settings) {
  EstimateDigits digits = ShowEstimate(estimate, standardError, settings);
  digits.estimate = WithScreenMinus(digits.estimate);
  digits.standardError = WithScreenMinus(digits.standardError);
  if (digits.interval) {
    digits.interval->first = WithScreenMinus(digits.interval->first);
    digits.interval->second = WithScreenMinus(digits.interval->second);
  }
  return digits;
}

std::string IntervalText(const std::pair<std::string, std::string>& ends, const FormatSettings& settings) {
  const bool comma = settings.DecimalSeparator.find(',') != std::string::npos;
  return "[" + ends.first + (comma ? "; " : ", ") + ends.second + "]";
}

std::string EstimateWithError(double estimate, const std::optional<Extended>& standardError,
                              const FormatSettings& settings) {
  const Shown shown = ShowEstimate(estimate, standardError, settings);
  if (shown.error == Shown::Error::Unknown) return shown.estimate;
  return WithScreenMinus(shown.estimate) + "; стандартная ошибка " + shown.standardError;
}

std::string PluralRu(std::int64_t count, std::string_view one, std::string_view few, std::string_view many) {
  const std::uint64_t n = count < 0 ? -static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
  const std::uint64_t lastTwo = n % 100;
  const std::uint64_t last = n % 10;
  // Tested ahead of the last digit, which would mislead here: 11 and 111 end in 1 yet take `many`,
  // while 21 takes `one`.
  if (lastTwo >= 11 && lastTwo <= 14) return std::string(many);
  if (last == 1) return std::string(one);
  if (last >= 2 && last <= 4) return std::string(few);
  return std::string(many);
}

std::string PoleText(double pole, const FormatSettings& settings) {
  return "x" + kNoBreakSpace + "≈" + kNoBreakSpace + WithScreenMinus(ShortNumber(pole, kMostDigits, settings));
}

std::string PressReadout(const PressSummary& facts, const FormatSettings& settings, Language language) {
  // The language chooses words alone. Separators come from the settings, so an English readout
  // still writes "0,9275" under a decimal comma.
  const bool en = language == Language::kEnglish;
  std::string tail = " · N" + kNoBreakSpace + "=" + kNoBreakSpace + WithScreenMinus(GroupedCount(facts.N, settings)) +
                     (en ? " · seed " : " · зерно ") + std::to_string(facts.seed);
  if (!facts.freshSeed) tail += en ? ", continuing the previous sequence" : ", продолжение предыдущей последовательности";
  // A pole outranks a sum that was not computed; either way the estimate is not read, and the
  // count and seed still close the line.
  if (facts.pole) {
    return (en ? "The integral diverges: a pole " + PoleText(*facts.pole, settings) +
                     " lies in the interval of integration"
               : "Интеграл расходится: в промежутке интегрирования лежит полюс " + PoleText(*facts.pole, settings)) +
           tail;
  }
  if (!facts.summed) {
    return (en ? "The estimate was not computed: the function box holds no keyword"
               : "Оценка не вычислена: в поле функции нет ключевого слова") +
           tail;
  }

  const EstimateDigits shown = ShownEstimate(facts.estimate, facts.standardError, settings);
  std::string text = (en ? "Estimate " : "Оценка ") + shown.estimate;
  if (shown.error == EstimateDigits::Error::Unknown) {
    text += en ? "; standard error unknown: fewer than two random values"
               : "; стандартная ошибка неизвестна: меньше двух случайных величин";
  } else {
    text += (en ? "; standard error " : "; стандартная ошибка ") + shown.standardError;
  }
  // Absent for an unknown, zero or too large error, and where an end leaves the double range.
  if (shown.interval) {
    text += (en ? "; 95% confidence interval " : "; 95-процентный доверительный интервал ") +
            IntervalText(*shown.interval, settings);
  }
  return text + tail;
}

}  // namespace core
