// A rectangle drawn with a one-pixel black pen and a white brush; two pixels
// high it shows as a black bar.
#pragma once

#include <QWidget>

class TShape : public QWidget {
  Q_OBJECT

 public:
  explicit TShape(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
