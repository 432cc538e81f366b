// The one duration text: whole units rounded up, zero parts left out, hours
// grouped, a no-break space between each number and its unit.
#include "core/readout/duration_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "row_name.h"

namespace {

const core::FormatSettings kComma{",", "\u00A0"};
// A std::string rather than a literal, so that the + chains in the rows below join strings.
const std::string _ = "\u00A0";

struct DurationRow {
  std::string name;
  double seconds;
  std::string expected;
  // Rows that leave this out are read in Russian.
  core::Language language = core::Language::kRussian;
};

class Duration : public testing::TestWithParam<DurationRow> {};

// Compares the whole text, so the kind of space matters too: no-break within a part, plain between
// two parts.
TEST_P(Duration, IsSaidInWholeUnitsRoundedUp) {
  EXPECT_EQ(core::DurationText(GetParam().seconds, kComma, GetParam().language), GetParam().expected);
}

// Rounding up comes before the split into units, so 59.5 becomes 60 seconds and reads as one
// minute, with no zero seconds. From an hour on the minutes are the smallest unit: 7385 seconds
// are 2 h 3 min 5 s, and the 5 seconds lift the minutes to 4. 289998000 / 3600 is 80555 hours
// exactly, grouped by the separator of kComma. Negative and NaN input reads as zero.
INSTANTIATE_TEST_SUITE_P(
    Readout, Duration,
    testing::Values(DurationRow{"nothing", 0.0, "0" + _ + "с"},
                    DurationRow{"under a second says one", 0.2, "1" + _ + "с"},
                    DurationRow{"seconds up", 6.4, "7" + _ + "с"},
                    DurationRow{"tens of seconds up", 12.4, "13" + _ + "с"},
                    DurationRow{"a minute up, no zero seconds", 59.5, "1" + _ + "мин"},
                    DurationRow{"minutes and seconds", 65.0, "1" + _ + "мин 5" + _ + "с"},
                    DurationRow{"whole minutes", 120.0, "2" + _ + "мин"},
                    DurationRow{"an hour up", 3599.5, "1" + _ + "ч"},
                    DurationRow{"hours and minutes", 3720.0, "1" + _ + "ч 2" + _ + "мин"},
                    DurationRow{"minutes of an hour up", 7385.0, "2" + _ + "ч 4" + _ + "мин"},
                    DurationRow{"hours grouped", 289998000.0, "80" + _ + "555" + _ + "ч"},
                    DurationRow{"below zero", -3.0, "0" + _ + "с"},
                    DurationRow{"not a number", std::nan(""), "0" + _ + "с"},
                    DurationRow{"in English seconds", 6.4, "7" + _ + "s", core::Language::kEnglish},
                    DurationRow{"in English minutes and seconds", 65.0, "1" + _ + "min 5" + _ + "s",
                                core::Language::kEnglish},
                    DurationRow{"in English hours and minutes", 3720.0, "1" + _ + "h 2" + _ + "min",
                                core::Language::kEnglish}),
    RowName());

}  // namespace
