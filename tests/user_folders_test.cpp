// Where a program keeps its own files when the environment names no home:
// the password database's home, or none at all, never a folder at the root
// of the file system; and a settings file a dotfile manager linked is
// written through its link.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <optional>
#include <string>

#include "platform/home_dir.h"
#include "plots/user_folders.h"
#include "plots/window_settings.h"

namespace {

// Sets or unsets an environment variable for one test, and gives back what
// it was.
class EnvironmentVariable {
 public:
  // qgetenv gives the same empty bytes for an unset variable and an empty one, so the check for
  // being set comes first. The old value is saved before Set overwrites it.
  EnvironmentVariable(const char* name, std::optional<QByteArray> value)
      : name_(name), saved_(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt) {
    Set(value);
  }
  ~EnvironmentVariable() { Set(saved_); }
  // A copy would restore the variable a second time, possibly in the middle of another test.
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

 private:
  void Set(const std::optional<QByteArray>& value) {
    if (value) {
      qputenv(name_, *value);
    } else {
      qunsetenv(name_);
    }
  }
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  std::optional<QByteArray> saved_;
};

}  // namespace

// The slots change the environment of the whole process through guards on the stack. A failing
// QCOMPARE returns from its slot, and the guards still put the variables back for the next one.
class UserFoldersTest : public QObject {
  Q_OBJECT

 private slots:
  void homeFolderTakesTheFirstAbsolutePath_data() {
    QTest::addColumn<bool>("homeSet");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("expected");
    QTest::newRow("HOME as set") << true << "/home/ann" << "/root" << "/home/ann";
    QTest::newRow("HOME unset: the database's") << false << "" << "/root" << "/root";
    QTest::newRow("HOME empty: the database's") << true << "" << "/root" << "/root";
    QTest::newRow("HOME relative: the database's") << true << "ann" << "/root" << "/root";
    QTest::newRow("neither: no home") << false << "" << "" << "";
    QTest::newRow("a relative database home: no home") << false << "" << "root" << "";
  }
  void homeFolderTakesTheFirstAbsolutePath() {
    QFETCH(bool, homeSet);
    QFETCH(QString, home);
    QFETCH(QString, database);
    QFETCH(QString, expected);
    // Unset and set to empty reach HomeFolder as different values, nullopt and "", though both
    // must fall through to the database.
    const std::optional<std::string> variable = homeSet ? std::optional(home.toStdString()) : std::nullopt;
    QCOMPARE(QString::fromStdString(platform::HomeFolder(variable, database.toStdString())), expected);
  }

  // Hard: started without HOME (as root it wrote /.config/mcquad/…).
  void withHomeUnsetTheSettingsGoToTheDatabasesHome() {
    const QString database = QString::fromStdString(platform::DatabaseHome());
    if (database.isEmpty()) QSKIP("this user has no home in the password database");
    const EnvironmentVariable home("HOME", std::nullopt);
    // A set XDG_CONFIG_HOME would take the place of .config under the home, and the path below
    // would not depend on the home at all.
    const EnvironmentVariable config("XDG_CONFIG_HOME", std::nullopt);
    // Runs after the guards, so that it meets an environment without HOME.
    platform::SettleHome();
    QCOMPARE(plots::WindowSettingsFile(),
             database + QStringLiteral("/.config/mcquad/") + QApplication::applicationName() + QStringLiteral(".conf"));
  }

  void withNoHomeNothingIsKept_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("settings") << "config";
    QTest::newRow("data") << "data";
  }
  // SettleHome is not called here, so HOME is still unset at the lookup. Qt's own home path is
  // then the root folder, which must not come back as a place for files.
  void withNoHomeNothingIsKept() {
    QFETCH(QString, kind);
    const EnvironmentVariable home("HOME", std::nullopt);
    const EnvironmentVariable config("XDG_CONFIG_HOME", std::nullopt);
    const EnvironmentVariable data("XDG_DATA_HOME", std::nullopt);
    QCOMPARE(plots::UserFolder(kind == QLatin1String("data") ? QStandardPaths::GenericDataLocation
                                                              : QStandardPaths::GenericConfigLocation),
             QString());
    QCOMPARE(plots::WindowSettingsFile(), QString());
    QWidget window;
    QVERIFY(!plots::RestoreWindowGeometry(&window, QStringLiteral("w/geometry")));
  }

  void aNamedFolderServesWithoutAHome() {
    // Declared before the guards and so destroyed after them: the variable stops naming the folder
    // before the folder is removed.
    const QTemporaryDir folder;
    const EnvironmentVariable home("HOME", std::nullopt);
    const EnvironmentVariable config("XDG_CONFIG_HOME", folder.path().toLocal8Bit());
    QCOMPARE(plots::UserFolder(QStandardPaths::GenericConfigLocation), folder.path());
  }

  // Dotfile managers keep the file elsewhere and link it in: the link stays
  // a link, and what it names holds the geometry.
  void aLinkedSettingsFileIsWrittenThroughItsLink() {
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const EnvironmentVariable home("HOME", folder.path().toLocal8Bit());
    const EnvironmentVariable config("XDG_CONFIG_HOME", std::nullopt);
    const QString kept = folder.filePath(QStringLiteral("dotfiles/mcquad.conf"));
    QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("dotfiles"))));
    QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral(".config/mcquad"))));
    // The link's target starts as an empty file, so any size above 0 later on proves that the save
    // reached it.
    QFile empty(kept);
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    const QString file = plots::WindowSettingsFile();
    // Checked before the link is made, so that the link and the save below land in the temporary
    // folder and not among the user's real settings.
    QCOMPARE(file, folder.filePath(QStringLiteral(".config/mcquad/")) + QApplication::applicationName() +
                       QStringLiteral(".conf"));
    QVERIFY(QFile::link(kept, file));
    QWidget window;
    window.resize(321, 234);
    plots::SaveWindowGeometry(&window, QStringLiteral("w/geometry"));
    // A save that renamed a new file over this path would leave a plain file here and the linked
    // one untouched.
    QVERIFY(QFileInfo(file).isSymLink());
    QVERIFY(QFileInfo(kept).size() > 0);
    // A second window that was never resized can get 321 by 234 only from the stored geometry.
    QWidget restored;
    QVERIFY(plots::RestoreWindowGeometry(&restored, QStringLiteral("w/geometry")));
    QCOMPARE(restored.size(), QSize(321, 234));
  }
};

// The application object comes first because the tests create widgets, which need it, and build
// the expected paths from its name.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  UserFoldersTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "user_folders_test.moc"
