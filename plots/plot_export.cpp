/*
 * Draws a chart off screen into memory, then writes the finished bytes to files. DrawChart builds
 * its own chart and view, has LayOut settle them, and returns either a grabbed image or an SVG
 * whose series ClipToAxes has cut. SaveDrawings takes such drawings, with names in the same order,
 * and checks or encodes them before SaveTogether writes.
 */
#include "plots/plot_export.h"

#include <QAreaSeries>
#include <QBuffer>
#include <QChartView>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QValueAxis>

#include "plots/chart_parts.h"
#include "plots/plot_geometry.h"
#include "plots/safe_save.h"

namespace plots {
namespace {

// The size of an exported plot, in pixels (PNG) or points (SVG).
const QSize kExportSize(1200, 800);

// A series drawn as dots alone, which a cut would add points to.
bool IsDots(const QXYSeries* series) {
  return qobject_cast<const QScatterSeries*>(series) != nullptr ||
         (series->pointsVisible() && series->pen().style() == Qt::NoPen);
}

// Cuts every series at the y axis's range: the SVG painter draws no clip.
void ClipToAxes(QChart* chart) {
  // The list is a copy, so line parts attached during the loop are not visited again.
  const QList<QAbstractSeries*> series = chart->series();
  for (QAbstractSeries* one : series) {
    QAbstractAxis* x = chart->axes(Qt::Horizontal, one).value(0);
    auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical, one).value(0));
    if (x == nullptr || y == nullptr) continue;
    const ValueRange band{y->min(), y->max()};
    if (auto* area = qobject_cast<QAreaSeries*>(one)) {
      // Edges are clamped, not cut, so that the area's outline stays in one piece.
      for (QLineSeries* edge : {area->upperSeries(), area->lowerSeries()}) {
        if (edge != nullptr) edge->replace(ClampToBand(edge->points(), band));
      }
    } else if (auto* dots = qobject_cast<QXYSeries*>(one); dots != nullptr && IsDots(dots)) {
      // Tested before lines, since a QLineSeries with visible points and no pen would match that
      // branch too.
      QList<QPointF> inside = dots->points();
      inside.removeIf([&](const QPointF& p) { return p.y() < band.low || p.y() > band.high; });
      dots->replace(inside);
    } else if (auto* line = qobject_cast<QLineSeries*>(one)) {
      const std::vector<QList<QPointF>> parts = ClipToBand(line->points(), band);
      // In a band of 0 to 10, the line (0, 5), (1, 15), (2, 5) gives two parts, one ending at
      // (0.5, 10) and one starting at (1.5, 10). The first stays in the original series; the
      // others become series with the same name and pen.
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
// out, and no others.
void LayOut(QChartView& view, QChart* chart) {
  // Handling one event can post another to an object already passed, so the pass is repeated, with
  // the list rebuilt to include new children.
  for (int round = 0; round < 3; ++round) {
    // The legend is the chart's item, not its child object: its layout is
    // asked for on its own.
    QList<QObject*> objects{&view, view.scene(), chart, chart->legend()};
    objects += view.findChildren<QObject*>();
    objects += chart->findChildren<QObject*>();
    for (QObject* object : objects) QCoreApplication::sendPostedEvents(object, 0);
  }
}

}  // namespace

QString InputsLine(const PressReport& report) {
  QStringList parts;
  for (const auto& [name, text] : report.inputs) parts.append(name + QStringLiteral(" = ") + text);
  return parts.join(QStringLiteral("; "));
}

QString ExportTitle(const QString& plot, const QString& inputs, const QString& readout) {
  // One arg call for all four texts keeps a typed %1 from being filled by a later one. Escaping
  // precedes the line breaks, whose tags would otherwise show as text.
  return QStringLiteral("<b>%1</b> · %2<br>%3<br>%4")
      .arg(QCoreApplication::applicationName().toHtmlEscaped(), plot.toHtmlEscaped(), inputs.toHtmlEscaped(),
           readout.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
}

PlotDrawing DrawChart(const std::function<void(QChart*)>& fill, const QString& title, const SvgText& svgText,
                      bool svg) {
  auto* chart = new QChart;
  PrepareChart(chart, title);
  fill(chart);
  QChartView view(chart);
  view.setRenderHint(QPainter::Antialiasing);
  view.resize(kExportSize);
  // Set before show(), so that the view is laid out as a visible widget while no window appears.
  view.setAttribute(Qt::WA_DontShowOnScreen);
  view.show();
  LayOut(view, chart);
  if (!svg) return PlotDrawing{view.grab().toImage(), {}};
  ClipToAxes(chart);
  // The cut points and added series need laying out before they are rendered.
  LayOut(view, chart);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(kExportSize);
  generator.setViewBox(QRect(QPoint(0, 0), kExportSize));
  // Written into the file as it is: escaped, so that typed markup stays text.
  generator.setTitle(svgText.title.toHtmlEscaped());
  generator.setDescription(svgText.description.toHtmlEscaped());
  QPainter painter;
  if (!painter.begin(&generator)) return {};
  view.render(&painter);
  // QSvgGenerator completes the document when the painter ends, so the buffer is read only
  // afterwards.
  painter.end();
  return PlotDrawing{{}, buffer.data()};
}

QString SaveDrawings(const std::vector<PlotDrawing>& drawings, const QStringList& names) {
  // The first `replaced` names are listed as written: a failure at file 1 with one replaced names
  // file 0. A lone drawing that fails gets no addition.
  const auto failed = [&](qsizetype file, const QString& reason, qsizetype replaced) {
    QString why = QStringLiteral("%1: %2").arg(QFileInfo(names.value(file)).fileName(), reason);
    if (replaced > 0) {
      QStringList written;
      for (qsizetype i = 0; i < replaced; ++i) written.append(QFileInfo(names.value(i)).fileName());
      why += QCoreApplication::translate("plots", " (записаны лишь %1)").arg(written.join(QStringLiteral(", ")));
    } else if (drawings.size() > 1) {
      why += QCoreApplication::translate("plots", " (ни один из %1 файлов не записан)").arg(drawings.size());
    }
    return why;
  };
  // Every drawing checked or encoded before any file is opened.
  std::vector<FileToSave> files;
  for (std::size_t i = 0; i < drawings.size(); ++i) {
    FileToSave file{names.value(static_cast<qsizetype>(i)), {}};
    const PlotDrawing& drawing = drawings[i];
    // A null image marks an SVG drawing. Either branch fills file.bytes, and a non-empty result
    // stops the save before SaveTogether is reached.
    const QString refused = drawing.image.isNull() ? CheckSvg(file.bytes = drawing.svg)
                                                   : EncodePng(drawing.image, &file.bytes);
    if (!refused.isEmpty()) return failed(static_cast<qsizetype>(i), refused, 0);
    files.push_back(std::move(file));
  }
  const SavedTogether saved = SaveTogether(files);
  return saved.failed < 0 ? QString() : failed(saved.failed, saved.reason, saved.replaced);
}

QStringList SuffixedFileNames(const QString& path, const QStringList& suffixes) {
  const QFileInfo info(path);
  const QString type = info.suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0 ? QStringLiteral(".svg")
                                                                                              : QStringLiteral(".png");
  // Only the last suffix is dropped: "d/a.b.svg" with "-x" gives "d/a.b-x.svg". A bare "g.png"
  // gives "./g-x.png", as its path is ".".
  const QString base = info.suffix().isEmpty() ? path : info.path() + QLatin1Char('/') + info.completeBaseName();
  QStringList names;
  for (const QString& suffix : suffixes) names.append(base + suffix + type);
  return names;
}

}  // namespace plots
