// The «График и сходимость» window as a real main window uses it, on the
// offscreen platform: what a press hands it (the inputs as typed, N, the
// seed, the checkpoints, the press's own samples), what leaves it as it was
// (an error, a cancel), a history row's repeat with its seed, and the ways
// the main window opens it. Built once per program, from the description of
// its window.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QMessageBox>
#include <QPointF>
#include <QProgressDialog>
#include <QPushButton>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/sum/random_source.h"
#include "form_fixture.h"
#include "forms/form_description.h"
#include "gui/shell/estimate_link.h"
#include "plots/estimate_window.h"
#include "plots/experiment_tab.h"
#include "plots/press_history.h"
#include "gui/press/press_report.h"
#include "platform/tick_count.h"

using gui::PressReport;
using gui_test::FormUnderTest;
using gui_test::PressTexts;

namespace {

// Russian separators, injected.
const core::FormatSettings kComma{",", "\u00A0"};

// Long enough for a press that a repeat might start to show.
constexpr int kSettleMs = 300;

const QString kRepeat = QStringLiteral("Повторить с тем же зерном");

// `texts` with the box of `shortName` holding `text` instead.
PressTexts With(PressTexts texts, const char* shortName, const QString& text) {
  texts[FormUnderTest().InputIndex(QLatin1String(shortName))] = text;
  return texts;
}

QString Text(const PressTexts& texts, const char* shortName) {
  return texts[FormUnderTest().InputIndex(QLatin1String(shortName))];
}

// The inputs as the window's history should hold them: its headers, in its
// order, with the texts as typed.
std::vector<std::pair<QString, QString>> Shown(const PressTexts& texts) {
  std::vector<std::pair<QString, QString>> shown;
  for (const gui_test::ShownInput& input : FormUnderTest().shownInputs)
    shown.emplace_back(input.header, texts[FormUnderTest().InputIndex(input.shortName)]);
  return shown;
}

template <typename Series>
Series* SeriesNamed(QChart* chart, const char* name) {
  for (QAbstractSeries* series : chart->series())
    if (series->objectName() == QLatin1String(name)) return qobject_cast<Series*>(series);
  return nullptr;
}

// The action of `menu` with this text, or null.
QAction* ActionNamed(const QMenu& menu, const QString& text) {
  for (QAction* action : menu.actions())
    if (action->text() == text) return action;
  return nullptr;
}

// Runs `onPaint` at each paint of the widget it watches.
class PaintWatch final : public QObject {
 public:
  PaintWatch(QWidget* watched, std::function<void()> onPaint) : QObject(watched), onPaint_(std::move(onPaint)) {
    watched->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) onPaint_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> onPaint_;
};

}  // namespace

class EstimateLinkTest : public QObject {
  Q_OBJECT

 private:
  gui_test::FormFixture fixture_{FormUnderTest()};

  // The form's estimate window: a top-level window of its own, the only one
  // while one form lives.
  static plots::EstimateWindow* Window() {
    plots::EstimateWindow* found = nullptr;
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* window = qobject_cast<plots::EstimateWindow*>(widget);
      if (window == nullptr || window->objectName() != QLatin1String("EstimateWindow")) continue;
      found = window;
      ++count;
    }
    return count == 1 ? found : nullptr;
  }

  static int Rows() { return Window()->History().rowCount(); }
  static const PressReport& Newest() { return Window()->History().Report(0); }

  // A press that must end with an answer; false when it showed an error.
  bool Pressed(const PressTexts& texts) { return fixture_.Press(texts).dialog.count == 0; }

  // The boxes' texts, in read order.
  PressTexts Boxes() const {
    PressTexts texts;
    for (const gui_test::FormBox& box : FormUnderTest().inputs) texts << fixture_.Box(box.name)->text();
    return texts;
  }

  // Triggers «Повторить с тем же зерном» of the history's row; false when
  // the row offers none.
  bool Repeat(int row) {
    const std::unique_ptr<QMenu> menu(Window()->HistoryRowMenu(row));
    QAction* repeat = ActionNamed(*menu, kRepeat);
    if (repeat == nullptr || !repeat->isEnabled()) return false;
    gui_test::AnswerErrorDialogs([repeat] { repeat->trigger(); });
    fixture_.DeliverPresses();
    return true;
  }

  // Presses the endless press; once its progress dialog shows, runs
  // `meanwhile`, then kSettleMs later cancels. False when no progress
  // dialog showed.
  bool PressAndCancel(const std::function<void()>& meanwhile) {
    fixture_.Fill(FormUnderTest().endless);
    bool shown = false;
    QElapsedTimer sinceShown;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = fixture_.Form().findChild<QProgressDialog*>();
      if (dialog == nullptr || !dialog->isVisible()) return;
      if (!shown) {
        shown = true;
        sinceShown.start();
        meanwhile();
      } else if (sinceShown.elapsed() >= kSettleMs) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
      }
    });
    poll.start();
    const gui_test::DialogSeen errors = gui_test::AnswerErrorDialogs([this] { fixture_.Click(); });
    poll.stop();
    return shown && errors.count == 0;
  }

  // The window open on «Эксперимент», set to M repetitions at the ladder
  // typed, and started.
  static plots::ExperimentTab* StartExperiment(int M, const QString& ladder) {
    Window()->Open();
    plots::ExperimentTab* tab = Window()->Experiment();
    Window()->findChild<QTabWidget*>(QStringLiteral("EstimateTabs"))->setCurrentWidget(tab);
    tab->findChild<QSpinBox*>(QStringLiteral("RepetitionsBox"))->setValue(M);
    tab->findChild<QLineEdit*>(QStringLiteral("LadderBox"))->setText(ladder);
    return tab->Start() ? tab : nullptr;
  }

  // The sample dots of the last press, as the open window plots them.
  static QList<QPointF> Dots() {
    Window()->Open();
    auto* dots = SeriesNamed<QXYSeries>(Window()->PlotChart("IntegrandPlot"), "SampleDots");
    return dots != nullptr ? dots->points() : QList<QPointF>{};
  }

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    // The forms' windows from the code linked in, of the class looked into.
    gui::UseLinkedEstimateWindow(&mcquad_make_press_viewer);
  }
  // The window is made at the first press that ends with an estimate, or
  // the first ask to open it.
  void init() { QVERIFY(fixture_.Open(kComma)); }
  void cleanup() { fixture_.Close(); }

  void aPressReachesTheWindow_data() {
    QTest::addColumn<PressTexts>("texts");
    const PressTexts converging = FormUnderTest().converging;
    QTest::newRow("the converging press") << converging;
    // Shown as typed, not as the number read.
    QTest::newRow("a limit typed with trailing zeros") << With(converging, "B", QStringLiteral("1,000"));
  }
  void aPressReachesTheWindow() {
    QFETCH(PressTexts, texts);
    const std::uint32_t before = platform::GetTickCount();
    QVERIFY(Pressed(texts));
    const std::uint32_t after = platform::GetTickCount();
    QCOMPARE(Rows(), 1);
    const PressReport& report = Newest();
    QCOMPARE(report.inputs, Shown(texts));
    const std::int32_t N = Text(texts, "N").toInt();
    QCOMPARE(report.summary.N, N);
    QVERIFY2(report.summary.seed >= before && report.summary.seed <= after,
             qPrintable(QStringLiteral("seed %1, ticks %2 … %3").arg(report.summary.seed).arg(before).arg(after)));
    QVERIFY(report.summary.freshSeed);
    QCOMPARE(report.answerText, fixture_.AnswerBox()->text());

    Window()->Open();
    QVERIFY(QTest::qWaitForWindowExposed(Window()));
    QVERIFY2(Window()->Readout()->text().endsWith(QStringLiteral("зерно %1").arg(report.summary.seed)),
             qPrintable(Window()->Readout()->text()));
    // The checkpoints end at N, with the estimate marked there.
    auto* running = SeriesNamed<QLineSeries>(Window()->PlotChart("ConvergencePlot"), "RunningEstimate");
    QVERIFY(running != nullptr && running->count() > 1);
    QCOMPARE(running->points().last().x(), std::log10(static_cast<double>(N)));
    auto* final = SeriesNamed<QScatterSeries>(Window()->PlotChart("ConvergencePlot"), "FinalEstimate");
    QVERIFY(final != nullptr);
    QCOMPARE(final->points(), QList<QPointF>{QPointF(std::log10(static_cast<double>(N)), report.summary.estimate)});

    // Below a few thousand samples every sample is a dot: in [A, B], and
    // summed they give the estimate, so they are the samples the press drew
    // and summed, not drawn again.
    const QList<QPointF> dots = Dots();
    QCOMPARE(dots.size(), static_cast<qsizetype>(N));
    long double sum = 0.0L;
    for (const QPointF& dot : dots) {
      QVERIFY(dot.x() >= report.summary.A && dot.x() <= report.summary.B);
      sum += dot.y();
    }
    const double fromDots = static_cast<double>((static_cast<long double>(report.summary.B) - report.summary.A) * sum / N);
    QVERIFY2(std::fabs(fromDots - report.summary.estimate) <= 1e-12 * std::fabs(report.summary.estimate),
             qPrintable(QStringLiteral("%1 from the dots, %2 estimated")
                            .arg(fromDots, 0, 'g', 17)
                            .arg(report.summary.estimate, 0, 'g', 17)));

    // Each dot's y is the integrand at its x: a press over [x, x] draws
    // only x, and its one dot is the program's own value there.
    for (const qsizetype i : {qsizetype{0}, dots.size() / 2, dots.size() - 1}) {
      const QString x = QString::number(dots[i].x(), 'g', 17).replace(QLatin1Char('.'), QLatin1Char(','));
      QVERIFY(Pressed(With(With(With(texts, "A", x), "B", x), "N", QStringLiteral("1"))));
      const QList<QPointF> at = Dots();
      QCOMPARE(at.size(), 1);
      QCOMPARE(at[0].x(), dots[i].x());
      QVERIFY2(at[0].y() == dots[i].y(), qPrintable(QStringLiteral("f(%1) = %2, the dot says %3")
                                                        .arg(x)
                                                        .arg(at[0].y(), 0, 'g', 17)
                                                        .arg(dots[i].y(), 0, 'g', 17)));
    }
  }

  void anErrorLeavesTheWindowAsItWas() {
    QVERIFY(Pressed(FormUnderTest().converging));
    Window()->Open();
    const QString readout = Window()->Readout()->text();
    QCOMPARE(fixture_.Press(FormUnderTest().failing).dialog.count, 1);
    QCOMPARE(Rows(), 1);
    QCOMPARE(Window()->Readout()->text(), readout);
  }

  void aCancelLeavesTheWindowAsItWas() {
    QVERIFY(Pressed(FormUnderTest().converging));
    Window()->Open();
    const QString readout = Window()->Readout()->text();
    QVERIFY(PressAndCancel([] {}));
    QCOMPARE(Rows(), 1);
    QCOMPARE(Window()->Readout()->text(), readout);
  }

  // The answer is painted before the window hears of its press: at the
  // first press, before the module's window is made; with the window open,
  // before its history takes the press.
  void theAnswerIsPaintedBeforeTheWindowHearsOfThePress() {
    bool watching = false;
    std::optional<int> rowsAtPaint;  // -1: no window yet
    PaintWatch watch(fixture_.AnswerBox(), [&] {
      if (!watching || rowsAtPaint) return;
      rowsAtPaint = Window() == nullptr ? -1 : Rows();
    });
    const auto click = [&] {
      rowsAtPaint.reset();
      watching = true;
      QTest::mouseClick(fixture_.Button(), Qt::LeftButton);
    };

    fixture_.Fill(FormUnderTest().converging);
    click();
    QVERIFY(Window() == nullptr);
    QTRY_VERIFY(Window() != nullptr && Rows() == 1);
    QCOMPARE(rowsAtPaint, std::optional<int>(-1));

    Window()->Open();
    QVERIFY(QTest::qWaitForWindowExposed(Window()));
    click();
    QCOMPARE(Rows(), 1);
    QTRY_COMPARE(Rows(), 2);
    QCOMPARE(rowsAtPaint, std::optional<int>(1));
    QCOMPARE(Newest().answerText, fixture_.AnswerBox()->text());
  }

  // Presses clicked before the window hears of any reach it together, in
  // order, and the plots show the last.
  void pressesQueuedTogetherAreAllInTheHistory() {
    const PressTexts first = With(FormUnderTest().converging, "N", QStringLiteral("300"));
    const PressTexts second = With(FormUnderTest().converging, "N", QStringLiteral("500"));
    fixture_.Fill(first);
    QTest::mouseClick(fixture_.Button(), Qt::LeftButton);
    fixture_.Fill(second);
    QTest::mouseClick(fixture_.Button(), Qt::LeftButton);
    QVERIFY(Window() == nullptr);
    fixture_.DeliverPresses();
    QCOMPARE(Rows(), 2);
    QCOMPARE(Newest().summary.N, 500);
    QCOMPARE(Window()->History().Report(1).summary.N, 300);
    QCOMPARE(Dots().size(), 500);
  }

  // Between the press and its repeat the boxes change and another press
  // moves the random source on.
  void aRepeatGivesTheSameAnswerAndTheNextPressATick() {
    const PressTexts first = With(FormUnderTest().converging, "N", QStringLiteral("1000"));
    QVERIFY(Pressed(first));
    const QString answer = fixture_.AnswerBox()->text();
    const std::uint32_t seed = Newest().summary.seed;
    QVERIFY(Pressed(FormUnderTest().diverging));
    QCOMPARE(Boxes(), FormUnderTest().diverging);

    QVERIFY(Repeat(1));
    QCOMPARE(Boxes(), first);
    QCOMPARE(fixture_.AnswerBox()->text(), answer);
    QCOMPARE(Rows(), 3);
    QCOMPARE(Newest().summary.seed, seed);
    QCOMPARE(Newest().answerText, answer);

    // A click seeds from the tick again; a new seed gives another answer,
    // so the one above came from the seed.
    QVERIFY(QTest::qWaitFor([seed] { return platform::GetTickCount() != seed; }));
    const std::uint32_t before = platform::GetTickCount();
    QVERIFY(Pressed(first));
    const std::uint32_t after = platform::GetTickCount();
    QVERIFY(Newest().summary.seed >= before && Newest().summary.seed <= after);
    QVERIFY(Newest().summary.seed != seed);
    QVERIFY(fixture_.AnswerBox()->text() != answer);
  }

  // The repeat is dropped, as a click would be: no press starts inside the
  // running one (it would reseed the random source), no box changes, and
  // the press after it seeds from the tick, not from the dropped seed.
  void aRepeatDuringAPressDoesNothing() {
    QVERIFY(Pressed(FormUnderTest().converging));
    const std::uint32_t seed = Newest().summary.seed;
    const core::RandomSource& random = core::ProcessRandomSource();
    std::uint32_t randSeed = 0;
    PressTexts boxes;
    bool offered = false;
    QVERIFY(PressAndCancel([&] {
      randSeed = random.RandSeed;
      offered = Repeat(0);
      boxes = Boxes();
    }));
    QVERIFY(offered);
    QCOMPARE(random.RandSeed, randSeed);
    QCOMPARE(boxes, FormUnderTest().endless);
    QCOMPARE(Rows(), 1);

    QVERIFY(QTest::qWaitFor([seed] { return platform::GetTickCount() != seed; }));
    const std::uint32_t before = platform::GetTickCount();
    QVERIFY(Pressed(FormUnderTest().converging));
    const std::uint32_t after = platform::GetTickCount();
    QVERIFY(Newest().summary.seed >= before && Newest().summary.seed <= after);
  }

  void ctrlGOpensItFromAnyInputBox_data() {
    QTest::addColumn<QString>("box");
    for (const gui_test::FormBox& box : FormUnderTest().inputs)
      QTest::newRow(box.holds.toUtf8().constData()) << box.name;
  }
  void ctrlGOpensItFromAnyInputBox() {
    QFETCH(QString, box);
    // A window shortcut: it takes an active window.
    fixture_.Form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fixture_.Form()));
    QLineEdit* edit = fixture_.Box(box);
    edit->setText(QStringLiteral("1"));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_G, Qt::ControlModifier);
    QVERIFY(Window()->isVisible());
    QCOMPARE(edit->text(), QStringLiteral("1"));
  }

  // A repetition of the experiment pressed again in the main window, with
  // its seed and its N in the box, answers, text for text, as the
  // experiment shows it: at an N the press sums on one thread and at one it
  // sums in parallel, where the experiment summed each on one.
  void aRepetitionRepeatedInTheMainWindowAnswersAsShown() {
    QVERIFY(Pressed(FormUnderTest().converging));
    plots::ExperimentTab* tab = StartExperiment(10, QStringLiteral("10; 20 000"));
    QVERIFY(tab != nullptr);
    QSignalSpy finished(tab, &plots::ExperimentTab::Finished);
    QVERIFY(finished.wait(120000));
    for (const int step : {0, 1}) {
      tab->ChooseStep(step);
      for (const int row : {0, 7}) {
        const QString shown = tab->AnswerText(row);
        QVERIFY(!shown.isEmpty());
        tab->RepeatRow(row);
        fixture_.DeliverPresses();
        const std::int32_t N = tab->Outcome()->plan.ladder[static_cast<std::size_t>(step)];
        QCOMPARE(Text(Boxes(), "N"), QString::number(N));
        QCOMPARE(fixture_.AnswerBox()->text(), shown);
        QCOMPARE(Newest().summary.seed, tab->Outcome()->run.steps[static_cast<std::size_t>(step)].repetitions[static_cast<std::size_t>(row)].seed);
      }
    }
  }

  // The main window takes its presses while an experiment runs, with the
  // answer they give without one; closing the window stops the experiment
  // with what it has done, and the main window going during a run takes
  // the experiment with it.
  void aPressDuringAnExperimentAnswersAsAlways() {
    const PressTexts texts = With(FormUnderTest().converging, "N", QStringLiteral("20000"));
    QString alone;
    {
      const gui_test::FixedTick tick(4242);
      QVERIFY(Pressed(texts));
      alone = fixture_.AnswerBox()->text();
    }
    plots::ExperimentTab* tab = StartExperiment(10000, QStringLiteral("1 000 000"));
    QVERIFY(tab != nullptr);
    QSignalSpy finished(tab, &plots::ExperimentTab::Finished);
    QTRY_VERIFY_WITH_TIMEOUT(tab->findChild<QProgressBar*>(QStringLiteral("ExperimentProgress"))->value() > 0, 60000);
    fixture_.AnswerBox()->clear();
    {
      const gui_test::FixedTick tick(4242);
      QVERIFY(Pressed(texts));
    }
    QCOMPARE(fixture_.AnswerBox()->text(), alone);
    QVERIFY(tab->Running());
    QCOMPARE(Rows(), 2);

    Window()->close();
    QVERIFY(finished.wait(60000));
    QVERIFY(tab->Outcome()->run.cancelled);

    QVERIFY(StartExperiment(10000, QStringLiteral("1 000 000")) != nullptr);
    fixture_.Close();
    QVERIFY(Window() == nullptr);
  }

  // A text box's double click: it selects, and opens nothing.
  void aDoubleClickOnTheAnswerSelectsAndOpensNothing() {
    fixture_.AnswerBox()->setText(QStringLiteral("2,5"));
    QTest::mouseDClick(fixture_.AnswerBox(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 10));
    QVERIFY(Window() == nullptr || !Window()->isVisible());
    QVERIFY(fixture_.AnswerBox()->hasSelectedText());
  }

  void theAnswerBoxMenuEndsWithTheItemAfterQtsOwn() {
    QLineEdit* answer = fixture_.AnswerBox();
    const std::unique_ptr<QMenu> standard(answer->createStandardContextMenu());
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), answer->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(answer, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    const QList<QAction*> actions = menu->actions();
    QCOMPARE(actions.size(), standard->actions().size() + 2);
    for (qsizetype i = 0; i < standard->actions().size(); ++i)
      QCOMPARE(actions[i]->text(), standard->actions()[i]->text());
    QVERIFY(actions[actions.size() - 2]->isSeparator());
    QCOMPARE(actions.last()->text(), QStringLiteral("График и сходимость…"));
    actions.last()->trigger();
    menu->close();
    QVERIFY(Window()->isVisible());
  }
};

QTEST_MAIN(EstimateLinkTest)
#include "estimate_link_test.moc"
