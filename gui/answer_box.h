// What the windows say about their boxes beyond their texts: the role of
// each edit box for screen readers and as a tooltip, and the meaning of the
// number in the answer box.
#pragma once

#include <QColor>
#include <QLineEdit>
#include <QString>
#include <string>

namespace gui {

// The background of an answer box whose number means nothing.
inline const QColor kDivergesBackground{255, 208, 208};

// Gives the box an accessible name saying its role, and the same as its
// tooltip. Its tooltips show as typed (ShowToolTipAsTyped).
void SetRoleHint(QLineEdit* box, const QString& role);

// Shows what the answer box's number means: `hint` becomes its tooltip and
// accessible description, and a diverging integral marks its background
// until the next answer that converges.
void ShowAnswerMeaning(QLineEdit* answer, const std::string& hint, bool diverges);

}  // namespace gui
