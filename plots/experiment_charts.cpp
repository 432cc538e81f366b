/*
 * Draws the four plots of a repeated integration experiment and describes each in words: the
 * estimates' histogram at one count, the errors against N, the coverage of the 95 percent
 * intervals and a stack of single repetitions' intervals. Each plot is a pair, a Fill function
 * that rebuilds a QChart and a Describe function that returns its text. Both read the same
 * ExperimentOutcome through shared helpers such as Reference, SpreadOf, EstimatesShown and
 * StackAt, so picture and words agree. A Fill clears the chart first, leaves through Nothing when
 * there is no data, and otherwise sets up the axes before the series attached to them.
 * ExperimentPlots hands the pairs out as a table.
 */
#include "plots/experiment_charts.h"

#include <QAreaSeries>
#include <QCoreApplication>
#include <QLegend>
#include <QLineSeries>
#include <QScatterSeries>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "core/experiment/experiment_outcome.h"
#include "core/readout/experiment_readout.h"
#include "core/readout/press_readout.h"
#include "plots/chart_parts.h"
#include "plots/plot_geometry.h"
#include "plots/ui_language.h"

namespace plots {
namespace {

// The context of this file's new texts for translation.
class ExperimentCharts {
  // The macro adds a static tr() whose context is the class name, so renaming the class would
  // detach its texts from their translations. The other texts here are looked up under the context
  // "plots"; a text moved from one way to the other needs its translation moved too.
  Q_DECLARE_TR_FUNCTIONS(ExperimentCharts)
};

using core::ExperimentOutcome;
using core::StepSummary;

// The fourth number is the alpha, 110 of 255, so the bars are translucent and what lies behind
// them stays visible.
const QColor kBarColor(31, 78, 154, 110);
// Shared beyond the normal density: the mean standard error's line, the coverage points and the
// intervals that missed the reference use it too, so a change here recolours all of them.
const QColor kNormalColor(200, 30, 30);
// Also the median's line, which stands in when there is no reference; there the dashes tell the
// two apart, not the colour.
const QColor kReferenceColor(0, 0, 0);

// Beyond this many interquartile ranges from the quartiles an estimate is
// left out of a scatter without a reference: one huge estimate near a pole
// would flatten every bar.
constexpr double kClipQuartileRanges = 3.0;

QString Text(const std::string& text) { return FromUtf8(text); }
QString Count(std::int64_t n, const core::FormatSettings& settings) { return Text(core::GroupedCount(n, settings)); }
QString CountIs(std::int32_t N, const core::FormatSettings& settings) {
  // The spaces round the equals sign are non-breaking, so that "N = 100" is not split where a
  // title or a description wraps.
  return QStringLiteral("N\u00A0=\u00A0") + Count(N, settings);
}
QString Number(double v, int digits, const core::FormatSettings& settings) {
  return Text(core::WithScreenMinus(core::ShortNumber(v, digits, settings)));
}
QString TwoDigits(double v, const core::FormatSettings& settings) {
  return Text(core::DigitsOnScreen(v, 2, settings));
}
QString Percent(double share, const core::FormatSettings& settings) {
  return Text(core::PercentText(share, settings)) + QChar(QChar::Nbsp) + QLatin1Char('%');
}
// A count below 1 is raised to 1, so the result is at least 0 and never minus infinity: 0 gives 0,
// 1000 gives 3. Every x coordinate on the two plots against N comes from here, which keeps points,
// ticks and intervals on one scale.
double LogOf(std::int64_t n) { return std::log10(static_cast<double>(std::max<std::int64_t>(n, 1))); }

// 10 to the power k with the exponent in superscript digits, U+207B for
// its minus: -6 -> "10⁻⁶", 0 -> "10⁰", 3 -> "10³".
QString PowerOfTen(int k) {
  // Indexed by the digit's value, so the ten superscripts must stay in order from 0 to 9. For -12
  // the loop reads "12" and takes entries 1 and 2; the sign is dropped by std::abs and put back in
  // front as its own character.
  static const char16_t kDigits[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
  QString exponent;
  for (const QChar digit : QString::number(std::abs(k))) exponent += QChar(kDigits[digit.digitValue()]);
  return QStringLiteral("10") + (k < 0 ? QString(QChar(0x207B)) : QString()) + exponent;
}

// SetCountTicks' ticks, the powers of ten labelled as PowerOfTen writes them,
// short enough never to be cut; a last N that is not one keeps its digits.
QCategoryAxis* CountTicks(QCategoryAxis* axis, double firstLog, std::int64_t N, const core::FormatSettings& settings,
                          ValueRange* range) {
  // SetCountTicks chooses the ticks and writes `range`, which is read again below and so must not
  // be null. The labels are then read back from the axis and the whole set is laid again with new
  // texts, which is why this call has to come first.
  SetCountTicks(axis, firstLog, N, settings, range);
  const QStringList labels = axis->categoriesLabels();
  std::vector<double> ticks;
  QStringList shown;
  for (const QString& label : labels) {
    const double at = axis->endValue(label);
    ticks.push_back(at);
    const double k = std::round(at);
    // A tick counts as a power of ten when its logarithm is within 1e-9 of a whole number, since
    // log10 of a count need not come out exact. N = 1000 sits at 3 and becomes 10³; N = 5000 sits
    // at about 3.699 and keeps the label SetCountTicks gave it.
    shown.append(std::fabs(at - k) < 1e-9 ? PowerOfTen(static_cast<int>(k)) : label);
  }
  return SetTicks(axis, *range, ticks, shown, axis->titleText());
}

// SetDecadeTicks' range, its labels as PowerOfTen writes them.
QCategoryAxis* DecadeTicks(QCategoryAxis* axis, const std::vector<double>& logValues, const QString& title) {
  ValueRange range = FullRange(logValues);
  // The range is widened to whole decades and is at least one decade long. Values from -5.3 to
  // -1.2 give -6 to -1; if all values are exactly -3, floor and ceil coincide and the upper end is
  // pushed to -2, as an axis of zero length could not place anything.
  range = {std::floor(range.low), std::max(std::ceil(range.high), std::floor(range.low) + 1.0)};
  std::vector<double> ticks;
  QStringList labels;
  // Six labels at most, every so many decades: a low plot keeps them all.
  const int every = std::max(1, static_cast<int>(std::ceil((range.high - range.low) / 5.0)));
  // With five decades the step is 1 and six labels appear, -6 to -1. With twelve the step is
  // ceil(12 / 5) = 3 and five appear, at 0, 3, 6, 9 and 12 from the low end. When the span is not
  // a multiple of the step, the top decade has no label, though the range still reaches it.
  for (int k = static_cast<int>(range.low); k <= static_cast<int>(range.high); k += every) {
    ticks.push_back(k);
    labels.append(PowerOfTen(k));
  }
  return SetTicks(axis, range, ticks, labels, title);
}

// A text on the plot at a point, drawn as a point's label of an invisible
// series that follows the axes as the chart is resized.
void AddNote(QChart* chart, const char* objectName, const QString& text, QPointF at, const QColor& colour,
             QAbstractAxis* x, QAbstractAxis* y) {
  // The series holds a single transparent point; only its label is seen. Being a series, it keeps
  // its place in axis coordinates without any code that listens for a resize.
  auto* note = new QScatterSeries;
  note->setObjectName(QString::fromUtf8(objectName));
  note->setName(text);
  note->setMarkerSize(1.0);
  note->setColor(Qt::transparent);
  note->setBorderColor(Qt::transparent);
  note->append(at);
  // The text as it is: '@' would start a placeholder.
  QString format = text;
  note->setPointLabelsFormat(format.replace(QLatin1Char('@'), QStringLiteral("@@")));
  note->setPointLabelsColor(colour);
  note->setPointLabelsVisible(true);
  // Without this Qt would cut the label at the plot area's edge, and a note often starts near one.
  note->setPointLabelsClipping(false);
  Attach(chart, note, x, y);
  // Done after Attach, because Qt makes a series' legend marker when the series joins the chart;
  // before that there is nothing to hide.
  HideFromLegend(chart, note);
}

// The pointer leads into the outcome's own vector, so it is valid only while the outcome lives
// unchanged. A step past the end gives null, which the callers take as "no experiment here".
const StepSummary* SummaryAt(const ExperimentOutcome& outcome, std::size_t step) {
  return step < outcome.summaries.size() ? &outcome.summaries[step] : nullptr;
}

// The reference value where it is known and a double.
std::optional<double> Reference(const ExperimentOutcome& outcome) {
  const std::optional<core::Extended> value = outcome.KnownReference();
  // The comparison is written as a negated "not greater" so that NaN, for which every comparison
  // is false, is turned away together with infinities and values beyond the range of double. Such
  // a reference is then treated by the plots as if there were none.
  if (!value || !(std::fabs(*value) <= std::numeric_limits<double>::max())) return std::nullopt;
  return static_cast<double>(*value);
}

bool Diverges(const ExperimentOutcome& outcome) {
  // Without a reference record the integral is not taken to diverge, so "diverges" and "no exact
  // value" remain separate cases with separate texts.
  return outcome.reference && outcome.reference->outcome == core::ReferenceValue::Outcome::Diverges;
}

// The title of an axis of counts, and room at its right end for the last
// tick's label, which the axis cuts at the plot's edge: a `share` of the
// axis more.
void CountAxisRoom(QCategoryAxis* x, ValueRange range, double share) {
  // Has to run after CountTicks, whose SetTicks call lays the range this one extends. The caller's
  // ValueRange is a copy here and stays as it was, so lines drawn from it end at the last tick: a
  // range of 2 to 5 with a share of 0.1 makes the axis reach 5.3, while the range still says 5.
  x->setTitleText(QCoreApplication::translate("plots", "N, логарифмическая шкала"));
  x->setRange(range.low, range.high + share * (range.high - range.low));
}

// An empty chart that says why in its title.
void Nothing(QChart* chart, const QString& title) {
  PrepareChart(chart, title);
  // The axes stay with the chart and are only hidden, which is why each Fill that does draw calls
  // ShowAxes with true: the same chart may have been emptied here before.
  ShowAxes(chart, false);
}

// What of a step's estimates the scatter shows: all of them against a known
// reference, else those within kClipQuartileRanges of the quartiles.
struct ShownEstimates {
  std::vector<core::Repetition> repetitions;
  std::int64_t below = 0;
  std::int64_t above = 0;
};

// Sorts one step's estimates into shown, too low and too high, skipping repetitions that gave
// none. FillScatter and DescribeScatter both call it with the same outcome and step, so the
// numbers in the text match the bars. It reads the step's summary by index, so the caller must
// already know that the summary exists.
ShownEstimates EstimatesShown(const ExperimentOutcome& outcome, std::size_t step) {
  ShownEstimates shown;
  if (step >= outcome.run.steps.size()) return shown;
  const StepSummary& s = outcome.summaries[step];
  const std::vector<core::Repetition>& all = outcome.run.steps[step].repetitions;
  // Only the lower quartile is tested, on the understanding that the two are set together. Missing
  // quartiles give a width of 0, which switches the clipping off below.
  const double width = s.lowerQuartile ? *s.upperQuartile - *s.lowerQuartile : 0.0;
  // A width of 0 would throw out every estimate that differs from the quartiles at all, and an
  // infinite one gives no usable limit, so in both cases everything is kept.
  const bool clip = !Reference(outcome) && width > 0.0 && std::isfinite(width);
  for (const core::Repetition& r : all) {
    if (!r.Estimated()) continue;
    // For quartiles 2 and 4 the width is 2 and the limits are 2 - 6 = -4 and 4 + 6 = 10; an
    // estimate exactly on a limit is still shown. Estimates between the quartiles always pass, so
    // clipping by itself cannot empty the histogram.
    if (clip && r.estimate < *s.lowerQuartile - kClipQuartileRanges * width) {
      ++shown.below;
    } else if (clip && r.estimate > *s.upperQuartile + kClipQuartileRanges * width) {
      ++shown.above;
    } else {
      shown.repetitions.push_back(r);
    }
  }
  return shown;
}

QString ScatterTitle(const ExperimentOutcome& outcome, const StepSummary& s, const core::FormatSettings& settings) {
  QString title = QCoreApplication::translate("plots", "Разброс оценок при ") + CountIs(s.N, settings);
  // Divergence is asked about first: such an integral has no exact value either, and the test
  // after it would give only the vaguer reason.
  if (Diverges(outcome)) return title + QCoreApplication::translate("plots", ": интеграл расходится");
  if (!Reference(outcome)) return title + QCoreApplication::translate("plots", ": точного значения нет");
  return title;
}

// A vertical line from 0 to `top` at x.
QLineSeries* Mark(QChart* chart, const char* objectName, const QString& name, double x, double top, const QPen& pen,
                  QAbstractAxis* xAxis, QAbstractAxis* yAxis) {
  return AddLine(chart, objectName, name, {QPointF(x, 0.0), QPointF(x, top)}, pen, xAxis, yAxis);
}

// The histogram's bars from `low`, each `width` wide, as one outline, each
// bar down to zero and up again.
void AddBars(QChart* chart, const core::Histogram& histogram, double low, double width, const QString& name,
             QAbstractAxis* x, QAbstractAxis* y) {
  const double high = low + width * static_cast<double>(histogram.counts.size());
  auto* bars = new QAreaSeries;
  bars->setObjectName(QStringLiteral("EstimateBars"));
  // The outline and the base are children of the area series, because QAreaSeries does not take
  // ownership of its boundary lines; this way they are deleted with it.
  auto* outline = new QLineSeries(bars);
  auto* base = new QLineSeries(bars);
  for (std::size_t i = 0; i < histogram.counts.size(); ++i) {
    const double left = low + width * static_cast<double>(i);
    const auto count = static_cast<double>(histogram.counts[i]);
    // Four points a bar, so neighbouring bars meet in a vertical edge down to zero. From 0 with
    // width 0.5 and counts 3 and 5 the outline runs (0,0), (0,3), (0.5,3), (0.5,0), then (0.5,0),
    // (0.5,5), (1,5), (1,0).
    outline->append(left, 0.0);
    outline->append(left, count);
    outline->append(left + width, count);
    outline->append(left + width, 0.0);
  }
  base->append(low, 0.0);
  base->append(high, 0.0);
  bars->setUpperSeries(outline);
  bars->setLowerSeries(base);
  bars->setBrush(kBarColor);
  bars->setPen(Pen(kCurveColor, 1.0));
  bars->setName(name);
  Attach(chart, bars, x, y);
}

// Builds the histogram from the estimates EstimatesShown lets through, fits both axes to
// everything that will be drawn, then adds the bars, the normal curve if there is one, and a
// vertical mark at the reference or, failing that, at the median.
void FillScatter(QChart* chart, const ExperimentOutcome& outcome, std::size_t step,
                 const core::FormatSettings& settings, std::span<const MethodSteps> /*methods*/) {
  ClearChart(chart);
  const StepSummary* s = SummaryAt(outcome, step);
  if (s == nullptr) return Nothing(chart, QCoreApplication::translate("plots", "Разброс оценок"));
  // The second test covers a step that has a summary but no stored repetitions, from which no
  // histogram can be made.
  if (s->estimated == 0 || step >= outcome.run.steps.size()) {
    return Nothing(chart, QCoreApplication::translate("plots", "Разброс оценок при ") + CountIs(s->N, settings) +
                              QCoreApplication::translate("plots", ": ни одной оценки"));
  }
  PrepareChart(chart, ScatterTitle(outcome, *s, settings));
  ShowAxes(chart, true);
  const ShownEstimates shown = EstimatesShown(outcome, step);
  const core::Histogram histogram = core::HistogramOf(shown.repetitions);
  const std::optional<double> reference = Reference(outcome);
  // All estimates equal: one bar of a width that shows.
  double low = histogram.low;
  double width = histogram.width;
  if (width <= 0.0) {
    // The bar is 2 percent of the value wide and centred on it: estimates all equal to 5 give a
    // width of 0.1 and a bar from 4.95 to 5.05. At 0 a share of the value would again be 0, so the
    // width is 1 there.
    width = histogram.low == 0.0 ? 1.0 : std::fabs(histogram.low) * 0.02;
    low -= width / 2;
  }
  const double high = low + width * static_cast<double>(histogram.counts.size());
  std::vector<core::CurvePoint> normal;
  // The curve needs both a centre and a spread: it lies round the reference, not round the mean of
  // the estimates, so a bias shows as bars shifted against it.
  if (reference && s->meanStandardError) normal = core::NormalOverHistogram(histogram, *reference, *s->meanStandardError);

  double top = 0.0;
  for (const std::int64_t count : histogram.counts) top = std::max(top, static_cast<double>(count));
  for (const core::CurvePoint& p : normal) top = std::max(top, p.y);
  // A tenth of headroom above the taller of bars and curve: with bars up to 40 and a curve up to
  // 50 the axis ends at 55. The vertical mark is drawn to this same height and so spans the whole
  // plot.
  top *= 1.1;
  double from = low;
  double to = high;
  if (!normal.empty()) {
    from = std::min(from, normal.front().x);
    to = std::max(to, normal.back().x);
  }
  if (reference) {
    // The reference may lie outside all the estimates, for instance under a strong bias; the axis
    // is stretched to it so that its line is never off the plot.
    from = std::min(from, *reference);
    to = std::max(to, *reference);
  }
  const double margin = (to - from) * 0.02;
  QCategoryAxis* x = SetNumberTicks(AxisAt(chart, Qt::AlignBottom), {from - margin, to + margin}, 6,
                                    QCoreApplication::translate("plots", "оценка интеграла"), settings);
  QCategoryAxis* y = SetNumberTicks(AxisAt(chart, Qt::AlignLeft), {0.0, top}, 5, QCoreApplication::translate("plots", "число повторов"),
                                    settings);

  // Short names: a legend below the plot does not wrap, it cuts. The
  // description says what is left out.
  const QString barsName =
      shown.below + shown.above > 0
          ? QCoreApplication::translate("plots", "оценки: %1 из %2 показаны").arg(Count(histogram.Total(), settings), Count(s->estimated, settings))
          : QCoreApplication::translate("plots", "оценки: ") + Count(histogram.Total(), settings);
  AddBars(chart, histogram, low, width, barsName, x, y);

  if (!normal.empty()) {
    std::vector<QPointF> points;
    for (const core::CurvePoint& p : normal) points.emplace_back(p.x, p.y);
    AddLine(chart, "NormalDensity", QCoreApplication::translate("plots", "нормальная плотность"),
            points, Pen(kNormalColor, 2.0), x, y);
  }
  if (reference) {
    Mark(chart, "ReferenceLine", QCoreApplication::translate("plots", "точное значение"), *reference, top, Pen(kReferenceColor, 1.5), x, y);
  } else {
    // Reached only with at least one estimate, as the early returns have dealt with the others;
    // the median is read on that ground.
    Mark(chart, "MedianLine", QCoreApplication::translate("plots", "медиана ") + Number(*s->median, 3, settings), *s->median, top,
         Pen(kReferenceColor, 1.5, Qt::DashLine), x, y);
  }
}

QString DescribeScatter(const ExperimentOutcome& outcome, std::size_t step, const core::FormatSettings& settings,
                        std::span<const MethodSteps> /*methods*/) {
  const StepSummary* s = SummaryAt(outcome, step);
  if (s == nullptr) return QCoreApplication::translate("plots", "Разброс оценок: эксперимента нет.");
  if (s->estimated == 0) {
    return QCoreApplication::translate("plots", "Разброс оценок при ") + CountIs(s->N, settings) + QCoreApplication::translate("plots", ": оценок нет.");
  }
  QString text = QCoreApplication::translate("plots", "Гистограмма %1 оценок при %2: медиана %3")
                     .arg(Count(s->estimated, settings), CountIs(s->N, settings), Number(*s->median, 3, settings));
  if (const std::optional<double> reference = Reference(outcome)) {
    text += QCoreApplication::translate("plots", ", точное значение %1").arg(Number(*reference, 8, settings));
    if (s->meanStandardError) {
      text += QCoreApplication::translate("plots", "; поверх неё нормальная плотность около точного значения со средней стандартной "
                             "ошибкой %1")
                  .arg(TwoDigits(*s->meanStandardError, settings));
    }
    // Against a known reference EstimatesShown leaves nothing out, so the text can end here
    // without quartiles or a count of hidden estimates.
    return text + QLatin1Char('.');
  }
  text += QCoreApplication::translate("plots", ", квартили %1 и %2")
              .arg(Number(*s->lowerQuartile, 3, settings), Number(*s->upperQuartile, 3, settings));
  text += Diverges(outcome) ? QCoreApplication::translate("plots", "; интеграл расходится, точного значения нет")
                            : QCoreApplication::translate("plots", "; точного значения нет");
  const ShownEstimates shown = EstimatesShown(outcome, step);
  if (shown.below + shown.above > 0) {
    text += QCoreApplication::translate("plots", "; далеко от квартилей и не показаны: %1 меньше, %2 больше")
                .arg(Count(shown.below, settings), Count(shown.above, settings));
  }
  return text + QLatin1Char('.');
}

// What the error plot draws at each count: the RMS error against a known
// reference, the interquartile range where the integral diverges, the
// estimates' deviation where there is no reference.
enum class Spread { Rms, QuartileWidth, Deviation };

// The one place that chooses the measure for the error plot; the chart and its description both
// ask here. A usable reference comes first, and only without one does divergence decide.
Spread SpreadOf(const ExperimentOutcome& outcome) {
  if (Reference(outcome)) return Spread::Rms;
  return Diverges(outcome) ? Spread::QuartileWidth : Spread::Deviation;
}

// Gives the chosen measure at one count, or nothing when the summary lacks it or it is 0,
// negative, infinite or NaN. Callers may therefore take log10 of any value they get.
std::optional<double> SpreadAt(const StepSummary& s, Spread spread) {
  std::optional<double> v;
  switch (spread) {
    case Spread::Rms:
      v = s.rmsError;
      break;
    case Spread::QuartileWidth:
      if (s.lowerQuartile) v = *s.upperQuartile - *s.lowerQuartile;
      break;
    case Spread::Deviation:
      v = s.deviation;
      break;
  }
  if (v && (!(*v > 0.0) || !std::isfinite(*v))) v.reset();  // no place on a log axis
  return v;
}

QString ErrorLawTitle(Spread spread) {
  switch (spread) {
    case Spread::Rms:
      return QCoreApplication::translate("plots", "Ошибка в зависимости от N, двойной логарифмический масштаб");
    case Spread::QuartileWidth:
      return QCoreApplication::translate("plots", "Межквартильный размах в зависимости от N: интеграл расходится");
    case Spread::Deviation:
      return QCoreApplication::translate("plots", "Разброс оценок в зависимости от N: точного значения нет");
  }
  return {};
}

// The rules' errors, where a rule's error is not 0: an exact rule at a
// representable integral has no place on a logarithmic axis, and its
// legend entry says at which counts it is left out.
struct RuleLine {
  core::QuadratureRule rule;
  std::vector<QPointF> points;  // (lg N, lg error)
  std::vector<std::int32_t> zeros;
};

// Splits each rule's points into those that can be drawn and the counts where the error is 0. An
// error of 1e-6 at N = 100 becomes the point (2, -6). Points with no error or a non-finite one go
// into neither list. The curve's own order is kept, and FloorReached relies on it.
std::vector<RuleLine> RuleLinesOf(const ExperimentOutcome& outcome) {
  std::vector<RuleLine> rules;
  for (const core::RuleCurve& curve : outcome.rules) {
    RuleLine& line = rules.emplace_back();
    line.rule = curve.rule;
    for (const core::RulePoint& p : curve.points) {
      if (!p.error || !std::isfinite(*p.error)) continue;
      if (*p.error > 0.0) {
        line.points.emplace_back(LogOf(p.N), std::log10(*p.error));
      } else {
        line.zeros.push_back(p.N);
      }
    }
  }
  return rules;
}

void AddRuleLines(QChart* chart, const std::vector<RuleLine>& rules, const core::FormatSettings& settings,
                  QAbstractAxis* x, QAbstractAxis* y) {
  for (const RuleLine& rule : rules) {
    // Colour and object name come from the core's entry for the rule, and FillErrorLaw takes the
    // same colour for the rounding note, so note and line are seen to belong together.
    const core::RuleShown& shown = core::ShownRule(rule.rule);
    QString name = Text(std::string(core::ShownRuleNames(rule.rule, UiLanguage()).name));
    if (!rule.zeros.empty()) {
      QStringList counts;
      for (const std::int32_t N : rule.zeros) counts.append(Count(N, settings));
      name += QCoreApplication::translate("plots", " (0 при N\u00A0=\u00A0%1 не показан)").arg(counts.join(QStringLiteral(", ")));
    }
    QLineSeries* line = AddLine(chart, std::string(shown.objectName).c_str(), name, rule.points,
                                Pen(QColor(QRgb(shown.colour)), 1.2), x, y);
    line->setPointsVisible(true);
  }
}

// The other methods' RMS errors, a line each, as (lg N, lg error).
struct MethodLine {
  core::SamplingMethod method;
  std::vector<QPointF> points;
};

// Collects the drawable RMS errors of each method and sorts them by N, since a line series joins
// its points in the order given. A method left with no points is dropped, so it gets no empty
// legend entry.
std::vector<MethodLine> MethodLinesOf(std::span<const MethodSteps> methods) {
  std::vector<MethodLine> lines;
  for (const MethodSteps& m : methods) {
    MethodLine line{m.method, {}};
    for (const StepSummary& s : m.summaries)
      if (s.rmsError && *s.rmsError > 0.0 && std::isfinite(*s.rmsError))
        line.points.emplace_back(LogOf(s.N), std::log10(*s.rmsError));
    std::sort(line.points.begin(), line.points.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
    if (!line.points.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

// Where a rule's line reaches the rounding floor: its last point, when
// its relative error there is below kRoundingFloor or it is 0 further on.
std::optional<QPointF> FloorReached(const RuleLine& line, double reference) {
  if (line.points.empty()) return std::nullopt;
  // Taken as the point with the greatest N, which holds as long as the rule's curve lists its
  // points in rising N.
  const QPointF last = line.points.back();
  // The floor is relative to the reference, so it moves with the integral's size. The 1e-300 takes
  // over when the reference is at or next to 0, where the product would otherwise vanish and its
  // logarithm be minus infinity.
  const double floor = std::log10(kRoundingFloor * std::max(std::fabs(reference), 1e-300));
  // An error of 0 at a later count also means the line has ended at the floor. With points at N =
  // 4 and 8 and a zero at 16, lg 16 = 1.20 exceeds lg 8 = 0.90, so the point at 8 is returned; a
  // zero only at N = 2 would not count.
  const bool zeroAfter =
      !line.zeros.empty() && LogOf(*std::max_element(line.zeros.begin(), line.zeros.end())) > last.x();
  if (last.y() <= floor || zeroAfter) return last;
  return std::nullopt;
}

// Draws the whole run, so the chosen step plays no part. All series are gathered as (lg N, lg
// value) before any is added, because the vertical axis must cover them all. The horizontal range
// comes from this experiment's own counts alone; the rules and other methods widen only the
// vertical one.
void FillErrorLaw(QChart* chart, const ExperimentOutcome& outcome, std::size_t /*step*/,
                  const core::FormatSettings& settings, std::span<const MethodSteps> methods) {
  ClearChart(chart);
  const Spread spread = SpreadOf(outcome);
  std::vector<QPointF> spreads;
  std::vector<QPointF> sigmas;
  std::int32_t least = std::numeric_limits<std::int32_t>::max();
  std::int32_t most = 0;
  for (const StepSummary& s : outcome.summaries) {
    if (s.estimated == 0) continue;
    least = std::min(least, s.N);
    most = std::max(most, s.N);
    if (const std::optional<double> v = SpreadAt(s, spread)) spreads.emplace_back(LogOf(s.N), std::log10(*v));
    // Where the interquartile range is drawn the mean standard error is left out, and
    // DescribeErrorLaw likewise does not mention it in that case.
    if (spread != Spread::QuartileWidth && s.meanStandardError && *s.meanStandardError > 0.0) {
      sigmas.emplace_back(LogOf(s.N), std::log10(*s.meanStandardError));
    }
  }
  // Past this point at least one step had estimates, so `least` and `most` hold real counts and
  // the list of values for the vertical axis cannot be empty.
  if (spreads.empty() && sigmas.empty()) {
    return Nothing(chart, QCoreApplication::translate("plots", "Ошибка в зависимости от N: нечего показать"));
  }
  // Beyond joining the points in order, the sort makes the front element the smallest count, from
  // which the guide starts.
  std::sort(spreads.begin(), spreads.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
  std::sort(sigmas.begin(), sigmas.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
  PrepareChart(chart, ErrorLawTitle(spread));
  // Up to eight entries, one a line beside the plot, named short: a legend
  // cuts what does not fit. The full names are the description's.
  chart->legend()->setAlignment(Qt::AlignRight);
  chart->legend()->setShowToolTips(true);
  // Eleven entries at most: a smaller type keeps them in a low plot.
  QFont legendFont = chart->legend()->font();
  // Scaled from the application's default font, not from the legend's present one: otherwise each
  // refill of the same chart would shrink the type by another 15 percent.
  legendFont.setPointSizeF(QFont().pointSizeF() * 0.85);
  chart->legend()->setFont(legendFont);
  ShowAxes(chart, true);
  ValueRange xRange;
  QCategoryAxis* x = CountTicks(AxisAt(chart, Qt::AlignBottom), LogOf(least), most, settings, &xRange);
  CountAxisRoom(x, xRange, 0.1);

  const std::vector<RuleLine> rules = RuleLinesOf(outcome);
  // An RMS error is an error against the exact value, so the other methods' lines belong only
  // beside this experiment's own RMS error and not beside a range or a deviation.
  const std::vector<MethodLine> methodLines = spread == Spread::Rms ? MethodLinesOf(methods) : std::vector<MethodLine>{};
  // The guide of slope −½ through the first point of the spread.
  std::vector<QPointF> guide;
  if (!spreads.empty()) guide = HalfSlopeGuide(spreads.front(), xRange);
  std::vector<double> values;
  // The guide counts towards the vertical range as well; it may fall below all the data at the
  // right end and would otherwise leave the plot.
  for (const auto* points : {&spreads, &sigmas, &guide})
    for (const QPointF& p : *points) values.push_back(p.y());
  for (const RuleLine& line : rules)
    for (const QPointF& p : line.points) values.push_back(p.y());
  for (const MethodLine& line : methodLines)
    for (const QPointF& p : line.points) values.push_back(p.y());
  QCategoryAxis* y = DecadeTicks(AxisAt(chart, Qt::AlignLeft), values,
                                 spread == Spread::Rms ? QCoreApplication::translate("plots", "ошибка") : QCoreApplication::translate("plots", "разброс"));
  if (!spreads.empty()) {
    static constexpr const char* kSpreadNames[] = {"RmsError", "QuartileWidth", "EstimateDeviation"};
    const QString names[] = {QCoreApplication::translate("plots", "ср.-кв. ошибка"), QCoreApplication::translate("plots", "размах квартилей"),
                             QCoreApplication::translate("plots", "ст. откл. оценок")};
    // The enumerator is the index into both arrays, and in DescribeErrorLaw into a third, so all
    // of them must follow the order Rms, QuartileWidth, Deviation.
    const auto index = static_cast<std::size_t>(spread);
    QLineSeries* line = AddLine(chart, kSpreadNames[index], names[index], spreads, Pen(kCurveColor, 2.0), x, y);
    line->setPointsVisible(true);
  }
  if (!sigmas.empty()) {
    QLineSeries* line = AddLine(chart, "MeanStandardError", QCoreApplication::translate("plots", "ср. станд. ошибка"), sigmas,
                                Pen(kNormalColor, 1.5, Qt::DashDotLine), x, y);
    line->setPointsVisible(true);
  }
  AddRuleLines(chart, rules, settings, x, y);
  static constexpr const char* kMethodObjects[] = {"HitOrMissError", "StratifiedError", "AntitheticError"};
  static const QColor kMethodColours[] = {QColor(160, 90, 0), QColor(0, 130, 110), QColor(130, 40, 150)};
  for (const MethodLine& line : methodLines) {
    // Also an index, into the object names, colours and short names. These rely on the methods
    // passed in having the values 0 to 2, in the order hit-or-miss, stratified, antithetic; a new
    // method needs an entry in each of the three.
    const auto m = static_cast<std::size_t>(line.method);
    // Short, for the legend beside the plot; the description has the full names.
    const QString names[] = {ExperimentCharts::tr("наш: попадание"), ExperimentCharts::tr("наш: расслоенная"),
                             ExperimentCharts::tr("наш: антитетич.")};
    QLineSeries* series = AddLine(chart, kMethodObjects[m], names[m], line.points,
                                  Pen(kMethodColours[m], 1.8, Qt::DashLine), x, y);
    series->setPointsVisible(true);
  }
  if (const std::optional<double> reference = Reference(outcome)) {
    for (const RuleLine& line : rules) {
      if (const std::optional<QPointF> floor = FloorReached(line, *reference)) {
        AddNote(chart, "RoundingFloorNote", ExperimentCharts::tr("дальше — погрешность округления"), *floor,
                QColor(QRgb(core::ShownRule(line.rule).colour)), x, y);
      }
    }
  }
  // The guide last, above the data, and named where it starts.
  if (!guide.empty()) {
    AddLine(chart, "SlopeGuide", QCoreApplication::translate("plots", "наклон −½"), guide, Pen(kGuideColor, 1.5, Qt::DashLine), x, y);
    const QPointF start = guide.front();
    const QPointF end = guide.back();
    // The label sits 15 percent along the guide. From (2, -1) to (6, -3), a fall of two decades
    // over four, that is the point (2.6, -1.3).
    AddNote(chart, "SlopeGuideLabel", QCoreApplication::translate("plots", "наклон −½"), start + 0.15 * (end - start), kGuideColor, x, y);
  }
}

// Gives the drawn measure at the smallest and the greatest count, then, for the chosen step only,
// the errors of the rules and of the other methods. These get their full names here, as the
// chart's legend has only short ones.
QString DescribeErrorLaw(const ExperimentOutcome& outcome, std::size_t step, const core::FormatSettings& settings,
                         std::span<const MethodSteps> methods) {
  const Spread spread = SpreadOf(outcome);
  const StepSummary* first = nullptr;
  const StepSummary* last = nullptr;
  for (const StepSummary& s : outcome.summaries) {
    if (!SpreadAt(s, spread)) continue;
    // Finds the ends by comparison, so the summaries may come in any order. Only steps for which
    // SpreadAt has a value get this far, which is what allows `at` below to dereference it without
    // a test.
    if (first == nullptr || s.N < first->N) first = &s;
    if (last == nullptr || s.N > last->N) last = &s;
  }
  if (first == nullptr) return QCoreApplication::translate("plots", "Ошибка в зависимости от N: нечего показать.");
  static const QString kWhat[] = {QCoreApplication::translate("plots", "Среднеквадратичная ошибка"),
                                  QCoreApplication::translate("plots", "Межквартильный размах оценок"),
                                  QCoreApplication::translate("plots", "Стандартное отклонение оценок")};
  QString text = kWhat[static_cast<std::size_t>(spread)];
  const auto at = [&](const StepSummary& s) {
    return TwoDigits(*SpreadAt(s, spread), settings) + QCoreApplication::translate("plots", " при ") + CountIs(s.N, settings);
  };
  // With a single usable count both pointers are the same, and the text names one value instead of
  // a range from a value to itself.
  text += first == last ? QLatin1Char(' ') + at(*first)
                        : QCoreApplication::translate("plots", " от ") + at(*first) + QCoreApplication::translate("plots", " до ") + at(*last);
  text += QCoreApplication::translate("plots", " в двойном логарифмическом масштабе, с направляющей наклона −½");
  if (spread == Spread::QuartileWidth) {
    text += QCoreApplication::translate("plots", ": интеграл расходится, и размах не сужается по закону 1/√N");
  } else if (spread == Spread::Deviation) {
    text += QCoreApplication::translate("plots", " и средней стандартной ошибкой: точного значения нет");
  } else {
    text += QCoreApplication::translate("plots", " и средней стандартной ошибкой");
  }
  if (const StepSummary* s = SummaryAt(outcome, step)) {
    const std::string rules = core::RuleErrorsText(outcome, s->N, settings, UiLanguage());
    if (!rules.empty()) text += QCoreApplication::translate("plots", "; ошибки правил при ") + CountIs(s->N, settings) + ": " + Text(rules);
    QStringList others;
    for (const MethodSteps& m : methods) {
      for (const StepSummary& ms : m.summaries) {
        // Other methods are matched by N and not by the step's index, since their lists of counts
        // need not line up with this experiment's. A method that has no such count is passed over.
        if (ms.N == s->N && ms.rmsError) others.append(MethodLabel(m.method) + QStringLiteral(" — ") + TwoDigits(*ms.rmsError, settings));
      }
    }
    if (!others.isEmpty()) {
      text += ExperimentCharts::tr("; среднеквадратичные ошибки других методов при %1: %2")
                  .arg(CountIs(s->N, settings), others.join(QStringLiteral(", ")));
    }
  }
  return text + QLatin1Char('.');
}

// Shows, for each count, the share of repetitions whose interval held the exact value, with that
// share's own interval. Divergence and a missing reference are turned away separately, each with
// its reason in the title, before any summary is read.
void FillCoverage(QChart* chart, const ExperimentOutcome& outcome, std::size_t /*step*/,
                  const core::FormatSettings& settings, std::span<const MethodSteps> /*methods*/) {
  ClearChart(chart);
  if (Diverges(outcome)) return Nothing(chart, QCoreApplication::translate("plots", "Доля накрытий: интеграл расходится, накрывать нечего"));
  if (!Reference(outcome)) return Nothing(chart, QCoreApplication::translate("plots", "Доля накрытий: точного значения нет, накрытие не оценить"));
  std::vector<const StepSummary*> judged;
  for (const StepSummary& s : outcome.summaries)
    if (s.judged > 0) judged.push_back(&s);
  if (judged.empty()) return Nothing(chart, QCoreApplication::translate("plots", "Доля накрытий: ни одного интервала, который можно проверить"));
  // The first and last elements then give the ends of the horizontal axis. The pointers lead into
  // the outcome's summaries, so sorting them leaves the outcome as it is.
  std::sort(judged.begin(), judged.end(), [](const StepSummary* a, const StepSummary* b) { return a->N < b->N; });

  PrepareChart(chart, QCoreApplication::translate("plots", "Доля 95-процентных интервалов, накрывших точное значение"));
  ShowAxes(chart, true);
  ValueRange xRange;
  QCategoryAxis* x =
      CountTicks(AxisAt(chart, Qt::AlignBottom), LogOf(judged.front()->N), judged.back()->N, settings, &xRange);
  CountAxisRoom(x, xRange, 0.05);
  // The vertical axis starts at 83 unless an interval reaches below 85: a lower end of 62 moves
  // the start to 60, and the start never goes below 0. The top is 101 so that a point at 100
  // percent is not cut in half.
  double lowest = 85.0;
  for (const StepSummary* s : judged) lowest = std::min(lowest, s->coverageInterval->low * 100.0);
  QCategoryAxis* y = SetNumberTicks(AxisAt(chart, Qt::AlignLeft), {std::max(0.0, lowest - 2.0), 101.0}, 6,
                                    QCoreApplication::translate("plots", "доля накрытий, %"), settings);

  AddLine(chart, "Nominal95", QStringLiteral("95") + QChar(QChar::Nbsp) + QLatin1Char('%'),
          {QPointF(xRange.low, 95.0), QPointF(xRange.high, 95.0)}, Pen(kGuideColor, 1.0, Qt::DashLine), x, y);
  // Each count's interval as a bar with caps, a twentieth of a decade wide.
  const double cap = 0.05 * std::max(1.0, xRange.high - xRange.low) / 4;
  for (std::size_t i = 0; i < judged.size(); ++i) {
    const StepSummary& s = *judged[i];
    const double at = LogOf(s.N);
    const double low = s.coverageInterval->low * 100.0;
    const double high = s.coverageInterval->high * 100.0;
    // One line series draws the whole figure: along the lower cap, back to the centre, up the
    // stem, and along the upper cap. Every count is a series of its own, so all but the first are
    // hidden from the legend.
    QLineSeries* bar = AddLine(chart, "CoverageInterval",
                               QCoreApplication::translate("plots", "интервал доли (Клоппер — Пирсон)"),
                               {QPointF(at - cap, low), QPointF(at + cap, low), QPointF(at, low), QPointF(at, high),
                                QPointF(at - cap, high), QPointF(at + cap, high)},
                               Pen(kCurveColor, 1.5), x, y);
    if (i > 0) HideFromLegend(chart, bar);
  }
  auto* shares = new QScatterSeries;
  shares->setObjectName(QStringLiteral("Coverage"));
  shares->setName(QCoreApplication::translate("plots", "доля накрытий"));
  shares->setMarkerShape(QScatterSeries::MarkerShapeCircle);
  shares->setMarkerSize(9.0);
  shares->setColor(kNormalColor);
  shares->setBorderColor(Qt::white);
  // The points are attached after the bars, which puts them on top of the stems.
  for (const StepSummary* s : judged) shares->append(LogOf(s->N), *s->coverage * 100.0);
  Attach(chart, shares, x, y);
}

// Goes through the same refusals and the same choice of steps as FillCoverage, so the text lists
// exactly the counts that are drawn, in rising N.
QString DescribeCoverage(const ExperimentOutcome& outcome, std::size_t /*step*/,
                         const core::FormatSettings& settings, std::span<const MethodSteps> /*methods*/) {
  if (Diverges(outcome)) return QCoreApplication::translate("plots", "Доля накрытий: интеграл расходится, накрывать нечего.");
  if (!Reference(outcome)) return QCoreApplication::translate("plots", "Доля накрытий: точного значения нет, накрытие не оценить.");
  QStringList shares;
  std::vector<const StepSummary*> judged;
  for (const StepSummary& s : outcome.summaries)
    if (s.judged > 0) judged.push_back(&s);
  std::sort(judged.begin(), judged.end(), [](const StepSummary* a, const StepSummary* b) { return a->N < b->N; });
  for (const StepSummary* s : judged) {
    // The interval's lower end is written without a percent sign and the upper end with one, so
    // the pair reads as a single range.
    shares.append(QCoreApplication::translate("plots", "%1 при %2 (интервал %3–%4)")
                      .arg(Percent(*s->coverage, settings), CountIs(s->N, settings),
                           Text(core::PercentText(s->coverageInterval->low, settings)),
                           Percent(s->coverageInterval->high, settings)));
  }
  if (shares.isEmpty()) return QCoreApplication::translate("plots", "Доля накрытий: ни одного интервала, который можно проверить.");
  return QCoreApplication::translate("plots", "Доля 95-процентных интервалов, накрывших точное значение, с её собственным 95-процентным "
                        "интервалом и линией 95") +
         QChar(QChar::Nbsp) + QStringLiteral("%: ") + shares.join(QStringLiteral("; ")) + QLatin1Char('.');
}

// The first kStackedIntervals repetitions at the step with an interval to
// judge, and whether each held the reference.
struct StackedInterval {
  const core::Repetition* repetition;
  double low;
  double high;
  bool held;
};

// Takes repetitions in run order until kStackedIntervals are found, stepping over those that have
// no interval to judge. The entries point to the outcome's repetitions and must not outlive it. An
// empty result covers no reference, no such step and no interval alike.
std::vector<StackedInterval> StackAt(const ExperimentOutcome& outcome, std::size_t step) {
  std::vector<StackedInterval> stack;
  const std::optional<core::Extended> reference = outcome.KnownReference();
  if (!reference || step >= outcome.run.steps.size()) return stack;
  for (const core::Repetition& r : outcome.run.steps[step].repetitions) {
    if (stack.size() >= kStackedIntervals) break;
    // The verdict is made against the reference in its extended precision, while the ends stored
    // for drawing are doubles. It is therefore kept as a flag and not worked out again from `low`
    // and `high`.
    const std::optional<bool> holds = r.Holds(*reference);
    if (!holds) continue;
    // 1.96 standard errors to each side is the two-sided 95 percent range of a normal
    // distribution: an estimate of 2 with a standard error of 0.1 gives 1.804 to 2.196.
    const double half = 1.96 * static_cast<double>(*r.standardError);
    stack.push_back({&r, r.estimate - half, r.estimate + half, *holds});
  }
  return stack;
}

// «накрыли 94 из 100», «накрыл 21 из 30».
QString HeldOf(const std::vector<StackedInterval>& stack, const core::FormatSettings& settings) {
  const auto held = static_cast<std::int64_t>(std::count_if(stack.begin(), stack.end(), [](const StackedInterval& i) { return i.held; }));
  const QString of = Count(static_cast<std::int64_t>(stack.size()), settings);
  // The verb agrees with the count: a text each, for the translation too.
  const bool one = core::PluralRu(held, "1", "2", "5") == "1";
  return (one ? ExperimentCharts::tr("накрыл %1 из %2") : ExperimentCharts::tr("накрыли %1 из %2"))
      .arg(Count(held, settings), of);
}

// Short, as a title is cut where it does not fit: the N is the chooser's.
QString StackTitle(const std::vector<StackedInterval>& stack, const core::FormatSettings& settings) {
  return ExperimentCharts::tr("95-процентные интервалы: %1").arg(HeldOf(stack, settings));
}

// Lays the intervals one above another, the first at height 1, with the reference as a vertical
// line through them. Axis limits are found first from all the intervals and the reference, so
// neither can fall outside.
void FillIntervalStack(QChart* chart, const ExperimentOutcome& outcome, std::size_t step,
                       const core::FormatSettings& settings, std::span<const MethodSteps> /*methods*/) {
  ClearChart(chart);
  const std::optional<double> reference = Reference(outcome);
  if (Diverges(outcome)) return Nothing(chart, ExperimentCharts::tr("Интервалы повторов: интеграл расходится"));
  if (!reference) return Nothing(chart, ExperimentCharts::tr("Интервалы повторов: точного значения нет"));
  const std::vector<StackedInterval> stack = StackAt(outcome, step);
  if (stack.empty()) return Nothing(chart, ExperimentCharts::tr("Интервалы повторов: ни одного интервала"));
  PrepareChart(chart, StackTitle(stack, settings));
  // Room at the right for the half of the last tick's label beyond the plot.
  QMargins margins = chart->margins();
  // Takes the larger of the present margin and 20, so filling the same chart again does not keep
  // adding to it.
  margins.setRight(std::max(margins.right(), 20));
  chart->setMargins(margins);
  ShowAxes(chart, true);
  double from = *reference;
  double to = *reference;
  for (const StackedInterval& i : stack) {
    from = std::min(from, i.low);
    to = std::max(to, i.high);
  }
  // Normally 3 percent of the span to each side. If every interval has shrunk onto the reference
  // the span is 0, and the second term still gives the axis some length: 2e-12 for a reference of
  // 2, and 1e-300 for a reference of 0.
  const double margin = std::max((to - from) * 0.03, std::fabs(*reference) * 1e-12 + 1e-300);
  QCategoryAxis* x = SetNumberTicks(AxisAt(chart, Qt::AlignBottom), {from - margin, to + margin}, 5,
                                    QCoreApplication::translate("plots", "оценка интеграла"), settings);
  const auto rows = static_cast<double>(stack.size());
  // One row more than there are intervals, so the first and the last bar keep clear of the plot's
  // edges.
  QCategoryAxis* y = SetNumberTicks(AxisAt(chart, Qt::AlignLeft), {0.0, rows + 1.0}, 5,
                                    ExperimentCharts::tr("повтор"), settings);
  bool heldNamed = false;
  bool missedNamed = false;
  for (std::size_t k = 0; k < stack.size(); ++k) {
    const StackedInterval& i = stack[k];
    const double at = static_cast<double>(k + 1);
    QLineSeries* bar = AddLine(chart, i.held ? "IntervalHeld" : "IntervalMissed",
                               i.held ? ExperimentCharts::tr("накрыл") : ExperimentCharts::tr("не накрыл"),
                               {QPointF(i.low, at), QPointF(i.high, at)},
                               Pen(i.held ? kCurveColor : kNormalColor, i.held ? 1.5 : 2.5), x, y);
    // The reference picks the flag of this bar's own kind, so the first held and the first missed
    // interval each keep a legend entry, wherever in the stack they come, and later ones are
    // hidden.
    bool& named = i.held ? heldNamed : missedNamed;
    if (named) HideFromLegend(chart, bar);
    named = true;
  }
  AddLine(chart, "ReferenceLine", QCoreApplication::translate("plots", "точное значение"), {QPointF(*reference, 0.0), QPointF(*reference, rows + 1.0)},
          Pen(kReferenceColor, 1.5), x, y);
}

QString DescribeIntervalStack(const ExperimentOutcome& outcome, std::size_t step, const core::FormatSettings& settings,
                              std::span<const MethodSteps> /*methods*/) {
  const std::vector<StackedInterval> stack = StackAt(outcome, step);
  if (stack.empty()) return ExperimentCharts::tr("Интервалы повторов: ни одного интервала, который можно проверить.");
  QStringList missed;
  for (const StackedInterval& i : stack)
    if (!i.held) missed.append(QString::number(i.repetition->index + 1));
  const StepSummary* s = SummaryAt(outcome, step);
  QString text = ExperimentCharts::tr("95-процентные интервалы первых повторов при %1: %2.")
                     .arg(s != nullptr ? CountIs(s->N, settings) : QString(), HeldOf(stack, settings));
  if (!missed.isEmpty()) text += ExperimentCharts::tr(" Не накрыли точное значение повторы № %1.").arg(missed.join(QStringLiteral(", ")));
  return text;
}

// The order of the rows is the order in which ExperimentPlots offers the plots. QT_TRANSLATE_NOOP
// only marks a text for collection and leaves the literal untranslated, so whoever shows it must
// look it up under the context named beside it. Only the error plot fills the last field; the
// other rows leave it at its default.
constexpr ExperimentPlot kPlots[] = {
    {"ScatterPlot", QT_TRANSLATE_NOOP("plots", "Разброс оценок"), FillScatter, DescribeScatter, "-разброс"},
    {"ErrorLawPlot", QT_TRANSLATE_NOOP("plots", "Ошибка в зависимости от N"), FillErrorLaw, DescribeErrorLaw, "-закон-ошибки",
     QT_TRANSLATE_NOOP("plots", "Соболь (квази-МК): среднее f в первых N точках одномерной последовательности Соболя, без "
                                "перемешивания, начиная с 1/2 (точка 0 пропущена), умноженное на B − A")},
    {"CoveragePlot", QT_TRANSLATE_NOOP("plots", "Доля накрытий"), FillCoverage, DescribeCoverage, "-накрытие"},
    {"IntervalStackPlot", QT_TRANSLATE_NOOP("ExperimentCharts", "Интервалы повторов"), FillIntervalStack,
     DescribeIntervalStack, "-интервалы"},
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run and may be kept by the
// caller.
std::span<const ExperimentPlot> ExperimentPlots() { return kPlots; }

// The full name of a method, as used in descriptions. The switch has no default, which lets a
// compiler warn when an enumerator is added without a label; a value outside the three gives an
// empty string.
QString MethodLabel(core::SamplingMethod method) {
  switch (method) {
    case core::SamplingMethod::kHitOrMiss:
      return ExperimentCharts::tr("попадание в прямоугольник (наш метод)");
    case core::SamplingMethod::kStratified:
      return ExperimentCharts::tr("расслоенная выборка (наш метод)");
    case core::SamplingMethod::kAntithetic:
      return ExperimentCharts::tr("антитетические пары (наш метод)");
  }
  return {};
}

}  // namespace plots
