/*
 * Puts into words how an estimate compares with the reference value. The outcome picks the branch:
 * a divergence, a value not found, or a value with its origin, the actual error, that error in
 * units of σ and the coverage of the interval. Numbers are written through the functions of the
 * press readout, so both texts follow the same rules for digits and signs. A rounding note, where
 * there is one, is appended as a second sentence, except after an undefined point.
 */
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
  // Both cases would break the logarithm below: a zero error divides by zero, and a zero value
  // gives minus infinity, which cannot become an int.
  if (error <= 0.0L || value == 0.0L) return kValueDigits;
  // Value 2.5 with error 0.003 has a ratio of 833, so two digits are kept. An error larger than
  // the value still leaves one.
  const int digits = static_cast<int>(std::floor(std::log10(std::fabs(value) / error)));
  return std::clamp(digits, 1, kValueDigits);
}

std::string AtX(double x, const FormatSettings& settings) { return PoleText(x, settings); }

// v to `digits` significant digits, as ShortNumber writes it.
Extended Rounded(Extended v, int digits) {
  char text[64];
  // %e counts the digits after the point, hence one fewer. snprintf and strtold use the same C
  // locale, so the text reads back whatever its decimal point is.
  std::snprintf(text, sizeof text, "%.*Le", digits - 1, v);
  return std::strtold(text, nullptr);
}

// A bound written to one significant digit, rounded up: 3.2e-12 -> 4e-12.
double UpToOneDigit(Extended bound) {
  // Written as a negation so that a NaN ends here too, along with zero and negative bounds.
  if (!(bound > 0.0L)) return 0.0;
  const Extended place = std::pow(10.0L, std::floor(std::log10(bound)));
  Extended digit = std::ceil(bound / place);
  // The quotient may round down onto a whole number, so that ceil adds nothing and the product
  // lies under the bound. A digit of 10 does no harm: it is a 1 one place higher.
  if (digit * place < bound) digit += 1;
  double up = static_cast<double>(digit * place);
  // Narrowing to double can also round down; one step up keeps the result from understating the
  // error.
  if (up < digit * place) up = std::nextafter(up, std::numeric_limits<double>::infinity());
  return up;
}

// The second sentence where the rounding of a typed number decides the
// verdict; the first states the verdict on the doubles as stored.
std::string RoundingSentence(const ReferenceComparison& facts, const FormatSettings& settings, Language language) {
  const bool en = language == Language::kEnglish;
  // An empty result leaves the caller's text as it is. The sentences below open with a full stop
  // because the first sentence is handed over without one.
  if (!facts.reference.rounding) return {};
  const RoundingNote& note = *facts.reference.rounding;
  const auto number = [&](double v) { return WithScreenMinus(ShortNumber(v, kMostDigits, settings)); };
  // To 15 digits the end and the pole can read alike, both as 1,5707963267949; the distance is
  // then what tells them apart.
  const std::string distance = WithScreenMinus(ShortNumber(note.distance, 2, settings));
  // The match is exact, and an end that differs from B in its last bit is named A, so the note
  // must carry the stored double.
  const std::string end = std::string(note.end == facts.B ? "B" : "A") + kNoBreakSpace + "=" + kNoBreakSpace +
                          number(note.end);
  switch (note.kind) {
    case RoundingNote::Kind::EndShortOfPole:
      if (en) {
        return ". The end " + end + " lies " + distance + " short of the pole " + AtX(note.pole, settings) +
               ": the integral up to the pole itself diverges";
      }
      return ". Конец " + end + " лежит в " + distance + " от полюса " + AtX(note.pole, settings) +
             ": интеграл до самого полюса расходится";
    case RoundingNote::Kind::EndPastPole:
      if (en) {
        return ". The end " + end + " lies " + distance + " past the pole " + AtX(note.pole, settings) +
               ": on an interval that stops short of the pole the integral converges";
      }
      return ". Конец " + end + " лежит в " + distance + " за полюсом " + AtX(note.pole, settings) +
             ": на промежутке, не доходящем до полюса, интеграл сходится";
    case RoundingNote::Kind::OffsetDecides:
      // This case turns on how M was typed, so it names the offset, not the end or the distance.
      // An M written as 1.57 stands for anything within 0.005 of it.
      if (en) {
        return ". The last digit of M" + kNoBreakSpace + "=" + kNoBreakSpace + number(note.offset) +
               " is wider than the distance to the pole " + AtX(note.pole, settings) +
               ": for an M less than half a digit off the one written, the pole may lie on the other side of the end";
      }
      return ". Последний разряд M" + kNoBreakSpace + "=" + kNoBreakSpace + number(note.offset) +
             " шире расстояния до полюса " + AtX(note.pole, settings) +
             ": при M, отличном от записанного меньше чем на полразряда, полюс может лежать по другую сторону конца";
  }
  // The switch has no default, which lets a compiler warn of an enumerator without a case; such a
  // kind adds no sentence.
  return {};
}

}  // namespace

std::optional<bool> IntervalHoldsReference(const ReferenceComparison& facts) {
  if (!facts.reference.Known() || !facts.standardError) return std::nullopt;
  // The ends count as inside. With σ 0.0097 the half width is 0.019, so an estimate 0.0091 off is
  // covered; with σ zero only an exact hit is.
  return std::fabs(facts.estimate - facts.reference.value) <= kInterval95 * *facts.standardError;
}

std::string ReferenceReadout(const ReferenceComparison& facts, const FormatSettings& settings, Language language) {
  const bool en = language == Language::kEnglish;
  const ReferenceValue& r = facts.reference;
  using Outcome = ReferenceValue::Outcome;
  if (r.outcome == Outcome::Diverges) {
    const double pole = r.pole.value_or(0.0);
    // Exact equality again: a pole one double away from an end is reported as lying in the
    // interval.
    const bool atEnd = pole == facts.A || pole == facts.B;
    if (en) {
      return "No exact value: the integral diverges, " +
             (atEnd ? "a pole at the end of the interval " + AtX(pole, settings)
                    : "a pole " + AtX(pole, settings) + " in the interval of integration") +
             RoundingSentence(facts, settings, language);
    }
    return "Точного значения нет: интеграл расходится, " +
           (atEnd ? "полюс на конце промежутка " + AtX(pole, settings)
                  : "полюс " + AtX(pole, settings) + " в промежутке интегрирования") +
           RoundingSentence(facts, settings, language);
  }
  if (r.outcome == Outcome::Unmet) {
    const std::string notFound = en ? "Exact value not found: " : "Точное значение не найдено: ";
    // Comes first because a point without a value says more than the quadrature's error would.
    if (r.undefinedAt) {
      return notFound + (en ? "the function is undefined at " : "функция не определена при ") +
             AtX(*r.undefinedAt, settings);
    }
    const std::string unmet = notFound + (en ? "the quadrature fell short of its tolerance"
                                             : "квадратура не достигла точности");
    // The second test catches an error that is finite as an Extended but turns infinite when
    // Number narrows it to double, such as 1e400.
    if (!std::isfinite(r.error) || !std::isfinite(static_cast<double>(r.error)))
      return unmet + RoundingSentence(facts, settings, language);
    return unmet + (en ? " (error estimate " : " (оценка погрешности ") +
           Number(r.error, 2, settings) + ")" + RoundingSentence(facts, settings, language);
  }
  const int digits = MeaningfulDigits(r.value, r.error);
  std::string text = (en ? "Exact value " : "Точное значение ") + Number(r.value, digits, settings);
  if (r.outcome == Outcome::Exact) {
    text += en ? " (closed form)" : " (в замкнутом виде)";
  } else {
    // The error of the digits shown: the value's own and their rounding.
    const Extended shownError = r.error + std::fabs(Rounded(r.value, digits) - r.value);
    // For 2.1195255866966117 the twelve digits shown are 2.11952558670, off by 3.4e-12. That
    // outweighs the quadrature's own 2e-17, and the sum is written as 4E−12.
    text += (en ? " (quadrature, error " : " (квадратура, погрешность ") + Number(UpToOneDigit(shownError), 1, settings) + ")";
  }
  // Taken from the unrounded value; a negative result means the estimate came out too low.
  const Extended actual = facts.estimate - r.value;
  text += (en ? "; actual error " : "; фактическая ошибка ") + DigitsOnScreen(actual, 2, settings);
  // A zero σ would divide by zero, so the ratio is dropped; the verdict on the interval still
  // follows.
  if (facts.standardError && *facts.standardError > 0.0L) {
    text += " = " + DigitsOnScreen(actual / *facts.standardError, 2, settings) + "·σ";
  }
  // The condition asks whether there is a verdict at all, and *holds is the verdict itself: a
  // false one still enters this block.
  if (const std::optional<bool> holds = IntervalHoldsReference(facts)) {
    if (en) text += *holds ? "; the interval covers the exact value" : "; the interval misses the exact value";
    else text += *holds ? "; интервал накрывает точное значение" : "; интервал не накрывает точное значение";
  }
  return text + RoundingSentence(facts, settings, language);
}

}  // namespace core
