// Writes the pixels of a PNG as bytes R, G, B, A (not premultiplied), row by
// row with no padding, for the programs to compile in: a program shows them
// without decoding an image file, which in Qt loads every image format plugin
// there is (milliseconds at start-up).
//
//   icon_pixels INPUT.png OUTPUT
#include <QFile>
#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s INPUT.png OUTPUT\n", argv[0]);
    return 2;
  }
  const QImage image = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGBA8888);
  if (image.isNull()) {
    std::fprintf(stderr, "icon_pixels: cannot read %s\n", argv[1]);
    return 1;
  }
  QFile output(QString::fromLocal8Bit(argv[2]));
  if (!output.open(QIODevice::WriteOnly)) {
    std::fprintf(stderr, "icon_pixels: cannot write %s\n", argv[2]);
    return 1;
  }
  const qint64 rowBytes = qint64{image.width()} * 4;
  for (int y = 0; y < image.height(); ++y) {
    if (output.write(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes) != rowBytes) {
      std::fprintf(stderr, "icon_pixels: cannot write %s\n", argv[2]);
      return 1;
    }
  }
  return output.flush() ? 0 : 1;
}
