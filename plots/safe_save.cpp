#include "plots/safe_save.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QImageWriter>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <memory>

namespace plots {

namespace {

// Every byte into the temporary file of an open save, flushed; empty on
// success, else why (and the temporary file is gone).
QString WriteAll(QSaveFile& file, const QByteArray& bytes) {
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
  return QString();
}

}  // namespace

QString SaveBytes(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  // Unbuffered: each write reaches the disk, and its error with it.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
  if (QString failure = WriteAll(file, bytes); !failure.isEmpty()) return failure;
  // Replaces the target only when all of it is there.
  if (!file.commit()) return file.errorString();
  return QString();
}

SavedTogether SaveTogether(const std::vector<FileToSave>& files) {
  std::vector<std::unique_ptr<QSaveFile>> saves;
  for (const FileToSave& one : files) {
    auto file = std::make_unique<QSaveFile>(one.path);
    QString failure;
    if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
      failure = file->errorString();
    } else {
      failure = WriteAll(*file, one.bytes);
    }
    if (!failure.isEmpty()) {
      // The temporary files written so far go with their saves.
      for (const auto& written : saves) written->cancelWriting();
      return {static_cast<qsizetype>(saves.size()), failure, 0};
    }
    saves.push_back(std::move(file));
  }
  // Every file complete: only now is any target replaced.
  for (std::size_t i = 0; i < saves.size(); ++i) {
    if (!saves[i]->commit()) {
      const QString reason = saves[i]->errorString();
      for (std::size_t rest = i + 1; rest < saves.size(); ++rest) saves[rest]->cancelWriting();
      return {static_cast<qsizetype>(i), reason, static_cast<qsizetype>(i)};
    }
  }
  return {};
}

QString SavePng(const QString& path, const QImage& image) {
  QByteArray png;
  if (QString failure = EncodePng(image, &png); !failure.isEmpty()) return failure;
  return SaveBytes(path, png);
}

QString SaveSvg(const QString& path, const QByteArray& svg) {
  if (QString failure = CheckSvg(svg); !failure.isEmpty()) return failure;
  return SaveBytes(path, svg);
}

QString EncodePng(const QImage& image, QByteArray* png) {
  if (image.isNull()) return QCoreApplication::translate("plots", "нет изображения");
  png->clear();
  QBuffer buffer(png);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(image)) return writer.errorString();
  // Read back, as whoever opens the file will.
  if (QImage::fromData(*png, "PNG").size() != image.size()) return QCoreApplication::translate("plots", "изображение не закодировалось");
  return QString();
}

QString CheckSvg(const QByteArray& svg) {
  // The whole drawing or none: it must read as XML to its end, one <svg>
  // element holding the rest.
  QXmlStreamReader xml(svg);
  int depth = 0;
  bool rootSeen = false;
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      if (depth == 0) {
        if (rootSeen || xml.name() != QLatin1String("svg")) return QCoreApplication::translate("plots", "рисунок не в формате SVG");
        rootSeen = true;
      }
      ++depth;
    } else if (token == QXmlStreamReader::EndElement) {
      --depth;
    }
  }
  if (xml.hasError() || !rootSeen || depth != 0) {
    const QString what = xml.hasError() ? xml.errorString() : QCoreApplication::translate("plots", "нет <svg>");
    return QCoreApplication::translate("plots", "рисунок неполон (%1)").arg(what);
  }
  return QString();
}

}  // namespace plots
