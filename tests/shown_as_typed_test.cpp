// What a user typed, or a regional separator, or the executable's name, is
// shown as it is: the answer box's and the role boxes' tooltips show markup
// as text, look as a plain tooltip does, and read the same to a screen
// reader; window titles keep a "[*]". On the offscreen platform.
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <chrono>
#include <memory>

#include "gui/press/answer_box.h"
#include "gui/press/plain_text.h"
#include "gui/shell/application.h"
#include "gui/press/press_progress.h"

namespace {

// The tooltip that shows now, or null.
QLabel* ShownToolTip() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->inherits("QTipLabel") && widget->isVisible()) return qobject_cast<QLabel*>(widget);
  return nullptr;
}

// The text a label shows, read as the label reads it.
QString AsShown(const QLabel& label) {
  const bool rich = label.textFormat() == Qt::RichText ||
                    (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
  if (!rich) return label.text();
  QTextDocument document;
  document.setHtml(label.text());
  return document.toPlainText();
}

// Hovers the box as the window system would, so that it shows its tooltip.
QLabel* HoverToolTip(QLineEdit* box) {
  QToolTip::hideText();
  QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(box, &hover);
  QLabel* tip = nullptr;
  if (!QTest::qWaitFor([&tip] { return (tip = ShownToolTip()) != nullptr; }, 2000)) return nullptr;
  return tip;
}

}  // namespace

class ShownAsTypedTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QLineEdit> box_;

 private slots:
  void init() {
    box_ = std::make_unique<QLineEdit>();
    box_->show();
    QVERIFY(QTest::qWaitForWindowExposed(box_.get()));
  }
  void cleanup() {
    QToolTip::hideText();
    box_.reset();
  }

  void answerToolTipShowsMarkupAsText_data() {
    QTest::addColumn<QString>("hint");
    QTest::newRow("bold tags") << "Стандартная ошибка: <b>1</b>";
    QTest::newRow("an image tag loads nothing") << "от <img src=x> до 2";
    // As rich text it would read "<".
    QTest::newRow("an entity is not decoded") << "0&lt;1";
    // Collapsed into single spaces and one line as rich text.
    QTest::newRow("line breaks and runs of spaces") << "<i>a</i>  b\n   c\nd";
  }
  void answerToolTipShowsMarkupAsText() {
    QFETCH(QString, hint);
    gui::ShowAnswerMeaning(box_.get(), hint, false);
    QLabel* tip = HoverToolTip(box_.get());
    QVERIFY(tip != nullptr);
    QCOMPARE(AsShown(*tip), hint);
    QCOMPARE(box_->toolTip(), hint);
    QCOMPARE(QAccessible::queryAccessibleInterface(box_.get())->text(QAccessible::Description), hint);
  }

  void roleToolTipShowsMarkupAsText() {
    const QString role = QStringLiteral("Функция: <b>sin</b>");
    box_->setAccessibleName(role);
    box_->setToolTip(role);
    gui::ShowToolTipAsTyped(box_.get());
    QLabel* tip = HoverToolTip(box_.get());
    QVERIFY(tip != nullptr);
    QCOMPARE(AsShown(*tip), role);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box_.get());
    QCOMPARE(accessible->text(QAccessible::Name), role);
    QCOMPARE(accessible->text(QAccessible::Description), role);
  }

  // Pixel for pixel, with no line wrapped that a plain tooltip keeps whole.
  void aToolTipWithoutMarkupLooksAsAPlainOne_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("a role") << "Нижний предел интегрирования";
    QTest::newRow("a long hint of three lines")
        << "Стандартная ошибка: 0,015\nКоличество случайных величин: 10000\n"
           "Доверительный интервал 95 %: от 1,971 до 2,031, и ещё "
           "столько слов, сколько нужно для переноса";
  }
  void aToolTipWithoutMarkupLooksAsAPlainOne() {
    QFETCH(QString, text);
    QToolTip::showText(box_->mapToGlobal(QPoint(5, 5)), text, box_.get());
    QLabel* plain = nullptr;
    QVERIFY(QTest::qWaitFor([&plain] { return (plain = ShownToolTip()) != nullptr; }, 2000));
    const QImage expected = plain->grab().toImage();
    gui::ShowAnswerMeaning(box_.get(), text, false);
    QLabel* ours = HoverToolTip(box_.get());
    QVERIFY(ours != nullptr);
    QCOMPARE(ours->grab().toImage(), expected);
  }

  void titlesKeepTheirPlaceholder() {
    const QString name = QApplication::applicationName();
    QApplication::setApplicationName(QStringLiteral("quad[*]"));
    QString errorTitle;
    QTimer answer;
    answer.setInterval(5);
    connect(&answer, &QTimer::timeout, [&errorTitle] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      errorTitle = box->windowHandle()->title();
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    answer.start();
    gui::ShowErrorDialog(QStringLiteral("Division by zero"));
    answer.stop();

    auto now = std::chrono::steady_clock::time_point{};
    gui::PressProgress progress(box_.get(), [&now] { return now; });
    now += gui::PressProgress::kDelay;
    QVERIFY(progress.Progress(1, 2));
    const QString progressTitle = progress.Dialog()->windowHandle()->title();
    QApplication::setApplicationName(name);

    QCOMPARE(errorTitle, QStringLiteral("quad[*]"));
    QCOMPARE(progressTitle, QStringLiteral("quad[*]"));
  }
};

QTEST_MAIN(ShownAsTypedTest)
#include "shown_as_typed_test.moc"
