// Drives the real trigquad window: its layout, and presses of Button1 typed
// and clicked as a user would, with the error dialog answered by OK.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QStringList>
#include <QTest>
#include <cmath>

#include "core/number/number_text.h"
#include "core/sum/random_source.h"
#include "form_fixture.h"
#include "forms/form_description.h"
#include "gui/shell/application.h"
#include "trigquad/integrand.h"

namespace {

const core::FormatSettings kPointSettings{".", ","};
const core::FormatSettings kCommaSettings{",", "\u00A0"};

}  // namespace

// The rows give a press's texts in the read order of the form description:
// N, A, B, K, M, keyword.
class TrigquadFormTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanup();
  void components_data();
  void components();
  void window();
  void labelsGrowUnderAWiderFont();
  void functionBoxNamesTheFamilysKeywords();
  void enterComputesNothing();
  void press_data();
  void press();
  void estimates_data();
  void estimates();
  void coefficientsReadAfterTheSamples_data();
  void coefficientsReadAfterTheSamples();
  void usableAfterOk();
  void aPressEndedByABadLaterBoxLeavesTheSourceAfterAllItsWords();

 private:
  QFont toolkitFont_;
  gui_test::FormFixture fixture_{gui_test::FormUnderTest()};

  // A press over "previous" in the answer box.
  gui_test::PressOutcome Press(const gui_test::PressTexts& texts) {
    return fixture_.PressOver(QStringLiteral("previous"), texts);
  }
};

// The programs run with the shell's default font; the toolkit's own is kept
// for the case of a wider one.
void TrigquadFormTest::initTestCase() {
  toolkitFont_ = QApplication::font();
  QApplication::setFont(gui::DefaultFont());
}

void TrigquadFormTest::cleanup() { fixture_.Close(); }

void TrigquadFormTest::components_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<QString>("text");
  const auto row = [](const char* name, const char* kind, QRect geometry, const char* text) {
    QTest::newRow(name) << QString::fromLatin1(kind) << geometry << QString::fromUtf8(text);
  };
  row("Label1", "QLabel", {24, 15, 182, 16}, "Нижний предел интегрирования");
  row("Label2", "QLabel", {23, 80, 182, 16}, "Верхний предел интегрирования");
  row("Label3", "QLabel", {240, 280, 35, 16}, "Ответ:");
  row("Label4", "QLabel", {104, 152, 78, 16}, "Sin\\cos\\tg\\ctg");
  row("Label5", "QLabel", {200, 152, 20, 16}, "+m");
  row("Label6", "QLabel", {8, 152, 78, 16}, "Коэффициент");
  row("Label7", "QLabel", {15, 216, 153, 16}, "Кол-во случайных величин");
  row("Edit1", "QLineEdit", {23, 38, 175, 23}, "");
  row("Edit2", "QLineEdit", {24, 104, 175, 23}, "");
  row("Button1", "QPushButton", {240, 56, 132, 44}, "Вычислить");
  row("Edit3", "QLineEdit", {240, 304, 127, 23}, "");
  row("Edit4", "QLineEdit", {104, 176, 66, 23}, "");
  row("Edit5", "QLineEdit", {200, 176, 94, 23}, "");
  row("Edit6", "QLineEdit", {40, 176, 43, 23}, "");
  row("Edit7", "QLineEdit", {15, 238, 143, 23}, "");
}

void TrigquadFormTest::components() {
  QFETCH(QString, kind);
  QFETCH(QRect, geometry);
  QFETCH(QString, text);
  TForm1& form = fixture_.Create(kPointSettings);
  auto* widget = gui_test::Child<QWidget>(form, QTest::currentDataTag());
  QVERIFY(widget != nullptr);
  QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), kind);
  QCOMPARE(widget->geometry(), geometry);
  // The platform's default font everywhere.
  QVERIFY(!widget->testAttribute(Qt::WA_SetFont));
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    QCOMPARE(label->text(), text);
    QVERIFY(label->fontMetrics().horizontalAdvance(text) <= label->width());
  }
  if (auto* button = qobject_cast<QPushButton*>(widget)) QCOMPARE(button->text(), text);
  if (auto* box = qobject_cast<QLineEdit*>(widget)) {
    QCOMPARE(box->text(), text);
    QVERIFY(!box->isReadOnly());
  }
}

void TrigquadFormTest::window() {
  TForm1& form = fixture_.Create(kPointSettings);
  QCOMPARE(form.windowTitle(), fixture_.Description().title);
  QCOMPARE(form.size(), QSize(400, 339));
  QCOMPARE(form.pos(), QPoint(569, 293));
  QVERIFY(!form.testAttribute(Qt::WA_SetFont));

  QCOMPARE(fixture_.CreatedChildren(), QStringList({"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7",
                                                    "Edit1", "Edit2", "Button1", "Edit3", "Edit4", "Edit5", "Edit6",
                                                    "Edit7"}));

  QCOMPARE(fixture_.TabOrder("Edit1"),
           QStringList({"Edit1", "Edit2", "Button1", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7"}));

  QPushButton* button = fixture_.Button();
  QVERIFY(!button->autoDefault());
  QVERIFY(!button->isDefault());
}

// Under the toolkit's own, wider default font the labels would clip their
// texts ("Sin\cos\tg\c"): they grow from their places, clear of the rest.
void TrigquadFormTest::labelsGrowUnderAWiderFont() {
  struct FontForThisTest {
    explicit FontForThisTest(const QFont& font) { QApplication::setFont(font); }
    ~FontForThisTest() { QApplication::setFont(gui::DefaultFont()); }
  } wider(toolkitFont_);
  TForm1& form = fixture_.Create(kPointSettings);
  const QList<QWidget*> widgets = form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (QWidget* one : widgets) {
    if (auto* label = qobject_cast<QLabel*>(one))
      QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), qPrintable(label->objectName()));
    for (QWidget* other : widgets)
      if (one != other)
        QVERIFY2(!one->geometry().intersects(other->geometry()),
                 qPrintable(one->objectName() + " overlaps " + other->objectName()));
  }
  QCOMPARE(gui_test::Child<QLabel>(form, "Label4")->pos(), QPoint(104, 152));
}

// The stored layout names the keywords the family's table holds.
void TrigquadFormTest::functionBoxNamesTheFamilysKeywords() {
  TForm1& form = fixture_.Create(kPointSettings);
  QCOMPARE(gui_test::Child<QLineEdit>(form, "Edit4")->toolTip(),
           QStringLiteral("Функция: ") + QString::fromStdString(trigquad::kKeywordsInWords));
}

void TrigquadFormTest::enterComputesNothing() {
  QVERIFY(fixture_.Open(kPointSettings));
  fixture_.Fill({"10", "0", "1", "0", "1", "sin"});
  const auto seen = gui_test::AnswerErrorDialogs([&] {
    for (const char* name : {"Edit1", "Edit4", "Edit7"}) {
      QTest::keyClick(fixture_.Box(name), Qt::Key_Return);
      QTest::keyClick(fixture_.Box(name), Qt::Key_Enter);
    }
  });
  QCOMPARE(seen.count, 0);
  QCOMPARE(fixture_.AnswerBox()->text(), QString());
}

void TrigquadFormTest::press_data() {
  QTest::addColumn<QString>("decimal");
  QTest::addColumn<QStringList>("boxes");
  QTest::addColumn<QString>("answer");
  QTest::addColumn<QString>("error");
  const QString invalidOp = QStringLiteral("Invalid floating point operation");
  const QString overflow = QStringLiteral("Floating point overflow");
  const auto keywordError = [](const char* keyword) {
    return QStringLiteral("\"%1\" is an invalid function: use sin, cos, tg or ctg").arg(QLatin1String(keyword));
  };
  const auto answer = [](const char* name, const QStringList& boxes, const char* text, const char* decimal = ".") {
    QTest::newRow(name) << QString::fromLatin1(decimal) << boxes << QString::fromLatin1(text) << QString();
  };
  const auto error = [](const char* name, const QStringList& boxes, const QString& message) {
    QTest::newRow(name) << QStringLiteral(".") << boxes << QStringLiteral("previous") << message;
  };

  // Each row breaks one box more than it reports, so a box read early shows.
  error("empty count is reported before anything", {"", "", "", "", "", ""}, "\"\" is an invalid integer");
  error("bad count beats every other bad box", {"ten", "a", "b", "k", "m", "Sin"}, "\"ten\" is an invalid integer");
  error("lower limit comes after the count", {"10", "a", "b", "k", "m", "sin"}, "\"a\" is an invalid float");
  error("empty lower limit", {"10", "", "1", "1", "0", "sin"}, "\"\" is an invalid float");
  error("upper limit after the lower", {"10", "0", "b", "k", "m", "sin"}, "\"b\" is an invalid float");
  error("K after the limits", {"10", "0", "1", "k", "m", "sin"}, "\"k\" is an invalid float");
  error("M last", {"10", "0", "1", "1", "m", "sin"}, "\"m\" is an invalid float");
  error("bad number before the unmatched keyword", {"10", "0", "1", "k", "0", "Sin"}, "\"k\" is an invalid float");
  // The text converts; storing it as a double overflows, before K is read.
  error("1e400 lower limit stops before a bad K", {"10", "1e400", "1", "k", "0", "sin"}, overflow);
  error("1e400 in Edit6", {"10", "0", "1", "1e400", "0", "sin"}, overflow);
  error("count with a trailing blank", {"10 ", "0", "1", "1", "0", "sin"}, "\"10 \" is an invalid integer");

  // Every summand is 0·g(x) + 1 = 1, so the estimate is exactly B - A.
  answer("K = 0, M = 1 over [1, 3] with sin", {"1000", "1", "3", "0", "1", "sin"}, "2");
  answer("K = 0, M = 1 over [1, 3] with cos", {"1000", "1", "3", "0", "1", "cos"}, "2");
  answer("K = 0, M = 1 over [1, 3] with tg", {"1000", "1", "3", "0", "1", "tg"}, "2");
  answer("K = 0, M = 1 over [1, 3] with ctg", {"1000", "1", "3", "0", "1", "ctg"}, "2");
  // More samples than the buffers hold stream through them.
  answer("count above the buffers' capacity", {"25000", "1", "3", "0", "1", "cos"}, "2");
  // Every abscissa is 0: cos 0 / sin 0, and 0 / 0 when K = 0.
  error("ctg at A = B = 0 divides by zero", {"10", "0", "0", "1", "0", "ctg"}, "Division by zero");
  error("ctg at A = B = 0 with K = 0 is 0 / 0", {"10", "0", "0", "0", "0", "ctg"}, invalidOp);
  error("N = 0 scales 0 / 0", {"0", "0", "1", "1", "0", "sin"}, invalidOp);
  answer("N = -5 with A < B is negative zero", {"-5", "0", "1", "1", "0", "cos"}, "-0");
  answer("N = -5 with A > B is positive zero", {"-5", "1", "0", "1", "0", "cos"}, "0");

  // Exact, case-sensitive, untrimmed.
  error("Sin as the label spells it", {"10", "0", "1", "1", "0", "Sin"}, keywordError("Sin"));
  error("leading blank", {"10", "0", "1", "1", "0", " sin"}, keywordError(" sin"));
  error("trailing blank", {"10", "0", "1", "1", "0", "sin "}, keywordError("sin "));
  error("empty keyword", {"10", "0", "1", "1", "0", ""}, keywordError(""));
  // Nothing is scaled for an unmatched keyword, so N = 0 cannot fail first.
  error("unmatched keyword with N = 0", {"0", "0", "1", "1", "0", "tan"}, keywordError("tan"));

  // The trigquad variant reads "." beside a "," decimal separator.
  answer("dot beside a comma separator", {"10", "0.5", "2,5", "0", "1", "sin"}, "2", ",");
  answer("answer written with the comma", {"10", "0", "1,5", "0", "1", "tg"}, "1,5", ",");
  // N = 1 and summand 1 make the estimate B itself; the variant's absolute
  // correction rounds its 15th digit up.
  answer("rounding correction of the variant", {"1", "0", "6.948771147765185", "0", "1", "sin"},
         "6.94877114776519");
}

void TrigquadFormTest::press() {
  QFETCH(QString, decimal);
  QFETCH(QStringList, boxes);
  QFETCH(QString, answer);
  QFETCH(QString, error);
  QVERIFY(fixture_.Open(decimal == QLatin1String(",") ? kCommaSettings : kPointSettings));
  const gui_test::PressOutcome outcome = Press(boxes);
  QCOMPARE(outcome.answer, answer);
  if (error.isEmpty()) {
    QCOMPARE(outcome.dialog.count, 0);
  } else {
    QCOMPARE(outcome.dialog.count, 1);
    QCOMPARE(outcome.dialog.text, gui::ErrorDialogText(error));
  }
}

void TrigquadFormTest::estimates_data() {
  QTest::addColumn<QStringList>("boxes");
  QTest::addColumn<double>("integral");
  QTest::addColumn<double>("tolerance");
  // Tolerances are 5 to 7 standard deviations of the estimate with N = 10000;
  // the rows tell the four integrands and the roles of K and M apart.
  QTest::newRow("sin over [0, 3.14159]") << QStringList{"10000", "0", "3.14159", "1", "0", "sin"} << 2.0 << 0.05;
  QTest::newRow("2 cos + 1 over [0, 3.14159]") << QStringList{"10000", "0", "3.14159", "2", "1", "cos"} << 3.14159 << 0.3;
  QTest::newRow("tg over [0, 1]") << QStringList{"10000", "0", "1", "1", "0", "tg"} << 0.6156265 << 0.03;
  QTest::newRow("ctg over [0.5, 1.5]") << QStringList{"10000", "0.5", "1.5", "1", "0", "ctg"} << 0.7326585 << 0.035;
}

void TrigquadFormTest::estimates() {
  QFETCH(QStringList, boxes);
  QFETCH(double, integral);
  QFETCH(double, tolerance);
  QVERIFY(fixture_.Open(kPointSettings));
  const gui_test::PressOutcome outcome = Press(boxes);
  QCOMPARE(outcome.dialog.count, 0);
  bool ok = false;
  const double estimate = outcome.answer.toDouble(&ok);
  QVERIFY2(ok, qPrintable(outcome.answer));
  QVERIFY2(std::fabs(estimate - integral) <= tolerance, qPrintable(outcome.answer));
}

void TrigquadFormTest::coefficientsReadAfterTheSamples_data() {
  QTest::addColumn<QStringList>("boxes");
  QTest::addColumn<bool>("drawn");
  QTest::newRow("bad upper limit: nothing drawn yet") << QStringList{"10", "0", "b", "1", "0", "sin"} << false;
  QTest::newRow("bad K: the samples are drawn") << QStringList{"10", "0", "1", "k", "0", "sin"} << true;
  QTest::newRow("bad M: the samples are drawn") << QStringList{"10", "0", "1", "1", "m", "sin"} << true;
}

// The first draw after Randomize takes the new seed up and leaves RandSeed
// equal to OldRandSeed; until then they differ.
void TrigquadFormTest::coefficientsReadAfterTheSamples() {
  QFETCH(QStringList, boxes);
  QFETCH(bool, drawn);
  QVERIFY(fixture_.Open(kPointSettings));
  const gui_test::PressOutcome outcome = Press(boxes);
  QCOMPARE(outcome.dialog.count, 1);
  const core::RandomSource& source = core::ProcessRandomSource();
  QCOMPARE(source.RandSeed == source.OldRandSeed, drawn);
}

void TrigquadFormTest::usableAfterOk() {
  QVERIFY(fixture_.Open(kPointSettings));
  gui_test::PressOutcome outcome = Press({"10", "0", "0", "1", "0", "ctg"});
  QCOMPARE(outcome.dialog.count, 1);
  QVERIFY(fixture_.Form().isVisible());
  outcome = Press({"1000", "1", "3", "0", "1", "ctg"});
  QCOMPARE(outcome.dialog.count, 0);
  QCOMPARE(outcome.answer, QStringLiteral("2"));
}

// K is read after the draw: its error ends a press of more samples than the
// buffers hold with only the first block drawn, yet the source stands after
// all N words, and a press whose tick is the complement of the seed goes on
// from word N + 1.
void TrigquadFormTest::aPressEndedByABadLaterBoxLeavesTheSourceAfterAllItsWords() {
  QVERIFY(fixture_.Open(kPointSettings));
  {
    const gui_test::FixedTick tick(2000u);
    QCOMPARE(Press({"10001", "0", "1", "bad", "0", "sin"}).dialog.count, 1);
  }
  const gui_test::FixedTick tick(4294965295u);
  const gui_test::PressOutcome outcome = Press({"1", "0", "1", "1", "0", "sin"});
  QCOMPARE(outcome.dialog.count, 0);
  QCOMPARE(outcome.answer, QStringLiteral("0.37598701564348"));
}

QTEST_MAIN(TrigquadFormTest)
#include "trigquad_form_test.moc"
