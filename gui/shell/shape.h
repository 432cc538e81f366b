// A rectangle drawn with a one-pixel black pen and a white brush; two pixels
// high it shows as a black bar.
#pragma once

#include <QWidget>

class RectangleShape : public QWidget {
  Q_OBJECT

 public:
  explicit RectangleShape(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
