#include "Unit1.h"

#include <QFont>
#include <QLabel>

#include "fracquad/integrand.h"
#include "fracquad/number_rules.h"
#include "fracquad/press_steps.h"
#include "gui/press/answer_box.h"
#include "gui/press/press.h"
#include "gui/shell/application.h"
#include "gui/shell/estimate_link.h"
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
  gui::LinkEstimateWindow(this, ui_->Edit8, ui_->Button1, gui::NamedBoxesOf(this, fracquad::kInputs), settings,
                          gui::PressOfProgram(fracquad::PressButton1, format_, fracquad::kInputs, fracquad::kFamily,
                                              "Edit6", "Edit7"));
}

TForm1::~TForm1() = default;

void TForm1::Button1Click(QObject* /*Sender*/) {
  gui::Press press(this, format_);
  // The boxes in the program's own order, as the terminal reads them too.
  fracquad::PressButton1(press.Engine());
  press.WriteAnswer(ui_->Edit8, fracquad::kKeywordsInWords);
}
