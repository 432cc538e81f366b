/*
 * Runs a press order on an engine fed from name and text pairs, and turns the way it ends into a
 * PressOutcome. The program's inputs translate the engine's box names to short names, which pick
 * the texts. The report is filled only once the order returns normally; after a cancel or an error
 * it stays default-constructed.
 */
#include "gui/press/text_press.h"

#include <chrono>
#include <exception>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/sum/random_source.h"
#include "gui/press/press.h"

namespace gui {
namespace {

// The texts by box, as the press order asks for them.
class GivenTexts final : public core::BoxTexts {
 public:
  GivenTexts(const ProgramPress& program, const std::vector<std::pair<QString, QString>>& texts)
      : program_(program), texts_(texts) {}

  // Looks up the box's short name, then that name's text: {"N","1000"} answers the box listed as N
  // with "1000". The first pair wins where a name is given twice.
  std::string Text(std::string_view box) const override {
    for (const core::InputBox& input : program_.inputs) {
      if (input.box != box) continue;
      const QString name = QString::fromUtf8(input.name.data(), static_cast<qsizetype>(input.name.size()));
      for (const auto& [given, text] : texts_)
        if (given == name) return text.toStdString();
    }
    return {};
  }

 private:
  // References only, so both must outlive this object.
  const ProgramPress& program_;
  const std::vector<std::pair<QString, QString>>& texts_;
};

}  // namespace

PressOutcome PressOverTexts(const ProgramPress& program, const std::vector<std::pair<QString, QString>>& texts,
                            std::uint32_t seed, core::SumObserver* observer) {
  const auto start = std::chrono::steady_clock::now();
  PressOutcome outcome;
  const GivenTexts boxes(program, texts);
  core::RandomSource source;
  core::PressEngine engine(boxes, program.format, {seed, true}, source);
  if (observer != nullptr) engine.SetProgressObserver(observer);
  try {
    program.order(engine);
  } catch (const core::SumCancelled&) {
    // Caught ahead of the catch-all, which would turn a cancel into an error message.
    outcome.cancelled = true;
    return outcome;
  } catch (...) {
    outcome.error = QString::fromStdString(core::AsStated(core::MessageOf(std::current_exception())));
    return outcome;
  }
  std::vector<std::pair<QString, std::string>> inputs;
  for (const core::InputBox& input : program.inputs)
    inputs.emplace_back(QString::fromUtf8(input.name.data(), static_cast<qsizetype>(input.name.size())),
                        std::string(input.box));
  outcome.report = ReportOf(engine, inputs);
  outcome.report.answerText = QString::fromStdString(engine.AnswerText());
  outcome.report.trace = TraceOf(engine, program.format.rules);
  // Taken last, so the time includes building the report and the trace.
  outcome.report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return outcome;
}

}  // namespace gui
