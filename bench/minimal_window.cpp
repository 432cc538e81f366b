// The least a Qt Widgets program does to show a window: the yardstick for
// the programs' startup time (scripts/startup.sh).
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Minimal window");
  window.resize(400, 300);
  window.show();
  return app.exec();
}
