#include "plots/ui_language.h"

#include <QCoreApplication>
#include <QString>

namespace plots {

core::Language UiLanguage() {
  // A marker the English translation renders as "en": it asks the same
  // translator that translates every other text of this window.
  const QString marker = QCoreApplication::translate("plots", "ru", "language of the window's texts: ru or en");
  return marker == QLatin1String("en") ? core::Language::kEnglish : core::Language::kRussian;
}

}  // namespace plots
