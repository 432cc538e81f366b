#include "terminal/languages.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>
#include <cstdlib>

namespace terminal {

namespace {

// A translator kept by the application for the rest of the run; false
// where `file` could not be loaded from `folder`.
bool Install(const QString& file, const QString& folder) {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(file, folder) || !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return false;
  }
  return true;
}

}  // namespace

Language LanguageOfLocale(std::string_view name) {
  const bool russian = name.starts_with("ru") && (name.size() == 2 || name[2] == '_' || name[2] == '.' || name[2] == '@');
  return russian ? Language::Russian : Language::English;
}

Language MessagesLanguage() {
  // LANGUAGE, the languages a user prefers for messages, comes first: its
  // first entry.
  if (const char* languages = std::getenv("LANGUAGE"); languages != nullptr && *languages != '\0') {
    const std::string_view list = languages;
    return LanguageOfLocale(list.substr(0, list.find(':')));
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return LanguageOfLocale(value);
  }
  return Language::English;
}

bool InstallTranslations(Language language) {
  if (language == Language::English) return Install(QStringLiteral("mcquad_en"), QStringLiteral(":/i18n"));
  const bool ours = Install(QStringLiteral("mcquad_ru"), QStringLiteral(":/i18n"));
  // Qt's own: the command-line parser's "Usage:", "Options:" and errors.
  const bool qt = Install(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  // What Qt's own Russian lacks: the file dialog's «Папка» among them.
  const bool extra = Install(QStringLiteral("qtbase_extra_ru"), QStringLiteral(":/i18n"));
  return ours && qt && extra;
}

}  // namespace terminal
