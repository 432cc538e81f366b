/*
 * Plots a press's error against n on doubly logarithmic scales. FillErrorChart turns each
 * checkpoint into up to two points, the standard error and the distance from the reference value,
 * then adds a guide of slope −½ and fits the vertical axis to all three. Coordinates are already
 * log10 values when they reach the series. Until the reference is known, an empty series holds the
 * actual error's place in the legend. DescribeError states the result in words from the summary.
 */
#include "plots/error_plot.h"

#include <QCoreApplication>
#include <QLineSeries>
#include <QScatterSeries>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/readout/press_readout.h"
#include "core/readout/reference_readout.h"
#include "plots/chart_parts.h"
#include "plots/plot_geometry.h"

namespace plots {
namespace {

const QColor kErrorColor(200, 30, 30);

double LogOf(std::int64_t n) { return std::log10(static_cast<double>(std::max<std::int64_t>(n, 1))); }

// The comparison fails for NaN, infinity and anything too large for a double, so a value accepted
// here can be plotted.
bool Known(const PressReport& r) {
  return r.reference && r.reference->Known() && std::fabs(r.reference->value) <= std::numeric_limits<double>::max();
}

// The standard error at a checkpoint, from the half width of its interval.
std::optional<double> SigmaAt(const PressTrace::Checkpoint& c) {
  // Zero has no logarithm, and the negated comparison turns away NaN as well.
  if (!c.halfWidth95 || !(*c.halfWidth95 > 0.0)) return std::nullopt;
  // The 95-percent half width is 1.96 standard errors: 0.0196 gives 0.01.
  return *c.halfWidth95 / 1.96;
}

}  // namespace

QString ErrorTitle(const core::PressSummary& summary) {
  if (summary.pole) return QCoreApplication::translate("plots", "Ошибка оценки: интеграл расходится, точного значения нет");
  return QCoreApplication::translate("plots", "Ошибка оценки в двойном логарифмическом масштабе");
}

void FillErrorChart(QChart* chart, const PressReport& r, const core::FormatSettings& settings) {
  const PressTrace& t = TraceOf(r);
  ClearChart(chart);
  const bool known = Known(r);
  // Both hold logarithms: an error of 0.01 at n = 100 is the point (2, −2).
  std::vector<QPointF> errors;
  std::vector<QPointF> sigmas;
  for (const PressTrace::Checkpoint& c : t.checkpoints) {
    if (const std::optional<double> sigma = SigmaAt(c)) sigmas.emplace_back(LogOf(c.n), std::log10(*sigma));
    if (known) {
      // The subtraction comes before the conversion to double, so a reference of a wider type
      // keeps its digits until then.
      const double off = std::fabs(static_cast<double>(c.estimate - r.reference->value));
      // An error of exactly 0 has no place on a logarithmic axis.
      if (off > 0.0 && std::isfinite(off)) errors.emplace_back(LogOf(c.n), std::log10(off));
    }
  }
  // Both lists are filled only from checkpoints, so a chart that is drawn has at least one, and
  // front() and back() below are valid.
  const bool drawn = !r.summary.pole && (!sigmas.empty() || !errors.empty());
  ShowAxes(chart, drawn);
  if (!drawn) return;

  ValueRange xRange;
  QCategoryAxis* x = SetCountTicks(AxisAt(chart, Qt::AlignBottom), LogOf(t.checkpoints.front().n),
                                   t.checkpoints.back().n, settings, &xRange);
  // The guide through σ at N with slope −½, over the whole axis.
  std::vector<QPointF> guide;
  // The anchor is the last checkpoint with a positive standard error. From σ = 0.01 at n = 10 000
  // the guide passes through 0.1 at n = 100: two decades in n, one in the error.
  if (!sigmas.empty()) guide = HalfSlopeGuide(sigmas.back(), xRange);
  // The guide's ends count too, so the vertical axis covers it as well as the measured points.
  std::vector<double> values;
  for (const auto* points : {&errors, &sigmas, &guide})
    for (const QPointF& p : *points) values.push_back(p.y());
  QCategoryAxis* y = SetDecadeTicks(AxisAt(chart, Qt::AlignLeft), values, QCoreApplication::translate("plots", "|ошибка|"), settings);

  const auto line = [&](const char* objectName, const QString& name, const std::vector<QPointF>& points,
                        const QPen& pen) { return AddLine(chart, objectName, name, points, pen, x, y); };
  if (!guide.empty()) {
    line("SlopeGuide", QCoreApplication::translate("plots", "наклон −½: ошибка ∝ 1/√n"), guide, Pen(kGuideColor, 1.0, Qt::DashLine));
  }
  if (!sigmas.empty()) line("StandardErrorCurve", QCoreApplication::translate("plots", "стандартная ошибка σₙ"), sigmas, Pen(kCurveColor, 2.0));
  // With a known reference but no error that can be plotted, such as when each is exactly 0,
  // neither branch adds a series.
  if (!errors.empty()) {
    line("ActualError", QCoreApplication::translate("plots", "|оценка − точное значение|"), errors, Pen(kErrorColor, 1.5));
  } else if (!known) {
    // Its place in the legend says why it is not there yet.
    auto* none = new QLineSeries;
    none->setObjectName(QStringLiteral("ActualError"));
    // A reference that is present here was turned down by Known; an absent one is still being
    // computed.
    none->setName(r.reference ? QCoreApplication::translate("plots", "фактической ошибки нет: точное значение не найдено")
                              : QCoreApplication::translate("plots", "фактическая ошибка: точное значение вычисляется…"));
    none->setPen(Pen(kErrorColor, 1.5));
    Attach(chart, none, x, y);
  }
}

QString DescribeError(const PressReport& r, const core::FormatSettings& settings) {
  const core::PressSummary& s = r.summary;
  const auto number = [&](double v) { return FromUtf8(core::WithScreenMinus(core::ShortNumber(v, 2, settings))); };
  QString text = QCoreApplication::translate("plots", "Стандартная ошибка по мере роста n до %1 в двойном логарифмическом масштабе, "
                                "с направляющей наклона −½")
                     .arg(FromUtf8(core::GroupedCount(s.N, settings)));
  // An error of exactly 0 is still stated here, though the chart has no point for it.
  if (Known(r)) {
    text += QCoreApplication::translate("plots", "; фактическая ошибка при n\u00A0=\u00A0N %1")
                .arg(number(std::fabs(static_cast<double>(s.estimate - r.reference->value))));
  }
  return text + QLatin1Char('.');
}

}  // namespace plots
