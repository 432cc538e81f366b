// Program entry of trigquad.
#include <memory>

#include "Unit1.h"
#include "core/number_text.h"
#include "core/worker_pool.h"
#include "trigquad/number_rules.h"
#include "gui/application.h"
#include "platform/regional_settings.h"
#include "platform/usable_cpus.h"

int main(int argc, char** argv) {
  // The number format settings are read once, before anything else.
  const core::FormatSettings settings =
      core::GetFormatSettings(platform::HostRegionalSettings(), trigquad::kNumberRules);
  // A large sum takes as many threads as the process may use: told before
  // a press can make the pool.
  core::WorkerPool::SetUsableThreads(platform::UsableCpuCount());
  gui::Application application(argc, argv);
  application.SetIcon(gui::ApplicationIcon(QStringLiteral("trigquad")));
  application.Initialize();
  std::unique_ptr<TForm1> Form1;
  application.MakeMainWindow(Form1, settings);
  return application.Run();
}
