// The experiment told in the course's words: Russian, with the regional
// separators, U+2212 for a minus, counts grouped in threes, no-break spaces
// in «95 %», «N = 10 000» and «3,4 с». One paragraph a line:
//
//   1. the chosen count: against a known reference the RMS error and the
//      mean standard error to two digits, and how many of the intervals
//      held the reference, with the share's own 95 % interval (Clopper and
//      Pearson) and whether it is consistent with 95 %; where the integral
//      diverges, that there is nothing to hold, and the median and the
//      interquartile range instead; where the reference was not found or
//      the family has none, the estimates' mean and spread and that the
//      coverage cannot be judged;
//   2. repetitions an error ended, by kind, and those without a standard
//      error (N = 1): never left out silently;
//   3. what the ladder shows between its smallest and largest count: the
//      RMS error's fall against the 1/√N law, or, diverging, the
//      interquartile range that does not narrow;
//   4. the rules' errors at the same count of evaluations;
//   5. how many repetitions were done, in what time, or that a cancel cut
//      the experiment (or its rules) short.
//
// The rows of tests/experiment_readout_test.cpp, decimal "," and a no-break
// space between thousands (shown as a space):
//
//   N 10 000, M 200, RMS 0.0049, mean σ 0.0050, 189 of 200 held
//     -> "При N = 10 000: среднеквадратичная ошибка 0,0049, средняя стандартная
//         ошибка 0,0050; интервал накрыл точное значение в 189 из 200 повторов
//         (94,5 %; доля согласуется с 95 %: её 95-процентный интервал
//         90,4–97,2 %)."
//   160 of 200 held
//     -> "... в 160 из 200 повторов (80 %; доля ниже 95 %, и случайностью этого
//         не объяснить: её 95-процентный интервал 73,8–85,3 %)."
//   3 of 200 ended by errors
//     -> "Ошибкой прервались 3 повтора из 200: переполнение — 2, деление на
//         ноль — 1."
//   N = 1 -> "... стандартной ошибки нет ..." and "У 200 повторов нет
//         стандартной ошибки: по одной случайной величине её не оценить."
//   ladder 10 … 10 000, RMS 0.155 -> 0.0049
//     -> "От N = 10 до N = 10 000 среднеквадратичная ошибка уменьшилась в
//         32 раза; закон 1/√N даёт 31,6."
//   diverging, pole 0.5
//     -> "При N = 10 000: интеграл расходится (полюс x ≈ 0,5), точного значения
//         нет, и интервалам нечего накрывать. Медиана оценок 9,12,
//         межквартильный размах 4,5 (квартили 6,9 и 11,4)."
//        "От N = 10 до N = 10 000 межквартильный размах оценок изменился с 3,9
//         до 4,5, а у сходящегося интеграла сузился бы по закону 1/√N в 31,6
//         раза: среднее и разброс оценок с ростом N не устанавливаются."
//   reference not found
//     -> "При N = 100: среднее оценок 0,946, их стандартное отклонение 0,051,
//         средняя стандартная ошибка 0,050; точное значение не найдено, и
//         накрытие интервалов не оценить."
//   cancelled after 257 of 600 -> "Эксперимент прерван через 1,2 с: выполнено
//         257 повторов из 600."
//   done -> "Выполнено 600 повторов за 3,4 с."
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/math_failure.h"
#include "core/number/number_text.h"
#include "core/readout/language.h"

namespace core {

struct ExperimentOutcome;      // core/experiment/experiment_outcome.h
enum class QuadratureRule;    // core/integral/quadrature_rules.h

// The readout of the step at index `step` of the outcome, and what the
// whole ladder shows; empty for a step the outcome does not have.
// In English the same lines as an English course writes them, "95%" with no
// space:
//   N 10 000, M 200, RMS 0.0049, mean σ 0.0050, 189 of 200 held, decimal "."
//     -> "At N = 10,000: root-mean-square error 0.0049, mean standard error
//         0.0050; the interval covered the exact value in 189 of 200
//         repetitions (94.5%; the share is consistent with 95%: its 95%
//         interval is 90.4–97.2%)."
std::string ExperimentReadout(const ExperimentOutcome& outcome, std::size_t step, const FormatSettings& settings,
                              Language language = Language::kRussian);

// A share as a percentage to a tenth, without the sign: 0.945 -> "94,5",
// 0.95 -> "95".
std::string PercentText(double share, const FormatSettings& settings);

// The rules' errors at count N: "средних прямоугольников 4,2E−10, трапеций
// — деление на ноль, Симпсона 1,1E−16, …"; empty where no rule has a point.
std::string RuleErrorsText(const ExperimentOutcome& outcome, std::int32_t N, const FormatSettings& settings,
                           Language language = Language::kRussian);

// The time an experiment took: below ten seconds as measured, to two
// digits; beyond, the one duration text (duration_text.h, rounded up).
//   0.454 -> "0,45 с"   3.42 -> "3,4 с"   12.4 -> "13 с"   125 -> "2 мин 5 с"
std::string SecondsText(double seconds, const FormatSettings& settings, Language language = Language::kRussian);

// An error that ended a repetition or a rule, in the readout's words:
// "переполнение", "деление на ноль", "недопустимая операция"; empty for none.
// In English "overflow", "division by zero", "invalid operation".
std::string_view FailureName(MathFailure failure, Language language = Language::kRussian);

// How a rule is shown, one row each, in the order of kQuadratureRules
// (tests/experiment_readout_test.cpp):
//   kMidpoint -> "прямоугольники", "средних прямоугольников", "RuleMidpoint", 0xE67800, "midpoint"
//   kSobol    -> "Соболь (квази-МК)", "Соболя", "RuleSobol", 0x0096AA, "sobol"
struct RuleShown {
  QuadratureRule rule;
  std::string_view name;        // in a plot's legend
  std::string_view genitive;    // as "ошибка правила …" takes it
  std::string_view objectName;  // of its line in a plot
  std::uint32_t colour;         // of its line, 0xRRGGBB
  std::string_view key;         // in the terminal's TSV and JSON
};
const RuleShown& ShownRule(QuadratureRule rule);

// A rule's words in a language; the Russian are ShownRule's:
//   kSimpson, kEnglish -> "Simpson", "Simpson's rule"
//   kSimpson, kRussian -> "Симпсон", "Симпсона"
struct RuleNames {
  std::string_view name;      // in a plot's legend
  std::string_view genitive;  // in the rules' errors: "Simpson's rule 1.1E−16"
};
RuleNames ShownRuleNames(QuadratureRule rule, Language language);

// One sentence on what the student should see in the rules' errors.
extern const std::string_view kRulesNote;
std::string_view RulesNote(Language language);

}  // namespace core
