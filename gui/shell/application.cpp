#include "gui/shell/application.h"

#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <QFileInfo>
#include <QImage>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QResource>
#include <algorithm>
#include <cstdlib>

#include "core/errors.h"
#include "gui/press/plain_text.h"
#include "gui/press/press_guard.h"
#include "platform/home_dir.h"

namespace gui {

QString ErrorDialogText(const QString& message) {
  return QString::fromStdString(core::AsStated(message.toStdString())) + QStringLiteral("\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.");
}

void ShowErrorDialog(const QString& message) {
  QMessageBox box(QMessageBox::Critical, PlainWindowTitle(QApplication::applicationName()), ErrorDialogText(message),
                  QMessageBox::Ok | QMessageBox::Cancel, QApplication::activeWindow());
  box.setObjectName(QStringLiteral("ErrorDialog"));
  // The message quotes what was typed, which may look like markup.
  box.setTextFormat(Qt::PlainText);
  // The same words in every locale, whatever Qt's translations say.
  box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancel"));
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Cancel);
  // Escape and the close box report the escape button, Cancel.
  const int answer = [&box] {
    const FrozenBoxes frozen;
    return box.exec();
  }();
  if (answer != QMessageBox::Ok) std::_Exit(0);
}

QString ErrorMessage(const std::exception_ptr& error) { return QString::fromStdString(core::MessageOf(error)); }

QFont DefaultFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

namespace {

// The compiled-in copy: each resource <size>.rgba holds size × size pixels,
// bytes R, G, B, A row by row. Read as pixels, not decoded as an image file:
// Qt's image reader loads every image format plugin on its first use.
QIcon CompiledInIcon(const QString& program) {
  QIcon icon;
  const QDir resources(QStringLiteral(":/icons/") + program);
  for (const QString& file : resources.entryList({QStringLiteral("*.rgba")}, QDir::Files)) {
    bool isNumber = false;
    const int size = QFileInfo(file).completeBaseName().toInt(&isNumber);
    if (!isNumber || size <= 0) continue;
    const QByteArray pixels = QResource(resources.filePath(file)).uncompressedData();
    if (pixels.size() != qsizetype{size} * size * 4) continue;
    // fromImage copies the pixels, so the bytes need not outlive the icon.
    const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), size, size, size * 4,
                       QImage::Format_RGBA8888);
    icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

// The theme's icon at the window sizes only: a theme icon has every size the
// theme installs, up to 256 px and more.
QIcon AtWindowIconSizes(const QIcon& themed) {
  QIcon icon;
  for (const int size : kWindowIconSizes) {
    const QPixmap pixmap = themed.pixmap(QSize(size, size), 1.0);
    // A theme without the size gives a smaller one, which may be there already.
    if (!pixmap.isNull() && !icon.availableSizes().contains(pixmap.size())) icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace

bool LoadQtTranslations(const QLocale& locale) {
  if (locale.language() != QLocale::Russian) return false;
  // Kept by the application for the rest of the run.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return false;
  }
  return true;
}

QPoint PlacedWithin(const QRect& frame, const QRect& available) {
  const auto along = [](int at, int length, int from, int room) {
    if (at + length > from + room) at = from + room - length;
    return std::max(at, from);
  };
  return {along(frame.x(), frame.width(), available.x(), available.width()),
          along(frame.y(), frame.height(), available.y(), available.height())};
}

namespace {

// Keeps a window within the available area of the screen at its position:
// once before it is shown, from its size without a frame, and once more
// after it is shown, when the window manager has given it its frame (it
// moves the window meanwhile, so that what is seen in between may be
// anywhere). A user's moves after that are the user's.
class KeepOnScreen final : public QObject {
 public:
  static constexpr int kFrameSettledMs = 500;

  explicit KeepOnScreen(QWidget* window) : QObject(window), window_(window) {
    Place();
    window->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Show) {
      window_->removeEventFilter(this);
      QTimer::singleShot(kFrameSettledMs, this, [this] {
        if (window_->frameGeometry() != window_->geometry()) Place();
        deleteLater();
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void Place() {
    const QRect frame = window_->frameGeometry();
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QPoint placed = PlacedWithin(frame, screen->availableGeometry());
    if (placed != frame.topLeft()) window_->move(window_->pos() + (placed - frame.topLeft()));
  }

  QWidget* window_;
};

}  // namespace

bool RunsInstalled(const QString& executablePath) {
  // Where GNUInstallDirs puts programs, under any prefix: /usr, /usr/local, a
  // package unpacked into a scratch root.
  return QFileInfo(QFileInfo(executablePath).path()).fileName() == QLatin1String("bin");
}

QIcon ApplicationIcon(const QString& program, bool installed) {
  // hicolor, every theme's last resort and the one a desktop without its own
  // names, holds the icon as the install put it there: the compiled-in copy.
  // Only the desktop's own theme may draw it differently. Its name costs
  // nothing to ask; reading it, milliseconds.
  const QString theme = QIcon::themeName();
  const bool themeOfItsOwn = !theme.isEmpty() && theme != QLatin1String("hicolor");
  if (installed && themeOfItsOwn && QIcon::hasThemeIcon(program))
    return AtWindowIconSizes(QIcon::fromTheme(program));
  return CompiledInIcon(program);
}

QIcon ApplicationIcon(const QString& program) {
  return ApplicationIcon(program, RunsInstalled(QApplication::applicationFilePath()));
}

Application::HomeSettled::HomeSettled() { platform::SettleHome(); }

Application::Application(int& argc, char** argv) : app_(argc, argv) {
  QApplication::setApplicationName(Title());
  // Wayland compositors find the menu entry, and with it the icon, by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral(QUAD_APP_ID_PREFIX) + Title());
  QApplication::setFont(DefaultFont());
  LoadQtTranslations(QLocale::system());
}

QString Application::Title() const {
  return QFileInfo(QApplication::applicationFilePath()).completeBaseName();
}

void Application::SetIcon(const QIcon& icon) {
  QApplication::setWindowIcon(icon);
  iconSet_ = true;
}

void Application::UseExecutableIcon() {
  if (iconSet_) return;
  // Stands in for the icon the executable carries.
  QApplication::setWindowIcon(ApplicationIcon(Title()));
  iconSet_ = true;
}

void Application::Initialize() {
  UseExecutableIcon();
  // Closing the main window ends the program.
  QApplication::setQuitOnLastWindowClosed(true);
}

int Application::Run() {
  UseExecutableIcon();
  if (mainForm_ == nullptr) return 0;
  ShowMainWindow();
  return QApplication::exec();
}

void Application::ShowMainWindow() {
  // A window made while the application has an icon sends it to the window
  // system twice; one made without it and then given it, before it is shown,
  // sends it once.
  const QIcon icon = QApplication::windowIcon();
  if (!icon.isNull() && !mainForm_->testAttribute(Qt::WA_WState_Created)) {
    QApplication::setWindowIcon(QIcon());
    mainForm_->winId();
    QApplication::setWindowIcon(icon);
  }
  new KeepOnScreen(mainForm_);
  mainForm_->show();
}

}  // namespace gui
