#include "core/readout/experiment_readout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "core/experiment/experiment_outcome.h"
#include "core/readout/duration_text.h"
#include "core/readout/press_readout.h"

namespace core {
namespace {


std::string CountIs(std::int32_t N, const FormatSettings& settings) {
  return "N" + kNoBreakSpace + "=" + kNoBreakSpace + GroupedCount(N, settings);
}

// A value of the estimates' scale, to three digits.
std::string Value(double v, const FormatSettings& settings) {
  if (!std::isfinite(v)) return v > 0 ? "∞" : "\u2212∞";
  return WithScreenMinus(ShortNumber(v, 3, settings));
}

// An error or a spread to two digits, trailing zeros kept.
std::string TwoDigits(double v, const FormatSettings& settings) {
  if (!std::isfinite(v)) return "больше " + ShortNumber(std::numeric_limits<double>::max(), 2, settings);
  return DigitsOnScreen(v, 2, settings);
}


// A ratio written as `text`, with the word that agrees: "в 32 раза", "в 5 раз",
// "в 3,7 раза".
std::string Times(const std::string& text, const FormatSettings& settings) {
  if (text.find(settings.DecimalSeparator) != std::string::npos) return "в " + text + " раза";
  std::string digits;
  for (const char ch : text)
    if (ch >= '0' && ch <= '9') digits += ch;
  return "в " + text + " " + PluralRu(std::stoll(digits), "раз", "раза", "раз");
}

// A measured ratio: whole from ten on, else to two digits.
std::string MeasuredRatio(double ratio, const FormatSettings& settings) {
  if (ratio >= 10.0) return GroupedCount(static_cast<std::int64_t>(std::llround(ratio)), settings);
  return ShortNumber(ratio, 2, settings);
}

// What the 1/√N law makes of a ratio of counts, to three digits.
std::string LawRatio(double ratio, const FormatSettings& settings) {
  if (ratio >= 100.0) return GroupedCount(static_cast<std::int64_t>(std::llround(ratio)), settings);
  return ShortNumber(ratio, 3, settings);
}

std::string Repetitions(std::int64_t n, const FormatSettings& settings) {
  return GroupedCount(n, settings) + " " + PluralRu(n, "повтор", "повтора", "повторов");
}
// After "из", "у": the genitive.
std::string OfRepetitions(std::int64_t n, const FormatSettings& settings) {
  return GroupedCount(n, settings) + " " + PluralRu(n, "повтора", "повторов", "повторов");
}

// "переполнение — 2, деление на ноль — 1".
std::string FailureKinds(const StepSummary& s, const FormatSettings& settings) {
  std::string text;
  const auto add = [&](std::int64_t count, MathFailure kind) {
    if (count == 0) return;
    if (!text.empty()) text += ", ";
    text += std::string(FailureName(kind)) + " — " + GroupedCount(count, settings);
  };
  add(s.overflow, MathFailure::kOverflow);
  add(s.divByZero, MathFailure::kDivByZero);
  add(s.invalidOp, MathFailure::kInvalidOp);
  return text;
}

std::int64_t Failed(const StepSummary& s) { return s.overflow + s.divByZero + s.invalidOp; }

bool Diverges(const ExperimentOutcome& outcome) {
  return outcome.reference && outcome.reference->outcome == ReferenceValue::Outcome::Diverges;
}

// The first line: the chosen count.
std::string StepLine(const ExperimentOutcome& outcome, const StepSummary& s, const FormatSettings& settings) {
  const std::string at = "При " + CountIs(s.N, settings);
  if (s.repetitions == 0) return at + " нет ни одного повтора: эксперимент прерван раньше.";
  if (s.estimated == 0) {
    const std::string who =
        s.repetitions == 1 ? "единственный повтор прервался" : "все " + Repetitions(s.repetitions, settings) + " прервались";
    return at + " оценок нет: " + who + " ошибкой (" + FailureKinds(s, settings) + ").";
  }
  if (Diverges(outcome)) {
    std::string text = at + ": интеграл расходится";
    if (outcome.reference->pole) text += " (полюс " + PoleText(*outcome.reference->pole, settings) + ")";
    text += ", точного значения нет, и интервалам нечего накрывать. Медиана оценок " + Value(*s.median, settings) +
            ", межквартильный размах " + Value(*s.upperQuartile - *s.lowerQuartile, settings) + " (квартили " +
            Value(*s.lowerQuartile, settings) + " и " + Value(*s.upperQuartile, settings) + ").";
    return text;
  }
  const std::string standardError = s.meanStandardError
                                        ? "средняя стандартная ошибка " + TwoDigits(*s.meanStandardError, settings)
                                        : "стандартной ошибки нет";
  if (!outcome.KnownReference()) {
    std::string mean = s.deviation ? ShownEstimate(*s.mean, *s.deviation, settings).estimate : Value(*s.mean, settings);
    std::string text = at + ": среднее оценок " + mean;
    if (s.deviation) text += ", их стандартное отклонение " + TwoDigits(*s.deviation, settings);
    text += ", " + standardError + "; ";
    text += outcome.reference ? "точное значение не найдено" : "точного значения нет";
    return text + ", и накрытие интервалов не оценить.";
  }
  std::string text = at + ": среднеквадратичная ошибка " + TwoDigits(*s.rmsError, settings) + ", " + standardError;
  if (s.judged == 0) return text + "; накрытие интервалов не оценить.";
  text += "; интервал накрыл точное значение в " + GroupedCount(s.held, settings) + " из " +
          OfRepetitions(s.judged, settings) + " (" + PercentText(*s.coverage, settings) + kNoBreakSpace + "%; ";
  const BinomialInterval& interval = *s.coverageInterval;
  if (interval.low > 0.95 || interval.high < 0.95) {
    text += std::string(interval.low > 0.95 ? "доля выше 95" : "доля ниже 95") + kNoBreakSpace +
            "%, и случайностью этого не объяснить";
  } else {
    text += "доля согласуется с 95" + kNoBreakSpace + "%";
  }
  return text + ": её 95-процентный интервал " + PercentText(interval.low, settings) + "–" +
         PercentText(interval.high, settings) + kNoBreakSpace + "%).";
}

// The repetitions the chosen count could not judge, and why.
std::string LostLines(const StepSummary& s, const FormatSettings& settings) {
  std::string text;
  const std::int64_t failed = Failed(s);
  if (failed > 0 && s.estimated > 0) {
    text += "\nОшибкой " + PluralRu(failed, "прервался ", "прервались ", "прервались ") +
            Repetitions(failed, settings) + " из " + GroupedCount(s.repetitions, settings) + ": " +
            FailureKinds(s, settings) + ".";
  }
  if (s.withoutError > 0) {
    text += "\nУ " + OfRepetitions(s.withoutError, settings) +
            " нет стандартной ошибки: по одной случайной величине её не оценить.";
  }
  return text;
}

// The smallest and the largest count with the value `of` gives.
template <typename Of>
std::optional<std::pair<const StepSummary*, const StepSummary*>> Ends(const ExperimentOutcome& outcome, Of of) {
  const StepSummary* low = nullptr;
  const StepSummary* high = nullptr;
  for (const StepSummary& s : outcome.summaries) {
    const std::optional<double> v = of(s);
    if (!v || !std::isfinite(*v) || !(*v > 0.0)) continue;
    if (low == nullptr || s.N < low->N) low = &s;
    if (high == nullptr || s.N > high->N) high = &s;
  }
  if (low == nullptr || low->N == high->N) return std::nullopt;
  return std::pair{low, high};
}

std::string LadderLine(const ExperimentOutcome& outcome, const FormatSettings& settings) {
  const auto quartileWidth = [](const StepSummary& s) -> std::optional<double> {
    if (!s.lowerQuartile) return std::nullopt;
    return *s.upperQuartile - *s.lowerQuartile;
  };
  const auto rms = [](const StepSummary& s) { return s.rmsError; };
  const bool diverges = Diverges(outcome);
  if (!diverges && !outcome.KnownReference()) return {};
  const auto ends = diverges ? Ends(outcome, quartileWidth) : Ends(outcome, rms);
  if (!ends) return {};
  const StepSummary& first = *ends->first;
  const StepSummary& last = *ends->second;
  const double law = std::sqrt(static_cast<double>(last.N) / first.N);
  std::string text = "\nОт " + CountIs(first.N, settings) + " до " + CountIs(last.N, settings);
  if (diverges) {
    return text + " межквартильный размах оценок изменился с " + Value(*quartileWidth(first), settings) + " до " +
           Value(*quartileWidth(last), settings) + ", а у сходящегося интеграла сузился бы по закону 1/√N " +
           Times(LawRatio(law, settings), settings) + ": среднее и разброс оценок с ростом N не устанавливаются.";
  }
  const double ratio = *first.rmsError / *last.rmsError;
  if (ratio >= 1.0) {
    return text + " среднеквадратичная ошибка уменьшилась " + Times(MeasuredRatio(ratio, settings), settings) + "; закон 1/√N даёт " +
           LawRatio(law, settings) + ".";
  }
  return text + " среднеквадратичная ошибка не уменьшилась, а выросла " +
         Times(MeasuredRatio(1.0 / ratio, settings), settings) + "; закон 1/√N даёт уменьшение " +
         Times(LawRatio(law, settings), settings) + ".";
}

std::string RulesLine(const ExperimentOutcome& outcome, std::int32_t N, const FormatSettings& settings) {
  const std::string errors = RuleErrorsText(outcome, N, settings);
  if (errors.empty()) return {};
  return "\nОшибки правил при тех же " + GroupedCount(N, settings) + " " +
         PluralRu(N, "значении", "значениях", "значениях") + " функции: " + errors + ".";
}

std::string DoneLine(const ExperimentOutcome& outcome, const FormatSettings& settings) {
  std::int64_t done = 0;
  for (const StepSummary& s : outcome.summaries) done += s.repetitions;
  const std::int64_t planned =
      static_cast<std::int64_t>(outcome.plan.repetitions) * static_cast<std::int64_t>(outcome.plan.ladder.size());
  if (outcome.run.cancelled) {
    return "\nЭксперимент прерван через " + SecondsText(outcome.experimentSeconds, settings) + ": " +
           PluralRu(done, "выполнен ", "выполнено ", "выполнено ") + Repetitions(done, settings) + " из " +
           GroupedCount(planned, settings) + ".";
  }
  // Appended piece by piece: GCC 12 warns of a false overlap in "\n" + string.
  std::string text = "\n";
  text += PluralRu(done, "Выполнен ", "Выполнено ", "Выполнено ");
  text += Repetitions(done, settings) + " за " + SecondsText(outcome.experimentSeconds, settings) + ".";
  if (outcome.rulesCancelled) text += " Расчёт правил прерван: показаны лишь готовые точки.";
  return text;
}

}  // namespace

const std::string_view kRulesNote =
    "На гладкой функции одной переменной правила сходятся быстрее; скорость метода Монте-Карло "
    "не зависит ни от гладкости, ни от размерности.";

std::string_view FailureName(MathFailure failure) {
  switch (failure) {
    case MathFailure::kOverflow:
      return "переполнение";
    case MathFailure::kDivByZero:
      return "деление на ноль";
    case MathFailure::kInvalidOp:
      return "недопустимая операция";
    case MathFailure::kNone:
      break;
  }
  return {};
}

const RuleShown& ShownRule(QuadratureRule rule) {
  static constexpr std::array<RuleShown, kQuadratureRules.size()> kShown = {{
      {QuadratureRule::kMidpoint, "прямоугольники", "средних прямоугольников", "RuleMidpoint", 0xE67800, "midpoint"},
      {QuadratureRule::kTrapezoid, "трапеции", "трапеций", "RuleTrapezoid", 0x00963C, "trapezoid"},
      {QuadratureRule::kSimpson, "Симпсон", "Симпсона", "RuleSimpson", 0x963CAA, "simpson"},
      {QuadratureRule::kGauss, "Гаусс — Лежандр", "Гаусса — Лежандра", "RuleGauss", 0x785A28, "gauss-legendre"},
      {QuadratureRule::kSobol, "Соболь (квази-МК)", "Соболя", "RuleSobol", 0x0096AA, "sobol"},
  }};
  static_assert([] {
    for (std::size_t i = 0; i < kShown.size(); ++i)
      if (kShown[i].rule != kQuadratureRules[i] || static_cast<std::size_t>(kShown[i].rule) != i) return false;
    return true;
  }());
  return kShown[static_cast<std::size_t>(rule)];
}

std::string PercentText(double share, const FormatSettings& settings) {
  return ShortNumber(std::round(share * 1000.0) / 10.0, 15, settings);
}

std::string RuleErrorsText(const ExperimentOutcome& outcome, std::int32_t N, const FormatSettings& settings) {
  std::string errors;
  for (const RuleCurve& curve : outcome.rules) {
    for (const RulePoint& point : curve.points) {
      if (point.N != N) continue;
      std::string value;
      if (point.error) {
        value = TwoDigits(*point.error, settings);
      } else if (point.estimate.failure != MathFailure::kNone) {
        value = "— " + std::string(FailureName(point.estimate.failure));
      } else {
        continue;  // too few evaluations for the rule
      }
      if (!errors.empty()) errors += ", ";
      errors += std::string(ShownRule(curve.rule).genitive) + " " + value;
    }
  }
  return errors;
}

std::string SecondsText(double seconds, const FormatSettings& settings) {
  const std::string unit = kNoBreakSpace + "с";
  if (!(seconds >= 0.0)) seconds = 0.0;
  if (seconds < 10.0) return ShortNumber(seconds, 2, settings) + unit;
  return DurationText(seconds, settings);
}

std::string ExperimentReadout(const ExperimentOutcome& outcome, std::size_t step, const FormatSettings& settings) {
  if (step >= outcome.summaries.size()) return {};
  const StepSummary& s = outcome.summaries[step];
  return StepLine(outcome, s, settings) + LostLines(s, settings) + LadderLine(outcome, settings) +
         RulesLine(outcome, s.N, settings) + DoneLine(outcome, settings);
}

}  // namespace core
