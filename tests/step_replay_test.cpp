// «▶ По шагам»: the replay's steps and what it shows at n, made from a
// hand-made press's trace; its clock; and the bar over the plots of the real
// «График и сходимость» window on the offscreen platform: the sticks, the
// rectangle's height and the running line at n, the end, a new press, a
// trace that holds every 3rd sample, and the keys.
#include "plots/replay_bar.h"
#include "plots/step_replay.h"

#include <QAreaSeries>
#include <QChart>
#include <QLineSeries>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <cmath>
#include <memory>
#include <vector>

#include "gui/press/press_report.h"
#include "plots/estimate_window.h"
#include "plots/sample_marks.h"

namespace {

using gui::PressReport;
using gui::PressTrace;

const core::FormatSettings kComma{",", "\u00A0"};

// The counts the press takes its running estimate at, up to N.
std::vector<std::int64_t> CheckpointCounts(std::int64_t N) {
  std::vector<std::int64_t> counts;
  for (int k = 0;; ++k) {
    const auto n = std::min<std::int64_t>(std::llround(std::pow(10.0, k / 10.0)), N);
    if (counts.empty() || n > counts.back()) counts.push_back(n);
    if (n == N) return counts;
  }
}

PressReport Press(double A, double B, std::int32_t N) {
  PressReport r;
  r.inputs = {{"A", QString::number(A)}, {"B", QString::number(B)}, {"K", "25"}, {"M", "0"},
              {"функция", "x"},           {"N", QString::number(N)}};
  r.summary.A = A;
  r.summary.B = B;
  r.summary.N = N;
  auto trace = std::make_shared<PressTrace>();
  trace->integrand = [](double x) -> std::optional<double> { return 25 * x; };
  r.trace = trace;
  return r;
}

// f(x) = 25x over [0, 2], N = 50, every sample in the trace: sample i at
// x = i/25, its summand i, so that the first n have the mean (n + 1)/2 and
// the estimate n + 1. The press's answer is a hair off 51, as a sum added
// in another order may be: the last frame must show the press's.
PressReport ExactPress() {
  PressReport r = Press(0, 2, 50);
  auto trace = std::make_shared<PressTrace>(*r.trace);
  for (int i = 1; i <= 50; ++i) trace->dots.push_back({i / 25.0, static_cast<double>(i)});
  for (const std::int64_t n : CheckpointCounts(50)) trace->checkpoints.push_back({n, static_cast<double>(n) + 1.0, 1.0});
  r.trace = trace;
  r.summary.estimate = std::nextafter(51.0, 52.0);
  return r;
}

// N = 10 000 over [0, 2]: the trace holds samples 3, 6, …, 9 999, and the
// press's running estimate 1 + 1/n at its checkpoints.
PressReport SampledPress() {
  PressReport r = Press(0, 2, 10000);
  auto trace = std::make_shared<PressTrace>(*r.trace);
  for (int i = 1; i <= 3333; ++i) trace->dots.push_back({std::fmod(i * 0.618, 1.0) * 2, 10.0 + (i % 7)});
  for (const std::int64_t n : CheckpointCounts(10000)) trace->checkpoints.push_back({n, 1.0 + 1.0 / static_cast<double>(n), 0.5});
  r.trace = trace;
  r.summary.estimate = 1.0001;
  return r;
}

// To the bit, which QCOMPARE's doubles are not; says both where they differ.
bool Bitwise(double actual, double expected) {
  if (actual == expected) return true;
  qWarning("%.17g is not %.17g", actual, expected);
  return false;
}

// The n of each Show a replay sends while `act` runs.
QList<std::int64_t> Shown(plots::StepReplay& replay, const std::function<void()>& act) {
  QList<std::int64_t> shown;
  const auto connection = QObject::connect(&replay, &plots::StepReplay::Show, [&](std::int64_t n) { shown.append(n); });
  act();
  QObject::disconnect(connection);
  return shown;
}

template <typename Series>
Series* SeriesNamed(QChart* chart, const char* name) {
  for (QAbstractSeries* series : chart->series())
    if (series->objectName() == QLatin1String(name)) return qobject_cast<Series*>(series);
  return nullptr;
}

plots::SampleMarks* MarksOf(QChart* chart) {
  for (QGraphicsItem* item : chart->childItems())
    if (auto* marks = dynamic_cast<plots::SampleMarks*>(item)) return marks;
  return nullptr;
}

double RectangleHeight(QChart* chart) {
  return SeriesNamed<QAreaSeries>(chart, "MeanRectangle")->upperSeries()->points().value(0).y();
}

}  // namespace

class StepReplayTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<plots::EstimateWindow> window_;

  plots::ReplayBar& BarShowing(const PressReport& report) {
    window_ = std::make_unique<plots::EstimateWindow>(kComma);
    window_->ShowPress(report);
    window_->Open();
    if (!QTest::qWaitForWindowExposed(window_.get())) qFatal("the window did not come up");
    window_->PlotChart(QStringLiteral("IntegrandPlot"));
    return *window_->findChild<plots::ReplayBar*>(QStringLiteral("ReplayBar"));
  }
  QChart* Integrand() { return window_->PlotChart(QStringLiteral("IntegrandPlot")); }
  QChart* Convergence() { return window_->PlotChart(QStringLiteral("ConvergencePlot")); }
  QPushButton* ButtonOf(const char* name) { return window_->findChild<QPushButton*>(QString::fromLatin1(name)); }

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void cleanup() { window_.reset(); }

  void theStepsGoOneTwoFive_data() {
    QTest::addColumn<qint64>("step");
    QTest::addColumn<qint64>("next");
    QTest::addColumn<qint64>("previous");
    QTest::newRow("one") << qint64{1} << qint64{2} << qint64{1};
    QTest::newRow("two") << qint64{2} << qint64{5} << qint64{1};
    QTest::newRow("five") << qint64{5} << qint64{10} << qint64{2};
    QTest::newRow("ten") << qint64{10} << qint64{20} << qint64{5};
    QTest::newRow("fifty") << qint64{50} << qint64{100} << qint64{20};
    QTest::newRow("a hundred thousand") << qint64{100000} << qint64{200000} << qint64{50000};
  }
  void theStepsGoOneTwoFive() {
    QFETCH(qint64, step);
    QFETCH(qint64, next);
    QFETCH(qint64, previous);
    QCOMPARE(plots::NextStepSize(step), next);
    QCOMPARE(plots::PreviousStepSize(step), previous);
  }

  void theFirstStepShowsTheSamplesInAHundredFrames_data() {
    QTest::addColumn<qint64>("N");
    QTest::addColumn<qint64>("step");
    QTest::newRow("one sample") << qint64{1} << qint64{1};
    QTest::newRow("50") << qint64{50} << qint64{1};
    QTest::newRow("101") << qint64{101} << qint64{2};
    QTest::newRow("500") << qint64{500} << qint64{5};
    QTest::newRow("10 000") << qint64{10000} << qint64{100};
    QTest::newRow("10^7") << qint64{10000000} << qint64{100000};
  }
  void theFirstStepShowsTheSamplesInAHundredFrames() {
    QFETCH(qint64, N);
    QFETCH(qint64, step);
    QCOMPARE(plots::FirstStepSize(N), step);
  }

  // Every sample in the trace: the estimate of exactly the first n, and
  // the press's own at N.
  void anExactTraceGivesTheMeanOfTheFirstN_data() {
    QTest::addColumn<qint64>("n");
    QTest::addColumn<double>("estimate");
    QTest::addColumn<qulonglong>("dots");
    QTest::newRow("the first") << qint64{1} << 2.0 << qulonglong{1};
    QTest::newRow("12 of 50") << qint64{12} << 13.0 << qulonglong{12};
    QTest::newRow("all but one") << qint64{49} << 50.0 << qulonglong{49};
    QTest::newRow("N: the press's answer") << qint64{50} << std::nextafter(51.0, 52.0) << qulonglong{50};
  }
  void anExactTraceGivesTheMeanOfTheFirstN() {
    QFETCH(qint64, n);
    QFETCH(double, estimate);
    QFETCH(qulonglong, dots);
    const plots::ReplayPlan plan(ExactPress());
    QVERIFY(plan.Exact());
    QCOMPARE(plan.Stride(), 1);
    QCOMPARE(plan.DotsUpTo(n), dots);
    QVERIFY(Bitwise(plan.EstimateAt(n).value(), estimate));
    QVERIFY(Bitwise(plan.MeanHeightAt(n).value(), estimate / 2));
    QVERIFY(!plan.EstimateAt(0));
  }

  // Every 3rd sample: the press's running estimate at the last checkpoint
  // not beyond n, never one of the replay's own.
  void aSampledTraceFollowsTheCheckpoints_data() {
    QTest::addColumn<qint64>("n");
    QTest::addColumn<double>("estimate");
    QTest::addColumn<qulonglong>("dots");
    QTest::newRow("on a checkpoint") << qint64{8} << 1.0 + 1.0 / 8 << qulonglong{2};
    QTest::newRow("between two") << qint64{600} << 1.0 + 1.0 / 501 << qulonglong{200};
    QTest::newRow("N: the press's answer") << qint64{10000} << 1.0001 << qulonglong{3333};
  }
  void aSampledTraceFollowsTheCheckpoints() {
    QFETCH(qint64, n);
    QFETCH(double, estimate);
    QFETCH(qulonglong, dots);
    const plots::ReplayPlan plan(SampledPress());
    QVERIFY(!plan.Exact());
    QCOMPARE(plan.Stride(), 3);
    QCOMPARE(plan.DotsUpTo(n), dots);
    QVERIFY(Bitwise(plan.EstimateAt(n).value(), estimate));
  }

  // Frame by frame, by the step, to N and no further.
  void theClockStepsBySamplesAFrame_data() {
    QTest::addColumn<int>("faster");
    QTest::addColumn<QList<std::int64_t>>("shown");
    QTest::newRow("1 a frame") << 0 << QList<std::int64_t>{0, 1, 2, 3};
    QTest::newRow("2 a frame") << 1 << QList<std::int64_t>{0, 2, 4, 6};
    QTest::newRow("5 a frame") << 2 << QList<std::int64_t>{0, 5, 10, 15};
    QTest::newRow("10 a frame: the last short") << 3 << QList<std::int64_t>{0, 10, 20, 23};
  }
  void theClockStepsBySamplesAFrame() {
    QFETCH(int, faster);
    QFETCH(QList<std::int64_t>, shown);
    plots::StepReplay replay;
    replay.Load(23);
    for (int i = 0; i < faster; ++i) replay.Faster();
    QSignalSpy ended(&replay, &plots::StepReplay::Ended);
    const QList<std::int64_t> seen = Shown(replay, [&] {
      replay.Step();
      replay.Advance();
      replay.Advance();
    });
    QCOMPARE(seen, shown);
    QCOMPARE(ended.count(), shown.back() == 23 ? 1 : 0);
    QCOMPARE(replay.Running(), shown.back() != 23);
    QVERIFY(!replay.Playing());
  }

  // Pause holds n; one step is one frame, paused; «В конец» is N, ended;
  // a stop ends once; a replay played runs to its end on its own.
  void pauseStepToTheEndAndStop() {
    plots::StepReplay replay;
    replay.Load(5);
    QSignalSpy ended(&replay, &plots::StepReplay::Ended);
    replay.Play();
    QVERIFY(replay.Playing());
    QTRY_VERIFY_WITH_TIMEOUT(ended.count() == 1, 5000);
    QCOMPARE(replay.At(), 5);
    QVERIFY(!replay.Running() && !replay.Playing());

    replay.Play();
    QCOMPARE(replay.At(), 0);
    replay.Pause();
    QVERIFY(!replay.Playing() && replay.Running());
    const std::int64_t held = replay.At();
    QTest::qWait(3 * plots::StepReplay::kFrameMilliseconds);
    QCOMPARE(replay.At(), held);
    QCOMPARE(Shown(replay, [&] { replay.Step(); }), QList<std::int64_t>{held + 1});
    QVERIFY(!replay.Playing());
    QCOMPARE(Shown(replay, [&] { replay.ToEnd(); }), QList<std::int64_t>{5});
    QCOMPARE(ended.count(), 2);

    replay.Step();
    replay.Stop();
    replay.Stop();
    QCOMPARE(ended.count(), 3);
    QVERIFY(!replay.Running());
  }

  // n = 12 of 50 on the window's plots, then «В конец»: the plots whole again.
  void theWindowShowsTheReplayAtNAndWholeAtTheEnd() {
    const PressReport press = ExactPress();
    plots::ReplayBar& bar = BarShowing(press);
    QCOMPARE(bar.Replay().StepSize(), 1);
    for (int i = 0; i < 12; ++i) ButtonOf("ReplayStepButton")->click();
    QCOMPARE(bar.Readout()->text(), QStringLiteral("n\u00A0=\u00A012 из 50, оценка 13"));
    QCOMPARE(RectangleHeight(Integrand()), 6.5);
    QCOMPARE(SeriesNamed<QXYSeries>(Integrand(), "SampleDots")->count(), 12);
    QCOMPARE(SeriesNamed<QXYSeries>(Integrand(), "SampleDots")->points().back().x(), 12 / 25.0);
    QCOMPARE(MarksOf(Integrand())->Shown(), std::size_t{12});
    // Checkpoints 1, 2, 3, 4, 5, 6, 8, 10: the line stops at the last of them.
    const QList<QPointF> running = SeriesNamed<QLineSeries>(Convergence(), "RunningEstimate")->points();
    QCOMPARE(running.size(), 8);
    QCOMPARE(running.back(), QPointF(1.0, 11.0));

    ButtonOf("ReplayEndButton")->click();
    QVERIFY(!bar.Replay().Running());
    QCOMPARE(bar.Readout()->text(), QStringLiteral("n\u00A0=\u00A050 из 50, оценка 51"));
    QVERIFY(Bitwise(RectangleHeight(Integrand()), press.summary.estimate / 2));
    QCOMPARE(SeriesNamed<QXYSeries>(Integrand(), "SampleDots")->count(), 50);
    QCOMPARE(MarksOf(Integrand())->Shown(), std::size_t{50});
    QCOMPARE(SeriesNamed<QLineSeries>(Convergence(), "RunningEstimate")->count(),
             static_cast<qsizetype>(press.trace->checkpoints.size()));
  }

  // A press while a replay plays: it stops, and the new press is drawn whole.
  void aNewPressStopsTheReplay() {
    plots::ReplayBar& bar = BarShowing(ExactPress());
    ButtonOf("ReplayPlayButton")->click();
    QVERIFY(bar.Replay().Playing());
    QCOMPARE(ButtonOf("ReplayPlayButton")->text(), QStringLiteral("❚❚ Пауза"));
    const PressReport next = SampledPress();
    window_->ShowPress(next);
    QVERIFY(!bar.Replay().Running() && !bar.Replay().Playing());
    QCOMPARE(ButtonOf("ReplayPlayButton")->text(), QStringLiteral("▶ По шагам"));
    QVERIFY(bar.Readout()->text().isEmpty());
    QTRY_COMPARE(MarksOf(Integrand())->Shown(), std::size_t{3333});
    QCOMPARE(RectangleHeight(Integrand()), next.summary.estimate / 2);
    QTest::qWait(3 * plots::StepReplay::kFrameMilliseconds);
    QCOMPARE(MarksOf(Integrand())->Shown(), std::size_t{3333});
  }

  // Every 3rd sample held: the rectangle at the press's checkpoint, and the
  // readout says which samples show.
  void aSampledPressFollowsTheCheckpointsOnThePlots() {
    plots::ReplayBar& bar = BarShowing(SampledPress());
    QCOMPARE(bar.Replay().StepSize(), 100);
    for (int i = 0; i < 6; ++i) ButtonOf("ReplayStepButton")->click();
    QCOMPARE(bar.Readout()->text(), QStringLiteral("n\u00A0=\u00A0600 из 10\u00A0000, оценка 1,002 · каждая 3-я выборка"));
    QCOMPARE(RectangleHeight(Integrand()), (1.0 + 1.0 / 501) / 2);
    QCOMPARE(MarksOf(Integrand())->Shown(), std::size_t{200});
  }

  // The controls by keyboard: named, Tab stops; Space plays or pauses from
  // any of them, Enter presses the focused one; faster and slower keep to
  // the row's ends.
  void theControlsByKeyboard() {
    plots::ReplayBar& bar = BarShowing(ExactPress());
    for (const char* name :
         {"ReplayPlayButton", "ReplayStepButton", "ReplaySlowerButton", "ReplayFasterButton", "ReplayEndButton"}) {
      QPushButton* button = ButtonOf(name);
      QVERIFY2(!button->accessibleName().isEmpty(), name);
      QVERIFY2(button->focusPolicy() & Qt::TabFocus, name);
    }
    // After the page's own stops: the plots, then «Сохранить график…».
    QStringList chain;
    for (QWidget* at = ButtonOf("SavePlotsButton")->nextInFocusChain(); chain.size() < 5; at = at->nextInFocusChain())
      if (at->focusPolicy() & Qt::TabFocus) chain.append(at->objectName());
    QCOMPARE(chain, (QStringList{"ReplayPlayButton", "ReplayStepButton", "ReplaySlowerButton", "ReplayFasterButton",
                                 "ReplayEndButton"}));
    QVERIFY(!ButtonOf("ReplaySlowerButton")->isEnabled());
    QVERIFY(!ButtonOf("ReplayEndButton")->isEnabled());
    QPushButton* step = ButtonOf("ReplayStepButton");
    QTest::keyClick(step, Qt::Key_Return);
    QCOMPARE(bar.Replay().At(), 1);
    QVERIFY(!bar.Replay().Playing());
    QTest::keyClick(step, Qt::Key_Space);
    QVERIFY(bar.Replay().Playing());
    QTest::keyClick(ButtonOf("ReplayFasterButton"), Qt::Key_Space);
    QVERIFY(!bar.Replay().Playing());
    for (int i = 0; i < 10; ++i) QTest::keyClick(ButtonOf("ReplayFasterButton"), Qt::Key_Return);
    QCOMPARE(bar.Replay().StepSize(), 50);
    QVERIFY(!ButtonOf("ReplayFasterButton")->isEnabled());
    QCOMPARE(window_->findChild<QLabel*>(QStringLiteral("ReplaySpeed"))->text(), QStringLiteral("выборок за кадр: 50"));
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  StepReplayTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "step_replay_test.moc"
