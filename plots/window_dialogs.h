// The dialogs of the «График и сходимость» window and its tabs: a warning
// that shows its text as typed, and the save dialog that asks about the
// files a save really writes.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace plots {

// The window's title, which its dialogs take.
QString EstimateWindowTitle();

// A warning that shows its text as typed, never as markup.
void Warn(QWidget* parent, const QString& text);

// A save dialog whose name gets the chosen type's suffix when typed
// without one. It asks nothing itself: the files `written` for the name
// are asked about, under their own names («Заменить» or «Отмена», which
// goes back to it). `nameLabel`, where not empty, says beside the name
// what it stands for. Empty when cancelled.
QString AskForSaveName(QWidget* parent, const QString& caption, const QString& name, const QStringList& filters,
                       const std::function<QStringList(const QString&)>& written, const QString& nameLabel = {});

// The save of one CSV file: the dialog above, then `save` to the name
// chosen, which says why it could not; a failure is warned of, naming the
// file («Не удалось сохранить история.csv.\n…»). Nothing where cancelled.
void AskToSaveCsvFile(QWidget* parent, const QString& caption, const QString& name,
                      const std::function<QString(const QString& path)>& save);

}  // namespace plots
