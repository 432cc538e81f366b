#include "plots/chart_parts.h"

#include <QCoreApplication>
#include <QGraphicsObject>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QPainter>
#include <cmath>

#include "core/readout/press_readout.h"

namespace plots {
namespace {

const QString kPoleLabelsName = QStringLiteral("PoleLabels");

}  // namespace

const gui::PressTrace& TraceOf(const gui::PressReport& report) {
  static const gui::PressTrace kNone;
  return report.trace ? *report.trace : kNone;
}

PoleLabels::PoleLabels(QChart* chart) : QObject(chart), chart_(chart) {
  setObjectName(kPoleLabelsName);
  connect(chart, &QChart::plotAreaChanged, this, &PoleLabels::Place);
}

void PoleLabels::Remove() {
  for (const Label& label : labels_) delete label.backing;
  labels_.clear();
}

void PoleLabels::Add(QAbstractSeries* series, QPointF top, const QString& text) {
  auto* backing = new QGraphicsRectItem(chart_);
  backing->setBrush(QColor(255, 255, 255, 220));
  backing->setPen(Qt::NoPen);
  backing->setZValue(100);
  auto* item = new QGraphicsSimpleTextItem(text, backing);
  item->setBrush(kPoleColor);
  backing->setRect(item->boundingRect().adjusted(-2, -1, 2, 1));
  labels_.push_back({series, top, backing});
  Place();
}

void PoleLabels::Place() {
  const QRectF area = chart_->plotArea();
  std::vector<double> rowEnds;
  for (const Label& label : labels_) {
    const QPointF at = chart_->mapToPosition(label.top, label.series);
    const double width = label.backing->rect().width();
    const double height = label.backing->rect().height();
    double x = at.x() + 4;
    if (x + width > area.right()) x = at.x() - 4 - width;
    std::size_t row = 0;
    while (row < rowEnds.size() && rowEnds[row] > x) ++row;
    if (row == rowEnds.size()) rowEnds.push_back(0.0);
    rowEnds[row] = x + width;
    label.backing->setPos(x + 2, area.top() + 4 + static_cast<double>(row) * (height + 2));
  }
}

void ShowAxes(QChart* chart, bool visible) {
  for (QAbstractAxis* axis : chart->axes()) axis->setVisible(visible);
}

void ClearChart(QChart* chart) {
  if (auto* labels =
          dynamic_cast<PoleLabels*>(chart->findChild<QObject*>(kPoleLabelsName, Qt::FindDirectChildrenOnly))) {
    labels->Remove();
    delete labels;
  }
  // The items drawn over the plot area (the samples' marks).
  for (QGraphicsItem* item : chart->childItems()) {
    if (auto* overlay = dynamic_cast<QGraphicsObject*>(item); overlay != nullptr && overlay->objectName() == QLatin1String("SampleMarks")) {
      delete overlay;
    }
  }
  chart->removeAllSeries();
}

QCategoryAxis* AxisAt(QChart* chart, Qt::AlignmentFlag alignment) {
  const Qt::Orientation orientation = alignment == Qt::AlignBottom ? Qt::Horizontal : Qt::Vertical;
  if (auto* axis = qobject_cast<QCategoryAxis*>(chart->axes(orientation).value(0))) return axis;
  auto* axis = new QCategoryAxis;
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  chart->addAxis(axis, alignment);
  return axis;
}

QCategoryAxis* SetTicks(QCategoryAxis* axis, ValueRange range, const std::vector<double>& ticks,
                        const QStringList& labels, const QString& title) {
  for (const QString& label : axis->categoriesLabels()) axis->remove(label);
  // Below the range, so that a tick at its low end has a label too.
  const double start = range.low - (range.high - range.low);
  axis->setStartValue(start);
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    if (ticks[i] > start) axis->append(labels[static_cast<qsizetype>(i)], ticks[i]);
  }
  axis->setRange(range.low, range.high);
  axis->setTitleText(title);
  return axis;
}

QCategoryAxis* SetNumberTicks(QCategoryAxis* axis, ValueRange range, int count, const QString& title,
                              const core::FormatSettings& settings) {
  const std::vector<double> ticks = AxisTicks(range, count);
  const int digits = TickDigits(ticks);
  QStringList labels;
  for (const double t : ticks) labels.append(FromUtf8(core::WithScreenMinus(core::ShortNumber(t, digits, settings))));
  return SetTicks(axis, range, ticks, labels, title);
}

QCategoryAxis* SetCountTicks(QCategoryAxis* axis, double firstLog, std::int64_t N,
                             const core::FormatSettings& settings, ValueRange* range) {
  const double lastLog = std::log10(static_cast<double>(std::max<std::int64_t>(N, 1)));
  const double width = std::max(lastLog - firstLog, 1.0);
  *range = {firstLog - width * 0.02, lastLog + width * 0.02};
  std::vector<double> ticks;
  QStringList labels;
  const int firstDecade = static_cast<int>(std::ceil(firstLog - 1e-9));
  const int lastDecade = static_cast<int>(std::floor(lastLog + 1e-9));
  const int every = lastDecade - firstDecade > 6 ? 2 : 1;
  for (int k = firstDecade; k <= lastDecade; k += every) {
    ticks.push_back(k);
    labels.append(FromUtf8(core::GroupedCount(static_cast<std::int64_t>(std::llround(std::pow(10.0, k))), settings)));
  }
  if (ticks.empty() || lastLog - ticks.back() > 0.15 * width) {
    ticks.push_back(lastLog);
    labels.append(FromUtf8(core::GroupedCount(N, settings)));
  }
  return SetTicks(axis, *range, ticks, labels, QCoreApplication::translate("plots", "n — число случайных точек (логарифмическая шкала)"));
}

std::vector<QPointF> HalfSlopeGuide(QPointF through, ValueRange x) {
  std::vector<QPointF> guide;
  for (const double at : {x.low, x.high}) guide.emplace_back(at, through.y() - 0.5 * (at - through.x()));
  return guide;
}

QCategoryAxis* SetDecadeTicks(QCategoryAxis* axis, const std::vector<double>& logValues, const QString& title,
                              const core::FormatSettings& settings) {
  ValueRange range = FullRange(logValues);
  range = {std::floor(range.low), std::max(std::ceil(range.high), std::floor(range.low) + 1.0)};
  std::vector<double> ticks;
  QStringList labels;
  const int every = range.high - range.low > 8 ? 2 : 1;
  for (int k = static_cast<int>(range.low); k <= static_cast<int>(range.high); k += every) {
    ticks.push_back(k);
    labels.append(FromUtf8(core::WithScreenMinus(core::ShortNumber(std::pow(10.0, k), 1, settings))));
  }
  return SetTicks(axis, range, ticks, labels, title);
}

void Attach(QChart* chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
  chart->addSeries(series);
  series->attachAxis(x);
  series->attachAxis(y);
  // The legend lays its labels out as rich text: a name is escaped for it,
  // or "площадь f < 0" would end at "<".
  for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setLabel(series->name().toHtmlEscaped());
}

QLineSeries* AddLine(QChart* chart, const char* objectName, const QString& name, const std::vector<QPointF>& points,
                     const QPen& pen, QAbstractAxis* x, QAbstractAxis* y) {
  auto* series = new QLineSeries;
  series->setObjectName(QString::fromUtf8(objectName));
  series->setName(name);
  series->setPen(pen);
  for (const QPointF& p : points) series->append(p);
  Attach(chart, series, x, y);
  return series;
}

void HideFromLegend(QChart* chart, QAbstractSeries* series) {
  for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(false);
}

QPen Pen(const QColor& color, double width, Qt::PenStyle style) {
  QPen pen(color, width, style);
  pen.setCosmetic(true);
  return pen;
}

QImage DotImage(double size, const QColor& color) {
  const int side = static_cast<int>(std::ceil(size));
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawEllipse(QRectF(0, 0, size, size));
  return image;
}

void PrepareChart(QChart* chart, const QString& title) {
  chart->setAnimationOptions(QChart::NoAnimation);
  // Room for the plot rather than for the frame around it.
  chart->setMargins(QMargins(6, 4, 6, 4));
  chart->setBackgroundRoundness(0);
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->setTitle(title);
}

}  // namespace plots
