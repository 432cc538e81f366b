// What the plots' charts share: their axes with regionally labelled ticks,
// series attached to them, pens, dots, pole labels, and clearing a chart
// for the next press.
#pragma once

#include <QAbstractAxis>
#include <QAbstractSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QColor>
#include <QImage>
#include <QLineSeries>
#include <QObject>
#include <QPen>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "core/number/number_text.h"
#include "gui/press/press_report.h"
#include "plots/plot_geometry.h"

namespace plots {

inline const QColor kCurveColor(31, 78, 154);
inline const QColor kPoleColor(200, 30, 30);
inline const QColor kGuideColor(110, 110, 110);

inline QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// What a report's plots draw: nothing where it has no trace.
const gui::PressTrace& TraceOf(const gui::PressReport& report);

// The labels of the pole markers, beside each dashed line at the top of the
// plot, on a pale backing so that the curve that climbs there leaves them
// readable. Labels that would run into the one before move a row down.
// ClearChart removes them.
class PoleLabels final : public QObject {
 public:
  explicit PoleLabels(QChart* chart);
  PoleLabels(const PoleLabels&) = delete;
  PoleLabels& operator=(const PoleLabels&) = delete;

  // The labels' items belong to the chart, which deletes what is left of
  // them when it goes; these take them off it before.
  void Remove();
  void Add(QAbstractSeries* series, QPointF top, const QString& text);
  // The labels' texts at the chart's step, placed again.
  void Restyle();

 private:
  struct Label {
    QAbstractSeries* series;
    QPointF top;
    QGraphicsRectItem* backing;
  };

  void Place();

  QChart* chart_;
  std::vector<Label> labels_;
};

// Shows or hides the chart's axes: a chart with nothing to show has none.
void ShowAxes(QChart* chart, bool visible);

// Every series, pole label and note off the chart; its axes stay.
void ClearChart(QChart* chart);

// A sentence in the middle of a chart that has nothing to show, where it
// would be an empty panel: before any press, or the error of a press on a
// pole. At the chart's step (StyleChart); ClearChart removes it.
//   ShowNote(chart, "Введите пределы…") → one item "ChartNote" on the chart, centred
//   ShowNote again                      → still one, its text the new one
void ShowNote(QChart* chart, const QString& text);

// The chart's axis at the bottom or the left, made on first use and kept
// from press to press: an axis taken off a chart goes on showing until the
// event loop gets to delete its items.
QCategoryAxis* AxisAt(QChart* chart, Qt::AlignmentFlag alignment);

// Ticks labelled as given: with the regional decimal separator, which the
// chart's own value labels do not know.
QCategoryAxis* SetTicks(QCategoryAxis* axis, ValueRange range, const std::vector<double>& ticks,
                        const QStringList& labels, const QString& title);
QCategoryAxis* SetNumberTicks(QCategoryAxis* axis, ValueRange range, int count, const QString& title,
                              const core::FormatSettings& settings);

// The x axis of a plot against n on a logarithmic scale, from log10 of the
// first n to log10(N), with ticks at the powers of ten (every other one
// where there are many) and at N where no power of ten is near; its title
// says what n is. The range it shows goes to *range.
QCategoryAxis* SetCountTicks(QCategoryAxis* axis, double firstLog, std::int64_t N,
                             const core::FormatSettings& settings, ValueRange* range);

// On log-log axes, the line of slope −½ (an error falling as 1/√n)
// through `through`, from one end of the x range to the other.
std::vector<QPointF> HalfSlopeGuide(QPointF through, ValueRange x);

// The y axis of a plot on a logarithmic scale: from the whole decade below
// the least of `logValues` (log10 of the values drawn) to the one above the
// largest, at least one decade, ticks at the powers of ten (every other one
// beyond eight decades).
QCategoryAxis* SetDecadeTicks(QCategoryAxis* axis, const std::vector<double>& logValues, const QString& title,
                              const core::FormatSettings& settings);

// The series on the chart and its axes, its legend label its name as plain
// text ("площадь f < 0" whole, not cut at "<").
void Attach(QChart* chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y);
// A line through the points, named for the legend and by its object name
// for the tests, attached to the axes.
QLineSeries* AddLine(QChart* chart, const char* objectName, const QString& name, const std::vector<QPointF>& points,
                     const QPen& pen, QAbstractAxis* x, QAbstractAxis* y);
void HideFromLegend(QChart* chart, QAbstractSeries* series);
// The series' key in the legend filled and edged as given: a key that
// reads as its series does where the series' own fill is too pale for a
// small square.
void SetLegendKey(QChart* chart, QAbstractSeries* series, const QBrush& brush, const QPen& pen);
QPen Pen(const QColor& color, double width, Qt::PenStyle style = Qt::SolidLine);

// A round dot of the given diameter and colour.
QImage DotImage(double size, const QColor& color);

// A chart as every plot starts: no animation, the legend below, the title,
// its texts at the chart's scale step.
void PrepareChart(QChart* chart, const QString& title);

// The scale of a chart's texts, lines and markers, in steps from the
// smallest to the largest, 0 the size the charts open at. A step is kept
// on the chart: what is put on it later (a series through Attach, an axis
// through AxisAt, a redrawn title through PrepareChart, the pole labels,
// the samples' marks) takes the chart's step, so that a chart redrawn for
// a new press keeps the size the user chose. Lines and markers grow as the
// texts do.
//   step  texts  titles  scale
//    −2    10     12     10/14
//     0    14     16     1
//     4    24     26     24/14
//    99    24     26     24/14     (steps beyond the ends are the ends)
inline constexpr int kSmallestChartStep = -2;
inline constexpr int kLargestChartStep = 4;
// The experiment's charts stand this many steps from the window's: they
// share their page with the readout and the stack of intervals, and open at
// the size the plots had before the window's grew (10 px).
inline constexpr int kExperimentChartSteps = -2;
int ChartStepWithin(int step);
int ChartTextPixels(int step);
double ChartScale(int step);
// The chart's step; 0 for one never styled.
int ChartStep(const QChart* chart);
// The chart and everything on it at `step`. Styling again at another step
// scales from the sizes the series were made with, not from the last ones:
// 4 then 0 leaves a 2 px line at 2 px.
void StyleChart(QChart* chart, int step);

// The chart's title and legend labels broken to fit now, not once the
// events queued are handled: a chart drawn anew and painted at once (a
// slider's step) is then laid out and painted once, not twice.
void FitTextsNow(QChart* chart);

// `text` escaped for the chart's rich text and broken at spaces into lines
// (joined by <br>) no wider than `width` pixels in `font`; a word wider
// than that stands on a line of its own. A chart's title and legend labels
// are fitted so to its width whenever it is laid out (StyleChart,
// PrepareChart, Attach and a resize ask for it), where the chart would
// otherwise cut them short with "…".
//   "площадь f < 0", wide enough          → "площадь f &lt; 0"
//   "a bb ccc", room for "a bb" only       → "a bb<br>ccc"
//   "a bb ccc", room for none but one word → "a<br>bb<br>ccc"
QString WrappedText(const QString& text, const QFont& font, double width);

}  // namespace plots
