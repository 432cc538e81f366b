// «Сравнить с предыдущим» in the «График и сходимость» window, on the
// offscreen platform, fed hand-made press reports: the grey series of the
// press shown before the latest one, which presses leave them there, the
// legend's two estimates, the axes that take both presses, the toggle kept
// with the settings, and an export that shows what the screen does.
#include <QAreaSeries>
#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QCheckBox>
#include <QFile>
#include <QLineSeries>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>
#include <optional>

#include "gui/press/press_report.h"
#include "plots/estimate_window.h"
#include "plots/window_settings.h"

namespace {

using gui::PressReport;
using gui::PressTrace;

const core::FormatSettings kComma{",", "\u00A0"};

// trigquad's K·sin x over [A, B] by N samples: its dots, its checkpoints
// at every power of two up to N settling on the estimate, its curve.
PressReport SinePress(double A, double B, std::int32_t N, double estimate, double K = 1.0) {
  PressReport r;
  r.inputs = {{"A", QString::number(A)}, {"B", QString::number(B)}, {"K", QString::number(K)}, {"M", "0"},
              {"функция", "sin"},        {"N", QString::number(N)}};
  r.summary.A = A;
  r.summary.B = B;
  r.summary.N = N;
  r.summary.estimate = estimate;
  r.summary.standardError = 0.01L;
  r.summary.seed = 7;
  auto trace = std::make_shared<PressTrace>();
  for (int i = 0; i < std::min(N, 400); ++i) {
    const double x = A + (B - A) * std::fmod(i * 0.6180339887498949, 1.0);
    trace->dots.push_back({x, K * std::sin(x)});
  }
  for (std::int64_t n = 1;; n = std::min<std::int64_t>(2 * n, N)) {
    trace->checkpoints.push_back({n, estimate + 0.3 / static_cast<double>(n), 0.5 / std::sqrt(static_cast<double>(n))});
    if (n == N) break;
  }
  trace->integrand = [K](double x) -> std::optional<double> { return K * std::sin(x); };
  r.trace = trace;
  return r;
}

int Count(QChart* chart, const char* objectName) {
  int found = 0;
  for (QAbstractSeries* series : chart->series()) found += series->objectName() == QLatin1String(objectName) ? 1 : 0;
  return found;
}

QString NameOf(QChart* chart, const char* objectName) {
  for (QAbstractSeries* series : chart->series())
    if (series->objectName() == QLatin1String(objectName)) return series->name();
  return QString();
}

std::pair<double, double> Range(QChart* chart, Qt::Orientation orientation) {
  const auto* axis = qobject_cast<QValueAxis*>(chart->axes(orientation).value(0));
  return axis != nullptr ? std::pair{axis->min(), axis->max()} : std::pair{0.0, 0.0};
}

const QString kCompareKey = QStringLiteral("estimateWindow/comparePrevious");

}  // namespace

class PreviousPressTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<plots::EstimateWindow> window_;

  // A window opened with the toggle as given, shown each of the presses.
  plots::EstimateWindow& Shown(bool compare, const std::vector<PressReport>& presses) {
    window_ = std::make_unique<plots::EstimateWindow>(kComma);
    window_->Open();
    if (!QTest::qWaitForWindowExposed(window_.get())) qFatal("the window did not come up");
    window_->CompareBox()->setChecked(compare);
    for (const PressReport& press : presses) window_->ShowPress(press);
    return *window_;
  }

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void cleanup() {
    window_.reset();
    plots::SaveWindowNumber(kCompareKey, 0);
  }

  // Grey only where there is a press before the latest and the toggle is on.
  void theGreySeriesFollowThePressesAndTheToggle_data() {
    QTest::addColumn<bool>("compare");
    QTest::addColumn<int>("presses");
    QTest::addColumn<bool>("cancelLast");
    QTest::addColumn<bool>("grey");
    QTest::newRow("two presses, on") << true << 2 << false << true;
    QTest::newRow("two presses, off") << false << 2 << false << false;
    QTest::newRow("one press, on") << true << 1 << false << false;
    QTest::newRow("a cancelled second press is not the latest") << true << 2 << true << false;
    QTest::newRow("three presses, on: one previous, not two") << true << 3 << false << true;
  }
  void theGreySeriesFollowThePressesAndTheToggle() {
    QFETCH(bool, compare);
    QFETCH(int, presses);
    QFETCH(bool, cancelLast);
    QFETCH(bool, grey);
    std::vector<PressReport> reports;
    for (int i = 0; i < presses; ++i) reports.push_back(SinePress(0, 3, 50 * (i + 1), 1.99));
    if (cancelLast) {
      reports.back().cancelled = true;
      reports.back().trace.reset();
    }
    Shown(compare, reports);
    QChart* integrand = window_->PlotChart(QStringLiteral("IntegrandPlot"));
    QChart* convergence = window_->PlotChart(QStringLiteral("ConvergencePlot"));
    QCOMPARE(Count(integrand, "PreviousCurve") > 0, grey);
    QCOMPARE(Count(integrand, "PreviousRectangle"), grey ? 1 : 0);
    QCOMPARE(Count(convergence, "PreviousRunning"), grey ? 1 : 0);
    for (QChart* chart : {integrand, convergence}) {
      QCOMPARE(Count(chart, "PreviousKey"), grey ? 1 : 0);
      // The current press is drawn as ever.
      QVERIFY(Count(chart, "IntegrandCurve") + Count(chart, "RunningEstimate") >= 1);
    }
  }

  // Both estimates as the window writes them, the previous one first; the
  // rectangle at the previous press's own mean height.
  void theLegendHoldsBothEstimates() {
    Shown(true, {SinePress(0, 3, 50, 0.46123), SinePress(0, 3, 10000, 1.98999)});
    for (const char* plot : {"IntegrandPlot", "ConvergencePlot"}) {
      QChart* chart = window_->PlotChart(QString::fromLatin1(plot));
      QCOMPARE(NameOf(chart, "PreviousKey"),
               QStringLiteral("предыдущее: 0,461 (N\u00A0=\u00A050), текущее: 1,990 (N\u00A0=\u00A010\u00A0000)"));
    }
    QChart* integrand = window_->PlotChart(QStringLiteral("IntegrandPlot"));
    for (QAbstractSeries* series : integrand->series()) {
      if (series->objectName() != QLatin1String("PreviousRectangle")) continue;
      const QList<QPointF> top = static_cast<QAreaSeries*>(series)->upperSeries()->points();
      QCOMPARE(top, (QList<QPointF>{{0.0, 0.46123 / 3}, {3.0, 0.46123 / 3}}));
    }
  }

  // The axes take both presses: the wider interval, the taller curve, the
  // larger N, whichever press has it.
  void theAxesCoverBothPresses_data() {
    QTest::addColumn<PressReport>("previous");
    QTest::addColumn<PressReport>("current");
    QTest::addColumn<double>("xLow");
    QTest::addColumn<double>("xHigh");
    QTest::addColumn<double>("yHigh");
    QTest::addColumn<double>("logN");
    QTest::newRow("the previous wider, taller, longer")
        << SinePress(-1, 4, 10000, 2.0, 5.0) << SinePress(1, 2, 50, 1.0) << -1.0 << 4.0 << 5.0 << 4.0;
    QTest::newRow("the current wider, taller, longer")
        << SinePress(1, 2, 50, 1.0) << SinePress(-1, 4, 10000, 2.0, 5.0) << -1.0 << 4.0 << 5.0 << 4.0;
  }
  void theAxesCoverBothPresses() {
    QFETCH(PressReport, previous);
    QFETCH(PressReport, current);
    QFETCH(double, xLow);
    QFETCH(double, xHigh);
    QFETCH(double, yHigh);
    QFETCH(double, logN);
    Shown(true, {previous, current});
    QChart* integrand = window_->PlotChart(QStringLiteral("IntegrandPlot"));
    const auto [x0, x1] = Range(integrand, Qt::Horizontal);
    QVERIFY2(x0 <= xLow && x1 >= xHigh, qPrintable(QStringLiteral("x %1…%2").arg(x0).arg(x1)));
    const auto [y0, y1] = Range(integrand, Qt::Vertical);
    QVERIFY2(y1 >= yHigh * 0.99, qPrintable(QStringLiteral("y …%1").arg(y1)));
    const auto [n0, n1] = Range(window_->PlotChart(QStringLiteral("ConvergencePlot")), Qt::Horizontal);
    QVERIFY2(n1 >= logN, qPrintable(QStringLiteral("log n …%1").arg(n1)));
  }

  // The toggle redraws the plots at once and is read back by the next window.
  void theToggleRedrawsAndIsRemembered() {
    Shown(false, {SinePress(0, 3, 50, 1.9), SinePress(0, 3, 1000, 1.99)});
    QCOMPARE(Count(window_->PlotChart(QStringLiteral("IntegrandPlot")), "PreviousCurve"), 0);
    window_->CompareBox()->click();
    QVERIFY(Count(window_->PlotChart(QStringLiteral("IntegrandPlot")), "PreviousCurve") > 0);
    window_ = std::make_unique<plots::EstimateWindow>(kComma);
    QVERIFY(window_->CompareBox()->isChecked());
    window_->CompareBox()->click();
    window_ = std::make_unique<plots::EstimateWindow>(kComma);
    QVERIFY(!window_->CompareBox()->isChecked());
  }

  // A saved plot shows the grey press where the screen does, and only then.
  void anExportShowsWhatTheScreenShows_data() {
    QTest::addColumn<bool>("compare");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
  }
  void anExportShowsWhatTheScreenShows() {
    QFETCH(bool, compare);
    Shown(compare, {SinePress(0, 3, 50, 0.46123), SinePress(0, 3, 1000, 1.99)});
    QTemporaryDir dir;
    QVERIFY(window_->SavePlots(dir.filePath("g.svg")));
    for (const char* file : {"g-функция.svg", "g-сходимость.svg"}) {
      QFile svg(dir.filePath(QString::fromUtf8(file)));
      QVERIFY(svg.open(QIODevice::ReadOnly));
      const QString drawn = QString::fromUtf8(svg.readAll());
      QCOMPARE(drawn.contains(QStringLiteral("stroke=\"#8c8c8c\"")), compare);
      QCOMPARE(drawn.contains(QStringLiteral("предыдущее: 0,461")), compare);
    }
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  PreviousPressTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "previous_press_test.moc"
