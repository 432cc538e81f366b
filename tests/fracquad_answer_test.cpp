// What the fracquad window says beyond its texts: the role of each box for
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

// A, B, K1, K2, M, keyword, N.
const char* const kInputBoxes[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7"};

}  // namespace

// Each test function, and each row of its data, gets a fresh window from init and loses it in
// cleanup, so no answer or mark carries over between rows. Presses within one function do share
// the window, which the last test depends on.
class FracquadAnswerTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;

  QLineEdit* Box(const char* name) const { return Child<QLineEdit>(*form_, name); }

  // Fills the boxes and presses Button1; the number of error dialogs seen.
  int Press(const QStringList& texts) {
    // The texts follow kInputBoxes, with N last and not third, and there must be seven of them,
    // since the list is indexed without a check.
    for (int i = 0; i < 7; ++i) gui_test::TypeInto(Box(kInputBoxes[i]), texts[i]);
    // The click is passed in as a callable so that AnswerErrorDialogs can deal with the dialogs
    // that the press itself brings up.
    return gui_test::AnswerErrorDialogs([this] {
             QTest::mouseClick(Child<QPushButton>(*form_, "Button1"), Qt::LeftButton);
           }).count;
  }

  // The mark is read from the box's base colour.
  bool Marked() const { return Box("Edit8")->palette().color(QPalette::Base) == gui::kDivergesBackground; }

 private slots:
  void init() {
    core::FormatSettings settings;
    // Fixed separators, which the patterns below count on: a decimal comma in 0,009 and a space in
    // 1 000.
    settings.DecimalSeparator = ",";
    settings.ThousandSeparator = " ";
    form_ = std::make_unique<TForm1>(settings);
    form_->show();
    // A failure here makes Qt Test skip the test function, so none runs against a window that
    // never appeared.
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }
  void cleanup() { form_.reset(); }

  void boxesSayTheirRole_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("role");
    QTest::newRow("lower limit") << "Edit1" << "Нижний предел интегрирования";
    QTest::newRow("upper limit") << "Edit2" << "Верхний предел интегрирования";
    QTest::newRow("numerator coefficient") << "Edit3" << "Коэффициент K1";
    QTest::newRow("argument coefficient") << "Edit4" << "Коэффициент K2";
    QTest::newRow("argument addend") << "Edit5" << "Слагаемое M";
    QTest::newRow("keywords as typed") << "Edit6" << "Функция: sin, cos или tg";
    QTest::newRow("count") << "Edit7" << "Количество случайных величин";
    QTest::newRow("answer") << "Edit8" << "Ответ";
  }
  void boxesSayTheirRole() {
    QFETCH(QString, box);
    QFETCH(QString, role);
    QLineEdit* edit = Box(qPrintable(box));
    // Stops at a misspelt box name before the pointer is used.
    QVERIFY(edit != nullptr);
    // As the accessibility bridge hands it to a screen reader.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Name), role);
    QCOMPARE(edit->toolTip(), role);
  }

  void answerSaysWhatItMeans_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("hint");  // a pattern for the whole text
    QTest::addColumn<bool>("marked");
    // x on [0, 1]: s near 0.289, so the error near 0.0091.
    QTest::newRow("converging") << QStringList{"0", "1", "1", "0", "0", "cos", "1000"}
                                << "Стандартная ошибка: 0,00[89]\\d?\\n"
                                   "Количество случайных величин: 1 000\\n"
                                   "Доверительный интервал 95 %: от 0,\\d+ до 0,\\d+"
                                << false;
    // K1·x / sin(K2·x + M) is x / sin x here, which tends to 1 at 0, so the zero of the sine is no
    // pole.
    QTest::newRow("x over sin x at 0 is removable") << QStringList{"-1", "1", "1", "1", "0", "sin", "500"}
                                                    << "Стандартная ошибка: [\\s\\S]*" << false;
    // The spread is estimated from the differences between samples, and a single one has none.
    QTest::newRow("one sample") << QStringList{"0", "1", "1", "0", "0", "cos", "1"}
                                << "Стандартная ошибка неизвестна: нужно не меньше двух случайных величин\\.\\n"
                                   "Количество случайных величин: 1"
                                << false;
    // Keywords are compared by case, so Sin matches nothing; this is told in the tooltip and not
    // by an error dialog.
    QTest::newRow("no keyword") << QStringList{"0", "1", "1", "0", "0", "Sin", "10"}
                                << "Оценка не вычислялась: в поле функции нужно ввести sin, cos или tg\\." << false;
    // The sine is zero at π, inside [1, 4], while the numerator there is not.
    QTest::newRow("pole of sin") << QStringList{"1", "4", "1", "1", "0", "sin", "100"}
                                 << "Интеграл расходится: в промежутке интегрирования полюс x ≈ 3,14159265358979\\.\\n"
                                    "Число в поле ответа смысла не имеет\\."
                                 << true;
    // The tangent's argument 2x reaches π/2 at x = π/4 ≈ 0.785, which lies between the limits
    // although they are given from 1 down to 0.
    QTest::newRow("pole of tg, limits reversed") << QStringList{"1", "0", "2", "2", "0", "tg", "100"}
                                                 << "Интеграл расходится: .* x ≈ 0,78539816339744\\.\\n.*" << true;
  }
  void answerSaysWhatItMeans() {
    QFETCH(QStringList, texts);
    QFETCH(QString, hint);
    QFETCH(bool, marked);
    // None of these rows is an error: even a diverging integral opens no dialog.
    QCOMPARE(Press(texts), 0);
    QLineEdit* answer = Box("Edit8");
    QVERIFY(!answer->text().isEmpty());  // the number is written either way
    // Anchored, so the pattern has to cover the whole tooltip and surplus text fails. A dot does
    // not match a line break, so a closing .* allows one more line, while [\s\S]* allows several.
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(hint));
    QVERIFY2(pattern.match(answer->toolTip()).hasMatch(), qPrintable(answer->toolTip()));
    QCOMPARE(answer->accessibleDescription(), answer->toolTip());
    QCOMPARE(answer->accessibleName(), QStringLiteral("Ответ"));
    QCOMPARE(Marked(), marked);
  }

  // An error keeps the answer's text, tooltip and mark; the next press that
  // converges clears the mark.
  void errorKeepsThePreviousMeaning() {
    QCOMPARE(Press({"1", "4", "1", "1", "0", "sin", "100"}), 0);
    const QString diverged = Box("Edit8")->toolTip();
    QVERIFY(Marked());
    // The empty A brings up the one dialog. The press comes after a diverging one so that there is
    // a mark and a tooltip to lose.
    QCOMPARE(Press({"", "4", "1", "1", "0", "sin", "100"}), 1);
    QCOMPARE(Box("Edit8")->toolTip(), diverged);
    QCOMPARE(Box("Edit8")->accessibleDescription(), diverged);
    QVERIFY(Marked());
    QCOMPARE(Press({"0", "1", "1", "0", "0", "cos", "100"}), 0);
    QVERIFY(Box("Edit8")->toolTip().startsWith(QStringLiteral("Стандартная ошибка: ")));
    // Compared with the window's own palette and not just with the mark's colour, so that the box
    // must be back to its normal background.
    QCOMPARE(Box("Edit8")->palette().color(QPalette::Base), form_->palette().color(QPalette::Base));
  }
};

// Supplies main with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(FracquadAnswerTest)
#include "fracquad_answer_test.moc"
