#include "gui/shell/module_check.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace gui {

QString ModuleFileName(const QString& path) {
  const QString suffix = QStringLiteral(".so");
  return path.endsWith(suffix) ? path : path + suffix;
}

QString ModuleMismatch(const QString& file, const ModuleDigest& expected) {
  const QFileInfo info(file);
  // A symbolic link is followed to what it names; a loop or a dangling
  // link is no file.
  if (!info.exists() || !info.isFile()) return QStringLiteral("%1 is not a file").arg(file);
  if (info.size() != expected.size)
    return QStringLiteral("%1 has %2 bytes, not %3 as built").arg(file).arg(info.size()).arg(expected.size);
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) return QStringLiteral("%1 cannot be read: %2").arg(file, in.errorString());
  QCryptographicHash hash(QCryptographicHash::Sha256);
  // Read, never mapped: a file cut short while it is read ends the read.
  if (!hash.addData(&in) || in.pos() != expected.size)
    return QStringLiteral("%1 cannot be read: %2").arg(file, in.errorString());
  if (hash.result() != expected.sha256)
    return QStringLiteral("%1 is not the module this program was built with").arg(file);
  return QString();
}

}  // namespace gui
