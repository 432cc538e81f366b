// The «График и сходимость» window as a main window gets it: from the
// module loaded on first need, found among the top-level windows by its
// name, as this test links no plotting library. Without the module the main
// window goes on and the ways to open the window do nothing.
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>

#include "form_fixture.h"
#include "gui/shell/estimate_link.h"
#include "gui/shell/module_check.h"

namespace {

// The window, or null while the module has made none.
QWidget* EstimateWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == QStringLiteral("EstimateWindow")) return widget;
  return nullptr;
}

bool EstimateWindowShown() {
  const QWidget* window = EstimateWindow();
  return window != nullptr && window->isVisible();
}

int HistoryRows() {
  const auto* table = EstimateWindow()->findChild<QTableView*>();
  return table == nullptr ? -1 : table->model()->rowCount();
}

// Counts the warnings that say the window is missing.
int missingWarnings = 0;
QString lastMissing;
void CountMissing(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtWarningMsg && message.contains(QStringLiteral("График и сходимость"))) {
    ++missingWarnings;
    lastMissing = message;
  }
}

}  // namespace

class PlotsModuleTest : public QObject {
  Q_OBJECT

  gui_test::FormFixture fixture_{gui_test::FormUnderTest()};

  void OpenForm() { QVERIFY(fixture_.Open(core::FormatSettings{",", "\u00A0"})); }

  // A press that seeds afresh: the millisecond tick has moved on since the
  // last one, which a repeat needs to be offered.
  gui_test::PressOutcome Press() {
    QTest::qWait(3);
    return fixture_.Press(fixture_.Description().converging);
  }

 private slots:
  void init() { OpenForm(); }
  void cleanup() {
    fixture_.Close();
    gui::SetEstimateWindowModule(QString());
    gui::SetModuleCheckedHook({});
  }

  // Hard: the module is loaded at the first answer, before any window asks.
  void thePressesBeforeItOpensAreInItsHistory() {
    Press();
    Press();
    QVERIFY(!EstimateWindowShown());
    QTest::keyClick(fixture_.AnswerBox(), Qt::Key_G, Qt::ControlModifier);
    QVERIFY(EstimateWindowShown());
    QCOMPARE(HistoryRows(), 2);
  }

  void theAnswerBoxMenuEndsWithTheItemAfterQtsOwn() {
    QLineEdit* answer = fixture_.AnswerBox();
    const std::unique_ptr<QMenu> standard(answer->createStandardContextMenu());
    emit answer->customContextMenuRequested(QPoint(5, 5));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    const QList<QAction*> actions = menu->actions();
    QCOMPARE(actions.size(), standard->actions().size() + 2);
    for (qsizetype i = 0; i < standard->actions().size(); ++i) {
      QCOMPARE(actions[i]->text(), standard->actions()[i]->text());
    }
    QVERIFY(actions[actions.size() - 2]->isSeparator());
    QCOMPARE(actions.last()->text(), QStringLiteral("График и сходимость…"));
    actions.last()->trigger();
    menu->close();
    QVERIFY(EstimateWindowShown());
  }

  void ctrlGOpensItWithTheFocusInABox() {
    QLineEdit* box = fixture_.Box(fixture_.Description().inputs.front().name);
    box->setText(QStringLiteral("1"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_G, Qt::ControlModifier);
    QVERIFY(EstimateWindowShown());
    QCOMPARE(box->text(), QStringLiteral("1"));
  }

  void aDoubleClickOnTheAnswerSelectsAndOpensNothing() {
    Press();
    QTest::mouseDClick(fixture_.AnswerBox(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 10));
    QVERIFY(!EstimateWindowShown());
    QVERIFY(fixture_.AnswerBox()->hasSelectedText());
  }

  void theTooltipEndsWithHowToOpenIt() {
    QCOMPARE(gui::WithEstimateWindowHint(QStringLiteral("Стандартная ошибка: 0,1")),
             QStringLiteral("Стандартная ошибка: 0,1\nГрафик и сходимость: Ctrl+G или контекстное меню поля ответа"));
  }

  // Hard: the repeat comes back from the module's window into this form.
  void aHistoryRowsRepeatGivesTheSameAnswer() {
    const QString first = Press().answer;
    Press();
    QTest::keyClick(fixture_.AnswerBox(), Qt::Key_G, Qt::ControlModifier);
    QVERIFY(EstimateWindowShown());
    auto* table = EstimateWindow()->findChild<QTableView*>();
    QVERIFY(table != nullptr);
    const QModelIndex oldest = table->model()->index(1, 0);
    emit table->customContextMenuRequested(table->visualRect(oldest).center());
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    QAction* repeat = nullptr;
    for (QAction* action : menu->actions())
      if (action->text() == QStringLiteral("Повторить с тем же зерном")) repeat = action;
    QVERIFY(repeat != nullptr);
    menu->close();
    repeat->trigger();
    fixture_.DeliverPresses();
    QCOMPARE(fixture_.AnswerBox()->text(), first);
    QCOMPARE(HistoryRows(), 3);
  }

  // A module that is missing or not the one built: refused before it is
  // mapped (one cut short used to bring the program down at the first
  // press), with one line on stderr, and the form goes on.
  void withoutTheModuleTheFormGoesOnAndNothingOpens_data() {
    QTest::addColumn<QString>("damage");
    // What the line on stderr says, in part.
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QStringLiteral("missing") << QStringLiteral("cannot be read: No such file or directory");
    QTest::newRow("cut to half its size") << QStringLiteral("half") << QStringLiteral(" bytes, not ");
    QTest::newRow("one byte changed") << QStringLiteral("flipped")
                                      << QStringLiteral("is not the module this program was built with");
    QTest::newRow("one byte more") << QStringLiteral("longer") << QStringLiteral(" bytes, not ");
    QTest::newRow("empty") << QStringLiteral("empty") << QStringLiteral("has 0 bytes, not ");
    QTest::newRow("a folder") << QStringLiteral("folder") << QStringLiteral("is not a file");
  }
  void withoutTheModuleTheFormGoesOnAndNothingOpens() {
    QFETCH(QString, damage);
    QFETCH(QString, reason);
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString module = QStringLiteral("/nonexistent/mcquad-plots");
    if (damage != QLatin1String("missing")) {
      module = folder.filePath(QStringLiteral("mcquad-plots"));
      QVERIFY(WriteDamagedModule(module + QStringLiteral(".so"), damage));
    }
    fixture_.Close();
    gui::SetEstimateWindowModule(module);
    OpenForm();
    missingWarnings = 0;
    lastMissing.clear();
    const QtMessageHandler previous = qInstallMessageHandler(CountMissing);
    const gui_test::PressOutcome outcome = Press();
    Press();
    QTest::keyClick(fixture_.AnswerBox(), Qt::Key_G, Qt::ControlModifier);
    QTest::mouseDClick(fixture_.AnswerBox(), Qt::LeftButton);
    qInstallMessageHandler(previous);
    QVERIFY(!outcome.answer.isEmpty());
    QCOMPARE(outcome.dialog.count, 0);
    QVERIFY(EstimateWindow() == nullptr);
    QCOMPARE(missingWarnings, 1);
    QVERIFY2(lastMissing.contains(reason), qPrintable(lastMissing));
  }

  // Hard: a library renamed over the module once it has been checked, as a
  // watcher of the folder can, is not what runs: the bytes checked are.
  // Another library (one without the factory) loaded instead used to leave
  // the window missing with a warning that named no reason.
  void aLibraryRenamedOverTheCheckedModuleIsNotLoaded() {
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString module = folder.filePath(QStringLiteral("mcquad-plots"));
    QVERIFY(QFile::copy(BuiltModule(), module + QStringLiteral(".so")));
    const QString other = folder.filePath(QStringLiteral("other.so"));
    QVERIFY(QFile::copy(QStringLiteral(QUAD_OTHER_LIBRARY), other));
    int swaps = 0;
    gui::SetModuleCheckedHook([&] {
      swaps += std::rename(qPrintable(other), qPrintable(module + QStringLiteral(".so"))) == 0 ? 1 : 0;
    });
    fixture_.Close();
    gui::SetEstimateWindowModule(module);
    OpenForm();
    missingWarnings = 0;
    lastMissing.clear();
    const QtMessageHandler previous = qInstallMessageHandler(CountMissing);
    Press();
    QTest::keyClick(fixture_.AnswerBox(), Qt::Key_G, Qt::ControlModifier);
    qInstallMessageHandler(previous);
    QCOMPARE(swaps, 1);
    QCOMPARE(lastMissing, QString());
    QVERIFY(EstimateWindowShown());
  }

 private:
  static QString BuiltModule() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/mcquad/mcquad-plots.so");
  }

  // The built module at `file`, damaged as `damage` says.
  static bool WriteDamagedModule(const QString& file, const QString& damage) {
    if (damage == QLatin1String("folder")) return QDir().mkpath(file);
    QFile built(BuiltModule());
    if (!built.open(QIODevice::ReadOnly)) return false;
    QByteArray bytes = built.readAll();
    if (bytes.size() < 2) return false;
    if (damage == QLatin1String("half")) bytes.truncate(bytes.size() / 2);
    if (damage == QLatin1String("flipped")) bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 1);
    if (damage == QLatin1String("longer")) bytes.append('\0');
    if (damage == QLatin1String("empty")) bytes.clear();
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  PlotsModuleTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "plots_module_test.moc"
