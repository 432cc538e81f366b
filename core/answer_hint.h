// The text that tells what the number in the answer box means: its
// standard error, the number of samples and a 95 % interval, or that the
// integral diverges. The windows show it as the answer box's tooltip and
// accessible description. Russian, with the regional decimal separator.
//
// The standard error is rounded to two significant digits; the interval's
// ends, estimate -/+ 1.96 standard errors, are rounded to the place of its
// second digit; an error of 0 (or one too small for a double) leaves the
// estimate itself as the interval. The count is grouped in threes. The pole
// is written in full.
//
//   estimate 2.00123, error 0.0153, N 10000 (decimal ",", thousands " ")
//     -> "Стандартная ошибка: 0,015\n"
//        "Количество случайных величин: 10 000\n"
//        "Доверительный интервал 95 %: от 1,971 до 2,031"
//   estimate 2.5, error 0 -> "Стандартная ошибка: 0\n...\nДоверительный интервал 95 %: 2,5"
//   one summand   -> "Стандартная ошибка неизвестна: ..." and the count
//   pole at 1.5   -> "Интеграл расходится: ... полюс x ≈ 1,5.\n..."
#pragma once

#include <string>
#include <string_view>

#include "core/number_text.h"
#include "core/press_summary.h"

namespace core {

// Reads the summary's estimate, N, summed, standard error and pole.
// `keywords` lists the function keywords, for an answer where nothing was summed,
// e.g. "sin, cos или tg".
std::string AnswerHint(const PressSummary& facts, std::string_view keywords, const NumberFormat& format);

}  // namespace core
