// Resident memory over a long evening of presses: the trigquad window with
// «График и сходимость» open, 2,000 presses of N = 100 clicked on Button1 as
// the window system delivers clicks, either paced (each click after the
// previous press has ended) or in a burst (all but the first 100 queued at
// once, as a held key or a restless hand queues them while presses run).
// Prints the resident set after the first 100 presses and after all 2,000,
// each once the event loop has gone idle, and the same after the heap has
// given its free pages back (malloc_trim), which tells memory still held
// from memory merely not returned.
//
//   window_memory paced|burst [presses = 2000]
//
// Run on a real display for the accessibility bridge to be there:
// scripts/window_memory.sh runs it paced and in a burst, with AT-SPI on and off.
#include <malloc.h>
#include <unistd.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "Unit1.h"
#include "core/number/number_text.h"
#include "platform/regional_settings.h"
#include "trigquad/number_rules.h"

namespace {

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Runs the event loop for `ms`, or until `done` holds.
template <typename Done>
void Spin(int ms, Done done) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms && !done()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::usleep(200);
  }
}

void Settle() {
  Spin(1000, [] { return false; });
}

// A click as the window system delivers it: queued, down then up.
void QueueClick(QPushButton* button) {
  const QPointF at = QRectF(button->rect()).center();
  const QPointF global = button->mapToGlobal(at);
  QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                      Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                      Qt::NoButton, Qt::NoModifier));
}

}  // namespace

int main(int argc, char** argv) {
  const bool burst = argc > 1 && std::strcmp(argv[1], "burst") == 0;
  const int presses = argc > 2 ? std::atoi(argv[2]) : 2000;
  const core::FormatSettings settings =
      core::GetFormatSettings(platform::HostRegionalSettings(), trigquad::kNumberRules);
  QApplication application(argc, argv);
  TForm1 form(settings);
  form.show();
  Settle();
  const auto box = [&](const char* name) { return form.findChild<QLineEdit*>(QString::fromLatin1(name)); };
  box("Edit7")->setText(QStringLiteral("100"));
  box("Edit1")->setText(QStringLiteral("0"));
  box("Edit2")->setText(QStringLiteral("3"));
  box("Edit6")->setText(QStringLiteral("2"));
  box("Edit5")->setText(QStringLiteral("1"));
  box("Edit4")->setText(QStringLiteral("sin"));
  auto* button = form.findChild<QPushButton*>(QStringLiteral("Button1"));

  // One press loads the module and makes the window; Ctrl+G opens it.
  button->click();
  for (QShortcut* shortcut : form.findChildren<QShortcut*>())
    if (shortcut->key() == QKeySequence(Qt::CTRL | Qt::Key_G)) emit shortcut->activated();
  Settle();
  QAbstractItemModel* history = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == QLatin1String("EstimateWindow") && window->isVisible())
      if (auto* table = window->findChild<QTableView*>()) history = table->model();
  if (history == nullptr) {
    std::fprintf(stderr, "window_memory: «График и сходимость» did not open\n");
    return 1;
  }
  const auto rows = [history] { return history->rowCount(); };

  const auto pressPaced = [&](int upTo) {
    while (rows() < upTo) {
      const int before = rows();
      QueueClick(button);
      Spin(10000, [&] { return rows() > before; });
      Spin(3, [] { return false; });
    }
  };
  pressPaced(100);
  Settle();
  const double after100 = ResidentMiB();
  malloc_trim(0);
  const double after100Trimmed = ResidentMiB();

  QElapsedTimer timer;
  timer.start();
  if (burst) {
    for (int i = rows(); i < presses; ++i) QueueClick(button);
    Spin(600000, [&] { return rows() >= presses; });
  } else {
    pressPaced(presses);
  }
  const double seconds = static_cast<double>(timer.elapsed()) / 1000.0;
  Settle();
  const double after = ResidentMiB();
  malloc_trim(0);
  const double afterTrimmed = ResidentMiB();
  std::printf("%s, AT-SPI %s: %d presses in %.1f s; resident after 100: %.1f MiB (%.1f trimmed), after %d: %.1f MiB "
              "(%.1f trimmed); growth %+.1f MiB (%+.1f trimmed)\n",
              burst ? "burst" : "paced", qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON") ? "on" : "off",
              rows(), seconds, after100, after100Trimmed, rows(), after, afterTrimmed, after - after100,
              afterTrimmed - after100Trimmed);
  return 0;
}
