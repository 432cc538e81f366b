// One press at a time, and a window that a press holds takes no input.
//
// A press runs inside the click that started it and lets events in at two
// places only: while its progress dialog shows, and while its error dialog
// waits for an answer. Both dialogs are modal, so the window system's mouse
// and keys stop at them. Accessibility tools do not: a screen reader's press
// action clicks the button, and its text calls set a box's text directly,
// whatever modality, read-only or enabled state says. Hence two guards:
//
// - GuardPresses runs a click handler only when no guarded press runs, and
//   drops a click that arrives meanwhile;
// - a FrozenBoxes, held around each stretch of event handling inside a
//   press, undoes at once any change a box's text takes meanwhile, before
//   anything repaints or reads it.
//
// A press that shows no dialog handles no events, so neither guard changes
// anything it shows.
#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace gui {

// True from the start of a guarded press until it has ended, its error
// dialog included. One flag for the process: the random source and the
// worker threads a press uses are the process's.
bool PressRunning();

// Runs `press` on each click of `button` that neither arrives nor began
// (the button went down) while a guarded press runs; other clicks are
// dropped, as a modal dialog drops them. A screen reader's press action
// clicks a moment after it puts the button down, possibly after the press
// it arrived in has ended: that click is dropped too.
void GuardPresses(QAbstractButton* button, std::function<void()> press);

// While it lives, every edit box of the application keeps its text, and
// with it its cursor, selection and modified flag: a change is undone as
// soon as the box reports it. The press's own writes happen outside.
class FrozenBoxes {
 public:
  FrozenBoxes();
  FrozenBoxes(const FrozenBoxes&) = delete;
  FrozenBoxes& operator=(const FrozenBoxes&) = delete;
  ~FrozenBoxes();

 private:
  struct Held {
    QPointer<QLineEdit> box;
    QString text;
    int cursor = 0;
    int selectionStart = -1;
    int selectionLength = 0;
    bool modified = false;
    std::array<QMetaObject::Connection, 3> watches;
  };
  static void Follow(Held& held);
  static void Restore(const Held& held);

  // Held by pointer: each watch refers to its own entry.
  std::vector<std::unique_ptr<Held>> held_;
};

}  // namespace gui
