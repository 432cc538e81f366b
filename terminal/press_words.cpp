/*
 * Splits a typed line into words, much as a shell does, and turns words of the form NAME=TEXT into
 * texts for input boxes. SplitWords knows nothing of boxes; TakeInputWord takes one word, looks
 * its name up with FindInput and stores the text under the box's own key, whichever of its names
 * was typed.
 */
#include "terminal/press_words.h"

#include <QCoreApplication>

namespace terminal {

std::optional<QStringList> SplitWords(const QString& line, QString* error) {
  QStringList words;
  QString word;
  // Kept apart from the word's text, so that '' gives an empty word while a run of spaces gives
  // none.
  bool inWord = false;
  enum class Quote { None, Single, Double } quote = Quote::None;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    switch (quote) {
      case Quote::Single:
        if (c == QLatin1Char('\'')) quote = Quote::None;
        else word += c;
        continue;
      case Quote::Double:
        if (c == QLatin1Char('"')) {
          quote = Quote::None;
        } else if (c == QLatin1Char('\\') && i + 1 < line.size() &&
                   (line[i + 1] == QLatin1Char('"') || line[i + 1] == QLatin1Char('\\'))) {
          // Inside double quotes a backslash escapes only a quote or a backslash: "a\"b" gives
          // a"b, but "a\n" keeps its backslash.
          word += line[++i];
        } else {
          word += c;
        }
        continue;
      case Quote::None:
        break;
    }
    if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
      if (inWord) words.append(word);
      word.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    if (c == QLatin1Char('\'')) {
      quote = Quote::Single;
    } else if (c == QLatin1Char('"')) {
      quote = Quote::Double;
    } else if (c == QLatin1Char('\\') && i + 1 < line.size()) {
      // Outside quotes the next character is taken literally, even a space; a backslash that ends
      // the line stays.
      word += line[++i];
    } else {
      word += c;
    }
  }
  if (quote != Quote::None) {
    *error = QCoreApplication::translate("terminal", "a quote that does not end");
    return std::nullopt;
  }
  if (inWord) words.append(word);
  return words;
}

std::string PressTexts::Text(std::string_view box) const {
  const auto found = texts_.find(box);
  // A box never set and one set to nothing read alike.
  return found == texts_.end() ? std::string() : found->second;
}

const core::InputBox* FindInput(std::span<const core::InputBox> inputs, std::string_view name) {
  for (const core::InputBox& input : inputs) {
    // Without the emptiness test a nameless word such as "=5" would match a box that has no ASCII
    // name.
    if (name == input.box || name == input.name || (!input.asciiName.empty() && name == input.asciiName)) {
      return &input;
    }
  }
  return nullptr;
}

namespace {
QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
}  // namespace

QString InputNames(std::span<const core::InputBox> inputs) {
  QStringList names;
  for (const core::InputBox& input : inputs) {
    QString name = Utf8(input.name);
    if (!input.asciiName.empty()) name += QCoreApplication::translate("terminal", " or ") + Utf8(input.asciiName);
    names.append(QStringLiteral("%1 (%2)").arg(name, Utf8(input.box)));
  }
  return names.join(QStringLiteral(", "));
}

bool TakeInputWord(std::span<const core::InputBox> inputs, const QString& word, PressTexts& texts, QString* error) {
  // The first sign splits: "A=x=1" gives the name A and the text "x=1".
  const qsizetype equals = word.indexOf(QLatin1Char('='));
  if (equals < 0) {
    *error = QStringLiteral("\"%1\" is no NAME=TEXT").arg(word);
    return false;
  }
  const std::string name = word.left(equals).toStdString();
  const core::InputBox* input = FindInput(inputs, name);
  if (input == nullptr) {
    *error = QCoreApplication::translate("terminal", "no box is named \"%1\"; the boxes are %2").arg(word.left(equals), InputNames(inputs));
    return false;
  }
  texts.Set(input->box, word.mid(equals + 1).toStdString());
  return true;
}

}  // namespace terminal
