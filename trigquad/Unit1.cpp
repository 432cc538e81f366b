#include "Unit1.h"

#include <QLabel>
#include <QString>

#include "gui/press/answer_box.h"
#include "gui/press/press.h"
#include "gui/shell/application.h"
#include "gui/shell/estimate_link.h"
#include "trigquad/integrand.h"
#include "trigquad/number_rules.h"
#include "trigquad/press_steps.h"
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
  gui::LinkEstimateWindow(this, ui_->Edit3, ui_->Button1, gui::NamedBoxesOf(this, trigquad::kInputs), settings,
                          gui::PressOfProgram(trigquad::PressButton1, format_, trigquad::kInputs, trigquad::kFamily,
                                              "Edit4", "Edit7"));
}

TForm1::~TForm1() = default;

void TForm1::Button1Click(QObject* /*Sender*/) {
  gui::Press press(this, format_);
  // The boxes in the program's own order, as the terminal reads them too.
  trigquad::PressButton1(press.Engine());
  press.WriteAnswer(ui_->Edit3, trigquad::kKeywordsInWords);
}
