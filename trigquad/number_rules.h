// How trigquad reads and writes numbers beyond the regional separators.
#pragma once

#include "core/number_text.h"

namespace trigquad {

inline constexpr core::NumberRules kNumberRules{
    // Only a one-character regional value is taken.
    .regionalCharacters = 1,
    // The first decimal separator is the point; a "." is read as one too.
    .strictSeparators = false,
    .rounding = core::NumberRules::RoundingCorrection::Absolute,
};

}  // namespace trigquad
