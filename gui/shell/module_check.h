// A module checked against what the build made before it is loaded: its
// size and its SHA-256, which the build records in every program that loads
// it. A module cut short would be mapped past its end and bring the program
// down at its first call; one damaged or replaced would run code nobody
// built. Either is refused with a reason instead.
//
// The file is opened once: its bytes are hashed as they are copied from
// that one descriptor into a sealed memory file, and the copy is what is
// loaded. A file renamed over the path, or written into, after the check
// changes nothing of what runs.
//
//   ModuleFileName("/usr/lib/mcquad/mcquad-plots")      → "/usr/lib/mcquad/mcquad-plots.so"
//   ModuleFileName("/usr/lib/mcquad/mcquad-plots.so")   → "/usr/lib/mcquad/mcquad-plots.so"
//   LoadCheckedModule(file as built, its digest)        → a handle, why ""
//   LoadCheckedModule(file cut to half, the digest)     → null, "… has 51200 bytes, not 102400 as built"
//   LoadCheckedModule(one byte changed, the digest)     → null, "… is not the module this program was built with"
//   LoadCheckedModule(missing file, the digest)         → null, "… cannot be read: No such file or directory"
//   LoadCheckedModule(a folder, the digest)             → null, "… is not a file"
//   another library renamed over the file after its check → the checked bytes loaded
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace gui {

struct ModuleDigest {
  qint64 size = 0;
  // 32 bytes, raw.
  QByteArray sha256;
};

// The digest of the module this build made (generated at build time).
ModuleDigest BuiltModuleDigest();

// The file a module path names: the path with the platform's suffix.
QString ModuleFileName(const QString& path);

struct LoadedModule {
  // The dynamic loader's handle, never closed; null where refused.
  void* handle = nullptr;
  // Why it was refused, in a short English phrase; empty when loaded.
  QString why;
};

// Loads `file` where it is a regular file of `expected`'s size and SHA-256.
// The size is compared before a byte is read, so a file of any other size
// costs one stat. Every symbol is bound at load: a module that does not fit
// fails here, not at its first call.
LoadedModule LoadCheckedModule(const QString& file, const ModuleDigest& expected);

// The address of `symbol` in a loaded module, or null with `why` set.
void* ModuleSymbol(void* handle, const char* symbol, QString* why);

// For tests: `hook` runs after each check and before the load that follows
// it (an empty one runs nothing).
void SetModuleCheckedHook(std::function<void()> hook);

}  // namespace gui
