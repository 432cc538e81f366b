// What the windows say about the answer beyond its text: the meaning of the
// number in the answer box. (Each box's role, its accessible name and
// tooltip, is part of the stored layout.)
#pragma once

#include <QColor>
#include <QLineEdit>
#include <QString>
#include <string>

namespace gui {

// The background of an answer box whose number means nothing.
inline const QColor kDivergesBackground{255, 208, 208};

// Shows what the answer box's number means: `hint` becomes its tooltip and
// accessible description, and a number that means nothing (a diverging
// integral, nothing summed) marks its background until the next answer
// that means one.
void ShowAnswerMeaning(QLineEdit* answer, const QString& hint, bool meaningless);

// Adds `line` as the last line of what the answer box's number means, in its
// tooltip and its accessible description alike.
void AddToAnswerMeaning(QLineEdit* answer, const QString& line);

}  // namespace gui
