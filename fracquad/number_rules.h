// How fracquad reads and writes numbers beyond the regional separators:
// regional values of up to three characters give their first one; a
// thousands separator, or a "." beside another decimal separator, makes a
// text no number; the last digit's remainder is corrected relative to its
// size.
#pragma once

#include "core/number/number_text.h"

namespace fracquad {
inline constexpr core::NumberRules kNumberRules{.regionalCharacters = 3, .strictSeparators = true,
                                                .rounding = core::NumberRules::RoundingCorrection::Relative};
}  // namespace fracquad
