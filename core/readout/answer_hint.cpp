/*
 * Turns a press summary into the answer box's explanation by taking the first case that applies: a
 * pole, nothing summed, then the state of the standard error.
 */
#include "core/readout/answer_hint.h"

#include "core/readout/press_readout.h"

namespace core {

std::string AnswerHint(const PressSummary& facts, std::string_view keywords, const NumberFormat& format) {
  const FormatSettings& settings = format.settings;
  // Tested before the rest, because an estimate and its error mean nothing for a divergent
  // integral.
  if (facts.pole) {
    return "Интеграл расходится: в промежутке интегрирования лежит полюс " + PoleText(*facts.pole, settings) +
           ".\nЧисло в поле ответа смысла не имеет.";
  }
  if (!facts.summed) return "Оценка не вычислена: в поле функции нужно ввести " + std::string(keywords) + ".";
  const std::string count = "Количество случайных величин: " + WithScreenMinus(GroupedCount(facts.N, settings));
  // The readout's digits.
  const EstimateDigits shown = ShownEstimate(facts.estimate, facts.standardError, settings);
  switch (shown.error) {
    case EstimateDigits::Error::Unknown:
      return "Стандартная ошибка неизвестна: нужно не меньше двух случайных величин.\n" + count;
    case EstimateDigits::Error::Zero:
    case EstimateDigits::Error::BeyondDouble:
      // These two cases return without an interval; only a known error goes on to the line that
      // may add one.
      return "Стандартная ошибка: " + shown.standardError + "\n" + count;
    case EstimateDigits::Error::Known:
      break;
  }
  std::string hint = "Стандартная ошибка: " + shown.standardError + "\n" + count;
  if (shown.interval) hint += "\n95-процентный доверительный интервал: " + IntervalText(*shown.interval, settings);
  return hint;
}

}  // namespace core
