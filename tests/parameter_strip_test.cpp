// «Параметры» of the «График и сходимость» window as a real main window
// feeds it, on the offscreen platform: a slider step presses off the GUI
// thread and draws the latest press only; an error is said in the strip,
// with no dialog; a release types the texts into the main window and
// presses it once with the strip's seed; every answer a slider makes is the
// terminal form's for the same texts and seed; the seed held or fresh. And
// the slider's arithmetic. Built once per program.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardPaths>
#include <QTest>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "form_fixture.h"
#include "forms/form_description.h"
#include "gui/press/press_report.h"
#include "gui/shell/estimate_link.h"
#include "plots/estimate_window.h"
#include "plots/parameter_strip.h"
#include "plots/press_history.h"

using gui::PressReport;
using gui_test::FormUnderTest;
using gui_test::PressTexts;
using Texts = std::vector<std::pair<QString, QString>>;

namespace {

// Russian separators, injected.
const core::FormatSettings kComma{",", "\u00A0"};
const QString kAnswerPrefix = QStringLiteral("Ответ: ");

bool IsFracquad() {
  for (const gui_test::ShownInput& input : FormUnderTest().shownInputs)
    if (input.header == QLatin1String("K1")) return true;
  return false;
}

// The terminal form's answer for these texts and seed, as it prints it.
QString TerminalAnswer(const Texts& texts, std::uint32_t seed) {
  QStringList arguments{QStringLiteral("--press"), QStringLiteral("--seed"), QString::number(seed),
                        QStringLiteral("--decimal-separator"), QStringLiteral(","),
                        QStringLiteral("--thousands-separator"), QStringLiteral("\u00A0")};
  for (const auto& [name, text] : texts) arguments << name + QLatin1Char('=') + text;
  QProcess terminal;
  terminal.start(QStringLiteral(QUAD_PROGRAM_EXE), arguments);
  if (!terminal.waitForFinished(60'000)) return QStringLiteral("(no answer)");
  return QString::fromUtf8(terminal.readAllStandardOutput()).trimmed() +
         QString::fromUtf8(terminal.readAllStandardError()).trimmed();
}

QString Of(const Texts& texts, const QString& name) {
  for (const auto& [given, text] : texts)
    if (given == name) return text;
  return {};
}

}  // namespace

class ParameterStripTest : public QObject {
  Q_OBJECT

 private:
  gui_test::FormFixture fixture_{FormUnderTest()};

  static plots::EstimateWindow* Window() {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* window = qobject_cast<plots::EstimateWindow*>(widget)) return window;
    return nullptr;
  }
  static plots::ParameterStrip* Strip() { return Window()->Strip(); }

  // The converging press typed and pressed, and the window open on the strip.
  bool OpenOnStrip() {
    if (fixture_.Press(FormUnderTest().converging).dialog.count != 0) return false;
    Window()->Open();
    if (!QTest::qWaitForWindowExposed(Window())) return false;
    Window()->StripToggle()->setChecked(true);
    return Strip()->isVisible() && Strip()->isEnabled();
  }

  // The slider of `name` held down and put at `position`, as a drag does.
  static void Drag(const QString& name, int position) {
    QSlider* slider = Strip()->Slider(name);
    slider->setSliderDown(true);
    slider->setValue(position);
  }
  static void Release(const QString& name) { Strip()->Slider(name)->setSliderDown(false); }

  static bool Settled() { return QTest::qWaitFor([] { return Strip()->Presser().Idle(); }, 60'000); }

  static QString StripAnswer() { return Strip()->Answer()->text(); }

  // The running estimate's last n as the window draws it.
  static double DrawnLastN() {
    QChart* chart = Window()->PlotChart(QStringLiteral("ConvergencePlot"));
    for (QAbstractSeries* series : chart->series())
      if (series->objectName() == QLatin1String("RunningEstimate"))
        return std::pow(10.0, static_cast<QLineSeries*>(series)->points().last().x());
    return 0.0;
  }

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    gui::UseLinkedEstimateWindow(&mcquad_make_press_viewer);
  }
  void init() { QVERIFY(fixture_.Open(kComma)); }
  void cleanup() { fixture_.Close(); }

  // The count slider's 100 steps a decade, both ways: a position the count
  // of `count` moves to, and back.
  void theCountSliderIsLogarithmic_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("typed");
    QTest::newRow("the left end is 1") << 0 << 1 << 1.0;
    QTest::newRow("a decade is 100 steps") << 300 << 1000 << 1000.0;
    QTest::newRow("between decades, rounded") << 550 << 316228 << 316228.0;
    QTest::newRow("the right end is 10^7") << 700 << 10'000'000 << 1e7;
    QTest::newRow("a count beyond 10^7 stays at the end") << 700 << 10'000'000 << 2e7;
    QTest::newRow("a count below 1 stays at the start") << 0 << 1 << 0.0;
  }
  void theCountSliderIsLogarithmic() {
    QFETCH(int, position);
    QFETCH(int, count);
    QFETCH(double, typed);
    QCOMPARE(plots::CountAtPosition(position), count);
    QCOMPARE(plots::CountPosition(typed), position);
  }

  void aNumberSliderRunsAroundItsValue_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::newRow("0: at least 1 either side") << 0.0 << -1.0 << 1.0;
    QTest::newRow("2: from 0 to twice it") << 2.0 << 0.0 << 4.0;
    QTest::newRow("-3: from twice it to 0") << -3.0 << -6.0 << 0.0;
    QTest::newRow("0.25: 1 either side") << 0.25 << -0.75 << 1.25;
  }
  void aNumberSliderRunsAroundItsValue() {
    QFETCH(double, value);
    QFETCH(double, low);
    QFETCH(double, high);
    QCOMPARE(plots::RangeAround(value), std::make_pair(low, high));
  }

  // What a slider types, and what a typed text reads as.
  void aNumberIsTypedAsAUserWouldTypeIt_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");
    QTest::newRow("a half, with a comma") << 0.5 << 0.0 << 1.0 << "," << "0,5";
    QTest::newRow("a third, to the step") << 1.0 / 3 << 0.0 << 1.0 << "." << "0.333";
    QTest::newRow("next to 0, no minus") << -0.0001 << -1.0 << 1.0 << "," << "0";
    QTest::newRow("a step of 2, no decimals") << 1234.5678 << 0.0 << 2000.0 << "," << "1235";
  }
  void aNumberIsTypedAsAUserWouldTypeIt() {
    QFETCH(double, value);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(QString, separator);
    QFETCH(QString, text);
    QCOMPARE(plots::TypedNumber(value, low, high, separator), text);
  }

  void aTypedTextReadsAsANumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("read");
    QTest::addColumn<double>("value");
    QTest::newRow("a comma") << "0,5" << "," << true << 0.5;
    QTest::newRow("a minus") << "-2" << "," << true << -2.0;
    QTest::newRow("a point where the separator is a comma") << "0.25" << "," << true << 0.25;
    QTest::newRow("no number") << "x" << "." << false << 0.0;
  }
  void aTypedTextReadsAsANumber() {
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(bool, read);
    QFETCH(double, value);
    const std::optional<double> got = plots::ReadTyped(text, separator);
    QCOMPARE(got.has_value(), read);
    if (read) QCOMPARE(*got, value);
  }

  void theStripFitsA1024x768ScreenAndTabReachesItAfterTheReadouts() {
    QVERIFY(OpenOnStrip());
    // Less a title bar and a panel: the area left to a window there.
    const QSize least = Window()->minimumSizeHint();
    QVERIFY2(least.width() <= 1024 && least.height() <= 728,
             qPrintable(QStringLiteral("%1 × %2").arg(least.width()).arg(least.height())));
    QCOMPARE(Window()->ReferenceReadout()->nextInFocusChain(), Strip()->Field(QStringLiteral("A")));
  }

  void aTypedRangeStandsAndTheSliderRunsOverIt() {
    QVERIFY(OpenOnStrip());
    QLineEdit* low = Strip()->RangeEnd(QStringLiteral("A"), false);
    QLineEdit* high = Strip()->RangeEnd(QStringLiteral("A"), true);
    // Beyond the value of A: the range stands, the slider at its near end.
    low->setText(QStringLiteral("5"));
    high->setText(QStringLiteral("10"));
    emit high->editingFinished();
    QCOMPARE(low->text(), QStringLiteral("5"));
    QCOMPARE(high->text(), QStringLiteral("10"));
    QCOMPARE(Strip()->Slider(QStringLiteral("A"))->value(), 0);
    Drag(QStringLiteral("A"), 500);
    QCOMPARE(Strip()->Field(QStringLiteral("A"))->text(), QStringLiteral("7,5"));
    QVERIFY(Settled());
    Strip()->Slider(QStringLiteral("A"))->blockSignals(true);
    Release(QStringLiteral("A"));
  }

  void aStepPressesAndDrawsTheLatest() {
    QVERIFY(OpenOnStrip());
    const int rows = Window()->History().rowCount();
    Drag(QStringLiteral("N"), 250);  // N = 316
    QVERIFY(Settled());
    QCOMPARE(Strip()->Field(QStringLiteral("N"))->text(), QStringLiteral("316"));
    QCOMPARE(DrawnLastN(), 316.0);
    const QString readout = Window()->Readout()->text().replace(QChar(0x00A0), QLatin1Char(' '));
    QVERIFY2(readout.contains(QStringLiteral("N = 316")), qPrintable(readout));
    // A step is no press of the main window's: nothing in its history.
    QCOMPARE(Window()->History().rowCount(), rows);
    Release(QStringLiteral("N"));
  }

  // Opened before any press, the strip starts from the boxes as typed and
  // a step presses them.
  void beforeAnyPressTheStripStartsFromTheBoxes() {
    fixture_.Fill(FormUnderTest().converging);
    QTest::keyClick(&fixture_.Form(), Qt::Key_G, Qt::ControlModifier);
    QVERIFY(Window() != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(Window()));
    Window()->StripToggle()->setChecked(true);
    QVERIFY(Strip()->isEnabled());
    for (const gui_test::ShownInput& input : FormUnderTest().shownInputs) {
      if (input.header == QStringLiteral("функция")) continue;
      QCOMPARE(Strip()->Field(input.header)->text(),
               fixture_.Box(FormUnderTest().inputs[static_cast<std::size_t>(FormUnderTest().InputIndex(input.shortName))].name)->text());
    }
    QVERIFY(StripAnswer().isEmpty());
    Drag(QStringLiteral("N"), 250);  // N = 316
    QVERIFY(Settled());
    QCOMPARE(DrawnLastN(), 316.0);
    QVERIFY(!StripAnswer().isEmpty());
    QCOMPARE(Window()->History().rowCount(), 0);
    Release(QStringLiteral("N"));
  }

  // Opened over empty boxes, the strip takes its ranges from the first
  // numbers it is given: each slider in the middle of its range.
  void theFirstPressAfterEmptyBoxesSetsTheRanges() {
    QTest::keyClick(&fixture_.Form(), Qt::Key_G, Qt::ControlModifier);
    QVERIFY(Window() != nullptr);
    QVERIFY(fixture_.Press(FormUnderTest().converging).dialog.count == 0);
    for (const gui_test::ShownInput& input : FormUnderTest().shownInputs) {
      if (input.header == QStringLiteral("функция") || input.header == QStringLiteral("N")) continue;
      QSlider* slider = Strip()->Slider(input.header);
      QCOMPARE(slider->value(), (slider->minimum() + slider->maximum()) / 2);
    }
  }

  void aBurstDrawsOnlyTheLatestAndPressesOneAtATime() {
    QVERIFY(OpenOnStrip());
    QSignalSpy drawn(Strip(), &plots::ParameterStrip::Pressed);
    // 10^5 … 10^6.5 samples a press: each still running when the next is asked.
    for (int position = 500; position <= 650; position += 10) Drag(QStringLiteral("N"), position);
    QVERIFY(Settled());
    QVERIFY2(drawn.count() >= 1 && drawn.count() < 16, qPrintable(QString::number(drawn.count())));
    QCOMPARE(drawn.last().at(0).value<PressReport>().summary.N, plots::CountAtPosition(650));
    QCOMPARE(DrawnLastN(), static_cast<double>(plots::CountAtPosition(650)));
    QCOMPARE(Strip()->Presser().MostAtOnce(), 1);
    Release(QStringLiteral("N"));
  }

  void anErrorIsSaidInTheStripWithNoDialog() {
    QVERIFY(OpenOnStrip());
    const QString drawn = Window()->Readout()->text();
    Strip()->Field(QStringLiteral("B"))->setText(QStringLiteral("x"));
    bool dialog = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] { dialog = dialog || QApplication::activeModalWidget() != nullptr; });
    watch.start(5);
    Drag(QStringLiteral("A"), 400);
    QVERIFY(Settled());
    QTest::qWait(50);
    QVERIFY(!dialog);
    QCOMPARE(StripAnswer(), QStringLiteral("\"x\" is an invalid float."));
    // The plots keep the last press that had an answer.
    QCOMPARE(Window()->Readout()->text(), drawn);
    Strip()->Slider(QStringLiteral("A"))->blockSignals(true);
    Release(QStringLiteral("A"));
  }

  void aReleaseTypesTheBoxesAndPressesTheMainWindowOnce() {
    QVERIFY(OpenOnStrip());
    const int rows = Window()->History().rowCount();
    // A drag of several steps ends in one press of the main window.
    for (const int position : {600, 700, 800}) Drag(QStringLiteral("B"), position);
    QVERIFY(Settled());
    const QString answer = StripAnswer();
    const Texts texts = Strip()->Texts();
    const std::uint32_t seed = Strip()->Seed();
    Release(QStringLiteral("B"));
    fixture_.DeliverPresses();
    // One row more, the strip's texts and seed, and the main window's answer
    // box as the strip said.
    QCOMPARE(Window()->History().rowCount(), rows + 1);
    const PressReport& row = Window()->History().Report(0);
    QCOMPARE(row.inputs, texts);
    QCOMPARE(row.summary.seed, seed);
    QVERIFY(row.summary.freshSeed);
    QCOMPARE(kAnswerPrefix + fixture_.AnswerBox()->text(), answer);
    // Typed into the boxes as a user would type them.
    for (const gui_test::ShownInput& input : FormUnderTest().shownInputs)
      QCOMPARE(fixture_.Box(FormUnderTest().inputs[static_cast<std::size_t>(FormUnderTest().InputIndex(input.shortName))].name)->text(),
               Of(texts, input.header));
  }

  void everyAnswerASliderMakesIsTheTerminals_data() {
    QTest::addColumn<QString>("slider");
    QTest::addColumn<int>("position");
    QTest::newRow("N down to 10") << "N" << 100;
    QTest::newRow("N up to 10^5") << "N" << 500;
    QTest::newRow("A to the range's left end") << "A" << 0;
    QTest::newRow("B beyond the middle") << "B" << 730;
    if (IsFracquad()) {
      QTest::newRow("K1 a little") << "K1" << 530;
      QTest::newRow("K2 down") << "K2" << 200;
      QTest::newRow("M up") << "M" << 900;
    } else {
      QTest::newRow("K negative") << "K" << 100;
      QTest::newRow("M up") << "M" << 900;
    }
  }
  void everyAnswerASliderMakesIsTheTerminals() {
    QFETCH(QString, slider);
    QFETCH(int, position);
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
    // The sanitizer's runtime fails its own check when a process of many
    // threads forks: the terminal is held against the strip in the other
    // builds.
    QSKIP("no terminal started under ThreadSanitizer");
#endif
#endif
    QVERIFY(OpenOnStrip());
    Drag(slider, position);
    QVERIFY(Settled());
    QVERIFY2(StripAnswer().startsWith(kAnswerPrefix), qPrintable(StripAnswer()));
    QCOMPARE(StripAnswer().mid(kAnswerPrefix.size()), TerminalAnswer(Strip()->Texts(), Strip()->Seed()));
    Strip()->Slider(slider)->blockSignals(true);
    Release(slider);
  }

  void theSeedIsHeldOrFreshEachStep() {
    QVERIFY(OpenOnStrip());
    const std::uint32_t pressed = Window()->History().Report(0).summary.seed;
    QSignalSpy drawn(Strip(), &plots::ParameterStrip::Pressed);
    Drag(QStringLiteral("N"), 300);
    QVERIFY(Settled());
    Drag(QStringLiteral("N"), 301);
    QVERIFY(Settled());
    Drag(QStringLiteral("N"), 300);
    QVERIFY(Settled());
    // Held: the main window's press's seed, so back at one position is the
    // same answer.
    QCOMPARE(drawn.count(), 3);
    QCOMPARE(drawn.at(0).at(0).value<PressReport>().summary.seed, pressed);
    QCOMPARE(drawn.at(2).at(0).value<PressReport>().summary.seed, pressed);
    QCOMPARE(drawn.at(2).at(0).value<PressReport>().answerText, drawn.at(0).at(0).value<PressReport>().answerText);

    Strip()->SeedHeld()->setChecked(false);
    Drag(QStringLiteral("N"), 301);
    QVERIFY(Settled());
    Drag(QStringLiteral("N"), 300);
    QVERIFY(Settled());
    const std::uint32_t first = drawn.at(3).at(0).value<PressReport>().summary.seed;
    const std::uint32_t second = drawn.at(4).at(0).value<PressReport>().summary.seed;
    QVERIFY(first != pressed && second != first);
    // Shown, and what a release hands the main window.
    QVERIFY(Strip()->findChild<QLabel*>(QStringLiteral("StripSeed"))->text().endsWith(QString::number(second)));
    QCOMPARE(Strip()->Seed(), second);
    Strip()->Slider(QStringLiteral("N"))->blockSignals(true);
    Release(QStringLiteral("N"));
  }
};

QTEST_MAIN(ParameterStripTest)
#include "parameter_strip_test.moc"
