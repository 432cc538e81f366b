// Helpers for QtTest cases that drive a real form: finding its components by
// name, typing into boxes, and answering the modal error dialog.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/tick_count.h"

namespace gui_test {

// The form's child named `name`, or null when it has none of that kind.
template <typename Widget>
Widget* Child(const QWidget& form, const char* name) {
  return form.findChild<Widget*>(QString::fromLatin1(name));
}

// Replaces the box's text by typing `text` into it, as a user would.
inline void TypeInto(QLineEdit* box, const QString& text) {
  box->clear();
  QTest::keyClicks(box, text);
}

// What the error dialog showed while an action ran.
struct DialogSeen {
  int count = 0;  // dialogs answered
  QString title;  // of the first one
  QString text;
};

// Runs `action` (which may open the modal error dialog, whose nested event
// loop keeps it from returning) and answers every error dialog that opens
// meanwhile with OK, after handing it to `look` (for what else is on screen
// with it). The dialog's other answers end the process, so OK is the only one
// a test can give in-process.
template <typename Action, typename Look>
DialogSeen AnswerErrorDialogs(Action&& action, Look&& look) {
  DialogSeen seen;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&seen, &look] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || box->objectName() != QLatin1String("ErrorDialog") || !box->isVisible()) return;
    if (seen.count++ == 0) {
      seen.title = box->windowTitle();
      seen.text = box->text();
    }
    look(*box);
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    if (ok != nullptr) QTest::mouseClick(ok, Qt::LeftButton);
  });
  poll.start();
  std::forward<Action>(action)();
  poll.stop();
  return seen;
}

template <typename Action>
DialogSeen AnswerErrorDialogs(Action&& action) {
  return AnswerErrorDialogs(std::forward<Action>(action), [](const QMessageBox&) {});
}

// The tick every press reads while this lives, in place of the host's.
class FixedTick {
 public:
  explicit FixedTick(std::uint32_t tick) { platform::FixTickCount(tick); }
  FixedTick(const FixedTick&) = delete;
  FixedTick& operator=(const FixedTick&) = delete;
  ~FixedTick() { platform::FixTickCount(std::nullopt); }
};

}  // namespace gui_test
