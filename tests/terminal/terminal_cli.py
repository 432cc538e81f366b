"""A program's terminal form as a script or a shell user meets it, with no
display and no X server: its answers, errors and exit statuses, standard
input, --help and --version, and Ctrl+C.

    python3 terminal_cli.py --program build/release/fracquad/fracquad --form tests/forms/fracquad.json

The presses are the form description's: the quick press (answer known), the
bad one (A is no number) and the endless one (minutes unless interrupted);
and a table of presses whose integral's reference value is known.
Exits non-zero on the first failed check.
"""

import argparse
import json
import os
import signal
import subprocess
import sys
import time


class Failed(Exception):
    pass


def check(what, actual, expected):
    if actual != expected:
        raise Failed(f"{what}: expected {expected!r}, got {actual!r}")
    print(f"ok: {what}: {actual!r}", flush=True)


def check_that(what, condition, seen):
    if not condition:
        raise Failed(f"{what}: got {seen!r}")
    print(f"ok: {what}", flush=True)


def no_display():
    """The environment without any display, and with a window system that
    cannot be reached: a GUI application would abort."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update({"QT_QPA_PLATFORM": "xcb", "LC_ALL": "C.UTF-8"})
    return env


def words(form, press):
    """NAME=TEXT for every box of a press, by the boxes' object names."""
    texts = form["presses"][press]["texts"]
    return [f"{box['name']}={texts[box['short']]}" for box in form["inputs"]]


# Presses whose reference value is known, by program: the outcome, the value
# with a bound on its distance, and how the text's line begins (null, none:
# no reference).
REFERENCE_ROWS = {
    "trigquad": [
        ("closed form", "A=0 B=3.14159 K=1 M=0 function=sin N=1000",
         "closed-form", 1.9999999999964792, 1e-15, "Точное значение 2 (в замкнутом виде); фактическая ошибка "),
        ("a pole inside", "A=0 B=3 K=1 M=0 function=tg N=1000",
         "diverges", None, None,
         "Точного значения нет: интеграл расходится, полюс x\u00a0≈\u00a01,5707963267949 в промежутке интегрирования"),
    ],
    "fracquad": [
        ("quadrature", "A=-1 B=1 K1=1 K2=1 M=0 function=sin N=1000",
         "quadrature", 2.1195255866966117, 1e-15,
         "Точное значение 2,1195255867 (квадратура, погрешность "),
        ("a pole inside", "A=1 B=4 K1=1 K2=1 M=0 function=sin N=1000",
         "diverges", None, None,
         "Точного значения нет: интеграл расходится, полюс x\u00a0≈\u00a03,14159265358979 в промежутке интегрирования"),
        # The answer 0, and nothing summed to hold against a value.
        ("no keyword matched", "A=0 B=1 K1=1 K2=1 M=0 function=x N=10", None, None, None, "none"),
    ],
}


def run(program, *arguments, stdin=None, env=None):
    return subprocess.run([program, *arguments], input=stdin, capture_output=True, text=True,
                          env=env or no_display(), timeout=120)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True)
    parser.add_argument("--form", required=True)
    arguments = parser.parse_args()
    program = arguments.program
    name = os.path.basename(program)
    with open(arguments.form, encoding="utf-8") as file:
        form = json.load(file)
    quick = words(form, "quick")

    # A press with no display: the answer alone, and nothing of a window
    # system or the plotting libraries loaded.
    traced = run(program, "--press", *quick, env={**no_display(), "LD_DEBUG": "libs"})
    check("the quick press's answer", (traced.returncode, traced.stdout), (0, form["presses"]["quick"]["answer"] + "\n"))
    loaded = [line.split()[-1] for line in traced.stderr.splitlines() if "calling init:" in line]
    check_that("no platform plugin and no plotting library loaded",
               loaded and not [lib for lib in loaded if "/platforms/" in lib or "Charts" in lib or "mcquad-plots" in lib],
               [lib for lib in loaded if "Qt" in lib or "plots" in lib])

    # The window's error, as its dialog states it, on stderr; status 1.
    bad = run(program, "--press", *words(form, "bad"))
    check("a bad box", (bad.returncode, bad.stdout, bad.stderr), (1, "", '"x" is an invalid float.\n'))

    # `--` ends the options; --seed gives the same answer twice.
    seeded = [run(program, "--seed=12345", "--format", "json", "--show", "seed", "--", *words(form, "converging"))
              for _ in range(2)]
    check("a seeded press twice", seeded[0].stdout, seeded[1].stdout)
    answer = json.loads(seeded[0].stdout)
    check("the seed it reports", (answer["seed"], answer["fresh_seed"]), (12345, True))

    # What the command line gets wrong: status 2, and a pointer to --help.
    for what, wrong in (("a box of no name", ["--press", *quick, "Q=1"]),
                        ("a word that is no NAME=TEXT", ["--press", *quick, "A"]),
                        ("a seed beyond 32 bits", ["--seed", "4294967296", *quick]),
                        ("an unknown option", ["--press", "--frobnicate", *quick]),
                        ("a format of no name", ["--format", "xml", *quick]),
                        ("nothing to press", ["--seed", "1"])):
        wrongly = run(program, *wrong)
        check_that(f"{what}: status 2 and --help named", wrongly.returncode == 2 and "--help" in wrongly.stderr,
                   (wrongly.returncode, wrongly.stderr))

    # The reference value, in JSON as numbers (null where none) and in text
    # in the window's words.
    for what, line, outcome, value, bound, text in REFERENCE_ROWS[name]:
        press = ["--seed", "42", "--decimal-separator", ",", "--press", *line.split()]
        shown = json.loads(run(program, "--format=json", "--show=reference", *press).stdout)
        check(f"{what}: the outcome", shown["reference_outcome"], outcome)
        if value is None:
            check(f"{what}: no value and no error", (shown["reference"], shown["reference_error"]), (None, None))
        else:
            check_that(f"{what}: the value within its bound, and an error below it",
                       abs(shown["reference"] - value) <= bound and 0 <= shown["reference_error"] < bound, shown)
        lines = run(program, "--show=reference", *press).stdout.splitlines()
        check_that(f"{what}: the text's line", len(lines) == 3 and lines[1].startswith("reference: " + text), lines)
        tsv = run(program, "--format=tsv", "--show=all", *press).stdout.splitlines()
        cells = dict(zip(*(row.split("\t") for row in tsv)))
        check(f"{what}: the TSV's columns", (cells["reference_outcome"], cells["reference"] and float(cells["reference"])),
              (outcome or "", "" if value is None else shown["reference"]))

    helped = run(program, "--help")
    check_that("--help lists the terminal's options",
               helped.returncode == 0 and all(o in helped.stdout for o in ("--press", "--stdin", "--check", "--seed")),
               helped.stdout)
    version = run(program, "--version")
    check_that("--version", version.returncode == 0 and version.stdout.startswith(f"{name} "), version.stdout)

    # Standard input: a press a line, the arguments' texts beneath each line's.
    lines = " ".join(quick) + "\n\n# a comment\n" + " ".join(words(form, "bad")) + "\n" + "seed=7\n"
    batch = run(program, "--stdin", "--format=json", "--show=seed", stdin=lines)
    objects = [json.loads(line) for line in batch.stdout.splitlines()]
    check("lines pressed", [(o["line"], "error" in o) for o in objects], [(1, False), (4, True), (5, True)])
    first = "integer" if form["inputs"][0]["short"] == "N" else "float"
    check("a line of no box: every box empty", objects[2]["error"], f'"" is an invalid {first}.')
    check("the status of a batch with an error", batch.returncode, 1)
    with_defaults = run(program, "--stdin", "--seed", "7", *quick, stdin="seed=7\n")
    check("a line that names no box takes the arguments' texts", (with_defaults.returncode, with_defaults.stdout),
          (0, form["presses"]["quick"]["answer"] + "\n"))

    # Ctrl+C in a long press: the sum stops at its next block, nothing is
    # printed, status 130.
    endless = subprocess.Popen([program, "--press", *words(form, "endless")], stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True, env=no_display())
    time.sleep(1.0)
    check("the endless press still runs", endless.poll(), None)
    endless.send_signal(signal.SIGINT)
    try:
        out, err = endless.communicate(timeout=10)
    except subprocess.TimeoutExpired:
        endless.kill()
        raise Failed("Ctrl+C did not stop the press")
    check("Ctrl+C", (endless.returncode, out, err), (130, "", ""))

    print(f"{name} terminal: passed", flush=True)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failed as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        sys.exit(1)
