// A duration as every text on screen says it: the time left of a press and
// of an experiment, and the time an experiment took. Whole units, rounded
// up, so that a time left never reads shorter than it is and never says
// "0 с" while work remains: seconds below a minute, minutes and seconds
// below an hour, hours and minutes beyond, a part that is zero left out.
// Hours are grouped in threes; a no-break space holds each number to its
// unit. The rows of tests/duration_text_test.cpp (no-break spaces shown as
// spaces, thousands separator a no-break space):
//
//   0      -> "0 с"          0.2    -> "1 с"           6.4 -> "7 с"
//   59.5   -> "1 мин"        65     -> "1 мин 5 с"     120 -> "2 мин"
//   3599.5 -> "1 ч"          3720   -> "1 ч 2 мин"     7385 -> "2 ч 4 мин"
//   289998000 -> "80 555 ч"  -3, NaN -> "0 с"
// In English the units are "s", "min" and "h": 65 -> "1 min 5 s", 3720 -> "1 h 2 min".
#pragma once

#include <string>

#include "core/number/number_text.h"
#include "core/readout/language.h"

namespace core {

std::string DurationText(double seconds, const FormatSettings& settings, Language language = Language::kRussian);

}  // namespace core
