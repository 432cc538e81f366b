// What the GUI tests know of one program's window, so that a test written once
// drives either: the boxes in the order a press reads them, with the roles the
// window gives them, and canned presses of known kinds. Each program's header
// in this folder gives one as FormUnderTest().
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace gui_test {

// An edit box of the window.
struct FormBox {
  const char* name;   // object name
  const char* holds;  // what it holds, as a row tag
  const char* role;   // accessible name and tooltip, UTF-8
};

// The texts of a press, one per input box, in the order of
// FormDescription::inputs.
using PressTexts = QStringList;

// A press that converges or diverges, and what the answer box's tooltip then
// says of its number.
struct MeaningRow {
  const char* name;
  PressTexts texts;
  const char* hint;  // a pattern for the whole tooltip, UTF-8
  bool marked;       // the answer box marked as meaning nothing
};

struct FormDescription {
  std::vector<FormBox> inputs;  // in the order a press reads them; the keyword last
  FormBox answer;
  const char* button;

  PressTexts quick;  // done before any progress shows
  QString quickAnswer;
  PressTexts endless;      // runs for minutes unless cancelled
  PressTexts overflowing;  // overflows long after the progress dialog shows

  std::vector<MeaningRow> meanings;
  // A press that diverges, then one that reaches the error dialog, then one
  // that converges.
  PressTexts diverging;
  PressTexts failing;
  PressTexts converging;
};

}  // namespace gui_test
