// The «Эксперимент» tab on the offscreen platform, fed presses made by hand
// from trigquad's rows: a small experiment and what it shows, a cancel that
// keeps what is done, the tab going during a run, a ladder refused with its
// message, the saves, and a repetition's repeat.
#include "plots/experiment_tab.h"

#include <QAccessible>
#include <QApplication>
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QScrollArea>
#include <QTabWidget>
#include <QClipboard>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <memory>

#include "core/experiment/experiment.h"
#include "core/integral/integrand_family.h"
#include "full_disk.h"
#include "gui/press/press_report.h"
#include "plots/long_run.h"
#include "trigquad/integrand.h"
#include "trigquad/number_rules.h"
#include "trigquad_press_report.h"

// Drives the experiment tab through its public calls and through its widgets, found by object
// name. Tests that need a tab with a press make one from Press() and hand it to Tab(), which types
// in the repetitions and the ladder. Tests of results go through RunToEnd(), which waits for
// Finished before Outcome(), the tables or the CSV are read. tab_ holds the current test's tab and
// is emptied by cleanup(), so no tab passes from one test or data row to the next. The ladder
// parser and the time-left text are tested as plain functions, without a tab.
Q_DECLARE_METATYPE(std::vector<std::int32_t>)

namespace {

using gui::PressReport;

// Russian separators, injected.
const core::FormatSettings kComma{",", "\u00A0"};

// trigquad's press, as tests/trigquad_press_report.h makes it, seed 2026 unless given.
PressReport Press(int row, double A, double B, std::int32_t N, std::uint32_t seed = 2026) {
  return gui_test::TrigquadPress(row, A, B, N, seed);
}

// The tick labels of the chart's axes that are not drawn whole inside its
// view: a label cut with «…», or one out of the view's rectangle.
QStringList CutTickLabels(QChartView* view) {
  QStringList cut;
  QList<QGraphicsTextItem*> texts;
  for (QGraphicsItem* item : view->scene()->items())
    if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text != nullptr && text->isVisible()) texts.append(text);
  const QRectF inside = view->mapToScene(view->viewport()->rect()).boundingRect();
  for (QAbstractAxis* axis : view->chart()->axes()) {
    auto* ticks = qobject_cast<QCategoryAxis*>(axis);
    if (ticks == nullptr || !ticks->isVisible()) continue;
    for (const QString& label : ticks->categoriesLabels()) {
      const double at = ticks->endValue(label);
      if (at < ticks->min() || at > ticks->max()) continue;
      const bool whole = std::any_of(texts.begin(), texts.end(), [&](QGraphicsTextItem* text) {
        return text->toPlainText() == label && inside.contains(text->sceneBoundingRect());
      });
      if (!whole) cut.append(label);
    }
  }
  return cut;
}

// The titles of the chart's axes that are not drawn whole inside its view:
// left out, or cut with «…».
QStringList CutAxisTitles(QChartView* view) {
  QStringList cut;
  const QRectF inside = view->mapToScene(view->viewport()->rect()).boundingRect();
  for (QAbstractAxis* axis : view->chart()->axes()) {
    if (!axis->isVisible() || axis->titleText().isEmpty()) continue;
    const QString title = QTextDocumentFragment::fromHtml(axis->titleText()).toPlainText();
    bool whole = false;
    for (QGraphicsItem* item : view->scene()->items()) {
      auto* text = dynamic_cast<QGraphicsTextItem*>(item);
      whole = whole || (text != nullptr && text->isVisible() && text->toPlainText() == title &&
                        inside.contains(text->sceneBoundingRect()));
    }
    if (!whole) cut.append(title);
  }
  return cut;
}

// A part of the tab, by object name.
template <typename Widget>
Widget* Part(const plots::ExperimentTab& tab, const char* name) {
  // findChild gives null unless both the name and the widget type match, and callers use the
  // result at once. A widget renamed or changed in type in the tab must be changed in these tests
  // too.
  return tab.findChild<Widget*>(QString::fromLatin1(name));
}

}  // namespace

class ExperimentTabTest : public QObject {
  Q_OBJECT

 private:
  // Owns the tab; the references Tab() returns are valid only until the next reset.
  std::unique_ptr<plots::ExperimentTab> tab_;

  // A tab shown with `report` as its press, M repetitions at the ladder typed.
  plots::ExperimentTab& Tab(const PressReport& report, int M, const QString& ladder) {
    tab_ = std::make_unique<plots::ExperimentTab>(kComma);
    tab_->SetSubject(report);
    tab_->resize(1000, 700);
    tab_->show();
    tab_->activateWindow();
    // Focus checks need an active window, so activation is waited for. The result is dropped on
    // purpose: the tests that depend on focus compare focusWidget themselves.
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(tab_.get());
    Part<QSpinBox>(*tab_, "RepetitionsBox")->setValue(M);
    // A null string leaves the ladder that came from the press. Typing comes after SetSubject, so
    // the given text replaces that default.
    if (!ladder.isNull()) Part<QLineEdit>(*tab_, "LadderBox")->setText(ladder);
    return *tab_;
  }

  // Runs the experiment to its end.
  static bool RunToEnd(plots::ExperimentTab& tab) {
    QSignalSpy finished(&tab, &plots::ExperimentTab::Finished);
    if (!tab.Start()) return false;
    // wait counts only signals that arrive while it spins the event loop, so Finished has to come
    // after Start has returned. The two minutes bound a run that hangs, and Running must already
    // be false once Finished was heard.
    return finished.wait(120000) && !tab.Running();
  }

  static QString Status(const plots::ExperimentTab& tab) { return Part<QLabel>(tab, "ExperimentStatus")->text(); }

 private slots:
  // Qt Test calls this after every test and every data row, failed ones included, so a run left
  // going by a failed check ends with its tab.
  void cleanup() { tab_.reset(); }

  void beforeAnyPressItSaysWhatToDo() {
    // Built here and not through Tab(), which would hand it a press.
    tab_ = std::make_unique<plots::ExperimentTab>(kComma);
    tab_->show();
    QVERIFY(Part<QLabel>(*tab_, "ExperimentSubject")->text().contains(QStringLiteral("нажмите «Вычислить»")));
    QVERIFY(!Part<QPushButton>(*tab_, "StartExperimentButton")->isEnabled());
    QVERIFY(!tab_->Start());
  }

  // The ladder and the seed follow the press until they are typed into.
  void theDefaultsFollowThePress() {
    plots::ExperimentTab& tab = Tab(Press(0, 0, 1, 20000, 77), 200, QString());
    auto* ladder = Part<QLineEdit>(tab, "LadderBox");
    auto* seed = Part<QLineEdit>(tab, "ExperimentSeedBox");
    tab.SetSubject(Press(0, 0, 1, 1000, 78));
    QCOMPARE(ladder->text(), QStringLiteral("10; 100; 1\u00A0000"));
    QCOMPARE(seed->text(), QStringLiteral("78"));
    QVERIFY(Part<QLabel>(tab, "ExperimentSubject")->text().startsWith(QStringLiteral("По данным последнего вычисления: A = 0; B = 1;")));
    ladder->setText(QStringLiteral("10; 20"));
    // Only the ladder was typed into, so it stays while the seed still moves from 78 to 79: each
    // box follows the press on its own.
    tab.SetSubject(Press(0, 0, 1, 20000, 79));
    QCOMPARE(ladder->text(), QStringLiteral("10; 20"));
    QCOMPARE(seed->text(), QStringLiteral("79"));
  }

  void aSmallExperimentShowsItsOutcome() {
    plots::ExperimentTab& tab = Tab(Press(0, 0, 1, 100), 20, QStringLiteral("10; 100"));
    QVERIFY(RunToEnd(tab));
    // The keyboard back on «Запустить», not left on the grey «Отменить».
    QCOMPARE(QApplication::focusWidget(), Part<QWidget>(tab, "StartExperimentButton"));
    const core::ExperimentOutcome* outcome = tab.Outcome();
    QVERIFY(outcome != nullptr);
    QCOMPARE(outcome->plan.ladder, (std::vector<std::int32_t>{10, 100}));
    QCOMPARE(outcome->summaries.size(), std::size_t{2});
    QVERIFY(!Part<QLabel>(tab, "ExperimentReadout")->text().isEmpty());

    // The summary, one row per N, copied whole with Ctrl+C.
    auto* summary = Part<QTableView>(tab, "ExperimentSummary");
    QCOMPARE(summary->model()->rowCount(), 2);
    QCOMPARE(summary->model()->index(1, 0).data().toString(), QStringLiteral("100"));
    QCOMPARE(summary->model()->index(1, 1).data().toString(), QStringLiteral("20"));
    summary->setFocus();
    QTest::keyClick(summary, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The header and one line for each of the two N.
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].startsWith(QStringLiteral("N\tПовторов\tОшибок")));
    QVERIFY(lines[2].startsWith(QStringLiteral("100\t20\t0\t")));

    // The repetitions at the chosen N, the last, each as a press with its seed.
    QCOMPARE(tab.ChosenStep(), 1);
    auto* repetitions = Part<QTableView>(tab, "RepetitionTable");
    QCOMPARE(repetitions->model()->rowCount(), 20);
    // Repetitions are indexed from 0, so this is the third one at N = 100, the ladder's second
    // step.
    const core::Repetition& third = outcome->run.steps[1].repetitions[2];
    QCOMPARE(repetitions->model()->index(2, 1).data().toString(), QString::number(third.seed));
    QCOMPARE(third.seed, core::RepetitionSeed(2026, 100, 2));
    QCOMPARE(tab.AnswerText(2), QString::fromStdString(core::FloatToStr(third.estimate, {kComma, trigquad::kNumberRules})));
    QCOMPARE(repetitions->model()->index(2, 2).data().toString(), tab.AnswerText(2));
    tab.ChooseStep(0);
    QCOMPARE(repetitions->model()->index(0, 1).data().toString(),
             QString::number(core::RepetitionSeed(2026, 10, 0)));

    // Every repetition a row of the CSV, numbers with "." and every digit.
    const QStringList csv = QString::fromUtf8(tab.Csv()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The header and 2 × 20 repetitions.
    QCOMPARE(csv.size(), 41);
    QCOMPARE(csv[0], QStringLiteral("N,Повтор,Зерно,Оценка,Стандартная ошибка,Интервал накрыл,Ошибка"));
    const QStringList row = csv[23].split(QLatin1Char(','));
    QCOMPARE(row.mid(0, 3), (QStringList{"100", "3", QString::number(third.seed)}));
    QCOMPARE(row[3].toDouble(), third.estimate);
    QCOMPARE(row[4].toDouble(), static_cast<double>(*third.standardError));
    // Whether the interval held the integral depends on the draw, so either answer passes; a blank
    // cell does not.
    QVERIFY(row[5] == QLatin1String("1") || row[5] == QLatin1String("0"));
  }

  // A repetition's repeat: the press's inputs with its N and its seed.
  void aRepetitionRepeatsWithItsSeedAndN() {
    plots::ExperimentTab& tab = Tab(Press(0, 0, 1, 100), 10, QStringLiteral("10; 100"));
    QVERIFY(RunToEnd(tab));
    // The press had N = 100. Choosing the step with N = 10 shows that the repeat takes its N from
    // the step and not from the press.
    tab.ChooseStep(0);
    QSignalSpy repeats(&tab, &plots::ExperimentTab::RepeatRequested);
    auto* table = Part<QTableView>(tab, "RepetitionTable");
    table->setFocus();
    table->setCurrentIndex(table->model()->index(4, 0));
    QTest::keyClick(table, Qt::Key_Return);
    QCOMPARE(repeats.size(), 1);
    const auto report = repeats[0][0].value<PressReport>();
    QCOMPARE(report.inputs.back(), (std::pair<QString, QString>{"N", "10"}));
    QCOMPARE(report.inputs.front(), (std::pair<QString, QString>{"A", "0"}));
    QCOMPARE(report.summary.seed, tab.Outcome()->run.steps[0].repetitions[4].seed);
    QVERIFY(report.summary.freshSeed);
    // The repeat is a request still to be computed: it carries inputs and a seed, but no trace.
    QVERIFY(!report.trace);
  }

  void aCancelKeepsWhatIsDone() {
    // 10,000 repetitions of a million samples are 10^10 draws, long enough for the cancel to land
    // before the end.
    plots::ExperimentTab& tab = Tab(Press(0, 0, 1, 1000000), 10000, QStringLiteral("1 000 000"));
    QSignalSpy finished(&tab, &plots::ExperimentTab::Finished);
    QVERIFY(tab.Start());
    auto* progress = Part<QProgressBar>(tab, "ExperimentProgress");
    QTRY_VERIFY_WITH_TIMEOUT(progress->value() > 0, 60000);
    QTest::mouseClick(Part<QPushButton>(tab, "CancelExperimentButton"), Qt::LeftButton);
    QVERIFY(finished.wait(60000));
    const core::ExperimentOutcome* outcome = tab.Outcome();
    QVERIFY(outcome->run.cancelled);
    const std::int64_t done = outcome->summaries.at(0).repetitions;
    QVERIFY2(done > 0 && done < 10000, qPrintable(QString::number(done)));
    QCOMPARE(Part<QTableView>(tab, "RepetitionTable")->model()->rowCount(), done);
    // Every line ends in CRLF, the header's too, hence one more than the repetitions kept.
    QCOMPARE(QString::fromUtf8(tab.Csv()).count(QStringLiteral("\r\n")), done + 1);
  }

  // Deleted while it runs, at once or once it is under way: it cancels and
  // waits, and nothing reaches it after (the sanitizers watch).
  void theTabGoingDuringARunCancelsIt_data() {
    QTest::addColumn<bool>("underWay");
    QTest::newRow("at once") << false;
    QTest::newRow("under way") << true;
  }
  void theTabGoingDuringARunCancelsIt() {
    QFETCH(bool, underWay);
    plots::ExperimentTab& tab = Tab(Press(0, 0, 1, 1000000), 10000, QStringLiteral("1000; 1000000"));
    QVERIFY(tab.Start());
    if (underWay) QTRY_VERIFY_WITH_TIMEOUT(Part<QProgressBar>(tab, "ExperimentProgress")->value() > 0, 60000);
    tab_.reset();
    // Spins the event loop so that a call still queued for the deleted tab would be delivered now,
    // inside the test. The reference tab dangles from the reset on and must not be used here.
    QTest::qWait(20);
  }

  // Hard: 10 000 repetitions at N = 2^31 − 1 used to start at once, with
  // «осталось ≈ 80 355 ч». The guess takes the press's own rate where it
  // was long enough to tell: 100 samples in 1 s here, the three other
  // methods drawing as many samples again each.
  void aRunGuessedOverAnHourIsAskedAbout_data() {
    QTest::addColumn<double>("pressSeconds");
    QTest::addColumn<int>("M");
    QTest::addColumn<QString>("ladder");
    QTest::addColumn<QString>("answer");  // a button's text, "Escape", or "" for no question
    QTest::addColumn<bool>("starts");
    QTest::newRow("3 h 3 min, started") << 1.0 << 10000 << "10; 100" << "Запустить" << true;
    QTest::newRow("3 h 3 min, not started") << 1.0 << 10000 << "10; 100" << "Не запускать" << false;
    QTest::newRow("M 10 000 at 2 147 483 647, Escape") << 0.0 << 10000 << "2147483647" << "Escape" << false;
    QTest::newRow("an hour exactly, not asked") << 1.0 << 10 << "9000" << "" << true;
  }
  void aRunGuessedOverAnHourIsAskedAbout() {
    QFETCH(double, pressSeconds);
    QFETCH(int, M);
    QFETCH(QString, ladder);
    QFETCH(QString, answer);
    QFETCH(bool, starts);
    PressReport press = Press(0, 0, 1, 100);
    press.seconds = pressSeconds;
    plots::ExperimentTab& tab = Tab(press, M, ladder);
    QString asked;
    QTimer::singleShot(0, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      asked = box->text();
      if (answer == QLatin1String("Escape")) QTest::keyClick(box, Qt::Key_Escape);
      for (QAbstractButton* button : box->buttons())
        if (button->text() == answer) button->click();
    });
    QSignalSpy finished(&tab, &plots::ExperimentTab::Finished);
    QCOMPARE(tab.Start(), starts);
    QCOMPARE(tab.Running() || finished.count() > 0, starts);
    if (answer.isEmpty()) {
      QCOMPARE(asked, QString());
    } else {
      QVERIFY2(asked.startsWith(QStringLiteral("По оценке, эксперимент займёт около ")), qPrintable(asked));
      QVERIFY2(asked.endsWith(QStringLiteral(" ч. Запустить его?")) ||
                   asked.endsWith(QStringLiteral(" мин. Запустить его?")),
               qPrintable(asked));
    }
    if (starts) QVERIFY(finished.count() > 0 || finished.wait(120000));
  }

  // The guess in the question, after «около», as the one duration text says it.
  void aDurationIsSaidRoundly_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("under a minute") << 20.0 << QStringLiteral("около\u00A020\u00A0с");
    QTest::newRow("an hour") << 3600.0 << QStringLiteral("около\u00A01\u00A0ч");
    QTest::newRow("65,5 min, rounded up") << 3930.0 << QStringLiteral("около\u00A01\u00A0ч 6\u00A0мин");
    QTest::newRow("3 h 3 min 20 s, rounded up") << 11000.0 << QStringLiteral("около\u00A03\u00A0ч 4\u00A0мин");
    QTest::newRow("80 355 h, grouped") << 289278000.0 << QStringLiteral("около\u00A080\u00A0355\u00A0ч");
  }
  void aDurationIsSaidRoundly() {
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(plots::AboutText(seconds, core::FormatSettings{",", "\u00A0"}), text);
  }

  void aRunsTimeIsGuessedFromThePress() {
    const core::ExperimentPlan plan{.ladder = {10, 100}, .repetitions = 20};
    QCOMPARE(plots::EstimatedSeconds(plan, plots::SamplesPerSecond(110, 1.0, 8)), 20.0);
    // Too short to tell: the assumed rate on every thread.
    QCOMPARE(plots::SamplesPerSecond(100, 0.0001, 8), 8 * plots::kAssumedThreadRate);
  }

  void aBadLadderIsRefusedWithItsMessage_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("a fraction") << "10; 1,5" << "Значения N: «1,5» — не целое число. Разделяйте значения точкой с запятой.";
    QTest::newRow("a word") << "10; сто" << "Значения N: «сто» — не целое число. Разделяйте значения точкой с запятой.";
    // A space may only separate groups of three digits, so this is not read as 100.
    QTest::newRow("a group of two") << "1 00" << "Значения N: «1 00» — не целое число. Разделяйте значения точкой с запятой.";
    QTest::newRow("zero") << "0; 10" << "Значения N: «0» — N не может быть меньше 1.";
    QTest::newRow("negative") << "-10" << "Значения N: «-10» — N не может быть меньше 1.";
    // One more than 2^31 - 1. The input is quoted as typed, while the limit is grouped with the
    // injected no-break space.
    QTest::newRow("beyond a 32-bit count") << "2147483648"
                                           << "Значения N: «2147483648» — больше наибольшего N, 2\u00A0147\u00A0483\u00A0647.";
    // Blank items are skipped rather than refused, which leaves an empty ladder with a message of
    // its own.
    QTest::newRow("nothing") << " ; " << "Укажите хотя бы одно значение N.";
  }
  void aBadLadderIsRefusedWithItsMessage() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    plots::ExperimentTab& tab = Tab(Press(0, 0, 1, 100), 10, typed);
    QVERIFY(!tab.Start());
    QVERIFY(!tab.Running());
    QCOMPARE(Status(tab), message);
    QCOMPARE(QApplication::focusWidget(), Part<QLineEdit>(tab, "LadderBox"));
  }

  // The files a save writes: every repetition, and the four plots; on a
  // full disk the old file stays as it was.
  void theSavesWriteWholeFilesOrNone() {
    plots::ExperimentTab& tab = Tab(Press(2, 0, 3, 100), 50, QStringLiteral("10; 100"));
    QVERIFY(RunToEnd(tab));
    const QTemporaryDir dir;
    QString reason;
    QVERIFY2(tab.SaveCsv(dir.filePath("e.csv"), &reason), qPrintable(reason));
    QCOMPARE(gui_test::FileBytes(dir.filePath("e.csv")), tab.Csv());
    QVERIFY2(tab.SavePlots(dir.filePath("e.png"), &reason), qPrintable(reason));
    QCOMPARE(gui_test::FilesIn(dir).size(), 5);
    for (const QString& name : plots::ExperimentTab::PlotFileNames(dir.filePath("e.png")))
      QVERIFY2(!QImage(name).isNull(), qPrintable(name));

    QVERIFY(gui_test::WriteFileBytes(dir.filePath("old.csv"), "PRECIOUS,DATA\r\n"));
    {
      const gui_test::FullDisk full(dir.path(), 512);
      QVERIFY(!tab.SaveCsv(dir.filePath("old.csv"), &reason));
    }
    QVERIFY2(reason.contains(QStringLiteral("No space left on device")), qPrintable(reason));
    QCOMPARE(gui_test::FileBytes(dir.filePath("old.csv")), QByteArray("PRECIOUS,DATA\r\n"));
    QCOMPARE(gui_test::FilesIn(dir).size(), 6);
  }

  // A disk that fills at the third plot's file: the two written before it
  // are temporary files that go, no plot file of the set is replaced, and
  // the message names the file that failed and says none was written.
  void aPlotSaveOnADiskThatFillsAtTheThirdFileWritesNone() {
    plots::ExperimentTab& tab = Tab(Press(2, 0, 3, 100), 50, QStringLiteral("10; 100"));
    QVERIFY(RunToEnd(tab));
    const QTemporaryDir roomy;
    QString reason;
    QVERIFY2(tab.SavePlots(roomy.filePath("p.png"), &reason), qPrintable(reason));
    const QStringList sizedNames = plots::ExperimentTab::PlotFileNames(roomy.filePath("p.png"));
    QCOMPARE(sizedNames.size(), 4);
    const long long room =
        gui_test::FileBytes(sizedNames[0]).size() + gui_test::FileBytes(sizedNames[1]).size() + 512;

    const QTemporaryDir dir;
    const QStringList names = plots::ExperimentTab::PlotFileNames(dir.filePath("p.png"));
    for (const QString& name : names) QVERIFY(gui_test::WriteFileBytes(name, "PRECIOUS"));
    {
      const gui_test::FullDisk full(dir.path(), room);
      QVERIFY(!tab.SavePlots(dir.filePath("p.png"), &reason));
      QVERIFY(gui_test::FullDisk::Refused() > 0);
    }
    QCOMPARE(reason, QStringLiteral("p-накрытие.png: No space left on device (ни один из 4 файлов не записан)"));
    QCOMPARE(gui_test::FilesIn(dir),
             (QStringList{"p-закон-ошибки.png", "p-интервалы.png", "p-накрытие.png", "p-разброс.png"}));
    for (const QString& name : names) QCOMPARE(gui_test::FileBytes(name), QByteArray("PRECIOUS"));
  }

  // At 1024 × 768 the plot window over the screen leaves the tab some
  // 1000 × 640; at 1920 × 1080 with scale 2, 960 × 540 logical, some
  // 940 × 380. Nothing scrolls but the tables; the readout is whole; every
  // plot shown keeps its least height, every tick label and axis title drawn
  // whole, and the error law's legend has all its entries. At 1024 × 768 the
  // stack of intervals stands beside the chosen plot; lower, it is a page
  // of its own, as readable as the others.
  void theTabFitsASmallScreenWithoutScrolling_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("stackBeside");
    QTest::newRow("1024 × 768") << QSize(1000, 640) << true;
    QTest::newRow("1920 × 1080 at scale 2, 960 × 540") << QSize(940, 380) << false;
  }
  void theTabFitsASmallScreenWithoutScrolling() {
    QFETCH(QSize, size);
    QFETCH(bool, stackBeside);
    plots::ExperimentTab& tab = Tab(Press(0, 0, 1, 1000), 200, QStringLiteral("10; 100; 1000"));
    QVERIFY(RunToEnd(tab));
    QVERIFY2(tab.minimumSizeHint().height() <= size.height(), qPrintable(QString::number(tab.minimumSizeHint().height())));
    tab.resize(size);
    QTest::qWait(50);
    QCOMPARE(tab.findChildren<QScrollArea*>().size(), 0);
    const QRect page = tab.rect();
    const auto inside = [&](QWidget* widget) { return page.contains(QRect(widget->mapTo(&tab, QPoint(0, 0)), widget->size())); };
    auto* views = Part<QTabWidget>(tab, "ExperimentViews");
    auto* stack = Part<QChartView>(tab, "IntervalStackPlot");
    QCOMPARE(views->indexOf(stack) < 0, stackBeside);
    QList<int> pages{0, 1, 2};
    if (!stackBeside) pages.append(views->indexOf(stack));
    for (const int i : pages) {
      views->setCurrentIndex(i);
      QTest::qWait(30);
      // Beside the pages the stack stays where it is on each of them.
      QCOMPARE(views->indexOf(stack) < 0, stackBeside);
      for (const char* name : {"ScatterPlot", "ErrorLawPlot", "CoveragePlot", "IntervalStackPlot"}) {
        auto* view = Part<QChartView>(tab, name);
        if (!view->isVisible()) continue;
        QVERIFY2(inside(view), name);
        QVERIFY2(view->height() >= std::max(view->minimumHeight(), 160), name);
        const QStringList cut = CutTickLabels(view) + CutAxisTitles(view);
        QVERIFY2(cut.isEmpty(), qPrintable(QLatin1String(name) + QStringLiteral(": ") + cut.join(QStringLiteral(" | "))));
      }
      if (i == 1) {
        // Every line of the error law named, beside the plot, clear of it.
        auto* legend = Part<QLabel>(tab, "ErrorLawLegend");
        auto* plot = Part<QChartView>(tab, "ErrorLawPlot");
        QVERIFY(legend->isVisible() && inside(legend));
        QVERIFY(legend->height() >= legend->sizeHint().height());
        QVERIFY(!QRect(plot->mapTo(&tab, QPoint(0, 0)), plot->size())
                     .intersects(QRect(legend->mapTo(&tab, QPoint(0, 0)), legend->size())));
        QChart* chart = plot->chart();
        QVERIFY(!chart->legend()->isVisible());
        int named = 0;
        for (QAbstractSeries* series : chart->series()) {
          if (series->name().isEmpty() || series->property("hiddenFromLegend").toBool()) continue;
          ++named;
          QVERIFY2(legend->text().contains(series->name().toHtmlEscaped().replace(QLatin1Char(' '), QChar(QChar::Nbsp))),
                   qPrintable(series->name()));
        }
        QCOMPARE(named, 11);
      }
    }
    QCOMPARE(stack->isVisible(), stackBeside || views->currentWidget() == stack);
    auto* readout = Part<QLabel>(tab, "ExperimentReadout");
    QVERIFY(readout->isVisible());
    QVERIFY(readout->height() >= readout->heightForWidth(readout->width()));
    QVERIFY(inside(readout));
  }

  // After the first N of the ladder its M estimates show while the long N
  // after it runs: the histogram, the summary and the stack of intervals.
  void theFirstNShowsWhileTheRestRuns() {
    plots::ExperimentTab& tab = Tab(Press(0, 0, 1, 1000), 200, QStringLiteral("100; 10 000 000"));
    QSignalSpy finished(&tab, &plots::ExperimentTab::Finished);
    QVERIFY(tab.Start());
    QTRY_VERIFY_WITH_TIMEOUT(tab.Outcome() != nullptr, 60000);
    QVERIFY(tab.Running());
    QCOMPARE(tab.Outcome()->run.steps.size(), std::size_t{1});
    QCOMPARE(tab.Outcome()->run.steps[0].repetitions.size(), std::size_t{200});
    QChart* scatter = Part<QChartView>(tab, "ScatterPlot")->chart();
    QStringList names;
    for (QAbstractSeries* series : scatter->series())
      if (series->objectName() == QLatin1String("EstimateBars")) names.append(series->name());
    QCOMPARE(names, QStringList{QStringLiteral("оценки: 200")});
    QCOMPARE(Part<QTableView>(tab, "ExperimentSummary")->model()->rowCount(), 1);
    QVERIFY(Part<QChartView>(tab, "IntervalStackPlot")->chart()->title().endsWith(QStringLiteral(" из 100")));
    // The status names the N under way; the bar is the share of the samples.
    QTRY_VERIFY_WITH_TIMEOUT(Status(tab).startsWith(QStringLiteral("При N\u00A0=\u00A010\u00A0000\u00A0000")), 20000);
    QVERIFY(Part<QProgressBar>(tab, "ExperimentProgress")->value() < 10);
    tab.Cancel();
    QVERIFY(finished.wait(60000));
  }

  // Within one long N, what is done of it shows while it runs, and grows:
  // the histogram holds the repetitions done, the summary's row and the
  // readout say how many of M, the plots are marked as part done.
  void aLongNFillsWhileItRuns() {
    plots::ExperimentTab& tab = Tab(Press(0, 0, 1, 1000), 200, QStringLiteral("10 000 000"));
    QSignalSpy finished(&tab, &plots::ExperimentTab::Finished);
    QVERIFY(tab.Start());
    QTRY_VERIFY_WITH_TIMEOUT(tab.Outcome() != nullptr, 60000);
    QVERIFY(tab.Running());
    const auto done = [&tab] { return tab.Outcome()->run.steps.at(0).repetitions.size(); };
    const std::size_t first = done();
    QVERIFY2(first > 0 && first < 200, qPrintable(QString::number(first)));
    const QString count = QString::number(first);
    QCOMPARE(tab.Outcome()->summaries.at(0).repetitions, static_cast<std::int64_t>(first));
    QChart* scatter = Part<QChartView>(tab, "ScatterPlot")->chart();
    std::int64_t bars = 0;
    for (QAbstractSeries* series : scatter->series()) {
      if (series->objectName() != QLatin1String("EstimateBars")) continue;
      QCOMPARE(series->name(), QStringLiteral("оценки: ") + count);
      // Each bar four points of the outline: up at its left, its count twice, down.
      const QList<QPointF> outline = static_cast<QAreaSeries*>(series)->upperSeries()->points();
      for (qsizetype i = 1; i < outline.size(); i += 4) bars += static_cast<std::int64_t>(outline[i].y());
    }
    QCOMPARE(bars, static_cast<std::int64_t>(first));
    const QString mark = QStringLiteral("N\u00A0=\u00A010\u00A0000\u00A0000: %1 из 200 повторов").arg(count);
    // The title as written, before it is broken into lines.
    const QString title = scatter->title().replace(QStringLiteral("<br>"), QStringLiteral(" "));
    QVERIFY2(title.endsWith(QStringLiteral(" (пока %1 из 200 повторов)").arg(count)), qPrintable(title));
    QVERIFY(Part<QLabel>(tab, "ExperimentReadout")->text().startsWith(QStringLiteral("Эксперимент идёт")));
    QVERIFY(Part<QLabel>(tab, "ExperimentReadout")->text().contains(mark));
    QCOMPARE(Part<QTableView>(tab, "ExperimentSummary")->model()->index(0, 1).data().toString(),
             count + QStringLiteral(" из 200"));
    // More of the same N the next time, the run still going.
    QTRY_VERIFY_WITH_TIMEOUT(!tab.Running() || done() > first, 60000);
    QVERIFY(tab.Running());
    tab.Cancel();
    QVERIFY(finished.wait(60000));
    // The outcome a cancel keeps is no longer marked.
    QVERIFY(!Part<QChartView>(tab, "ScatterPlot")->chart()->title().contains(QStringLiteral("пока")));
  }

  // The stack's red bars are the first 100 repetitions whose interval
  // missed, as the table of repetitions says «нет»; the title counts them.
  void theStackShowsTheMissesOfTheRepetitions() {
    plots::ExperimentTab& tab = Tab(Press(0, 0, 1, 1000, 5), 200, QStringLiteral("1000"));
    QVERIFY(RunToEnd(tab));
    QAbstractItemModel* rows = Part<QTableView>(tab, "RepetitionTable")->model();
    int missed = 0;
    for (int r = 0; r < 100; ++r) missed += rows->index(r, 4).data().toString() == QStringLiteral("нет") ? 1 : 0;
    QChart* stack = Part<QChartView>(tab, "IntervalStackPlot")->chart();
    int red = 0;
    int blue = 0;
    for (QAbstractSeries* series : stack->series()) {
      red += series->objectName() == QLatin1String("IntervalMissed") ? 1 : 0;
      blue += series->objectName() == QLatin1String("IntervalHeld") ? 1 : 0;
    }
    QVERIFY(missed > 0);
    QCOMPARE(red, missed);
    QCOMPARE(red + blue, 100);
    QVERIFY2(stack->title().endsWith(QStringLiteral("%1 из 100").arg(100 - missed)), qPrintable(stack->title()));
  }

  // The other methods beside the mean-value one: a column each in the
  // summary, a line each on the error plot, a sentence in the readout; the
  // hit-or-miss method's error the larger, the stratified one's the smaller.
  void theOtherMethodsStandBesideTheMeanValueMethod() {
    plots::ExperimentTab& tab = Tab(Press(0, 0, 1, 1000), 200, QStringLiteral("100; 1000"));
    QVERIFY(RunToEnd(tab));
    QAbstractItemModel* summary = Part<QTableView>(tab, "ExperimentSummary")->model();
    QCOMPARE(summary->columnCount(), 10);
    const QStringList names{"попадание в прямоугольник (наш метод)", "расслоенная выборка (наш метод)",
                            "антитетические пары (наш метод)"};
    const auto number = [&](int row, int column) {
      return summary->index(row, column).data().toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    };
    for (int m = 0; m < 3; ++m) {
      QVERIFY(summary->headerData(7 + m, Qt::Horizontal).toString().endsWith(names[m]));
      for (int row = 0; row < 2; ++row) QVERIFY(number(row, 7 + m) > 0.0);
    }
    for (int row = 0; row < 2; ++row) {
      QVERIFY(number(row, 7) > number(row, 4));  // hit-or-miss above the mean-value method
      QVERIFY(number(row, 8) < number(row, 4));  // stratified below
    }
    QStringList series;
    for (QAbstractSeries* s : Part<QChartView>(tab, "ErrorLawPlot")->chart()->series()) series.append(s->objectName());
    for (const char* name : {"HitOrMissError", "StratifiedError", "AntitheticError"}) QVERIFY2(series.contains(name), name);
    QVERIFY(Part<QLabel>(tab, "ExperimentReadout")->text().contains(QStringLiteral("Другие методы при N\u00A0=\u00A01\u00A0000")));
  }

  void everyControlIsNamedAndInTabOrder() {
    plots::ExperimentTab& tab = Tab(Press(0, 0, 1, 100), 10, QStringLiteral("10"));
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    for (QWidget* widget : tab.findChildren<QWidget*>()) {
      if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_"))) continue;
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
      QVERIFY2(accessible != nullptr && !accessible->text(QAccessible::Name).isEmpty(),
               qPrintable(widget->objectName()));
    }
    QStringList order;
    QWidget* widget = Part<QWidget>(tab, "RepetitionsBox");
    for (int i = 0; i < 11; ++i, widget = widget->nextInFocusChain()) {
      while (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisible() || widget->objectName().isEmpty() ||
             widget->objectName().startsWith(QLatin1String("qt_")))
        widget = widget->nextInFocusChain();
      order << widget->objectName();
    }
    // The controls, the N shown, the pages (the first page's plot alone
    // takes the focus: the others are hidden), the terms, the readout, the
    // stack of intervals, the saves.
    QCOMPARE(order, (QStringList{"RepetitionsBox", "LadderBox", "ExperimentSeedBox", "StartExperimentButton",
                                 "CancelExperimentButton", "StepChooser", "ExperimentViews", "ScatterPlot",
                                 "GlossaryLine", "ExperimentReadout", "IntervalStackPlot"}));
  }
};

// The class with Q_OBJECT is defined in a .cpp, so moc's output has to be included after it;
// without it the meta-object would be undefined at link time.
QTEST_MAIN(ExperimentTabTest)
#include "experiment_tab_test.moc"
