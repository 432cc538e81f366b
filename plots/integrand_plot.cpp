#include "plots/integrand_plot.h"

#include <QCoreApplication>
#include <QAreaSeries>
#include <QLineSeries>
#include <QScatterSeries>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "core/readout/press_readout.h"
#include "plots/chart_parts.h"
#include "plots/plot_geometry.h"
#include "plots/previous_press.h"
#include "plots/sample_marks.h"

namespace plots {
namespace {

// Poles beyond this many are not marked (the curve still breaks at each);
// beyond the smaller count none is labelled, as the labels would overlap.
constexpr std::size_t kMostMarkedPoles = 50;
constexpr std::size_t kMostLabelledPoles = 8;

const QColor kDotColor(224, 123, 0);
const QColor kMeanColor(20, 130, 60);
const QColor kRectangleFill(20, 130, 60, 110);
const QColor kAboveColor(31, 78, 154, 45);
const QColor kBelowColor(200, 30, 30, 55);

}  // namespace

QString IntegrandTitle(const core::PressSummary& summary) {
  if (summary.pole) return QCoreApplication::translate("plots", "Подынтегральная функция и случайные точки: интеграл расходится");
  return QCoreApplication::translate("plots", "Метод среднего значения: площадь прямоугольника высоты среднего значения f(x) — оценка");
}

namespace {

// A box's text as the press read it; empty where there is no such box.
QString InputText(const PressReport& report, const char* name) {
  for (const auto& [box, text] : report.inputs)
    if (box == QString::fromUtf8(name)) return text.trimmed();
  return QString();
}

// A number as typed, its leading minus the screen's.
QString Signed(const QString& text) {
  return text.startsWith(QLatin1Char('-')) ? QStringLiteral("\u2212") + text.mid(1) : text;
}

// " + 0", " − 2": the term added, its sign as the operator.
QString Added(const QString& text) {
  return text.startsWith(QLatin1Char('-')) ? QStringLiteral(" \u2212 ") + text.mid(1) : QStringLiteral(" + ") + text;
}

}  // namespace

QString IntegrandFormula(const PressReport& report) {
  const QString function = InputText(report, "функция");
  const QString M = InputText(report, "M");
  if (const QString K = InputText(report, "K"); !K.isEmpty()) {
    return QStringLiteral("f(x) = ") + Signed(K) + QStringLiteral("·") + function + QStringLiteral(" x") + Added(M);
  }
  const QString K1 = InputText(report, "K1");
  const QString K2 = InputText(report, "K2");
  if (K1.isEmpty() || K2.isEmpty()) return QString();
  return QStringLiteral("f(x) = ") + Signed(K1) + QStringLiteral("·x / ") + function + QStringLiteral("(") + Signed(K2) +
         QStringLiteral("·x") + Added(M) + QStringLiteral(")");
}

QString TitleWithFormula(const QString& title, const PressReport& report) {
  const QString formula = IntegrandFormula(report);
  return formula.isEmpty() ? title : formula + QStringLiteral(" · ") + title;
}

namespace {

// The area between a piece of the curve and the x axis, where f is above it
// (`above`) or below it: the piece held at 0 on the other side.
QAreaSeries* AreaOf(const QList<QPointF>& piece, bool above, const QColor& color) {
  auto* edge = new QLineSeries;
  auto* axis = new QLineSeries;
  for (const QPointF& p : piece) {
    edge->append(p.x(), above ? std::max(p.y(), 0.0) : std::min(p.y(), 0.0));
    axis->append(p.x(), 0.0);
  }
  auto* area = new QAreaSeries(above ? edge : axis, above ? axis : edge);
  edge->setParent(area);
  axis->setParent(area);
  area->setObjectName(above ? QStringLiteral("AreaAbove") : QStringLiteral("AreaBelow"));
  area->setName(above ? QCoreApplication::translate("plots", "площадь f > 0") : QCoreApplication::translate("plots", "площадь f < 0"));
  area->setBrush(color);
  area->setPen(Qt::NoPen);
  return area;
}

}  // namespace

namespace {

using Axes = std::pair<QCategoryAxis*, QCategoryAxis*>;

// An area's colour for its legend key: the fill as it shows over a wide
// area, which a small square of the same translucent colour does not.
QColor KeyColor(QColor fill) {
  fill.setAlpha(150);
  return fill;
}

// The signed area under the curve, where the integral converges: above
// the axis and below it in colours of their own.
void AddSignedAreas(QChart* chart, const IntegrandCurve& curve, const ValueRange& view, const Axes& axes) {
  const auto [x, y] = axes;
  bool shownAbove = false;
  bool shownBelow = false;
  for (const QList<QPointF>& piece : curve.pieces) {
    const bool hasAbove = std::any_of(piece.begin(), piece.end(), [](const QPointF& p) { return p.y() > 0; });
    const bool hasBelow = std::any_of(piece.begin(), piece.end(), [](const QPointF& p) { return p.y() < 0; });
    if (hasAbove) {
      QAreaSeries* area = AreaOf(ClampToBand(piece, view), true, kAboveColor);
      Attach(chart, area, x, y);
      SetLegendKey(chart, area, KeyColor(kAboveColor), Pen(kCurveColor, 1.0));
      if (shownAbove) HideFromLegend(chart, area);
      shownAbove = true;
    }
    if (hasBelow) {
      QAreaSeries* area = AreaOf(ClampToBand(piece, view), false, kBelowColor);
      Attach(chart, area, x, y);
      SetLegendKey(chart, area, KeyColor(kBelowColor), Pen(kPoleColor, 1.0));
      if (shownBelow) HideFromLegend(chart, area);
      shownBelow = true;
    }
  }
}

QString MeanRectangleName(double height, const core::FormatSettings& settings) {
  return QCoreApplication::translate("plots", "среднее значение f(x) = %1")
      .arg(FromUtf8(core::WithScreenMinus(core::ShortNumber(height, 5, settings))));
}

// The rectangle over [A, B] of the height whose area is the estimate:
// the mean of f(xᵢ), the estimate over B - A.
void AddMeanRectangle(QChart* chart, const core::PressSummary& s, const core::FormatSettings& settings,
                      const Axes& axes) {
  const auto [x, y] = axes;
  const long double meanHeight = static_cast<long double>(s.estimate) / (static_cast<long double>(s.B) - s.A);
  if (s.pole || s.B == s.A || !(std::fabs(meanHeight) <= std::numeric_limits<double>::max())) return;
  const auto height = static_cast<double>(meanHeight);
  const double left = std::min(s.A, s.B);
  const double right = std::max(s.A, s.B);
  auto* top = new QLineSeries;
  auto* bottom = new QLineSeries;
  top->append(left, height);
  top->append(right, height);
  bottom->append(left, 0.0);
  bottom->append(right, 0.0);
  auto* rectangle = new QAreaSeries(top, bottom);
  top->setParent(rectangle);
  bottom->setParent(rectangle);
  rectangle->setObjectName(QStringLiteral("MeanRectangle"));
  rectangle->setName(MeanRectangleName(height, settings));
  // Hatched, so that it reads apart from the area it equals.
  rectangle->setBrush(QBrush(kRectangleFill, Qt::BDiagPattern));
  rectangle->setPen(Pen(kMeanColor, 1.5, Qt::DashLine));
  Attach(chart, rectangle, x, y);
  // Its key hatched in the rectangle's green, dark enough to match it by.
  SetLegendKey(chart, rectangle, QBrush(kMeanColor, Qt::BDiagPattern), Pen(kMeanColor, 1.5));
}

// The curve, a series for each piece between poles; the first, which the
// sample marks hang on, or null where there is none.
QLineSeries* AddCurve(QChart* chart, const IntegrandCurve& curve, const Axes& axes) {
  const auto [x, y] = axes;
  QLineSeries* anchor = nullptr;
  for (const QList<QPointF>& piece : curve.pieces) {
    auto* series = new QLineSeries;
    series->setObjectName(QStringLiteral("IntegrandCurve"));
    series->setName(QStringLiteral("f(x)"));
    series->setPen(Pen(kCurveColor, 2.0));
    series->replace(piece);
    Attach(chart, series, x, y);
    // The curve needs no key, and the legend's width is the others'.
    HideFromLegend(chart, series);
    if (anchor == nullptr) anchor = series;
  }
  return anchor;
}

// The samples: their (xᵢ, f(xᵢ)) kept in a series of their own (not
// drawn); the marks over the plot draw them in the chart's view, and their
// keys in the legend say how many of how many are drawn.
void AddSamples(QChart* chart, const PressReport& r, const ValueRange& view, QLineSeries* anchor,
                const core::FormatSettings& settings, const Axes& axes) {
  const core::PressSummary& s = r.summary;
  const PressTrace& t = TraceOf(r);
  const auto [x, y] = axes;
  auto* dots = new QLineSeries;
  dots->setObjectName(QStringLiteral("SampleDots"));
  dots->setPen(Qt::NoPen);
  dots->setColor(kDotColor);
  dots->setPointsVisible(false);
  QList<QPointF> dotPoints;
  dotPoints.reserve(static_cast<qsizetype>(t.dots.size()));
  for (const PressTrace::Dot& dot : t.dots) dotPoints.append(QPointF(dot.x, dot.y));
  dots->replace(dotPoints);
  Attach(chart, dots, x, y);
  HideFromLegend(chart, dots);
  if (anchor == nullptr) anchor = dots;
  const SamplesView samplesView = SamplesViewOf(chart);
  const double barWidth = s.N > 0 ? (s.B - s.A) / s.N : 0.0;
  auto* marks = new SampleMarks(chart, anchor, t.dots, view, samplesView, barWidth);
  const auto count = [&](std::int64_t n) { return FromUtf8(core::GroupedCount(n, settings)); };
  const auto shown = static_cast<std::int64_t>(marks->DrawnCount());
  const auto key = [&, x = x, y = y](const char* objectName, const QString& name, const QBrush& brush, const QPen& pen) {
    auto* series = new QScatterSeries;
    series->setObjectName(QString::fromUtf8(objectName));
    series->setName(name);
    series->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    series->setMarkerSize(8.0);
    Attach(chart, series, x, y);
    SetLegendKey(chart, series, brush, pen);
  };
  // What is drawn, and how many of the press's N: «показаны 300 из 10 000».
  const QString many = shown < s.N ? QCoreApplication::translate("plots", "показаны %1 из %2").arg(count(shown), count(s.N))
                                   : count(shown);
  if (samplesView == SamplesView::kRectangles) {
    key("SampleMarksKey", QCoreApplication::translate("plots", "прямоугольники ширины (B − A)/N: %1").arg(many),
        QColor(224, 123, 0, 110), Pen(kDotColor, 1.0));
  } else {
    key("SampleMarksKey", QCoreApplication::translate("plots", "случайные точки: %1").arg(many), kDotColor,
        Pen(kDotColor, 1.0));
  }
  if (!marks->AllShown()) {
    const auto traced = static_cast<std::int64_t>(t.dots.size());
    marks->SetBandCaption(
        traced < s.N ? QCoreApplication::translate("plots", "плотность точек вдоль x: %1 из %2").arg(count(traced), count(s.N))
                     : QCoreApplication::translate("plots", "плотность точек вдоль x: все %1").arg(count(traced)));
  }
}

// The poles as dashed lines across the view, the first few labelled with x.
void AddPoles(QChart* chart, const std::vector<double>& poles, const ValueRange& view,
              const core::FormatSettings& settings, const Axes& axes) {
  const auto [x, y] = axes;
  const std::size_t marked = std::min(poles.size(), kMostMarkedPoles);
  PoleLabels* labels = nullptr;
  for (std::size_t i = 0; i < marked; ++i) {
    const double p = poles[i];
    auto* pole = new QLineSeries;
    pole->setObjectName(QStringLiteral("Pole"));
    pole->setName(QCoreApplication::translate("plots", "полюс"));
    pole->setPen(Pen(kPoleColor, 1.0, Qt::DashLine));
    pole->append(p, view.low);
    pole->append(p, view.high);
    Attach(chart, pole, x, y);
    if (i > 0) HideFromLegend(chart, pole);
    if (poles.size() <= kMostLabelledPoles) {
      if (labels == nullptr) labels = new PoleLabels(chart);
      labels->Add(pole, QPointF(p, view.high),
                  QStringLiteral("x\u00A0≈\u00A0") + FromUtf8(core::WithScreenMinus(core::ShortNumber(p, 6, settings))));
    }
  }
}

}  // namespace

void FillIntegrandChart(QChart* chart, const PressReport& r, const core::FormatSettings& settings) {
  const core::PressSummary& s = r.summary;
  const PressTrace& t = TraceOf(r);
  ClearChart(chart);
  // The band's room under the axis comes back with the band.
  KeepRoomUnderAxis(chart, 0.0);
  ShowAxes(chart, static_cast<bool>(t.integrand));
  if (!t.integrand) return;
  std::vector<double> dotValues;
  dotValues.reserve(t.dots.size());
  for (const PressTrace::Dot& dot : t.dots) dotValues.push_back(dot.y);
  const IntegrandCurve curve = SampleIntegrand(t.integrand, s.A, s.B, t.poles, dotValues);
  // The x axis's line, y = 0, in view: the sticks and areas stand on it.
  ValueRange view = curve.view;
  if (!s.pole) view = {std::min(view.low, 0.0), std::max(view.high, 0.0)};
  // «Сравнить с предыдущим»: the axes take the previous press too.
  const std::optional<PressReport> previous = PreviousPressOf(chart);
  ValueRange span = curve.span;
  WidenIntegrandRanges(previous, &span, &view);

  QCategoryAxis* x = SetNumberTicks(AxisAt(chart, Qt::AlignBottom), span, 8, QStringLiteral("x"), settings);
  QCategoryAxis* y = SetNumberTicks(AxisAt(chart, Qt::AlignLeft), view, 6, QStringLiteral("f(x)"), settings);

  const Axes axes{x, y};
  AddPreviousIntegrand(chart, previous, r, view, settings, x, y);
  if (!s.pole) AddSignedAreas(chart, curve, view, axes);
  AddMeanRectangle(chart, s, settings, axes);
  QLineSeries* anchor = AddCurve(chart, curve, axes);
  AddSamples(chart, r, view, anchor, settings, axes);
  AddPoles(chart, t.poles, view, settings, axes);
}

void ShowIntegrandUpTo(QChart* chart, const PressTrace& trace, std::size_t dots, std::optional<double> meanHeight,
                       const core::FormatSettings& settings) {
  dots = std::min(dots, trace.dots.size());
  for (QAbstractSeries* series : chart->series()) {
    if (series->objectName() == QLatin1String("SampleDots")) {
      auto* xy = static_cast<QXYSeries*>(series);
      if (static_cast<std::size_t>(xy->count()) == dots) continue;
      QList<QPointF> points;
      points.reserve(static_cast<qsizetype>(dots));
      for (std::size_t i = 0; i < dots; ++i) points.append(QPointF(trace.dots[i].x, trace.dots[i].y));
      xy->replace(points);
    } else if (series->objectName() == QLatin1String("MeanRectangle")) {
      auto* rectangle = static_cast<QAreaSeries*>(series);
      const QList<QPointF> bottom = rectangle->lowerSeries()->points();
      if (bottom.size() != 2) continue;
      const double height = meanHeight.value_or(0.0);
      rectangle->upperSeries()->replace({QPointF(bottom[0].x(), height), QPointF(bottom[1].x(), height)});
      if (meanHeight) rectangle->setName(MeanRectangleName(height, settings));
    }
  }
  for (QGraphicsItem* item : chart->childItems())
    if (auto* marks = dynamic_cast<SampleMarks*>(item)) marks->ShowFirst(dots);
}

QString DescribeIntegrand(const PressReport& r, const core::FormatSettings& settings) {
  const core::PressSummary& s = r.summary;
  const PressTrace& t = TraceOf(r);
  const auto number = [&](double v) { return FromUtf8(core::WithScreenMinus(core::ShortNumber(v, 6, settings))); };
  const auto dots = static_cast<std::int64_t>(t.dots.size());
  QString text = QCoreApplication::translate("plots", "Подынтегральная функция от %1 до %2 и %3 %4")
                     .arg(number(s.A), number(s.B), FromUtf8(core::GroupedCount(dots, settings)),
                          FromUtf8(core::PluralRu(dots, "случайная точка", "случайные точки", "случайных точек")));
  if (t.dots.size() > kMostShown) {
    text += QCoreApplication::translate("plots", ", из них на графике %1, под осью полоса плотности всех")
                .arg(FromUtf8(core::GroupedCount(static_cast<std::int64_t>(kMostShown), settings)));
  }
  if (!t.poles.empty()) {
    const auto poles = static_cast<std::int64_t>(t.poles.size());
    text += QCoreApplication::translate("plots", "; %1 %2, первый при x\u00A0≈\u00A0%3")
                .arg(FromUtf8(core::GroupedCount(poles, settings)),
                     FromUtf8(core::PluralRu(poles, "полюс", "полюса", "полюсов")), number(t.poles.front()));
  } else if (s.B != s.A) {
    text += QCoreApplication::translate("plots", "; прямоугольник высоты среднего значения f(x), %1, имеет площадь, равную оценке")
                .arg(number(s.estimate / (s.B - s.A)));
  }
  return text + QLatin1Char('.');
}

}  // namespace plots
