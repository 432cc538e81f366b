#include "gui/press/press_guard.h"

#include <QApplication>
#include <QWidget>
#include <utility>

namespace gui {

namespace {

// GUI thread only, like every press.
bool pressRunning = false;

class RunningPress {
 public:
  RunningPress() { pressRunning = true; }
  RunningPress(const RunningPress&) = delete;
  RunningPress& operator=(const RunningPress&) = delete;
  ~RunningPress() { pressRunning = false; }
};

}  // namespace

bool PressRunning() { return pressRunning; }

void GuardPresses(QAbstractButton* button, std::function<void()> press) {
  // Every click is preceded by its own button-down (mouse, keys, click(),
  // the press action), so each down decides for the click that follows it.
  auto downWhilePressing = std::make_shared<bool>(false);
  QObject::connect(button, &QAbstractButton::pressed, button,
                   [downWhilePressing] { *downWhilePressing = pressRunning; });
  QObject::connect(button, &QAbstractButton::clicked, button,
                   [downWhilePressing, press = std::move(press)] {
                     const bool drop = pressRunning || *downWhilePressing;
                     *downWhilePressing = false;
                     if (drop) return;
                     const RunningPress running;
                     press();
                   });
}

FrozenBoxes::FrozenBoxes() {
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* box = qobject_cast<QLineEdit*>(widget);
    if (box == nullptr) continue;
    auto held = std::make_unique<Held>();
    held->box = box;
    held->text = box->text();
    held->modified = box->isModified();
    Follow(*held);
    Held* entry = held.get();
    entry->watches[0] = QObject::connect(box, &QLineEdit::textChanged, box, [entry] { Restore(*entry); });
    // A cursor that moves, a selection lost with the focus: no edit, and
    // kept as they are when an edit is undone.
    entry->watches[1] = QObject::connect(box, &QLineEdit::cursorPositionChanged, box, [entry] { Follow(*entry); });
    entry->watches[2] = QObject::connect(box, &QLineEdit::selectionChanged, box, [entry] { Follow(*entry); });
    held_.push_back(std::move(held));
  }
}

FrozenBoxes::~FrozenBoxes() {
  for (const auto& held : held_)
    for (const auto& watch : held->watches) QObject::disconnect(watch);
}

void FrozenBoxes::Follow(Held& held) {
  const QLineEdit* box = held.box;
  // Moves that come with an edit are undone with it.
  if (box == nullptr || box->text() != held.text) return;
  held.cursor = box->cursorPosition();
  held.selectionStart = box->selectionStart();
  held.selectionLength = box->selectionLength();
}

void FrozenBoxes::Restore(const Held& held) {
  QLineEdit* box = held.box;
  // Undoing sets the text again, which reports a change that is no change.
  if (box == nullptr || box->text() == held.text) return;
  // Read first: setting the text moves the cursor, and Follow follows.
  const int cursor = held.cursor;
  const int selectionStart = held.selectionStart;
  const int selectionLength = held.selectionLength;
  box->setText(held.text);
  box->setModified(held.modified);
  if (selectionLength > 0) {
    // A selection made leftwards has its cursor at its start.
    const bool cursorAtStart = cursor == selectionStart;
    box->setSelection(cursorAtStart ? selectionStart + selectionLength : selectionStart,
                      cursorAtStart ? -selectionLength : selectionLength);
  } else {
    box->setCursorPosition(cursor);
  }
}

}  // namespace gui
