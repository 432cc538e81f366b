// Our texts in the user's language, the main window's as they are: the main
// window's every text (title, labels, boxes, button, tooltips, accessible
// names), the answer a press writes and the error dialog a bad press opens
// read the same before any translation, under English and under Russian.
// Built once per program, from the description of its window.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include "core/number/number_text.h"
#include "form_fixture.h"
#include "forms/form_description.h"
#include "gui/shell/application.h"
#include "terminal/languages.h"

using gui_test::FormUnderTest;

namespace {

// Every text the main window shows or tells, by the widget's name.
QStringList TextsOf(const QWidget& window) {
  QStringList texts{QStringLiteral("title: ") + window.windowTitle()};
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) text = label->text();
    if (const auto* box = qobject_cast<const QLineEdit*>(widget)) text = box->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) text = button->text();
    texts << QStringLiteral("%1: %2 | %3 | %4 | %5")
                 .arg(widget->objectName(), text, widget->toolTip(), widget->accessibleName(),
                      widget->accessibleDescription());
  }
  return texts;
}

}  // namespace

class LanguagesTest : public QObject {
  Q_OBJECT

 private:
  gui_test::FormFixture fixture_{FormUnderTest()};
  QStringList untranslated_;
  QString answer_;
  gui_test::DialogSeen dialog_;

  // The window's texts, a press's answer (its tooltip among the texts) and a
  // bad press's dialog, with a seeded press so that answers compare.
  void Look(QStringList& texts, QString& answer, gui_test::DialogSeen& dialog) {
    QVERIFY(fixture_.Open(core::FormatSettings{}));
    texts = TextsOf(fixture_.Form());
    const gui_test::FormDescription& form = FormUnderTest();
    answer = fixture_.Press(form.quick).answer;
    texts << QStringLiteral("answer tooltip: ") + fixture_.AnswerBox()->toolTip();
    dialog = fixture_.Press(form.bad).dialog;
    fixture_.Close();
  }

 private slots:
  void initTestCase() { Look(untranslated_, answer_, dialog_); }

  void theMainWindowReadsAsItIs_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("English") << static_cast<int>(terminal::Language::English);
    QTest::newRow("Russian") << static_cast<int>(terminal::Language::Russian);
  }

  void theMainWindowReadsAsItIs() {
    QFETCH(int, language);
    QVERIFY(terminal::InstallTranslations(static_cast<terminal::Language>(language)));
    QStringList texts;
    QString answer;
    gui_test::DialogSeen dialog;
    Look(texts, answer, dialog);
    QCOMPARE(texts, untranslated_);
    // The quick press's answer is known; the dialog's text and title too.
    QCOMPARE(answer, FormUnderTest().quickAnswer);
    QCOMPARE(dialog.count, 1);
    QCOMPARE(dialog.title, dialog_.title);
    QCOMPARE(dialog.text, dialog_.text);
  }
};

int main(int argc, char** argv) {
  gui::Application application(argc, argv);
  LanguagesTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "languages_test.moc"
