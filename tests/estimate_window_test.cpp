// The «График и сходимость» window fed hand-made press reports, on the
// offscreen platform: what its plots hold (the press's own dots, the
// checkpoints, the narrowing band, the poles and the curve's breaks and
// range), the readout, the history's TSV and CSV and its repeat, and the
// ways a main window opens it (checked on a stand-in main window).
#include "core/readout/csv_line.h"
#include "plots/estimate_window.h"
#include "plots/press_history.h"
#include "plots/sample_marks.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScatterSeries>
#include <QLegendMarker>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QValueAxis>
#include <QVBoxLayout>
#include <QXmlStreamReader>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>

#include "full_disk.h"
#include "gui/press/press_report.h"
#include "plots/chart_parts.h"
#include "plots/experiment_tab.h"
#include "plots/integrand_plot.h"
#include "plots/plot_geometry.h"
#include "plots/window_settings.h"

namespace {

using gui::PressReport;
using gui::PressTrace;

// Russian separators, injected.
const core::FormatSettings kComma{",", "\u00A0"};

constexpr double kHalfPi = std::numbers::pi / 2;

// Checkpoints as the press takes them: about eight per decade, the last at
// N, the estimate settling on `limit` with a band narrowing as 1/sqrt(n).
std::vector<PressTrace::Checkpoint> Checkpoints(std::int32_t N, double limit, double deviation) {
  std::vector<PressTrace::Checkpoint> checkpoints;
  for (int k = 0;; ++k) {
    auto n = static_cast<std::int64_t>(std::llround(std::pow(10.0, k / 8.0)));
    if (n >= N) n = N;
    if (!checkpoints.empty() && checkpoints.back().n == n) continue;
    const double root = std::sqrt(static_cast<double>(n));
    std::optional<double> halfWidth;
    if (n >= 2) halfWidth = 1.96 * deviation / root;
    checkpoints.push_back({n, limit + deviation * std::sin(k) / root, halfWidth});
    if (n == N) return checkpoints;
  }
}

// Abscissae spread evenly and without pattern over [A, B], with f's values.
std::vector<PressTrace::Dot> Dots(double A, double B, int count, double (*f)(double)) {
  std::vector<PressTrace::Dot> dots;
  for (int i = 0; i < count; ++i) {
    const double share = std::fmod(i * 0.6180339887498949, 1.0);
    const double x = A + (B - A) * share;
    dots.push_back({x, f(x)});
  }
  return dots;
}

PressReport Report(const QString& keyword, double A, double B, std::int32_t N) {
  PressReport r;
  r.finished = QDateTime(QDate(2024, 3, 1), QTime(12, 30, 5));
  r.seconds = 0.0125;
  r.inputs = {{"A", QString::number(A)}, {"B", QString::number(B)}, {"K", "1"}, {"M", "0"},
              {"функция", keyword},      {"N", QString::number(N)}};
  r.numbers = {{"A", A}, {"B", B}, {"K", 1.0}, {"M", 0.0}, {"N", N}};
  r.summary.A = A;
  r.summary.B = B;
  r.summary.N = N;
  r.summary.seed = 123456;
  return r;
}

// A report's trace to change: a copy of its own.
PressTrace& EditTrace(PressReport& r) {
  auto trace = std::make_shared<PressTrace>(r.trace ? *r.trace : PressTrace{});
  r.trace = trace;
  return *trace;
}

// The function box of a report, as the press read it.
QString KeywordOf(const PressReport& r) { return r.inputs[4].second; }

// trigquad's sin over [0, 3]: smooth.
PressReport SmoothReport(int dots = 1500) {
  PressReport r = Report("sin", 0, 3, 10000);
  r.summary.estimate = 1.98999249660045;
  r.answerText = "1,98999249660045";
  r.summary.standardError = 0.0086L;
  PressTrace& trace = EditTrace(r);
  trace.dots = Dots(0, 3, dots, [](double x) { return std::sin(x); });
  trace.checkpoints = Checkpoints(r.summary.N, r.summary.estimate, 0.9);
  trace.integrand = [](double x) -> std::optional<double> { return std::sin(x); };
  return r;
}

// trigquad's tg over [0, 3]: a pole at pi/2.
PressReport PoleReport() {
  PressReport r = Report("tg", 0, 3, 10000);
  r.summary.estimate = 12.7;
  r.answerText = "12,7";
  r.summary.standardError = 9.1L;
  r.summary.pole = kHalfPi;
  PressTrace& trace = EditTrace(r);
  trace.poles = {kHalfPi};
  trace.dots = Dots(0, 3, 1500, [](double x) { return std::tan(x); });
  trace.checkpoints = Checkpoints(r.summary.N, r.summary.estimate, 400);
  trace.integrand = [](double x) -> std::optional<double> {
    if (std::cos(x) == 0.0) return std::nullopt;
    return std::tan(x);
  };
  return r;
}

template <typename Series>
QList<Series*> SeriesNamed(QChart* chart, const char* name) {
  QList<Series*> found;
  for (QAbstractSeries* series : chart->series()) {
    if (series->objectName() == QLatin1String(name)) found.append(qobject_cast<Series*>(series));
  }
  return found;
}

std::pair<double, double> AxisRange(QChart* chart, Qt::Orientation orientation) {
  const auto* axis = qobject_cast<QValueAxis*>(chart->axes(orientation).value(0));
  return axis != nullptr ? std::pair{axis->min(), axis->max()} : std::pair{0.0, 0.0};
}

// A CSV text's rows and fields, quotes undone, as the terminal reads them.
QList<QStringList> ParseCsv(const QString& text) {
  std::string error;
  QList<QStringList> rows;
  for (const core::CsvRecord& record : core::ReadCsvText(text.toStdString(), &error)) {
    QStringList row;
    for (const std::string& field : record.fields) row.append(QString::fromStdString(field));
    rows.append(row);
  }
  if (!error.empty()) qWarning("%s", error.c_str());
  return rows;
}

// Every text size on a chart: its title's, its legend's, its axes' labels'
// and titles', in pixels.
QSet<int> TextPixels(QChart* chart) {
  QSet<int> sizes{chart->titleFont().pixelSize(), chart->legend()->font().pixelSize()};
  for (QAbstractAxis* axis : chart->axes()) sizes << axis->labelsFont().pixelSize() << axis->titleFont().pixelSize();
  return sizes;
}

using gui_test::FilesIn;

// Answers the dialogs a click brings up, as a user would: the save dialog
// gets `path` typed (a save dialog after that is cancelled), a question
// about replacing files is answered `replace`, anything else is closed with
// its default button. What the questions and warnings said is kept.
struct DialogAnswers {
  QString path;
  bool replace = false;
  QStringList questions;
  QStringList warnings;

  void Click(QAbstractButton* button) {
    bool typed = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        if (typed) {
          dialog->reject();
          return;
        }
        typed = true;
        // Typed whole into the name box: the dialog's own listing of a
        // folder comes in later and must not change it.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name == nullptr) qFatal("the save dialog has no name box");
        name->setText(path);
        // Queued: the questions accepting may ask need this poll running.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
      } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
          questions.append(box->text());
          (replace ? yes : box->button(QMessageBox::No))->click();
        } else {
          warnings.append(box->text());
          box->defaultButton() != nullptr ? box->defaultButton()->click() : box->reject();
        }
      }
    });
    poll.start();
    button->click();
    poll.stop();
  }
};

}  // namespace

class EstimateWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<plots::EstimateWindow> window_;

  // A window shown with the report.
  plots::EstimateWindow& Shown(const PressReport& report) {
    window_ = std::make_unique<plots::EstimateWindow>(kComma);
    window_->ShowPress(report);
    window_->Open();
    if (!QTest::qWaitForWindowExposed(window_.get())) qFatal("the window did not come up");
    return *window_;
  }

 private slots:
  // The history's time column: milliseconds with the digits they need.
  void historyTimeInMilliseconds_data() {
    QTest::addColumn<double>("milliseconds");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a small press") << 0.0412 << QStringLiteral("0.0412");
    QTest::newRow("half a millisecond") << 0.5 << QStringLiteral("0.500");
    QTest::newRow("tens") << 12.34 << QStringLiteral("12.3");
    QTest::newRow("over a hundred") << 1234.5 << QStringLiteral("1235");
    QTest::newRow("ten nanoseconds") << 0.00001 << QStringLiteral("0.000010");
    QTest::newRow("none") << 0.0 << QStringLiteral("0");
  }
  void historyTimeInMilliseconds() {
    QFETCH(double, milliseconds);
    QFETCH(QString, shown);
    QCOMPARE(plots::MillisecondsText(milliseconds), shown);
  }

  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void cleanup() { window_.reset(); }

  void theDotsAreThePressOwnSamples() {
    const PressReport report = SmoothReport();
    const auto dots = SeriesNamed<QXYSeries>(Shown(report).PlotChart("IntegrandPlot"), "SampleDots");
    QCOMPARE(dots.size(), 1);
    const QList<QPointF> points = dots[0]->points();
    QCOMPARE(points.size(), static_cast<qsizetype>(report.trace->dots.size()));
    for (qsizetype i = 0; i < points.size(); ++i) {
      QCOMPARE(points[i].x(), report.trace->dots[static_cast<std::size_t>(i)].x);
      QCOMPARE(points[i].y(), report.trace->dots[static_cast<std::size_t>(i)].y);
    }
  }

  // The mean-value picture: the area under f, the rectangle whose area is
  // the estimate, and the samples, all of them (few) or a subset and a band (many).
  void theRectangleHasTheMeanHeightAndTheSamplesShow_data() {
    QTest::addColumn<int>("dots");
    QTest::addColumn<bool>("allShown");
    QTest::newRow("a few hundred, every one") << 300 << true;
    QTest::newRow("thousands, a subset and the band") << 3000 << false;
  }
  void theRectangleHasTheMeanHeightAndTheSamplesShow() {
    QFETCH(int, dots);
    QFETCH(bool, allShown);
    const PressReport report = SmoothReport(dots);
    QChart* chart = Shown(report).PlotChart("IntegrandPlot");
    const auto rectangles = SeriesNamed<QAreaSeries>(chart, "MeanRectangle");
    QCOMPARE(rectangles.size(), 1);
    const double height = report.summary.estimate / 3.0;
    QCOMPARE(rectangles[0]->upperSeries()->points(), (QList<QPointF>{{0.0, height}, {3.0, height}}));
    QCOMPARE(rectangles[0]->lowerSeries()->points(), (QList<QPointF>{{0.0, 0.0}, {3.0, 0.0}}));
    QVERIFY(rectangles[0]->name().contains(QStringLiteral("среднее значение f(x) = 0,66333")));
    QCOMPARE(SeriesNamed<QAreaSeries>(chart, "AreaAbove").size(), 1);
    // sin over [0, 3] never goes below the axis.
    QCOMPARE(SeriesNamed<QAreaSeries>(chart, "AreaBelow").size(), 0);
    plots::SampleMarks* marks = nullptr;
    for (QGraphicsItem* item : chart->childItems())
      if (auto* found = dynamic_cast<plots::SampleMarks*>(item)) marks = found;
    QVERIFY(marks != nullptr);
    QCOMPARE(marks->AllShown(), allShown);
    QVERIFY(marks->boundingRect().contains(chart->plotArea()));
    // Drawn again for the next press, not added to.
    window_->ShowPress(report);
    QTRY_COMPARE(SeriesNamed<QAreaSeries>(window_->PlotChart("IntegrandPlot"), "MeanRectangle").size(), 1);
  }

  void aDivergingIntegralHasNoRectangleNorArea() {
    QChart* chart = Shown(PoleReport()).PlotChart("IntegrandPlot");
    QCOMPARE(SeriesNamed<QAreaSeries>(chart, "MeanRectangle").size(), 0);
    QCOMPARE(SeriesNamed<QAreaSeries>(chart, "AreaAbove").size(), 0);
  }

  // Computed off the press, then drawn: the reference's level on the
  // convergence plot, the actual error on the error plot beside the
  // standard error and the slope −½ guide, and its line under the readout.
  void theReferenceValueComesLaterAndIsDrawn() {
    PressReport report = SmoothReport();
    report.serial = 41;
    EditTrace(report).reference = [] {
      core::ReferenceValue exact;
      exact.value = 1.99;
      exact.error = 1e-18L;
      return exact;
    };
    Shown(report);
    QTRY_VERIFY(window_->ReferenceReadout()->text().startsWith(QStringLiteral("Точное значение 1,99 (в замкнутом виде)")));
    // A screen reader hears the value, as it hears the line above.
    QAccessibleInterface* line = QAccessible::queryAccessibleInterface(window_->ReferenceReadout());
    QCOMPARE(line->text(QAccessible::Name), window_->ReferenceReadout()->text());
    QCOMPARE(window_->History().Report(0).reference->value, static_cast<core::Extended>(1.99));
    const auto level = SeriesNamed<QLineSeries>(window_->PlotChart("ConvergencePlot"), "ReferenceLevel");
    QCOMPARE(level.size(), 1);
    QCOMPARE(level[0]->points().front().y(), 1.99);

    QChart* errors = window_->PlotChart("ErrorPlot");
    const auto actual = SeriesNamed<QLineSeries>(errors, "ActualError");
    QCOMPARE(actual.size(), 1);
    const std::vector<PressTrace::Checkpoint>& checkpoints = report.trace->checkpoints;
    qsizetype i = 0;
    for (const PressTrace::Checkpoint& c : checkpoints) {
      const double off = std::fabs(c.estimate - 1.99);
      if (off == 0.0) continue;
      QCOMPARE(actual[0]->points()[i].x(), std::log10(static_cast<double>(c.n)));
      QCOMPARE(actual[0]->points()[i].y(), std::log10(off));
      ++i;
    }
    QCOMPARE(actual[0]->points().size(), i);
    const auto sigma = SeriesNamed<QLineSeries>(errors, "StandardErrorCurve");
    QCOMPARE(sigma.size(), 1);
    QCOMPARE(sigma[0]->points().last().y(), std::log10(*checkpoints.back().halfWidth95 / 1.96));
    const auto guide = SeriesNamed<QLineSeries>(errors, "SlopeGuide");
    QCOMPARE(guide.size(), 1);
    const QList<QPointF> g = guide[0]->points();
    QCOMPARE((g[1].y() - g[0].y()) / (g[1].x() - g[0].x()), -0.5);
  }

  // A reference that ends after a newer press goes to its own history row
  // and leaves the window's readout to the newer press.
  void aLateReferenceGoesToItsOwnRow() {
    PressReport older = SmoothReport();
    older.serial = 1;
    EditTrace(older).reference = [] {
      core::ReferenceValue exact;
      exact.value = 2.0L;
      return exact;
    };
    PressReport newer = PoleReport();
    newer.serial = 2;
    Shown(older);
    // Before the event loop hears that the older one's reference is done.
    window_->ShowPress(newer);
    QTRY_VERIFY(window_->History().Report(1).reference.has_value());
    QCOMPARE(window_->History().Report(1).reference->value, 2.0L);
    QVERIFY(!window_->History().Report(0).reference.has_value());
    QVERIFY(window_->ReferenceReadout()->text().isEmpty());
    QVERIFY(window_->Readout()->text().startsWith(QStringLiteral("Интеграл расходится")));
  }

  // Beside the main window where there is room, within the screen's
  // available area always.
  void theWindowGoesBesideTheMainOne_data() {
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("placed");
    QTest::newRow("to the right on a wide screen") << QRect(128, 169, 469, 361) << QRect(0, 0, 1920, 1080)
                                                   << QRect(598, 189, 960, 800);
    QTest::newRow("to the left where the right has no room") << QRect(1300, 100, 469, 361) << QRect(0, 0, 1920, 1080)
                                                             << QRect(339, 120, 960, 800);
    QTest::newRow("narrower beside it where it still reads") << QRect(128, 169, 469, 361)
                                                             << QRect(0, 0, 1280, 1024)
                                                             << QRect(598, 189, 681, 800);
    QTest::newRow("1024 x 768: narrower beside it, not over it") << QRect(128, 169, 469, 361)
                                                                 << QRect(0, 0, 1024, 768)
                                                                 << QRect(598, 20, 425, 747);
    QTest::newRow("scale 2 on 1920 x 1080: the room to its left") << QRect(552, 188, 402, 352)
                                                                   << QRect(0, 0, 960, 540)
                                                                   << QRect(1, 20, 550, 519);
    QTest::newRow("below it where the sides are narrow") << QRect(300, 0, 424, 300) << QRect(0, 0, 1024, 768)
                                                         << QRect(63, 320, 960, 447);
    QTest::newRow("no room anywhere: below, over the least of it") << QRect(0, 0, 1024, 700) << QRect(0, 0, 1024, 768)
                                                            << QRect(1, 567, 960, 200);
    QTest::newRow("no main window: centred") << QRect() << QRect(0, 0, 1280, 1024) << QRect(159, 111, 960, 800);
  }
  void theWindowGoesBesideTheMainOne() {
    QFETCH(QRect, main);
    QFETCH(QRect, available);
    QFETCH(QRect, placed);
    // The frame a window manager draws: a title bar and thin borders.
    const QMargins frame(1, 20, 1, 1);
    const QRect got = plots::EstimateWindowGeometry(main, available, QSize(960, 800), QSize(400, 200), frame);
    QCOMPARE(got, placed);
    QVERIFY(available.contains(got.marginsAdded(frame)));
  }

  // «Повторить с зерном…» repeats any row with the seed typed, a continued
  // sequence's too; «Повторить» only where the repeat is exact; «Очистить
  // историю» empties the table.
  void theHistoryRepeatsWithASeedAndIsCleared() {
    PressReport continued = SmoothReport();
    continued.summary.freshSeed = false;
    Shown(continued);
    window_->HistoryTable()->selectRow(0);
    auto* repeat = window_->findChild<QPushButton*>(QStringLiteral("RepeatButton"));
    auto* withSeed = window_->findChild<QPushButton*>(QStringLiteral("RepeatWithSeedButton"));
    auto* clear = window_->findChild<QPushButton*>(QStringLiteral("ClearHistoryButton"));
    QVERIFY(repeat != nullptr && withSeed != nullptr && clear != nullptr);
    QVERIFY(!repeat->isEnabled());
    QVERIFY(withSeed->isEnabled());
    QSignalSpy repeats(window_.get(), &plots::EstimateWindow::RepeatRequested);
    window_->RepeatRow(0);
    QCOMPARE(repeats.size(), 0);
    window_->RepeatRowWithSeed(0, 4000000000u);
    QCOMPARE(repeats.size(), 1);
    const auto repeated = repeats[0][0].value<PressReport>();
    QCOMPARE(repeated.summary.seed, 4000000000u);
    QVERIFY(repeated.summary.freshSeed);
    QCOMPARE(repeated.inputs, continued.inputs);
    QVERIFY(clear->isEnabled());
    clear->click();
    QCOMPARE(window_->History().rowCount(), 0);
    QVERIFY(!clear->isEnabled());
    QVERIFY(!withSeed->isEnabled());
  }

  // A cancelled press is a row of the history and nothing else.
  void aCancelledPressIsARowOnly() {
    Shown(SmoothReport());
    const QString readout = window_->Readout()->text();
    PressReport cancelled = SmoothReport();
    cancelled.cancelled = true;
    cancelled.summary.summed = false;
    cancelled.trace.reset();
    window_->ShowPress(cancelled);
    QCOMPARE(window_->History().rowCount(), 2);
    const int estimate = static_cast<int>(window_->History().Header().indexOf(QStringLiteral("Оценка")));
    QCOMPARE(window_->History().data(window_->History().index(0, estimate)).toString(), QStringLiteral("отменено"));
    QCOMPARE(window_->Readout()->text(), readout);
  }

  void theCheckpointsAreKeptOnALogScaleEndingAtN() {
    const PressReport report = SmoothReport();
    const auto running = SeriesNamed<QLineSeries>(Shown(report).PlotChart("ConvergencePlot"), "RunningEstimate");
    QCOMPARE(running.size(), 1);
    const QList<QPointF> points = running[0]->points();
    QCOMPARE(points.size(), static_cast<qsizetype>(report.trace->checkpoints.size()));
    for (qsizetype i = 0; i < points.size(); ++i) {
      const PressTrace::Checkpoint& c = report.trace->checkpoints[static_cast<std::size_t>(i)];
      QCOMPARE(points[i].x(), std::log10(static_cast<double>(c.n)));
      QCOMPARE(points[i].y(), c.estimate);
    }
    QCOMPARE(points.last().x(), std::log10(10000.0));
    // The final value is marked at N.
    const auto final = SeriesNamed<QScatterSeries>(window_->PlotChart("ConvergencePlot"), "FinalEstimate");
    QCOMPARE(final.size(), 1);
    QCOMPARE(final[0]->points(), QList<QPointF>{QPointF(4.0, report.summary.estimate)});
  }

  void theBandNarrows() {
    const auto bands = SeriesNamed<QAreaSeries>(Shown(SmoothReport()).PlotChart("ConvergencePlot"), "Band95");
    QCOMPARE(bands.size(), 1);
    const QList<QPointF> upper = bands[0]->upperSeries()->points();
    const QList<QPointF> lower = bands[0]->lowerSeries()->points();
    QCOMPARE(upper.size(), lower.size());
    QVERIFY(upper.size() > 10);
    for (qsizetype i = 1; i < upper.size(); ++i) {
      QVERIFY(upper[i].y() - lower[i].y() < upper[i - 1].y() - lower[i - 1].y());
    }
  }

  void thePoleIsMarkedAtItsX() {
    const auto poles = SeriesNamed<QLineSeries>(Shown(PoleReport()).PlotChart("IntegrandPlot"), "Pole");
    QCOMPARE(poles.size(), 1);
    for (const QPointF& p : poles[0]->points()) QCOMPARE(p.x(), kHalfPi);
    QVERIFY(poles[0]->pen().style() == Qt::DashLine);
    // Labelled with its x, with the regional decimal separator, beside the
    // line's top.
    QGraphicsSimpleTextItem* label = nullptr;
    for (QGraphicsItem* item : window_->PlotChart("IntegrandPlot")->scene()->items()) {
      if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item);
          text != nullptr && text->text().startsWith(QStringLiteral("x\u00A0≈"))) {
        QVERIFY(label == nullptr);
        label = text;
      }
    }
    QVERIFY(label != nullptr);
    QCOMPARE(label->text(), QStringLiteral("x\u00A0≈\u00A01,5708"));
    const QPointF top = window_->PlotChart("IntegrandPlot")->mapToPosition(poles[0]->points().last(), poles[0]);
    const QRectF box = label->sceneBoundingRect();
    QVERIFY2(std::fabs(box.left() - top.x()) < 10 && std::fabs(box.top() - top.y()) < 10,
             qPrintable(QStringLiteral("label at %1, %2; the line's top at %3, %4")
                            .arg(box.left())
                            .arg(box.top())
                            .arg(top.x())
                            .arg(top.y())));
  }

  void theCurveBreaksAtThePole() {
    const auto pieces = SeriesNamed<QLineSeries>(Shown(PoleReport()).PlotChart("IntegrandPlot"), "IntegrandCurve");
    QCOMPARE(pieces.size(), 2);
    for (QLineSeries* piece : pieces) {
      const QList<QPointF> points = piece->points();
      const bool left = points.first().x() < kHalfPi;
      for (const QPointF& p : points) QCOMPARE(p.x() < kHalfPi, left);
    }
    // Each side runs on to within a grid step of the pole and out of the
    // view, rather than stopping short inside it.
    const auto [low, high] = AxisRange(window_->PlotChart("IntegrandPlot"), Qt::Vertical);
    const QPointF leftEnd = pieces[0]->points().last();
    const QPointF rightStart = pieces[1]->points().first();
    QVERIFY(kHalfPi - leftEnd.x() < 3.0 / 1000 && leftEnd.y() > high);
    QVERIFY(rightStart.x() - kHalfPi < 3.0 / 1000 && rightStart.y() < low);
  }

  // A peak a hundredth wide at x = 1.5: the even grid alone would cut
  // corners at its top.
  void theCurveHasAThousandPointsAndMoreWhereItBends() {
    PressReport report = SmoothReport();
    EditTrace(report).integrand = [](double x) -> std::optional<double> {
      return 1 / (1 + std::pow(100 * (x - 1.5), 2));
    };
    EditTrace(report).dots.clear();
    const auto pieces = SeriesNamed<QLineSeries>(Shown(report).PlotChart("IntegrandPlot"), "IntegrandCurve");
    QCOMPARE(pieces.size(), 1);
    const QList<QPointF> points = pieces[0]->points();
    QVERIFY(points.size() >= 1001);
    const auto within = [&](double from, double to) {
      return std::count_if(points.begin(), points.end(), [&](const QPointF& p) { return p.x() >= from && p.x() < to; });
    };
    const auto atThePeak = within(1.49, 1.51);
    const auto flat = within(2.49, 2.51);
    QVERIFY2(atThePeak > 2 * flat,
             qPrintable(QStringLiteral("%1 at the peak, %2 on a flat stretch").arg(atThePeak).arg(flat)));
    // Every chord lies within half a per cent of the view's height of the
    // curve, where the grid's alone miss it by two.
    for (qsizetype i = 1; i < points.size(); ++i) {
      const double middle = (points[i - 1].x() + points[i].x()) / 2;
      const double chord = (points[i - 1].y() + points[i].y()) / 2;
      QVERIFY2(std::fabs(*report.trace->integrand(middle) - chord) < 0.005, qPrintable(QString::number(middle)));
    }
  }

  // Without the bulk rule the range would reach tg's 10^3 near the pole and
  // the rest of the curve would lie flat on the axis.
  void thePoleDoesNotFlattenTheRest() {
    const auto [low, high] = AxisRange(Shown(PoleReport()).PlotChart("IntegrandPlot"), Qt::Vertical);
    QVERIFY2(high - low < 40, qPrintable(QStringLiteral("%1 … %2").arg(low).arg(high)));
    QVERIFY(low < std::tan(2.0) && high > std::tan(1.2));
  }

  void aSmoothCurveIsShownWhole() {
    const auto [low, high] = AxisRange(Shown(SmoothReport()).PlotChart("IntegrandPlot"), Qt::Vertical);
    QVERIFY(low <= 0.0 && high >= 1.0);
    QVERIFY(high - low < 1.5);
    const auto pieces = SeriesNamed<QLineSeries>(window_->PlotChart("IntegrandPlot"), "IntegrandCurve");
    QCOMPARE(pieces.size(), 1);
    QVERIFY(pieces[0]->points().size() >= 1001);
  }

  void theCurveBreaksWhereTheIntegrandRaisesAnError() {
    PressReport report = SmoothReport();
    EditTrace(report).integrand = [](double x) -> std::optional<double> {
      if (x > 1.0 && x < 1.2) return std::nullopt;
      return std::sin(x);
    };
    const auto pieces = SeriesNamed<QLineSeries>(Shown(report).PlotChart("IntegrandPlot"), "IntegrandCurve");
    QCOMPARE(pieces.size(), 2);
    // The pieces end close to where the errors begin and end.
    QVERIFY(pieces[0]->points().last().x() <= 1.0 && pieces[0]->points().last().x() > 1.0 - 1e-5);
    QVERIFY(pieces[1]->points().first().x() >= 1.2 && pieces[1]->points().first().x() < 1.2 + 1e-5);
  }

  void theReadoutReadsAsAnAnswer() {
    PressReport report = SmoothReport();
    report.summary.estimate = 0.927478747760;
    report.summary.standardError = 0.00540L;
    QCOMPARE(Shown(report).Readout()->text(),
             QStringLiteral("Оценка 0,9275; стандартная ошибка 0,0054; 95-процентный доверительный интервал "
                            "[0,9169; 0,9381] · N\u00A0=\u00A010\u00A0000 · зерно 123456"));
    // A screen reader reads the label itself.
    QAccessibleInterface* readout = QAccessible::queryAccessibleInterface(window_->Readout());
    QCOMPARE(readout->text(QAccessible::Name), window_->Readout()->text());
  }

  void aDivergingPressSaysSoWithThePole() {
    QCOMPARE(Shown(PoleReport()).Readout()->text(),
             QStringLiteral("Интеграл расходится: в промежутке интегрирования лежит полюс x\u00A0≈\u00A01,5707963267949 · "
                            "N\u00A0=\u00A010\u00A0000 · зерно 123456"));
  }

  // Presses queued by the hundred while the window is open draw once, when
  // the queue is through: a redraw each left every discarded plot waiting
  // for the event loop to delete it, hundreds of megabytes in a burst.
  void aBurstOfPressesDrawsOnce() {
    Shown(SmoothReport());
    // Each redraw labels the x axis, which is kept, anew.
    auto* x = qobject_cast<QCategoryAxis*>(window_->PlotChart("IntegrandPlot")->axes(Qt::Horizontal).value(0));
    QVERIFY(x != nullptr);
    QSignalSpy labelled(x, &QCategoryAxis::categoriesChanged);
    window_->ShowPress(SmoothReport());
    QTest::qWait(20);
    const qsizetype oneRedraw = labelled.count();
    QVERIFY(oneRedraw > 0);
    labelled.clear();
    for (int i = 0; i < 100; ++i) window_->ShowPress(SmoothReport());
    QTest::qWait(20);
    QCOMPARE(labelled.count(), oneRedraw);
    QCOMPARE(window_->History().rowCount(), 102);
  }

  void aHiddenWindowDrawsItsPlotsWhenShown() {
    window_ = std::make_unique<plots::EstimateWindow>(kComma);
    window_->ShowPress(SmoothReport());
    QVERIFY(window_->PlotChart("IntegrandPlot")->series().isEmpty());
    window_->Open();
    QVERIFY(!window_->PlotChart("IntegrandPlot")->series().isEmpty());
  }

  void theHistoryIsNewestFirstAndItsCsvReadsBack() {
    window_ = std::make_unique<plots::EstimateWindow>(kComma);
    PressReport first = SmoothReport();
    // Typed texts that CSV must quote, and one a spreadsheet would run.
    first.inputs[0].second = "0,5";
    first.inputs[1].second = "=1+1";
    first.inputs[2].second = "\"1\"";
    first.summary.estimate = 0.1 + 0.2;  // needs all 17 digits
    PressReport second = PoleReport();
    second.summary.freshSeed = false;
    second.summary.standardError.reset();
    window_->ShowPress(first);
    window_->ShowPress(second);
    QCOMPARE(window_->History().rowCount(), 2);
    QCOMPARE(KeywordOf(window_->History().Report(0)), QStringLiteral("tg"));

    QTemporaryDir dir;
    const QString path = dir.filePath("история.csv");
    QVERIFY(window_->SaveHistory(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QStringList> rows = ParseCsv(QString::fromUtf8(file.readAll()));
    QCOMPARE(rows.size(), 3);
    const QStringList header = rows[0];
    // The columns it always had, by the same names, then the ones added.
    QCOMPARE(header, (QStringList{"Время", "A", "B", "K", "M", "функция", "N", "Количество", "Зерно", "Свежее зерно",
                                  "Оценка", "Стандартная ошибка", "Полюс", "Секунды", "A (число)", "B (число)",
                                  "K (число)", "M (число)", "N (число)", "Состояние", "Нижняя граница 95 %",
                                  "Верхняя граница 95 %", "Точное значение", "Погрешность точного значения",
                                  "Фактическая ошибка"}));
    const auto column = [&](int row, const char* name) { return rows[row][header.indexOf(QString::fromUtf8(name))]; };
    QCOMPARE(column(1, "функция"), QStringLiteral("tg"));
    QCOMPARE(column(1, "Свежее зерно"), QStringLiteral("0"));
    QCOMPARE(column(1, "Стандартная ошибка"), QString());
    QCOMPARE(column(1, "Полюс").toDouble(), kHalfPi);
    QCOMPARE(column(2, "A"), QStringLiteral("0,5"));
    QCOMPARE(column(2, "B"), QStringLiteral("'=1+1"));
    QCOMPARE(column(2, "K"), QStringLiteral("\"1\""));
    QCOMPARE(column(2, "Оценка").toDouble(), 0.1 + 0.2);
    QCOMPARE(column(2, "Стандартная ошибка").toDouble(), 0.0086);
    QCOMPARE(column(2, "Количество").toInt(), 10000);
    QCOMPARE(column(2, "Зерно").toUInt(), 123456u);
    QCOMPARE(column(2, "Секунды").toDouble(), 0.0125);
    QCOMPARE(QDateTime::fromString(column(2, "Время"), Qt::ISODateWithMs), first.finished);
    // The numbers as read, with ".", beside the texts as typed.
    QCOMPARE(column(2, "B (число)"), QStringLiteral("3.0"));
    QCOMPARE(column(2, "N (число)"), QStringLiteral("10000.0"));
    QCOMPARE(column(2, "Состояние"), QStringLiteral("вычислена"));
    QCOMPARE(column(2, "Нижняя граница 95 %").toDouble(), 0.1 + 0.2 - 1.96 * 0.0086);
    QCOMPARE(column(1, "Состояние"), QStringLiteral("расходится"));
  }

  // The table's titles on two lines where long, so that every column fits
  // at 1024×768; the header as copied and saved keeps them whole.
  void historyTitlesBreakWhereLong_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one word") << QStringLiteral("Время") << QStringLiteral("Время");
    QTest::newRow("two words") << QStringLiteral("Стандартная ошибка") << QStringLiteral("Стандартная\nошибка");
    QTest::newRow("at the middle space")
        << QStringLiteral("95-процентный доверительный интервал")
        << QStringLiteral("95-процентный\nдоверительный интервал");
    QTest::newRow("a unit after a comma") << QStringLiteral("Время счёта, мс") << QStringLiteral("Время\nсчёта, мс");
  }

  void historyTitlesBreakWhereLong() {
    QFETCH(QString, title);
    QFETCH(QString, shown);
    window_ = std::make_unique<plots::EstimateWindow>(kComma);
    window_->ShowPress(SmoothReport());
    const plots::PressHistory& history = window_->History();
    const int section = static_cast<int>(history.Header().indexOf(title));
    QVERIFY(section >= 0);
    QCOMPARE(history.headerData(section, Qt::Horizontal).toString(), shown);
  }

  void ctrlCCopiesTheSelectedRowsAsTsv() {
    window_ = std::make_unique<plots::EstimateWindow>(kComma);
    for (const char* keyword : {"sin", "cos", "tg"}) {
      PressReport r = SmoothReport();
      r.inputs[4].second = keyword;
      window_->ShowPress(r);
    }
    window_->Open();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QTableView* table = window_->HistoryTable();
    table->setFocus();
    table->selectRow(0);
    table->selectionModel()->select(table->model()->index(2, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QApplication::clipboard()->clear();
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0].split('\t'), window_->History().Header());
    // Newest first: tg, then (row 2) sin; as the table shows them.
    const QStringList tg = lines[1].split('\t');
    QCOMPARE(tg.size(), window_->History().Header().size());
    const auto at = [&](const char* name) { return tg[window_->History().Header().indexOf(QString::fromUtf8(name))]; };
    QCOMPARE(at("Функция"), QStringLiteral("tg"));
    // The readout's digits.
    QCOMPARE(at("Оценка"), QStringLiteral("1,9900"));
    QCOMPARE(at("Стандартная ошибка"), QStringLiteral("0,0086"));
    QCOMPARE(at("95-процентный доверительный интервал"), QStringLiteral("[1,9731; 2,0068]"));
    QCOMPARE(lines[2].split('\t')[5], QStringLiteral("sin"));
  }

  // A copied row pasted into a spreadsheet: what was typed stays text, as
  // in the CSV.
  void theTsvKeepsTypedFormulasText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("copied");
    QTest::newRow("a formula") << "=1+1" << "'=1+1";
    QTest::newRow("a command") << "=cmd|' /C calc'!A0" << "'=cmd|' /C calc'!A0";
    QTest::newRow("plus") << "+A1" << "'+A1";
    QTest::newRow("at") << "@SUM(A1)" << "'@SUM(A1)";
    QTest::newRow("minus a name") << "-A1" << "'-A1";
    QTest::newRow("a negative number") << "-0,5" << "-0,5";
    QTest::newRow("a keyword") << "sin" << "sin";
  }
  void theTsvKeepsTypedFormulasText() {
    QFETCH(QString, typed);
    QFETCH(QString, copied);
    plots::PressHistory history(kComma);
    PressReport r = SmoothReport();
    r.inputs[1].second = typed;
    history.Add(r);
    const QStringList lines = history.Tsv({0}).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[1].split('\t')[2], copied);
  }

  void aRepeatIsOfferedOnlyWhereItCanBeExact() {
    window_ = std::make_unique<plots::EstimateWindow>(kComma);
    PressReport continued = PoleReport();
    continued.summary.freshSeed = false;
    window_->ShowPress(SmoothReport());
    window_->ShowPress(continued);
    QSignalSpy repeats(window_.get(), &plots::EstimateWindow::RepeatRequested);

    const std::unique_ptr<QMenu> fresh(window_->HistoryRowMenu(1));
    QAction* repeat = nullptr;
    for (QAction* action : fresh->actions()) {
      if (action->text() == QStringLiteral("Повторить с тем же зерном")) repeat = action;
    }
    QVERIFY(repeat != nullptr && repeat->isEnabled());
    repeat->trigger();
    QCOMPARE(repeats.size(), 1);
    const auto repeated = repeats[0][0].value<PressReport>();
    QCOMPARE(repeated.summary.seed, 123456u);
    QCOMPARE(repeated.inputs, SmoothReport().inputs);

    // The continued row says so and offers no repeat.
    const int seedColumn = static_cast<int>(window_->History().Header().indexOf(QStringLiteral("Зерно")));
    const QString seedCell = window_->History().data(window_->History().index(0, seedColumn)).toString();
    QVERIFY(seedCell.contains(QStringLiteral("продолжение предыдущей последовательности")));
    const std::unique_ptr<QMenu> continuedMenu(window_->HistoryRowMenu(0));
    for (QAction* action : continuedMenu->actions()) {
      QVERIFY(action->text() != QStringLiteral("Повторить с тем же зерном"));
      if (action->text().startsWith(QStringLiteral("Повторить"))) QVERIFY(!action->isEnabled());
    }
  }

  // The readouts come first in the window's focus chain, then the tabs and
  // what they hold.
  void theReadoutsComeBeforeTheTabs() {
    window_ = std::make_unique<plots::EstimateWindow>(kComma);
    window_->ShowPress(SmoothReport());
    window_->Open();
    QStringList chain;
    for (QWidget* w = window_->nextInFocusChain(); w != window_.get(); w = w->nextInFocusChain()) {
      if ((w->focusPolicy() & Qt::TabFocus) != 0)
        chain << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    }
    const qsizetype tabBar = chain.indexOf(QStringLiteral("qt_tabwidget_tabbar"));
    QVERIFY2(tabBar >= 0, qPrintable(chain.join(' ')));
    QCOMPARE(chain.indexOf(QStringLiteral("Readout")), 0);
    QCOMPARE(chain.indexOf(QStringLiteral("ReferenceReadout")), 1);
  }

  // Keys reach the table, arrows pick a row, Shift+F10 opens its menu and
  // Enter repeats the press.
  void theHistoryWorksFromTheKeyboard() {
    window_ = std::make_unique<plots::EstimateWindow>(kComma);
    window_->ShowPress(SmoothReport());
    window_->ShowPress(PoleReport());
    window_->Open();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QSignalSpy repeats(window_.get(), &plots::EstimateWindow::RepeatRequested);
    // Ctrl+Tab to the history's tab, Tab into the table.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QTableView* table = window_->HistoryTable();
    QVERIFY(table->isVisible());
    for (int i = 0; i < 5 && QApplication::focusWidget() != table; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), table);
    table->setCurrentIndex(table->model()->index(0, 0));
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(table->currentIndex().row(), 1);
    QTest::keyClick(table, Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QCOMPARE(repeats.size(), 1);
    QCOMPARE(KeywordOf(repeats[0][0].value<PressReport>()), QStringLiteral("sin"));
  }

  // A save on a full disk (full_disk.h: a few KiB of room, then ENOSPC):
  // the files that were there are left byte for byte, none is left half
  // written, and a warning says why.
  void aSaveOnAFullDiskLeavesTheOldFiles_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("old");
    QTest::newRow("the history over an old file") << "SaveHistoryButton" << "old.csv" << QStringList{"old.csv"};
    QTest::newRow("the history as a new file") << "SaveHistoryButton" << "new.csv" << QStringList{};
    QTest::newRow("PNG plots over old files")
        << "SavePlotsButton" << "g.png" << QStringList{"g-функция.png", "g-сходимость.png"};
    QTest::newRow("SVG plots over old files")
        << "SavePlotsButton" << "full.svg" << QStringList{"full-функция.svg", "full-сходимость.svg"};
    QTest::newRow("SVG plots as new files") << "SavePlotsButton" << "full.svg" << QStringList{};
  }
  void aSaveOnAFullDiskLeavesTheOldFiles() {
    QFETCH(QString, button);
    QFETCH(QString, typed);
    QFETCH(QStringList, old);
    window_ = std::make_unique<plots::EstimateWindow>(kComma);
    for (int i = 0; i < 60; ++i) window_->ShowPress(SmoothReport());
    window_->Open();
    const QTemporaryDir dir;
    for (const QString& name : old) QVERIFY(gui_test::WriteFileBytes(dir.filePath(name), "PRECIOUS,DATA\r\n"));
    DialogAnswers answers{dir.filePath(typed), true, {}, {}};
    {
      const gui_test::FullDisk full(dir.path(), 4096);
      answers.Click(window_->findChild<QPushButton*>(button));
    }
    old.sort();
    QCOMPARE(FilesIn(dir), old);
    for (const QString& name : old) QCOMPARE(gui_test::FileBytes(dir.filePath(name)), QByteArray("PRECIOUS,DATA\r\n"));
    QCOMPARE(answers.warnings.size(), 1);
    QVERIFY2(answers.warnings[0].contains(QStringLiteral("No space left on device")), qPrintable(answers.warnings[0]));
  }

  // The dialog asks about the files that will be written, under the names
  // they will have: with the suffix a name typed without one gets, and the
  // plots' two names, never the name typed for them.
  void theDialogAsksAboutTheFilesReallyWritten_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("there");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QStringList>("written");
    QTest::newRow("the history typed without its suffix, kept")
        << "SaveHistoryButton" << "hist.csv" << "hist" << false << "«hist.csv»" << QStringList{};
    QTest::newRow("the history typed without its suffix, replaced")
        << "SaveHistoryButton" << "hist.csv" << "hist" << true << "«hist.csv»" << QStringList{"hist.csv"};
    QTest::newRow("plots: the name typed is not a file written")
        << "SavePlotsButton" << "g2.png" << "g2.png" << false << ""
        << QStringList{"g2-функция.png", "g2-сходимость.png", "g2-ошибка.png"};
    QTest::newRow("plots: a plot's file that is there, kept")
        << "SavePlotsButton" << "g-функция.png" << "g.png" << false << "«g-функция.png»" << QStringList{};
    QTest::newRow("plots typed without a suffix, replaced")
        << "SavePlotsButton" << "g-функция.png" << "g" << true << "«g-функция.png»"
        << QStringList{"g-функция.png", "g-сходимость.png", "g-ошибка.png"};
  }
  void theDialogAsksAboutTheFilesReallyWritten() {
    QFETCH(QString, button);
    QFETCH(QString, there);
    QFETCH(QString, typed);
    QFETCH(bool, replace);
    QFETCH(QString, asked);
    QFETCH(QStringList, written);
    Shown(SmoothReport());
    const QTemporaryDir dir;
    QVERIFY(gui_test::WriteFileBytes(dir.filePath(there), "PRECIOUS"));
    DialogAnswers answers{dir.filePath(typed), replace, {}, {}};
    answers.Click(window_->findChild<QPushButton*>(button));
    QCOMPARE(answers.warnings, QStringList{});
    if (asked.isEmpty()) {
      QCOMPARE(answers.questions, QStringList{});
    } else {
      QCOMPARE(answers.questions.size(), 1);
      QVERIFY2(answers.questions[0].contains(asked), qPrintable(answers.questions[0]));
      QVERIFY2(!answers.questions[0].contains(QStringLiteral("сходимость")), qPrintable(answers.questions[0]));
    }
    QStringList expected = written;
    if (!expected.contains(there)) expected.append(there);
    expected.sort();
    QCOMPARE(FilesIn(dir), expected);
    QCOMPARE(gui_test::FileBytes(dir.filePath(there)) == "PRECIOUS", !written.contains(there));
  }

  // A press queued while the plots are exported runs after the export,
  // which draws both files from the press it started with.
  void anExportIsOfItsOwnPress() {
    Shown(SmoothReport());
    QMetaObject::invokeMethod(
        window_.get(), [this] { window_->ShowPress(PoleReport()); }, Qt::QueuedConnection);
    const QTemporaryDir dir;
    QVERIFY(window_->SavePlots(dir.filePath("g.svg")));
    QCOMPARE(window_->History().rowCount(), 1);
    QFile convergence(dir.filePath("g-сходимость.svg"));
    QVERIFY(convergence.open(QIODevice::ReadOnly));
    const QByteArray drawn = convergence.readAll();
    QVERIFY(!drawn.contains("расходится"));
    QTest::qWait(20);
    QCOMPARE(window_->History().rowCount(), 2);
  }

  void theExportedPlotsCarryTheInputsAndReadout() {
    PressReport report = PoleReport();
    // Typed markup is text in the title and in the file.
    report.inputs[2].second = "<i>1</i>";
    Shown(report);
    QTemporaryDir dir;
    QVERIFY(window_->SavePlots(dir.filePath("график.png")));
    for (const char* name : {"график-функция.png", "график-сходимость.png", "график-ошибка.png"}) {
      const QImage image(dir.filePath(QString::fromUtf8(name)));
      QCOMPARE(image.size(), QSize(1200, 800));
    }
    QVERIFY(window_->SavePlots(dir.filePath("график.svg")));
    QFile svg(dir.filePath("график-функция.svg"));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    QString description;
    QStringList texts;
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      if (xml.name() == QLatin1String("desc")) description = xml.readElementText();
      if (xml.name() == QLatin1String("text")) texts.append(xml.readElementText());
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(description, QStringLiteral("A = 0; B = 3; K = <i>1</i>; M = 0; функция = tg; N = 10000\n") +
                              window_->Readout()->text());
    // The title is drawn as text: the inputs, the readout.
    const QString drawn = texts.join(QString());
    QVERIFY2(drawn.contains(QStringLiteral("K = <i>1</i>; M = 0; функция = tg; N = 10000")), qPrintable(drawn));
    QVERIFY(drawn.contains(QStringLiteral("лежит полюс x\u00A0≈\u00A01,5707963267949")));
    // The integrand's formula with the typed numbers, its markup text.
    QVERIFY2(drawn.contains(QStringLiteral("f(x) = <i>1</i>·tg x + 0")), qPrintable(drawn));
  }

  // The legend's names are plain text: "площадь f < 0" is not cut at "<",
  // in the window's legend or in the SVG file.
  void theLegendShowsTheAreasNamesWhole() {
    PressReport report = Report("sin", 0, 6.28, 200);
    report.summary.estimate = -1.9;
    report.summary.standardError = 0.1L;
    PressTrace& trace = EditTrace(report);
    trace.dots = Dots(0, 6.28, 200, [](double x) { return std::sin(x) - 0.3; });
    trace.checkpoints = Checkpoints(report.summary.N, report.summary.estimate, 0.9);
    trace.integrand = [](double x) -> std::optional<double> { return std::sin(x) - 0.3; };
    Shown(report);
    QTemporaryDir dir;
    QVERIFY(window_->SavePlots(dir.filePath("g.svg")));
    QFile svg(dir.filePath("g-функция.svg"));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    QStringList texts;
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      if (xml.name() == QLatin1String("text")) texts.append(xml.readElementText());
    }
    const QString drawn = texts.join(QString());
    QVERIFY2(drawn.contains(QStringLiteral("площадь f < 0")), qPrintable(drawn));
    QVERIFY2(drawn.contains(QStringLiteral("площадь f > 0")), qPrintable(drawn));
  }

  // An SVG drawing is not clipped: its lines are cut at the view.
  void clippingCutsALineAtTheBand_data() {
    QTest::addColumn<QList<QPointF>>("line");
    QTest::addColumn<QList<QList<QPointF>>>("parts");
    QTest::newRow("inside stays whole") << QList<QPointF>{{0, 0}, {1, 0.5}}
                                        << QList<QList<QPointF>>{{{0, 0}, {1, 0.5}}};
    QTest::newRow("leaving the top ends at it")
        << QList<QPointF>{{0, 0}, {1, 2}, {2, 3}} << QList<QList<QPointF>>{{{0, 0}, {0.5, 1}}};
    QTest::newRow("coming back starts again")
        << QList<QPointF>{{0, 0}, {1, 2}, {2, -2}, {3, 0}}
        << QList<QList<QPointF>>{{{0, 0}, {0.5, 1}}, {{1.25, 1}, {1.75, -1}}, {{2.5, -1}, {3, 0}}};
    QTest::newRow("outside draws nothing") << QList<QPointF>{{0, 2}, {1, 3}} << QList<QList<QPointF>>{};
  }
  void clippingCutsALineAtTheBand() {
    QFETCH(QList<QPointF>, line);
    QFETCH(QList<QList<QPointF>>, parts);
    const std::vector<QList<QPointF>> clipped = plots::ClipToBand(line, {-1, 1});
    QCOMPARE(QList<QList<QPointF>>(clipped.begin(), clipped.end()), parts);
  }

  // An area's edge is held in the band, with the crossings kept, so that
  // the area between two edges is the area clipped.
  void clampingHoldsAnEdgeInTheBand() {
    QCOMPARE(plots::ClampToBand({{0, 0}, {1, 2}, {2, -2}}, {-1, 1}),
             (QList<QPointF>{{0, 0}, {0.5, 1}, {1, 1}, {1.25, 1}, {1.75, -1}, {2, -1}}));
  }

  void everyWidgetHasAnAccessibleName() {
    Shown(SmoothReport());
    int named = 0;
    for (QWidget* widget : window_->findChildren<QWidget*>()) {
      if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_"))) continue;
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
      QVERIFY2(accessible != nullptr && !accessible->text(QAccessible::Name).isEmpty(),
               qPrintable(widget->objectName()));
      ++named;
    }
    QVERIFY(named >= 8);
  }

  // The projector's size: a step styles every text, line and marker of a
  // chart, from the sizes the series were made with, and what is put on
  // the chart later takes its step.
  void aChartStepScalesTextsLinesAndMarkers_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("text");
    QTest::addColumn<double>("line");
    QTest::newRow("the smallest") << -2 << 10 << 2.0 * 10 / 14;
    QTest::newRow("as the charts open") << 0 << 14 << 2.0;
    QTest::newRow("one larger") << 1 << 16 << 2.0 * 16 / 14;
    QTest::newRow("the largest") << 4 << 24 << 2.0 * 24 / 14;
    QTest::newRow("beyond the largest") << 9 << 24 << 2.0 * 24 / 14;
  }
  void aChartStepScalesTextsLinesAndMarkers() {
    QFETCH(int, step);
    QFETCH(int, text);
    QFETCH(double, line);
    QChart chart;
    plots::PrepareChart(&chart, QStringLiteral("f(x)"));
    QCategoryAxis* x = plots::AxisAt(&chart, Qt::AlignBottom);
    QCategoryAxis* y = plots::AxisAt(&chart, Qt::AlignLeft);
    QLineSeries* before = plots::AddLine(&chart, "Before", QStringLiteral("до"), {{0, 0}, {1, 1}},
                                         plots::Pen(Qt::blue, 2.0), x, y);
    auto* dots = new QScatterSeries;
    dots->setMarkerSize(7.0);
    plots::Attach(&chart, dots, x, y);
    // Through the largest first: a step is taken from the first sizes.
    plots::StyleChart(&chart, plots::kLargestChartStep);
    plots::StyleChart(&chart, step);
    QCOMPARE(plots::ChartStep(&chart), plots::ChartStepWithin(step));
    QLineSeries* after = plots::AddLine(&chart, "After", QStringLiteral("после"), {{0, 1}, {1, 0}},
                                        plots::Pen(Qt::red, 2.0), x, y);
    plots::PrepareChart(&chart, QStringLiteral("g(x)"));
    QCOMPARE(TextPixels(&chart), (QSet<int>{text, text + 2}));
    QCOMPARE(chart.titleFont().pixelSize(), text + 2);
    QCOMPARE(before->pen().widthF(), line);
    QCOMPARE(after->pen().widthF(), line);
    QCOMPARE(dots->markerSize(), 7.0 * line / 2.0);
  }

  // Ctrl+«+», Ctrl+«−», Ctrl+0 size every chart of the window, the
  // experiment's too (two steps smaller), and the step is there at the next run.
  void theZoomKeysSizeEveryChartAndAreRemembered() {
    Shown(SmoothReport());
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QCOMPARE(window_->ChartSizeStep(), 0);
    // Every chart at `step`, the experiment's kExperimentChartSteps from it.
    const auto every = [this](int step) {
      const QList<QChartView*> views = window_->findChildren<QChartView*>();
      if (views.size() < 4) return false;
      for (QChartView* view : views) {
        const bool experiment = window_->Experiment()->isAncestorOf(view);
        const int pixels =
            plots::ChartTextPixels(experiment ? plots::ChartStepWithin(step + plots::kExperimentChartSteps) : step);
        if (TextPixels(view->chart()) != (QSet<int>{pixels, pixels + 2})) return false;
      }
      return true;
    };
    // The experiment's charts are made when its tab first shows.
    QVERIFY(!every(0));
    window_->findChild<QTabWidget*>(QStringLiteral("EstimateTabs"))->setCurrentWidget(window_->Experiment());
    QTRY_VERIFY(every(0));
    const int least = window_->findChild<QChartView*>(QStringLiteral("IntegrandPlot"))->minimumHeight();
    QTest::keyClick(window_.get(), Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(window_.get(), Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(window_->ChartSizeStep(), 2);
    QVERIFY(every(2));
    QVERIFY(window_->findChild<QChartView*>(QStringLiteral("IntegrandPlot"))->minimumHeight() > least);
    // A new press redrawn at the step it is at.
    window_->ShowPress(PoleReport());
    QVERIFY(every(2));
    for (int i = 0; i < 5; ++i) QTest::keyClick(window_.get(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(window_->ChartSizeStep(), plots::kLargestChartStep);
    QVERIFY(every(plots::kLargestChartStep));
    window_->close();
    window_ = std::make_unique<plots::EstimateWindow>(kComma);
    window_->Open();
    QCOMPARE(window_->ChartSizeStep(), plots::kLargestChartStep);
    window_->findChild<QTabWidget*>(QStringLiteral("EstimateTabs"))->setCurrentWidget(window_->Experiment());
    QTRY_VERIFY(every(plots::kLargestChartStep));
    QTest::keyClick(window_.get(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(window_->ChartSizeStep(), plots::kLargestChartStep - 1);
    QTest::keyClick(window_.get(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(window_->ChartSizeStep(), 0);
    QVERIFY(every(0));
    QCOMPARE(window_->findChild<QChartView*>(QStringLiteral("IntegrandPlot"))->minimumHeight(), least);
  }

  // A number kept beside the geometry reads back within its bounds.
  void aNumberSettingReadsBackWithinItsBounds_data() {
    QTest::addColumn<QVariant>("saved");
    QTest::addColumn<int>("read");
    QTest::newRow("a step saved") << QVariant(3) << 3;
    QTest::newRow("nothing saved") << QVariant() << 0;
    QTest::newRow("words saved") << QVariant(QStringLiteral("три")) << 0;
    QTest::newRow("beyond the largest") << QVariant(99) << 4;
    QTest::newRow("below the smallest") << QVariant(-7) << -2;
  }
  void aNumberSettingReadsBackWithinItsBounds() {
    QFETCH(QVariant, saved);
    QFETCH(int, read);
    const QString key = QStringLiteral("test/number");
    QSettings(plots::WindowSettingsFile(), QSettings::IniFormat).remove(key);
    if (saved.typeId() == QMetaType::Int) plots::SaveWindowNumber(key, saved.toInt());
    else if (saved.isValid()) QSettings(plots::WindowSettingsFile(), QSettings::IniFormat).setValue(key, saved);
    QCOMPARE(plots::ReadWindowNumber(key, -2, 4, 0), read);
  }

  // A chart's title and legend labels broken at spaces to fit, escaped.
  void aLongTextIsBrokenIntoLinesThatFit_data() {
    const QFont font;
    const QFontMetricsF metrics(font);
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("lines");
    QTest::newRow("wide enough, escaped") << QStringLiteral("площадь f < 0") << 1000.0 << QStringLiteral("площадь f &lt; 0");
    QTest::newRow("room for two words") << QStringLiteral("a bb ccc") << metrics.horizontalAdvance(QStringLiteral("a bb")) + 1
                                        << QStringLiteral("a bb<br>ccc");
    QTest::newRow("room for no two words") << QStringLiteral("a bb ccc") << 1.0 << QStringLiteral("a<br>bb<br>ccc");
  }
  void aLongTextIsBrokenIntoLinesThatFit() {
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(QString, lines);
    QCOMPARE(plots::WrappedText(text, QFont(), width), lines);
  }

  // In a narrow window the legend's long labels take two lines, not "…".
  void aNarrowWindowBreaksTheLegendLabels() {
    Shown(SmoothReport()).resize(545, 900);
    QChart* chart = window_->PlotChart("IntegrandPlot");
    const auto broken = [chart] {
      for (QLegendMarker* marker : chart->legend()->markers())
        if (marker->label().startsWith(QStringLiteral("среднее значение")) && marker->label().contains(QStringLiteral("<br>")))
          return true;
      return false;
    };
    QTRY_VERIFY(broken());
  }

  // The integrand's formula with the numbers as typed, on the integrand
  // plot's title: the screen's minus for a negative number.
  void theIntegrandPlotShowsTheFormulaWithTheTypedNumbers_data() {
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("formula");
    QTest::newRow("trigquad") << QStringList{"K", "функция", "M"} << QStringList{"1", "sin", "0"}
                              << QStringLiteral("f(x) = 1·sin x + 0");
    QTest::newRow("trigquad, negative numbers") << QStringList{"K", "функция", "M"} << QStringList{"-2", "cos", " -0,5"}
                                                << QStringLiteral("f(x) = \u22122·cos x \u2212 0,5");
    QTest::newRow("fracquad") << QStringList{"K1", "K2", "M", "функция"} << QStringList{"1", "1", "0", "sin"}
                              << QStringLiteral("f(x) = 1·x / sin(1·x + 0)");
    QTest::newRow("fracquad, negative numbers") << QStringList{"K1", "K2", "M", "функция"}
                                                << QStringList{"3", "-1", "-2", "tg"}
                                                << QStringLiteral("f(x) = 3·x / tg(\u22121·x \u2212 2)");
    QTest::newRow("neither program's boxes") << QStringList{"A"} << QStringList{"0"} << QString();
  }
  void theIntegrandPlotShowsTheFormulaWithTheTypedNumbers() {
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, texts);
    QFETCH(QString, formula);
    PressReport report = SmoothReport();
    report.inputs.clear();
    for (qsizetype i = 0; i < boxes.size(); ++i) report.inputs.emplace_back(boxes[i], texts[i]);
    QCOMPARE(plots::IntegrandFormula(report), formula);
    if (formula.isEmpty()) return;
    // On the screen, whatever lines the title is broken into.
    const QString title = Shown(report).PlotChart("IntegrandPlot")->title();
    QCOMPARE(QString(title).replace(QStringLiteral("<br>"), QStringLiteral(" ")).left(formula.size()),
             formula.toHtmlEscaped());
  }

  // Where a plot has nothing to show, a sentence says why in its place.
  void aPlotWithNothingToShowSaysWhy() {
    const auto note = [](QChart* chart) {
      for (QGraphicsItem* item : chart->childItems())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text != nullptr && text->objectName() == QLatin1String("ChartNote"))
          return text->toPlainText();
      return QString();
    };
    window_ = std::make_unique<plots::EstimateWindow>(kComma);
    window_->Open();
    const QString nothingYet = QStringLiteral("Введите пределы и нажмите «Вычислить» в главном окне (или сдвиньте ползунок)");
    QCOMPARE(window_->Readout()->text(), nothingYet);
    for (const char* plot : {"IntegrandPlot", "ConvergencePlot", "ErrorPlot"}) QCOMPARE(note(window_->PlotChart(plot)), nothingYet);
    window_->ShowPress(PoleReport());
    QVERIFY(note(window_->PlotChart("IntegrandPlot")).isEmpty());
    QVERIFY(note(window_->PlotChart("ErrorPlot")).startsWith(QStringLiteral("Интеграл расходится")));
    window_->ShowPress(SmoothReport());
    QVERIFY(note(window_->PlotChart("ErrorPlot")).isEmpty());
  }

  void escapeClosesTheWindow() {
    Shown(SmoothReport());
    window_->HistoryTable()->setFocus();
    QTest::keyClick(window_->HistoryTable(), Qt::Key_Escape);
    QVERIFY(!window_->isVisible());
  }

  void theWindowKeepsItsSize() {
    Shown(SmoothReport()).resize(700, 640);
    window_->close();
    window_ = std::make_unique<plots::EstimateWindow>(kComma);
    window_->Open();
    QCOMPARE(window_->size(), QSize(700, 640));
  }

  // A settings file not of the window's making is not used, nor read past
  // its size; closing the window writes a good one in its place.
  void aSettingsFileNotOursIsIgnored_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("larger than a few KB, though it holds a geometry") << QStringLiteral("padded");
    QTest::newRow("a hundred megabytes") << QStringLiteral("huge");
    QTest::newRow("bytes that are no settings file") << QStringLiteral("garbage");
    QTest::newRow("a geometry smaller than the window can be") << QStringLiteral("tiny");
  }
  void aSettingsFileNotOursIsIgnored() {
    QFETCH(QString, kind);
    const QString file = plots::WindowSettingsFile();
    const QSize defaultSize = plots::EstimateWindow(kComma).size();
    Shown(SmoothReport()).resize(700, 640);
    window_->close();
    QFile settings(file);
    if (kind == QLatin1String("padded") || kind == QLatin1String("huge")) {
      QVERIFY(settings.open(QIODevice::Append));
      settings.write("\n[padding]\nfiller=" + QByteArray(5000, 'x') + "\n");
      if (kind == QLatin1String("huge")) QVERIFY(settings.resize(100 << 20));
    } else if (kind == QLatin1String("garbage")) {
      QVERIFY(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
      QByteArray bytes;
      for (int i = 0; i < 3000; ++i) bytes.append(static_cast<char>((i * 7919 + 13) % 251));
      settings.write(bytes);
    } else {
      QWidget small;
      small.resize(157, 524);
      small.show();
      QSettings(file, QSettings::IniFormat).setValue(QStringLiteral("estimateWindow/geometry"), small.saveGeometry());
    }
    settings.close();
    window_ = std::make_unique<plots::EstimateWindow>(kComma);
    window_->Open();
    QCOMPARE(window_->size(), defaultSize);
    window_->resize(720, 650);
    window_->close();
    QVERIFY(QFileInfo(file).size() <= plots::kMostSettingsBytes);
    window_ = std::make_unique<plots::EstimateWindow>(kComma);
    window_->Open();
    QCOMPARE(window_->size(), QSize(720, 650));
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  int failed = 0;
  {
    EstimateWindowTest test;
    failed += QTest::qExec(&test, argc, argv);
  }
  return failed;
}

#include "estimate_window_test.moc"
