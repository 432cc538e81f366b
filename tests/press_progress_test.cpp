// The progress dialog of a long press, driven by a made-up clock: hidden and
// deaf to events for half a second, then modal over the window with the
// share done, handing events out at a bounded rate, and cancelling the press
// from its button. A cancelled press reaches no error dialog.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <memory>
#include <stdexcept>

#include "core/sum/sum_control.h"
#include "gui/press/press_progress.h"
#include "gui/shell/application.h"
#include "gui_test_support.h"

using namespace std::chrono_literals;

class PressProgressTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QWidget> window_;
  // Read afresh through the lambda in MakeProgress, so moving it after the object is built moves
  // that object's clock too.
  std::chrono::steady_clock::time_point now_{};

  // Needs window_ to exist, which init sees to before each test. The lambda captures this and not
  // a copy of the time, or the clock would stand still at the moment of construction.
  std::unique_ptr<gui::PressProgress> MakeProgress() {
    return std::make_unique<gui::PressProgress>(window_.get(), [this] { return now_; });
  }

  // True when an event posted now is handled by the call.
  template <typename Call>
  static bool HandlesEvents(Call&& call) {
    bool handled = false;
    // A zero timer fires only when the event loop runs, so the flag tells whether the call ran it.
    QTimer::singleShot(0, [&handled] { handled = true; });
    call();
    // Read before the drain below, which would set the flag in any case. The drain itself can't be
    // dropped: a timer left over would fire later and write to a local that is gone.
    const bool result = handled;
    QCoreApplication::processEvents();  // drains it either way
    return result;
  }

 private slots:
  void init() {
    window_ = std::make_unique<QWidget>();
    window_->resize(300, 200);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // An hour past the epoch, so that the starting time can't be mistaken for a default
    // time_point.
    now_ = std::chrono::steady_clock::time_point{} + 1h;
  }
  // Runs after the test function has returned, when a PressProgress local to it is already
  // destroyed; the parent window goes last.
  void cleanup() { window_.reset(); }

  void aShortPressShowsNothingAndHandlesNoEvents() {
    const auto progress = MakeProgress();
    const auto start = now_;
    // Offsets from the start, not steps: the last call comes at 499 ms, one short of the 500 ms at
    // which the next test expects the dialog.
    for (const auto elapsed : {0ms, 100ms, 499ms}) {
      now_ = start + elapsed;
      // Starts false, so the check below also proves that Progress ran and answered true.
      bool going = false;
      QVERIFY(!HandlesEvents([&] { going = progress->Progress(10, 100); }));
      QVERIFY(going);
      QVERIFY(progress->Dialog() == nullptr);
    }
  }

  void aLongPressShowsAModalDialogWithTheShareDone() {
    const auto progress = MakeProgress();
    // Exactly half a second: the limit itself already shows the dialog and hands out events.
    now_ += 500ms;
    QVERIFY(HandlesEvents([&] { QVERIFY(progress->Progress(250, 1000)); }));
    QProgressDialog* dialog = progress->Dialog();
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->parentWidget(), window_.get());
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QCOMPARE(QApplication::activeModalWidget(), dialog);
    QCOMPARE(dialog->labelText(), QStringLiteral("Вычисление…"));
    QPushButton* cancel = dialog->findChild<QPushButton*>();
    QVERIFY(cancel != nullptr);
    QCOMPARE(cancel->text(), QStringLiteral("Отмена"));
    QProgressBar* bar = dialog->findChild<QProgressBar*>();
    QVERIFY(bar != nullptr);
    QCOMPARE(bar->text(), QStringLiteral("25%"));

    // Within the event interval the share waits and no events are handled;
    // after it both are brought up to date.
    now_ += 5ms;
    QVERIFY(!HandlesEvents([&] { QVERIFY(progress->Progress(500, 1000)); }));
    QCOMPARE(bar->text(), QStringLiteral("25%"));
    now_ += gui::PressProgress::kEventInterval;
    // Both numbers fit in 32 bits but 1500000000 * 100 does not, so a percentage multiplied out in
    // 32 bits would miss 75.
    QVERIFY(HandlesEvents([&] { QVERIFY(progress->Progress(1500000000, 2000000000)); }));
    QCOMPARE(bar->text(), QStringLiteral("75%"));
  }

  void cancelEndsThePressAndTheDialogCloses() {
    auto progress = MakeProgress();
    now_ += 600ms;
    QVERIFY(progress->Progress(1, 10));
    // A QPointer turns null when its dialog is deleted, which the last check relies on.
    QPointer<QProgressDialog> dialog = progress->Dialog();
    QVERIFY(dialog != nullptr);
    // Only queued here. The click lands inside the next Progress call, once the clock has moved a
    // full event interval and that call handles events.
    QTimer::singleShot(0, [&] { QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton); });
    now_ += gui::PressProgress::kEventInterval;
    QVERIFY(!progress->Progress(2, 10));
    // Cancelled stays cancelled, whether the press asks again at once or later.
    QVERIFY(!progress->Progress(3, 10));
    // No events run between this and the check, so the dialog must be deleted at once and not by a
    // deferred delete.
    progress.reset();
    QVERIFY(dialog == nullptr);
  }

  void aPressEndingInAnErrorClosesTheDialogBeforeTheErrorDialog() {
    QPointer<QProgressDialog> progressDialog;
    bool progressShownWithTheError = false;
    const gui_test::DialogSeen seen = gui_test::AnswerErrorDialogs(
        [&] {
          gui::ReportErrors([&] {
            // Local to the lambda, so the throw destroys it, dialog included, while unwinding and
            // before ReportErrors can show the error.
            gui::PressProgress progress(window_.get(), [this] { return now_; });
            now_ += 1s;
            progress.Progress(5, 10);
            progressDialog = progress.Dialog();
            QVERIFY(progressDialog != nullptr);
            throw std::runtime_error("Division by zero");
          });
        },
        [&](const QMessageBox&) {
          progressShownWithTheError = progressDialog != nullptr && progressDialog->isVisible();
        });
    // Checked first, because with no error dialog seen the flag would be false without proving
    // anything.
    QCOMPARE(seen.count, 1);
    QVERIFY(!progressShownWithTheError);
  }

  void theDetailsTellTheCountTheTimeLeftAndTheEstimate() {
    const auto progress = MakeProgress();
    progress->SetNumberFormat({",", "\u00A0"});
    now_ += 600ms;
    QVERIFY(progress->Progress(120000000, 2000000000));
    auto* dialog = qobject_cast<gui::PressProgressDialog*>(progress->Dialog());
    QVERIFY(dialog != nullptr);
    // Too early to tell the time left.
    QCOMPARE(dialog->Details()->text(), QStringLiteral("120\u00A0000\u00A0000 из 2\u00A0000\u00A0000\u00A0000"));
    // The error's two digits, 0,0054, end at the fourth decimal, so the estimate is shown to four
    // as well: 0,9275.
    progress->SetRunningEstimate(0.927478747760, 0.0054L);
    now_ += 1s;
    QVERIFY(progress->Progress(400000000, 2000000000));
    // 1.6 s for a fifth: 6.4 s more.
    QCOMPARE(dialog->Details()->text(), QStringLiteral("400\u00A0000\u00A0000 из 2\u00A0000\u00A0000\u00A0000\n"
                                                       "Осталось около 7\u00A0с\n"
                                                       "Оценка: 0,9275; стандартная ошибка 0,0054"));
    // The details sit between the label and the bar, all of them seen.
    QApplication::processEvents();
    const QLabel* label = nullptr;
    // The dialog's own label is found by exclusion: it is the one that isn't Details().
    for (const QLabel* l : dialog->findChildren<QLabel*>()) {
      if (l != dialog->Details()) label = l;
    }
    QVERIFY(label != nullptr);
    const QProgressBar* bar = dialog->findChild<QProgressBar*>();
    QVERIFY(dialog->Details()->isVisible());
    QVERIFY(label->geometry().bottom() < dialog->Details()->geometry().top());
    QVERIFY(dialog->Details()->geometry().bottom() < bar->geometry().top());
    QVERIFY(dialog->Details()->height() >= dialog->Details()->sizeHint().height());
    QCOMPARE(dialog->labelText(), QStringLiteral("Вычисление…"));
  }

  void theDetailsChangeAtMostTenTimesASecond() {
    const auto progress = MakeProgress();
    now_ += 600ms;
    QVERIFY(progress->Progress(1, 100));
    QLabel* details = qobject_cast<gui::PressProgressDialog*>(progress->Dialog())->Details();
    const QString first = details->text();
    // The bar moves with the events; the details wait for their interval.
    now_ += 50ms;
    QVERIFY(progress->Progress(2, 100));
    QCOMPARE(details->text(), first);
    // The bar counts in thousandths: 2 of 100 is 20.
    QCOMPARE(progress->Dialog()->value(), 20);
    // 100 ms after the details were first written, which is just enough for them to change.
    now_ += 50ms;
    QVERIFY(progress->Progress(3, 100));
    QCOMPARE(details->text(), QStringLiteral("3 из 100"));
  }

  void aCancelledPressReachesNoErrorDialog() {
    // Starts true, so the false checked below can only come from ReportErrors.
    bool ranToItsEnd = true;
    const gui_test::DialogSeen seen =
        gui_test::AnswerErrorDialogs([&] { ranToItsEnd = gui::ReportErrors([] { throw core::SumCancelled(); }); });
    QVERIFY(!ranToItsEnd);
    QCOMPARE(seen.count, 0);
  }
};

// Makes a main that creates the QApplication and runs the private slots. The moc include after it
// is needed because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(PressProgressTest)
#include "press_progress_test.moc"
