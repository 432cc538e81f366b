// The «График и сходимость» window joined to a main window: the ways to open
// it (the answer box's context menu item «График и сходимость…» after the
// box's own items, Ctrl+G anywhere in the main window; a double click in
// the answer box selects as in any text box), every press that ends with an estimate shown in it with
// the window's inputs as typed, the answer's tooltip saying how to open it,
// and a history row's repeat put back into the boxes and pressed with the
// seed that press used.
//
//   gui::LinkEstimateWindow(this, ui_->Edit8, ui_->Button1, gui::NamedBoxesOf(this, fracquad::kInputs),
//                           settings, gui::PressOfProgram(fracquad::PressButton1, format_, fracquad::kInputs,
//                                                         fracquad::kFamily, "Edit6", "Edit7"));
//
// With the program's press the window can press by itself (its strip of
// sliders), over texts of its own and off the GUI thread, through the same
// press order; what it settles on comes back as a repeat: into the boxes,
// and a click with its seed.
//
// The window and the plotting libraries it needs are a module loaded after
// the first press that ends with an estimate, or the first time the window
// is asked for, never at start-up; the presses before it are still shown.
// Where the module cannot be loaded, one line says so on stderr and the ways
// to open the window do nothing.
//
// A press reaches the window on a later turn of the event loop, after its
// answer box has painted: the answer is on screen before any plot work, the
// module's loading included, and presses clicked faster than the plots draw
// reach it together. Opening the window hands it what is queued first.
#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/number/number_text.h"
#include "gui/press/press.h"
#include "gui/press/text_press.h"
#include "gui/shell/press_viewer.h"

namespace gui {

// The last line of the answer's tooltip: how to open the window.
QString EstimateWindowHintLine();
QString WithEstimateWindowHint(const QString& tooltip);

// The window's press (press_viewer.h) of a program: its press order over
// texts (text_press.h), its inputs by kind (the keyword box, the count box,
// numbers the rest), and its family's keywords.
//   PressOfProgram(trigquad::PressButton1, format, trigquad::kInputs, trigquad::kFamily, "Edit4", "Edit7")
//     -> inputs A, B, K, M numbers, функция keyword, N count; keywords sin, cos, tg, ctg
template <typename Family>
ViewerPress PressOfProgram(void (*order)(core::PressEngine&), const core::NumberFormat& format,
                           std::span<const core::InputBox> inputs, const Family& family, std::string_view keywordBox,
                           std::string_view countBox) {
  ViewerPress press;
  for (const core::InputBox& input : inputs) {
    const ViewerPress::Kind kind = input.box == keywordBox ? ViewerPress::Kind::kKeyword
                                   : input.box == countBox ? ViewerPress::Kind::kCount
                                                           : ViewerPress::Kind::kNumber;
    press.inputs.push_back({QString::fromUtf8(input.name.data(), static_cast<qsizetype>(input.name.size())), kind});
  }
  for (const auto& row : family)
    press.keywords.push_back(QString::fromUtf8(row.keyword.data(), static_cast<qsizetype>(row.keyword.size())));
  press.run = [program = ProgramPress{order, format, inputs}](const std::vector<std::pair<QString, QString>>& texts,
                                                               std::uint32_t seed, core::SumObserver* observer) {
    return PressOverTexts(program, texts, seed, observer);
  };
  return press;
}

// `inputs` in the window's own order, as the history shows them; `press`
// the program's, for the window to press by itself (none: it cannot).
void LinkEstimateWindow(QWidget* mainWindow, QLineEdit* answerBox, QAbstractButton* button,
                        std::vector<NamedBox> inputs, const core::FormatSettings& settings,
                        ViewerPress press = {});

// Hands the window of `mainWindow` the presses queued for it, now.
void DeliverPendingPresses(QWidget* mainWindow);

// Where the module is looked for, without the file's suffix: by default
// ../lib/mcquad/mcquad-plots from the executable's folder. Setting it
// forgets a module found before, for the links that have not yet made
// their window.
void SetEstimateWindowModule(const QString& path);

// Makes the windows with `make` rather than the module's factory: for a
// program or a test that links the window's code itself (quad_plots and
// gui/plots_module.cpp), so that it sees the window's own class.
void UseLinkedEstimateWindow(MakePressViewerFunction make);

}  // namespace gui
