#include "plots/integrand_plot.h"

#include <QLineSeries>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/press_readout.h"
#include "plots/chart_parts.h"
#include "plots/plot_geometry.h"

namespace plots {
namespace {

// Poles beyond this many are not marked (the curve still breaks at each);
// beyond the smaller count none is labelled, as the labels would overlap.
constexpr std::size_t kMostMarkedPoles = 50;
constexpr std::size_t kMostLabelledPoles = 8;

const QColor kDotColor(224, 123, 0);
const QColor kMeanColor(20, 130, 60);

}  // namespace

QString IntegrandTitle(const core::PressSummary& /*summary*/) {
  return QStringLiteral("Подынтегральная функция и случайные точки");
}

void FillIntegrandChart(QChart* chart, const PressReport& r, const core::FormatSettings& settings) {
  const core::PressSummary& s = r.summary;
  const PressTrace& t = TraceOf(r);
  ClearChart(chart);
  ShowAxes(chart, static_cast<bool>(t.integrand));
  if (!t.integrand) return;
  std::vector<double> dotValues;
  dotValues.reserve(t.dots.size());
  for (const PressTrace::Dot& dot : t.dots) dotValues.push_back(dot.y);
  const IntegrandCurve curve = SampleIntegrand(t.integrand, s.A, s.B, t.poles, dotValues);

  QCategoryAxis* x = SetNumberTicks(AxisAt(chart, Qt::AlignBottom), curve.span, 8, QStringLiteral("x"), settings);
  QCategoryAxis* y = SetNumberTicks(AxisAt(chart, Qt::AlignLeft), curve.view, 6, QStringLiteral("f(x)"), settings);

  auto* dots = new QLineSeries;
  dots->setObjectName(QStringLiteral("SampleDots"));
  const auto count = [&](std::int64_t n) { return FromUtf8(core::GroupedCount(n, settings)); };
  const auto shown = static_cast<std::int64_t>(t.dots.size());
  dots->setName(shown < s.N ? QStringLiteral("случайные точки: %1 из %2").arg(count(shown), count(s.N))
                            : QStringLiteral("случайные точки: %1").arg(count(shown)));
  // Points without a line, each drawn as an image: all in one item, where
  // a scatter series makes an item per dot, and thousands of those take
  // tens of milliseconds to make and to paint. Under the curve, which is
  // drawn after them; many dots smaller and fainter.
  const bool many = t.dots.size() > 2000;
  const double dotSize = many ? 3.5 : 5.0;
  QColor dotColor = kDotColor;
  dotColor.setAlpha(many ? 80 : 150);
  dots->setPen(Qt::NoPen);
  dots->setColor(dotColor);
  dots->setMarkerSize(dotSize);
  dots->setLightMarker(DotImage(dotSize, dotColor));
  dots->setPointsVisible(true);
  QList<QPointF> dotPoints;
  dotPoints.reserve(static_cast<qsizetype>(t.dots.size()));
  for (const PressTrace::Dot& dot : t.dots) dotPoints.append(QPointF(dot.x, dot.y));
  dots->replace(dotPoints);
  Attach(chart, dots, x, y);

  bool first = true;
  for (const QList<QPointF>& piece : curve.pieces) {
    auto* series = new QLineSeries;
    series->setObjectName(QStringLiteral("IntegrandCurve"));
    series->setName(QStringLiteral("f(x)"));
    series->setPen(Pen(kCurveColor, 2.0));
    series->replace(piece);
    Attach(chart, series, x, y);
    if (!first) HideFromLegend(chart, series);
    first = false;
  }

  const long double meanHeight = static_cast<long double>(s.estimate) / (static_cast<long double>(s.B) - s.A);
  if (s.B != s.A && std::fabs(meanHeight) <= std::numeric_limits<double>::max()) {
    const auto height = static_cast<double>(meanHeight);
    auto* mean = new QLineSeries;
    mean->setObjectName(QStringLiteral("MeanHeight"));
    mean->setName(
        QStringLiteral("средняя высота: оценка / (B − A) = %1").arg(FromUtf8(core::ShortNumber(height, 6, settings))));
    mean->setPen(Pen(kMeanColor, 1.5, Qt::DashDotLine));
    mean->append(curve.span.low, height);
    mean->append(curve.span.high, height);
    Attach(chart, mean, x, y);
  }

  const std::size_t marked = std::min(t.poles.size(), kMostMarkedPoles);
  PoleLabels* labels = nullptr;
  for (std::size_t i = 0; i < marked; ++i) {
    const double p = t.poles[i];
    auto* pole = new QLineSeries;
    pole->setObjectName(QStringLiteral("Pole"));
    pole->setName(QStringLiteral("полюс"));
    pole->setPen(Pen(kPoleColor, 1.0, Qt::DashLine));
    pole->append(p, curve.view.low);
    pole->append(p, curve.view.high);
    Attach(chart, pole, x, y);
    if (i > 0) HideFromLegend(chart, pole);
    if (t.poles.size() <= kMostLabelledPoles) {
      if (labels == nullptr) labels = new PoleLabels(chart);
      labels->Add(pole, QPointF(p, curve.view.high),
                  QStringLiteral("x ≈ ") + FromUtf8(core::ShortNumber(p, 6, settings)));
    }
  }
}

QString DescribeIntegrand(const PressReport& r, const core::FormatSettings& settings) {
  const core::PressSummary& s = r.summary;
  const PressTrace& t = TraceOf(r);
  QString text = QStringLiteral("Подынтегральная функция от %1 до %2 и %3 случайных точек")
                     .arg(FromUtf8(core::ShortNumber(s.A, 6, settings)), FromUtf8(core::ShortNumber(s.B, 6, settings)),
                          FromUtf8(core::GroupedCount(static_cast<std::int64_t>(t.dots.size()), settings)));
  if (!t.poles.empty()) {
    text += QStringLiteral("; полюсы: %1, первый x ≈ %2")
                .arg(FromUtf8(core::GroupedCount(static_cast<std::int64_t>(t.poles.size()), settings)),
                     FromUtf8(core::ShortNumber(t.poles.front(), 6, settings)));
  }
  return text + QLatin1Char('.');
}

}  // namespace plots
