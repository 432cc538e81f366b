// A long press in a real window, on the offscreen platform: after about half
// a second the progress dialog comes up over the window, which repaints and
// takes no input meanwhile; Cancel ends the press without an error dialog and
// leaves the answer box as it was; an error ends it with the progress dialog
// gone and the error dialog up. Built once per program, from the description
// of its window.
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <vector>

#include "form_fixture.h"
#include "forms/form_description.h"
#include "gui/press/press.h"

using gui_test::FormUnderTest;

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
};

// What a poll saw while a press ran.
struct Seen {
  bool progressShown = false;
  bool progressModalOverTheForm = false;
  bool formRepainted = false;
  bool inputReachedTheForm = false;
  gui_test::DialogSeen errors;
  bool progressShownWithTheError = false;
};

}  // namespace

class LongPressTest : public QObject {
  Q_OBJECT

 private:
  gui_test::FormFixture fixture_{FormUnderTest()};

  // Types a key as the window system delivers it, into the answer box; true
  // when it arrived. (QTest's widget functions bypass modality.)
  bool KeyReachesTheAnswerBox() {
    QLineEdit* answer = fixture_.AnswerBox();
    answer->setFocus();
    const QString before = answer->text();
    QTest::keyClick(fixture_.Form().windowHandle(), Qt::Key_9);
    const bool reached = answer->text() != before;
    answer->setText(before);
    return reached;
  }

  void Fill(const gui_test::PressTexts& texts) {
    fixture_.Fill(texts);
    fixture_.AnswerBox()->setText(QStringLiteral("previous"));
  }

  // Clicks the button and polls while the press runs. Once the progress
  // dialog shows, it asks for a repaint of the form and types into a box of
  // it; then, with `cancel`, it clicks Отмена. Error dialogs are answered OK.
  Seen Press(bool cancel) {
    TForm1& form = fixture_.Form();
    Seen seen;
    PaintCounter counter;
    form.installEventFilter(&counter);
    int paintsAtShow = -1;
    QPointer<QProgressDialog> progress;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (qobject_cast<QMessageBox*>(modal) != nullptr) return;  // the error dialog's poll answers it
      auto* dialog = form.findChild<QProgressDialog*>();
      if (dialog == nullptr || !dialog->isVisible()) return;
      if (!seen.progressShown) {
        seen.progressShown = true;
        progress = dialog;
        seen.progressModalOverTheForm = modal == dialog && dialog->windowModality() == Qt::WindowModal;
        paintsAtShow = counter.paints;
        form.update();
        seen.inputReachedTheForm = KeyReachesTheAnswerBox();
        return;
      }
      seen.formRepainted = counter.paints > paintsAtShow;
      if (cancel && seen.formRepainted) QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
    });
    poll.start();
    const auto lookAtTheProgress = [&](const QMessageBox&) {
      seen.progressShownWithTheError = progress != nullptr && progress->isVisible();
    };
    seen.errors = gui_test::AnswerErrorDialogs([this] { fixture_.Click(); }, lookAtTheProgress);
    poll.stop();
    form.removeEventFilter(&counter);
    return seen;
  }

 private slots:
  void init() { QVERIFY(fixture_.Open(core::FormatSettings{})); }
  void cleanup() { fixture_.Close(); }

  void cancelEndsThePressAndTheNextPressRunsAsUsual() {
    QVERIFY(KeyReachesTheAnswerBox());  // else the check of blocked input below proves nothing
    Fill(FormUnderTest().endless);
    const Seen seen = Press(true);
    QVERIFY(seen.progressShown);
    QVERIFY(seen.progressModalOverTheForm);
    QVERIFY(seen.formRepainted);
    QVERIFY(!seen.inputReachedTheForm);
    QCOMPARE(seen.errors.count, 0);
    QCOMPARE(fixture_.AnswerBox()->text(), QStringLiteral("previous"));
    QVERIFY(fixture_.Form().findChild<QProgressDialog*>() == nullptr);

    Fill(FormUnderTest().quick);
    const Seen next = Press(false);
    QVERIFY(!next.progressShown);
    QCOMPARE(next.errors.count, 0);
    QCOMPARE(fixture_.AnswerBox()->text(), FormUnderTest().quickAnswer);
  }

  // The window's listener hears of a cancelled press, as the history's row
  // «отменено» needs, and of the next press as usual.
  void aCancelledPressIsHeardAsCancelled() {
    std::vector<gui::PressReport> heard;
    gui::ListenToPresses(&fixture_.Form(), {}, [&heard](const gui::PressReport& report) { heard.push_back(report); });
    Fill(FormUnderTest().endless);
    QCOMPARE(Press(true).errors.count, 0);
    QCOMPARE(heard.size(), std::size_t{1});
    QVERIFY(heard[0].cancelled);
    QVERIFY(!heard[0].summary.summed);
    QVERIFY(!heard[0].trace);
    Fill(FormUnderTest().quick);
    Press(false);
    QCOMPARE(heard.size(), std::size_t{2});
    QVERIFY(!heard[1].cancelled);
  }

  void anErrorClosesTheProgressDialogAndShowsTheErrorDialog() {
    Fill(FormUnderTest().overflowing);
    const Seen seen = Press(false);
    QVERIFY(seen.progressShown);
    QCOMPARE(seen.errors.count, 1);
    QVERIFY(seen.errors.text.startsWith(QStringLiteral("Floating point overflow.")));
    QVERIFY(!seen.progressShownWithTheError);
    QCOMPARE(fixture_.AnswerBox()->text(), QStringLiteral("previous"));
  }
};

QTEST_MAIN(LongPressTest)
#include "long_press_test.moc"
