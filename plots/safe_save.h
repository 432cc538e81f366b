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
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace plots {

// Each returns an empty string on success, else why the save failed: as
// the system words it, or for a drawing refused before it is written, in
// the window's words.
QString SaveBytes(const QString& path, const QByteArray& bytes);
QString SavePng(const QString& path, const QImage& image);
QString SaveSvg(const QString& path, const QByteArray& svg);

}  // namespace plots
