// The main window: limits, coefficient, function keyword, addend and count
// in edit boxes, the compute button and the answer box.
#pragma once

#include <QObject>
#include <QWidget>
#include <memory>

#include "core/number_text.h"

namespace Ui {
class TForm1;
}

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // Every conversion of the window uses `settings`, read once at start-up.
  explicit TForm1(const core::FormatSettings& settings, QWidget* parent = nullptr);
  ~TForm1() override;

  // One press of Button1: reads the boxes, estimates the integral of
  // K·g(x) + M from A to B and writes it into Edit3. Any error ends the press
  // at once and leaves Edit3 as it was; the caller reports it.
  void Button1Click(QObject* Sender);

 private:
  std::unique_ptr<Ui::TForm1> ui_;
  core::NumberFormat format_;
};
