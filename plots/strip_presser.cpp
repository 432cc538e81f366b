#include "plots/strip_presser.h"

#include <QMetaObject>
#include <algorithm>

#include "core/sum/sum_control.h"

namespace plots {
namespace {

// Stops a press's sum at its next block once a newer press is asked for.
class WhileLatest final : public core::SumObserver {
 public:
  WhileLatest(const std::atomic<std::uint64_t>& latest, std::uint64_t serial) : latest_(latest), serial_(serial) {}
  bool Progress(std::int64_t /*done*/, std::int64_t /*total*/) override { return latest_.load() == serial_; }
  // Read from whichever thread adds: an atomic alone.
  core::Hearing Hears() const override { return core::Hearing::kEachBlockAnyThread; }

 private:
  const std::atomic<std::uint64_t>& latest_;
  std::uint64_t serial_;
};

}  // namespace

StripPresser::StripPresser(decltype(gui::ViewerPress::run) run, QObject* parent)
    : QObject(parent), run_(std::move(run)) {}

StripPresser::~StripPresser() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    waiting_.reset();
  }
  ++latest_;
  woken_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void StripPresser::Ask(Texts texts, std::uint32_t seed) {
  // Copies of their own: a text shared with a field would be let go on the
  // press's thread while the field's thread frees it.
  for (auto& [name, text] : texts) {
    name = QString(name.constData(), name.size());
    text = QString(text.constData(), text.size());
  }
  {
    const std::lock_guard lock(mutex_);
    if (waiting_) --unsettled_;
    ++unsettled_;
    waiting_ = Asked{std::move(texts), seed, ++latest_};
    if (!thread_.joinable()) thread_ = std::thread([this] { Work(); });
  }
  woken_.notify_all();
}

bool StripPresser::Idle() const {
  const std::lock_guard lock(mutex_);
  return unsettled_ == 0;
}

void StripPresser::Work() {
  for (;;) {
    Asked asked;
    {
      std::unique_lock lock(mutex_);
      woken_.wait(lock, [this] { return stopping_ || waiting_.has_value(); });
      if (stopping_) return;
      asked = std::move(*waiting_);
      waiting_.reset();
      running_ = true;
    }
    mostAtOnce_.store(std::max(mostAtOnce_.load(), ++atOnce_));
    WhileLatest observer(latest_, asked.serial);
    gui::PressOutcome outcome = run_(asked.texts, asked.seed, &observer);
    // The reference value here too, while still the latest: the step is
    // then drawn once, with it, not again when it comes.
    if (outcome.report.trace && outcome.report.trace->reference && latest_.load() == asked.serial)
      outcome.report.reference = outcome.report.trace->reference();
    --atOnce_;
    {
      // Left in the mailbox, under the lock the GUI thread takes it with;
      // the call that tells it carries nothing of ours.
      const std::lock_guard lock(mutex_);
      running_ = false;
      if (stopping_) return;
      finished_.emplace_back(asked.serial, std::move(outcome));
    }
    QMetaObject::invokeMethod(this, "HandOver", Qt::QueuedConnection);
  }
}

void StripPresser::HandOver() {
  std::vector<std::pair<std::uint64_t, gui::PressOutcome>> finished;
  {
    const std::lock_guard lock(mutex_);
    finished.swap(finished_);
    unsettled_ -= static_cast<int>(finished.size());
  }
  // Checked again here: a newer press asked for meanwhile drops it.
  for (const auto& [serial, outcome] : finished)
    if (serial == latest_.load() && !outcome.cancelled) emit Pressed(outcome);
}

}  // namespace plots
