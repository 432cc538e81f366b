// The terminal form of a program: the same press as its window's button,
// from the command line or standard input, with no display, and the check of
// a history the window saved. It makes a QCoreApplication only: no window
// system is asked for, and nothing of the plotting module is loaded.
//
//   fracquad --press A=0 B=1 K1=1 K2=0 M=0 function=cos N=1000   -> "0,5002…" (decimal ",")
//   fracquad --press A=x …                -> stderr "\"x\" is an invalid float.", status 1
//   fracquad --press … function=tan      -> "0", stderr "fracquad: The estimate was not computed: …", status 0
//   fracquad --chek история.csv           -> stderr "fracquad: unknown option '--chek'; did you mean --check?", status 2
//   fracquad A=0 B=1                      -> stderr "fracquad: A=0 B=1: … did you mean --press A=0 B=1?", status 2
//   echo 'A=0 B=1 … N=10' | fracquad --stdin --format=json
//   fracquad --check история.csv          -> a line per row; status 0 when every row agrees
//   fracquad --press … >/dev/full         -> stderr "fracquad: cannot write the standard output: No space left on device", status 4
//   fracquad --check header-only.csv      -> stderr "… there was nothing to check", status 5
//
// The exit statuses (the man pages list them):
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/number/number_text.h"
#include "core/press/press_engine.h"

namespace terminal {

inline constexpr int kExitOk = 0;
// A press ended with the error its window would have reported.
inline constexpr int kExitPressError = 1;
// The command line, a line of standard input or the history file is wrong.
inline constexpr int kExitUsage = 2;
// A row of the history gives another answer, or cannot be pressed again.
inline constexpr int kExitCheckFailed = 3;
// Standard output could not be written (a full disk, a closed descriptor):
// what was asked for is not all there.
inline constexpr int kExitOutputFailed = 4;
// The history has its header and no row: there was nothing to check.
inline constexpr int kExitNothingToCheck = 5;
// Interrupted (Ctrl+C): 128 + SIGINT.
inline constexpr int kExitInterrupted = 130;

// What the terminal needs to know of a program.
struct Program {
  std::string_view name;  // "fracquad"
  // Its input boxes in the window's order, as its history's header names them.
  std::span<const core::InputBox> inputs;
  core::NumberRules rules;
  // The steps of its button's press, as its window runs them.
  std::function<void(core::PressEngine&)> pressButton;
  // Its keywords in a list, the last after `lastJoin`: "sin, cos or tg".
  std::function<std::string(std::string_view lastJoin)> keywordsJoined;
};

// Whether the command line is the terminal's rather than the window's: it
// holds anything but the toolkit's own window options ("-platform
// offscreen", "-reverse"). No arguments open the window, as they always
// did; a typo'd option or a stray word is the terminal's to refuse, so that
// no window opens for it and no display is needed.
bool WantsTerminal(int argc, char** argv);

// Runs the terminal form; the exit status. `settings` are the window's, read
// at start-up from the environment.
int Run(int argc, char** argv, const Program& program, const core::FormatSettings& settings);

}  // namespace terminal
