// The application object both programs run on: its title, its icon, the
// message loop, and the default error dialog that reports every error a click
// handler (or the building of the window) raises.
#pragma once

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLocale>
#include <QPoint>
#include <QRect>
#include <QString>
#include <exception>
#include <memory>
#include <utility>

#include "core/sum/sum_control.h"
#include "gui/press/press_guard.h"

namespace gui {

// The text of the default error dialog for a message.
//   "Division by zero" -> "Division by zero.\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program."
QString ErrorDialogText(const QString& message);

// Shows the default error dialog for the error. OK returns to the caller;
// any other way of closing the dialog ends the program at once with exit code 0.
void ShowErrorDialog(const QString& message);

// The message of whatever was thrown.
QString ErrorMessage(const std::exception_ptr& error);

// Runs `action`, reporting any error it raises in the error dialog instead of
// letting it unwind into Qt's frames. A press the user cancelled is no error
// and shows nothing. Returns false when the action did not run to its end.
template <typename Action>
bool ReportErrors(Action&& action) noexcept {
  try {
    std::forward<Action>(action)();
    return true;
  } catch (const core::SumCancelled&) {
    return false;
  } catch (...) {
    ShowErrorDialog(ErrorMessage(std::current_exception()));
    return false;
  }
}

// Connects a click handler so that an error it raises reaches the error
// dialog: the programs' own handlers catch nothing. One press at a time:
// see GuardPresses.
template <typename Button, typename Handler>
void ConnectClick(Button* button, Handler handler) {
  GuardPresses(button, [handler = std::move(handler)] { ReportErrors(handler); });
}

// The default font of every window and dialog: Arial's metrics (Liberation
// Sans) at 11 pixels, so that the labels' texts fit the widths the layouts
// give them; the toolkit's own default is wider and clips them.
QFont DefaultFont();

// The icon sizes a window is given: those window managers draw in title
// bars, task bars and task switchers, each drawn for its size. The window
// system is sent every size an icon has, so each one more costs start-up
// time. desktop.cmake compiles in the same set.
inline constexpr int kWindowIconSizes[] = {16, 32, 48, 64};

// Whether the executable at `executablePath` runs from where the install
// rules put it, a folder named bin: told from the path alone, so that a
// program run from its build folder never reads the icon theme (its index
// takes milliseconds to read).
//   "/usr/bin/fracquad" -> true; "/home/me/build/release/fracquad/fracquad" -> false
bool RunsInstalled(const QString& executablePath);

// The application icon of `program`: when `installed` and the desktop names
// an icon theme other than hicolor (where the install put the icon), the one
// that theme has under the program's name, at the window sizes it has; else,
// or when the theme has none, the copy compiled into the executable (the
// pixels under the resource folder :/icons/<program>, named <size>.rgba).
// Null when neither exists.
QIcon ApplicationIcon(const QString& program, bool installed);
// The same for the running executable: installed as RunsInstalled says.
QIcon ApplicationIcon(const QString& program);

// Qt's own texts (context menus, file dialogs, standard buttons) in the
// locale's language where it is Russian, from the translations Qt installs
// (qtbase_ru); the error dialog names its buttons itself and keeps them.
// Returns whether a translation was installed.
bool LoadQtTranslations(const QLocale& locale);

// Where a window at `frame` (its frame, on the screen's coordinates) goes on
// a screen whose available area is `available`: where it is, where the
// whole of it lies within that area; otherwise moved by as little as it
// takes to lie within it, its top left kept inside where it is larger.
//   frame (569, 293, 410, 370), available (0, 0, 960, 540) -> (550, 170)
//   frame (128, 169, 470, 360), available (0, 0, 1280, 1024) -> (128, 169)
QPoint PlacedWithin(const QRect& frame, const QRect& available);

class Application {
 public:
  Application(int& argc, char** argv);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The executable's file name without its extension.
  QString Title() const;
  // Replaces the icon the executable carries; call it before Initialize.
  void SetIcon(const QIcon& icon);
  // Gives the application the executable's icon (ApplicationIcon of the
  // title) unless SetIcon gave it one.
  void Initialize();

  // Builds the main window. An error while it is built is reported in the
  // error dialog; the program then has no window and ends.
  template <typename Form, typename... Args>
  void MakeMainWindow(std::unique_ptr<Form>& form, Args&&... args) {
    ReportErrors([&] { form = std::make_unique<Form>(std::forward<Args>(args)...); });
    mainForm_ = form.get();
  }

  // Shows the main window and runs the message loop until it is closed.
  int Run();

 private:
  // Shows the main window with the application icon set before it is
  // mapped, at its stored position where it fits the screen there.
  void ShowMainWindow();
  // Looked up once: a program that sets its own icon never reads the
  // executable's.
  void UseExecutableIcon();

  // HOME settled (platform::SettleHome) before the toolkit starts a thread
  // or reads it.
  struct HomeSettled {
    HomeSettled();
  } homeSettled_;
  QApplication app_;
  QWidget* mainForm_ = nullptr;
  bool iconSet_ = false;
};

}  // namespace gui
