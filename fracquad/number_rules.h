// How fracquad reads and writes numbers beyond the regional separators.
#pragma once

#include "core/number_text.h"

namespace fracquad {

inline constexpr core::NumberRules kNumberRules{
    // Regional values of up to three characters give their first one.
    .regionalCharacters = 3,
    // A thousands separator, or a "." beside another decimal separator, makes
    // a text no number.
    .strictSeparators = true,
    .rounding = core::NumberRules::RoundingCorrection::Relative,
};

}  // namespace fracquad
