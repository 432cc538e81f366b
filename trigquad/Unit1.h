// The main window.
#pragma once

#include <QWidget>
#include <memory>

#include "core/number_text.h"

namespace Ui {
class TForm1;
}

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(const core::FormatSettings& settings, QWidget* parent = nullptr);
  ~TForm1() override;

 private:
  std::unique_ptr<Ui::TForm1> ui_;
  core::FormatSettings settings_;
};
