// The «График и сходимость» window joined to a main window: the ways to open
// it (estimate_window.h), every press that ends with an estimate shown in
// it with the window's inputs as typed, the answer's tooltip saying how to
// open it, and a history row's repeat put back into the boxes and pressed
// with the seed that press used.
//
//   gui::LinkEstimateWindow(this, ui_->Edit8, ui_->Button1,
//                           {{"A", ui_->Edit1}, {"B", ui_->Edit2}, …, {"N", ui_->Edit7}}, settings);
#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <vector>

#include "core/number_text.h"
#include "gui/estimate_window.h"

namespace gui {

// An input box under the short name the history's header gives it.
struct NamedBox {
  QString name;
  QLineEdit* box;
};

// `inputs` in the window's own order, as the history shows them.
EstimateWindow* LinkEstimateWindow(QWidget* mainWindow, QLineEdit* answerBox, QAbstractButton* button,
                                   std::vector<NamedBox> inputs, const core::FormatSettings& settings);

}  // namespace gui
