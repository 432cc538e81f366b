// The offer of the last run's history (history_journal.h), shown at the top
// of the «График и сходимость» window the first time it opens in a run:
// «История прошлого запуска: 37 вычислений — открыть / сохранить / удалить».
// «открыть» puts its rows under this run's in the history, marked as from
// the last run; «сохранить» writes them as the history's CSV, newest first,
// through the safe save; «удалить» removes the file, and the offer goes.
//
//   MakeLastRunOffer(history, folder with a finished run of 37 rows) → the offer, «… 37 вычислений —»
//   MakeLastRunOffer(history, folder with none)                      → null
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QString>

#include "plots/history_journal.h"
#include "plots/press_history.h"

namespace plots {

class LastRunOffer final : public QFrame {
  Q_OBJECT

 public:
  LastRunOffer(LastRun run, PressHistory* history, QWidget* parent = nullptr);

  // Saves the rows to `path`: an empty string, or why not.
  QString SaveTo(const QString& path) const;

 signals:
  // The rows were put into the history.
  void Opened();

 private:
  void OpenRows();
  void AskToSave();
  void Delete();

  LastRun run_;
  PressHistory* history_;
  QPushButton* open_;
};

// The offer for the newest finished run in `folder`, or null where there is
// none.
LastRunOffer* MakeLastRunOffer(PressHistory* history, const QString& folder);

}  // namespace plots
