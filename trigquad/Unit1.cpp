#include "Unit1.h"

#include "ui_Unit1.h"

TForm1::TForm1(const core::FormatSettings& settings, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TForm1>()), settings_(settings) {
  ui_->setupUi(this);
}

TForm1::~TForm1() = default;
