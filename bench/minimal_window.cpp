// The least a Qt Widgets program does to show a window: the yardstick for
// the programs' startup time (scripts/startup.sh).
//
//   minimal_window          an empty window
//   minimal_window --label  a window with one line of text; laying it out
//                           loads the fonts before the window is shown, as
//                           any window with text does
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Minimal window");
  window.resize(400, 300);
  if (argc > 1 && std::strcmp(argv[1], "--label") == 0) {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel("Minimal window", &window));
  }
  window.show();
  return app.exec();
}
