// Peak resident memory of fracquad's --check over a generated history of
// ROWS rows, each pressed again (N = 10): the history is read a row at a
// time, so that the peak stays the same whatever the file's size. Run it once
// per count:
//
//   check_memory build/release/fracquad/fracquad 10000
//   check_memory build/release/fracquad/fracquad 1000000
//
// prints the rows, the file's size, the seconds taken and the peak resident
// set of the check in KiB (from wait4). The file is written to $TMPDIR (or
// /tmp) and removed after.
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: check_memory FRACQUAD ROWS\n");
    return 2;
  }
  const char* program = argv[1];
  const long rows = std::strtol(argv[2], nullptr, 10);
  const char* folder = std::getenv("TMPDIR");
  std::string path = std::string(folder != nullptr ? folder : "/tmp") + "/check_memory_XXXXXX";
  const int descriptor = ::mkstemp(path.data());
  if (descriptor < 0) {
    std::perror("mkstemp");
    return 1;
  }
  FILE* file = ::fdopen(descriptor, "w");
  std::fputs("Время,A,B,K1,K2,M,функция,N,Количество,Зерно,Свежее зерно,Оценка\r\n", file);
  for (long i = 0; i < rows; ++i) {
    std::fprintf(file, "2026-12-21T18:30:01.000+03:00,0,1,1,0,0,cos,10,10,%ld,1,0.5\r\n", i % 4294967296L);
  }
  const long bytes = std::ftell(file);
  std::fclose(file);

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, STDOUT_FILENO);
    ::execl(program, program, "--check", path.c_str(), static_cast<char*>(nullptr));
    std::perror("execl");
    std::_Exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  ::unlink(path.c_str());
  std::printf("%ld rows, %.1f MB: --check in %.2f s, status %d, peak resident %ld KiB\n", rows, bytes / 1e6,
              seconds.count(), WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), usage.ru_maxrss);
  return 0;
}
