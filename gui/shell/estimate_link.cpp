#include "gui/shell/estimate_link.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QMenu>
#include <QObject>
#include <QShortcut>
#include <QTimer>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "gui/press/answer_box.h"
#include "gui/press/press.h"
#include "gui/press/press_guard.h"
#include "gui/shell/module_check.h"
#include "gui/shell/press_viewer.h"

namespace gui {
namespace {

struct Module {
  QString path;
  std::optional<MakePressViewerFunction> found;
};

Module& TheModule() {
  static Module module;
  return module;
}

// The module's factory, looked for once per path; null where it cannot be
// loaded.
MakePressViewerFunction Factory() {
  std::optional<MakePressViewerFunction>& found = TheModule().found;
  if (found) return *found;
  QString path = TheModule().path;
  if (path.isEmpty()) path = QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/mcquad/mcquad-plots");
  // Checked before it is mapped: a module cut short would fault at its
  // first page past the end, one damaged would run what nobody built. The
  // bytes checked are the bytes loaded. Kept loaded for the life of the
  // process: the windows a module made may outlive any one main window's
  // link.
  const LoadedModule module = LoadCheckedModule(ModuleFileName(path), BuiltModuleDigest());
  QString why = module.why;
  auto make = module.handle == nullptr ? nullptr
                                       : reinterpret_cast<MakePressViewerFunction>(
                                             ModuleSymbol(module.handle, kMakePressViewerSymbol, &why));
  // One line on stderr; the main window goes on without it.
  if (make == nullptr) qWarning("The «График и сходимость» window is not available: %s", qPrintable(why));
  found = make;
  return make;
}

// One main window's link, a child of it: the viewer made on first need
// goes with it.
class ViewerLink final : public QObject {
 public:
  ViewerLink(QWidget* mainWindow, QLineEdit* answerBox, QAbstractButton* button, std::vector<NamedBox> inputs,
             const core::FormatSettings& settings, ViewerPress press)
      : QObject(mainWindow), mainWindow_(mainWindow), answerBox_(answerBox), button_(button),
        inputs_(std::move(inputs)), settings_(settings), press_(std::move(press)), deliverSoon_(new QTimer(this)) {
    setObjectName(QStringLiteral("EstimateWindowLink"));
    deliverSoon_->setSingleShot(true);
    deliverSoon_->setInterval(0);
    connect(deliverSoon_, &QTimer::timeout, this, &ViewerLink::Deliver);
    answerBox_->installEventFilter(this);
  }

  const std::vector<NamedBox>& Inputs() const { return inputs_; }

  // Heard inside the press: kept for a later turn of the event loop, so
  // that the click returns with nothing of the plots done, and presses
  // queued by the hundred reach the viewer together.
  void Queue(const PressReport& report) {
    // Only the last press of those queued is plotted, and the history keeps
    // none of their traces: a burst of clicks holds one trace, not one each.
    if (!pending_.empty()) pending_.back().trace.reset();
    pending_.push_back(report);
    answerPainted_ = false;
    if (!deliverSoon_->isActive()) deliverSoon_->start();
  }

  // Hands the viewer every press queued, in order, once the answer they
  // wrote is on screen: a timer may come round before the answer's paint
  // does, and then it is painted here, alone. The module is loaded and the
  // window made here at the first press.
  void Deliver() {
    deliverSoon_->stop();
    if (pending_.empty()) return;
    if (!answerPainted_ && answerBox_->isVisible()) answerBox_->repaint();
    std::vector<PressReport> reports;
    reports.swap(pending_);
    if (PressViewer* viewer = Viewer())
      for (const PressReport& report : reports) viewer->ShowPress(report);
  }

  // The viewer, made at the first call; null where the module is missing.
  PressViewer* Viewer() {
    if (tried_) return viewer_.get();
    tried_ = true;
    const MakePressViewerFunction make = Factory();
    if (make == nullptr) return nullptr;
    viewer_.reset(make(&settings_));
    viewer_->SetRepeatHandler([this](const PressReport& report) { Repeat(report); });
    if (press_.run) {
      press_.typed = [this] {
        std::vector<std::pair<QString, QString>> texts;
        for (const NamedBox& input : inputs_) texts.emplace_back(input.name, input.box->text());
        return texts;
      };
      viewer_->SetPress(press_);
    }
    return viewer_.get();
  }

  void Open() {
    Deliver();
    if (PressViewer* viewer = Viewer()) viewer->Open();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == answerBox_ && event->type() == QEvent::Paint) answerPainted_ = true;
    return QObject::eventFilter(watched, event);
  }

 private:
  void Repeat(const PressReport& report) {
    // A repeat asked for while a press holds the window is dropped, as a
    // click would be.
    if (PressRunning()) return;
    for (const auto& [name, text] : report.inputs) {
      for (const NamedBox& input : inputs_)
        if (input.name == name) input.box->setText(text);
    }
    PressWithSeed(mainWindow_, button_, report.summary.seed);
  }

  QWidget* mainWindow_;
  QLineEdit* answerBox_;
  QAbstractButton* button_;
  std::vector<NamedBox> inputs_;
  core::FormatSettings settings_;
  ViewerPress press_;
  QTimer* deliverSoon_;
  std::vector<PressReport> pending_;
  // Whether the answer box has painted since the last press queued.
  bool answerPainted_ = true;
  bool tried_ = false;
  std::unique_ptr<PressViewer> viewer_;
};

}  // namespace

QString EstimateWindowHintLine() {
  // Part of the answer box's tooltip, which reads the same in every locale.
  return QStringLiteral("График и сходимость: Ctrl+G или контекстное меню поля ответа");
}

QString WithEstimateWindowHint(const QString& tooltip) {
  if (tooltip.isEmpty()) return EstimateWindowHintLine();
  return tooltip + QLatin1Char('\n') + EstimateWindowHintLine();
}

void DeliverPendingPresses(QWidget* mainWindow) {
  auto* link = dynamic_cast<ViewerLink*>(
      mainWindow->findChild<QObject*>(QStringLiteral("EstimateWindowLink"), Qt::FindDirectChildrenOnly));
  if (link != nullptr) link->Deliver();
}

void UseLinkedEstimateWindow(MakePressViewerFunction make) { TheModule().found = make; }

void SetEstimateWindowModule(const QString& path) {
  TheModule().path = path;
  TheModule().found.reset();
}

void LinkEstimateWindow(QWidget* mainWindow, QLineEdit* answerBox, QAbstractButton* button,
                        std::vector<NamedBox> inputs, const core::FormatSettings& settings, ViewerPress press) {
  auto* link = new ViewerLink(mainWindow, answerBox, button, std::move(inputs), settings, std::move(press));
  ListenToPresses(mainWindow, link->Inputs(), [link, answerBox](const PressReport& report) {
    AddToAnswerMeaning(answerBox, EstimateWindowHintLine());
    // Every press with an estimate, also those before the window is first
    // opened, goes into its history.
    if (report.summary.summed) link->Queue(report);
  });
  // A window shortcut: it works wherever the focus is in the main window.
  auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), mainWindow);
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QShortcut::activated, link, &ViewerLink::Open);
  answerBox->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(answerBox, &QWidget::customContextMenuRequested, link, [answerBox, link](const QPoint& at) {
    QMenu* menu = answerBox->createStandardContextMenu();
    menu->setObjectName(QStringLiteral("AnswerBoxMenu"));
    menu->addSeparator();
    menu->addAction(QCoreApplication::translate("gui", "График и сходимость…"), link, &ViewerLink::Open);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(answerBox->mapToGlobal(at));
  });
}

}  // namespace gui
