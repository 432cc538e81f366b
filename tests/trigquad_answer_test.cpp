// What the trigquad window says beyond its texts: the role of each box for
// screen readers and as a tooltip, and the meaning of the answer.
#include <QAccessible>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <memory>

#include "Unit1.h"
#include "gui/answer_box.h"
#include "gui_test_support.h"

namespace {

using gui_test::Child;

// A, B, K, keyword, M, N.
const char* const kInputBoxes[] = {"Edit1", "Edit2", "Edit6", "Edit4", "Edit5", "Edit7"};

}  // namespace

// Each test, and each data row, gets its own window from init, so no tooltip or mark carries over
// from another. Press types and clicks as a user would; the checks then read what the answer box
// Edit3 says of the number: its tooltip, its accessible description and its background.
class TrigquadAnswerTest : public QObject {
  Q_OBJECT

 private:
  // Written with a decimal comma and a blank between thousands, which is why the rows type 3,14159
  // and expect 1 000.
  std::unique_ptr<TForm1> form_;

  QLineEdit* Box(const char* name) const { return Child<QLineEdit>(*form_, name); }

  // Fills the boxes and presses Button1; the number of error dialogs seen.
  int Press(const QStringList& texts) {
    // The texts must be six, in the order of kInputBoxes; this is not the order of the form
    // description, which puts N first.
    for (int i = 0; i < 6; ++i) gui_test::TypeInto(Box(kInputBoxes[i]), texts[i]);
    // The click runs inside the helper so that a dialog it raises is answered and counted before
    // the press returns.
    return gui_test::AnswerErrorDialogs([this] {
             QTest::mouseClick(Child<QPushButton>(*form_, "Button1"), Qt::LeftButton);
           }).count;
  }

  bool Marked() const { return Box("Edit3")->palette().color(QPalette::Base) == gui::kDivergesBackground; }

 private slots:
  void init() {
    form_ = std::make_unique<TForm1>(core::FormatSettings{",", " "});
    form_->show();
    // Shown and exposed first, so that the typing and the click reach a window that is really on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }
  void cleanup() { form_.reset(); }

  void boxesSayTheirRole_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("role");
    QTest::newRow("lower limit") << "Edit1" << "Нижний предел интегрирования";
    QTest::newRow("upper limit") << "Edit2" << "Верхний предел интегрирования";
    QTest::newRow("answer") << "Edit3" << "Ответ";
    QTest::newRow("keywords as typed") << "Edit4" << "Функция: sin, cos, tg или ctg";
    QTest::newRow("addend") << "Edit5" << "Слагаемое M";
    QTest::newRow("coefficient") << "Edit6" << "Коэффициент K";
    QTest::newRow("count") << "Edit7" << "Количество случайных величин";
  }
  void boxesSayTheirRole() {
    QFETCH(QString, box);
    QFETCH(QString, role);
    QLineEdit* edit = Box(qPrintable(box));
    QVERIFY(edit != nullptr);
    // As the accessibility bridge hands it to a screen reader.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
    // Checked before use, since Qt gives a null interface for an object it has none for.
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Name), role);
    QCOMPARE(edit->toolTip(), role);
  }

  void answerSaysWhatItMeans_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("hint");  // a pattern for the whole text
    QTest::addColumn<bool>("marked");
    // With K = 0 and M = 1 each summand is 1, so the estimate over [1, 3] is exactly 2 and the
    // interval shrinks to that one number.
    QTest::newRow("constant has no spread") << QStringList{"1", "3", "0", "sin", "1", "1000"}
                                            << "Стандартная ошибка: 0\\n"
                                               "Количество случайных величин: 1 000\\n"
                                               "Доверительный интервал 95 %: 2"
                                            << false;
    // The samples are random, so the pattern fixes just the leading digits. The spread of the sine
    // gives an error near 0,03 with 1000 samples, and so an interval of about 1,94 to 2,06.
    QTest::newRow("sine over a half period") << QStringList{"0", "3,14159", "1", "sin", "0", "1000"}
                                             << "Стандартная ошибка: 0,0\\d+\\n"
                                                "Количество случайных величин: 1 000\\n"
                                                "Доверительный интервал 95 %: от [12],\\d+ до [12],\\d+"
                                             << false;
    // One sample tells nothing of the spread, so the error is unknown rather than 0. A dot does
    // not match a line break in these patterns; [\s\S]* takes in the lines that follow.
    QTest::newRow("one sample") << QStringList{"0", "1", "1", "cos", "0", "1"}
                                << "Стандартная ошибка неизвестна: [\\s\\S]*" << false;
    QTest::newRow("pole of tg") << QStringList{"0", "2", "1", "tg", "0", "100"}
                                << "Интеграл расходится: в промежутке интегрирования полюс x ≈ 1,5707963267949\\.\\n"
                                   "Число в поле ответа смысла не имеет\\."
                                << true;
    QTest::newRow("pole of ctg at the origin") << QStringList{"-1", "1", "2", "ctg", "0", "100"}
                                               << "Интеграл расходится: .* x ≈ 0\\.\\n.*" << true;
    // K = 0 takes the pole at 0 out of the integrand: the summands are the constant 0,5, so the
    // box is not marked although the limits enclose 0.
    QTest::newRow("ctg with K zero is the constant M") << QStringList{"-1", "1", "0", "ctg", "0,5", "100"}
                                                       << "Стандартная ошибка: 0\\n[\\s\\S]*" << false;
  }
  void answerSaysWhatItMeans() {
    QFETCH(QStringList, texts);
    QFETCH(QString, hint);
    QFETCH(bool, marked);
    // Divergence is told by the answer box and is no error, so even the rows with a pole raise no
    // dialog.
    QCOMPARE(Press(texts), 0);
    QLineEdit* answer = Box("Edit3");
    QVERIFY(!answer->text().isEmpty());  // the number is written either way
    // Anchored at both ends, so a line too many in the tooltip fails the row as a wrong word does.
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(hint));
    QVERIFY2(pattern.match(answer->toolTip()).hasMatch(), qPrintable(answer->toolTip()));
    QCOMPARE(answer->accessibleDescription(), answer->toolTip());
    QCOMPARE(answer->accessibleName(), QStringLiteral("Ответ"));
    QCOMPARE(Marked(), marked);
  }

  // An error, a keyword that matches nothing among them, keeps the answer's
  // tooltip and mark; the next press that converges clears the mark.
  void errorKeepsThePreviousMeaning() {
    // The diverging press has to come first: it leaves a tooltip and a mark that the failed press
    // could wrongly clear. The last press stops at 1, short of the pole near 1,57, and so
    // converges.
    QCOMPARE(Press({"0", "2", "1", "tg", "0", "100"}), 0);
    const QString diverged = Box("Edit3")->toolTip();
    QVERIFY(Marked());
    QCOMPARE(Press({"0", "2", "1", "Sin", "0", "100"}), 1);
    QCOMPARE(Box("Edit3")->toolTip(), diverged);
    QCOMPARE(Box("Edit3")->accessibleDescription(), diverged);
    QVERIFY(Marked());
    QCOMPARE(Press({"0", "1", "1", "tg", "0", "100"}), 0);
    QVERIFY(Box("Edit3")->toolTip().startsWith(QStringLiteral("Стандартная ошибка: ")));
    // Compared with the form's own colour, since a mark replaced by some other colour would also
    // make Marked false.
    QCOMPARE(Box("Edit3")->palette().color(QPalette::Base), form_->palette().color(QPalette::Base));
  }
};

// Supplies main with a QApplication, which the widgets need before the first window is made.
QTEST_MAIN(TrigquadAnswerTest)
#include "trigquad_answer_test.moc"
