// A module checked against what the build made before it is loaded: its
// size and its SHA-256, which the build records in every program that loads
// it. A module cut short would be mapped past its end and bring the program
// down at its first call; one damaged or replaced would run code nobody
// built. Either is refused with a reason instead.
//
//   ModuleFileName("/usr/lib/mcquad/mcquad-plots")      → "/usr/lib/mcquad/mcquad-plots.so"
//   ModuleFileName("/usr/lib/mcquad/mcquad-plots.so")   → "/usr/lib/mcquad/mcquad-plots.so"
//   ModuleMismatch(file as built, its digest)           → "" (fit to load)
//   ModuleMismatch(file cut to half, the digest)        → "… has 51200 bytes, not 102400 …"
//   ModuleMismatch(file with one byte changed, digest)  → "… is not the module this program was built with"
//   ModuleMismatch(missing file or a folder, digest)    → "… cannot be read: …"
#pragma once

#include <QByteArray>
#include <QString>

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

// Empty when `file` is a regular file of `expected`'s size and SHA-256;
// else why it is not, in a short English phrase. The size is compared
// before a byte is read, so a file of any other size costs one stat.
QString ModuleMismatch(const QString& file, const ModuleDigest& expected);

}  // namespace gui
