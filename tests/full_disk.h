// A full disk for one folder, in-process and without privileges: while a
// FullDisk lives, write() to files under its folder has `room` bytes in all,
// the write that reaches the edge comes back short, and every one after it
// fails with ENOSPC, as on a filesystem that fills up. Files elsewhere are
// written as usual. The test executable's own write() stands in for the C
// library's (full_disk.cpp), so nothing needs preloading. Beside it, the
// reading of what a save left behind.
//
//   FullDisk full(dir.path(), 4096);
//   write(fd of dir/x, 10000 bytes) → 4096, then → -1 with errno ENOSPC
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace gui_test {

// What a save left behind: a file's bytes (empty for none), the files of a
// folder by name, sorted.
inline QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteFileBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QStringList FilesIn(const QTemporaryDir& dir) {
  QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
  files.sort();
  return files;
}

class FullDisk {
 public:
  FullDisk(const QString& folder, long long room);
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  // The writes refused so far: none means the folder was never written to.
  static int Refused();
};

}  // namespace gui_test
