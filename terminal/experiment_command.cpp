/*
 * Runs a sampling experiment from the command line and prints its figures. RunExperimentCommand
 * presses the program's button once to obtain the integrand, its bounds, N and the seed, repeats
 * the mean-value estimate over a ladder of counts, then runs the other sampling methods on the
 * same plan. Both results meet in an Experiment, which one of PrintText, PrintTsv and PrintJson
 * reads; methods are matched to core::kSamplingMethods by position throughout. The `interrupted`
 * callback is polled during the press and both runs: a stopped press prints no results, a stopped
 * run still prints what it has.
 */
#include "terminal/experiment_command.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <string>

#include "core/errors.h"
#include "core/experiment/experiment_outcome.h"
#include "core/experiment/ladder_parse.h"
#include "core/experiment/sampling_methods.h"
#include "core/readout/experiment_csv.h"
#include "core/readout/experiment_readout.h"
#include "core/readout/press_readout.h"
#include "core/sum/sum_control.h"
#include "platform/tick_count.h"
#include "terminal/press_output.h"

namespace terminal {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Writes the bytes as UTF-8 whatever the locale, and to stderr, so that messages do not mix with
// results piped from standard output.
void PrintError(const QString& text) {
  const QByteArray bytes = (text + QLatin1Char('\n')).toUtf8();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
  std::fflush(stderr);
}

// Lets the `interrupted` callback stop the sum inside a press: Progress returns false once it
// reports true, and RunExperimentCommand then catches core::SumCancelled.
class CancelWhen final : public core::SumObserver {
 public:
  explicit CancelWhen(const std::function<bool()>& interrupted) : interrupted_(interrupted) {}
  bool Progress(std::int64_t /*done*/, std::int64_t /*total*/) override { return !interrupted_(); }

 private:
  // A reference, not a copy: the function must outlive this observer. In RunExperimentCommand it
  // is the caller's argument, which does.
  const std::function<bool()>& interrupted_;
};

// Names the mean-value method in both the TSV column and the JSON steps, so changing it changes
// what scripts read.
constexpr std::string_view kMeanValueKey = "mean-value";

// A method's figures at one count, as a row of the table below the header.
struct MethodStep {
  std::string_view key;
  // Points into the Experiment given to MethodsAt; it is valid only while that object lives and
  // its summary vectors are not resized.
  const core::StepSummary* summary;
};

// Repetitions ended by a floating-point error of one of three kinds: 2 invalid, 1 division by zero
// and 0 overflows give 3.
std::int64_t Failed(const core::StepSummary& s) { return s.invalidOp + s.divByZero + s.overflow; }

// The keys are the same for each method and count; a figure that does not exist keeps its key, so
// a reader need not test for missing ones. Both coverage bounds come from one optional, so they
// are null together or numbers together.
QJsonObject SummaryObject(const core::StepSummary& s) {
  QJsonObject object;
  object.insert(QStringLiteral("repetitions"), static_cast<qint64>(s.repetitions));
  object.insert(QStringLiteral("estimated"), static_cast<qint64>(s.estimated));
  object.insert(QStringLiteral("failed"), static_cast<qint64>(Failed(s)));
  object.insert(QStringLiteral("mean"), JsonOr(s.mean));
  object.insert(QStringLiteral("deviation"), JsonOr(s.deviation));
  object.insert(QStringLiteral("rms_error"), JsonOr(s.rmsError));
  object.insert(QStringLiteral("mean_standard_error"), JsonOr(s.meanStandardError));
  object.insert(QStringLiteral("judged"), static_cast<qint64>(s.judged));
  object.insert(QStringLiteral("held"), static_cast<qint64>(s.held));
  object.insert(QStringLiteral("coverage"), JsonOr(s.coverage));
  object.insert(QStringLiteral("coverage_low"),
                s.coverageInterval ? QJsonValue(s.coverageInterval->low) : QJsonValue(QJsonValue::Null));
  object.insert(QStringLiteral("coverage_high"),
                s.coverageInterval ? QJsonValue(s.coverageInterval->high) : QJsonValue(QJsonValue::Null));
  return object;
}

// What the printers read. `methodSummaries` stays empty when the run stops before the methods
// start, and an inner vector may be shorter than the outcome's summaries, so its readers check the
// step against each vector's size.
struct Experiment {
  core::ExperimentOutcome outcome;
  core::MethodsRun methods;
  // Per method of kSamplingMethods, a summary per step of the outcome's run.
  std::vector<std::vector<core::StepSummary>> methodSummaries;
};

// The methods at step `step`, the mean-value one first.
std::vector<MethodStep> MethodsAt(const Experiment& e, std::size_t step) {
  // `step` must be a valid index into the outcome's summaries, as it is not checked here; a method
  // that did not get that far is left out of the list.
  std::vector<MethodStep> methods{{kMeanValueKey, &e.outcome.summaries[step]}};
  for (std::size_t m = 0; m < e.methodSummaries.size(); ++m)
    if (step < e.methodSummaries[m].size())
      methods.push_back({core::MethodKey(core::kSamplingMethods[m]), &e.methodSummaries[m][step]});
  return methods;
}

// "в 1,6 раза больше" / "в 120 раз меньше" / "столько же".
std::string TimesText(double ratio, const core::FormatSettings& settings) {
  // The ratio must be above zero, which the caller checks. A ratio of 0.25 is turned over to 4 and
  // reads "в 4 раза меньше, чем", so the number shown is not below 1.
  const bool larger = ratio >= 1.0;
  const double times = larger ? ratio : 1.0 / ratio;
  const std::string digits = core::ShortNumber(times, 2, settings);
  // Equality is judged on the rounded digits, so a ratio that differs from 1 by less than they
  // show does not read as "в 1 раз больше".
  if (digits == "1") return "столько же, сколько";
  std::string word = "раза";
  // A fraction takes "раза" whatever its digits ("1,6 раза"); a whole number needs agreement: 2
  // gives "раза", 5 and 120 give "раз".
  if (digits.find(settings.DecimalSeparator) == std::string::npos) {
    std::int64_t whole = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), whole);
    word = core::PluralRu(whole, "раз", "раза", "раз");
  }
  return "в " + digits + " " + word + (larger ? " больше, чем" : " меньше, чем");
}

// The language of the installed translation of our texts, for the words the
// core and these lines write: a marker the Russian translation renders as "ru".
core::Language TextLanguage() {
  // With no translation installed, translate() returns the source text "en", so English is the
  // default.
  return QCoreApplication::translate("terminal", "en", "language of the terminal's texts: en or ru") ==
                 QLatin1String("ru")
             ? core::Language::kRussian
             : core::Language::kEnglish;
}

// "1.6 times larger than" / "120 times smaller than" / "the same as".
std::string TimesTextEnglish(double ratio, const core::FormatSettings& settings) {
  // Same rule as TimesText: the ratio must be above zero, and the larger side is divided by the
  // smaller.
  const bool larger = ratio >= 1.0;
  const std::string digits = core::ShortNumber(larger ? ratio : 1.0 / ratio, 2, settings);
  if (digits == "1") return "the same as";
  return digits + (larger ? " times larger than" : " times smaller than");
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view MethodNameEnglish(core::SamplingMethod method) {
  switch (method) {
    case core::SamplingMethod::kHitOrMiss:
      return "hit-or-miss";
    case core::SamplingMethod::kStratified:
      return "stratified sampling";
    case core::SamplingMethod::kAntithetic:
      return "antithetic pairs";
  }
  // The switch has no default so that a compiler can warn of a new method without a name; this
  // return only serves a value outside the cases above.
  return {};
}

// The lines of PrintMethodLines in English:
//   "Method “hit-or-miss” at N = 100: root-mean-square error 0.31 — 1.6 times
//    larger than the mean-value method's; mean standard error 0.30; …"
void PrintMethodLinesEnglish(const Experiment& e, std::size_t step, const core::FormatSettings& settings) {
  // U+2212 in the numbers only: the words hold hyphens.
  const auto number = [&](double v, int digits) { return core::WithScreenMinus(core::ShortNumber(v, digits, settings)); };
  // The baseline for the ratios below, taken at the same step as each method's own summary.
  const core::StepSummary& meanValue = e.outcome.summaries[step];
  for (std::size_t m = 0; m < e.methodSummaries.size(); ++m) {
    // A method that stopped before this count gets no line.
    if (step >= e.methodSummaries[m].size()) continue;
    const core::StepSummary& s = e.methodSummaries[m][step];
    std::string line = "Method “" + std::string(MethodNameEnglish(core::kSamplingMethods[m])) +
                       "” at N\u00A0=\u00A0" + core::GroupedCount(s.N, settings) + ": ";
    // The order of these cases matters. Without estimates there is no figure to show; with a known
    // error that is the figure of interest; otherwise the mean is read without a check, which
    // relies on it being set whenever `estimated` is above zero.
    if (s.estimated == 0) {
      line += "no estimate at all";
    } else if (s.rmsError) {
      line += "root-mean-square error " + number(*s.rmsError, 2);
      // Both errors must be above zero: a zero baseline would divide by zero here, and a zero
      // error would do so when TimesTextEnglish turns the ratio over.
      if (meanValue.rmsError && *meanValue.rmsError > 0.0 && *s.rmsError > 0.0)
        line += " — " + TimesTextEnglish(*s.rmsError / *meanValue.rmsError, settings) + " the mean-value method's";
    } else {
      line += "mean of the estimates " + number(*s.mean, 3);
      if (s.deviation) line += ", their standard deviation " + number(*s.deviation, 2);
    }
    if (s.meanStandardError) {
      // A missing standard error is mentioned only where there were estimates; otherwise the line
      // has already said there are none.
      line += "; mean standard error " + number(*s.meanStandardError, 2);
    } else if (s.estimated > 0) {
      line += "; the method has no standard error";
    }
    if (s.coverage) {
      // The share is out of the judged repetitions, not the ones run: with 200 run, 198 judged and
      // 188 held, the line says 188 of 198.
      line += "; the interval covered the exact value in " + core::GroupedCount(s.held, settings) + " of " +
              core::GroupedCount(s.judged, settings) + (s.judged == 1 ? " repetition" : " repetitions") + " (" +
              core::PercentText(*s.coverage, settings) + "%)";
    }
    if (const std::int64_t failed = Failed(s); failed > 0) {
      line += "; " + core::GroupedCount(failed, settings) + " of " + core::GroupedCount(s.repetitions, settings) +
              " ended in an error";
    }
    Print(Utf8(line + ".") + QLatin1Char('\n'));
  }
}

// A line per method at the last count, against the mean-value method.
void PrintMethodLines(const Experiment& e, std::size_t step, const core::FormatSettings& settings) {
  // The English version mirrors the cases below one for one, so a change to either usually belongs
  // in both.
  if (TextLanguage() == core::Language::kEnglish) return PrintMethodLinesEnglish(e, step, settings);
  const core::StepSummary& meanValue = e.outcome.summaries[step];
  for (std::size_t m = 0; m < e.methodSummaries.size(); ++m) {
    if (step >= e.methodSummaries[m].size()) continue;
    const core::StepSummary& s = e.methodSummaries[m][step];
    std::string line = "Метод «" + std::string(core::MethodName(core::kSamplingMethods[m])) + "» при N\u00A0=\u00A0" + core::GroupedCount(s.N, settings) + ": ";
    if (s.estimated == 0) {
      line += "ни одной оценки";
    } else if (s.rmsError) {
      line += "среднеквадратичная ошибка " + core::ShortNumber(*s.rmsError, 2, settings);
      // Guards the division here and the one in TimesText, as in the English lines.
      if (meanValue.rmsError && *meanValue.rmsError > 0.0 && *s.rmsError > 0.0)
        line += " — " + TimesText(*s.rmsError / *meanValue.rmsError, settings) + " у метода среднего";
    } else {
      // Relies on the mean being set once `estimated` is above zero and no error is known.
      line += "среднее оценок " + core::ShortNumber(*s.mean, 3, settings);
      if (s.deviation) line += ", их стандартное отклонение " + core::ShortNumber(*s.deviation, 2, settings);
    }
    if (s.meanStandardError) {
      line += "; средняя стандартная ошибка " + core::ShortNumber(*s.meanStandardError, 2, settings);
    } else if (s.estimated > 0) {
      line += "; стандартной ошибки у метода нет";
    }
    if (s.coverage) {
      // After "из" the noun stands in the genitive, hence "из 1 повтора" but "из 2 повторов" and
      // "из 5 повторов".
      line += "; интервал накрыл точное значение в " + core::GroupedCount(s.held, settings) + " из " +
              core::GroupedCount(s.judged, settings) + " " + core::PluralRu(s.judged, "повтора", "повторов", "повторов") +
              " (" + core::PercentText(*s.coverage, settings) + "\u00A0%)";
    }
    if (const std::int64_t failed = Failed(s); failed > 0) {
      // The verb agrees with the failed count: 1 "прервался", 3 or 5 "прервались".
      line += "; ошибкой " + core::PluralRu(failed, "прервался", "прервались", "прервались") + " " +
              core::GroupedCount(failed, settings) + " из " + core::GroupedCount(s.repetitions, settings);
    }
    // The minus sign is set over the whole line at once, unlike in the English version, so a
    // hyphen added to the wording here would be changed too.
    Print(Utf8(core::WithScreenMinus(line + ".")) + QLatin1Char('\n'));
  }
}

void PrintText(const Experiment& e, const core::FormatSettings& settings) {
  // Without this return the subtraction below would wrap around to a huge index when no count was
  // summarised.
  if (e.outcome.summaries.empty()) return;
  // The last count that has a summary, which after an interruption may come before the end of the
  // ladder.
  const std::size_t last = e.outcome.summaries.size() - 1;
  Print(Utf8(core::ExperimentReadout(e.outcome, last, settings, TextLanguage())) + QLatin1Char('\n'));
  PrintMethodLines(e, last, settings);
}

// Rows go count by count, with the mean-value method first within each: 3 counts with all 4
// methods give 12 rows below the header. After an interruption there may be fewer.
void PrintTsv(const Experiment& e) {
  // The names here and the cells below are matched by position only, so a new column has to be
  // added at the same place in both.
  QStringList lines{QStringLiteral("N\tmethod\trepetitions\testimated\tfailed\trms_error\tmean_standard_error\t"
                                   "coverage\tcoverage_low\tcoverage_high")};
  for (std::size_t step = 0; step < e.outcome.summaries.size(); ++step) {
    for (const MethodStep& method : MethodsAt(e, step)) {
      const core::StepSummary& s = *method.summary;
      // A missing interval leaves its cells empty but keeps the tabs, so later columns do not
      // shift.
      const QString low = s.coverageInterval ? Exact(s.coverageInterval->low) : QString();
      const QString high = s.coverageInterval ? Exact(s.coverageInterval->high) : QString();
      lines.append(QStringList{QString::number(s.N), Utf8(method.key), QString::number(s.repetitions),
                               QString::number(s.estimated), QString::number(Failed(s)), ExactOr(s.rmsError),
                               ExactOr(s.meanStandardError), ExactOr(s.coverage), low, high}
                       .join(QLatin1Char('\t')));
    }
  }
  // The join puts breaks only between lines; the last one gets its own here.
  Print(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void PrintJson(const Experiment& e) {
  const core::ExperimentOutcome& o = e.outcome;
  QJsonObject object;
  object.insert(QStringLiteral("seed"), static_cast<qint64>(o.plan.seed));
  object.insert(QStringLiteral("repetitions"), o.plan.repetitions);
  QJsonArray ladder;
  for (const std::int32_t N : o.plan.ladder) ladder.append(N);
  object.insert(QStringLiteral("ladder"), ladder);
  // The value and the outcome are reported apart: a reference that was attempted but gave no known
  // value has a null "reference" and still a "reference_outcome" saying how it ended.
  const std::optional<core::Extended> reference = o.KnownReference();
  object.insert(QStringLiteral("reference"),
                reference ? QJsonValue(static_cast<double>(*reference)) : QJsonValue(QJsonValue::Null));
  object.insert(QStringLiteral("reference_outcome"),
                o.reference ? QJsonValue(QString::fromLatin1(OutcomeName(o.reference->outcome)))
                            : QJsonValue(QJsonValue::Null));
  // Either stage may have been stopped, the mean-value run or the methods after it.
  object.insert(QStringLiteral("cancelled"), o.Cancelled() || e.methods.cancelled);
  object.insert(QStringLiteral("seconds"), o.experimentSeconds);
  QJsonArray steps;
  for (std::size_t step = 0; step < o.summaries.size(); ++step) {
    QJsonObject entry;
    const std::int32_t N = o.summaries[step].N;
    entry.insert(QStringLiteral("N"), N);
    for (const MethodStep& method : MethodsAt(e, step)) entry.insert(Utf8(method.key), SummaryObject(*method.summary));
    QJsonObject rules;
    // Points are matched by N rather than by position, so a curve that lacks this count simply
    // adds nothing to the step.
    for (const core::RuleCurve& curve : o.rules) {
      for (const core::RulePoint& point : curve.points)
        if (point.N == N) rules.insert(QString::fromUtf8(core::ShownRule(curve.rule).key), JsonOr(point.error));
    }
    // Unlike the null figures, "rules" is left out altogether when no rule has a point at this
    // count.
    if (!rules.isEmpty()) entry.insert(QStringLiteral("rules"), rules);
    steps.append(entry);
  }
  object.insert(QStringLiteral("steps"), steps);
  Print(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) + QLatin1Char('\n'));
}

// The file's failure, or empty.
QString WriteCsv(const QString& path, const std::string& csv) {
  // QSaveFile writes to a temporary file and puts it in place only on commit(), so an early return
  // below leaves an existing file at `path` as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  // A short write counts as a failure too, so a truncated table is not committed.
  if (file.write(csv.data(), static_cast<qint64>(csv.size())) != static_cast<qint64>(csv.size()))
    return file.errorString();
  if (!file.commit()) return file.errorString();
  return {};
}

}  // namespace

// Turns the problem found by core::ParseLadder into a message naming the offending entry. `error`
// may be null when the caller needs only the yes or no; it is left alone on success.
std::optional<std::vector<std::int32_t>> ParseLadderOption(const QString& text, QString* error) {
  // The tab's reading of a ladder; counts grouped by spaces only, as no
  // regional separator is known yet when the command line is read.
  const core::LadderParse parse = core::ParseLadder(text.toStdString(), core::FormatSettings{".", ""});
  if (parse.problem == core::LadderProblem::kNone) return parse.ladder;
  if (error != nullptr) {
    const QString entry = Utf8(parse.entry);
    switch (parse.problem) {
      case core::LadderProblem::kNotACount:
        *error = QCoreApplication::translate("terminal", "\"%1\" in the ladder is no whole number; separate the counts with \";\"").arg(entry);
        break;
      case core::LadderProblem::kBelowOne:
        *error = QCoreApplication::translate("terminal", "\"%1\" in the ladder: N must be at least 1").arg(entry);
        break;
      case core::LadderProblem::kAboveLargest:
        *error = QCoreApplication::translate("terminal", "\"%1\" in the ladder: N is at most 2147483647").arg(entry);
        break;
      case core::LadderProblem::kEmpty:
        *error = QCoreApplication::translate("terminal", "the ladder holds no count: give e.g. \"10;100;1000\"");
        break;
      case core::LadderProblem::kTooMany:
      // Cannot occur, as the function has returned above; it is listed so that the switch names
      // each problem.
      case core::LadderProblem::kNone:
        *error = QCoreApplication::translate("terminal", "the ladder holds more than %1 counts").arg(core::ExperimentPlan::kMostLadderSteps);
        break;
    }
  }
  return std::nullopt;
}

// Reads a 64-bit value first, so 3000000000 is parsed and then refused by the range check. " 200 "
// gives 200, while "0", "1.5" and an empty text are refused.
std::optional<std::int32_t> ParseRepetitionsOption(const QString& text, QString* error) {
  bool ok = false;
  const qlonglong value = text.trimmed().toLongLong(&ok);
  if (!ok || value < 1 || value > core::ExperimentPlan::kMostRepetitions) {
    if (error != nullptr) {
      *error = QCoreApplication::translate("terminal", "\"%1\" repetitions: give 1 to %2").arg(text).arg(core::ExperimentPlan::kMostRepetitions);
    }
    return std::nullopt;
  }
  // The range check above keeps the value well within 32 bits, so nothing is lost in the cast.
  return static_cast<std::int32_t>(value);
}

// Goes from press to plan, runs, printing and CSV in that order, each stage needing the one
// before. Failures up to the plan return at once with their own status and print no results.
int RunExperimentCommand(const Program& program, const core::NumberFormat& number, const PressTexts& texts,
                         const ExperimentOptions& options, const std::function<bool()>& interrupted) {
  // The press the tab's experiment starts from, as the window's button makes it.
  const core::PressSeed seed = options.seed ? core::PressSeed{*options.seed, true}
                                            : core::PressSeed{platform::GetTickCount(), false};
  core::PressEngine press(texts, number, seed);
  CancelWhen cancel(interrupted);
  // The observer is handed over by address, so `cancel` has to stay alive while the button's work
  // runs.
  press.SetProgressObserver(&cancel);
  try {
    program.pressButton(press);
  } catch (const core::SumCancelled&) {
    // Nothing has been repeated yet, so there are no partial results to print.
    return kExitInterrupted;
  } catch (...) {
    // Catches whatever the press threw, so an error in a formula ends in a message and a status
    // rather than in termination. An empty message is replaced below, so the user is told
    // something.
    QString error = QString::fromStdString(core::AsStated(core::MessageOf(std::current_exception())));
    if (error.isEmpty()) error = QCoreApplication::translate("terminal", "the press ended with an error");
    PrintError(error);
    return kExitPressError;
  }
  // Null when the press did not settle on a function; the plan and both runs need one.
  const std::shared_ptr<const core::ExperimentIntegrand> integrand = press.Experiment();
  if (!integrand) {
    PrintError(QCoreApplication::translate("terminal", "%1: the function matched none of the list: there is nothing to repeat")
                   .arg(Utf8(program.name)));
    return kExitPressError;
  }
  const core::PressSummary& summary = press.Summary();
  // The seed is the one the press reports, so a run started from the tick still shows in its JSON
  // a seed that can be given to --seed to repeat it.
  core::ExperimentPlan plan{.A = summary.A,
                            .B = summary.B,
                            .ladder = options.ladder ? *options.ladder : core::DefaultLadder(summary.N),
                            .repetitions = options.repetitions,
                            .seed = summary.seed};
  // ParseLadderOption refuses an empty ladder, so this concerns the default one, which has no
  // counts when N is below 1.
  if (plan.ladder.empty()) {
    PrintError(QCoreApplication::translate("terminal", "%1: N of the press is below 1: give --ladder").arg(Utf8(program.name)));
    return kExitUsage;
  }

  // Shared by both runs below; returning false asks the engine to stop and keep what is done.
  const core::ExperimentObserver observer = [&interrupted](const core::ExperimentProgress&) { return !interrupted(); };
  Experiment e;
  e.outcome = core::RunWholeExperiment(plan, *integrand, press.Reference(), observer);
  // The methods are skipped after an interruption, so the printers then show the mean-value
  // figures alone.
  if (!e.outcome.run.cancelled && !interrupted()) {
    e.methods = core::RunMethods(plan, *integrand, observer);
    // One reference serves all the methods, so their errors can be compared with the mean-value
    // method's.
    const std::optional<core::Extended> reference = e.outcome.KnownReference();
    // The summaries are stored in the order of the runs, which has to be that of
    // core::kSamplingMethods, as the printers take names and keys from there by index.
    for (const core::MethodRun& method : e.methods.methods) {
      std::vector<core::StepSummary> summaries = core::SummariseMethod(method, reference);
      // The counts the mean-value repetitions reached, no more.
      summaries.resize(std::min(summaries.size(), e.outcome.summaries.size()));
      e.methodSummaries.push_back(std::move(summaries));
    }
  }

  switch (options.format) {
    case OutputFormat::Text:
      // Only the text uses the regional number settings; the other two formats take none, so their
      // output does not depend on them.
      PrintText(e, number.settings);
      break;
    case OutputFormat::Tsv:
      PrintTsv(e);
      break;
    case OutputFormat::Json:
      PrintJson(e);
      break;
  }
  // Comes after the printing, so a file that cannot be written does not cost the user the figures.
  // It is also written after an interruption, and it holds only the mean-value outcome, not the
  // other methods.
  if (!options.csvPath.isEmpty()) {
    if (const QString failure = WriteCsv(options.csvPath, core::ExperimentCsv(e.outcome)); !failure.isEmpty()) {
      PrintError(QCoreApplication::translate("terminal", "%1: cannot write %2: %3").arg(Utf8(program.name), options.csvPath, failure));
      // This status takes precedence over an interruption, since the final check is not reached.
      return kExitUsage;
    }
  }
  // The callback is asked once more, so an interruption that came during the printing or writing
  // is reported too, even though the results are complete.
  return interrupted() || e.outcome.Cancelled() || e.methods.cancelled ? kExitInterrupted : kExitOk;
}

}  // namespace terminal
