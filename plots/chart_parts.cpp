/*
 * Builds, styles and clears the parts that charts share. A chart's step, its whole title and
 * whether a fit is due are kept as dynamic properties on the chart, so the free functions work
 * together without a state object of their own. PrepareChart, Attach, StyleChart and a change of
 * geometry ask FitSoon for a fit, which FitTexts carries out from the event loop. Axes come from
 * AxisAt and get their ticks from the Set…Ticks functions, while pole labels and the note are
 * child items of the chart, found again by object name.
 */
#include "plots/chart_parts.h"

#include <QCoreApplication>
#include <QGraphicsObject>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QTextOption>
#include <QLegend>
#include <QLegendMarker>
#include <QPainter>
#include <QAreaSeries>
#include <QFont>
#include <QFontMetricsF>
#include <QTextDocument>
#include <QTimer>
#include <QScatterSeries>
#include <QXYSeries>
#include <algorithm>
#include <iterator>
#include <cmath>

#include "core/readout/press_readout.h"

namespace plots {
namespace {

const QString kPoleLabelsName = QStringLiteral("PoleLabels");
const QString kNoteName = QStringLiteral("ChartNote");
// Where a chart keeps its step, and a series the sizes it was made with.
constexpr const char* kStepProperty = "chartStep";
constexpr const char* kBaseWidthProperty = "baseLineWidth";
constexpr const char* kBaseMarkerProperty = "baseMarkerSize";
// The texts at each step from the smallest; step 0 is the third.
constexpr int kTextPixels[] = {10, 12, 14, 16, 18, 21, 24};
// One entry for each step, both ends included: 4 - (-2) + 1 = 7. ChartTextPixels indexes the table
// without a further check, so a new step needs a new size here.
static_assert(std::size(kTextPixels) == kLargestChartStep - kSmallestChartStep + 1);

QFont WithPixels(QFont font, int pixels) {
  font.setPixelSize(pixels);
  return font;
}

void StyleAxis(QAbstractAxis* axis, int step) {
  axis->setLabelsFont(WithPixels(axis->labelsFont(), ChartTextPixels(step)));
  axis->setTitleFont(WithPixels(axis->titleFont(), ChartTextPixels(step)));
}

void StyleTexts(QChart* chart, int step) {
  chart->setTitleFont(WithPixels(chart->titleFont(), ChartTextPixels(step) + 2));
  chart->legend()->setFont(WithPixels(chart->legend()->font(), ChartTextPixels(step)));
  for (QAbstractAxis* axis : chart->axes()) StyleAxis(axis, step);
}

// A pen `scale` times as wide as the one the series was made with.
QPen ScaledPen(QObject* series, QPen pen, double scale) {
  // The width is recorded on the first call only, when the pen is still unscaled. Later calls get
  // a pen that is already scaled and ignore its width: a 2 px line goes to 3.43 px at step 4, then
  // to 1.43 px at step -2, not to a fraction of 3.43.
  if (!series->property(kBaseWidthProperty).isValid()) series->setProperty(kBaseWidthProperty, pen.widthF());
  pen.setWidthF(series->property(kBaseWidthProperty).toDouble() * scale);
  return pen;
}

// A scatter series is a QXYSeries too, so it passes through both parts: its marker size first,
// then its outline. Series drawn without a pen are left without one.
void StyleSeries(QAbstractSeries* series, int step) {
  const double scale = ChartScale(step);
  if (auto* scatter = qobject_cast<QScatterSeries*>(series)) {
    if (!scatter->property(kBaseMarkerProperty).isValid()) scatter->setProperty(kBaseMarkerProperty, scatter->markerSize());
    scatter->setMarkerSize(scatter->property(kBaseMarkerProperty).toDouble() * scale);
  }
  if (auto* xy = qobject_cast<QXYSeries*>(series)) {
    if (xy->pen().style() != Qt::NoPen) xy->setPen(ScaledPen(xy, xy->pen(), scale));
  } else if (auto* area = qobject_cast<QAreaSeries*>(series)) {
    if (area->pen().style() != Qt::NoPen) area->setPen(ScaledPen(area, area->pen(), scale));
  }
}

constexpr const char* kFitDueProperty = "fitDue";
constexpr const char* kHiddenProperty = "hiddenFromLegend";
constexpr const char* kFittedProperty = "fitted";
constexpr const char* kWholeTitleProperty = "wholeTitle";
constexpr const char* kShownTitleProperty = "shownTitle";

// The chart's title and legend labels broken into lines that fit its width.
void FitTexts(QChart* chart) {
  // Cleared before the early returns below; a flag left set would make FitSoon turn down every
  // later request.
  chart->setProperty(kFitDueProperty, false);
  const double width = chart->size().width() - chart->margins().left() - chart->margins().right() - 16;
  // A chart with no size yet has nothing to fit to; the geometryChanged connection made in FitSoon
  // asks again once it gets one.
  if (width <= 0) return;
  // A title set since the last fit is the whole one.
  if (chart->title() != chart->property(kShownTitleProperty).toString()) {
    chart->setProperty(kWholeTitleProperty, chart->title());
  }
  // Breaking always starts from the whole title, never from the lines shown last, so a chart made
  // wider joins its lines again.
  const QString whole = chart->property(kWholeTitleProperty).toString();
  const QFontMetricsF titleMetrics(chart->titleFont());
  // A title laid out as rich text already (an export's) is its maker's to break.
  const bool fits = titleMetrics.horizontalAdvance(whole) <= width || Qt::mightBeRichText(whole);
  const QString shown = fits ? whole : WrappedText(whole, chart->titleFont(), width);
  chart->setProperty(kShownTitleProperty, shown);
  if (shown != chart->title()) chart->setTitle(shown);
  // The legend's keys share its row; each label beside its key.
  QList<QLegendMarker*> shownMarkers;
  for (QLegendMarker* marker : chart->legend()->markers()) {
    const QAbstractSeries* series = marker->series();
    if (!series->property(kHiddenProperty).toBool() && !series->name().isEmpty()) shownMarkers.append(marker);
  }
  if (shownMarkers.isEmpty()) return;
  const QFont font = chart->legend()->font();
  // Each label gets an equal share of the width, less 2.5 line heights for its key, but never less
  // than that allowance. With 600 px, three markers and a line height of 20, the key takes 50 and
  // each label 200 - 50 = 150.
  const double key = 2.5 * QFontMetricsF(font).height();
  const double each = std::max(width / static_cast<double>(shownMarkers.size()) - key, key);
  bool relabelled = false;
  for (QLegendMarker* marker : shownMarkers) {
    const QString label = WrappedText(marker->series()->name(), font, each);
    // Attach has already set the escaped name, so a label that fits on one line usually matches
    // here and the legend is left alone.
    if (label != marker->label()) {
      marker->setLabel(label);
      relabelled = true;
    }
  }
  if (!relabelled) return;
  // The legend measures its keys again only for a new font.
  QFont other = font;
  other.setPixelSize(font.pixelSize() + 1);
  chart->legend()->setFont(other);
  chart->legend()->setFont(font);
}

QGraphicsTextItem* NoteOf(QChart* chart) {
  for (QGraphicsItem* item : chart->childItems()) {
    // The cast passes over child items of other kinds, and the name passes over other text items.
    if (auto* note = dynamic_cast<QGraphicsTextItem*>(item); note != nullptr && note->objectName() == kNoteName) return note;
  }
  return nullptr;
}

// The note at the chart's step, as wide as the chart less its margins, in
// its middle.
void PlaceNote(QChart* chart) {
  QGraphicsTextItem* note = NoteOf(chart);
  if (note == nullptr) return;
  QFont font = note->font();
  font.setPixelSize(ChartTextPixels(ChartStep(chart)) + 2);
  note->setFont(font);
  const QRectF area = chart->rect();
  // Font and width must be set before boundingRect is read, since both decide how many lines the
  // note takes. A chart 500 px wide gives a text width of 420; a very narrow one still gets 100.
  note->setTextWidth(std::max(area.width() - 80, 100.0));
  const QRectF box = note->boundingRect();
  note->setPos(area.center() - QPointF(box.width() / 2, box.height() / 2));
}

// A fit once the events queued now are handled: after the chart's series
// and title are all in, and only once for many asks.
void FitSoon(QChart* chart) {
  // The connection is made once for each chart. Without this mark every request would add another,
  // and one resize would then call FitSoon many times.
  if (!chart->property(kFittedProperty).toBool()) {
    chart->setProperty(kFittedProperty, true);
    QObject::connect(chart, &QGraphicsWidget::geometryChanged, chart, [chart] { FitSoon(chart); });
  }
  if (chart->property(kFitDueProperty).toBool()) return;
  chart->setProperty(kFitDueProperty, true);
  // With the chart as the timer's context, a chart deleted in the meantime drops the pending call.
  QTimer::singleShot(0, chart, [chart] { FitTexts(chart); });
}

}  // namespace

// A fit queued earlier is not withdrawn. It still runs, and sets no text again if nothing has
// changed since.
void FitTextsNow(QChart* chart) { FitTexts(chart); }

// Fills each line greedily. Widths are measured on the plain text and a line is escaped only when
// it is finished, so "<" counts as one character and not as "&lt;". Runs of spaces shrink to one,
// and empty text gives an empty string.
QString WrappedText(const QString& text, const QFont& font, double width) {
  const QFontMetricsF metrics(font);
  QStringList lines;
  QString line;
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    // The test for an empty line keeps a first word that is too wide from putting a blank line
    // before itself.
    if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
      lines.append(line.toHtmlEscaped());
      line = word;
    } else {
      line = longer;
    }
  }
  if (!line.isEmpty() || lines.isEmpty()) lines.append(line.toHtmlEscaped());
  return lines.join(QStringLiteral("<br>"));
}

void ShowNote(QChart* chart, const QString& text) {
  QGraphicsTextItem* note = NoteOf(chart);
  if (note == nullptr) {
    note = new QGraphicsTextItem(chart);
    note->setObjectName(kNoteName);
    note->setDefaultTextColor(kGuideColor);
    note->setZValue(100);
    // Connected only when the note is made, with the note as context, so the connection ends when
    // ClearChart deletes the note.
    QObject::connect(chart, &QGraphicsWidget::geometryChanged, note, [chart] { PlaceNote(chart); });
  }
  note->setPlainText(text);
  // Centres the wrapped lines within the text width that PlaceNote sets; placing the item alone
  // would leave them aligned to one side.
  QTextOption centred = note->document()->defaultTextOption();
  centred.setAlignment(Qt::AlignHCenter);
  note->document()->setDefaultTextOption(centred);
  PlaceNote(chart);
}

int ChartStepWithin(int step) { return std::clamp(step, kSmallestChartStep, kLargestChartStep); }

// Subtracting the smallest step turns a step into an index: -2 gives 0, and 0 gives 2, which is 14
// px.
int ChartTextPixels(int step) { return kTextPixels[ChartStepWithin(step) - kSmallestChartStep]; }

// The cast keeps the division from being one of integers, where 10 / 14 would be 0.
double ChartScale(int step) { return ChartTextPixels(step) / static_cast<double>(ChartTextPixels(0)); }

int ChartStep(const QChart* chart) { return chart->property(kStepProperty).toInt(); }

void StyleChart(QChart* chart, int step) {
  step = ChartStepWithin(step);
  // Stored before anything else is styled, because Restyle and PlaceNote read the step back from
  // the chart.
  chart->setProperty(kStepProperty, step);
  StyleTexts(chart, step);
  for (QAbstractSeries* series : chart->series()) StyleSeries(series, step);
  // PoleLabels declares no Q_OBJECT, so the search is for a plain QObject of that name and
  // dynamic_cast settles the type.
  if (auto* labels =
          dynamic_cast<PoleLabels*>(chart->findChild<QObject*>(kPoleLabelsName, Qt::FindDirectChildrenOnly))) {
    labels->Restyle();
  }
  PlaceNote(chart);
  // The items drawn over the plot area read the step as they paint.
  for (QGraphicsItem* item : chart->childItems()) item->update();
  FitSoon(chart);
}

namespace {

}  // namespace

const gui::PressTrace& TraceOf(const gui::PressReport& report) {
  // Static, so that the reference returned for a report without a trace stays valid after the
  // call.
  static const gui::PressTrace kNone;
  return report.trace ? *report.trace : kNone;
}

PoleLabels::PoleLabels(QChart* chart) : QObject(chart), chart_(chart) {
  // StyleChart and ClearChart find the object by this name among the chart's direct children.
  setObjectName(kPoleLabelsName);
  connect(chart, &QChart::plotAreaChanged, this, &PoleLabels::Place);
}

void PoleLabels::Remove() {
  // Deleting the backing deletes the text item with it, as its child, and takes both off the
  // chart.
  for (const Label& label : labels_) delete label.backing;
  labels_.clear();
}

// `top` is kept in the series' own coordinates, so Place can map it anew whenever the plot area
// changes. The backing has an empty rectangle until Restyle measures the text, and Restyle then
// places all the labels.
void PoleLabels::Add(QAbstractSeries* series, QPointF top, const QString& text) {
  auto* backing = new QGraphicsRectItem(chart_);
  backing->setBrush(QColor(255, 255, 255, 220));
  backing->setPen(Qt::NoPen);
  backing->setZValue(100);
  auto* item = new QGraphicsSimpleTextItem(text, backing);
  item->setBrush(kPoleColor);
  labels_.push_back({series, top, backing});
  Restyle();
}

void PoleLabels::Restyle() {
  for (const Label& label : labels_) {
    for (QGraphicsItem* child : label.backing->childItems()) {
      if (auto* item = dynamic_cast<QGraphicsSimpleTextItem*>(child)) {
        // The font comes before the measuring, since the backing is cut to the text's new bounds
        // with a small border.
        item->setFont(WithPixels(item->font(), ChartTextPixels(ChartStep(chart_))));
        label.backing->setRect(item->boundingRect().adjusted(-2, -1, 2, 1));
      }
    }
  }
  Place();
}

// Puts each label into the first row whose last label ends at or before its left edge. With labels
// 50 px wide and poles at 100, 130 and 160, the left edges are 104, 134 and 164: the first ends at
// 154 in row 0, the second goes to row 1, and the third fits in row 0 again.
void PoleLabels::Place() {
  const QRectF area = chart_->plotArea();
  std::vector<double> rowEnds;
  for (const Label& label : labels_) {
    const QPointF at = chart_->mapToPosition(label.top, label.series);
    const double width = label.backing->rect().width();
    const double height = label.backing->rect().height();
    double x = at.x() + 4;
    // A label that would pass the right edge of the plot goes to the left of its line instead.
    if (x + width > area.right()) x = at.x() - 4 - width;
    std::size_t row = 0;
    while (row < rowEnds.size() && rowEnds[row] > x) ++row;
    if (row == rowEnds.size()) rowEnds.push_back(0.0);
    rowEnds[row] = x + width;
    // The backing's rectangle begins 2 px left of its origin (see Restyle), so x + 2 puts its
    // visible edge at x.
    label.backing->setPos(x + 2, area.top() + 4 + static_cast<double>(row) * (height + 2));
  }
}

void ShowAxes(QChart* chart, bool visible) {
  for (QAbstractAxis* axis : chart->axes()) axis->setVisible(visible);
}

void ClearChart(QChart* chart) {
  if (auto* labels =
          dynamic_cast<PoleLabels*>(chart->findChild<QObject*>(kPoleLabelsName, Qt::FindDirectChildrenOnly))) {
    // Deleting the PoleLabels object alone would leave its items on the chart, so Remove comes
    // first. Both go before removeAllSeries, as Place maps through the series pointers kept in the
    // labels. The object is deleted at once, so the next search by name cannot find it.
    labels->Remove();
    delete labels;
  }
  // The items drawn over the plot area (the samples' marks).
  for (QGraphicsItem* item : chart->childItems()) {
    // childItems returns a list of its own, so deleting items inside the loop does not disturb it.
    // The note is a QGraphicsTextItem, hence a QGraphicsObject, and is caught by this cast too.
    if (auto* overlay = dynamic_cast<QGraphicsObject*>(item);
        overlay != nullptr && (overlay->objectName() == QLatin1String("SampleMarks") || overlay->objectName() == kNoteName)) {
      delete overlay;
    }
  }
  chart->removeAllSeries();
}

QCategoryAxis* AxisAt(QChart* chart, Qt::AlignmentFlag alignment) {
  const Qt::Orientation orientation = alignment == Qt::AlignBottom ? Qt::Horizontal : Qt::Vertical;
  // value(0) is null when the chart has no axis in this direction, and the cast then falls through
  // to making one.
  if (auto* axis = qobject_cast<QCategoryAxis*>(chart->axes(orientation).value(0))) return axis;
  auto* axis = new QCategoryAxis;
  // Puts each label at its tick's value; by default it would stand in the middle of the interval
  // between two ticks.
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  StyleAxis(axis, ChartStep(chart));
  chart->addAxis(axis, alignment);
  return axis;
}

QCategoryAxis* SetTicks(QCategoryAxis* axis, ValueRange range, const std::vector<double>& ticks,
                        const QStringList& labels, const QString& title) {
  // QCategoryAxis ignores a label it already has, so the old ones must go first. For the same
  // reason the new labels must differ from each other, and the ticks must rise, since each one is
  // the upper end of a category.
  for (const QString& label : axis->categoriesLabels()) axis->remove(label);
  // Below the range, so that a tick at its low end has a label too.
  const double start = range.low - (range.high - range.low);
  // For a range of 0 to 10 the start is -10, so a tick at 0 ends a category of its own and is
  // labelled.
  axis->setStartValue(start);
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    // Labels are matched to ticks by index, so there must be at least as many labels as ticks.
    if (ticks[i] > start) axis->append(labels[static_cast<qsizetype>(i)], ticks[i]);
  }
  axis->setRange(range.low, range.high);
  axis->setTitleText(title);
  return axis;
}

QCategoryAxis* SetNumberTicks(QCategoryAxis* axis, ValueRange range, int count, const QString& title,
                              const core::FormatSettings& settings) {
  const std::vector<double> ticks = AxisTicks(range, count);
  // The digits are worked out from all the ticks together, so every label on the axis is written
  // with the same setting.
  const int digits = TickDigits(ticks);
  QStringList labels;
  for (const double t : ticks) labels.append(FromUtf8(core::WithScreenMinus(core::ShortNumber(t, digits, settings))));
  return SetTicks(axis, range, ticks, labels, title);
}

QCategoryAxis* SetCountTicks(QCategoryAxis* axis, double firstLog, std::int64_t N,
                             const core::FormatSettings& settings, ValueRange* range) {
  // Works in log10 throughout. From firstLog 1 to N = 50000 the last log is 4.699 and the width
  // 3.699, so the range with its 2% margins is about 0.926 to 4.773. N below 1 counts as 1 here,
  // and the width is at least one decade, so the range is never empty.
  const double lastLog = std::log10(static_cast<double>(std::max<std::int64_t>(N, 1)));
  const double width = std::max(lastLog - firstLog, 1.0);
  *range = {firstLog - width * 0.02, lastLog + width * 0.02};
  std::vector<double> ticks;
  QStringList labels;
  // The small tolerance keeps a power of ten on the axis when its logarithm comes out a hair off a
  // whole number.
  const int firstDecade = static_cast<int>(std::ceil(firstLog - 1e-9));
  const int lastDecade = static_cast<int>(std::floor(lastLog + 1e-9));
  const int every = lastDecade - firstDecade > 6 ? 2 : 1;
  for (int k = firstDecade; k <= lastDecade; k += every) {
    ticks.push_back(k);
    labels.append(FromUtf8(core::GroupedCount(static_cast<std::int64_t>(std::llround(std::pow(10.0, k))), settings)));
  }
  // N gets its own tick only if it is more than 15% of the width past the last decade. From
  // firstLog 1, N = 50000 is 0.699 past 10000, over the limit of 0.555, and gets one; N = 12000 is
  // 0.079 past it and does not, as the two labels would crowd.
  if (ticks.empty() || lastLog - ticks.back() > 0.15 * width) {
    ticks.push_back(lastLog);
    labels.append(FromUtf8(core::GroupedCount(N, settings)));
  }
  return SetTicks(axis, *range, ticks, labels, QCoreApplication::translate("plots", "n — число случайных точек (логарифмическая шкала)"));
}

std::vector<QPointF> HalfSlopeGuide(QPointF through, ValueRange x) {
  std::vector<QPointF> guide;
  // Two points are enough for a straight line. Through (2, -1) over x from 2 to 6 it ends at y =
  // -1 - 0.5 * 4 = -3.
  for (const double at : {x.low, x.high}) guide.emplace_back(at, through.y() - 0.5 * (at - through.x()));
  return guide;
}

QCategoryAxis* SetDecadeTicks(QCategoryAxis* axis, const std::vector<double>& logValues, const QString& title,
                              const core::FormatSettings& settings) {
  ValueRange range = FullRange(logValues);
  // Logs from -3.4 to -1.2 give -4 to -1. When all are exactly -2, floor and ceil agree, and the
  // second term of max widens the range to -2 to -1.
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

// The series must have its pen and marker size before this call, because StyleSeries records them
// as the base for later scaling. It must be on the chart before its axes are attached, and its
// legend markers exist only after addSeries.
void Attach(QChart* chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
  StyleSeries(series, ChartStep(chart));
  chart->addSeries(series);
  series->attachAxis(x);
  series->attachAxis(y);
  // The legend lays its labels out as rich text: a name is escaped for it,
  // or "площадь f < 0" would end at "<".
  for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setLabel(series->name().toHtmlEscaped());
  FitSoon(chart);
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
  // FitTexts reads this mark to leave the series out when it shares the legend's width. The
  // markers hidden below exist only once the series is on the chart, so call this after Attach.
  series->setProperty(kHiddenProperty, true);
  for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(false);
}

void SetLegendKey(QChart* chart, QAbstractSeries* series, const QBrush& brush, const QPen& pen) {
  // Before the series is attached it has no markers, and the loop does nothing.
  for (QLegendMarker* marker : chart->legend()->markers(series)) {
    marker->setBrush(brush);
    marker->setPen(pen);
  }
}

QPen Pen(const QColor& color, double width, Qt::PenStyle style) {
  QPen pen(color, width, style);
  // A cosmetic pen keeps its width in pixels whatever transformation the painter has.
  pen.setCosmetic(true);
  return pen;
}

QImage DotImage(double size, const QColor& color) {
  // Rounded up so that a fractional dot is not cut off: 7.5 gives an image of 8 by 8 pixels with a
  // 7.5 px circle in it.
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
  // Replaces a title that may have been broken into lines; the next fit sees that it differs from
  // the one shown and takes it as the new whole.
  chart->setTitle(title);
  StyleTexts(chart, ChartStep(chart));
  FitSoon(chart);
}

}  // namespace plots
