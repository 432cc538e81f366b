#include "Unit1.h"

#include <QLabel>
#include <QString>
#include <cstdint>

#include "core/errors.h"
#include "gui/answer_box.h"
#include "gui/application.h"
#include "gui/estimate_link.h"
#include "gui/press.h"
#include "trigquad/integrand.h"
#include "trigquad/number_rules.h"
#include "ui_Unit1.h"

namespace {

// The stored label sizes fit a narrower font than many desktops' default, and
// a clipped "Sin\cos\tg\ctg" would hide a keyword. A label whose text does
// not fit grows to the right and down from its stored place; with the
// toolkit's own 9-point default none of them then reaches a neighbour.
void FitLabelsToText(QWidget& form) {
  for (QLabel* label : form.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    label->resize(label->size().expandedTo(label->sizeHint()));
}

}  // namespace

TForm1::TForm1(const core::FormatSettings& settings, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TForm1>()), format_{settings, trigquad::kNumberRules} {
  ui_->setupUi(this);
  FitLabelsToText(*this);
  // The stored layout gives the window its size; its place on the screen is
  // set here.
  move(569, 293);
  gui::ConnectClick(ui_->Button1, [this] { Button1Click(ui_->Button1); });
  // Beside the window: its presses plotted and kept, the inputs as the
  // window orders them.
  gui::LinkEstimateWindow(this, ui_->Edit3, ui_->Button1,
                          {{"A", ui_->Edit1}, {"B", ui_->Edit2}, {"K", ui_->Edit6}, {"M", ui_->Edit5}, {"функция", ui_->Edit4}, {"N", ui_->Edit7}},
                          settings);
}

TForm1::~TForm1() = default;

void TForm1::Button1Click(QObject* /*Sender*/) {
  gui::Press press(this, format_);
  const std::int32_t N = press.ReadCount(ui_->Edit7);
  const double A = press.ReadFloat(ui_->Edit1);
  const double B = press.ReadFloat(ui_->Edit2);
  press.DrawSamples(A, B, N);
  // The coefficients are read only now, whatever the keyword.
  const trigquad::Coefficients coefficients{press.ReadFloat(ui_->Edit6), press.ReadFloat(ui_->Edit5)};
  for (const trigquad::Row& row : trigquad::kFamily) press.EstimateIf(ui_->Edit4, row, coefficients);
  // A keyword that matches nothing has no estimate to show: say what to type
  // instead of writing a number that means nothing.
  if (!press.Estimated()) {
    throw core::EConvertError("\"" + ui_->Edit4->text().toStdString() +
                              "\" is an invalid function: use " + core::KeywordsInWords(trigquad::kFamily, " or "));
  }
  press.WriteAnswer(ui_->Edit3, trigquad::kKeywordsInWords);
}
