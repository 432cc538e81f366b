#include "plots/user_folders.h"

#include <QDir>

namespace plots {

QString UserFolder(QStandardPaths::StandardLocation kind) {
  const char* variable = kind == QStandardPaths::GenericDataLocation ? "XDG_DATA_HOME" : "XDG_CONFIG_HOME";
  // In the toolkit's test mode the folders lie under the home whatever the
  // variables say.
  const bool named = !QStandardPaths::isTestModeEnabled() && QDir::isAbsolutePath(qEnvironmentVariable(variable));
  if (!named && !QDir::isAbsolutePath(qEnvironmentVariable("HOME"))) return QString();
  const QString folder = QStandardPaths::writableLocation(kind);
  return QDir::isAbsolutePath(folder) ? folder : QString();
}

}  // namespace plots
