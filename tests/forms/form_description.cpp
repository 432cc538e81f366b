/*
 * Turns a window's JSON description into the FormDescription that the GUI tests work from.
 * FormUnderTest reads the file once through ReadFormDescription, which walks the JSON tree with a
 * DescriptionReader and copies each part into the result. The input boxes have to be read before
 * anything that refers to them, because presses, shown inputs and typed errors are checked against
 * their short names. No error is handed back to the caller: whatever is missing, of the wrong type
 * or unknown ends the process through qFatal, with the path in the message.
 */
#include "form_description.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QSet>
#include <QtGlobal>
#include <utility>

namespace gui_test {

namespace {

// Reads one file; every lookup fails loudly, since a description that reads
// as empty would let the tests that use it pass on nothing.
class DescriptionReader {
 public:
  explicit DescriptionReader(QString path) : path_(std::move(path)) {}

  QJsonObject Root() const {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) Fail(QStringLiteral("cannot be read: %1").arg(file.errorString()));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
      Fail(QStringLiteral("is no JSON at offset %1: %2").arg(error.offset).arg(error.errorString()));
    // An array at the top level is valid JSON too, but has no fields to look up.
    if (!document.isObject()) Fail(QStringLiteral("holds no object"));
    return document.object();
  }

  // The field `key` of `object`, which must be of `type`.
  QJsonValue Field(const QJsonObject& object, const char* key, QJsonValue::Type type) const {
    const QJsonValue value = object.value(QLatin1String(key));
    // A missing key reads as undefined, which is distinct from null; a field set to null is
    // therefore reported as being of another kind.
    if (value.isUndefined()) Fail(QStringLiteral("has no \"%1\"").arg(QLatin1String(key)));
    if (value.type() != type) Fail(QStringLiteral("has \"%1\" of another kind").arg(QLatin1String(key)));
    return value;
  }

  // The type is checked before the conversion, because toString() on a number or null would
  // quietly give an empty string. The three readers below rely on Field in the same way.
  QString Text(const QJsonObject& object, const char* key) const {
    return Field(object, key, QJsonValue::String).toString();
  }
  QJsonObject Object(const QJsonObject& object, const char* key) const {
    return Field(object, key, QJsonValue::Object).toObject();
  }
  QJsonArray Array(const QJsonObject& object, const char* key) const {
    return Field(object, key, QJsonValue::Array).toArray();
  }
  bool Flag(const QJsonObject& object, const char* key) const { return Field(object, key, QJsonValue::Bool).toBool(); }

  FormBox Box(const QJsonObject& object) const {
    // The order must match FormBox's members: all four are strings, so a swap would still compile.
    return {Text(object, "name"), Text(object, "short"), Text(object, "holds"), Text(object, "role")};
  }

  // A press's texts, given by short name, put in read order: every input box
  // must have one, and no other name may appear.
  PressTexts Texts(const QJsonObject& press, const std::vector<FormBox>& inputs) const {
    const QJsonObject texts = Object(press, "texts");
    PressTexts ordered;
    QSet<QString> known;
    // Walks the boxes and not the JSON object, which iterates by sorted key and would lose the
    // read order.
    for (const FormBox& box : inputs) {
      known.insert(box.shortName);
      const QJsonValue text = texts.value(box.shortName);
      // Covers a missing text and one of another type, so a number has to be written in quotes.
      if (!text.isString()) Fail(QStringLiteral("a press gives no text for %1").arg(box.shortName));
      ordered << text.toString();
    }
    // The second pass catches what the first cannot: a name in the press that belongs to no box,
    // such as a misspelt one.
    for (auto it = texts.begin(); it != texts.end(); ++it)
      if (!known.contains(it.key())) Fail(QStringLiteral("a press names no input box: %1").arg(it.key()));
    return ordered;
  }

  // The short name under `key`, which must be an input box's.
  QString InputName(const QJsonObject& object, const char* key, const std::vector<FormBox>& inputs) const {
    const QString name = Text(object, key);
    for (const FormBox& box : inputs)
      if (box.shortName == name) return name;
    Fail(QStringLiteral("names no input box: %1").arg(name));
  }

 private:
  // Being noreturn, it lets the callers go on without a return or a further check. The texts
  // passed in start with a verb because the path is put before them.
  [[noreturn]] void Fail(const QString& what) const {
    qFatal("form description %s %s", qUtf8Printable(path_), qUtf8Printable(what));
  }

  QString path_;
};

}  // namespace

FormDescription ReadFormDescription(const QString& path) {
  const DescriptionReader read(path);
  const QJsonObject root = read.Root();
  FormDescription form;
  form.title = read.Text(root, "title");
  form.errorDialogTitle = read.Text(root, "errorDialogTitle");
  // An entry that is no object converts to an empty one, and Box then fails on its missing name.
  for (const QJsonValue box : read.Array(root, "inputs")) form.inputs.push_back(read.Box(box.toObject()));
  form.answer = read.Box(read.Object(root, "answer"));
  form.button = read.Text(root, "button");

  const QJsonObject presses = read.Object(root, "presses");
  // Captures form by reference and reads form.inputs at each call, so it must not be used before
  // the inputs are filled.
  const auto texts = [&](const char* kind) { return read.Texts(read.Object(presses, kind), form.inputs); };
  form.quick = texts("quick");
  form.quickAnswer = read.Text(read.Object(presses, "quick"), "answer");
  form.endless = texts("endless");
  form.overflowing = texts("overflowing");
  form.diverging = texts("diverging");
  form.failing = texts("failing");
  form.converging = texts("converging");
  form.bad = texts("bad");

  QSet<QString> shown;
  for (const QJsonValue value : read.Array(read.Object(root, "estimateWindow"), "inputs")) {
    const QJsonObject input = value.toObject();
    form.shownInputs.push_back({read.InputName(input, "short", form.inputs), read.Text(input, "header")});
    shown.insert(form.shownInputs.back().shortName);
  }
  // Both sizes are needed. With six inputs, a list of six that repeats one leaves five in the set;
  // a list of seven that repeats one fills the set with six but is itself too long.
  if (static_cast<std::size_t>(shown.size()) != form.inputs.size() || form.shownInputs.size() != form.inputs.size())
    qFatal("form description %s: the estimate window must show every input box once", qUtf8Printable(path));

  for (const QJsonValue value : read.Array(read.Object(root, "typedErrors"), "rows")) {
    const QJsonObject row = value.toObject();
    form.typedErrors.push_back({read.Text(row, "name"), read.InputName(row, "box", form.inputs),
                                read.Text(row, "typed"), read.Text(row, "message")});
  }

  for (const QJsonValue value : read.Array(root, "meanings")) {
    const QJsonObject row = value.toObject();
    form.meanings.push_back(
        {read.Text(row, "name"), read.Texts(row, form.inputs), read.Text(row, "hint"), read.Flag(row, "marked")});
  }
  // The one part that may be left out, which leaves form.rows empty. If present, it must hold a
  // presses array.
  if (root.contains(QLatin1String("rows"))) {
    for (const QJsonValue value : read.Array(read.Object(root, "rows"), "presses")) {
      const QJsonObject row = value.toObject();
      form.rows.push_back({read.Text(row, "name"), read.Texts(row, form.inputs)});
    }
  }
  return form;
}

qsizetype FormDescription::InputIndex(const QString& shortName) const {
  for (std::size_t i = 0; i < inputs.size(); ++i)
    if (inputs[i].shortName == shortName) return static_cast<qsizetype>(i);
  // qFatal does not return, so no index is needed for an unknown name.
  qFatal("the form description has no input box %s", qUtf8Printable(shortName));
}

const FormDescription& FormUnderTest() {
  // Initialised at the first call and kept until the program ends, so a fixture can hold on to the
  // reference.
  static const FormDescription form = ReadFormDescription(QString::fromUtf8(QUAD_FORM_JSON));
  return form;
}

}  // namespace gui_test
