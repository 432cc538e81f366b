#include "gui/application.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <cstdlib>

#include "core/errors.h"

namespace gui {

QString ErrorDialogText(const QString& message) {
  QString text = message;
  if (!text.isEmpty() && !text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
  return text + QStringLiteral("\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.");
}

void ShowErrorDialog(const QString& message) {
  QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), ErrorDialogText(message),
                  QMessageBox::Ok | QMessageBox::Cancel, QApplication::activeWindow());
  box.setObjectName(QStringLiteral("ErrorDialog"));
  // The same words in every locale, whatever Qt's translations say.
  box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancel"));
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Cancel);
  // Escape and the close box report the escape button, Cancel.
  if (box.exec() != QMessageBox::Ok) std::_Exit(0);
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

QIcon ApplicationIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128, 256}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal unit = size / 16.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xF5, 0xF5, 0xF0));
    painter.drawRoundedRect(QRectF(0.5 * unit, 0.5 * unit, 15 * unit, 15 * unit), 2 * unit, 2 * unit);
    // The samples.
    painter.setBrush(QColor(0x2E, 0x7D, 0x32));
    const qreal dots[][2] = {{9, 11}, {11, 7}, {13, 10}, {10, 4.5}, {12.5, 13}};
    for (const auto& dot : dots) painter.drawEllipse(QPointF(dot[0] * unit, dot[1] * unit), 0.9 * unit, 0.9 * unit);
    // The integral sign.
    QPainterPath sign;
    sign.moveTo(7.5 * unit, 2.5 * unit);
    sign.cubicTo(5.5 * unit, 1.5 * unit, 5.5 * unit, 4 * unit, 5.5 * unit, 8 * unit);
    sign.cubicTo(5.5 * unit, 12 * unit, 5.5 * unit, 14.5 * unit, 3 * unit, 13.5 * unit);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x1A, 0x23, 0x7E), 1.4 * unit, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(sign);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

Application::Application(int& argc, char** argv) : app_(argc, argv) {
  QApplication::setApplicationName(Title());
  QApplication::setFont(DefaultFont());
  // Stands in for the icon the executable carries.
  QApplication::setWindowIcon(ApplicationIcon());
}

QString Application::Title() const {
  return QFileInfo(QApplication::applicationFilePath()).completeBaseName();
}

void Application::SetIcon(const QIcon& icon) { QApplication::setWindowIcon(icon); }

void Application::Initialize() {
  // Closing the main window ends the program.
  QApplication::setQuitOnLastWindowClosed(true);
}

int Application::Run() {
  if (mainForm_ == nullptr) return 0;
  mainForm_->show();
  return QApplication::exec();
}

}  // namespace gui
