/*
 * Turns a press's summary into the Russian hint text by ruling out cases in order: a pole, nothing
 * summed, no standard error, an error that shows as zero, one too large for a double. What gets
 * past these returns has an error to round, and the interval's ends follow its place. Values stay
 * Extended until the text lambda narrows them, so range checks come before formatting.
 */
#include "core/answer_hint.h"

#include <cmath>
#include <limits>

#include "core/decimal_places.h"
#include "core/press_readout.h"

namespace core {
namespace {

constexpr double kDoubleMax = std::numeric_limits<double>::max();

using decimal::FitsDouble;
using decimal::PowerOfTen;
using decimal::RoundAtPlace;
using decimal::SecondDigitPlace;

}  // namespace

std::string AnswerHint(const PressSummary& facts, std::string_view keywords, const NumberFormat& format) {
  const auto text = [&](Extended v) { return FloatToStr(static_cast<double>(v), format); };

  if (facts.pole) {
    return "Интеграл расходится: в промежутке интегрирования полюс x ≈ " + text(*facts.pole) +
           ".\nЧисло в поле ответа смысла не имеет.";
  }
  if (!facts.summed) {
    return "Оценка не вычислялась: в поле функции нужно ввести " + std::string(keywords) + ".";
  }
  const std::string count = "Количество случайных величин: " + GroupedCount(facts.N, format.settings);
  if (!facts.standardError) {
    return "Стандартная ошибка неизвестна: нужно не меньше двух случайных величин.\n" + count;
  }

  const Extended error = *facts.standardError;
  // No spread to show, also where it is too small for a double: the
  // interval is the estimate itself.
  if (decimal::ShowsAsZero(error)) {
    return "Стандартная ошибка: 0\n" + count + "\nДоверительный интервал 95 %: " + text(facts.estimate);
  }
  if (!FitsDouble(error)) return "Стандартная ошибка: больше " + text(kDoubleMax) + "\n" + count;

  Extended shown = error;
  Extended low = facts.estimate - 1.96L * error;
  Extended high = facts.estimate + 1.96L * error;
  const int place = SecondDigitPlace(error);
  // Rounding can carry past the double range: 1.797e308 would become 1.8e308, so such an error is
  // shown unrounded.
  if (FitsDouble(RoundAtPlace(error, place))) shown = RoundAtPlace(error, place);
  // Ends whose digits run out before that place keep all of theirs.
  const Extended unit = PowerOfTen(place);
  // With estimate 1e20 and error 0.0153 the unit is 0.001 and the ratio 1e23, above 2^62 (about
  // 4.6e18), so the end stays as it is.
  if (std::fabs(low) / unit < 0x1p62L) low = RoundAtPlace(low, place);
  if (std::fabs(high) / unit < 0x1p62L) high = RoundAtPlace(high, place);
  std::string hint = "Стандартная ошибка: " + text(shown) + "\n" + count;
  // The ends can overflow although the error fits: estimate 0 with error 1e308 gives 1.96e308. The
  // interval line is then left out.
  if (FitsDouble(low) && FitsDouble(high)) {
    hint += "\nДоверительный интервал 95 %: от " + text(low) + " до " + text(high);
  }
  return hint;
}

}  // namespace core
