// How trigquad reads and writes numbers beyond the regional separators:
// only a one-character regional value is taken; the first decimal separator
// is the point, and a "." is read as one too; epsilon is added to the last
// digit's remainder.
#pragma once

#include "core/number/number_text.h"

namespace trigquad {
inline constexpr core::NumberRules kNumberRules{.regionalCharacters = 1, .strictSeparators = false,
                                                .rounding = core::NumberRules::RoundingCorrection::Absolute};
}  // namespace trigquad
