#include "gui/shell/shape.h"

#include <QPainter>

RectangleShape::RectangleShape(QWidget* parent) : QWidget(parent) {}

void RectangleShape::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  // The pen draws inside the rectangle, as a one-pixel outline.
  painter.drawRect(0, 0, width() - 1, height() - 1);
}
