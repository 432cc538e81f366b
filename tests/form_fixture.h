// One real window of the program a GUI test is built for (its Unit1.h), driven
// through its form description: opened with injected separators, typed into
// box by box in the description's read order, and pressed with the error
// dialog answered.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <cstddef>
#include <memory>

#include "Unit1.h"
#include "forms/form_description.h"
#include "gui/shell/estimate_link.h"
#include "gui_test_support.h"

namespace gui_test {

// What a press left behind.
struct PressOutcome {
  QString answer;  // the answer box's text
  DialogSeen dialog;
};

class FormFixture {
 public:
  explicit FormFixture(const FormDescription& description) : description_(description) {}

  const FormDescription& Description() const { return description_; }

  // A new window in place of any earlier one, not shown.
  TForm1& Create(const core::FormatSettings& settings) {
    form_ = std::make_unique<TForm1>(settings);
    return *form_;
  }

  // A new window in place of any earlier one, shown; false when it never
  // got exposed.
  bool Open(const core::FormatSettings& settings) {
    Create(settings).show();
    return QTest::qWaitForWindowExposed(form_.get());
  }

  void Close() { form_.reset(); }

  TForm1& Form() const { return *form_; }
  QLineEdit* Box(const QString& name) const { return form_->findChild<QLineEdit*>(name); }
  QLineEdit* AnswerBox() const { return Box(description_.answer.name); }
  QPushButton* Button() const { return form_->findChild<QPushButton*>(description_.button); }

  // Types the texts into the input boxes, in read order.
  void Fill(const PressTexts& texts) {
    QCOMPARE(static_cast<std::size_t>(texts.size()), description_.inputs.size());
    for (std::size_t i = 0; i < description_.inputs.size(); ++i)
      TypeInto(Box(description_.inputs[i].name), texts[static_cast<qsizetype>(i)]);
  }

  // Clicks the button; a dialog that opens is left to the caller. The
  // estimate window has been handed the press when it returns.
  void Click() {
    QTest::mouseClick(Button(), Qt::LeftButton);
    DeliverPresses();
  }

  // Hands the estimate window the presses queued for it (a repeat's among
  // them), as the event loop would a moment later.
  void DeliverPresses() const { gui::DeliverPendingPresses(form_.get()); }

  // Clicks the button, answering every error dialog with OK.
  DialogSeen ClickAnsweringErrors() {
    return AnswerErrorDialogs([this] { Click(); });
  }

  PressOutcome Press(const PressTexts& texts) {
    Fill(texts);
    return ClickForOutcome();
  }

  // A press over `previous` left in the answer box, so that a press that
  // writes no answer shows.
  PressOutcome PressOver(const QString& previous, const PressTexts& texts) {
    Fill(texts);
    AnswerBox()->setText(previous);
    return ClickForOutcome();
  }

  // Clicks the button, answering error dialogs; what the press left.
  PressOutcome ClickForOutcome() {
    PressOutcome outcome;
    outcome.dialog = ClickAnsweringErrors();
    outcome.answer = AnswerBox()->text();
    return outcome;
  }

  // The answer box after a press, or "(error dialog: …)" when one opened, so
  // that comparing it with an answer shows the error.
  QString AnswerAfter(const PressTexts& texts) {
    const PressOutcome outcome = Press(texts);
    if (outcome.dialog.count != 0) return QStringLiteral("(error dialog: %1)").arg(outcome.dialog.text);
    return outcome.answer;
  }

  // The window's child widgets by name, in the order they were created.
  QStringList CreatedChildren() const {
    QStringList created;
    for (QObject* child : form_->children())
      if (child->isWidgetType()) created << child->objectName();
    return created;
  }

  // The widgets Tab moves through, once round from `first`.
  QStringList TabOrder(const char* first) const {
    QStringList order;
    QWidget* const start = Child<QWidget>(*form_, first);
    QWidget* widget = start;
    do {
      if (widget->focusPolicy() & Qt::TabFocus) order << widget->objectName();
      widget = widget->nextInFocusChain();
    } while (widget != start);
    return order;
  }

 private:
  const FormDescription& description_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace gui_test
