#include "gui/press/plain_text.h"

#include <QEvent>
#include <QHelpEvent>
#include <QObject>
#include <QRect>
#include <QToolTip>

namespace gui {

namespace {

const QString kToolTipFilterName = QStringLiteral("plainToolTip");

// Shows the tooltip in the widget's stead, as its own event handler would
// but escaped.
class PlainToolTipFilter final : public QObject {
 public:
  explicit PlainToolTipFilter(QWidget* widget) : QObject(widget) { setObjectName(kToolTipFilterName); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->toolTip().isEmpty()) return false;
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), PlainToolTip(widget->toolTip()), widget,
                       QRect(), widget->toolTipDuration());
    return true;
  }
};

}  // namespace

QString PlainToolTip(const QString& text) {
  if (text.isEmpty()) return text;
  // "pre", not "pre-wrap": a rich-text tooltip wraps its lines at a width of
  // Qt's choosing, a plain one never does.
  return QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

void ShowToolTipAsTyped(QWidget* widget) {
  if (widget->findChild<QObject*>(kToolTipFilterName, Qt::FindDirectChildrenOnly) != nullptr) return;
  widget->installEventFilter(new PlainToolTipFilter(widget));
}

QString PlainWindowTitle(const QString& text) {
  QString title = text;
  return title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

}  // namespace gui
