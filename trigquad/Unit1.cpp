#include "Unit1.h"

#include <QLabel>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "core/answer_hint.h"
#include "core/errors.h"
#include "core/estimator.h"
#include "core/pole_check.h"
#include "core/random_source.h"
#include "core/summand_spread.h"
#include "gui/answer_box.h"
#include "gui/application.h"
#include "gui/press_progress.h"
#include "platform/tick_count.h"
#include "trigquad/integrand.h"
#include "ui_Unit1.h"

namespace {

constexpr core::NumberVariant kVariant = core::NumberVariant::Trigquad;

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
    : QWidget(parent), ui_(std::make_unique<Ui::TForm1>()), settings_(settings) {
  ui_->setupUi(this);
  FitLabelsToText(*this);
  // The stored layout gives the window its size; its place on the screen is
  // set here.
  move(569, 293);
  gui::SetRoleHint(ui_->Edit1, QStringLiteral("Нижний предел интегрирования"));
  gui::SetRoleHint(ui_->Edit2, QStringLiteral("Верхний предел интегрирования"));
  gui::SetRoleHint(ui_->Edit3, QStringLiteral("Ответ"));
  gui::SetRoleHint(ui_->Edit4, QStringLiteral("Функция: sin, cos, tg или ctg"));
  gui::SetRoleHint(ui_->Edit5, QStringLiteral("Слагаемое M"));
  gui::SetRoleHint(ui_->Edit6, QStringLiteral("Коэффициент K"));
  gui::SetRoleHint(ui_->Edit7, QStringLiteral("Количество случайных величин"));
  gui::ConnectClick(ui_->Button1, [this] { Button1Click(ui_->Button1); });
}

TForm1::~TForm1() = default;

void TForm1::Button1Click(QObject* /*Sender*/) {
  // A long press shows its progress over the window and can be cancelled.
  gui::PressProgress progress(this);
  core::ProcessRandomSource().Randomize(platform::GetTickCount());
  core::SampleBuffers buffers;
  buffers.SetProgressObserver(&progress);
  buffers.ClearSampleBuffers();

  // Each number is stored as a double right after its conversion, so a value
  // beyond the double range stops the press before the next box is read.
  const std::int32_t N = core::StrToInt(ui_->Edit7->text().toStdString());
  const double A = core::StoreDouble(core::StrToFloat(ui_->Edit1->text().toStdString(), settings_, kVariant));
  const double B = core::StoreDouble(core::StrToFloat(ui_->Edit2->text().toStdString(), settings_, kVariant));
  buffers.DrawSamples(A, B, N);

  // The coefficients are read only now, whatever the keyword.
  const double K = core::StoreDouble(core::StrToFloat(ui_->Edit6->text().toStdString(), settings_, kVariant));
  const double M = core::StoreDouble(core::StrToFloat(ui_->Edit5->text().toStdString(), settings_, kVariant));

  double S = 0.0;
  // Set only by a keyword that matches.
  std::optional<double> INT;
  // What the answer means: the summands' spread, watched as they are added,
  // and a pole, found from the coefficient alone.
  core::SummandSpread spread;
  std::optional<double> pole;
  if (ui_->Edit4->text() == QLatin1String("sin")) {
    S = buffers.SumIntegrand(trigquad::SinSummand{K, M}, N, spread);
    INT = core::ScaleEstimate(A, B, S, N);
  }
  if (ui_->Edit4->text() == QLatin1String("cos")) {
    S = buffers.SumIntegrand(trigquad::CosSummand{K, M}, N, spread);
    INT = core::ScaleEstimate(A, B, S, N);
  }
  if (ui_->Edit4->text() == QLatin1String("tg")) {
    pole = core::TrigquadPole(core::TrigquadFunction::Tg, A, B, K);
    S = buffers.SumIntegrand(trigquad::TgSummand{K, M}, N, spread);
    INT = core::ScaleEstimate(A, B, S, N);
  }
  if (ui_->Edit4->text() == QLatin1String("ctg")) {
    pole = core::TrigquadPole(core::TrigquadFunction::Ctg, A, B, K);
    S = buffers.SumIntegrand(trigquad::CtgSummand{K, M}, N, spread);
    INT = core::ScaleEstimate(A, B, S, N);
  }

  // A keyword that matches nothing has no estimate to show: say what to type
  // instead of writing a number that means nothing.
  if (!INT) {
    throw core::EConvertError("\"" + ui_->Edit4->text().toStdString() +
                              "\" is an invalid function: use sin, cos, tg or ctg");
  }
  const std::string hint = core::AnswerHint({*INT, N, true, spread.StandardError(A, B), pole},
                                            "sin, cos, tg или ctg", settings_, kVariant);
  ui_->Edit3->setText(QString::fromStdString(core::FloatToStr(*INT, settings_, kVariant)));
  gui::ShowAnswerMeaning(ui_->Edit3, hint, pole.has_value());
}
