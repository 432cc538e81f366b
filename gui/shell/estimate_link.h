// The «График и сходимость» window joined to a main window: the ways to open
// it (the answer box's context menu item «График и сходимость…» after the
// box's own items, Ctrl+G anywhere in the main window; a double click in
// the answer box selects as in any text box), every press that ends with an estimate shown in it with
// the window's inputs as typed, the answer's tooltip saying how to open it,
// and a history row's repeat put back into the boxes and pressed with the
// seed that press used.
//
//   gui::LinkEstimateWindow(this, ui_->Edit8, ui_->Button1, gui::NamedBoxesOf(this, fracquad::kInputs),
//                           settings);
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
#include <vector>

#include "core/number/number_text.h"
#include "gui/press/press.h"
#include "gui/shell/press_viewer.h"

namespace gui {

// The last line of the answer's tooltip: how to open the window.
QString EstimateWindowHintLine();
QString WithEstimateWindowHint(const QString& tooltip);

// `inputs` in the window's own order, as the history shows them.
void LinkEstimateWindow(QWidget* mainWindow, QLineEdit* answerBox, QAbstractButton* button,
                        std::vector<NamedBox> inputs, const core::FormatSettings& settings);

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
