/*
 * Modal Qt dialogs: a plain-text warning, and a save flow that hands back a path only once the
 * user has agreed to replace whatever the save would overwrite. AskToSaveCsvFile goes through
 * AskForSaveName, which loops between the file dialog and ConfirmReplacing until a name is settled
 * or the file dialog is cancelled; an empty path stands for cancelled on the way back up. The
 * dialogs write no file themselves: the caller's functions say which files a name leads to and do
 * the saving.
 */
#include "plots/window_dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace plots {

QString EstimateWindowTitle() { return QCoreApplication::translate("plots", "График и сходимость"); }

// A warning that shows its text as typed, never as markup.
void Warn(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Warning, EstimateWindowTitle(), text, QMessageBox::Ok, parent);
  // Qt guesses the format by default, so a file name or system message that looks like HTML would
  // be rendered instead of shown.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

namespace {

// Asks before files that are there are replaced, naming each; true to go on.
bool ConfirmReplacing(QWidget* parent, const QStringList& paths) {
  QStringList existing;
  for (const QString& path : paths)
    if (QFileInfo::exists(path)) existing.append(QFileInfo(path).fileName());
  // With nothing to replace no question is shown, and the save goes straight on.
  if (existing.isEmpty()) return true;
  const QString text =
      existing.size() == 1
          ? QCoreApplication::translate("plots", "Файл «%1» уже есть. Заменить его?").arg(existing[0])
          : QCoreApplication::translate("plots", "Файлы «%1» уже есть. Заменить их?").arg(existing.join(QCoreApplication::translate("plots", "» и «")));
  QMessageBox box(QMessageBox::Question, EstimateWindowTitle(), text, QMessageBox::Yes | QMessageBox::No, parent);
  box.setObjectName(QStringLiteral("ReplaceQuestion"));
  box.setTextFormat(Qt::PlainText);
  box.button(QMessageBox::Yes)->setText(QCoreApplication::translate("plots", "Заменить"));
  box.button(QMessageBox::No)->setText(QCoreApplication::translate("plots", "Отмена"));
  // Enter keeps the existing files; replacing them takes a deliberate choice.
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace

QString AskForSaveName(QWidget* parent, const QString& caption, const QString& name, const QStringList& filters,
                       const std::function<QStringList(const QString&)>& written, const QString& nameLabel) {
  QFileDialog dialog(parent, caption);
  if (!nameLabel.isEmpty()) dialog.setLabelText(QFileDialog::FileName, nameLabel);
  dialog.setObjectName(QStringLiteral("SaveDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Qt's own question would cover just the chosen name, while `written` may list other files.
  // ConfirmReplacing asks in its place, once the suffix is settled.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setNameFilters(filters);
  // "PNG (*.png)" → "png"
  const auto suffixOf = [](const QString& filter) {
    // The text after the first "*." is "png)", and the cut at ")" leaves "png". A filter must
    // therefore hold a single pattern.
    return filter.section(QStringLiteral("*."), 1).section(QLatin1Char(')'), 0, 0);
  };
  dialog.setDefaultSuffix(suffixOf(filters.value(0)));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog, suffixOf](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
  dialog.selectFile(name);
  // A refused replacement runs the same dialog again, so the user can pick another name.
  for (;;) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    QString path = dialog.selectedFiles().constFirst();
    // A dialog of the desktop's may return the name as typed.
    if (QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + suffixOf(dialog.selectedNameFilter());
    if (ConfirmReplacing(&dialog, written(path))) return path;
  }
}

void AskToSaveCsvFile(QWidget* parent, const QString& caption, const QString& name,
                      const std::function<QString(const QString& path)>& save) {
  const QString path = AskForSaveName(parent, caption, name, {QStringLiteral("CSV (*.csv)")},
                                      [](const QString& chosen) { return QStringList{chosen}; });
  if (path.isEmpty()) return;
  // An empty reason means the save succeeded.
  if (const QString reason = save(path); !reason.isEmpty())
    Warn(parent, QCoreApplication::translate("plots", "Не удалось сохранить %1.\n%2").arg(QFileInfo(path).fileName(), reason));
}

}  // namespace plots
