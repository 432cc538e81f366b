/*
 * Writes a duration in at most two whole units. It is rounded up to whole seconds before the unit
 * is chosen, so 59.5 becomes 60 and reads as one minute.
 */
#include "core/readout/duration_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/readout/press_readout.h"

namespace core {

std::string DurationText(double seconds, const FormatSettings& settings, Language language) {
  const bool en = language == Language::kEnglish;
  const char* const s = en ? "s" : "с";
  const char* const min = en ? "min" : "мин";
  const char* const h = en ? "h" : "ч";
  // Past a thousand years a figure says no more; NaN and below zero are none.
  constexpr double kLongest = 3.2e10;
  // NaN fails the comparison and becomes 0; the upper bound keeps infinity out of the integer cast
  // below.
  const double bounded = seconds > 0.0 ? std::min(seconds, kLongest) : 0.0;
  const auto whole = static_cast<std::int64_t>(std::ceil(bounded));
  const auto part = [&](std::int64_t n, const char* unit) { return GroupedCount(n, settings) + kNoBreakSpace + unit; };
  const auto two = [&](std::int64_t high, const char* highUnit, std::int64_t low, const char* lowUnit) {
    return low == 0 ? part(high, highUnit) : part(high, highUnit) + " " + part(low, lowUnit);
  };
  if (whole < 60) return part(whole, s);
  if (whole < 3600) return two(whole / 60, min, whole % 60, s);
  // Rounds up once more, to minutes: 7385 s gives 7444 / 60 = 124, hence 2 h 4 min.
  const std::int64_t minutes = (whole + 59) / 60;
  return two(minutes / 60, h, minutes % 60, min);
}

}  // namespace core
