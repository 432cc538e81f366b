/*
 * Finds the user's home folder and can write it back to the environment. HOME is taken when it is
 * an absolute path; otherwise the password database is asked, and a relative path from either
 * source counts as none.
 */
#include "platform/home_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace platform {
namespace {

bool Absolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

std::optional<std::string> HomeVariable() {
  const char* home = std::getenv("HOME");
  if (home == nullptr) return std::nullopt;
  return std::string(home);
}

}  // namespace

std::string HomeFolder(const std::optional<std::string>& home, const std::string& databaseHome) {
  if (home && Absolute(*home)) return *home;
  if (Absolute(databaseHome)) return databaseHome;
  return std::string();
}

std::string DatabaseHome() {
  const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // A suggestion of -1 means that the system names no limit, so 1024 bytes is only a first try.
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024);
  for (;;) {
    struct passwd entry {};
    struct passwd* found = nullptr;
    const int error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found);
    // Each ERANGE doubles the buffer until it reaches 1 MiB; from there the error ends the search
    // with "".
    if (error == ERANGE && buffer.size() < (1u << 20)) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (error != 0 || found == nullptr || found->pw_dir == nullptr) return std::string();
    // pw_dir points into the local buffer, so its text is copied out before the return.
    return std::string(found->pw_dir);
  }
}

std::string HomeFolder() {
  const std::optional<std::string> home = HomeVariable();
  // The database is asked only when HOME will not do.
  if (home && Absolute(*home)) return *home;
  return HomeFolder(home, DatabaseHome());
}

void SettleHome() {
  const std::optional<std::string> home = HomeVariable();
  if (home && Absolute(*home)) return;
  const std::string found = HomeFolder(home, DatabaseHome());
  if (found.empty()) {
    ::unsetenv("HOME");
  } else {
    ::setenv("HOME", found.c_str(), 1);
  }
}

}  // namespace platform
