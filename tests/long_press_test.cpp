// A long press in a real window, on the offscreen platform: after about half
// a second the progress dialog comes up over the window, which repaints and
// takes no input meanwhile; Cancel ends the press without an error dialog and
// leaves the answer box as it was; an error ends it with the progress dialog
// gone and the error dialog up. Built once per program (QUAD_TRIGQUAD picks
// the box names).
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <memory>

#include "Unit1.h"
#include "core/number_text.h"
#include "gui_test_support.h"

using gui_test::Child;

namespace {

// The boxes of a press: A, B, the two or three coefficients, the keyword, N;
// and the answer box.
#if defined(QUAD_TRIGQUAD)
const char* const kInputBoxes[] = {"Edit1", "Edit2", "Edit6", "Edit5", "Edit4", "Edit7"};
const char* const kAnswerBox = "Edit3";
// K·g(x) + M. A sum that runs for minutes, and one of 1e300 per sample
// that overflows after about 1.8e8 samples.
const QStringList kEndless{"0", "1", "1", "0", "sin", "2147483647"};
const QStringList kOverflowing{"1", "1", "0", "1e300", "cos", "2147483647"};
const QStringList kShort{"1", "1", "0", "1", "cos", "100"};
#else
const char* const kInputBoxes[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7"};
const char* const kAnswerBox = "Edit8";
// K1·x / g(K2·x + M); with A = B = 1 and K2 = M = 0 every summand is K1.
const QStringList kEndless{"0", "1", "1", "1", "1", "cos", "2147483647"};
const QStringList kOverflowing{"1", "1", "1e300", "0", "0", "cos", "2147483647"};
const QStringList kShort{"1", "1", "2", "0", "0", "cos", "100"};
#endif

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
  int errorDialogs = 0;
  QString errorText;
  bool progressShownWithTheError = false;
};

}  // namespace

class LongPressTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;

  QLineEdit* Box(const char* name) const { return Child<QLineEdit>(*form_, name); }

  // Types a key as the window system delivers it, into the answer box; true
  // when it arrived. (QTest's widget functions bypass modality.)
  bool KeyReachesTheAnswerBox() {
    QLineEdit* answer = Box(kAnswerBox);
    answer->setFocus();
    const QString before = answer->text();
    QTest::keyClick(form_->windowHandle(), Qt::Key_9);
    const bool reached = answer->text() != before;
    answer->setText(before);
    return reached;
  }

  void Fill(const QStringList& texts) {
    for (int i = 0; i < texts.size(); ++i) gui_test::TypeInto(Box(kInputBoxes[i]), texts[i]);
    Box(kAnswerBox)->setText(QStringLiteral("previous"));
  }

  // Clicks Button1 and polls while the press runs. Once the progress dialog
  // shows, it asks for a repaint of the form and types into a box of it;
  // then, with `cancel`, it clicks Отмена. Error dialogs are answered OK.
  Seen Press(bool cancel) {
    Seen seen;
    PaintCounter counter;
    form_->installEventFilter(&counter);
    int paintsAtShow = -1;
    QPointer<QProgressDialog> progress;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(modal); box != nullptr && box->isVisible()) {
        ++seen.errorDialogs;
        seen.errorText = box->text();
        seen.progressShownWithTheError = progress != nullptr && progress->isVisible();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        return;
      }
      auto* dialog = form_->findChild<QProgressDialog*>();
      if (dialog == nullptr || !dialog->isVisible()) return;
      if (!seen.progressShown) {
        seen.progressShown = true;
        progress = dialog;
        seen.progressModalOverTheForm = modal == dialog && dialog->windowModality() == Qt::WindowModal;
        paintsAtShow = counter.paints;
        form_->update();
        seen.inputReachedTheForm = KeyReachesTheAnswerBox();
        return;
      }
      seen.formRepainted = counter.paints > paintsAtShow;
      if (cancel && seen.formRepainted) QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
    });
    poll.start();
    QTest::mouseClick(Child<QPushButton>(*form_, "Button1"), Qt::LeftButton);
    poll.stop();
    form_->removeEventFilter(&counter);
    return seen;
  }

 private slots:
  void init() {
    form_ = std::make_unique<TForm1>(core::FormatSettings{});
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }
  void cleanup() { form_.reset(); }

  void cancelEndsThePressAndTheNextPressRunsAsUsual() {
    QVERIFY(KeyReachesTheAnswerBox());  // else the check of blocked input below proves nothing
    Fill(kEndless);
    const Seen seen = Press(true);
    QVERIFY(seen.progressShown);
    QVERIFY(seen.progressModalOverTheForm);
    QVERIFY(seen.formRepainted);
    QVERIFY(!seen.inputReachedTheForm);
    QCOMPARE(seen.errorDialogs, 0);
    QCOMPARE(Box(kAnswerBox)->text(), QStringLiteral("previous"));
    QVERIFY(form_->findChild<QProgressDialog*>() == nullptr);

    Fill(kShort);
    const Seen next = Press(false);
    QVERIFY(!next.progressShown);
    QCOMPARE(next.errorDialogs, 0);
    QCOMPARE(Box(kAnswerBox)->text(), QStringLiteral("0"));
  }

  void anErrorClosesTheProgressDialogAndShowsTheErrorDialog() {
    Fill(kOverflowing);
    const Seen seen = Press(false);
    QVERIFY(seen.progressShown);
    QCOMPARE(seen.errorDialogs, 1);
    QVERIFY(seen.errorText.startsWith(QStringLiteral("Floating point overflow.")));
    QVERIFY(!seen.progressShownWithTheError);
    QCOMPARE(Box(kAnswerBox)->text(), QStringLiteral("previous"));
  }
};

QTEST_MAIN(LongPressTest)
#include "long_press_test.moc"
