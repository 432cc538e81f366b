// «Параметры»: every input of the main window as a field beside a slider,
// in the plot window, so that moving one presses and redraws at once. A
// number's slider runs over a range around its value, the range's ends
// editable beside it; the count's slider is logarithmic from 1 to 10^7;
// the keyword is a choice of the program's keywords. The window is told the
// inputs and the press (gui::ViewerPress) and knows no program.
//
// While a slider moves, each position is pressed off the GUI thread
// (StripPresser: the latest wins) with the seed held («зерно закреплено»,
// the last press's) or a fresh one each step, shown; the answer, or the
// error in words, shows at the strip's end, and Pressed hands the press to
// draw. On release, on Enter in a field, on a keyword chosen, Settled hands
// the texts and the seed for the main window to type and press.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/number/number_text.h"
#include "gui/press/press_report.h"
#include "gui/shell/press_viewer.h"
#include "plots/strip_presser.h"

namespace plots {

// The steps of a number's slider, and the count slider's per decade.
inline constexpr int kNumberSteps = 1000;
inline constexpr int kCountStepsPerDecade = 100;
inline constexpr int kLargestCount = 10'000'000;

// The count at a position of its slider and back, 100 steps a decade:
//   0 -> 1, 300 -> 1000, 550 -> 316228, 700 -> 10000000
//   CountPosition(1000) -> 300, CountPosition(0) -> 0, CountPosition(20000000) -> 700
int CountAtPosition(int position);
int CountPosition(double count);

// The range a number's slider starts with: as far on either side as the
// value is from 0, at least 1.
//   0 -> (-1, 1), 2 -> (0, 4), -3 -> (-6, 0), 0.25 -> (-0.75, 1.25)
std::pair<double, double> RangeAround(double value);

// A number as a user would type it: to the slider's step over the range
// (1000 steps), no trailing zeros, `separator` for the decimal point.
//   (0.5, 0, 1, ",") -> "0,5"      (1.0/3, 0, 1, ".") -> "0.333"
//   (-0.0001, -1, 1, ",") -> "0"   (1234.5678, 0, 2000, ",") -> "1235"
QString TypedNumber(double value, double low, double high, const QString& separator);

// A typed number back, with `separator` or "." for the decimal point;
// none where it is no number.
//   ("0,5", ",") -> 0.5   ("-2", ",") -> -2   ("0.25", ",") -> 0.25   ("x", ".") -> none
std::optional<double> ReadTyped(const QString& text, const QString& separator);

class ParameterStrip final : public QWidget {
  Q_OBJECT

 public:
  ParameterStrip(gui::ViewerPress press, const core::FormatSettings& settings, QWidget* parent = nullptr);

  // The texts and seed of a press the main window made: the fields, the
  // sliders and the held seed move to them, nothing is pressed. Ignored
  // while a slider is held down.
  void SetFrom(const gui::PressReport& report);
  // Before any press: the main window's texts as they stand, a fresh seed
  // (held from then on) and no answer yet.
  void SetFromTyped(const std::vector<std::pair<QString, QString>>& texts);

  // The inputs' texts as they stand, in the window's order.
  std::vector<std::pair<QString, QString>> Texts() const;
  // The seed the next step presses with: the held one, or the last fresh one.
  std::uint32_t Seed() const { return seed_; }

  // The parts, by the input's short name: its field and its slider (none
  // for the keyword: Keyword()), a number's range ends.
  QLineEdit* Field(const QString& name) const;
  QSlider* Slider(const QString& name) const;
  QComboBox* Keyword() const { return keyword_; }
  QLineEdit* RangeEnd(const QString& name, bool high) const;
  QCheckBox* SeedHeld() const { return seedHeld_; }
  QLabel* Answer() const { return answer_; }
  StripPresser& Presser() { return *presser_; }

 signals:
  // A step's press, still the latest, to draw (not an error: the strip says it).
  void Pressed(const gui::PressReport& report);
  // The texts (report.inputs) and seed (report.summary.seed) settled on.
  void Settled(const gui::PressReport& report);

 private:
  struct Row {
    gui::ViewerPress::Input input;
    QLineEdit* field = nullptr;
    QSlider* slider = nullptr;
    QLineEdit* low = nullptr;
    QLineEdit* high = nullptr;
    double lowValue = -1.0;
    double highValue = 1.0;
    // Whether the range was set from a value or typed: until then, the first
    // value read (a press's, or the boxes' once they hold a number) sets it.
    bool ranged = false;
  };
  QWidget* MakeRow(Row& row);
  // The fields (and sliders) set to these texts by short name.
  void SetTexts(const std::vector<std::pair<QString, QString>>& texts);
  // The slider of the row put at the field's value (at an end where the
  // value lies beyond the range, unless `rangeFollows`: then the range
  // moves round it), the range's ends written; no signals.
  void PlaceSlider(Row& row, bool rangeFollows = true);
  void SliderMoved(Row& row, int position);
  void Step();
  void Settle();
  void ShowOutcome(const gui::PressOutcome& outcome);
  Row* RowOf(const QString& name);
  const Row* RowOf(const QString& name) const;

  gui::ViewerPress press_;
  QString separator_;
  std::vector<Row> rows_;
  QComboBox* keyword_ = nullptr;
  QCheckBox* seedHeld_ = nullptr;
  QLabel* seedLine_ = nullptr;
  QLabel* answer_ = nullptr;
  StripPresser* presser_ = nullptr;
  std::uint32_t seed_ = 0;
};

}  // namespace plots
