// The main window's class, the same in both programs: a form built from its
// stored layout (Ui::TForm1, generated from the program's Unit1.ui), the
// number format of its conversions, and its one event with an effect, the
// click of Button1. Each program defines it in its own Unit1.cpp.
#pragma once

#include <QObject>
#include <QWidget>
#include <memory>

#include "core/number/number_text.h"

namespace Ui {
class TForm1;
}

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // Every conversion of the window uses `settings`, read once at start-up,
  // with the program's number rules.
  explicit TForm1(const core::FormatSettings& settings, QWidget* parent = nullptr);
  ~TForm1() override;

  // One press of Button1: reads the boxes, estimates the integral and writes
  // it into the answer box. An error ends the press at once and leaves the
  // answer box as it was; the connection reports it.
  void Button1Click(QObject* Sender);

 private:
  std::unique_ptr<Ui::TForm1> ui_;
  core::NumberFormat format_;
};
