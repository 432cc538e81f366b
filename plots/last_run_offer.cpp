/*
 * Shows one line of text with three flat buttons for a run found on disk, and carries out each
 * button on the copy held in run_. MakeLastRunOffer looks for the run and builds the widget only
 * where there is one. Opening passes the rows to the shared history and then emits Opened. Saving
 * and opening both work from run_.csv in memory, while deleting goes to the file itself and then
 * takes the widget away.
 */
#include "plots/last_run_offer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <utility>

#include "plots/safe_save.h"
#include "plots/window_dialogs.h"

namespace plots {
namespace {

QPushButton* LinkButton(const QString& text, const char* name, const QString& accessibleName) {
  auto* button = new QPushButton(text);
  button->setObjectName(QString::fromLatin1(name));
  button->setAccessibleName(accessibleName);
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace

// The history is kept as a bare pointer and used in OpenRows with no check, so it must not be null
// and must outlive the buttons here.
LastRunOffer::LastRunOffer(LastRun run, PressHistory* history, QWidget* parent)
    : QFrame(parent), run_(std::move(run)), history_(history) {
  setObjectName(QStringLiteral("LastRunOffer"));
  setFrameShape(QFrame::StyledPanel);
  auto* text = new QLabel(LastRunText(run_.rows) + QStringLiteral(" —"));
  text->setObjectName(QStringLiteral("LastRunText"));
  text->setTextFormat(Qt::PlainText);
  open_ = LinkButton(QCoreApplication::translate("plots", "открыть"), "OpenLastRunButton",
                     QCoreApplication::translate("plots", "Открыть историю прошлого запуска"));
  QPushButton* save = LinkButton(QCoreApplication::translate("plots", "сохранить"), "SaveLastRunButton",
                                 QCoreApplication::translate("plots", "Сохранить историю прошлого запуска в файл CSV"));
  QPushButton* remove = LinkButton(QCoreApplication::translate("plots", "удалить"), "DeleteLastRunButton",
                                   QCoreApplication::translate("plots", "Удалить историю прошлого запуска"));
  connect(open_, &QPushButton::clicked, this, &LastRunOffer::OpenRows);
  connect(save, &QPushButton::clicked, this, &LastRunOffer::AskToSave);
  connect(remove, &QPushButton::clicked, this, &LastRunOffer::Delete);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 2, 6, 2);
  layout->addWidget(text);
  layout->addWidget(open_);
  layout->addWidget(new QLabel(QStringLiteral("/")));
  layout->addWidget(save);
  layout->addWidget(new QLabel(QStringLiteral("/")));
  layout->addWidget(remove);
  layout->addStretch(1);
}

void LastRunOffer::OpenRows() {
  history_->AddLastRun(JournalReports(run_.csv));
  // Once is enough: a second time would show every row twice.
  open_->setEnabled(false);
  emit Opened();
}

QString LastRunOffer::SaveTo(const QString& path) const { return SaveBytes(path, NewestFirst(run_.csv)); }

void LastRunOffer::AskToSave() {
  const QString path =
      AskForSaveName(this, QCoreApplication::translate("plots", "Сохранить историю прошлого запуска"), QCoreApplication::translate("plots", "история.csv"),
                     {QStringLiteral("CSV (*.csv)")}, [](const QString& name) { return QStringList{name}; });
  // An empty path ends the save silently, with nothing written and no warning.
  if (path.isEmpty()) return;
  if (const QString reason = SaveTo(path); !reason.isEmpty())
    Warn(this, QCoreApplication::translate("plots", "Не удалось сохранить %1.\n%2").arg(QFileInfo(path).fileName(), reason));
}

void LastRunOffer::Delete() {
  QFile file(run_.file);
  // A failed remove counts as an error only while the file is still there; if it had already gone,
  // the user has what was asked for and the offer closes.
  if (!file.remove() && file.exists()) {
    Warn(this, QCoreApplication::translate("plots", "Не удалось удалить историю прошлого запуска.\n%1").arg(file.errorString()));
    return;
  }
  hide();
  // This runs inside the click of a child button, so the widget is hidden now and destroyed only
  // once control is back in the event loop.
  deleteLater();
}

LastRunOffer* MakeLastRunOffer(PressHistory* history, const QString& folder) {
  std::optional<LastRun> run = FindLastRun(folder);
  if (!run) return nullptr;
  // The offer is made without a parent, so the caller has to put it in a layout or otherwise own
  // it.
  return new LastRunOffer(std::move(*run), history);
}

}  // namespace plots
