#include "plots/window_settings.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>
#include <algorithm>

#include "plots/user_folders.h"

namespace plots {
namespace {

// A file this program could have written: one it need not read to know
// better is refused on its size alone.
bool FitToRead(const QString& file) {
  const QFileInfo info(file);
  return info.isFile() && info.size() <= kMostSettingsBytes;
}

// Writes `value` under `key`.
void Store(const QString& key, const QVariant& value) {
  const QString file = WindowSettingsFile();
  if (file.isEmpty()) return;
  // QSettings reads the file it writes over: one not fit to read is
  // replaced, not merged with.
  const bool fit = FitToRead(file) && QSettings(file, QSettings::IniFormat).status() == QSettings::NoError;
  if (QFileInfo::exists(file) && !fit) QFile::remove(file);
  QSettings(file, QSettings::IniFormat).setValue(key, value);
}

}  // namespace

QString WindowSettingsFile() {
  const QString folder = UserFolder(QStandardPaths::GenericConfigLocation);
  if (folder.isEmpty()) return QString();
  return folder + QStringLiteral("/mcquad/") + QApplication::applicationName() + QStringLiteral(".conf");
}

bool RestoreWindowGeometry(QWidget* window, const QString& key) {
  const QString file = WindowSettingsFile();
  if (!FitToRead(file)) return false;
  const QSettings settings(file, QSettings::IniFormat);
  const QVariant value = settings.value(key);
  if (settings.status() != QSettings::NoError || value.typeId() != QMetaType::QByteArray) return false;
  const QByteArray geometry = value.toByteArray();
  // Read first into a window of no layout, which takes the size as stored:
  // one smaller than the window's layout allows is none this program saved.
  QWidget stored;
  if (!stored.restoreGeometry(geometry)) return false;
  const QSize least = window->minimumSizeHint();
  if (stored.width() < least.width() || stored.height() < least.height()) return false;
  return window->restoreGeometry(geometry);
}

void SaveWindowGeometry(const QWidget* window, const QString& key) { Store(key, window->saveGeometry()); }

int ReadWindowNumber(const QString& key, int low, int high, int fallback) {
  const QString file = WindowSettingsFile();
  if (!FitToRead(file)) return fallback;
  const QSettings settings(file, QSettings::IniFormat);
  if (settings.status() != QSettings::NoError) return fallback;
  bool number = false;
  const int value = settings.value(key).toString().toInt(&number);
  return number ? std::clamp(value, low, high) : fallback;
}

void SaveWindowNumber(const QString& key, int value) { Store(key, value); }

}  // namespace plots
