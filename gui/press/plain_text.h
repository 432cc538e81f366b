// A user's text shown as typed. Qt reads a tooltip as rich text whenever
// Qt::mightBeRichText guesses so, and a window title's "[*]" as the place of
// a modified mark; a number box's text, a regional separator or the
// executable's name may contain either.
#pragma once

#include <QString>
#include <QWidget>

namespace gui {

// A tooltip that shows `text` character for character, its line breaks and
// runs of spaces kept and no line wrapped, just as a plain-text tooltip
// shows it. Empty stays empty: no tooltip.
//   "a <b>1</b>\nb" -> "<p style=\"white-space:pre\">a &lt;b&gt;1&lt;/b&gt;\nb</p>"
QString PlainToolTip(const QString& text);

// Makes `widget` show its tooltip as PlainToolTip of it, while toolTip() and
// what accessibility reads from it stay the text itself. Once per widget is
// enough; more calls change nothing.
void ShowToolTipAsTyped(QWidget* widget);

// A window title that shows `text` as it is.
//   "a[*]b" -> "a[*][*]b"
QString PlainWindowTitle(const QString& text);

}  // namespace gui
