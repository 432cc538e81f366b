// The presses of the parameter strip, one at a time on a thread of their
// own: the latest asked for wins. Asking while a press runs cancels it (at
// its next block, through the sum's observer) and a press still waiting is
// replaced, so no press queues behind another; what a press ends with is
// handed over on the GUI thread only if it is still the latest asked for,
// with its reference value computed on the same thread.
//
//   Ask(t1); Ask(t2); Ask(t3)   -> t1 cancelled or dropped, t2 replaced, Pressed(t3's outcome) once
//   Ask(t1), ends, Pressed(t1)  -> Ask(t2): t2 runs
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "gui/press/press_report.h"
#include "gui/shell/press_viewer.h"

namespace plots {

class StripPresser final : public QObject {
  Q_OBJECT

 public:
  using Texts = std::vector<std::pair<QString, QString>>;

  StripPresser(decltype(gui::ViewerPress::run) run, QObject* parent = nullptr);
  // Cancels the press running and waits for it.
  ~StripPresser() override;
  StripPresser(const StripPresser&) = delete;
  StripPresser& operator=(const StripPresser&) = delete;

  void Ask(Texts texts, std::uint32_t seed);

  // Neither running nor waiting, and nothing yet to hand over.
  bool Idle() const;
  // The most presses that ever ran at once: 1 where they kept in turn.
  int MostAtOnce() const { return mostAtOnce_.load(); }

 signals:
  // The latest press's outcome (not a cancelled one), on the GUI thread.
  void Pressed(const gui::PressOutcome& outcome);

 private:
  struct Asked {
    Texts texts;
    std::uint32_t seed = 0;
    std::uint64_t serial = 0;
  };
  void Work();
  // On the GUI thread: the presses ended since, the latest's outcome shown.
  Q_INVOKABLE void HandOver();

  decltype(gui::ViewerPress::run) run_;
  mutable std::mutex mutex_;
  std::condition_variable woken_;
  std::optional<Asked> waiting_;
  // Ended, by serial, for the GUI thread to take.
  std::vector<std::pair<std::uint64_t, gui::PressOutcome>> finished_;
  bool stopping_ = false;
  bool running_ = false;
  // Asked, not yet handed over or dropped.
  int unsettled_ = 0;
  std::atomic<std::uint64_t> latest_ = 0;
  std::atomic<int> atOnce_ = 0;
  std::atomic<int> mostAtOnce_ = 0;
  std::thread thread_;
};

}  // namespace plots
