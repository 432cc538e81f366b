#include "core/answer_hint.h"

#include <cmath>
#include <limits>

namespace core {
namespace {

constexpr double kDoubleMax = std::numeric_limits<double>::max();

Extended PowerOfTen(int n) { return std::pow(10.0L, static_cast<Extended>(n)); }

// v rounded to a multiple of 10^place. Dividing by an exact power of ten,
// rather than multiplying by an inexact one, keeps 0.015 the double nearest
// to 0.015. Adding 0 turns a negative zero into a positive one.
Extended RoundAtPlace(Extended v, int place) {
  if (place >= 0) return std::round(v / PowerOfTen(place)) * PowerOfTen(place) + 0.0L;
  return std::round(v * PowerOfTen(-place)) / PowerOfTen(-place) + 0.0L;
}

// The place of the last of two significant digits of v > 0.
int SecondDigitPlace(Extended v) {
  int place = static_cast<int>(std::floor(std::log10(v))) - 1;
  // log10 may land a hair off at powers of ten; a rounding that carries
  // into a third digit moves the place up.
  if (std::fabs(RoundAtPlace(v, place)) >= PowerOfTen(place + 2)) ++place;
  return place;
}

bool FitsDouble(Extended v) { return std::fabs(v) <= kDoubleMax; }

}  // namespace

std::string AnswerHint(const AnswerFacts& facts, std::string_view keywords, const NumberFormat& format) {
  const auto text = [&](Extended v) { return FloatToStr(static_cast<double>(v), format); };

  if (facts.pole) {
    return "Интеграл расходится: в промежутке интегрирования полюс x ≈ " + text(*facts.pole) +
           ".\nЧисло в поле ответа смысла не имеет.";
  }
  if (!facts.summed) {
    return "Оценка не вычислялась: в поле функции нужно ввести " + std::string(keywords) + ".";
  }
  const std::string count = "Количество случайных величин: " + std::to_string(facts.N);
  if (!facts.standardError) {
    return "Стандартная ошибка неизвестна: нужно не меньше двух случайных величин.\n" + count;
  }

  const Extended error = *facts.standardError;
  if (!FitsDouble(error)) return "Стандартная ошибка: больше " + text(kDoubleMax) + "\n" + count;

  Extended shown = error;
  Extended low = facts.estimate - 1.96L * error;
  Extended high = facts.estimate + 1.96L * error;
  if (error > 0.0L) {
    const int place = SecondDigitPlace(error);
    if (FitsDouble(RoundAtPlace(error, place))) shown = RoundAtPlace(error, place);
    // Ends whose digits run out before that place keep all of theirs.
    const Extended unit = PowerOfTen(place);
    if (std::fabs(low) / unit < 0x1p62L) low = RoundAtPlace(low, place);
    if (std::fabs(high) / unit < 0x1p62L) high = RoundAtPlace(high, place);
  }
  std::string hint = "Стандартная ошибка: " + text(shown) + "\n" + count;
  if (FitsDouble(low) && FitsDouble(high)) {
    hint += "\nДоверительный интервал 95 %: от " + text(low) + " до " + text(high);
  }
  return hint;
}

}  // namespace core
