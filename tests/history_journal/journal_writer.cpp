// A run that keeps its history in a journal and is then killed: appends
// presses to a journal in the folder given, printing the count after each
// row, until it has appended `rows` of them (0: without end); then prints
// "done" and waits, holding its journal, to be killed.
//
//   journal_writer <folder> <rows>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>
#include <cstdlib>

#include "plots/history_journal.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: journal_writer <folder> <rows>\n");
    return 2;
  }
  const long rows = std::strtol(argv[2], nullptr, 10);
  plots::HistoryJournal journal(QString::fromLocal8Bit(argv[1]));
  // Each row says which process wrote it, in a field of its own.
  const QString writer = QStringLiteral("p") + QString::number(QCoreApplication::applicationPid());
  for (long i = 1; rows == 0 || i <= rows; ++i) {
    gui::PressReport r;
    r.inputs = {{"A", "0"}, {"B", "1"}, {"функция", writer}, {"N", "100"}};
    r.numbers = {{"A", 0.0}, {"B", 1.0}, {"N", 100.0}};
    r.summary.N = 100;
    r.summary.seed = static_cast<std::uint32_t>(i);
    r.summary.estimate = 0.5 * static_cast<double>(i);
    r.summary.standardError = 0.125L;
    r.finished = QDateTime::currentDateTime();
    r.seconds = 0.001;
    if (!journal.Append(r)) return 1;
    std::printf("%ld\n", i);
    std::fflush(stdout);
  }
  std::printf("done\n");
  std::fflush(stdout);
  for (;;) ::pause();
}
