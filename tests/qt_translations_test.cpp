// Qt's own texts in a Russian window, the error dialog's kept as they are.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <memory>

#include "gui/shell/application.h"
#include "gui_test_support.h"

namespace {

// Builds a new menu on each call, so its texts reflect the translations loaded by then. The caller
// owns the menu; declared after the box, it is destroyed before it.
QString FirstMenuItem() {
  QLineEdit box;
  const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
  return menu->actions().isEmpty() ? QString() : menu->actions().first()->text();
}

// One character from U+0400 to U+04FF is enough, so Latin letters of a shortcut don't matter; an
// empty text gives false.
bool HasCyrillic(const QString& text) {
  for (const QChar ch : text)
    if (ch.unicode() >= 0x0400 && ch.unicode() <= 0x04FF) return true;
  return false;
}

}  // namespace

// Qt Test runs the slots in the order of declaration. The English check has to come before the
// Russian translations are loaded, and the dialog check after, since they stay loaded.
class QtTranslationsTest : public QObject {
  Q_OBJECT

 private slots:
  // Before any translation: what an English locale keeps.
  void otherLocalesLoadNothing() {
    QVERIFY(!gui::LoadQtTranslations(QLocale(QLocale::English, QLocale::UnitedStates)));
    QVERIFY(!gui::LoadQtTranslations(QLocale::c()));
    QVERIFY(!HasCyrillic(FirstMenuItem()));
  }

  void russianTranslatesTheContextMenu() {
    QVERIFY(gui::LoadQtTranslations(QLocale(QLocale::Russian, QLocale::Russia)));
    QVERIFY2(HasCyrillic(FirstMenuItem()), qPrintable(FirstMenuItem()));
  }

  void theErrorDialogKeepsItsTextAndButtons() {
    QStringList buttons;
    const gui_test::DialogSeen seen = gui_test::AnswerErrorDialogs(
        [] { gui::ShowErrorDialog(QStringLiteral("Division by zero")); },
        [&buttons](const QMessageBox& box) {
          for (QAbstractButton* button : box.buttons()) buttons << button->text();
        });
    QCOMPARE(seen.count, 1);
    QCOMPARE(seen.text, gui::ErrorDialogText(QStringLiteral("Division by zero")));
    // The order of a message box's buttons can vary by platform, so it is taken out of the
    // comparison.
    buttons.sort();
    QCOMPARE(buttons, QStringList({QStringLiteral("Cancel"), QStringLiteral("OK")}));
  }
};

QTEST_MAIN(QtTranslationsTest)
#include "qt_translations_test.moc"
