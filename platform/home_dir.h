// The home folder of the user the process runs as, for the files a program
// keeps of its own (settings, the history of a run). HOME is what a login
// sets; a process started without it (a service, `env -i`, some cron jobs)
// still has a user, whose home the password database names. Without
// either there is no home, and nothing is kept: never a folder at the root
// of the file system.
//
//   HomeFolder("/home/ann", "/root")  → "/home/ann"
//   HomeFolder(unset, "/root")        → "/root"
//   HomeFolder("", "/root")           → "/root"
//   HomeFolder("relative", "/root")   → "/root"
//   HomeFolder(unset, "")             → ""
//   HomeFolder(unset, "relative")     → ""
#pragma once

#include <optional>
#include <string>

namespace platform {

// The home from HOME's value (nullopt where unset) and the password
// database's entry: the first that is an absolute path, else "".
std::string HomeFolder(const std::optional<std::string>& home, const std::string& databaseHome);

// The password database's home of the real user id (getpwuid_r), "" where
// it has none.
std::string DatabaseHome();

// The process's home: HomeFolder of its HOME and DatabaseHome.
std::string HomeFolder();

// Sets HOME to HomeFolder() where HOME names no absolute path, so that
// every later reader of HOME in the process (the toolkit's standard
// folders among them) finds the same home; with no home, HOME is unset.
// Changes the environment: call it before any thread starts.
void SettleHome();

}  // namespace platform
