// Saves that never destroy what they replace: the bytes go to a temporary
// file beside the target, which takes the target's name only once all of
// them are written and flushed (QSaveFile). A save that fails, for a full
// disk, a missing folder or no right to write, leaves the old file byte for
// byte and no file of its own; a program killed during a save leaves the
// old file or the whole new one. Images are made whole in memory first and
// checked, so that a file that cannot be read is never written at all.
//
//   SaveBytes("h.csv", csv)                 → "" and h.csv holds csv
//   SaveBytes("h.csv", csv), disk full      → "No space left on device", h.csv as it was
//   SaveBytes("/no/such/h.csv", csv)        → the reason, nothing written
//   SavePng("g.png", image)                 → "" and g.png decodes to image's size
//   SaveSvg("g.svg", "<svg …>…</svg>")      → "" and g.svg holds the bytes
//   SaveSvg("g.svg", "<svg><g>")            → "рисунок неполон (…)", g.svg as it was
//
// Files saved together are all saved or none: each goes to its temporary
// file, and the targets are renamed over only once every temporary file is
// complete.
//
//   SaveTogether({a.png, b.png, c.png}), the disk full at c.png
//                                           → {failed 2, "No space left on device"}, a, b, c as they were
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

namespace plots {

// Each returns an empty string on success, else why the save failed: as
// the system words it, or for a drawing refused before it is written, in
// the window's words.
QString SaveBytes(const QString& path, const QByteArray& bytes);
QString SavePng(const QString& path, const QImage& image);
QString SaveSvg(const QString& path, const QByteArray& svg);

// The checks SavePng and SaveSvg make before they write: the image as PNG
// bytes that decode to its size, the SVG whole; empty where it passes.
QString EncodePng(const QImage& image, QByteArray* png);
QString CheckSvg(const QByteArray& svg);

struct FileToSave {
  QString path;
  QByteArray bytes;
};
struct SavedTogether {
  // The file that could not be written, -1 for none; why.
  qsizetype failed = -1;
  QString reason;
  // The targets already replaced when a rename failed (none but then).
  qsizetype replaced = 0;
};
SavedTogether SaveTogether(const std::vector<FileToSave>& files);

}  // namespace plots
