#include "gui/estimate_link.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibrary>
#include <QMenu>
#include <QObject>
#include <QShortcut>
#include <memory>
#include <optional>
#include <utility>

#include "gui/answer_box.h"
#include "gui/module_check.h"
#include "gui/press.h"
#include "gui/press_guard.h"
#include "gui/press_viewer.h"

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
  // first page past the end, one damaged would run what nobody built.
  const QString file = ModuleFileName(path);
  if (const QString mismatch = ModuleMismatch(file, BuiltModuleDigest()); !mismatch.isEmpty()) {
    qWarning("The «График и сходимость» window is not available: %s", qPrintable(mismatch));
    found = nullptr;
    return nullptr;
  }
  // Kept by the application and never unloaded (deleting a QLibrary does
  // not unload it): the windows a module made may outlive any one main
  // window's link.
  auto* library = new QLibrary(file, QCoreApplication::instance());
  // Every symbol bound at load: a module that does not fit fails here, not
  // at its first call.
  library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
  auto make = reinterpret_cast<MakePressViewerFunction>(library->resolve(kMakePressViewerSymbol));
  if (make == nullptr) {
    // One line on stderr; the main window goes on without it.
    qWarning("The «График и сходимость» window is not available: %s", qPrintable(library->errorString()));
    delete library;
  }
  found = make;
  return make;
}

// One main window's link, a child of it: the viewer made on first need
// goes with it.
class ViewerLink final : public QObject {
 public:
  ViewerLink(QWidget* mainWindow, QAbstractButton* button, std::vector<NamedBox> inputs,
             const core::FormatSettings& settings)
      : QObject(mainWindow), mainWindow_(mainWindow), button_(button), inputs_(std::move(inputs)),
        settings_(settings) {
    setObjectName(QStringLiteral("EstimateWindowLink"));
  }

  const std::vector<NamedBox>& Inputs() const { return inputs_; }

  // The viewer, made at the first call; null where the module is missing.
  PressViewer* Viewer() {
    if (tried_) return viewer_.get();
    tried_ = true;
    const MakePressViewerFunction make = Factory();
    if (make == nullptr) return nullptr;
    viewer_.reset(make(&settings_));
    viewer_->SetRepeatHandler([this](const PressReport& report) { Repeat(report); });
    return viewer_.get();
  }

  void Open() {
    if (PressViewer* viewer = Viewer()) viewer->Open();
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
  QAbstractButton* button_;
  std::vector<NamedBox> inputs_;
  core::FormatSettings settings_;
  bool tried_ = false;
  std::unique_ptr<PressViewer> viewer_;
};

}  // namespace

QString EstimateWindowHintLine() {
  return QStringLiteral("График и сходимость: Ctrl+G или контекстное меню поля ответа");
}

QString WithEstimateWindowHint(const QString& tooltip) {
  if (tooltip.isEmpty()) return EstimateWindowHintLine();
  return tooltip + QLatin1Char('\n') + EstimateWindowHintLine();
}

void UseLinkedEstimateWindow(MakePressViewerFunction make) { TheModule().found = make; }

void SetEstimateWindowModule(const QString& path) {
  TheModule().path = path;
  TheModule().found.reset();
}

void LinkEstimateWindow(QWidget* mainWindow, QLineEdit* answerBox, QAbstractButton* button,
                        std::vector<NamedBox> inputs, const core::FormatSettings& settings) {
  auto* link = new ViewerLink(mainWindow, button, std::move(inputs), settings);
  ListenToPresses(mainWindow, link->Inputs(), [link, answerBox](const PressReport& report) {
    AddToAnswerMeaning(answerBox, EstimateWindowHintLine());
    if (!report.summary.summed) return;
    // Loaded here, after the answer is written, so that the presses before
    // the window is first opened are in its history.
    if (PressViewer* viewer = link->Viewer()) viewer->ShowPress(report);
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
    menu->addAction(QStringLiteral("График и сходимость…"), link, &ViewerLink::Open);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(answerBox->mapToGlobal(at));
  });
}

}  // namespace gui
