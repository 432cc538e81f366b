/*
 * Makes labels, buttons, tables, splitters, scrollers and chart views with their names, focus and
 * sizing already set. Each factory returns a new widget without a parent, so the caller must give
 * it to a layout or parent that will own it. Nothing is kept between calls.
 */
#include "plots/widget_parts.h"

#include <QChart>
#include <QCoreApplication>
#include <QHeaderView>
#include <QPainter>

#include "plots/chart_parts.h"

namespace plots {
namespace {

void Name(QWidget* widget, const char* objectName, const QString& accessibleName) {
  widget->setObjectName(QString::fromLatin1(objectName));
  if (!accessibleName.isEmpty()) widget->setAccessibleName(accessibleName);
}

}  // namespace

QLabel* TextLine(const char* objectName, const QString& accessibleName) {
  auto* label = new QLabel;
  Name(label, objectName, accessibleName);
  // Otherwise the label would guess the format, and a text that looks like markup would lose its
  // tags.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

void SetLine(QLabel* label, const QString& text) {
  label->setText(text);
  label->setAccessibleDescription(text);
}

void MakeSelectable(QLabel* label) {
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Has to follow the flags: selecting by keyboard makes the label set its own policy to click
  // focus, which Tab would skip.
  label->setFocusPolicy(Qt::StrongFocus);
}

QPushButton* Button(const QString& text, const char* objectName, const QString& accessibleName) {
  auto* button = new QPushButton(text);
  Name(button, objectName, accessibleName);
  return button;
}

QTableView* TableFor(QAbstractItemModel* model, const char* objectName, const QString& accessibleName) {
  auto* table = new QTableView;
  Name(table, objectName, accessibleName);
  // The view does not own the model; the caller keeps it alive.
  table->setModel(model);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // By default Tab would move from cell to cell and hold keyboard users inside the table.
  table->setTabKeyNavigation(false);
  table->verticalHeader()->setVisible(false);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  return table;
}

QSplitter* SplitterFor(Qt::Orientation orientation, const char* objectName, const QString& accessibleName) {
  auto* splitter = new QSplitter(orientation);
  Name(splitter, objectName, accessibleName);
  splitter->setChildrenCollapsible(false);
  return splitter;
}

QScrollArea* ScrollerFor(QWidget* widget, const char* objectName, const QString& accessibleName) {
  auto* scroller = new QScrollArea;
  Name(scroller, objectName, accessibleName);
  // The content follows the viewport's width, which matters because no horizontal bar is offered
  // below: whatever cannot shrink to fit is cut off.
  scroller->setWidgetResizable(true);
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setFocusPolicy(Qt::NoFocus);
  scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // From here on the scroller owns `widget` and deletes it with itself.
  scroller->setWidget(widget);
  return scroller;
}

QChartView* ChartViewFor(const char* objectName, const char* accessibleName, int leastHeight, const QString& title) {
  // The view takes ownership of the new chart.
  auto* view = new QChartView(new QChart);
  view->setObjectName(QString::fromUtf8(objectName));
  // Looked up at the time of the call, so a translator must be installed before the view is made.
  view->setAccessibleName(QCoreApplication::translate("plots", accessibleName));
  view->setRenderHint(QPainter::Antialiasing);
  view->setFocusPolicy(Qt::StrongFocus);
  view->setMinimumHeight(leastHeight);
  PrepareChart(view->chart(), title);
  return view;
}

}  // namespace plots
