// A press holds its window: from its start until its error dialog is closed,
// nothing starts another press and nothing changes a box, by any channel:
// the accessibility interfaces a screen reader calls, the window system's
// mouse and keys, and events sent to the widgets themselves, past modality.
// And the error dialog shows what was typed as typed. A real window on the
// offscreen platform; built once per program (QUAD_TRIGQUAD picks the boxes).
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
#include <memory>

#include "Unit1.h"
#include "core/number_text.h"
#include "core/random_source.h"
#include "gui_test_support.h"

using gui_test::Child;

namespace {

// The boxes of a press in the order the rows give their texts, and the
// answer box. A is the first number read in either program (trigquad reads
// N before it, which the rows keep valid). The short press has A = B: its
// answer is 0 whatever the samples.
#if defined(QUAD_TRIGQUAD)
// A, B, K, M, keyword, N.
const char* const kInputBoxes[] = {"Edit1", "Edit2", "Edit6", "Edit5", "Edit4", "Edit7"};
const char* const kAnswerBox = "Edit3";
const QStringList kEndless{"0", "1", "1", "0", "sin", "2147483647"};
const QStringList kShort{"1", "1", "0", "1", "cos", "100"};
constexpr int kKeyword = 4;
#else
// A, B, K1, K2, M, keyword, N.
const char* const kInputBoxes[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7"};
const char* const kAnswerBox = "Edit8";
const QStringList kEndless{"0", "1", "1", "1", "1", "cos", "2147483647"};
const QStringList kShort{"1", "1", "2", "0", "0", "cos", "100"};
#endif
constexpr int kLowerLimit = 0;
const int kCount = static_cast<int>(kShort.size()) - 1;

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
  std::unique_ptr<TForm1> form_;

  QLineEdit* Box(const char* name) const { return Child<QLineEdit>(*form_, name); }
  QPushButton* Button1() const { return Child<QPushButton>(*form_, "Button1"); }

  // Types the texts. The answer box's cursor goes to its start, so that
  // undoing an edit, which leaves the cursor at the end, must put it back.
  void Fill(const QStringList& texts) {
    for (int i = 0; i < texts.size(); ++i) gui_test::TypeInto(Box(kInputBoxes[i]), texts[i]);
    gui_test::TypeInto(Box(kAnswerBox), QStringLiteral("previous"));
    Box(kAnswerBox)->setCursorPosition(0);
  }

  // Every box's text, cursor, selection and modified flag.
  QStringList Boxes() const {
    QStringList boxes;
    for (const QLineEdit* box : form_->findChildren<QLineEdit*>()) {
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
    for (QLineEdit* box : form_->findChildren<QLineEdit*>()) {
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
      accessible->setText(QAccessible::Value, QStringLiteral("7"));
      QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
      editable->replaceText(0, static_cast<int>(box->text().size()), QStringLiteral("7"));
      editable->insertText(0, QStringLiteral("7"));
      editable->deleteText(0, 1);
      QTest::keyClick(box, Qt::Key_7);
    }
    // Through the window system, where modality stops them.
    QWindow* window = form_->windowHandle();
    QTest::keyClick(window, Qt::Key_7);
    QTest::mouseClick(window, Qt::LeftButton, {}, Button1()->mapTo(form_.get(), Button1()->rect().center()));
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
      for (auto* progress : form_->findChildren<QProgressDialog*>())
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
    Fill(kShort);
    const gui_test::DialogSeen seen =
        gui_test::AnswerErrorDialogs([this] { QTest::mouseClick(Button1(), Qt::LeftButton); });
    QCOMPARE(seen.count, 0);
    QCOMPARE(Box(kAnswerBox)->text(), QStringLiteral("0"));
  }

 private slots:
  void init() {
    form_ = std::make_unique<TForm1>(core::FormatSettings{});
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }
  void cleanup() { form_.reset(); }

  // The boxes left as they are: the press it would start is as long as the
  // one it would run inside, reseeding the random source under that one's
  // drawing worker and asking for the worker threads it holds. Under
  // ThreadSanitizer (the tsan-gui preset) this is where a race would show.
  void aPressActionStartsNoSecondLongPress() {
    Fill(kEndless);
    const Held held = Hold("PressProgressDialog", [this] {
      QAccessible::queryAccessibleInterface(Button1())->actionInterface()->doAction(
          QAccessibleActionInterface::pressAction());
    });
    QVERIFY(held.settled);
    QVERIFY(!held.pressStarted);
    QCOMPARE(held.progressDialogs, 1);
  }

  void nothingGetsInUnderTheProgressDialog() {
    Fill(kEndless);
    const Held held = Hold("PressProgressDialog", [this] { TryEverything(); });
    QVERIFY(held.settled);
    QVERIFY(!held.pressStarted);
    QCOMPARE(held.boxesAfter, held.boxesBefore);
    QCOMPARE(held.progressDialogs, 1);
    QCOMPARE(held.errorDialogs, 0);
    QCOMPARE(Box(kAnswerBox)->text(), QStringLiteral("previous"));
    PressesAgain();
  }

  void nothingGetsInUnderTheErrorDialog() {
    Fill(kShort);
    gui_test::TypeInto(Box(kInputBoxes[kLowerLimit]), QStringLiteral("x"));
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
    Fill(kShort);
    gui_test::TypeInto(Box(kInputBoxes[kLowerLimit]), QStringLiteral("x"));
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
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("bold tags in a number box") << kLowerLimit << "<b>1</b>" << "\"<b>1</b>\" is an invalid float.";
    QTest::newRow("an image tag loads nothing")
        << kLowerLimit << "<img src=x>" << "\"<img src=x>\" is an invalid float.";
    // As rich text it would read "<1>".
    QTest::newRow("an entity is not decoded") << kLowerLimit << "&lt;1&gt;" << "\"&lt;1&gt;\" is an invalid float.";
    QTest::newRow("markup in the count box") << kCount << "<i>5</i>" << "\"<i>5</i>\" is an invalid integer.";
#if defined(QUAD_TRIGQUAD)
    QTest::newRow("markup in the keyword box")
        << kKeyword << "<i>sin</i>" << "\"<i>sin</i>\" is an invalid function: use sin, cos, tg or ctg.";
#endif
  }
  void errorDialogShowsWhatWasTyped() {
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Fill(kShort);
    gui_test::TypeInto(Box(kInputBoxes[box]), typed);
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
