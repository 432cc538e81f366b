// What a main window needs of the «График и сходимость» window, which lives
// in a module of its own (mcquad-plots) so that a program pays for Qt
// Charts and Qt SVG only once it has an estimate to show. The module makes
// one through its extern "C" factory; estimate_link.cpp loads it.
#pragma once

#include <functional>

namespace core {
struct FormatSettings;  // core/number/number_text.h
}  // namespace core

namespace gui {

struct PressReport;  // gui/press/press_report.h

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
};

// The module's factory, found by this name. The viewer's window is a
// top-level window of its own; deleting the viewer deletes it.
using MakePressViewerFunction = PressViewer* (*)(const core::FormatSettings* settings);
inline constexpr char kMakePressViewerSymbol[] = "mcquad_make_press_viewer";

}  // namespace gui

// Defined in plots/plots_module.cpp: in the module, and in what links that
// file itself.
extern "C" gui::PressViewer* mcquad_make_press_viewer(const core::FormatSettings* settings);
