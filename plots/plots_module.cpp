// The mcquad-plots module's one entry: the estimate window behind the
// PressViewer a main window loads on first need.
#include <QPointer>
#include <utility>

#include "plots/estimate_window.h"
#include "gui/shell/press_viewer.h"

namespace plots {
namespace {

using gui::PressViewer;

class EstimateWindowViewer final : public PressViewer {
 public:
  explicit EstimateWindowViewer(const core::FormatSettings& settings) : window_(new EstimateWindow(settings)) {
    QObject::connect(window_, &EstimateWindow::RepeatRequested, window_, [this](const PressReport& report) {
      if (repeat_) repeat_(report);
    });
  }
  ~EstimateWindowViewer() override { delete window_; }
  EstimateWindowViewer(const EstimateWindowViewer&) = delete;
  EstimateWindowViewer& operator=(const EstimateWindowViewer&) = delete;

  void ShowPress(const PressReport& report) override {
    if (window_) window_->ShowPress(report);
  }
  void Open() override {
    if (window_) window_->Open();
  }
  void SetRepeatHandler(RepeatHandler handler) override { repeat_ = std::move(handler); }
  void SetPress(gui::ViewerPress press) override {
    if (window_) window_->SetPress(std::move(press));
  }

 private:
  // Guarded: the window may be closed and deleted by the application first.
  QPointer<EstimateWindow> window_;
  RepeatHandler repeat_;
};

}  // namespace
}  // namespace plots

extern "C" __attribute__((visibility("default"))) gui::PressViewer* mcquad_make_press_viewer(
    const core::FormatSettings* settings) {
  return new plots::EstimateWindowViewer(*settings);
}
