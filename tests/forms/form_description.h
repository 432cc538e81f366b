// What the GUI tests know of one program's window, so that a test written once
// drives either: the boxes in the order a press reads them, with the roles the
// window gives them, and canned presses of known kinds. The description is
// data, tests/forms/<program>.json, which the end-to-end and screen-reader
// runs read too; a test executable is built with QUAD_FORM_JSON naming its
// program's file.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace gui_test {

// An edit box of the window.
struct FormBox {
  QString name;       // object name
  QString shortName;  // how a press names it: "A", "K1", "keyword"
  QString holds;      // what it holds, as a row tag
  QString role;       // accessible name and tooltip
};

// The texts of a press, one per input box, in the order of
// FormDescription::inputs.
using PressTexts = QStringList;

// A press that converges or diverges, and what the answer box's tooltip then
// says of its number.
struct MeaningRow {
  QString name;
  PressTexts texts;
  QString hint;  // a pattern for the whole tooltip
  bool marked;   // the answer box marked as meaning nothing
};

// An input as the estimate window's history shows it.
struct ShownInput {
  QString shortName;  // the box, as FormBox::shortName
  QString header;     // its column's header
};

// A text typed into one box of the quick press that the error dialog
// reports as typed.
struct TypedErrorRow {
  QString name;
  QString box;  // short name
  QString typed;
  QString message;  // the dialog's first line
};

// A press of the table of rows: its texts, under a name.
struct NamedPress {
  QString name;
  PressTexts texts;
};

struct FormDescription {
  QString title;             // of the window
  QString errorDialogTitle;  // of the error dialog
  std::vector<FormBox> inputs;  // in the order a press reads them; the keyword last
  FormBox answer;
  QString button;

  PressTexts quick;  // done before any progress shows
  QString quickAnswer;
  PressTexts endless;      // runs for minutes unless cancelled
  PressTexts overflowing;  // overflows long after the progress dialog shows
  PressTexts bad;          // the quick press with A no number: the error dialog at once

  std::vector<MeaningRow> meanings;
  // A press that diverges, then one that reaches the error dialog, then one
  // that converges.
  PressTexts diverging;
  PressTexts failing;
  PressTexts converging;

  // The inputs in the estimate window's order, under its headers.
  std::vector<ShownInput> shownInputs;
  // Rows of the window's own boxes for the error dialog's typed text; empty
  // where no such box ends a press.
  std::vector<TypedErrorRow> typedErrors;
  // Presses of every kind, each answered as the window answers it; empty
  // where the description has none.
  std::vector<NamedPress> rows;

  // Where the box of `shortName` stands in `inputs` (and in a PressTexts).
  qsizetype InputIndex(const QString& shortName) const;
};

// The description in `path`; a file that is missing, or lacks a field or an
// input box's text, ends the test executable with what is wrong.
FormDescription ReadFormDescription(const QString& path);

// The description of the window this executable is built for, read once.
const FormDescription& FormUnderTest();

}  // namespace gui_test
