// Program entry of trigquad: its window, or with a terminal option its
// terminal form.
#include <memory>
#include <string>
#include <string_view>

#include "Unit1.h"
#include "core/number/number_text.h"
#include "core/sum/worker_pool.h"
#include "trigquad/integrand.h"
#include "trigquad/number_rules.h"
#include "trigquad/press_steps.h"
#include "gui/shell/application.h"
#include "platform/regional_settings.h"
#include "platform/usable_cpus.h"
#include "terminal/languages.h"
#include "terminal/terminal.h"

int main(int argc, char** argv) {
  // The number format settings are read once, before anything else.
  const core::FormatSettings settings =
      core::GetFormatSettings(platform::HostRegionalSettings(), trigquad::kNumberRules);
  // A large sum takes as many threads as the process may use: told before
  // a press can make the pool.
  core::WorkerPool::SetUsableThreads(platform::UsableCpuCount());
  if (terminal::WantsTerminal(argc, argv)) {
    return terminal::Run(argc, argv,
                         {"trigquad", trigquad::kInputs, trigquad::kNumberRules,
                          [](core::PressEngine& press) { trigquad::PressButton1(press); },
                          [](std::string_view lastJoin) { return core::KeywordsInWords(trigquad::kFamily, lastJoin); }},
                         settings);
  }
  gui::Application application(argc, argv);
  // The windows beside the main one in the user's language; the main
  // window keeps its texts.
  terminal::InstallTranslations(terminal::MessagesLanguage());
  application.SetIcon(gui::ApplicationIcon(QStringLiteral("trigquad")));
  application.Initialize();
  std::unique_ptr<TForm1> Form1;
  application.MakeMainWindow(Form1, settings);
  return application.Run();
}
