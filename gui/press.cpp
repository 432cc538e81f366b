#include "gui/press.h"

#include <string>

#include "core/answer_hint.h"
#include "core/extended.h"
#include "core/random_source.h"
#include "gui/answer_box.h"
#include "platform/tick_count.h"

namespace gui {

Press::Press(QWidget* window, const core::NumberFormat& format) : progress_(window), format_(format) {
  core::ProcessRandomSource().Randomize(platform::GetTickCount());
  buffers_.SetProgressObserver(&progress_);
  buffers_.ClearSampleBuffers();
}

double Press::ReadFloat(const QLineEdit* box) const {
  // The text is the press's own, released when the press ends.
  const std::string text = box->text().toStdString();
  return core::StoreDouble(core::StrToFloat(text, format_));
}

std::int32_t Press::ReadCount(const QLineEdit* box) const { return core::StrToInt(box->text().toStdString()); }

void Press::DrawSamples(double A, double B, std::int32_t N) {
  A_ = A;
  B_ = B;
  N_ = N;
  buffers_.DrawSamples(A, B, N);
}

void Press::WriteAnswer(QLineEdit* answer, std::string_view keywordsInWords) {
  const double shown = INT_.value_or(0.0);
  const std::string hint = core::AnswerHint(
      {shown, N_, INT_.has_value(), spread_.StandardError(A_, B_), pole_}, keywordsInWords, format_);
  answer->setText(QString::fromStdString(core::FloatToStr(shown, format_)));
  ShowAnswerMeaning(answer, hint, pole_.has_value());
}

}  // namespace gui
