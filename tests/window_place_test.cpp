// Where the main window goes on the screen: its stored place where the
// whole frame fits the available area, moved onto it by as little as it
// takes where not.
#include <QPoint>
#include <QRect>
#include <QTest>

#include "gui/shell/application.h"

class WindowPlaceTest : public QObject {
  Q_OBJECT

 private slots:
  void placed_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("placed");
    QTest::newRow("fits: stays") << QRect(128, 169, 470, 360) << QRect(0, 0, 1280, 1024) << QPoint(128, 169);
    QTest::newRow("fits exactly: stays") << QRect(560, 170, 400, 370) << QRect(0, 0, 960, 540) << QPoint(560, 170);
    QTest::newRow("past the right and the bottom at scale 2")
        << QRect(569, 293, 410, 370) << QRect(0, 0, 960, 540) << QPoint(550, 170);
    QTest::newRow("under a top panel") << QRect(100, 10, 400, 300) << QRect(0, 32, 1024, 736) << QPoint(100, 32);
    QTest::newRow("on a second screen") << QRect(1900, 100, 400, 300) << QRect(1280, 0, 800, 600)
                                        << QPoint(1680, 100);
    QTest::newRow("larger than the area: its top left inside")
        << QRect(50, 50, 1000, 700) << QRect(0, 0, 800, 600) << QPoint(0, 0);
  }
  void placed() {
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, placed);
    QCOMPARE(gui::PlacedWithin(frame, available), placed);
  }
};

QTEST_APPLESS_MAIN(WindowPlaceTest)
#include "window_place_test.moc"
