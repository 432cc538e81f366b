// Where a window's size and place are kept between runs: the program's
// settings file, <config>/mcquad/<program>.conf (<config> is
// $XDG_CONFIG_HOME, else ~/.config; with no home, none: see
// user_folders.h). A settings file that is a symbolic link, as dotfile
// managers make, is written through: the link stays. The file is only ever ours, small and
// rewritten whole; one that is not (larger than kMostSettingsBytes, not a
// settings file, a geometry that cannot be) is not read at all, and the
// window keeps its default size.
//
//   no file                                    → RestoreWindowGeometry false, size as it was
//   a geometry saved by SaveWindowGeometry     → true, the window as it was saved
//   100 MB, or 5 KB holding a good geometry    → false, never read past its size
//   bytes that are no settings file            → false
//   a geometry smaller than the window can be  → false, size as it was
//   SaveWindowGeometry over any of the above   → the file replaced by a good one
//   no home (HOME unset, no XDG_CONFIG_HOME)   → WindowSettingsFile "", nothing read or written
//
// A whole number kept beside the geometry (the charts' scale step) reads
// back as saved, within the bounds the caller gives:
//   SaveWindowNumber("k", 3), ReadWindowNumber("k", −2, 4, 0)  → 3
//   nothing saved, or "три" saved                              → 0, the fallback
//   99 saved                                                   → 4, the nearest bound
#pragma once

#include <QString>
#include <QWidget>

namespace plots {

inline constexpr qint64 kMostSettingsBytes = 4096;

// Empty where there is no home to keep it in.
QString WindowSettingsFile();

// Restores `window`'s geometry stored under `key`; false, and the window
// untouched, where there is none that is fit to use.
bool RestoreWindowGeometry(QWidget* window, const QString& key);

// Stores `window`'s geometry under `key`.
void SaveWindowGeometry(const QWidget* window, const QString& key);

// The whole number stored under `key`, brought within [low, high];
// `fallback` where there is none or the file is not fit to read.
int ReadWindowNumber(const QString& key, int low, int high, int fallback);
void SaveWindowNumber(const QString& key, int value);

}  // namespace plots
