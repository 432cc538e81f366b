#include "Unit1.h"

#include <QFont>
#include <QLabel>
#include <cstdint>

#include "fracquad/integrand.h"
#include "fracquad/number_rules.h"
#include "gui/answer_box.h"
#include "gui/application.h"
#include "gui/estimate_link.h"
#include "gui/press.h"
#include "ui_Unit1.h"

namespace {

// The formula's labels: Times New Roman, bold, 19 pixels character height,
// variable pitch; a serif face where that family is missing.
QFont FormulaFont() {
  QFont font(QStringLiteral("Times New Roman"));
  font.setStyleHint(QFont::Serif);
  font.setBold(true);
  font.setPixelSize(19);
  font.setFixedPitch(false);
  return font;
}

}  // namespace

TForm1::TForm1(const core::FormatSettings& settings, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TForm1>()), format_{settings, fracquad::kNumberRules} {
  ui_->setupUi(this);
  // The stored layout's screen position; the .ui holds only the client size.
  move(128, 169);
  const QFont formula = FormulaFont();
  for (QLabel* label : {ui_->Label3, ui_->Label4, ui_->Label5, ui_->Label6, ui_->Label7, ui_->Label8}) {
    label->setFont(formula);
  }
  gui::ConnectClick(ui_->Button1, [this] { Button1Click(ui_->Button1); });
  // Beside the window: its presses plotted and kept, the inputs as the
  // window orders them.
  gui::LinkEstimateWindow(this, ui_->Edit8, ui_->Button1,
                          {{"A", ui_->Edit1}, {"B", ui_->Edit2}, {"K1", ui_->Edit3}, {"K2", ui_->Edit4}, {"M", ui_->Edit5}, {"функция", ui_->Edit6}, {"N", ui_->Edit7}},
                          settings);
}

TForm1::~TForm1() = default;

void TForm1::Button1Click(QObject* /*Sender*/) {
  gui::Press press(this, format_);
  // Each box is converted right after it is read, so the first bad box in
  // this order is the one reported.
  const double A = press.ReadFloat(ui_->Edit1);
  const double B = press.ReadFloat(ui_->Edit2);
  const std::int32_t N = press.ReadCount(ui_->Edit7);
  const fracquad::Coefficients coefficients{press.ReadFloat(ui_->Edit3), press.ReadFloat(ui_->Edit4),
                                            press.ReadFloat(ui_->Edit5)};
  press.DrawSamples(A, B, N);
  // The keyword is read afresh for each row. None matching leaves the
  // estimate 0.
  for (const fracquad::Row& row : fracquad::kFamily) press.EstimateIf(ui_->Edit6, row, coefficients);
  press.WriteAnswer(ui_->Edit8, fracquad::kKeywordsInWords);
}
