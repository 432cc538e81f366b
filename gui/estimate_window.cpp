/*
 * Presents the outcome of each press as a readout text, two charts and a history table, and saves
 * the charts as PNG or SVG files and the history as CSV. ShowPress records the report and marks
 * the plots stale; Redraw fills the charts later, from a zero-interval timer, on showing, or at
 * once through Drawn, so that a burst of presses costs one redraw. The widgets are made when the
 * window is first shown or Drawn is called, and until then a press changes nothing but the stored
 * report and the history. The same fill functions serve the window's charts and the separate,
 * unseen charts an export draws, so both take what they show from the PressReport handed to them.
 */
#include "gui/estimate_window.h"

#include <QAction>
#include <QApplication>
#include <QAreaSeries>
#include <QBuffer>
#include <QCategoryAxis>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMessageBox>
#include <QPainter>
#include <QScatterSeries>
#include <QShortcut>
#include <QSplitter>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "core/press_readout.h"
#include "gui/estimate_plots.h"
#include "gui/safe_save.h"
#include "gui/window_settings.h"

namespace gui {
namespace {

const QString kTitle = QStringLiteral("График и сходимость");
const QString kGeometryKey = QStringLiteral("estimateWindow/geometry");
const QString kIntegrandTitle = QStringLiteral("Подынтегральная функция и случайные точки");
const QString kConvergenceTitle = QStringLiteral("Сходимость оценки");
const QString kDivergesTitle = QStringLiteral("Сходимость оценки: интеграл расходится, оценка смысла не имеет");

// Poles beyond this many are not marked (the curve still breaks at each);
// beyond the smaller count none is labelled, as the labels would overlap.
constexpr std::size_t kMostMarkedPoles = 50;
constexpr std::size_t kMostLabelledPoles = 8;

// The size of an exported plot, in pixels (PNG) or points (SVG).
const QSize kExportSize(1200, 800);

const QColor kCurveColor(31, 78, 154);
const QColor kDotColor(224, 123, 0);
const QColor kMeanColor(20, 130, 60);
const QColor kPoleColor(200, 30, 30);
// Alpha 60 of 255, so that the grid shows through the band.
const QColor kBandColor(31, 78, 154, 60);
const QColor kFinalColor(200, 30, 30);

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// Filled by position: the values must stay in the order that core::ReadoutFacts takes them.
core::ReadoutFacts FactsOf(const PressReport& r) {
  return core::ReadoutFacts{r.estimate, r.standardError, r.N, r.seed, r.freshSeed, r.pole};
}

QString ReadoutText(const PressReport& r, const core::FormatSettings& settings) {
  return FromUtf8(core::PressReadout(FactsOf(r), settings));
}

// The inputs as one line: "A = 0; B = 3; K = 1; M = 0; функция = tg; N = 10000".
QString InputsLine(const PressReport& r) {
  QStringList parts;
  for (const auto& [name, text] : r.inputs) parts.append(name + QStringLiteral(" = ") + text);
  return parts.join(QStringLiteral("; "));
}

// ClearChart finds a chart's labels again by this name, so the chart needs no other record of
// them.
const QString kPoleLabelsName = QStringLiteral("PoleLabels");

// The labels of the pole markers, beside each dashed line at the top of the
// plot, on a pale backing so that the curve that climbs there leaves them
// readable. Labels that would run into the one before move a row down.
class PoleLabels final : public QObject {
 public:
  // A child of its chart, so it goes with the chart and ClearChart can find it there. The
  // positions are in the chart's pixels, so they are worked out anew whenever the plot area
  // changes, as on a resize.
  explicit PoleLabels(QChart* chart) : QObject(chart), chart_(chart) {
    setObjectName(kPoleLabelsName);
    connect(chart, &QChart::plotAreaChanged, this, &PoleLabels::Place);
  }
  PoleLabels(const PoleLabels&) = delete;
  PoleLabels& operator=(const PoleLabels&) = delete;

  // The labels' items belong to the chart, which deletes what is left of
  // them when it goes; these take them off it before.
  void Remove() {
    for (const Label& label : labels_) delete label.backing;
    labels_.clear();
  }

  void Add(QAbstractSeries* series, QPointF top, const QString& text) {
    // The text is a child of its backing: moving or deleting the backing takes the text along, so
    // the backing is all that needs to be kept.
    auto* backing = new QGraphicsRectItem(chart_);
    backing->setBrush(QColor(255, 255, 255, 220));
    backing->setPen(Qt::NoPen);
    backing->setZValue(100);
    auto* item = new QGraphicsSimpleTextItem(text, backing);
    item->setBrush(kPoleColor);
    // The backing reaches 2 to the left of the text's own origin; Place adds that 2 back when it
    // sets the position.
    backing->setRect(item->boundingRect().adjusted(-2, -1, 2, 1));
    labels_.push_back({series, top, backing});
    Place();
  }

 private:
  struct Label {
    // Not owned. Place maps through it, so a label has to be gone before its series is.
    QAbstractSeries* series;
    QPointF top;
    QGraphicsRectItem* backing;
  };

  // Puts each label in the first row whose last label ends at or before its left edge, which keeps
  // them apart when they were added from left to right. With labels 80 wide and poles at 100, 150
  // and 200, the first takes 104 to 184 in row 0, the second would start at 154 and goes to row 1,
  // and the third starts at 204 and fits row 0 again.
  void Place() {
    const QRectF area = chart_->plotArea();
    std::vector<double> rowEnds;
    for (const Label& label : labels_) {
      const QPointF at = chart_->mapToPosition(label.top, label.series);
      const double width = label.backing->rect().width();
      const double height = label.backing->rect().height();
      double x = at.x() + 4;
      // A label that would pass the right edge goes to the left of its line: with the edge at 900,
      // a pole at 870 and a width of 80, 874 + 80 is too far, so it starts at 786.
      if (x + width > area.right()) x = at.x() - 4 - width;
      std::size_t row = 0;
      while (row < rowEnds.size() && rowEnds[row] > x) ++row;
      if (row == rowEnds.size()) rowEnds.push_back(0.0);
      // Holds the right end of the label last put in the row; a new row's 0.0 is replaced here at
      // once.
      rowEnds[row] = x + width;
      label.backing->setPos(x + 2, area.top() + 4 + static_cast<double>(row) * (height + 2));
    }
  }

  QChart* chart_;
  std::vector<Label> labels_;
};

// Shows or hides the chart's axes: a chart with nothing to show has none.
void ShowAxes(QChart* chart, bool visible) {
  for (QAbstractAxis* axis : chart->axes()) axis->setVisible(visible);
}

void ClearChart(QChart* chart) {
  // PoleLabels has no Q_OBJECT, so findChild cannot look for the type itself: it is found as a
  // QObject by its name and then cast.
  if (auto* labels =
          dynamic_cast<PoleLabels*>(chart->findChild<QObject*>(kPoleLabelsName, Qt::FindDirectChildrenOnly))) {
    // Before the series go: a change of the plot area with labels still in place would map them
    // through deleted series.
    labels->Remove();
    delete labels;
  }
  // Deletes the series but leaves the axes on the chart, where AxisAt finds them for the next
  // fill.
  chart->removeAllSeries();
}

// The chart's axis at the bottom or the left, made on first use and kept
// from press to press: an axis taken off a chart goes on showing until the
// event loop gets to delete its items.
QCategoryAxis* AxisAt(QChart* chart, Qt::AlignmentFlag alignment) {
  const Qt::Orientation orientation = alignment == Qt::AlignBottom ? Qt::Horizontal : Qt::Vertical;
  // A chart without such an axis gives an empty list, whose value(0) is null; the cast passes the
  // null on and a new axis is made below.
  if (auto* axis = qobject_cast<QCategoryAxis*>(chart->axes(orientation).value(0))) return axis;
  auto* axis = new QCategoryAxis;
  // A category axis normally writes its label in the middle of an interval; on the value, the
  // label stands at the interval's upper end and reads as a tick.
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  chart->addAxis(axis, alignment);
  return axis;
}

// Ticks labelled as given: with the regional decimal separator, which the
// chart's own value labels do not know.
QCategoryAxis* SetTicks(QCategoryAxis* axis, ValueRange range, const std::vector<double>& ticks,
                        const QStringList& labels, const QString& title) {
  // The axis is reused from press to press, so the ticks of the previous fill have to go first.
  // The loop runs over a copy of the list, which the removals do not disturb.
  for (const QString& label : axis->categoriesLabels()) axis->remove(label);
  // Below the range, so that a tick at its low end has a label too.
  const double start = range.low - (range.high - range.low);
  axis->setStartValue(start);
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    // append ignores a label the axis already has and an end value not above the previous one, so
    // the ticks must rise and their labels must differ. With a range of -1 to 1 the start is -3,
    // and a tick at -1 is kept.
    if (ticks[i] > start) axis->append(labels[static_cast<qsizetype>(i)], ticks[i]);
  }
  axis->setRange(range.low, range.high);
  axis->setTitleText(title);
  return axis;
}

QCategoryAxis* SetNumberTicks(QCategoryAxis* axis, ValueRange range, int count, const QString& title,
                              const core::FormatSettings& settings) {
  // The digits are chosen from the whole set of ticks, so one axis writes all its numbers to the
  // same precision.
  const std::vector<double> ticks = AxisTicks(range, count);
  const int digits = TickDigits(ticks);
  QStringList labels;
  for (const double t : ticks) labels.append(FromUtf8(core::ShortNumber(t, digits, settings)));
  return SetTicks(axis, range, ticks, labels, title);
}

void Attach(QChart* chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
  // The series has to be on the chart before an axis can be attached to it. The chart owns it from
  // here on.
  chart->addSeries(series);
  series->attachAxis(x);
  series->attachAxis(y);
}

void HideFromLegend(QChart* chart, QAbstractSeries* series) {
  // The legend has markers only for series already on the chart, so this comes after Attach.
  for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(false);
}

QPen Pen(const QColor& color, double width, Qt::PenStyle style = Qt::SolidLine) {
  QPen pen(color, width, style);
  // A cosmetic pen keeps its width whatever the painter's scale.
  pen.setCosmetic(true);
  return pen;
}

// A round dot of the given diameter and colour.
QImage DotImage(double size, const QColor& color) {
  // Rounded up to whole pixels, so that a dot of 3.5 fits uncut in an image of 4 by 4.
  const int side = static_cast<int>(std::ceil(size));
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds arbitrary pixels until it is filled.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawEllipse(QRectF(0, 0, size, size));
  return image;
}

void PrepareChart(QChart* chart, const QString& title) {
  // An export takes its picture right after the chart is filled, and an animation could be caught
  // partway.
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->setTitle(title);
}

// The integrand's curve, the dots, the mean height and the poles.
void FillIntegrandChart(QChart* chart, const PressReport& r, const core::FormatSettings& settings) {
  ClearChart(chart);
  // Set before the early return: the axes outlive ClearChart, so a press without a function has to
  // hide those of the press before.
  ShowAxes(chart, static_cast<bool>(r.integrand));
  if (!r.integrand) return;
  std::vector<double> dotValues;
  dotValues.reserve(r.dots.size());
  for (const PressReport::Dot& dot : r.dots) dotValues.push_back(dot.y);
  // The result carries all three parts used below: the x range, the y range, and the curve in
  // pieces, one series for each.
  const IntegrandCurve curve = SampleIntegrand(r.integrand, r.A, r.B, r.poles, dotValues);

  QCategoryAxis* x = SetNumberTicks(AxisAt(chart, Qt::AlignBottom), curve.span, 8, QStringLiteral("x"), settings);
  QCategoryAxis* y = SetNumberTicks(AxisAt(chart, Qt::AlignLeft), curve.view, 6, QStringLiteral("f(x)"), settings);

  auto* dots = new QLineSeries;
  dots->setObjectName(QStringLiteral("SampleDots"));
  const auto count = [&](std::int64_t n) { return FromUtf8(core::GroupedCount(n, settings)); };
  const auto shown = static_cast<std::int64_t>(r.dots.size());
  // Where fewer dots are kept than were drawn at random, the legend gives both counts, such as
  // 2000 out of 10000; otherwise the one count is enough.
  dots->setName(shown < r.N ? QStringLiteral("случайные точки: %1 из %2").arg(count(shown), count(r.N))
                            : QStringLiteral("случайные точки: %1").arg(count(shown)));
  // Points without a line, each drawn as an image: all in one item, where
  // a scatter series makes an item per dot, and thousands of those take
  // tens of milliseconds to make and to paint. Under the curve, which is
  // drawn after them; many dots smaller and fainter.
  const bool many = r.dots.size() > 2000;
  // Exactly 2000 dots are still drawn at 5.0 with alpha 150; from 2001 on they are 3.5 with alpha
  // 80.
  const double dotSize = many ? 3.5 : 5.0;
  QColor dotColor = kDotColor;
  dotColor.setAlpha(many ? 80 : 150);
  // IsDots knows this series by its missing pen together with its visible points. Were either
  // changed, the SVG export would cut it as a line instead of dropping the dots outside.
  dots->setPen(Qt::NoPen);
  dots->setColor(dotColor);
  dots->setMarkerSize(dotSize);
  dots->setLightMarker(DotImage(dotSize, dotColor));
  dots->setPointsVisible(true);
  QList<QPointF> dotPoints;
  dotPoints.reserve(static_cast<qsizetype>(r.dots.size()));
  for (const PressReport::Dot& dot : r.dots) dotPoints.append(QPointF(dot.x, dot.y));
  // Set in one call, so that the chart hears of one change and not of one per dot.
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
    // The pieces are one function to the reader, so the first alone stands in the legend.
    if (!first) HideFromLegend(chart, series);
    first = false;
  }

  // In long double, because B − A can pass the range of double where neither end does: from -1e308
  // to 1e308 it is 2e308. An estimate of 6 over 0 to 3 gives a height of 2. With A equal to B the
  // division gives an infinity or a NaN, which the next test turns away.
  const long double meanHeight = static_cast<long double>(r.estimate) / (static_cast<long double>(r.B) - r.A);
  // A NaN fails the comparison too, so neither it nor an infinity reaches the cast or the chart.
  if (r.B != r.A && std::fabs(meanHeight) <= std::numeric_limits<double>::max()) {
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

  // The smaller of the two counts, so that a function with hundreds of poles does not fill the
  // chart with as many series.
  const std::size_t marked = std::min(r.poles.size(), kMostMarkedPoles);
  PoleLabels* labels = nullptr;
  for (std::size_t i = 0; i < marked; ++i) {
    const double p = r.poles[i];
    auto* pole = new QLineSeries;
    pole->setObjectName(QStringLiteral("Pole"));
    pole->setName(QStringLiteral("полюс"));
    pole->setPen(Pen(kPoleColor, 1.0, Qt::DashLine));
    pole->append(p, curve.view.low);
    pole->append(p, curve.view.high);
    Attach(chart, pole, x, y);
    if (i > 0) HideFromLegend(chart, pole);
    // Tested on the number of all poles, so either all are labelled or none: 8 poles get 8 labels,
    // 9 get none.
    if (r.poles.size() <= kMostLabelledPoles) {
      if (labels == nullptr) labels = new PoleLabels(chart);
      // The pole's series is already attached to its axes here, which mapping its top to pixels
      // needs.
      labels->Add(pole, QPointF(p, curve.view.high),
                  QStringLiteral("x ≈ ") + FromUtf8(core::ShortNumber(p, 6, settings)));
    }
  }
}

// The running estimate against log10 n, its band and the final value.
void FillConvergenceChart(QChart* chart, const PressReport& r, const core::FormatSettings& settings) {
  ClearChart(chart);
  ShowAxes(chart, !r.checkpoints.empty());
  if (r.checkpoints.empty()) return;
  // Counts below 1 are taken as 1, which keeps the logarithm finite.
  const auto logOf = [](std::int64_t n) { return std::log10(static_cast<double>(std::max<std::int64_t>(n, 1))); };
  const double firstLog = logOf(r.checkpoints.front().n);
  const double lastLog = logOf(r.checkpoints.back().n);
  // At least one decade, so that a single checkpoint still gets a range with some width.
  // Checkpoints from 10 to 10000 have logarithms 1 to 4, a width of 3 and a range of 0.94 to 4.06.
  const double width = std::max(lastLog - firstLog, 1.0);
  const ValueRange xRange{firstLog - width * 0.02, lastLog + width * 0.02};

  // Ticks at the powers of ten, every other one when there are many, and at
  // N itself where no power of ten is near it.
  std::vector<double> ticks;
  QStringList labels;
  // The 1e-9 takes up rounding in the logarithm: a power of ten whose logarithm comes out a hair
  // off the whole number still counts as a decade inside the range.
  const int firstDecade = static_cast<int>(std::ceil(firstLog - 1e-9));
  const int lastDecade = static_cast<int>(std::floor(lastLog + 1e-9));
  // Decades 0 to 6 are all ticked; 0 to 7 leaves ticks at 0, 2, 4 and 6.
  const int every = lastDecade - firstDecade > 6 ? 2 : 1;
  for (int k = firstDecade; k <= lastDecade; k += every) {
    ticks.push_back(k);
    labels.append(FromUtf8(core::GroupedCount(static_cast<std::int64_t>(std::llround(std::pow(10.0, k))), settings)));
  }
  // Starting at n = 10, a last n of 50000 lies 0.70 past the tick at 10000, more than 0.15 of the
  // width 3.70, and gets its own tick; 30000 lies 0.48 past it, under the limit of 0.52, and gets
  // none. Between 200 and 500 there is no power of ten at all, and the empty test must come first,
  // before back() is called.
  if (ticks.empty() || lastLog - ticks.back() > 0.15 * width) {
    ticks.push_back(lastLog);
    labels.append(FromUtf8(core::GroupedCount(r.checkpoints.back().n, settings)));
  }
  QCategoryAxis* x = SetTicks(AxisAt(chart, Qt::AlignBottom), xRange, ticks, labels,
                              QStringLiteral("n, случайных величин (логарифмическая шкала)"));
  QCategoryAxis* y = SetNumberTicks(AxisAt(chart, Qt::AlignLeft), ConvergenceRange(r.checkpoints), 6,
                                    QStringLiteral("оценка"), settings);

  auto* band = new QAreaSeries;
  band->setObjectName(QStringLiteral("Band95"));
  band->setName(QStringLiteral("95 % интервал"));
  // Children of the band, so that they are deleted with it when the chart is cleared.
  auto* upper = new QLineSeries(band);
  auto* lower = new QLineSeries(band);
  auto* running = new QLineSeries;
  running->setObjectName(QStringLiteral("RunningEstimate"));
  running->setName(QStringLiteral("оценка (B − A)·Sₙ / n"));
  running->setPen(Pen(kCurveColor, 1.5));
  for (const PressReport::Checkpoint& c : r.checkpoints) {
    running->append(logOf(c.n), c.estimate);
    // A checkpoint without a half-width still counts for the running line; the band just has no
    // point there.
    if (c.halfWidth95) {
      upper->append(logOf(c.n), c.estimate + *c.halfWidth95);
      lower->append(logOf(c.n), c.estimate - *c.halfWidth95);
    }
  }
  band->setUpperSeries(upper);
  band->setLowerSeries(lower);
  band->setBrush(kBandColor);
  band->setPen(Qt::NoPen);
  // The series are drawn in the order they are added, so the band goes first and stays under the
  // line.
  Attach(chart, band, x, y);
  Attach(chart, running, x, y);

  auto* level = new QLineSeries;
  level->setObjectName(QStringLiteral("FinalLevel"));
  level->setPen(Pen(Qt::gray, 1.0, Qt::DashLine));
  level->append(xRange.low, r.estimate);
  level->append(xRange.high, r.estimate);
  Attach(chart, level, x, y);
  // The final estimate has its own entry in the legend, and this line marks the same value.
  HideFromLegend(chart, level);

  auto* final = new QScatterSeries;
  final->setObjectName(QStringLiteral("FinalEstimate"));
  final->setName(QStringLiteral("итог: ") + FromUtf8(core::EstimateWithError(r.estimate, r.standardError, settings)));
  final->setMarkerShape(QScatterSeries::MarkerShapeCircle);
  final->setMarkerSize(10.0);
  final->setColor(kFinalColor);
  final->setBorderColor(Qt::white);
  final->append(lastLog, r.estimate);
  Attach(chart, final, x, y);
}

// What a screen reader says of a plot it cannot see.
QString IntegrandDescription(const PressReport& r, const core::FormatSettings& settings) {
  QString text = QStringLiteral("Подынтегральная функция от %1 до %2 и %3 случайных точек")
                     .arg(FromUtf8(core::ShortNumber(r.A, 6, settings)), FromUtf8(core::ShortNumber(r.B, 6, settings)),
                          FromUtf8(core::GroupedCount(static_cast<std::int64_t>(r.dots.size()), settings)));
  if (!r.poles.empty()) {
    text += QStringLiteral("; полюсы: %1, первый x ≈ %2")
                .arg(FromUtf8(core::GroupedCount(static_cast<std::int64_t>(r.poles.size()), settings)),
                     FromUtf8(core::ShortNumber(r.poles.front(), 6, settings)));
  }
  return text + QLatin1Char('.');
}

QString ConvergenceDescription(const PressReport& r, const core::FormatSettings& settings) {
  return QStringLiteral("Оценка по мере роста n до %1 в полосе 95 %; итог %2.")
      .arg(FromUtf8(core::GroupedCount(r.N, settings)),
           FromUtf8(core::EstimateWithError(r.estimate, r.standardError, settings)));
}

// A series drawn as dots alone, which a cut would add points to.
bool IsDots(const QXYSeries* series) {
  return qobject_cast<const QScatterSeries*>(series) != nullptr ||
         (series->pointsVisible() && series->pen().style() == Qt::NoPen);
}

// Cuts every series at the y axis's range: the SVG painter draws no clip.
void ClipToAxes(QChart* chart) {
  // A copy taken beforehand: the loop adds series for the parts of a cut line, and those must not
  // be visited again.
  const QList<QAbstractSeries*> series = chart->series();
  for (QAbstractSeries* one : series) {
    QAbstractAxis* x = chart->axes(Qt::Horizontal, one).value(0);
    // QCategoryAxis derives from QValueAxis, so the cast finds the axes that AxisAt made.
    auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical, one).value(0));
    if (x == nullptr || y == nullptr) continue;
    const ValueRange band{y->min(), y->max()};
    if (auto* area = qobject_cast<QAreaSeries*>(one)) {
      for (QLineSeries* edge : {area->upperSeries(), area->lowerSeries()}) {
        // An area has one upper and one lower edge, so each edge is replaced by a single list of
        // points, where a line may fall into several series.
        if (edge != nullptr) edge->replace(ClampToBand(edge->points(), band));
      }
    } else if (auto* dots = qobject_cast<QXYSeries*>(one); dots != nullptr && IsDots(dots)) {
      // This branch comes before the one for lines because the random dots are a QLineSeries as
      // well. With a band of 0 to 10 a dot at 12 is dropped, not moved to the border.
      QList<QPointF> inside = dots->points();
      inside.removeIf([&](const QPointF& p) { return p.y() < band.low || p.y() > band.high; });
      dots->replace(inside);
    } else if (auto* line = qobject_cast<QLineSeries*>(one)) {
      const std::vector<QList<QPointF>> parts = ClipToBand(line->points(), band);
      // The first part stays in the original series, which keeps its name and legend entry even
      // when nothing of it lies inside; further parts become series of their own.
      line->replace(parts.empty() ? QList<QPointF>() : parts.front());
      for (std::size_t i = 1; i < parts.size(); ++i) {
        auto* part = new QLineSeries;
        part->setObjectName(line->objectName());
        part->setPen(line->pen());
        part->replace(parts[i]);
        Attach(chart, part, x, y);
        HideFromLegend(chart, part);
      }
    }
  }
}

// Sends the events posted to the export's own objects, which lay its chart
// out, and no others: a click or a key queued meanwhile waits, so that no
// press runs inside an export.
void LayOut(QChartView& view, QChart* chart) {
  // Handling one event may post others, so a single pass could leave the layout half done.
  for (int round = 0; round < 3; ++round) {
    QList<QObject*> objects{&view, view.scene(), chart};
    // Collected anew in each round, since the events just handled may have created or removed
    // children.
    objects += view.findChildren<QObject*>();
    objects += chart->findChildren<QObject*>();
    for (QObject* object : objects) QCoreApplication::sendPostedEvents(object, 0);
  }
}

// A plot of its own at the export size, drawn in memory: an image, or the
// bytes of an SVG file.
struct Drawing {
  // Set for a PNG, null for an SVG; the bytes below are the other way round.
  QImage image;
  QByteArray svg;
};

Drawing DrawChart(void (*fill)(QChart*, const PressReport&, const core::FormatSettings&), const PressReport& r,
                  const core::FormatSettings& settings, const QString& title, const QString& description, bool svg) {
  // Never the chart on screen, since ClipToAxes below changes the points of the series. The view
  // takes ownership of it and deletes it on return.
  auto* chart = new QChart;
  PrepareChart(chart, title);
  fill(chart, r, settings);
  QChartView view(chart);
  view.setRenderHint(QPainter::Antialiasing);
  view.resize(kExportSize);
  // Must be set before show: the view then counts as shown, and so gets laid out, without a window
  // appearing.
  view.setAttribute(Qt::WA_DontShowOnScreen);
  view.show();
  LayOut(view, chart);
  // Rendering to pixels clips the series at the plot area by itself, so the cut below is for SVG
  // alone.
  if (!svg) return Drawing{view.grab().toImage(), {}};
  ClipToAxes(chart);
  // The cut has changed series and added some, which posts new events to be handled before
  // drawing.
  LayOut(view, chart);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(kExportSize);
  generator.setViewBox(QRect(QPoint(0, 0), kExportSize));
  // Written into the file as it is: escaped, so that typed markup stays text.
  generator.setTitle(kTitle.toHtmlEscaped());
  generator.setDescription(description.toHtmlEscaped());
  QPainter painter;
  if (!painter.begin(&generator)) return {};
  view.render(&painter);
  // The generator completes the document when painting ends, so the buffer must not be read before
  // this.
  painter.end();
  return Drawing{{}, buffer.data()};
}

// Asks before files that are there are replaced, naming each; true to go on.
bool ConfirmReplacing(QWidget* parent, const QStringList& paths) {
  QStringList existing;
  for (const QString& path : paths) {
    if (QFileInfo::exists(path)) existing.append(QFileInfo(path).fileName());
  }
  if (existing.isEmpty()) return true;
  const QString text = existing.size() == 1
                           ? QStringLiteral("Файл «%1» уже есть. Заменить его?").arg(existing[0])
                           : QStringLiteral("Файлы «%1» уже есть. Заменить их?").arg(existing.join(QStringLiteral("» и «")));
  QMessageBox box(QMessageBox::Question, kTitle, text, QMessageBox::Yes | QMessageBox::No, parent);
  box.setObjectName(QStringLiteral("ReplaceQuestion"));
  box.setTextFormat(Qt::PlainText);
  box.button(QMessageBox::Yes)->setText(QStringLiteral("Заменить"));
  box.button(QMessageBox::No)->setText(QStringLiteral("Отмена"));
  box.setDefaultButton(QMessageBox::No);
  // Closing the box in any other way, Escape included, counts as a refusal.
  return box.exec() == QMessageBox::Yes;
}

// A save dialog whose name gets the chosen type's suffix when typed
// without one; it asks nothing itself: the caller asks about the files it
// will really write. Empty when cancelled.
QString AskForName(QWidget* parent, const QString& caption, const QString& name, const QStringList& filters,
                   const std::function<QStringList(const QString&)>& written) {
  QFileDialog dialog(parent, caption);
  dialog.setObjectName(QStringLiteral("SaveDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setNameFilters(filters);
  const auto suffixOf = [](const QString& filter) {
    // From "PNG (*.png)" the first section leaves "png)" and the second "png".
    return filter.section(QStringLiteral("*."), 1).section(QLatin1Char(')'), 0, 0);
  };
  dialog.setDefaultSuffix(suffixOf(filters.value(0)));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog, suffixOf](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
  dialog.selectFile(name);
  for (;;) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    QString path = dialog.selectedFiles().constFirst();
    // A dialog of the desktop's may return the name as typed.
    if (QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + suffixOf(dialog.selectedNameFilter());
    // A refusal opens the dialog again instead of giving up the save. For plots, `written` turns
    // "run.png" into the two names made from it, and those are the ones looked for on the disk.
    if (ConfirmReplacing(&dialog, written(path))) return path;
  }
}

// A warning that shows its text as typed, never as markup.
void Warn(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Warning, kTitle, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace

// The history and the timer are made here and not with the widgets, because ShowPress uses the
// history before the window has been shown.
EstimateWindow::EstimateWindow(const core::FormatSettings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings) {
  setObjectName(QStringLiteral("EstimateWindow"));
  setWindowTitle(kTitle);
  setAccessibleName(kTitle);
  // The program ends with its main window, whatever this one does.
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(960, 800);
  history_ = new PressHistory(settings_, this);
  redrawSoon_ = new QTimer(this);
  redrawSoon_->setSingleShot(true);
  redrawSoon_->setInterval(0);
  connect(redrawSoon_, &QTimer::timeout, this, [this] {
    // Tested again when the timer fires: by then the window may have been hidden, or Drawn or a
    // show event may have done the drawing.
    if (plotsStale_ && isVisible()) Redraw();
  });
}

EstimateWindow::~EstimateWindow() = default;

void EstimateWindow::setVisible(bool visible) {
  // show and showNormal come through here, so the widgets exist before the show event, whose
  // Redraw needs the charts.
  if (visible) BuildWidgets();
  QWidget::setVisible(visible);
}

void EstimateWindow::BuildWidgets() {
  // The readout is the first widget made, and its pointer stands for all of them: ShowPress tests
  // the same one.
  if (readout_ != nullptr) return;
  readout_ = new QLabel(QStringLiteral("Пока ничего не вычислено."), this);
  readout_->setObjectName(QStringLiteral("Readout"));
  readout_->setTextFormat(Qt::PlainText);
  readout_->setWordWrap(true);
  readout_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  readout_->setFocusPolicy(Qt::StrongFocus);
  readout_->setAccessibleDescription(QStringLiteral("Итог последнего вычисления"));
  QFont readoutFont = readout_->font();
  readoutFont.setPixelSize(16);
  readout_->setFont(readoutFont);

  // The view takes ownership of the chart given to it.
  integrandView_ = new QChartView(new QChart);
  integrandView_->setObjectName(QStringLiteral("IntegrandPlot"));
  integrandView_->setAccessibleName(QStringLiteral("График подынтегральной функции"));
  convergenceView_ = new QChartView(new QChart);
  convergenceView_->setObjectName(QStringLiteral("ConvergencePlot"));
  convergenceView_->setAccessibleName(QStringLiteral("График сходимости"));
  for (QChartView* view : {integrandView_, convergenceView_}) {
    view->setRenderHint(QPainter::Antialiasing);
    view->setFocusPolicy(Qt::StrongFocus);
    view->setMinimumHeight(200);
  }
  PrepareChart(integrandView_->chart(), kIntegrandTitle);
  PrepareChart(convergenceView_->chart(), kConvergenceTitle);

  auto* plots = new QSplitter(Qt::Vertical);
  plots->setObjectName(QStringLiteral("PlotSplitter"));
  plots->setAccessibleName(QStringLiteral("Графики"));
  plots->addWidget(integrandView_);
  plots->addWidget(convergenceView_);
  plots->setChildrenCollapsible(false);
  savePlotsButton_ = new QPushButton(QStringLiteral("Сохранить график…"));
  savePlotsButton_->setObjectName(QStringLiteral("SavePlotsButton"));
  savePlotsButton_->setAccessibleName(QStringLiteral("Сохранить графики в файлы PNG или SVG"));
  connect(savePlotsButton_, &QPushButton::clicked, this, &EstimateWindow::AskToSavePlots);
  auto* plotsPage = new QWidget;
  plotsPage->setObjectName(QStringLiteral("PlotsPage"));
  plotsPage->setAccessibleName(QStringLiteral("Графики"));
  auto* plotsLayout = new QVBoxLayout(plotsPage);
  plotsLayout->addWidget(plots, 1);
  auto* plotsButtons = new QHBoxLayout;
  plotsButtons->addStretch(1);
  plotsButtons->addWidget(savePlotsButton_);
  plotsLayout->addLayout(plotsButtons);

  historyTable_ = new QTableView;
  historyTable_->setObjectName(QStringLiteral("HistoryTable"));
  historyTable_->setAccessibleName(QStringLiteral("История вычислений"));
  historyTable_->setModel(history_);
  historyTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
  historyTable_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  historyTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab then leaves the table for the next widget instead of walking through its cells.
  historyTable_->setTabKeyNavigation(false);
  historyTable_->verticalHeader()->setVisible(false);
  historyTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  historyTable_->setContextMenuPolicy(Qt::CustomContextMenu);
  // Lets eventFilter see the table's key presses before the table does.
  historyTable_->installEventFilter(this);
  connect(historyTable_, &QWidget::customContextMenuRequested, this, &EstimateWindow::ShowHistoryMenu);
  // Shift+F10 opens the row's menu as the context menu key does.
  auto* menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), historyTable_);
  // Answers only while the table itself has the focus.
  menuKey->setContext(Qt::WidgetShortcut);
  connect(menuKey, &QShortcut::activated, this,
          [this] { ShowHistoryMenu(historyTable_->visualRect(historyTable_->currentIndex()).center()); });
  saveHistoryButton_ = new QPushButton(QStringLiteral("Сохранить…"));
  saveHistoryButton_->setObjectName(QStringLiteral("SaveHistoryButton"));
  saveHistoryButton_->setAccessibleName(QStringLiteral("Сохранить историю в файл CSV"));
  connect(saveHistoryButton_, &QPushButton::clicked, this, &EstimateWindow::AskToSaveHistory);
  auto* historyPage = new QWidget;
  historyPage->setObjectName(QStringLiteral("HistoryPage"));
  historyPage->setAccessibleName(QStringLiteral("История"));
  auto* historyLayout = new QVBoxLayout(historyPage);
  historyLayout->addWidget(historyTable_, 1);
  auto* historyButtons = new QHBoxLayout;
  historyButtons->addStretch(1);
  historyButtons->addWidget(saveHistoryButton_);
  historyLayout->addLayout(historyButtons);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("EstimateTabs"));
  tabs_->setAccessibleName(QStringLiteral("Графики и история"));
  tabs_->addTab(plotsPage, QStringLiteral("Графики"));
  tabs_->addTab(historyPage, QStringLiteral("История"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(readout_);
  layout->addWidget(tabs_, 1);
  // The keyboard starts on the tabs; the readout is next to them for
  // selecting its text.
  tabs_->setFocus();
  // Catches up with presses that came before there was a readout to write to.
  if (latest_) ShowReadout();
}

void EstimateWindow::ShowPress(const PressReport& report) {
  // Copied, so that a redraw on a later turn of the event loop does not depend on the caller's
  // report.
  latest_ = report;
  history_->Add(report);
  plotsStale_ = true;
  if (readout_ == nullptr) return;
  ShowReadout();
  // Starting it again just restarts it, so several presses in one turn lead to one redraw. While
  // the window is hidden the plots stay stale, and showEvent draws them.
  if (isVisible()) redrawSoon_->start();
}

EstimateWindow& EstimateWindow::Drawn() {
  // For a caller that needs the charts now and not on the timer's turn. A window that is not
  // visible gets its widgets but keeps stale plots.
  BuildWidgets();
  if (plotsStale_ && isVisible()) Redraw();
  return *this;
}

void EstimateWindow::ShowReadout() {
  // Needs both a press and the widgets: BuildWidgets calls it only with a press stored, ShowPress
  // only with the readout made.
  readout_->setText(ReadoutText(*latest_, settings_));
  integrandView_->setAccessibleDescription(IntegrandDescription(*latest_, settings_));
  convergenceView_->setAccessibleDescription(ConvergenceDescription(*latest_, settings_));
}

void EstimateWindow::Open() {
  // show alone would leave a minimized window minimized.
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

void EstimateWindow::Redraw() {
  // Cleared even when there is no press yet, as there is then nothing to draw. The callers make
  // sure that the charts exist.
  plotsStale_ = false;
  if (!latest_) return;
  FillIntegrandChart(integrandView_->chart(), *latest_, settings_);
  FillConvergenceChart(convergenceView_->chart(), *latest_, settings_);
  // Set after each fill, in both directions: a press without a pole takes back the title left by
  // one that had it.
  convergenceView_->chart()->setTitle(latest_->pole ? kDivergesTitle : kConvergenceTitle);
}

void EstimateWindow::showEvent(QShowEvent* event) {
  // At the first showing only, so that a window hidden and opened again keeps the place and size
  // it has.
  if (!geometryRestored_) {
    geometryRestored_ = true;
    RestoreWindowGeometry(this, kGeometryKey);
  }
  if (plotsStale_) Redraw();
  QWidget::showEvent(event);
}

void EstimateWindow::hideEvent(QHideEvent* event) {
  // Closing the window hides it, so this covers closing too.
  SaveWindowGeometry(this, kGeometryKey);
  QWidget::hideEvent(event);
}

void EstimateWindow::keyPressEvent(QKeyEvent* event) {
  // Reaches the window when the child with the focus has not used the key itself.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool EstimateWindow::eventFilter(QObject* watched, QEvent* event) {
  // Taken before the table handles it, as an item view by itself copies just the current cell.
  // Returning true stops the event here.
  if (watched == historyTable_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    CopySelectedRows();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// The caller decides when the menu goes; until then it is a child of the window. A row outside the
// history, such as the -1 for no row, gets the copy item alone.
QMenu* EstimateWindow::HistoryRowMenu(int row) {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("HistoryRowMenu"));
  QAction* copy = menu->addAction(QStringLiteral("Копировать"), this, &EstimateWindow::CopySelectedRows);
  copy->setShortcut(QKeySequence::Copy);
  if (row < 0 || row >= history_->rowCount()) return menu;
  const PressReport& report = history_->Report(row);
  if (report.freshSeed) {
    // The report is captured by value: the menu stays open while the event loop runs, and a press
    // arriving meanwhile may change the history that the reference points into.
    menu->addAction(QStringLiteral("Повторить с тем же зерном"), this,
                    [this, report] { emit RepeatRequested(report); });
  } else {
    // A press that carried on an earlier random sequence cannot be had again from its seed alone.
    // The disabled item says so, where a missing one would leave the user guessing.
    QAction* none = menu->addAction(QStringLiteral("Повторить нельзя: продолжение предыдущей последовательности"));
    none->setEnabled(false);
  }
  return menu;
}

void EstimateWindow::ShowHistoryMenu(const QPoint& position) {
  QModelIndex index = historyTable_->indexAt(position);
  // A click below the last row, or the menu key with no row under the point, falls back to the
  // current row.
  if (!index.isValid()) index = historyTable_->currentIndex();
  // With rows 2 to 4 selected, a click on row 3 keeps all three for copying, while a click on row
  // 7 selects that row alone.
  if (index.isValid() && !historyTable_->selectionModel()->isRowSelected(index.row(), QModelIndex())) {
    historyTable_->selectRow(index.row());
  }
  QMenu* menu = HistoryRowMenu(index.isValid() ? index.row() : -1);
  // popup returns at once, so the menu has to delete itself when it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(historyTable_->viewport()->mapToGlobal(position));
}

void EstimateWindow::CopySelectedRows() {
  // The table does not exist until the widgets are built.
  if (historyTable_ == nullptr) return;
  QList<int> rows;
  for (const QModelIndex& index : historyTable_->selectionModel()->selectedRows()) rows.append(index.row());
  if (rows.isEmpty() && historyTable_->currentIndex().isValid()) rows.append(historyTable_->currentIndex().row());
  // With nothing to copy, the clipboard keeps what it had.
  if (rows.isEmpty()) return;
  QApplication::clipboard()->setText(history_->Tsv(rows));
}

bool EstimateWindow::SaveHistory(const QString& path, QString* reason) const {
  // An empty text means success, so a caller's `reason` is emptied when the file was saved.
  const QString failure = SaveBytes(path, history_->Csv());
  if (reason != nullptr) *reason = failure;
  return failure.isEmpty();
}

QStringList EstimateWindow::PlotFileNames(const QString& path) {
  const QFileInfo info(path);
  // Whatever is not svg, in either case of letters, becomes a PNG: "plot.SVG" gives ".svg", while
  // "plot.jpg" and "plot" give ".png".
  const QString suffix = info.suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0
                             ? QStringLiteral(".svg")
                             : QStringLiteral(".png");
  // Drops the last suffix alone: "/tmp/run.v2.svg" has the base "/tmp/run.v2", and the first file
  // is "/tmp/run.v2-функция.svg".
  const QString base = info.suffix().isEmpty() ? path : info.path() + QLatin1Char('/') + info.completeBaseName();
  return {base + QStringLiteral("-функция") + suffix, base + QStringLiteral("-сходимость") + suffix};
}

bool EstimateWindow::SavePlots(const QString& path, QString* reason) const {
  // Returns false, so that a failure is stored and returned in one statement, also for a caller
  // that passed no `reason`.
  const auto fail = [reason](const QString& why) {
    if (reason != nullptr) *reason = why;
    return false;
  };
  if (!latest_) return fail(QStringLiteral("nothing has been computed"));
  // One press for both files, whatever happens meanwhile.
  const PressReport press = *latest_;
  const QStringList names = PlotFileNames(path);
  // Read off the finished names, so that the format drawn and the suffix written cannot differ.
  const bool svg = names[0].endsWith(QStringLiteral(".svg"));
  const QString inputs = InputsLine(press);
  const QString readout = ReadoutText(press, settings_);
  // Chart titles are rich text: what was typed is escaped.
  const auto title = [&](const QString& plot) {
    // One arg call fills all four places together. With a chain of calls, a "%4" typed into an
    // input would be taken for a place to fill.
    return QStringLiteral("<b>%1</b> · %2<br>%3<br>%4")
        .arg(QApplication::applicationName().toHtmlEscaped(), plot.toHtmlEscaped(), inputs.toHtmlEscaped(),
             readout.toHtmlEscaped());
  };
  // Left as plain text here, because DrawChart escapes it when it goes into the SVG.
  const QString description = inputs + QLatin1Char('\n') + readout;
  // Both drawn before either file is written.
  const Drawing drawings[] = {
      DrawChart(&FillIntegrandChart, press, settings_, title(kIntegrandTitle), description, svg),
      DrawChart(&FillConvergenceChart, press, settings_, title(press.pole ? kDivergesTitle : kConvergenceTitle),
                description, svg)};
  // Stops at the first failure. The two files are not written as one: when the second fails the
  // first stays, and the message names it.
  for (int i = 0; i < 2; ++i) {
    const QString failure = svg ? SaveSvg(names[i], drawings[i].svg) : SavePng(names[i], drawings[i].image);
    if (!failure.isEmpty()) {
      QString why = QStringLiteral("%1: %2").arg(QFileInfo(names[i]).fileName(), failure);
      if (i == 1) why += QStringLiteral(" (%1 is saved)").arg(QFileInfo(names[0]).fileName());
      return fail(why);
    }
  }
  return true;
}

void EstimateWindow::AskToSavePlots() {
  if (!latest_) return;
  // PlotFileNames is the very function SavePlots uses, so the question about replacing concerns
  // the two files really written and not the name typed.
  const QString path = AskForName(this, QStringLiteral("Сохранить график"), QStringLiteral("график.png"),
                                  {QStringLiteral("PNG (*.png)"), QStringLiteral("SVG (*.svg)")}, &PlotFileNames);
  if (path.isEmpty()) return;
  QString reason;
  if (!SavePlots(path, &reason)) Warn(this, QStringLiteral("Не удалось сохранить графики.\n%1").arg(reason));
}

void EstimateWindow::AskToSaveHistory() {
  // The history goes into one file under the name chosen, so the list of files written is that
  // name.
  const QString path = AskForName(this, QStringLiteral("Сохранить историю"), QStringLiteral("история.csv"),
                                  {QStringLiteral("CSV (*.csv)")}, [](const QString& name) { return QStringList{name}; });
  if (path.isEmpty()) return;
  QString reason;
  if (!SaveHistory(path, &reason))
    Warn(this, QStringLiteral("Не удалось сохранить %1.\n%2").arg(QFileInfo(path).fileName(), reason));
}

}  // namespace gui
