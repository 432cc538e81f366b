// A frozen box keeps its text, cursor, selection and modified flag through
// every edit that reaches it: the accessibility interfaces a screen reader
// calls and keys sent to the box itself. What is not an edit (a cursor moved)
// stays; once thawed, edits go through.
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleInterface>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <memory>

#include "gui/press/press_guard.h"

namespace {

enum class Edit { AccessibleValue, Replace, Insert, Delete, Key, Backspace };

void Apply(Edit edit, QLineEdit* box) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
  switch (edit) {
    case Edit::AccessibleValue:
      accessible->setText(QAccessible::Value, QStringLiteral("7"));
      break;
    case Edit::Replace:
      accessible->editableTextInterface()->replaceText(1, 3, QStringLiteral("7"));
      break;
    case Edit::Insert:
      accessible->editableTextInterface()->insertText(0, QStringLiteral("7"));
      break;
    case Edit::Delete:
      accessible->editableTextInterface()->deleteText(0, 2);
      break;
    case Edit::Key:
      QTest::keyClick(box, Qt::Key_7);
      break;
    case Edit::Backspace:
      QTest::keyClick(box, Qt::Key_Backspace);
      break;
  }
}

// Text, cursor, selection and modified flag in one line.
QString State(const QLineEdit& box) {
  return QStringLiteral("%1 cursor %2 selection %3+%4 modified %5")
      .arg(box.text())
      .arg(box.cursorPosition())
      .arg(box.selectionStart())
      .arg(box.selectionLength())
      .arg(box.isModified());
}

}  // namespace

Q_DECLARE_METATYPE(Edit)

class FrozenBoxesTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QLineEdit> box_;

 private slots:
  void init() {
    box_ = std::make_unique<QLineEdit>();
    box_->show();
    QVERIFY(QTest::qWaitForWindowExposed(box_.get()));
    box_->setText(QStringLiteral("12345"));
    box_->setModified(true);
  }
  void cleanup() { box_.reset(); }

  void editsAreUndone_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("selectFrom");  // selection: from here to the cursor
    QTest::addColumn<bool>("modified");
    QTest::newRow("accessible value, cursor inside") << Edit::AccessibleValue << 2 << 2 << true;
    QTest::newRow("accessible replace, selection made rightwards") << Edit::Replace << 4 << 1 << true;
    // The edit clears the flag; undoing must set it back.
    QTest::newRow("accessible insert, unmodified box") << Edit::Insert << 0 << 0 << false;
    QTest::newRow("accessible delete, selection made leftwards") << Edit::Delete << 1 << 4 << true;
    // Typing replaces the selection: text, cursor and selection all move.
    QTest::newRow("a key typed over a leftwards selection") << Edit::Key << 1 << 4 << true;
    QTest::newRow("backspace at the end") << Edit::Backspace << 5 << 5 << true;
  }
  void editsAreUndone() {
    QFETCH(Edit, edit);
    QFETCH(int, cursor);
    QFETCH(int, selectFrom);
    QFETCH(bool, modified);
    box_->setModified(modified);
    box_->setSelection(selectFrom, cursor - selectFrom);
    if (cursor == selectFrom) box_->setCursorPosition(cursor);
    const QString before = State(*box_);
    const gui::FrozenBoxes frozen;
    Apply(edit, box_.get());
    QCOMPARE(State(*box_), before);
  }

  void aCursorMovedMeanwhileStaysWhereItWasMoved() {
    box_->setCursorPosition(0);
    const gui::FrozenBoxes frozen;
    box_->setSelection(4, -2);
    Apply(Edit::AccessibleValue, box_.get());
    QCOMPARE(State(*box_), QStringLiteral("12345 cursor 2 selection 2+2 modified 1"));
  }

  void editsGoThroughOnceThawed() {
    { const gui::FrozenBoxes frozen; }
    Apply(Edit::AccessibleValue, box_.get());
    QCOMPARE(box_->text(), QStringLiteral("7"));
  }

  // A box deleted while frozen is forgotten, not undone into.
  void aBoxDeletedMeanwhileIsLetGo() {
    const gui::FrozenBoxes frozen;
    box_.reset();
  }
};

QTEST_MAIN(FrozenBoxesTest)
#include "frozen_boxes_test.moc"
