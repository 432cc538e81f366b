#include "plots/safe_save.h"

#include <QBuffer>
#include <QImageWriter>
#include <QSaveFile>
#include <QXmlStreamReader>

namespace plots {

QString SaveBytes(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  // Unbuffered: each write reaches the disk, and its error with it.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
  const auto failed = [&file] {
    const QString reason = file.errorString();
    file.cancelWriting();
    return reason;
  };
  // A write that comes back short is tried again for the rest, which then
  // fails with the reason (a full disk writes what fits first).
  qint64 written = 0;
  while (written < bytes.size()) {
    const qint64 now = file.write(bytes.constData() + written, bytes.size() - written);
    if (now <= 0) return failed();
    written += now;
  }
  if (!file.flush() || file.error() != QFileDevice::NoError) return failed();
  // Replaces the target only when all of it is there.
  if (!file.commit()) return file.errorString();
  return QString();
}

QString SavePng(const QString& path, const QImage& image) {
  if (image.isNull()) return QStringLiteral("нет изображения");
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(image)) return writer.errorString();
  // Read back, as whoever opens the file will.
  if (QImage::fromData(png, "PNG").size() != image.size()) return QStringLiteral("изображение не закодировалось");
  return SaveBytes(path, png);
}

QString SaveSvg(const QString& path, const QByteArray& svg) {
  // The whole drawing or none: it must read as XML to its end, one <svg>
  // element holding the rest.
  QXmlStreamReader xml(svg);
  int depth = 0;
  bool rootSeen = false;
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      if (depth == 0) {
        if (rootSeen || xml.name() != QLatin1String("svg")) return QStringLiteral("рисунок не в формате SVG");
        rootSeen = true;
      }
      ++depth;
    } else if (token == QXmlStreamReader::EndElement) {
      --depth;
    }
  }
  if (xml.hasError() || !rootSeen || depth != 0) {
    const QString what = xml.hasError() ? xml.errorString() : QStringLiteral("нет <svg>");
    return QStringLiteral("рисунок неполон (%1)").arg(what);
  }
  return SaveBytes(path, svg);
}

}  // namespace plots
