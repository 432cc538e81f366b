#include "core/readout/reference_readout.h"

#include <algorithm>
#include <cmath>

#include "core/readout/press_readout.h"

namespace core {
namespace {

constexpr int kValueDigits = 12;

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
                  : "полюс " + AtX(pole, settings) + " в промежутке интегрирования");
  }
  if (r.outcome == Outcome::Unmet) {
    if (r.undefinedAt) return "Точное значение не найдено: функция не определена при " + AtX(*r.undefinedAt, settings);
    return "Точное значение не найдено: квадратура не достигла точности (оценка погрешности " +
           Number(r.error, 2, settings) + ")";
  }
  std::string text = "Точное значение " + Number(r.value, MeaningfulDigits(r.value, r.error), settings);
  if (r.outcome == Outcome::Exact) {
    text += " (в замкнутом виде)";
  } else {
    text += " (квадратура, погрешность " + Number(r.error, 1, settings) + ")";
  }
  const Extended actual = facts.estimate - r.value;
  text += "; фактическая ошибка " + DigitsOnScreen(actual, 2, settings);
  if (facts.standardError && *facts.standardError > 0.0L) {
    text += " = " + DigitsOnScreen(actual / *facts.standardError, 2, settings) + "·σ";
  }
  if (const std::optional<bool> holds = IntervalHoldsReference(facts)) {
    text += *holds ? "; интервал накрывает точное значение" : "; интервал не накрывает точное значение";
  }
  return text;
}

}  // namespace core
