// What a main window needs of the «График и сходимость» window, which lives
// in a module of its own (mcquad-plots) so that a program pays for Qt
// Charts and Qt SVG only once it has an estimate to show. The module makes
// one through its extern "C" factory; estimate_link.cpp loads it.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "gui/press/press_report.h"

namespace core {
struct FormatSettings;  // core/number/number_text.h
class SumObserver;      // core/sum/sum_control.h
}  // namespace core

namespace gui {

// What the window needs to press the main window's button itself, over
// texts of its own: the inputs in the window's order, what kind each is,
// the program's keywords, and the press. The window knows no program.
struct ViewerPress {
  enum class Kind { kNumber, kCount, kKeyword };
  struct Input {
    QString name;  // the short name, "A", "функция", "N"
    Kind kind = Kind::kNumber;
  };
  std::vector<Input> inputs;
  std::vector<QString> keywords;
  // One press over `texts` (short name, text) with `seed` as a fresh
  // sequence, heard (and possibly cancelled) by `observer`: on any thread,
  // alongside the main window's presses, whose random sequence it leaves
  // as it was.
  std::function<PressOutcome(const std::vector<std::pair<QString, QString>>& texts, std::uint32_t seed,
                             core::SumObserver* observer)>
      run;
  // The main window's boxes as they stand (short name, text): where the
  // strip starts from before any press.
  std::function<std::vector<std::pair<QString, QString>>()> typed;
};

class PressViewer {
 public:
  // Asked of a history row: its inputs back into the boxes and a press
  // with its seed. The report has no trace.
  using RepeatHandler = std::function<void(const PressReport& report)>;

  virtual ~PressViewer() = default;

  // Shows the press and puts it first in the history.
  virtual void ShowPress(const PressReport& report) = 0;
  // Shows the window, raised and active.
  virtual void Open() = 0;
  virtual void SetRepeatHandler(RepeatHandler handler) = 0;
  // How the window presses by itself; without it the window has no strip.
  virtual void SetPress(ViewerPress press) = 0;
};

// The module's factory, found by this name. The viewer's window is a
// top-level window of its own; deleting the viewer deletes it.
using MakePressViewerFunction = PressViewer* (*)(const core::FormatSettings* settings);
inline constexpr char kMakePressViewerSymbol[] = "mcquad_make_press_viewer";

}  // namespace gui

// Defined in plots/plots_module.cpp: in the module, and in what links that
// file itself.
extern "C" gui::PressViewer* mcquad_make_press_viewer(const core::FormatSettings* settings);
