#include "core/readout/reference_readout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/readout/press_readout.h"

namespace core {
namespace {

constexpr int kValueDigits = 12;
// An end or a pole as FloatToStr writes a number: 15 significant digits.
constexpr int kMostDigits = 15;

std::string Number(Extended v, int digits, const FormatSettings& settings) {
  return WithScreenMinus(ShortNumber(static_cast<double>(v), digits, settings));
}

// Digits of a value its error leaves meaningful, at most kValueDigits.
int MeaningfulDigits(Extended value, Extended error) {
  if (error <= 0.0L || value == 0.0L) return kValueDigits;
  const int digits = static_cast<int>(std::floor(std::log10(std::fabs(value) / error)));
  return std::clamp(digits, 1, kValueDigits);
}

std::string AtX(double x, const FormatSettings& settings) { return PoleText(x, settings); }

// v to `digits` significant digits, as ShortNumber writes it.
Extended Rounded(Extended v, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*Le", digits - 1, v);
  return std::strtold(text, nullptr);
}

// A bound written to one significant digit, rounded up: 3.2e-12 -> 4e-12.
double UpToOneDigit(Extended bound) {
  if (!(bound > 0.0L)) return 0.0;
  const Extended place = std::pow(10.0L, std::floor(std::log10(bound)));
  Extended digit = std::ceil(bound / place);
  if (digit * place < bound) digit += 1;
  double up = static_cast<double>(digit * place);
  if (up < digit * place) up = std::nextafter(up, std::numeric_limits<double>::infinity());
  return up;
}

// The second sentence where the rounding of a typed number decides the
// verdict; the first states the verdict on the doubles as stored.
std::string RoundingSentence(const ReferenceComparison& facts, const FormatSettings& settings) {
  if (!facts.reference.rounding) return {};
  const RoundingNote& note = *facts.reference.rounding;
  const auto number = [&](double v) { return WithScreenMinus(ShortNumber(v, kMostDigits, settings)); };
  const std::string distance = WithScreenMinus(ShortNumber(note.distance, 2, settings));
  const std::string end = std::string(note.end == facts.B ? "B" : "A") + kNoBreakSpace + "=" + kNoBreakSpace +
                          number(note.end);
  switch (note.kind) {
    case RoundingNote::Kind::EndShortOfPole:
      return ". Конец " + end + " лежит в " + distance + " от полюса " + AtX(note.pole, settings) +
             ": интеграл до самого полюса расходится";
    case RoundingNote::Kind::EndPastPole:
      return ". Конец " + end + " лежит в " + distance + " за полюсом " + AtX(note.pole, settings) +
             ": на промежутке, не доходящем до полюса, интеграл сходится";
    case RoundingNote::Kind::OffsetDecides:
      return ". Последний разряд M" + kNoBreakSpace + "=" + kNoBreakSpace + number(note.offset) +
             " шире расстояния до полюса " + AtX(note.pole, settings) +
             ": при M, отличном от записанного меньше чем на полразряда, полюс может лежать по другую сторону конца";
  }
  return {};
}

}  // namespace

std::optional<bool> IntervalHoldsReference(const ReferenceComparison& facts) {
  if (!facts.reference.Known() || !facts.standardError) return std::nullopt;
  return std::fabs(facts.estimate - facts.reference.value) <= kInterval95 * *facts.standardError;
}

std::string ReferenceReadout(const ReferenceComparison& facts, const FormatSettings& settings) {
  const ReferenceValue& r = facts.reference;
  using Outcome = ReferenceValue::Outcome;
  if (r.outcome == Outcome::Diverges) {
    const double pole = r.pole.value_or(0.0);
    const bool atEnd = pole == facts.A || pole == facts.B;
    return "Точного значения нет: интеграл расходится, " +
           (atEnd ? "полюс на конце промежутка " + AtX(pole, settings)
                  : "полюс " + AtX(pole, settings) + " в промежутке интегрирования") +
           RoundingSentence(facts, settings);
  }
  if (r.outcome == Outcome::Unmet) {
    if (r.undefinedAt) return "Точное значение не найдено: функция не определена при " + AtX(*r.undefinedAt, settings);
    if (!std::isfinite(r.error) || !std::isfinite(static_cast<double>(r.error)))
      return "Точное значение не найдено: квадратура не достигла точности" + RoundingSentence(facts, settings);
    return "Точное значение не найдено: квадратура не достигла точности (оценка погрешности " +
           Number(r.error, 2, settings) + ")" + RoundingSentence(facts, settings);
  }
  const int digits = MeaningfulDigits(r.value, r.error);
  std::string text = "Точное значение " + Number(r.value, digits, settings);
  if (r.outcome == Outcome::Exact) {
    text += " (в замкнутом виде)";
  } else {
    // The error of the digits shown: the value's own and their rounding.
    const Extended shownError = r.error + std::fabs(Rounded(r.value, digits) - r.value);
    text += " (квадратура, погрешность " + Number(UpToOneDigit(shownError), 1, settings) + ")";
  }
  const Extended actual = facts.estimate - r.value;
  text += "; фактическая ошибка " + DigitsOnScreen(actual, 2, settings);
  if (facts.standardError && *facts.standardError > 0.0L) {
    text += " = " + DigitsOnScreen(actual / *facts.standardError, 2, settings) + "·σ";
  }
  if (const std::optional<bool> holds = IntervalHoldsReference(facts)) {
    text += *holds ? "; интервал накрывает точное значение" : "; интервал не накрывает точное значение";
  }
  return text + RoundingSentence(facts, settings);
}

}  // namespace core
