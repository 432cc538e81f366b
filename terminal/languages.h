// The language of our own texts: the terminal's help, messages and text
// output, the windows beside the main one, their tooltips and hints. The
// main windows, the answer box and the error dialog are not ours to
// translate: they read the same in every locale.
//
// The language is the first of LANGUAGE's list where it is set (the
// languages a user prefers for messages), else the messages locale's, the
// first set of LC_ALL, LC_MESSAGES and LANG: Russian where it is Russian,
// English otherwise.
//
//   "ru_RU.UTF-8" -> Russian    "ru" -> Russian     "ru_UA" -> Russian
//   "en_US.UTF-8" -> English    "C.UTF-8" -> English  "" -> English
//   "rue" -> English (another language)
//
// The texts of the windows are written in Russian and those of the terminal
// in English, as each was first written; the translations each language
// needs (mcquad_en.ts, mcquad_ru.ts under translations/) are built into the
// program by lrelease.
#pragma once

#include <string_view>

namespace terminal {

enum class Language { Russian, English };

// The language of a locale's name.
Language LanguageOfLocale(std::string_view name);

// The language the environment asks for:
//   LANG=ru_RU.UTF-8 -> Russian;  LC_ALL=C.UTF-8 LANG=ru_RU.UTF-8 -> English;
//   LANGUAGE=ru:en LC_ALL=C.UTF-8 -> Russian;  LC_MESSAGES=en_US.UTF-8 LANG=ru_RU.UTF-8 -> English
Language MessagesLanguage();

// Installs into the running application the translation of our texts into
// `language`, and for Russian Qt's own (its command-line parser's texts
// among them); false where a translation could not be loaded. Call once,
// after the application object is made.
bool InstallTranslations(Language language);

}  // namespace terminal
