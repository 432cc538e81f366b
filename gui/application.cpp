#include "gui/application.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <cstdlib>

#include "core/errors.h"
#include "gui/plain_text.h"
#include "gui/press_guard.h"

namespace gui {

QString ErrorDialogText(const QString& message) {
  QString text = message;
  if (!text.isEmpty() && !text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
  return text + QStringLiteral("\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.");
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

QString ErrorMessage(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const core::Exception& e) {
    return QString::fromStdString(e.Message());
  } catch (const std::exception& e) {
    return QString::fromLocal8Bit(e.what());
  } catch (...) {
    return QString();
  }
}

QFont DefaultFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

QIcon ApplicationIcon(const QString& program) {
  // The theme first: when it has the icon, the compiled-in images are never
  // read, and reading all of them takes milliseconds at start-up.
  if (QIcon::hasThemeIcon(program)) return QIcon::fromTheme(program);
  QIcon compiledIn;
  const QDir resources(QStringLiteral(":/icons/") + program);
  for (const QString& file : resources.entryList(QDir::Files))
    compiledIn.addFile(resources.filePath(file));
  return compiledIn;
}

Application::Application(int& argc, char** argv) : app_(argc, argv) {
  QApplication::setApplicationName(Title());
  // Wayland compositors find the menu entry, and with it the icon, by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral(QUAD_APP_ID_PREFIX) + Title());
  QApplication::setFont(DefaultFont());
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
  mainForm_->show();
  return QApplication::exec();
}

}  // namespace gui
