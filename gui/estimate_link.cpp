#include "gui/estimate_link.h"

#include <utility>

#include "gui/press.h"
#include "gui/press_guard.h"

namespace gui {

EstimateWindow* LinkEstimateWindow(QWidget* mainWindow, QLineEdit* answerBox, QAbstractButton* button,
                                   std::vector<NamedBox> inputs, const core::FormatSettings& settings) {
  EstimateWindow* window = AttachEstimateWindow(mainWindow, answerBox, settings);
  ListenToPresses(mainWindow, [window, inputs](const PressReport& seen) {
    PressReport report = seen;
    // The boxes hold what the press read: nothing changes them meanwhile.
    for (const NamedBox& input : inputs) report.inputs.emplace_back(input.name, input.box->text());
    window->ShowPress(report);
  });
  QObject::connect(window, &EstimateWindow::RepeatRequested, button,
                   [button, inputs = std::move(inputs)](const PressReport& report) {
                     // A repeat asked for while a press holds the window is
                     // dropped, as a click would be.
                     if (PressRunning()) return;
                     for (const auto& [name, text] : report.inputs) {
                       for (const NamedBox& input : inputs)
                         if (input.name == name) input.box->setText(text);
                     }
                     PressWithSeed(button, report.seed);
                   });
  return window;
}

}  // namespace gui
