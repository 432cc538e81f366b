// One press of a window's compute button, as a window runs it: the progress
// of a long press, the seed (the tick, or a repeat's), the press's steps
// over the window's boxes (core::PressEngine, which the terminal runs too),
// and writing the answer with what it means. What is a program's own (which
// box holds what, the order it reads them in, what a keyword that matches
// nothing means) is its press order, run on the engine:
//
//   gui::Press press(this, format_);
//   fracquad::PressButton1(press.Engine());   // reads "Edit1", … as they stand
//   press.WriteAnswer(ui_->Edit8, keywordsInWords);
//
// Every error ends the press where it arises, with the answer box as it was.
//
// The engine fills one core::PressSummary as it goes; the answer's tooltip
// is made from it, and a press that writes an answer hands it, with the
// texts it read and what the sum saw, to whoever listens to its window's
// presses.
#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "core/number/number_text.h"
#include "core/press/press_engine.h"
#include "gui/press/press_progress.h"
#include "gui/press/press_report.h"

namespace gui {

// An input box under the short name the history's header gives it.
struct NamedBox {
  QString name;
  QLineEdit* box;
};

// The window's input boxes, found by object name, under their short names.
std::vector<NamedBox> NamedBoxesOf(const QWidget* window, std::span<const core::InputBox> inputs);

// Hears of every press of `window` that writes an answer, once it is
// written; the report's inputs are `inputs`, in that order, with the texts
// the press read. One listener a window; a later one replaces it.
using PressListener = std::function<void(const PressReport&)>;
void ListenToPresses(QWidget* window, std::vector<NamedBox> inputs, PressListener listener);

// Clicks `button` of `window` so that the press it starts seeds the random
// source with `seed` afresh, as a press whose tick was `seed` did, instead
// of from the tick. A press that does not start (one is running) takes
// nothing of it.
void PressWithSeed(QWidget* window, QAbstractButton* button, std::uint32_t seed);

// The report of the press `engine` ran, as every press of this program
// makes it: `inputs` are the short names with the box each names ("A",
// "Edit1"), in the window's order; a box not read has no text. Its serial
// is the next of the run's, whichever thread asks. No answer text, no
// trace, no wall time: the caller's.
PressReport ReportOf(const core::PressEngine& engine, const std::vector<std::pair<QString, std::string>>& inputs);

// What the plots draw of the press `engine` ran: its recorded samples and
// running estimates, poles, curve, reference job and summand; `answerRules`
// are the answer box's. Null where no row matched (nothing was summed).
std::shared_ptr<const PressTrace> TraceOf(const core::PressEngine& engine, const core::NumberRules& answerRules);

class Press {
 public:
  // Reseeds the random source from the tick (or afresh from the seed
  // PressWithSeed gives this press) and clears the buffers.
  Press(QWidget* window, const core::NumberFormat& format);
  // A press that the user cancelled tells its listener so.
  ~Press();
  Press(const Press&) = delete;
  Press& operator=(const Press&) = delete;

  // The steps of the press, over the window's boxes by their object names:
  // a program's press order runs them.
  core::PressEngine& Engine() { return engine_; }

  // Writes INT into the answer box, or 0 when no row matched, and what it
  // means; `keywordsInWords` tells what to type when no row matched.
  void WriteAnswer(QLineEdit* answer, std::string_view keywordsInWords);

 private:
  // The window's boxes, found by object name and read as they stand.
  class WindowBoxes final : public core::BoxTexts {
   public:
    explicit WindowBoxes(const QWidget* window) : window_(window) {}
    std::string Text(std::string_view box) const override;

   private:
    const QWidget* window_;
  };

  // What the listener hears, when there is one.
  void Report(const QString& answerText) const;
  // The report both kinds of press share.
  PressReport Reported() const;

  // Hands the progress dialog the running estimate as it stands at the
  // last checkpoint, then asks it whether to go on.
  class ProgressWithEstimate final : public core::SumObserver {
   public:
    explicit ProgressWithEstimate(Press& press) : press_(press) {}
    bool Progress(std::int64_t done, std::int64_t total) override;
    // The window handles its events here, whenever the press's thread is
    // free: a spread sum goes on on the other threads meanwhile.
    core::Hearing Hears() const override { return core::Hearing::kWhenFreeOnCaller; }

   private:
    Press& press_;
  };

  QWidget* window_;
  WindowBoxes boxes_;
  PressProgress progress_;
  ProgressWithEstimate progressWithEstimate_{*this};
  const core::NumberFormat& format_;
  std::chrono::steady_clock::time_point start_;
  core::PressEngine engine_;
  // The progress dialog's cancel ended the sum.
  bool cancelled_ = false;
};

}  // namespace gui
