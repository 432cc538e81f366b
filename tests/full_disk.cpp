/*
 * Meters write() calls on files under one folder against a byte budget kept in globals, and
 * forwards the others to the next write() in the link order. A FullDisk sets that state under the
 * mutex write() also takes, so only one can be in force at a time.
 */
#include "full_disk.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace {

std::mutex guard;
bool active = false;
std::string folder;
long long room = 0;
// Atomic because Refused() reads it without the mutex.
std::atomic<int> refused{0};

using WriteFunction = ssize_t (*)(int, const void*, size_t);

WriteFunction RealWrite() {
  static const auto real = reinterpret_cast<WriteFunction>(dlsym(RTLD_NEXT, "write"));
  return real;
}

// Whether `fd` is a file under the full folder (an unnamed temporary file
// there reads "<folder>/#<inode> (deleted)").
bool UnderFolder(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char path[PATH_MAX];
  const ssize_t length = readlink(link, path, sizeof path - 1);
  if (length <= 0) return false;
  // readlink adds no terminator; the size passed to it kept a byte free.
  path[length] = '\0';
  // The slash check keeps /tmp/ab from matching folder /tmp/a.
  return std::strncmp(path, folder.c_str(), folder.size()) == 0 && path[folder.size()] == '/';
}

}  // namespace

extern "C" ssize_t write(int fd, const void* buffer, size_t count) {
  {
    const std::lock_guard<std::mutex> lock(guard);
    if (active && UnderFolder(fd)) {
      if (room <= 0 && count > 0) {
        ++refused;
        errno = ENOSPC;
        return -1;
      }
      if (static_cast<long long>(count) > room) count = static_cast<size_t>(room);
      const ssize_t written = RealWrite()(fd, buffer, count);
      // Only bytes really written use up room; a failed write costs nothing.
      if (written > 0) room -= written;
      return written;
    }
  }
  return RealWrite()(fd, buffer, count);
}

namespace gui_test {

FullDisk::FullDisk(const QString& full, long long bytes) {
  const std::lock_guard<std::mutex> lock(guard);
  // The folder as /proc names it: its links resolved.
  char resolved[PATH_MAX];
  folder = realpath(full.toLocal8Bit().constData(), resolved) != nullptr ? resolved : full.toStdString();
  room = bytes;
  refused = 0;
  active = true;
}

FullDisk::~FullDisk() {
  const std::lock_guard<std::mutex> lock(guard);
  // The refused count survives until the next FullDisk resets it.
  active = false;
}

int FullDisk::Refused() { return refused; }

}  // namespace gui_test
