// A press holds its window: from its start until its error dialog is closed,
// nothing starts another press and nothing changes a box, by any channel:
// the accessibility interfaces a screen reader calls, the window system's
// mouse and keys, and events sent to the widgets themselves, past modality.
// And the error dialog shows what was typed as typed. A real window on the
// offscreen platform; built once per program, from the description of its
// window.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleInterface>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdint>
#include <functional>

#include "core/number/number_text.h"
#include "core/sum/random_source.h"
#include "form_fixture.h"
#include "forms/form_description.h"
#include "gui_test_support.h"

using gui_test::FormUnderTest;

namespace {

// The boxes the rows type into. A is the first number read in either
// program once the count is valid (trigquad reads N before it); the quick
// press has A = B, so its answer is 0 whatever the samples.
qsizetype LowerLimitBox() { return FormUnderTest().InputIndex(QStringLiteral("A")); }
qsizetype CountBox() { return FormUnderTest().InputIndex(QStringLiteral("N")); }

const QString kDialogTail =
    QStringLiteral("\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.");

// Long enough for the press action's click, which comes 100 ms after it.
constexpr int kSettleMs = 300;

// Counts the dialogs of presses as they show.
class DialogCounter : public QObject {
 public:
  int progress = 0;
  int errors = 0;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (watched->objectName() == QLatin1String("PressProgressDialog")) ++progress;
      if (watched->objectName() == QLatin1String("ErrorDialog")) ++errors;
    }
    return QObject::eventFilter(watched, event);
  }
};

// What a held press let through.
struct Held {
  bool reached = false;  // the dialog showed and the attempts were made
  bool settled = false;  // and the boxes were read after them
  QStringList boxesBefore;
  QStringList boxesAfter;  // kSettleMs after the attempts
  bool pressStarted = false;
  int progressDialogs = 0;
  int errorDialogs = 0;
};

}  // namespace

class PressGuardTest : public QObject {
  Q_OBJECT

 private:
  gui_test::FormFixture fixture_{FormUnderTest()};

  QLineEdit* InputBox(qsizetype index) const {
    return fixture_.Box(FormUnderTest().inputs[static_cast<std::size_t>(index)].name);
  }
  QLineEdit* AnswerBox() const { return fixture_.AnswerBox(); }
  QPushButton* Button1() const { return fixture_.Button(); }

  // Types the texts. The answer box's cursor goes to its start, so that
  // undoing an edit, which leaves the cursor at the end, must put it back.
  void Fill(const gui_test::PressTexts& texts) {
    fixture_.Fill(texts);
    gui_test::TypeInto(AnswerBox(), QStringLiteral("previous"));
    AnswerBox()->setCursorPosition(0);
  }

  // Every box's text, cursor, selection and modified flag.
  QStringList Boxes() const {
    QStringList boxes;
    for (const QLineEdit* box : fixture_.Form().findChildren<QLineEdit*>()) {
      boxes << QStringLiteral("%1 %2 %3+%4 %5: %6")
                   .arg(box->objectName())
                   .arg(box->cursorPosition())
                   .arg(box->selectionStart())
                   .arg(box->selectionLength())
                   .arg(box->isModified())
                   .arg(box->text());
    }
    return boxes;
  }

  // Every way of pressing Button1 and of editing a box.
  void TryEverything() {
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(Button1());
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    for (QLineEdit* box : fixture_.Form().findChildren<QLineEdit*>()) {
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
      accessible->setText(QAccessible::Value, QStringLiteral("7"));
      QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
      editable->replaceText(0, static_cast<int>(box->text().size()), QStringLiteral("7"));
      editable->insertText(0, QStringLiteral("7"));
      editable->deleteText(0, 1);
      QTest::keyClick(box, Qt::Key_7);
    }
    // Through the window system, where modality stops them.
    QWindow* window = fixture_.Form().windowHandle();
    QTest::keyClick(window, Qt::Key_7);
    QTest::mouseClick(window, Qt::LeftButton, {}, Button1()->mapTo(&fixture_.Form(), Button1()->rect().center()));
    // Straight to the button.
    QTest::mouseClick(Button1(), Qt::LeftButton);
    QTest::keyClick(Button1(), Qt::Key_Space);
  }

  // Clicks Button1. When the dialog named `dialog` first shows, `attempts`
  // run; kSettleMs later the boxes are read, and every dialog is answered:
  // Отмена, OK. A press that starts in between shows in RandSeed, which it
  // sets to its tick and its first draw to that tick's complement. Only read
  // here: the drawing worker of the held press reads it meanwhile.
  Held Hold(const char* dialog, const std::function<void()>& attempts) {
    Held held;
    DialogCounter counter;
    qApp->installEventFilter(&counter);
    const core::RandomSource& random = core::ProcessRandomSource();
    std::uint32_t seed = 0;
    QElapsedTimer sinceAttempts;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, [&] {
      if (!held.reached) {
        auto* shown = qobject_cast<QWidget*>(QApplication::activeModalWidget());
        if (shown == nullptr || shown->objectName() != QLatin1String(dialog) || !shown->isVisible()) return;
        held.reached = true;
        seed = random.RandSeed;
        held.boxesBefore = Boxes();
        sinceAttempts.start();
        // Posted: a press they might start must not stall this poll.
        QTimer::singleShot(0, attempts);
        return;
      }
      if (sinceAttempts.elapsed() < kSettleMs) return;
      if (!held.settled) {
        held.settled = true;
        held.boxesAfter = Boxes();
        held.pressStarted = random.RandSeed != seed;
      }
      for (auto* progress : fixture_.Form().findChildren<QProgressDialog*>())
        if (progress->isVisible()) QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box != nullptr)
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    poll.start();
    QTest::mouseClick(Button1(), Qt::LeftButton);
    // The attempts may close the dialog before they settle.
    if (!QTest::qWaitFor([&] { return !held.reached || held.settled; }, 10000)) qWarning("the attempts did not settle");
    poll.stop();
    qApp->removeEventFilter(&counter);
    held.progressDialogs = counter.progress;
    held.errorDialogs = counter.errors;
    return held;
  }

  // After a held press the window presses as usual.
  void PressesAgain() {
    Fill(FormUnderTest().quick);
    const gui_test::DialogSeen seen =
        gui_test::AnswerErrorDialogs([this] { QTest::mouseClick(Button1(), Qt::LeftButton); });
    QCOMPARE(seen.count, 0);
    QCOMPARE(AnswerBox()->text(), FormUnderTest().quickAnswer);
  }

 private slots:
  void init() { QVERIFY(fixture_.Open(core::FormatSettings{})); }
  void cleanup() { fixture_.Close(); }

  // The boxes left as they are: the press it would start is as long as the
  // one it would run inside, reseeding the random source under that one's
  // drawing worker and asking for the worker threads it holds. Under
  // ThreadSanitizer (the tsan-gui preset) this is where a race would show.
  void aPressActionStartsNoSecondLongPress() {
    Fill(FormUnderTest().endless);
    const Held held = Hold("PressProgressDialog", [this] {
      QAccessible::queryAccessibleInterface(Button1())->actionInterface()->doAction(
          QAccessibleActionInterface::pressAction());
    });
    QVERIFY(held.settled);
    QVERIFY(!held.pressStarted);
    QCOMPARE(held.progressDialogs, 1);
  }

  void nothingGetsInUnderTheProgressDialog() {
    Fill(FormUnderTest().endless);
    const Held held = Hold("PressProgressDialog", [this] { TryEverything(); });
    QVERIFY(held.settled);
    QVERIFY(!held.pressStarted);
    QCOMPARE(held.boxesAfter, held.boxesBefore);
    QCOMPARE(held.progressDialogs, 1);
    QCOMPARE(held.errorDialogs, 0);
    QCOMPARE(AnswerBox()->text(), QStringLiteral("previous"));
    PressesAgain();
  }

  void nothingGetsInUnderTheErrorDialog() {
    Fill(FormUnderTest().bad);
    const Held held = Hold("ErrorDialog", [this] { TryEverything(); });
    QVERIFY(held.settled);
    QVERIFY(!held.pressStarted);
    QCOMPARE(held.boxesAfter, held.boxesBefore);
    QCOMPARE(held.errorDialogs, 1);
    QCOMPARE(held.progressDialogs, 0);
    PressesAgain();
  }

  // The press action puts the button down at once and clicks 100 ms later:
  // when OK closes the dialog in between, that click comes after the press
  // and is dropped all the same.
  void aPressActionUnderTheErrorDialogIsDroppedAfterItToo() {
    Fill(FormUnderTest().bad);
    const Held held = Hold("ErrorDialog", [this] {
      QAccessible::queryAccessibleInterface(Button1())->actionInterface()->doAction(
          QAccessibleActionInterface::pressAction());
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    QVERIFY(held.settled);
    QVERIFY(!held.pressStarted);
    QCOMPARE(held.errorDialogs, 1);
    PressesAgain();
  }

  void errorDialogShowsWhatWasTyped_data() {
    QTest::addColumn<qsizetype>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("bold tags in a number box") << LowerLimitBox() << "<b>1</b>" << "\"<b>1</b>\" is an invalid float.";
    QTest::newRow("an image tag loads nothing")
        << LowerLimitBox() << "<img src=x>" << "\"<img src=x>\" is an invalid float.";
    // As rich text it would read "<1>".
    QTest::newRow("an entity is not decoded") << LowerLimitBox() << "&lt;1&gt;" << "\"&lt;1&gt;\" is an invalid float.";
    QTest::newRow("markup in the count box") << CountBox() << "<i>5</i>" << "\"<i>5</i>\" is an invalid integer.";
    // Other boxes of the window's own that end a press with what was typed.
    for (const gui_test::TypedErrorRow& row : FormUnderTest().typedErrors)
      QTest::newRow(row.name.toUtf8().constData()) << FormUnderTest().InputIndex(row.box) << row.typed << row.message;
  }
  void errorDialogShowsWhatWasTyped() {
    QFETCH(qsizetype, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Fill(FormUnderTest().quick);
    gui_test::TypeInto(InputBox(box), typed);
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (dialog == nullptr || !dialog->isVisible()) return;
      text = dialog->text();
      format = dialog->textFormat();
      QTest::mouseClick(dialog->button(QMessageBox::Ok), Qt::LeftButton);
    });
    poll.start();
    QTest::mouseClick(Button1(), Qt::LeftButton);
    poll.stop();
    QCOMPARE(text, message + kDialogTail);
    QCOMPARE(format, Qt::PlainText);
  }
};

QTEST_MAIN(PressGuardTest)
#include "press_guard_test.moc"
