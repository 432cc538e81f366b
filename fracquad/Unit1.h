// The main window: the integrand shown as a fraction of edit boxes, the
// limits and the count, the compute button and the answer box.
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
  // `settings` are the number format settings read at start-up; every
  // conversion of the window uses them.
  explicit TForm1(const core::FormatSettings& settings, QWidget* parent = nullptr);
  ~TForm1() override;

  // One press of Button1: reads the boxes, estimates the integral and writes
  // the answer into Edit8. An error ends it at once and leaves Edit8 as it
  // was; the connection reports it.
  void Button1Click(QObject* Sender);

 private:
  std::unique_ptr<Ui::TForm1> ui_;
  core::NumberFormat format_;
};
