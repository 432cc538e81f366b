// The window icon: an installed program takes the one in the desktop's icon
// theme when it has one, else, and always when run from its build folder, the
// copy compiled into the executable; either way only at the window sizes.
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "gui/shell/application.h"

namespace {

// Flat colours unlike anything in the drawings.
const QColor kDesktopThemeColour(255, 0, 255);
const QColor kHicolorColour(0, 255, 255);

QColor CentreOf(const QIcon& icon, int size) {
  const QImage image = icon.pixmap(size, size).toImage();
  return image.pixelColor(image.width() / 2, image.height() / 2);
}

QList<QSize> SortedSizes(const QIcon& icon) {
  QList<QSize> sizes = icon.availableSizes();
  std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
  return sizes;
}

QList<QSize> WindowIconSizes() {
  QList<QSize> sizes;
  for (const int size : gui::kWindowIconSizes) sizes.append(QSize(size, size));
  return sizes;
}

// Writes a theme with fracquad's icon in one flat colour at each size.
bool InstallTheme(const QDir& root, const QString& name, const QByteArray& inherits, const QColor& colour,
                  const QList<int>& sizes) {
  QByteArray folders;
  QByteArray sections;
  for (const int size : sizes) {
    const QByteArray folder = QByteArray::number(size) + "x" + QByteArray::number(size) + "/apps";
    folders += (folders.isEmpty() ? "" : ",") + folder;
    sections += "\n[" + folder + "]\nSize=" + QByteArray::number(size) + "\nContext=Applications\nType=Threshold\n";
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    const QString path = name + QLatin1Char('/') + QString::fromLatin1(folder);
    if (!root.mkpath(path) || !image.save(root.filePath(path + QStringLiteral("/fracquad.png")))) return false;
  }
  QFile index(root.filePath(name + QStringLiteral("/index.theme")));
  if (!index.open(QIODevice::WriteOnly)) return false;
  index.write("[Icon Theme]\nName=" + name.toLatin1() + "\n" + inherits + "Directories=" + folders + "\n" + sections);
  return true;
}

}  // namespace

class ApplicationIconTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(themes_.isValid());
    // Themes in which only fracquad is installed: a desktop's own, at 32 px
    // and at 256 px, which no window is to be handed; and hicolor, which it
    // inherits, as every theme does.
    const QDir root(themes_.path());
    QVERIFY(InstallTheme(root, QStringLiteral("desktop"), "Inherits=hicolor\n", kDesktopThemeColour, {32, 256}));
    QVERIFY(InstallTheme(root, QStringLiteral("hicolor"), "", kHicolorColour, {32}));
    // Only this theme root is searched, whatever the machine has installed.
    QIcon::setThemeSearchPaths({themes_.path()});
  }

  void Icon_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<bool>("isNull");
    QTest::addColumn<QColor>("centre");  // invalid: the compiled-in drawing's
    const QString desktop = QStringLiteral("desktop");
    const QString hicolor = QStringLiteral("hicolor");
    QTest::newRow("installed, in the desktop's theme: the theme's icon wins over the compiled-in copy")
        << QStringLiteral("fracquad") << true << desktop << false << kDesktopThemeColour;
    // Hard: the theme has the icon, and it must not even be looked at.
    QTest::newRow("run from the build folder: the compiled-in copy, though the theme has one")
        << QStringLiteral("fracquad") << false << desktop << false << QColor();
    QTest::newRow("installed, the desktop names hicolor: the compiled-in copy, hicolor unread")
        << QStringLiteral("fracquad") << true << hicolor << false << QColor();
    QTest::newRow("installed, the desktop names no theme: the compiled-in copy")
        << QStringLiteral("fracquad") << true << QString() << false << QColor();
    QTest::newRow("installed, not in the theme: the compiled-in copy")
        << QStringLiteral("trigquad") << true << desktop << false << QColor();
    QTest::newRow("installed, neither in the theme nor compiled in: no icon")
        << QStringLiteral("otherquad") << true << desktop << true << QColor();
    QTest::newRow("from the build folder, not compiled in: no icon")
        << QStringLiteral("otherquad") << false << desktop << true << QColor();
  }

  void Icon() {
    QFETCH(QString, program);
    QFETCH(bool, installed);
    QFETCH(QString, theme);
    QFETCH(bool, isNull);
    QFETCH(QColor, centre);
    QIcon::setThemeName(theme);
    const QIcon icon = gui::ApplicationIcon(program, installed);
    QCOMPARE(icon.isNull(), isNull);
    if (isNull) return;
    const QColor shown = CentreOf(icon, 32);
    if (centre.isValid()) {
      QCOMPARE(shown, centre);
    } else {
      QVERIFY(shown != kDesktopThemeColour && shown != kHicolorColour);
    }
    // The window system is sent every size the icon has: the theme's 256 px
    // image is left out.
    const QList<QSize> windowSizes = WindowIconSizes();
    for (const QSize& size : icon.availableSizes())
      QVERIFY2(windowSizes.contains(size), qPrintable(QStringLiteral("%1 px").arg(size.width())));
  }

  // Each window size is compiled in, so the icon is drawn at every size a
  // window manager shows, not scaled.
  void CompiledInSizes_data() {
    QTest::addColumn<QString>("program");
    QTest::newRow("fracquad") << QStringLiteral("fracquad");
    QTest::newRow("trigquad") << QStringLiteral("trigquad");
  }

  void CompiledInSizes() {
    QFETCH(QString, program);
    QCOMPARE(SortedSizes(gui::ApplicationIcon(program, false)), WindowIconSizes());
  }

  // The compiled-in pixels are those of the PNG rendered from the drawing
  // (beside this test's executable, as the build leaves them), channel for
  // channel: a swapped channel or a wrong row length shows here.
  void CompiledInPixels_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("size");
    for (const QString& program : {QStringLiteral("fracquad"), QStringLiteral("trigquad")}) {
      for (const int size : gui::kWindowIconSizes)
        QTest::newRow(qPrintable(QStringLiteral("%1 %2 px").arg(program).arg(size))) << program << size;
    }
  }

  void CompiledInPixels() {
    QFETCH(QString, program);
    QFETCH(int, size);
    const QString png =
        QStringLiteral("%1/icons/%2/%3.png").arg(QCoreApplication::applicationDirPath(), program).arg(size);
    const QImage rendered(png);
    QVERIFY2(!rendered.isNull(), qPrintable(png));
    const QImage compiledIn = gui::ApplicationIcon(program, false).pixmap(size, size).toImage();
    QCOMPARE(compiledIn.convertToFormat(QImage::Format_ARGB32_Premultiplied),
             rendered.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  }

  void RunsInstalled_data() {
    QTest::addColumn<QString>("executable");
    QTest::addColumn<bool>("installed");
    QTest::newRow("the package's") << QStringLiteral("/usr/bin/fracquad") << true;
    QTest::newRow("installed under /usr/local") << QStringLiteral("/usr/local/bin/trigquad") << true;
    QTest::newRow("a package unpacked into a scratch root")
        << QStringLiteral("/tmp/tmp.x1/root/usr/bin/fracquad") << true;
    QTest::newRow("the build folder") << QStringLiteral("/home/me/mcquad/build/release/fracquad/fracquad") << false;
    // Hard: the name only starts with bin, or a bin lies further up.
    QTest::newRow("a folder named bin.old") << QStringLiteral("/home/me/bin.old/fracquad") << false;
    QTest::newRow("a bin folder above the executable's") << QStringLiteral("/opt/bin/mcquad/fracquad") << false;
  }

  void RunsInstalled() {
    QFETCH(QString, executable);
    QFETCH(bool, installed);
    QCOMPARE(gui::RunsInstalled(executable), installed);
  }

 private:
  QTemporaryDir themes_;
};

QTEST_MAIN(ApplicationIconTest)
#include "application_icon_test.moc"
