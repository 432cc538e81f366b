// Saves through a temporary file beside the target, on a disk that fills up
// (full_disk.h): a failed save leaves the old file byte for byte and nothing
// of its own, and says why; files saved together are all saved or none.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "full_disk.h"
#include "plots/safe_save.h"

namespace {

// Stands for a save with no FullDisk at all. It is negative because 0 is a real case, a disk with
// no room left.
constexpr long long kRoomy = -1;

// A save of each kind, of more than 4096 bytes.
QString Save(const QString& kind, const QString& path) {
  // Five bytes 4000 times make 20,000, so a room of 4096 holds only a part.
  if (kind == QLatin1String("CSV")) return plots::SaveBytes(path, QByteArray("n,x\r\n").repeated(4000));
  if (kind == QLatin1String("PNG")) {
    // Noise, which does not compress below the disk's room.
    QImage image(300, 200, QImage::Format_RGB32);
    // A fixed start gives the same picture on every run; the unsigned product wraps at 2^32 by
    // definition.
    quint32 noise = 1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, noise = noise * 1664525u + 1013904223u);
    return plots::SavePng(path, image);
  }
  // Each rectangle adds at least 40 bytes, so 400 of them pass 16,000. The closing tag comes only
  // at the return; without it the drawing would count as cut short and be refused.
  QByteArray svg = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\">";
  for (int i = 0; i < 400; ++i) svg += "<rect x=\"" + QByteArray::number(i) + "\" y=\"1\" width=\"2\" height=\"3\"/>";
  return plots::SaveSvg(path, svg + "</svg>");
}

}  // namespace

// A test with rows takes them from the slot of the same name ending in _data. Each row gets a
// temporary folder of its own, so listing that folder shows everything a save left behind.
class SafeSaveTest : public QObject {
  Q_OBJECT

 private slots:
  void aFailedSaveLeavesTheOldFileAsItWas_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("oldFile");
    QTest::addColumn<long long>("room");
    for (const char* kind : {"CSV", "PNG", "SVG"}) {
      const QString k = QString::fromLatin1(kind);
      QTest::addRow("%s, a new file", kind) << k << false << kRoomy;
      QTest::addRow("%s, over an old file", kind) << k << true << kRoomy;
      QTest::addRow("%s, over an old file, the disk full", kind) << k << true << 0LL;
      QTest::addRow("%s, over an old file, room for a part", kind) << k << true << 4096LL;
      QTest::addRow("%s, a new file, room for a part", kind) << k << false << 4096LL;
    }
  }
  void aFailedSaveLeavesTheOldFileAsItWas() {
    QFETCH(QString, kind);
    QFETCH(bool, oldFile);
    QFETCH(long long, room);
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saved"));
    const QByteArray old = "PRECIOUS,DATA\r\n";
    // Written before the disk is limited, so that the old file does not depend on the room under
    // test.
    if (oldFile) QVERIFY(gui_test::WriteFileBytes(path, old));
    QString reason;
    if (room == kRoomy) {
      reason = Save(kind, path);
    } else {
      // Scoped to the save, so the checks further down read the folder after this object is gone.
      // The refusal count shows that the save really met the limit.
      const gui_test::FullDisk full(dir.path(), room);
      reason = Save(kind, path);
      QVERIFY(gui_test::FullDisk::Refused() > 0);
    }
    if (room == kRoomy) {
      QVERIFY2(reason.isEmpty(), qPrintable(reason));
      QCOMPARE(gui_test::FilesIn(dir), QStringList{QStringLiteral("saved")});
      // Confirms the premise of the 4096-byte rows: a whole file of this kind does not fit in that
      // room.
      QVERIFY(gui_test::FileBytes(path).size() > 4096);
      if (kind == QLatin1String("PNG")) QCOMPARE(QImage(path, "PNG").size(), QSize(300, 200));
      return;
    }
    // The reason may come in English or in Russian, so a fragment of either is enough.
    QVERIFY(reason.contains(QStringLiteral("space"), Qt::CaseInsensitive) ||
            reason.contains(QStringLiteral("мест"), Qt::CaseInsensitive));
    // The whole listing is compared, so a leftover temporary file fails the test as surely as a
    // lost target.
    QCOMPARE(gui_test::FilesIn(dir), oldFile ? QStringList{QStringLiteral("saved")} : QStringList{});
    if (oldFile) QCOMPARE(gui_test::FileBytes(path), old);
  }

  // Files saved together on a disk that fills at one of them: none of the
  // targets is replaced, no temporary file is left, and the failed one is
  // named with why.
  void filesSavedTogetherAreAllSavedOrNone_data() {
    // Zero-based index of the file the disk fills at, or -1 for none; the row titles count from
    // one.
    QTest::addColumn<int>("fillsAt");
    QTest::addColumn<bool>("oldFiles");
    QTest::newRow("room for all, over old files") << -1 << true;
    QTest::newRow("room for all, new files") << -1 << false;
    for (int at = 0; at < 3; ++at) {
      QTest::addRow("fills at file %d, over old files", at + 1) << at << true;
      QTest::addRow("fills at file %d, new files", at + 1) << at << false;
    }
  }
  void filesSavedTogetherAreAllSavedOrNone() {
    QFETCH(int, fillsAt);
    QFETCH(bool, oldFiles);
    const QTemporaryDir dir;
    const QStringList names{"a.png", "b.png", "c.png"};
    const QByteArray old = "PRECIOUS,DATA\r\n";
    std::vector<plots::FileToSave> files;
    for (const QString& name : names) {
      if (oldFiles) QVERIFY(gui_test::WriteFileBytes(dir.filePath(name), old));
      // Each file is filled with the first letter of its name, so bytes that land in the wrong
      // target show up.
      files.push_back({dir.filePath(name), QByteArray(5000, name[0].toLatin1())});
    }
    plots::SavedTogether saved;
    // With fillsAt 1 the room is 5100 bytes: a.png takes 5000 and b.png gets 100 of its 5000.
    if (fillsAt < 0) {
      saved = plots::SaveTogether(files);
    } else {
      // The files before it fit whole, it a part.
      const gui_test::FullDisk full(dir.path(), 5000LL * fillsAt + 100);
      saved = plots::SaveTogether(files);
      QVERIFY(gui_test::FullDisk::Refused() > 0);
    }
    // The index of the file that failed, and -1 when all were saved, so fillsAt serves as the
    // expected value in both cases.
    QCOMPARE(saved.failed, qsizetype(fillsAt));
    // Zero is expected even where all three are saved over old files, so this is no count of
    // successful saves.
    QCOMPARE(saved.replaced, qsizetype(0));
    QCOMPARE(gui_test::FilesIn(dir), fillsAt < 0 || oldFiles ? names : QStringList{});
    // A target that was never created is expected to read as empty bytes.
    for (const plots::FileToSave& file : files)
      QCOMPARE(gui_test::FileBytes(file.path), fillsAt < 0 ? file.bytes : oldFiles ? old : QByteArray());
    if (fillsAt >= 0) QVERIFY2(saved.reason.contains(QStringLiteral("No space left on device")), qPrintable(saved.reason));
  }

  void aSaveWhereNoFileCanBeSaysWhy() {
    const QTemporaryDir dir;
    QVERIFY(!plots::SaveBytes(dir.filePath(QStringLiteral("no/such/folder.csv")), "x").isEmpty());
    // A folder already stands at the target's path: the save must fail and put nothing inside it.
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("a folder"))));
    QVERIFY(!plots::SaveBytes(dir.filePath(QStringLiteral("a folder")), "x").isEmpty());
    QVERIFY(QDir(dir.filePath(QStringLiteral("a folder"))).isEmpty());
  }

  // Checked in memory: a drawing that would not read back is never written.
  void anIncompleteDrawingIsNotWritten_data() {
    QTest::addColumn<QByteArray>("svg");
    QTest::newRow("cut short") << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"><g><rect/>");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not SVG") << QByteArray("<html></html>");
    QTest::newRow("two roots") << QByteArray("<svg></svg><svg></svg>");
  }
  void anIncompleteDrawingIsNotWritten() {
    QFETCH(QByteArray, svg);
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("g.svg"));
    // The disk has room here, so the refusal can come only from the drawing itself.
    QVERIFY(gui_test::WriteFileBytes(path, "<svg>old</svg>"));
    QVERIFY(!plots::SaveSvg(path, svg).isEmpty());
    QCOMPARE(gui_test::FileBytes(path), QByteArray("<svg>old</svg>"));
    QCOMPARE(gui_test::FilesIn(dir), QStringList{QStringLiteral("g.svg")});
  }

  void aNullImageIsNotWritten() {
    const QTemporaryDir dir;
    QVERIFY(!plots::SavePng(dir.filePath(QStringLiteral("g.png")), QImage()).isEmpty());
    QVERIFY(gui_test::FilesIn(dir).isEmpty());
  }
};

QTEST_GUILESS_MAIN(SafeSaveTest)

#include "safe_save_test.moc"
