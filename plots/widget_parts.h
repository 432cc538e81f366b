// The widgets the «График и сходимость» window and its experiment tab are
// built of, each made with the properties both want alike: an object name
// the tests and the screenshots find it by, and an accessible name a screen
// reader says (none where it is empty: the widget's own text then speaks).
//
//   TextLine("Readout", "")        -> a plain-text label that wraps
//   Button("Повторить", "RepeatButton", "Повторить выбранное вычисление…")
//   TableFor(model, "HistoryTable", "История вычислений")
//                                  -> whole rows selected, not edited, Tab leaves it,
//                                     no row numbers, columns as wide as their texts
//   ScrollerFor(splitter, "PlotScroller", "Графики")
//                                  -> scrolls up and down only, no frame, no Tab stop
#pragma once

#include <QAbstractItemModel>
#include <QChartView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QString>
#include <QTableView>

namespace plots {

QLabel* TextLine(const char* objectName, const QString& accessibleName);

// A line whose text is the same as its accessible description: its name
// says what the line is for, so that a screen reader hears both.
void SetLine(QLabel* label, const QString& text);

// A line whose text is selected by mouse and keyboard, and a Tab stop.
void MakeSelectable(QLabel* label);

QPushButton* Button(const QString& text, const char* objectName, const QString& accessibleName);

QTableView* TableFor(QAbstractItemModel* model, const char* objectName, const QString& accessibleName);

// Panes one above (or beside) the other that the user may resize but not
// close.
QSplitter* SplitterFor(Qt::Orientation orientation, const char* objectName, const QString& accessibleName);

QScrollArea* ScrollerFor(QWidget* widget, const char* objectName, const QString& accessibleName);

// An empty chart's view, antialiased, a Tab stop, at least `leastHeight`
// high, titled `title` until it is drawn in; `accessibleName` is translated
// in the "plots" context, so a table marks it with QT_TRANSLATE_NOOP.
QChartView* ChartViewFor(const char* objectName, const char* accessibleName, int leastHeight, const QString& title);

}  // namespace plots
