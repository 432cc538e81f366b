#include "gui/shell/module_check.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <utility>

namespace gui {
namespace {

std::function<void()>& ModuleCheckedHook() {
  static std::function<void()> hook;
  return hook;
}

QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString LoaderError() {
  const char* error = dlerror();
  return error == nullptr ? QStringLiteral("the dynamic loader gave no reason") : QString::fromLocal8Bit(error);
}

// Closes its descriptor when it goes, unless released.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

bool WriteAll(int fd, const char* bytes, ssize_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, static_cast<size_t>(size));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= written;
  }
  return true;
}

}  // namespace

QString ModuleFileName(const QString& path) {
  const QString suffix = QStringLiteral(".so");
  return path.endsWith(suffix) ? path : path + suffix;
}

LoadedModule LoadCheckedModule(const QString& file, const ModuleDigest& expected) {
  const auto refused = [&file](const QString& why) { return LoadedModule{nullptr, file + QLatin1Char(' ') + why}; };
  // A symbolic link is followed to what it names; from here on only this
  // descriptor is read, never the path again.
  const Descriptor in(::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) return refused(QStringLiteral("cannot be read: %1").arg(Reason(errno)));
  struct stat status {};
  if (::fstat(in.get(), &status) != 0) return refused(QStringLiteral("cannot be read: %1").arg(Reason(errno)));
  if (!S_ISREG(status.st_mode)) return refused(QStringLiteral("is not a file"));
  if (status.st_size != expected.size)
    return refused(QStringLiteral("has %1 bytes, not %2 as built").arg(status.st_size).arg(expected.size));
  // The copy that is loaded: nobody else holds it, and once sealed not even
  // this process can change it.
  Descriptor copy(::memfd_create("mcquad-plots", MFD_CLOEXEC | MFD_ALLOW_SEALING));
  if (copy.get() < 0) return refused(QStringLiteral("cannot be copied to load: %1").arg(Reason(errno)));
  QCryptographicHash hash(QCryptographicHash::Sha256);
  // Read, never mapped: a file cut short while it is read ends the read.
  // One byte past the size is asked for, to see a file that grew.
  qint64 total = 0;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return refused(QStringLiteral("cannot be read: %1").arg(Reason(errno)));
    if (got == 0) break;
    total += got;
    if (total > expected.size) break;
    hash.addData(QByteArrayView(buffer, got));
    if (!WriteAll(copy.get(), buffer, got))
      return refused(QStringLiteral("cannot be copied to load: %1").arg(Reason(errno)));
  }
  if (total != expected.size) return refused(QStringLiteral("changed its size while it was read"));
  if (hash.result() != expected.sha256) return refused(QStringLiteral("is not the module this program was built with"));
  if (::fcntl(copy.get(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0)
    return refused(QStringLiteral("cannot be sealed to load: %1").arg(Reason(errno)));
  if (ModuleCheckedHook()) ModuleCheckedHook()();
  // The loader knows a module by the name it was opened with first: the
  // copy's descriptor stays open for the life of the process, so that no
  // later load in it is ever named like this one. The name holds the
  // process's number rather than "self", so that another process reading
  // the module's symbols by it (a debugger, a profiler, a sanitizer's
  // symbolizer) opens this copy, not a descriptor of its own.
  const QByteArray name =
      "/proc/" + QByteArray::number(::getpid()) + "/fd/" + QByteArray::number(copy.get());
  dlerror();
  void* handle = ::dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return refused(QStringLiteral("cannot be loaded: %1").arg(LoaderError()));
  copy.release();
  return LoadedModule{handle, QString()};
}

void* ModuleSymbol(void* handle, const char* symbol, QString* why) {
  dlerror();
  void* address = ::dlsym(handle, symbol);
  if (address == nullptr) *why = LoaderError();
  return address;
}

void SetModuleCheckedHook(std::function<void()> hook) { ModuleCheckedHook() = std::move(hook); }

}  // namespace gui
