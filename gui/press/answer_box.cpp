/*
 * Keeps the answer's meaning in the box's tooltip, mirrored for accessibility; showing a new
 * meaning replaces any added lines, so those must come after it.
 */
#include "gui/press/answer_box.h"

#include <QPalette>

#include "gui/press/plain_text.h"

namespace gui {

void ShowAnswerMeaning(QLineEdit* answer, const QString& text, bool meaningless) {
  answer->setToolTip(text);
  ShowToolTipAsTyped(answer);
  answer->setAccessibleDescription(text);
  if (meaningless) {
    QPalette marked = answer->palette();
    marked.setColor(QPalette::Base, kDivergesBackground);
    answer->setPalette(marked);
  } else {
    // An empty palette overrides nothing: the box takes its window's again.
    answer->setPalette(QPalette());
  }
}

void AddToAnswerMeaning(QLineEdit* answer, const QString& line) {
  // The tooltip property holds the unescaped text, since escaping happens only on display, so it
  // can be read back and extended.
  const QString meaning = answer->toolTip();
  const QString text = meaning.isEmpty() ? line : meaning + QLatin1Char('\n') + line;
  answer->setToolTip(text);
  answer->setAccessibleDescription(text);
}

}  // namespace gui
