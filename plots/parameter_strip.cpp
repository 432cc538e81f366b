/*
 * Keeps text fields, sliders and a keyword box in step, and turns a user's change into a press.
 * The texts are what gets pressed: SliderMoved writes a field from its slider, PlaceSlider goes
 * the other way with signals blocked, and Texts gathers the result. Step sends the texts and seed_
 * to the presser, whose outcome comes back to ShowOutcome, and Settle then emits the same texts
 * and seed as the final choice. The widget starts disabled until SetFrom or SetFromTyped has
 * filled it.
 */
#include "plots/parameter_strip.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "plots/widget_parts.h"

namespace plots {

int CountAtPosition(int position) {
  // The clamp keeps the power within 1 to 10^7, which fits an int. Rounding makes low positions
  // share a count: 0 to 17 all give 1, and 18 is the first to give 2, so a position does not
  // always survive the trip to a count and back.
  position = std::clamp(position, 0, 7 * kCountStepsPerDecade);
  return static_cast<int>(std::lround(std::pow(10.0, static_cast<double>(position) / kCountStepsPerDecade)));
}

int CountPosition(double count) {
  // Written as a negation so that NaN also lands at 0, together with counts below 1, whose
  // logarithm is negative or undefined.
  if (!(count >= 1.0)) return 0;
  const int position = static_cast<int>(std::lround(std::log10(count) * kCountStepsPerDecade));
  return std::clamp(position, 0, 7 * kCountStepsPerDecade);
}

std::pair<double, double> RangeAround(double value) {
  // The floor of 1 keeps the range from having no width around 0; PlaceSlider divides by that
  // width.
  const double reach = std::max(std::abs(value), 1.0);
  return {value - reach, value + reach};
}

QString TypedNumber(double value, double low, double high, const QString& separator) {
  const double step = std::abs(high - low) / kNumberSteps;
  int digits = 0;
  // Enough decimals to tell neighbouring slider steps apart: over 0 to 4 the step is 0.004, −log10
  // of it is about 2.4, so 3 digits. Over 0 to 2000 the step is 2 and no decimals are needed. A
  // range without width also gets none.
  if (step > 0.0 && std::isfinite(step)) digits = std::clamp(static_cast<int>(std::ceil(-std::log10(step))), 0, 12);
  QString text = QString::number(value, 'f', digits);
  // Zeros are cut only after a decimal point, or 1000 written with no decimals would shrink to 1.
  if (text.contains(QLatin1Char('.'))) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  }
  // A small negative rounds to a signed zero: −0.0001 over −1 to 1 becomes "-0.000", is cut to
  // "-0", and loses its sign here.
  if (text == QStringLiteral("-0")) text = QStringLiteral("0");
  text.replace(QLatin1Char('.'), separator);
  return text;
}

std::optional<double> ReadTyped(const QString& text, const QString& separator) {
  QString plain = text.trimmed();
  if (!separator.isEmpty()) plain.replace(separator, QStringLiteral("."));
  bool ok = false;
  const double value = plain.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

namespace {

QLineEdit* SmallField(const QString& objectName, const QString& accessibleName, int width) {
  auto* field = new QLineEdit;
  field->setObjectName(objectName);
  field->setAccessibleName(accessibleName);
  field->setMinimumWidth(width);
  field->setMaximumWidth(width * 2);
  return field;
}

}  // namespace

// The presser is built from press_.run because the parameter has been moved from by then; this
// relies on press_ being declared before presser_.
ParameterStrip::ParameterStrip(gui::ViewerPress press, const core::FormatSettings& settings, QWidget* parent)
    : QWidget(parent),
      press_(std::move(press)),
      separator_(QString::fromStdString(settings.DecimalSeparator)),
      presser_(new StripPresser(press_.run, this)) {
  setObjectName(QStringLiteral("ParameterStrip"));
  setAccessibleName(QCoreApplication::translate("plots", "Параметры"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setVerticalSpacing(2);
  rows_.reserve(press_.inputs.size());
  // The rows are all added before the first MakeRow, whose lambdas hold references into this
  // vector. Adding or removing a row later could leave those references dangling.
  for (const gui::ViewerPress::Input& input : press_.inputs) rows_.push_back({input});
  // Two inputs a line: four lines for seven inputs, so that the plots keep
  // their room on a low screen.
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    QWidget* made = MakeRow(rows_[i]);
    grid->addWidget(made, static_cast<int>(i / 2), static_cast<int>(i % 2));
  }
  seedHeld_ = new QCheckBox(QCoreApplication::translate("plots", "зерно закреплено"));
  seedHeld_->setObjectName(QStringLiteral("SeedHeld"));
  seedHeld_->setChecked(true);
  seedHeld_->setToolTip(QCoreApplication::translate(
      "plots", "Каждый шаг ползунка считается с зерном последнего вычисления: видно влияние параметра, а не случая"));
  seedLine_ = TextLine("StripSeed", QCoreApplication::translate("plots", "Зерно"));
  answer_ = TextLine("StripAnswer", QCoreApplication::translate("plots", "Ответ"));
  answer_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* last = new QHBoxLayout;
  last->setSpacing(16);
  last->addWidget(seedHeld_);
  last->addWidget(seedLine_);
  last->addWidget(answer_, 1);
  grid->addLayout(last, static_cast<int>((rows_.size() + 1) / 2), 0, 1, 2);
  connect(presser_, &StripPresser::Pressed, this, &ParameterStrip::ShowOutcome);
  setEnabled(false);
}

// A keyword row leaves its field and slider null, and a count row leaves its range ends null, so
// code that walks the rows must look at the kind or the pointer first.
QWidget* ParameterStrip::MakeRow(Row& row) {
  auto* line = new QWidget;
  auto* layout = new QHBoxLayout(line);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  const QString& name = row.input.name;
  auto* label = new QLabel(name);
  label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("функция")));
  layout->addWidget(label);
  if (row.input.kind == gui::ViewerPress::Kind::kKeyword) {
    keyword_ = new QComboBox;
    keyword_->setObjectName(QStringLiteral("StripKeyword"));
    keyword_->setAccessibleName(name);
    for (const QString& keyword : press_.keywords) keyword_->addItem(keyword);
    label->setBuddy(keyword_);
    layout->addWidget(keyword_, 1);
    // activated comes only from the user's choice, so SetTexts can change the index without
    // causing a press.
    connect(keyword_, &QComboBox::activated, this, [this] {
      Step();
      Settle();
    });
    return line;
  }
  row.field = SmallField(QStringLiteral("StripField ") + name, name, 64);
  label->setBuddy(row.field);
  row.slider = new QSlider(Qt::Horizontal);
  row.slider->setObjectName(QStringLiteral("StripSlider ") + name);
  row.slider->setAccessibleName(QCoreApplication::translate("plots", "Ползунок %1").arg(name));
  row.slider->setMinimumWidth(60);
  layout->addWidget(row.field);
  if (row.input.kind == gui::ViewerPress::Kind::kCount) {
    row.slider->setRange(0, 7 * kCountStepsPerDecade);
    row.slider->setPageStep(kCountStepsPerDecade);
    row.slider->setToolTip(QCoreApplication::translate("plots", "N от 1 до 10⁷, по логарифмической шкале"));
    layout->addWidget(row.slider, 1);
  } else {
    row.slider->setRange(0, kNumberSteps);
    row.slider->setPageStep(kNumberSteps / 10);
    row.low = SmallField(QStringLiteral("StripLow ") + name, QCoreApplication::translate("plots", "%1 от").arg(name), 40);
    row.high = SmallField(QStringLiteral("StripHigh ") + name, QCoreApplication::translate("plots", "%1 до").arg(name), 40);
    row.low->setToolTip(QCoreApplication::translate("plots", "Левый конец ползунка"));
    row.high->setToolTip(QCoreApplication::translate("plots", "Правый конец ползунка"));
    layout->addWidget(row.low);
    layout->addWidget(row.slider, 1);
    layout->addWidget(row.high);
    // Ends that cannot be read, or a low end not below the high one, are dropped, and PlaceSlider
    // writes the stored ends back: with 0 to 4 in force, typing 5 as the low end returns it to 0.
    const auto rangeTyped = [this, &row] {
      const std::optional<double> low = ReadTyped(row.low->text(), separator_);
      const std::optional<double> high = ReadTyped(row.high->text(), separator_);
      if (low && high && *low < *high) {
        row.lowValue = *low;
        row.highValue = *high;
        row.ranged = true;
      }
      // A range typed stands, the value beyond it or not.
      PlaceSlider(row, false);
    };
    connect(row.low, &QLineEdit::editingFinished, this, rangeTyped);
    connect(row.high, &QLineEdit::editingFinished, this, rangeTyped);
  }
  connect(row.slider, &QSlider::valueChanged, this, [this, &row](int position) { SliderMoved(row, position); });
  connect(row.slider, &QSlider::sliderReleased, this, &ParameterStrip::Settle);
  connect(row.field, &QLineEdit::returnPressed, this, [this, &row] {
    // The slider and range are moved to the typed value first; Step comes before Settle because it
    // may draw a new seed, which Settle has to report.
    PlaceSlider(row);
    Step();
    Settle();
  });
  return line;
}

ParameterStrip::Row* ParameterStrip::RowOf(const QString& name) {
  for (Row& row : rows_)
    if (row.input.name == name) return &row;
  return nullptr;
}

const ParameterStrip::Row* ParameterStrip::RowOf(const QString& name) const {
  for (const Row& row : rows_)
    if (row.input.name == name) return &row;
  return nullptr;
}

QLineEdit* ParameterStrip::Field(const QString& name) const {
  const Row* row = RowOf(name);
  if (row == nullptr) return nullptr;
  return row->field;
}

QSlider* ParameterStrip::Slider(const QString& name) const {
  const Row* row = RowOf(name);
  return row != nullptr ? row->slider : nullptr;
}

QLineEdit* ParameterStrip::RangeEnd(const QString& name, bool high) const {
  const Row* row = RowOf(name);
  if (row == nullptr) return nullptr;
  return high ? row->high : row->low;
}

void ParameterStrip::SetFrom(const gui::PressReport& report) {
  // A drag in any row drops the whole report, so the text and handle under the user's hand are not
  // pulled away.
  for (const Row& row : rows_)
    if (row.slider != nullptr && row.slider->isSliderDown()) return;
  seed_ = report.summary.seed;
  SetTexts(report.inputs);
  seedLine_->setText(QCoreApplication::translate("plots", "Зерно: %1").arg(seed_));
  answer_->setStyleSheet(QString());
  answer_->setText(QCoreApplication::translate("plots", "Ответ: %1").arg(report.answerText));
  setEnabled(true);
}

void ParameterStrip::SetFromTyped(const std::vector<std::pair<QString, QString>>& texts) {
  seed_ = QRandomGenerator::global()->generate();
  SetTexts(texts);
  seedLine_->setText(QCoreApplication::translate("plots", "Зерно: %1").arg(seed_));
  answer_->setStyleSheet(QString());
  answer_->clear();
  setEnabled(true);
}

void ParameterStrip::SetTexts(const std::vector<std::pair<QString, QString>>& texts) {
  for (const auto& [name, text] : texts) {
    Row* row = RowOf(name);
    // Names without a row are skipped, and rows that are not named keep their present text.
    if (row == nullptr) continue;
    if (row->input.kind == gui::ViewerPress::Kind::kKeyword) {
      if (text.isEmpty()) continue;
      // A text that is none of the keywords stays as typed, first.
      if (keyword_->findText(text) < 0) keyword_->insertItem(0, text);
      keyword_->setCurrentIndex(keyword_->findText(text));
      continue;
    }
    row->field->setText(text);
    if (row->input.kind == gui::ViewerPress::Kind::kNumber) {
      if (const std::optional<double> value = ReadTyped(text, separator_)) {
        // The range follows a typed value only where it has left it.
        if (!(row->lowValue <= *value && *value <= row->highValue) || !row->ranged) {
          // The first value sets the range even if it lies within the default −1 to 1: 0.25 gives
          // −0.75 to 1.25. After that, 1 leaves the range alone, while 5 moves it to 0 to 10.
          std::tie(row->lowValue, row->highValue) = RangeAround(*value);
          row->ranged = true;
        }
      }
    }
    PlaceSlider(*row);
  }
}

void ParameterStrip::PlaceSlider(Row& row, bool rangeFollows) {
  // Without the blocker, setValue would run SliderMoved, which presses and rewrites the field to
  // the slider's step: a typed 0.12345 over 0 to 1 would turn into 0.123.
  const QSignalBlocker blocker(row.slider);
  if (row.input.kind == gui::ViewerPress::Kind::kCount) {
    if (const std::optional<double> count = ReadTyped(row.field->text(), separator_))
      row.slider->setValue(CountPosition(*count));
    return;
  }
  if (const std::optional<double> value = ReadTyped(row.field->text(), separator_)) {
    if (rangeFollows && (*value < row.lowValue || *value > row.highValue)) {
      std::tie(row.lowValue, row.highValue) = RangeAround(*value);
      row.ranged = true;
    }
    // The value's share of the range in slider steps: 3 over 0 to 4 is 750. When the range does
    // not follow, 5 over 0 to 4 comes to 1250 and is clamped to the right end, while the field
    // keeps its 5.
    const double at = (*value - row.lowValue) / (row.highValue - row.lowValue) * kNumberSteps;
    row.slider->setValue(static_cast<int>(std::lround(std::clamp(at, 0.0, static_cast<double>(kNumberSteps)))));
  }
  // The ends to the same digits as the value the slider writes.
  const double span = row.highValue - row.lowValue;
  row.low->setText(TypedNumber(row.lowValue, 0.0, span, separator_));
  row.high->setText(TypedNumber(row.highValue, 0.0, span, separator_));
}

void ParameterStrip::SliderMoved(Row& row, int position) {
  if (row.input.kind == gui::ViewerPress::Kind::kCount) {
    row.field->setText(QString::number(CountAtPosition(position)));
  } else {
    // The reverse of PlaceSlider's formula: position 750 over 0 to 4 gives 3.
    const double value = row.lowValue + (row.highValue - row.lowValue) * position / kNumberSteps;
    row.field->setText(TypedNumber(value, row.lowValue, row.highValue, separator_));
  }
  Step();
  // A step of the keys or of a click beside the handle is a release too.
  if (!row.slider->isSliderDown()) Settle();
}

std::vector<std::pair<QString, QString>> ParameterStrip::Texts() const {
  std::vector<std::pair<QString, QString>> texts;
  for (const Row& row : rows_)
    texts.emplace_back(row.input.name,
                       row.input.kind == gui::ViewerPress::Kind::kKeyword ? keyword_->currentText() : row.field->text());
  return texts;
}

void ParameterStrip::Step() {
  // A new seed is drawn before asking, so the number shown is the one this step is pressed with.
  if (!seedHeld_->isChecked()) {
    seed_ = QRandomGenerator::global()->generate();
    seedLine_->setText(QCoreApplication::translate("plots", "Зерно: %1").arg(seed_));
  }
  presser_->Ask(Texts(), seed_);
}

void ParameterStrip::Settle() {
  // Only the inputs, the seed and the freshSeed flag are filled in, the flag whether the seed is
  // held or not; a receiver finds no answer or trace of a press here.
  gui::PressReport report;
  report.inputs = Texts();
  report.summary.seed = seed_;
  report.summary.freshSeed = true;
  emit Settled(report);
}

void ParameterStrip::ShowOutcome(const gui::PressOutcome& outcome) {
  if (!outcome.error.isEmpty()) {
    // In words, in the strip: a dialog a frame would stop the slider.
    answer_->setStyleSheet(QStringLiteral("color: #b00020"));
    answer_->setText(outcome.error);
    // Leaving here keeps Pressed from being emitted, so a failed step gives its listeners nothing
    // new to draw.
    return;
  }
  // Clears the red that an earlier error may have left.
  answer_->setStyleSheet(QString());
  answer_->setText(QCoreApplication::translate("plots", "Ответ: %1").arg(outcome.report.answerText));
  // An outcome without a trace still shows its answer but is not handed on for drawing.
  if (outcome.report.trace) emit Pressed(outcome.report);
}

}  // namespace plots
