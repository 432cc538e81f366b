// The language a readout writes its words in. The core knows no locale:
// whoever shows a text passes the language of the window or terminal that
// shows it; every readout writes Russian where none is passed.
//   PressReadout(facts, settings)                     -> "Оценка 0,9275; …"
//   PressReadout(facts, settings, Language::kEnglish) -> "Estimate 0.9275; …"
#pragma once

namespace core {

enum class Language { kRussian, kEnglish };

}  // namespace core
