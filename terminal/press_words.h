// The words of a press as the terminal takes them, from its arguments or a
// line of standard input: NAME=TEXT, NAME being a box's object name, its
// short name or its ASCII name, and on a line also seed=S.
//
// A line is split into words at blanks as a shell would split it: '…' keeps
// everything inside as it is, "…" everything but \" and \\, and a backslash
// outside quotes keeps the next character.
//
//   A=0 B=1 'функция=sin'          -> {"A=0", "B=1", "функция=sin"}
//   function="tg " N=10            -> {"function=tg ", "N=10"}
//   A=\ 1                          -> {"A= 1"}
//   A='1                           -> error: a quote that does not end
#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/press/press_engine.h"

namespace terminal {

// The words of `line`, or the reason there are none (set in `error`).
std::optional<QStringList> SplitWords(const QString& line, QString* error);

// The texts of a press's boxes by object name; a box not named has the text
// an untouched box has, none.
class PressTexts final : public core::BoxTexts {
 public:
  std::string Text(std::string_view box) const override;
  void Set(std::string_view box, std::string text) { texts_[std::string(box)] = std::move(text); }
  const std::map<std::string, std::string, std::less<>>& Texts() const { return texts_; }

 private:
  std::map<std::string, std::string, std::less<>> texts_;
};

// The box a name stands for: its object name, short name or ASCII name.
const core::InputBox* FindInput(std::span<const core::InputBox> inputs, std::string_view name);

// "A (Edit1), B (Edit2), …, функция or function (Edit6), N (Edit7)".
QString InputNames(std::span<const core::InputBox> inputs);

// Puts the word's text into `texts`; false, with the reason in `error`,
// for a word that is no NAME=TEXT of these inputs.
bool TakeInputWord(std::span<const core::InputBox> inputs, const QString& word, PressTexts& texts, QString* error);

}  // namespace terminal
