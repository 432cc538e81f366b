// Drives the real fracquad window: its layout, presses with known answers,
// estimates within their statistical error, and every error a press can end
// with, reported in the error dialog.
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <cmath>

#include "form_fixture.h"
#include "forms/form_description.h"
#include "fracquad/integrand.h"
#include "gui/shell/application.h"
#include "gui/shell/shape.h"

// The rows give a press's texts in the read order of the form description:
// A, B, N, K1, K2, M, keyword.
class FracquadFormTest : public QObject {
  Q_OBJECT

 private:
  gui_test::FormFixture fixture_{gui_test::FormUnderTest()};

  TForm1& Form() const { return fixture_.Form(); }
  QLineEdit* Box(const QString& name) const { return fixture_.Box(name); }
  void Fill(const gui_test::PressTexts& texts) { fixture_.Fill(texts); }
  QString Press(const gui_test::PressTexts& texts) { return fixture_.AnswerAfter(texts); }

 private slots:
  void init() { QVERIFY(fixture_.Open(core::FormatSettings{".", ","})); }
  void cleanup() { fixture_.Close(); }

  void componentsStandWhereTheLayoutPutsThem_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("formulaFont");
    struct Component {
      const char* name;
      const char* kind;
      QRect geometry;
      const char* text;
      bool formula;
    };
    const Component components[] = {
        {"Edit1", "QLineEdit", {28, 29, 188, 23}, "", false},
        {"Edit2", "QLineEdit", {28, 88, 188, 23}, "", false},
        {"Label1", "QLabel", {29, 13, 182, 16}, "Нижний предел интегрирования", false},
        {"Label2", "QLabel", {28, 72, 182, 16}, "Верхний предел интегрирования", false},
        {"Button1", "QPushButton", {301, 68, 139, 49}, "Вычислить", false},
        {"Edit3", "QLineEdit", {120, 136, 32, 23}, "", false},
        {"Edit4", "QLineEdit", {112, 176, 32, 23}, "", false},
        {"Edit5", "QLineEdit", {176, 176, 32, 23}, "", false},
        {"Edit6", "QLineEdit", {64, 176, 32, 23}, "", false},
        {"Label3", "QLabel", {158, 136, 10, 23}, "x", true},
        {"Label4", "QLabel", {104, 176, 7, 23}, "(", true},
        {"Label5", "QLabel", {209, 176, 7, 23}, ")", true},
        {"Label6", "QLabel", {144, 176, 10, 23}, "x", true},
        {"Label7", "QLabel", {158, 176, 12, 23}, "+", true},
        {"Label8", "QLabel", {8, 160, 44, 23}, "f(x) =", true},
        {"Shape1", "RectangleShape", {58, 168, 158, 2}, "", false},
        {"Label9", "QLabel", {48, 200, 63, 16}, "(sin\\cos\\tg)", false},
        {"Edit7", "QLineEdit", {32, 248, 188, 23}, "", false},
        {"Label10", "QLabel", {32, 232, 179, 16}, "Количество случайных величин", false},
        {"Label11", "QLabel", {256, 264, 35, 16}, "Ответ:", false},
        {"Edit8", "QLineEdit", {256, 288, 188, 23}, "", false},
    };
    for (const Component& c : components) {
      QTest::newRow(c.name) << QString::fromLatin1(c.kind) << c.geometry << QString::fromUtf8(c.text) << c.formula;
    }
  }

  void componentsStandWhereTheLayoutPutsThem() {
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(bool, formulaFont);
    QWidget* component = gui_test::Child<QWidget>(Form(), QTest::currentDataTag());
    QVERIFY(component != nullptr);
    QCOMPARE(QString::fromLatin1(component->metaObject()->className()), kind);
    QCOMPARE(component->parentWidget(), static_cast<QWidget*>(&Form()));
    QCOMPARE(component->geometry(), geometry);
    if (auto* box = qobject_cast<QLineEdit*>(component)) {
      QCOMPARE(box->text(), text);
      QVERIFY(!box->isReadOnly());
    }
    if (auto* button = qobject_cast<QPushButton*>(component)) QCOMPARE(button->text(), text);
    if (auto* label = qobject_cast<QLabel*>(component)) {
      QCOMPARE(label->text(), text);
      // A text wider than its label would be cut off.
      QVERIFY2(label->fontMetrics().horizontalAdvance(text) <= geometry.width(), qPrintable(text));
      const QFont font = label->font();
      QCOMPARE(font.bold(), formulaFont);
      if (formulaFont) {
        QCOMPARE(font.family(), QStringLiteral("Times New Roman"));
        QCOMPARE(font.pixelSize(), 19);
      }
    }
  }

  void windowComesUpAsStored() {
    QCOMPARE(Form().windowTitle(), fixture_.Description().title);
    QCOMPARE(Form().size(), QSize(463, 328));
    QCOMPARE(Form().pos(), QPoint(128, 169));
    QVERIFY(!(Form().windowFlags() & Qt::MSWindowsFixedSizeDialogHint));
    QCOMPARE(Form().minimumSize(), QSize(0, 0));

    // Components in the order they are created, then the tab order.
    QCOMPARE(fixture_.CreatedChildren(), QStringList({"Edit1", "Edit2", "Label1", "Label2", "Button1", "Edit3", "Edit4",
                                   "Edit5", "Edit6", "Label3", "Label4", "Label5", "Label6", "Label7",
                                   "Label8", "Shape1", "Label9", "Edit7", "Label10", "Label11", "Edit8"}));
    QCOMPARE(fixture_.TabOrder("Edit1"), QStringList({"Edit1", "Edit2", "Button1", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8"}));
  }

  // The stored layout names the keywords the family's table holds, and
  // says that tg multiplies where sin and cos divide.
  void functionBoxNamesTheFamilysKeywords() {
    QCOMPARE(Box("Edit6")->toolTip(), QStringLiteral("Функция g: ") + QString::fromStdString(fracquad::kKeywordsInWords) +
                                          QStringLiteral(" (K1·x делится на sin и cos, умножается на tg)"));
  }

  void enterInABoxComputesNothing() {
    QPushButton* button = fixture_.Button();
    QVERIFY(!button->isDefault());
    QVERIFY(!button->autoDefault());
    Fill({"0", "1", "10", "0", "0", "0", "tg"});
    gui_test::TypeInto(Box("Edit8"), "previous");
    for (const gui_test::FormBox& input : fixture_.Description().inputs) {
      QTest::keyClick(Box(input.name), Qt::Key_Return);
      QTest::keyClick(Box(input.name), Qt::Key_Enter);
    }
    QCOMPARE(Box("Edit8")->text(), QStringLiteral("previous"));
    fixture_.Click();  // the same texts do compute when the button is pressed
    QCOMPARE(Box("Edit8")->text(), QStringLiteral("0"));
  }

  // Presses whose answer does not depend on the samples drawn.
  void pressesWithExactAnswers_data() {
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("answer");
    QTest::newRow("unknown keyword gives zero") << QStringList{"0", "1", "100", "1", "1", "1", "tan"} << "0";
    QTest::newRow("keywords are case-sensitive: Sin") << QStringList{"0", "1", "100", "1", "1", "1", "Sin"} << "0";
    QTest::newRow("keywords are case-sensitive: COS") << QStringList{"0", "1", "100", "1", "1", "1", "COS"} << "0";
    QTest::newRow("a leading blank is no keyword") << QStringList{"0", "1", "100", "1", "1", "1", " sin"} << "0";
    QTest::newRow("a trailing blank is no keyword") << QStringList{"0", "1", "100", "1", "1", "1", "tg "} << "0";
    QTest::newRow("empty keyword gives zero") << QStringList{"0", "1", "100", "1", "1", "1", ""} << "0";
    // No keyword, no scaling: the count is never a divisor.
    QTest::newRow("unknown keyword with N = 0") << QStringList{"0", "1", "0", "1", "1", "1", "ctg"} << "0";
    // Every t is 0 and sin(0) = 0 makes each summand a zero: tg multiplies.
    QTest::newRow("tg at t = 0, A < B") << QStringList{"0", "1", "100", "1", "0", "0", "tg"} << "0";
    QTest::newRow("tg at t = 0, A > B: the zero takes the sign of B - A")
        << QStringList{"1", "0", "100", "1", "0", "0", "tg"} << "-0";
    QTest::newRow("tg with K1 = 0 on a negative interval") << QStringList{"-3", "-1", "50", "0", "2", "1", "tg"} << "0";
    // A negative count draws nothing; (B - A) * 0 over a negative N.
    QTest::newRow("N < 0 with A < B gives -0") << QStringList{"0", "1", "-5", "1", "1", "1", "sin"} << "-0";
    QTest::newRow("N < 0 with A = B gives -0") << QStringList{"2", "2", "-5", "1", "1", "1", "cos"} << "-0";
    QTest::newRow("N < 0 with A > B gives 0") << QStringList{"1", "0", "-5", "1", "1", "1", "tg"} << "0";
    // A point interval: every summand is K1 * A / cos(0), and 0 * S keeps S's sign.
    QTest::newRow("A = B with positive summands gives 0") << QStringList{"1", "1", "10", "1", "0", "0", "cos"} << "0";
    QTest::newRow("A = B with negative summands gives -0") << QStringList{"1", "1", "10", "-1", "0", "0", "cos"} << "-0";
    QTest::newRow("count in hexadecimal") << QStringList{"0", "1", "$64", "1", "0", "0", "tg"} << "0";
  }

  void pressesWithExactAnswers() {
    QFETCH(QStringList, boxes);
    QFETCH(QString, answer);
    QCOMPARE(Press(boxes), answer);
  }

  // Estimates within a few standard errors of the integral (the samples
  // come from the tick count, so they differ from run to run).
  void estimatesNearTheIntegral_data() {
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<double>("integral");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("cos: x / cos(1) over [0, 1]")
        << QStringList{"0", "1", "10000", "1", "0", "1", "cos"} << 0.5 / std::cos(1.0) << 0.03;
    // x / tg(x) would give about 0.884.
    QTest::newRow("tg multiplies: x tg(x) over [0, 1]")
        << QStringList{"0", "1", "10000", "1", "1", "0", "tg"} << 0.428088301359986 << 0.03;
    // Distinct coefficients: any two of them swapped moves the integral by
    // 0.03 or more (standard error about 0.002).
    QTest::newRow("sin: 0.75x / sin(0.5x + 1.25) over [0, 1]")
        << QStringList{"0", "1", "10000", "0.75", "0.5", "1.25", "sin"} << 0.377667830503057 << 0.015;
    QTest::newRow("A > B gives the oriented integral")
        << QStringList{"1", "0", "10000", "0.75", "0.5", "1.25", "sin"} << -0.377667830503057 << 0.015;
    QTest::newRow("more samples than the buffers hold")
        << QStringList{"0", "1", "25000", "1", "0", "1", "cos"} << 0.5 / std::cos(1.0) << 0.03;
  }

  void estimatesNearTheIntegral() {
    QFETCH(QStringList, boxes);
    QFETCH(double, integral);
    QFETCH(double, tolerance);
    const QString answer = Press(boxes);
    bool isNumber = false;
    const double estimate = answer.toDouble(&isNumber);
    QVERIFY2(isNumber, qPrintable(answer));
    QVERIFY2(std::fabs(estimate - integral) <= tolerance, qPrintable(answer));
  }

  // A press of more samples than the buffers hold that ends without its sum
  // (no keyword matched) leaves the source after all N words, not after the
  // block it drew: a later press whose tick is the complement of its seed
  // goes on with the sequence from word N + 1.
  void aPressWithoutItsSumLeavesTheSourceAfterAllItsWords() {
    {
      const gui_test::FixedTick tick(1000u);
      QCOMPARE(Press({"0", "1", "10001", "1", "1", "0", "Sin"}), QStringLiteral("0"));
    }
    const gui_test::FixedTick tick(4294966295u);
    QCOMPARE(Press({"0", "1", "1", "1", "1", "0", "sin"}), QStringLiteral("1.00972960811493"));
  }

  void errorsReachTheDialogAndLeaveTheAnswer_data() {
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("message");
    // Each row makes the box it reports and every box read after it bad, so
    // a box read out of turn shows.
    QTest::newRow("empty boxes: Edit1 is reported first")
        << QStringList{"", "", "", "", "", "", ""} << "\"\" is an invalid float";
    QTest::newRow("Edit2 before Edit7") << QStringList{"0", "b?", "n?", "k1?", "k2?", "m?", "sin"} << "\"b?\" is an invalid float";
    QTest::newRow("Edit7 before Edit3") << QStringList{"0", "1", "1.5", "k1?", "k2?", "m?", "sin"} << "\"1.5\" is an invalid integer";
    QTest::newRow("Edit3 before Edit4") << QStringList{"0", "1", "10", "k1?", "k2?", "m?", "sin"} << "\"k1?\" is an invalid float";
    QTest::newRow("Edit4 before Edit5") << QStringList{"0", "1", "10", "1", "k2?", "m?", "sin"} << "\"k2?\" is an invalid float";
    // The coefficients are converted whatever the keyword.
    QTest::newRow("Edit5 with no keyword") << QStringList{"0", "1", "10", "1", "1", "m?", ""} << "\"m?\" is an invalid float";
    QTest::newRow("the message quotes the text as typed")
        << QStringList{" 1 2 ", "", "", "", "", "", ""} << "\" 1 2 \" is an invalid float";
    QTest::newRow("the thousands separator is refused") << QStringList{"1,5", "2", "10", "1", "1", "1", "sin"} << "\"1,5\" is an invalid float";
    QTest::newRow("a count with a trailing blank") << QStringList{"0", "1", "10 ", "1", "1", "1", "sin"} << "\"10 \" is an invalid integer";
    // Converts to extended, then overflows when stored as a double: the
    // press ends there, before the bad Edit4 is read.
    QTest::newRow("1e400 in Edit3 overflows") << QStringList{"0", "1", "10", "1e400", "k2?", "", "sin"} << "Floating point overflow";
    QTest::newRow("1e4933 overflows in the conversion") << QStringList{"1e4933", "", "", "", "", "", ""} << "Floating point overflow";
    QTest::newRow("sin(0) denominator") << QStringList{"1", "2", "100", "1", "0", "0", "sin"} << "Division by zero";
    QTest::newRow("0 / sin(0)") << QStringList{"1", "2", "100", "0", "0", "0", "sin"} << "Invalid floating point operation";
    QTest::newRow("N = 0 with a keyword: 0 / 0 in the scaling") << QStringList{"0", "1", "0", "1", "0", "1", "cos"} << "Invalid floating point operation";
    QTest::newRow("a sum beyond the double range") << QStringList{"0", "1e300", "10", "1e300", "0", "0", "cos"} << "Floating point overflow";
  }

  void errorsReachTheDialogAndLeaveTheAnswer() {
    QFETCH(QStringList, boxes);
    QFETCH(QString, message);
    Fill(boxes);
    gui_test::TypeInto(Box("Edit8"), "previous");
    const gui_test::DialogSeen seen = fixture_.ClickAnsweringErrors();
    QCOMPARE(seen.count, 1);
    QCOMPARE(seen.title, QApplication::applicationName());
    QCOMPARE(seen.text, gui::ErrorDialogText(message));
    QCOMPARE(Box("Edit8")->text(), QStringLiteral("previous"));
    // After OK the window goes on as before.
    QVERIFY(Form().isVisible());
    QCOMPARE(Press({"1", "0", "10", "1", "0", "0", "tg"}), QStringLiteral("-0"));
  }

  void dialogTextInFull() {
    Fill({"", "", "", "", "", "", ""});
    const gui_test::DialogSeen seen = fixture_.ClickAnsweringErrors();
    QCOMPARE(seen.text, QStringLiteral("\"\" is an invalid float.\n\nPress OK to ignore and risk data corruption.\n"
                                       "Press Cancel to kill the program."));
  }

  void commaSeparatorsBothWays() {
    QVERIFY(fixture_.Open(core::FormatSettings{",", "\u00A0"}));
    const QString answer = Press({"0", "1", "10000", "0,5", "0", "1", "cos"});
    QVERIFY2(answer.contains(QLatin1Char(',')) && !answer.contains(QLatin1Char('.')), qPrintable(answer));
    const double estimate = QString(answer).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    QVERIFY2(std::fabs(estimate - 0.25 / std::cos(1.0)) <= 0.03, qPrintable(answer));

    Fill({"0.5", "1", "10", "1", "0", "1", "cos"});
    const gui_test::DialogSeen seen = fixture_.ClickAnsweringErrors();
    QCOMPARE(seen.text, gui::ErrorDialogText(QStringLiteral("\"0.5\" is an invalid float")));
  }
};

int main(int argc, char** argv) {
  // The program's own application object: its title and default font.
  gui::Application application(argc, argv);
  FracquadFormTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "fracquad_form_test.moc"
