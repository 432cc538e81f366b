// Our texts in the user's language, the main window's as they are: the main
// window's every text (title, labels, boxes, button, tooltips, accessible
// names), the answer a press writes and the error dialog a bad press opens
// read the same before any translation, under Russian and under English;
// «График и сходимость» after the press speaks the language (its title,
// tabs, buttons, the history's columns, the experiment tab, the readout and
// the reference line the core writes). Russian is
// installed first: it translates none of the window's texts, which are
// written in Russian, and English over it must then translate them all.
// Built once per program, from the description of its window.
#include <QAbstractButton>
#include <QAbstractFileIconProvider>
#include <QDir>
#include <QFileInfo>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QTest>

#include "core/number/number_text.h"
#include "form_fixture.h"
#include "forms/form_description.h"
#include "gui/shell/application.h"
#include "gui/shell/estimate_link.h"
#include "plots/estimate_window.h"
#include "plots/press_history.h"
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

plots::EstimateWindow* PlotWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<plots::EstimateWindow*>(widget)) return window;
  }
  return nullptr;
}

// A few named texts of «График и сходимость»: title, tabs, buttons, a
// history column, a plot's accessible name.
// The experiment tab is built when first shown.
QStringList PlotWindowTexts(plots::EstimateWindow& window) {
  QStringList texts{window.windowTitle().section(QStringLiteral(" — "), 0, 0)};
  auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("EstimateTabs"));
  for (int i = 0; tabs != nullptr && i < tabs->count(); ++i) texts << tabs->tabText(i);
  if (tabs != nullptr) tabs->setCurrentIndex(tabs->count() - 1);
  QCoreApplication::processEvents();
  for (const char* name : {"SavePlotsButton", "RepeatWithSeedButton", "ClearHistoryButton", "StartExperimentButton"}) {
    const auto* button = window.findChild<QAbstractButton*>(QLatin1String(name));
    texts << (button != nullptr ? button->text() : QStringLiteral("(no %1)").arg(QLatin1String(name)));
  }
  texts << window.History().headerData(0, Qt::Horizontal).toString();
  const auto* plot = window.findChild<QWidget*>(QStringLiteral("IntegrandPlot"));
  texts << (plot != nullptr ? plot->accessibleName() : QStringLiteral("(no IntegrandPlot)"));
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
  void initTestCase() {
    gui::UseLinkedEstimateWindow(&mcquad_make_press_viewer);
    Look(untranslated_, answer_, dialog_);
  }

  void eachWindowInItsLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("plotWindow");
    // The file dialog's kind of a folder, which Qt's own Russian lacks; the
    // English row runs with the Russian still installed, and reads none.
    QTest::addColumn<QString>("folderKind");
    // How the press's readout begins, and words of its reference line once
    // the exact value is found: the core's texts in the window's language.
    QTest::addColumn<QString>("readoutStart");
    QTest::addColumn<QString>("referenceWords");
    QTest::newRow("ru_RU") << static_cast<int>(terminal::Language::Russian)
                           << QStringList{QStringLiteral("График и сходимость"), QStringLiteral("Графики"),
                                          QStringLiteral("История"), QStringLiteral("Эксперимент"),
                                          QStringLiteral("Сохранить график…"), QStringLiteral("Повторить с зерном…"),
                                          QStringLiteral("Очистить историю"), QStringLiteral("Запустить"),
                                          QStringLiteral("Время"), QStringLiteral("График подынтегральной функции")}
                           << QStringLiteral("Папка") << QStringLiteral("Оценка ")
                           << QStringLiteral("; фактическая ошибка ");
    QTest::newRow("en_US") << static_cast<int>(terminal::Language::English)
                           << QStringList{QStringLiteral("Plot and Convergence"), QStringLiteral("Plots"),
                                          QStringLiteral("History"), QStringLiteral("Experiment"),
                                          QStringLiteral("Save Plot…"), QStringLiteral("Repeat with Seed…"),
                                          QStringLiteral("Clear History"), QStringLiteral("Run"),
                                          QStringLiteral("Time"), QStringLiteral("Integrand plot")}
                           << QString() << QStringLiteral("Estimate ") << QStringLiteral("; actual error ");
  }

  void eachWindowInItsLanguage() {
    QFETCH(int, language);
    QFETCH(QStringList, plotWindow);
    QFETCH(QString, folderKind);
    QFETCH(QString, readoutStart);
    QFETCH(QString, referenceWords);
    QVERIFY(terminal::InstallTranslations(static_cast<terminal::Language>(language)));
    if (!folderKind.isEmpty()) QCOMPARE(QAbstractFileIconProvider().type(QFileInfo(QDir::tempPath())), folderKind);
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

    // «График и сходимость», opened after a press, in the language.
    QVERIFY(fixture_.Open(core::FormatSettings{}));
    fixture_.Press(FormUnderTest().converging);
    plots::EstimateWindow* window = PlotWindow();
    QVERIFY(window != nullptr);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(PlotWindowTexts(*window), plotWindow);
    QVERIFY2(window->Readout()->text().startsWith(readoutStart), qPrintable(window->Readout()->text()));
    QTRY_VERIFY2_WITH_TIMEOUT(window->ReferenceReadout()->text().contains(referenceWords),
                              qPrintable(window->ReferenceReadout()->text()), 20000);
    delete window;
    fixture_.Close();
  }
};

int main(int argc, char** argv) {
  gui::Application application(argc, argv);
  LanguagesTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "languages_test.moc"
