// The language the window beside the main one shows its texts in, as the
// core's readouts are asked to write them: the language of the translation
// installed for our window texts, Russian where none is installed (the
// window's texts are written in Russian).
//   no translation, or the Russian one -> core::Language::kRussian
//   mcquad_en installed                -> core::Language::kEnglish
#pragma once

#include "core/readout/language.h"

namespace plots {

core::Language UiLanguage();

}  // namespace plots
