// The integrand plot's samples at every N: a fixed subset of at most 300
// drawn, the captions that say so, the density band under the axis clear of
// every text, the «Прямоугольники» view's bars, and the view remembered and
// exported. Driven through the real window on the offscreen platform.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <memory>

#include "plots/chart_parts.h"
#include "plots/estimate_window.h"
#include "plots/sample_marks.h"
#include "plots/window_settings.h"

namespace {

using gui::PressReport;
using gui::PressTrace;

const core::FormatSettings kComma{",", "\u00A0"};
const QString kViewKey = QStringLiteral("estimateWindow/samplesView");
// The most samples a press's trace keeps (gui/press/press_report.h).
constexpr std::int32_t kMostTraced = 4000;

// trigquad's 1·sin x + 0 over [0, 3] with N samples, its trace holding up
// to 4000 of them spread without pattern.
PressReport SineReport(std::int32_t N) {
  PressReport r;
  r.inputs = {{"A", "0"}, {"B", "3"}, {"K", "1"}, {"M", "0"}, {"функция", "sin"}, {"N", QString::number(N)}};
  r.numbers = {{"A", 0.0}, {"B", 3.0}, {"K", 1.0}, {"M", 0.0}, {"N", N}};
  r.summary.A = 0;
  r.summary.B = 3;
  r.summary.N = N;
  r.summary.seed = 7;
  r.summary.estimate = 1.98999;
  r.summary.standardError = 0.01L;
  r.answerText = "1,98999";
  auto trace = std::make_shared<PressTrace>();
  for (int i = 0; i < std::min(N, kMostTraced); ++i) {
    const double x = 3.0 * std::fmod(i * 0.6180339887498949, 1.0);
    trace->dots.push_back({x, std::sin(x)});
  }
  trace->checkpoints = {{1, 2.0, std::nullopt}, {N, 1.98999, 0.02}};
  trace->integrand = [](double x) -> std::optional<double> { return std::sin(x); };
  r.trace = trace;
  return r;
}

plots::SampleMarks* MarksOf(QChart* chart) {
  for (QGraphicsItem* item : chart->childItems())
    if (auto* marks = dynamic_cast<plots::SampleMarks*>(item)) return marks;
  return nullptr;
}

QString SeriesName(QChart* chart, const char* objectName) {
  for (QAbstractSeries* series : chart->series())
    if (series->objectName() == QLatin1String(objectName)) return series->name();
  return QString();
}

}  // namespace

class SampleMarksTest : public QObject {
  Q_OBJECT

  std::unique_ptr<plots::EstimateWindow> window_;

  QChart* Shown(const PressReport& report) {
    window_ = std::make_unique<plots::EstimateWindow>(kComma);
    window_->ShowPress(report);
    window_->Open();
    if (!QTest::qWaitForWindowExposed(window_.get())) qFatal("the window did not come up");
    return window_->PlotChart("IntegrandPlot");
  }

  void Choose(const char* button) {
    auto* choice = window_->findChild<QRadioButton*>(QString::fromUtf8(button));
    QVERIFY(choice != nullptr);
    QTest::mouseClick(choice, Qt::LeftButton);
    QVERIFY(choice->isChecked());
  }

  static void ForgetView() { QSettings(plots::WindowSettingsFile(), QSettings::IniFormat).remove(kViewKey); }

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void init() { ForgetView(); }
  void cleanup() {
    window_.reset();
    ForgetView();
  }

  // At most 300 drawn, always the same ones for a count, and the captions
  // naming the press's N (the band's, the trace's count too).
  void aSubsetOfThreeHundredIsShownAndSaid_data() {
    QTest::addColumn<int>("N");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<QString>("band");
    QTest::newRow("50: every one") << 50 << QStringLiteral("случайные точки: 50") << QString();
    QTest::newRow("300: every one") << 300 << QStringLiteral("случайные точки: 300") << QString();
    QTest::newRow("301: a subset") << 301 << QStringLiteral("случайные точки: показаны 300 из 301")
                                   << QStringLiteral("плотность точек вдоль x: все 301");
    QTest::newRow("10 000: of the trace's 4 000")
        << 10000 << QStringLiteral("случайные точки: показаны 300 из 10\u00A0000")
        << QStringLiteral("плотность точек вдоль x: 4\u00A0000 из 10\u00A0000");
    QTest::newRow("10^6") << 1000000 << QStringLiteral("случайные точки: показаны 300 из 1\u00A0000\u00A0000")
                          << QStringLiteral("плотность точек вдоль x: 4\u00A0000 из 1\u00A0000\u00A0000");
  }
  void aSubsetOfThreeHundredIsShownAndSaid() {
    QFETCH(int, N);
    QFETCH(QString, marks);
    QFETCH(QString, band);
    const auto traced = static_cast<std::size_t>(std::min(N, kMostTraced));
    const std::vector<std::size_t> shown = plots::ShownSamples(traced);
    QCOMPARE(shown.size(), std::min<std::size_t>(traced, plots::kMostShown));
    QVERIFY(std::adjacent_find(shown.begin(), shown.end(), std::greater_equal<>()) == shown.end());
    QVERIFY(shown.back() < traced);
    QCOMPARE(plots::ShownSamples(traced), shown);
    // A subset from the whole trace, not its first 300.
    if (traced > plots::kMostShown) QVERIFY(shown.back() >= plots::kMostShown);

    QChart* chart = Shown(SineReport(N));
    plots::SampleMarks* drawn = MarksOf(chart);
    QVERIFY(drawn != nullptr);
    QCOMPARE(drawn->DrawnCount(), shown.size());
    QCOMPARE(SeriesName(chart, "SampleMarksKey"), marks);
    QCOMPARE(drawn->BandCaption(), band);
    QCOMPARE(drawn->BandRect().isEmpty(), band.isEmpty());
    // A screen reader hears it too.
    const QString described = window_->findChild<QChartView*>(QStringLiteral("IntegrandPlot"))->accessibleDescription();
    QCOMPARE(described.contains(QStringLiteral("из них на графике 300, под осью полоса плотности всех")), !band.isEmpty());
  }

  // The band under the plot area, clear of every text on the chart (the
  // axes' ticks and titles, the legend's labels), at any size of the texts.
  void theBandIsUnderTheAxisClearOfTheTexts_data() {
    QTest::addColumn<int>("step");
    QTest::newRow("the opening size") << 0;
    QTest::newRow("the largest") << plots::kLargestChartStep;
    QTest::newRow("the smallest") << plots::kSmallestChartStep;
  }
  void theBandIsUnderTheAxisClearOfTheTexts() {
    QFETCH(int, step);
    QChart* chart = Shown(SineReport(10000));
    window_->SetChartSizeStep(step);
    window_->resize(900, 1000);
    const auto clear = [&] {
      plots::SampleMarks* marks = MarksOf(chart);
      const QRectF band = marks->BandRect();
      if (band.top() < chart->plotArea().bottom() || !chart->rect().contains(band)) return false;
      // The band and its caption's line.
      const QRectF room(band.left(), band.top(), band.width(), marks->boundingRect().bottom() - 4 - band.top());
      int zeros = 0;
      for (QGraphicsItem* item : chart->scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (text == nullptr || !text->isVisible() || text->toPlainText().isEmpty()) continue;
        if (text->toPlainText() == QStringLiteral("0")) ++zeros;
        if (chart->mapRectFromScene(text->sceneBoundingRect()).intersects(room)) return false;
      }
      // The 0 ticks of both axes were among those looked at.
      return zeros >= 2;
    };
    QTRY_VERIFY(clear());
  }

  // «Прямоугольники»: a bar of width (B − A)/N at each sample drawn, as high
  // as f(xᵢ), at least a device pixel wide; the curve and the mean-value
  // rectangle still there.
  void theRectanglesAreWideByTheCount_data() {
    QTest::addColumn<int>("N");
    QTest::addColumn<double>("pixelRatio");
    QTest::addColumn<QString>("caption");
    QTest::newRow("20, each one") << 20 << 1.0 << QStringLiteral("прямоугольники ширины (B − A)/N: 20");
    QTest::newRow("10 000, a pixel wide") << 10000 << 1.0
                                          << QStringLiteral("прямоугольники ширины (B − A)/N: показаны 300 из 10\u00A0000");
    QTest::newRow("10 000, a device pixel at scale 2") << 10000 << 2.0 << QString();
  }
  void theRectanglesAreWideByTheCount() {
    QFETCH(int, N);
    QFETCH(double, pixelRatio);
    QFETCH(QString, caption);
    const PressReport report = SineReport(N);
    Shown(report);
    Choose("SamplesAsRectangles");
    QChart* chart = window_->PlotChart("IntegrandPlot");
    plots::SampleMarks* marks = MarksOf(chart);
    QCOMPARE(marks->View(), plots::SamplesView::kRectangles);
    if (!caption.isEmpty()) QCOMPARE(SeriesName(chart, "SampleMarksKey"), caption);
    QVERIFY(!SeriesName(chart, "MeanRectangle").isEmpty());
    QVERIFY(!SeriesName(chart, "IntegrandCurve").isEmpty());

    const auto* x = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(0));
    const auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
    const QRectF area = chart->plotArea();
    const double perX = area.width() / (x->max() - x->min());
    const double perY = area.height() / (y->max() - y->min());
    const double wide = std::max(3.0 / N * perX, 1.0 / pixelRatio);
    const std::vector<QRectF> bars = marks->BarRects(pixelRatio);
    QCOMPARE(bars.size(), std::min<std::size_t>(static_cast<std::size_t>(N), plots::kMostShown));
    std::vector<PressTrace::Dot> shown;
    for (const std::size_t i : plots::ShownSamples(report.trace->dots.size())) shown.push_back(report.trace->dots[i]);
    for (std::size_t i = 0; i < bars.size(); ++i) {
      const QRectF& bar = bars[i];
      // A bar cut at A or B is narrower, never wider.
      const bool cut = bar.left() <= area.left() + 1e-6 || bar.right() >= area.right() - 1e-6;
      QVERIFY2(cut ? bar.width() <= wide + 1e-6 : std::fabs(bar.width() - wide) < 1e-6, qPrintable(QString::number(i)));
      QVERIFY(std::fabs(bar.height() - shown[i].y * perY) < 1e-6);
      QVERIFY(std::fabs(bar.bottom() - chart->mapToPosition(QPointF(0, 0)).y()) < 1e-6);
    }
  }

  // On the way of Tab the choice comes after «Сохранить график…», which
  // stays the next stop after the plots, and before the plots come again.
  void theChoiceIsTabbedToAfterTheSaveButton() {
    Shown(SineReport(20));
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    window_->findChild<QChartView*>(QStringLiteral("ErrorPlot"))->setFocus();
    QTRY_VERIFY(window_->findChild<QChartView*>(QStringLiteral("ErrorPlot"))->hasFocus());
    QStringList stops;
    for (int i = 0; i < 12 && !stops.contains(QStringLiteral("IntegrandPlot")); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      stops << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(stops.value(0), QStringLiteral("SavePlotsButton"));
    QVERIFY2(stops.contains(QStringLiteral("SamplesAsPoints")), qPrintable(stops.join(QLatin1Char(' '))));
  }

  // The view chosen stays for the next window, and the files saved show it.
  void theViewChosenIsRememberedAndSaved() {
    Shown(SineReport(20));
    QVERIFY(window_->findChild<QRadioButton*>(QStringLiteral("SamplesAsPoints"))->isChecked());
    QCOMPARE(MarksOf(window_->PlotChart("IntegrandPlot"))->View(), plots::SamplesView::kPoints);
    // The file's bars in their translucent fill, which the points view has
    // not, and its legend saying what they are.
    QTemporaryDir folder;
    const auto drawnWithBars = [&](const QString& name) {
      if (!window_->SavePlots(folder.filePath(name + QStringLiteral(".svg")))) return false;
      QFile file(folder.filePath(name + QStringLiteral("-функция.svg")));
      if (!file.open(QIODevice::ReadOnly)) return false;
      const QByteArray svg = file.readAll();
      QXmlStreamReader xml(svg);
      QString texts;
      while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text")) texts += xml.readElementText();
      const bool bars = svg.contains("fill=\"#e07b00\" fill-opacity=\"0.27451\"");
      return bars && texts.contains(QStringLiteral("прямоугольники ширины (B − A)/N: 20"));
    };
    QVERIFY(!drawnWithBars(QStringLiteral("points")));
    Choose("SamplesAsRectangles");
    QCOMPARE(MarksOf(window_->PlotChart("IntegrandPlot"))->View(), plots::SamplesView::kRectangles);
    QVERIFY(drawnWithBars(QStringLiteral("rectangles")));
    window_->close();

    QChart* chart = Shown(SineReport(20));
    QVERIFY(window_->findChild<QRadioButton*>(QStringLiteral("SamplesAsRectangles"))->isChecked());
    QCOMPARE(MarksOf(chart)->View(), plots::SamplesView::kRectangles);
    Choose("SamplesAsPoints");
    QCOMPARE(plots::ReadWindowNumber(kViewKey, 0, 1, -1), 0);
  }
};

QTEST_MAIN(SampleMarksTest)
#include "sample_marks_test.moc"
