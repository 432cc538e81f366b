// The text that tells what the number in the answer box means: its
// standard error, the number of samples and the 95-percent confidence
// interval, or that the integral diverges, or what to type where nothing
// was summed. The windows show it as the answer box's tooltip and
// accessible description. Russian, with the regional decimal separator and
// U+2212 for a minus; the error and the interval with the readout's digits
// (press_readout.h), so that both say the same.
//
//   estimate 2.00123, error 0.0153, N 10000 (decimal ",", thousands " ")
//     -> "Стандартная ошибка: 0,015\n"
//        "Количество случайных величин: 10 000\n"
//        "95-процентный доверительный интервал: [1,971; 2,031]"
//   estimate 2.5, error 0 -> "Стандартная ошибка: 0\nКоличество случайных величин: ..."
//   one summand   -> "Стандартная ошибка неизвестна: ..." and the count
//   pole at 1.5   -> "Интеграл расходится: в промежутке интегрирования лежит полюс x ≈ 1,5.\n..."
//   nothing summed -> "Оценка не вычислена: в поле функции нужно ввести sin, cos или tg."
#pragma once

#include <string>
#include <string_view>

#include "core/number/number_text.h"
#include "core/press/press_summary.h"

namespace core {

// Reads the summary's estimate, N, summed, standard error and pole.
// `keywords` lists the function keywords, for an answer where nothing was summed,
// e.g. "sin, cos или tg".
std::string AnswerHint(const PressSummary& facts, std::string_view keywords, const NumberFormat& format);

}  // namespace core
