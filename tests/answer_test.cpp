// What a window says beyond its texts: the role of each box for screen
// readers and as a tooltip, and the meaning of the answer. Built once per
// program, from the description of its window.
#include <QAccessible>
#include <QLineEdit>
#include <QPalette>
#include <QRegularExpression>
#include <QTest>

#include "form_fixture.h"
#include "forms/form_description.h"
#include "gui/press/answer_box.h"
#include "gui/shell/estimate_link.h"

using gui_test::FormUnderTest;

class AnswerTest : public QObject {
  Q_OBJECT

 private:
  gui_test::FormFixture fixture_{FormUnderTest()};

  // Presses; the number of error dialogs seen.
  int Press(const gui_test::PressTexts& texts) { return fixture_.Press(texts).dialog.count; }

  bool Marked() const { return fixture_.AnswerBox()->palette().color(QPalette::Base) == gui::kDivergesBackground; }

 private slots:
  void init() { QVERIFY(fixture_.Open(core::FormatSettings{",", " "})); }
  void cleanup() { fixture_.Close(); }

  void boxesSayTheirRole_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("role");
    const auto row = [](const gui_test::FormBox& box) {
      QTest::newRow(box.holds.toUtf8().constData()) << box.name << box.role;
    };
    for (const gui_test::FormBox& box : FormUnderTest().inputs) row(box);
    row(FormUnderTest().answer);
  }
  void boxesSayTheirRole() {
    QFETCH(QString, box);
    QFETCH(QString, role);
    QLineEdit* edit = fixture_.Box(box);
    QVERIFY(edit != nullptr);
    // As the accessibility bridge hands it to a screen reader.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Name), role);
    QCOMPARE(edit->toolTip(), role);
  }

  void answerSaysWhatItMeans_data() {
    QTest::addColumn<gui_test::PressTexts>("texts");
    QTest::addColumn<QString>("hint");  // a pattern for the whole text
    QTest::addColumn<bool>("marked");
    for (const gui_test::MeaningRow& row : FormUnderTest().meanings)
      QTest::newRow(row.name.toUtf8().constData()) << row.texts << row.hint << row.marked;
  }
  void answerSaysWhatItMeans() {
    QFETCH(gui_test::PressTexts, texts);
    QFETCH(QString, hint);
    QFETCH(bool, marked);
    QCOMPARE(Press(texts), 0);
    QLineEdit* answer = fixture_.AnswerBox();
    QVERIFY(!answer->text().isEmpty());  // the number is written either way
    // The last line says how to open the window of the presses.
    const QString lastLine = QRegularExpression::escape(gui::WithEstimateWindowHint(QString()));
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(hint + QStringLiteral("\\n") + lastLine));
    QVERIFY2(pattern.match(answer->toolTip()).hasMatch(), qPrintable(answer->toolTip()));
    QCOMPARE(answer->accessibleDescription(), answer->toolTip());
    QCOMPARE(answer->accessibleName(), FormUnderTest().answer.role);
    QCOMPARE(Marked(), marked);
  }

  // An error keeps the answer's tooltip and mark; the next press that
  // converges clears the mark.
  void errorKeepsThePreviousMeaning() {
    QLineEdit* answer = fixture_.AnswerBox();
    QCOMPARE(Press(FormUnderTest().diverging), 0);
    const QString diverged = answer->toolTip();
    QVERIFY(Marked());
    QCOMPARE(Press(FormUnderTest().failing), 1);
    QCOMPARE(answer->toolTip(), diverged);
    QCOMPARE(answer->accessibleDescription(), diverged);
    QVERIFY(Marked());
    QCOMPARE(Press(FormUnderTest().converging), 0);
    QVERIFY(answer->toolTip().startsWith(QStringLiteral("Стандартная ошибка: ")));
    QCOMPARE(answer->palette().color(QPalette::Base), fixture_.Form().palette().color(QPalette::Base));
  }
};

QTEST_MAIN(AnswerTest)
#include "answer_test.moc"
