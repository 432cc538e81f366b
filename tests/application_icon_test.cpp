// The window icon: the one installed in the icon theme when there is one, else
// the copy compiled into the executable.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "gui/application.h"

namespace {

const QColor kInstalledColour(255, 0, 255);

QColor CentreOf(const QIcon& icon, int size) {
  const QImage image = icon.pixmap(size, size).toImage();
  return image.pixelColor(image.width() / 2, image.height() / 2);
}

}  // namespace

class ApplicationIconTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(themes_.isValid());
    // A hicolor theme in which only fracquad is installed, one flat colour
    // unlike anything in the drawing.
    const QDir root(themes_.path());
    QVERIFY(root.mkpath(QStringLiteral("hicolor/32x32/apps")));
    QFile index(root.filePath(QStringLiteral("hicolor/index.theme")));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=Hicolor\nDirectories=32x32/apps\n\n"
                "[32x32/apps]\nSize=32\nContext=Applications\nType=Threshold\n");
    index.close();
    QImage installed(32, 32, QImage::Format_ARGB32);
    installed.fill(kInstalledColour);
    QVERIFY(installed.save(root.filePath(QStringLiteral("hicolor/32x32/apps/fracquad.png"))));
    // Only this theme root is searched, whatever the machine has installed;
    // the desktop platforms name hicolor or a theme that inherits it, the
    // offscreen one names none.
    QIcon::setThemeSearchPaths({themes_.path()});
    QIcon::setThemeName(QStringLiteral("hicolor"));
  }

  void Icon_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("isNull");
    QTest::addColumn<bool>("fromTheme");
    QTest::newRow("installed program: the theme's icon wins over the compiled-in copy")
        << QStringLiteral("fracquad") << false << true;
    QTest::newRow("program not installed: the compiled-in copy")
        << QStringLiteral("trigquad") << false << false;
    QTest::newRow("program neither installed nor compiled in: no icon")
        << QStringLiteral("otherquad") << true << false;
  }

  void Icon() {
    QFETCH(QString, program);
    QFETCH(bool, isNull);
    QFETCH(bool, fromTheme);
    const QIcon icon = gui::ApplicationIcon(program);
    QCOMPARE(icon.isNull(), isNull);
    if (isNull) return;
    QCOMPARE(CentreOf(icon, 32) == kInstalledColour, fromTheme);
  }

  // Every size rendered from the drawing is compiled in, so small and large
  // window icons are drawn, not scaled.
  void CompiledInSizes_data() {
    QTest::addColumn<QString>("program");
    QTest::newRow("fracquad") << QStringLiteral("fracquad");
    QTest::newRow("trigquad") << QStringLiteral("trigquad");
  }

  void CompiledInSizes() {
    QFETCH(QString, program);
    QIcon::setThemeSearchPaths({});
    const QIcon icon = gui::ApplicationIcon(program);
    QIcon::setThemeSearchPaths({themes_.path()});
    QList<QSize> sizes = icon.availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    const QList<QSize> expected = {{16, 16}, {22, 22}, {24, 24}, {32, 32},
                                   {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    QCOMPARE(sizes, expected);
  }

 private:
  QTemporaryDir themes_;
};

QTEST_MAIN(ApplicationIconTest)
#include "application_icon_test.moc"
