#include "Unit1.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <cstdint>
#include <optional>
#include <string>

#include "core/answer_hint.h"
#include "core/estimator.h"
#include "core/extended.h"
#include "core/pole_check.h"
#include "core/random_source.h"
#include "core/summand_spread.h"
#include "gui/answer_box.h"
#include "gui/application.h"
#include "gui/press_progress.h"
#include "integrand.h"
#include "platform/tick_count.h"
#include "ui_Unit1.h"

namespace {

constexpr core::NumberVariant kVariant = core::NumberVariant::Fracquad;

// The box's text as UTF-8, owned by the press that reads it.
std::string Text(const QLineEdit* box) { return box->text().toStdString(); }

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
    : QWidget(parent), ui_(std::make_unique<Ui::TForm1>()), settings_(settings) {
  ui_->setupUi(this);
  // The stored layout's screen position; the .ui holds only the client size.
  move(128, 169);
  const QFont formula = FormulaFont();
  for (QLabel* label : {ui_->Label3, ui_->Label4, ui_->Label5, ui_->Label6, ui_->Label7, ui_->Label8}) {
    label->setFont(formula);
  }
  gui::SetRoleHint(ui_->Edit1, QStringLiteral("Нижний предел интегрирования"));
  gui::SetRoleHint(ui_->Edit2, QStringLiteral("Верхний предел интегрирования"));
  gui::SetRoleHint(ui_->Edit3, QStringLiteral("Коэффициент K1"));
  gui::SetRoleHint(ui_->Edit4, QStringLiteral("Коэффициент K2"));
  gui::SetRoleHint(ui_->Edit5, QStringLiteral("Слагаемое M"));
  gui::SetRoleHint(ui_->Edit6, QStringLiteral("Функция: sin, cos или tg"));
  gui::SetRoleHint(ui_->Edit7, QStringLiteral("Количество случайных величин"));
  gui::SetRoleHint(ui_->Edit8, QStringLiteral("Ответ"));
  gui::ConnectClick(ui_->Button1, [this] { Button1Click(ui_->Button1); });
}

TForm1::~TForm1() = default;

void TForm1::Button1Click(QObject* /*Sender*/) {
  // A long press shows its progress over the window and can be cancelled.
  gui::PressProgress progress(this);
  core::ProcessRandomSource().Randomize(platform::GetTickCount());
  // The press's own buffers, on the stack: no heap for the samples.
  core::SampleBuffers buffers;
  buffers.SetProgressObserver(&progress);
  buffers.ClearSampleBuffers();

  // Each box is converted right after it is read, and each value stored as a
  // double at once, so the first bad box in this order is the one reported.
  const double A = core::StoreDouble(core::StrToFloat(Text(ui_->Edit1), settings_, kVariant));
  const double B = core::StoreDouble(core::StrToFloat(Text(ui_->Edit2), settings_, kVariant));
  const std::int32_t N = core::StrToInt(Text(ui_->Edit7));
  const double K1 = core::StoreDouble(core::StrToFloat(Text(ui_->Edit3), settings_, kVariant));
  const double K2 = core::StoreDouble(core::StrToFloat(Text(ui_->Edit4), settings_, kVariant));
  const double M = core::StoreDouble(core::StrToFloat(Text(ui_->Edit5), settings_, kVariant));

  buffers.DrawSamples(A, B, N);
  double S = 0.0;
  // What the answer means: the summands' spread, watched as they are added,
  // and a pole, found from the coefficients alone.
  core::SummandSpread spread;
  std::optional<double> pole;
  bool summed = false;
  // The keyword is read afresh for each comparison: exact and case-sensitive.
  if (Text(ui_->Edit6) == "sin") {
    pole = core::FracquadPole(core::FracquadFunction::Sin, A, B, K1, K2, M);
    S = buffers.SumIntegrand(fracquad::OverSin{{K1, K2, M}}, N, spread);
    S = core::ScaleEstimate(A, B, S, N);
    summed = true;
  }
  if (Text(ui_->Edit6) == "cos") {
    pole = core::FracquadPole(core::FracquadFunction::Cos, A, B, K1, K2, M);
    S = buffers.SumIntegrand(fracquad::OverCos{{K1, K2, M}}, N, spread);
    S = core::ScaleEstimate(A, B, S, N);
    summed = true;
  }
  if (Text(ui_->Edit6) == "tg") {
    pole = core::FracquadPole(core::FracquadFunction::Tg, A, B, K1, K2, M);
    S = buffers.SumIntegrand(fracquad::TimesTan{{K1, K2, M}}, N, spread);
    S = core::ScaleEstimate(A, B, S, N);
    summed = true;
  }

  const std::string hint = core::AnswerHint({S, N, summed, spread.StandardError(A, B), pole},
                                            "sin, cos или tg", settings_, kVariant);
  ui_->Edit8->setText(QString::fromStdString(core::FloatToStr(S, settings_, kVariant)));
  gui::ShowAnswerMeaning(ui_->Edit8, hint, pole.has_value());
}
