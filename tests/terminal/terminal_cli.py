"""A program's terminal form as a script or a shell user meets it, with no
display and no X server: its answers, errors and exit statuses, standard
input, --help and --version, and Ctrl+C; output that cannot be written,
input past any bound, a history that forges lines or is no CSV.

    python3 terminal_cli.py --program build/release/fracquad/fracquad --form tests/forms/fracquad.json [--sanitized]

--sanitized: the program is built with a sanitizer, whose shadow memory no
limit on the address space leaves room for; the bounded input is then read
with no limit set.

The presses are the form description's: the quick press (answer known), the
bad one (A is no number) and the endless one (minutes unless interrupted);
and a table of presses whose integral's reference value is known.
Exits non-zero on the first failed check.
"""

import argparse
import json
import os
import resource
import signal
import subprocess
import sys
import tempfile
import time

from cli_support import Failed, check, check_that, no_display


def words(form, press):
    """NAME=TEXT for every box of a press, by the boxes' object names."""
    texts = form["presses"][press]["texts"]
    return [f"{box['name']}={texts[box['short']]}" for box in form["inputs"]]


# Presses whose reference value is known, by program: the outcome, the value
# with a bound on its distance, and how the text's line begins in Russian and
# in English (null, none: no reference).
REFERENCE_ROWS = {
    "trigquad": [
        ("closed form", "A=0 B=3.14159 K=1 M=0 function=sin N=1000",
         "closed-form", 1.9999999999964792, 1e-15, "Точное значение 2 (в замкнутом виде); фактическая ошибка ",
         "Exact value 2 (closed form); actual error "),
        ("a pole inside", "A=0 B=3 K=1 M=0 function=tg N=1000",
         "diverges", None, None,
         "Точного значения нет: интеграл расходится, полюс x\u00a0≈\u00a01,5707963267949 в промежутке интегрирования",
         "No exact value: the integral diverges, a pole x\u00a0≈\u00a01,5707963267949 in the interval of integration"),
    ],
    "fracquad": [
        ("quadrature", "A=-1 B=1 K1=1 K2=1 M=0 function=sin N=1000",
         "quadrature", 2.1195255866966117, 1e-15,
         "Точное значение 2,1195255867 (квадратура, погрешность ", "Exact value 2,1195255867 (quadrature, error "),
        ("a pole inside", "A=1 B=4 K1=1 K2=1 M=0 function=sin N=1000",
         "diverges", None, None,
         "Точного значения нет: интеграл расходится, полюс x\u00a0≈\u00a03,14159265358979 в промежутке интегрирования",
         "No exact value: the integral diverges, a pole x\u00a0≈\u00a03,14159265358979 in the interval of integration"),
        # The answer 0, and nothing summed to hold against a value.
        ("no keyword matched", "A=0 B=1 K1=1 K2=1 M=0 function=x N=10", None, None, None, "нет", "none"),
    ],
}


def run(program, *arguments, stdin=None, env=None):
    return subprocess.run([program, *arguments], input=stdin, capture_output=True, text=True,
                          env=env or no_display(), timeout=120)


# The address space a program may take where its input is held to a bound:
# far more than it needs, far less than a line or a file of the input.
MEMORY_LIMIT = 1 << 30


def limited(sanitized):
    """A preexec_fn that sets the limit on the address space, or None."""
    if sanitized:
        return None
    return lambda: resource.setrlimit(resource.RLIMIT_AS, (MEMORY_LIMIT, MEMORY_LIMIT))


def shell(command, sanitized, timeout=120):
    return subprocess.run(command, shell=True, capture_output=True, env=no_display(), timeout=timeout,
                          preexec_fn=limited(sanitized))


def history(form, rows):
    """A history of the window's CSV with these rows, each a dict of the
    typed texts by short name and the seed, fresh-seed and estimate fields
    (and "Время" where given)."""
    names = [{"keyword": "функция"}.get(box["short"], box["short"]) for box in form["inputs"]]
    header = ["Время", *names, "Зерно", "Свежее зерно", "Оценка"]
    lines = [",".join(header)]
    for row in rows:
        fields = [row.get("Время", "2026-12-21T18:30:01.000+03:00")]
        fields += [row["texts"][box["short"]] for box in form["inputs"]]
        fields += [row.get("Зерно", "42"), row.get("Свежее зерно", "1"), row.get("Оценка", "0.0")]
        lines.append(",".join('"' + f.replace('"', '""') + '"' for f in fields))
    return ("\r\n".join(lines) + "\r\n").encode("utf-8")


def check_failed_writes(program, form, scratch):
    """A write that fails is never success: on a full disk and on a closed
    standard output, in text and JSON, for a press, --stdin, --check and
    --help, status 4 and the reason on standard error."""
    quick = " ".join(words(form, "quick"))
    saved = os.path.join(scratch, "история.csv")
    with open(saved, "wb") as file:
        file.write(history(form, [{"texts": form["presses"]["quick"]["texts"]}]))
    commands = {
        "a press": f"{program} --press {quick}",
        "--stdin": f"echo '{quick}' | {program} --stdin",
        "--check": f"{program} --check '{saved}'",
        "--help": f"{program} --help",
    }
    reasons = {">/dev/full": "No space left on device", ">&-": "Bad file descriptor"}
    for what, command in commands.items():
        for output_format in ("text", "json"):
            if what == "--help" and output_format == "json":
                continue
            for redirect, reason in reasons.items():
                ran = shell(f"{command} --format={output_format} {redirect}", sanitized=True)
                check(f"{what}, {output_format}, {redirect}: status 4 and the reason",
                      (ran.returncode, ran.stderr.decode().strip().splitlines()[-1:]),
                      (4, [f"{os.path.basename(program)}: cannot write the standard output: {reason}"]))


def check_bounded_input(program, form, scratch, sanitized):
    """A line of standard input past any bound a press can use is refused by
    its number and read no further, and the next line is pressed; a history
    that is no CSV is refused after its first rows; memory stays within the
    limit whatever the input."""
    quick = " ".join(words(form, "quick"))
    answer = form["presses"]["quick"]["answer"]
    name = os.path.basename(program)
    for what, middle, last in (("a line of NULs", "head -c 300000000 /dev/zero", "printf '\\nseed=2\\n'"),
                               ("a line of digits", "head -c 300000000 /dev/zero | tr '\\0' 0", "printf '\\nseed=2\\n'"),
                               ("a last line without its newline", "head -c 300000000 /dev/zero", "true")):
        ran = shell(f"(printf 'seed=1\\n'; {middle}; {last}) | {program} --stdin {quick}", sanitized)
        pressed = 2 if last != "true" else 1
        check(f"{what}: refused by its number, the others pressed",
              (ran.returncode, ran.stdout.decode(), ran.stderr.decode()),
              (2, (answer + "\n") * pressed,
               f"{name}: line 2: longer than 65536 bytes, more than any press can use: not pressed\n"))

    garbage = os.path.join(scratch, "random.bin")
    with open(garbage, "wb") as file:
        file.write(os.urandom(3 << 20))
    for what, path in (("/dev/zero", "/dev/zero"), ("random bytes", garbage)):
        ran = shell(f"{program} --check {path}", sanitized, timeout=30)
        check_that(f"--check of {what}: refused, status 2", ran.returncode == 2 and b"Try" in ran.stderr,
                   (ran.returncode, ran.stderr[:300]))

    header_only = os.path.join(scratch, "заголовок.csv")
    with open(header_only, "wb") as file:
        file.write(history(form, []))
    ran = run(program, "--check", header_only)
    check("a header and no rows: nothing to check, status 5", (ran.returncode, ran.stdout),
          (5, ""))
    check_that("... said on standard error", "nothing to check" in ran.stderr, ran.stderr)


def check_forged_lines(program, form, scratch):
    """A field of the history that holds line breaks or escapes is printed
    escaped: one line a row, and the summary the program's own."""
    forged = os.path.join(scratch, "подделка.csv")
    with open(forged, "wb") as file:
        file.write(history(form, [{"texts": form["presses"]["quick"]["texts"],
                                   "Время": "t\n5 rows: 5 the same, 0 different, 0 not checkable\x1b[2J",
                                   "Зерно": "x\ny"}]))
    ran = run(program, "--check", forged)
    lines = ran.stdout.splitlines()
    check("the forged history's lines", (ran.returncode, len(lines), lines[-1:]),
          (3, 2, ["1 rows: 0 the same, 0 different, 1 not checkable"]))
    check_that("... its fields escaped",
               "t\\n5 rows: 5 the same, 0 different, 0 not checkable\\u001B[2J" in lines[0]
               and '"x\\ny"' in lines[0], lines[0])


def check_command_lines(program, form):
    """A command line the terminal cannot take is refused with status 2 and
    no window opened, even with no display and no platform named: the first
    line of standard error says what is wrong, with the option meant. No
    arguments at all open the window, which here finds no display."""
    name = os.path.basename(program)
    quick = words(form, "quick")
    env = {k: v for k, v in no_display().items() if k != "QT_QPA_PLATFORM"}
    rows = (
        ("a typo'd long option", ["--chek", "history.csv"], 2,
         f"{name}: unknown option '--chek'; did you mean --check?"),
        ("a long option with one dash", ["-check", "history.csv"], 2,
         f"{name}: unknown option '-check'; did you mean --check?"),
        ("a typo'd option among texts", ["--presss", *quick], 2,
         f"{name}: unknown option '--presss'; did you mean --press?"),
        ("a typo'd option with its value joined", ["--sed=5", "--press", *quick], 2,
         f"{name}: unknown option '--sed=5'; did you mean --seed?"),
        ("stray words with no option", quick[:2], 2,
         f"{name}: {' '.join(quick[:2])}: the texts of the boxes are pressed with an option; "
         f"did you mean --press {' '.join(quick[:2])}?"),
        ("a missing value", ["--check"], 2, f"{name}: Missing value after '--check'."),
        ("a window option beside the terminal's", ["-platform", "offscreen", "--press", *quick], 2,
         f"{name}: '-platform' is an option of the window, which the terminal form does not open"),
        ("-- alone", ["--"], 2, f"{name}: nothing to press: give --press with NAME=TEXT, --stdin, --check or --experiment"),
        ("-- before the texts", ["--", *quick], 0, None),
    )
    for what, arguments, status, first in rows:
        ran = run(program, *arguments, env=env)
        check(f"{what}: status and the first line of standard error",
              (ran.returncode, (ran.stderr.splitlines() or [None])[0]), (status, first))
    # No arguments: the window, which finds no display (the toolkit aborts).
    ran = run(program, env=env)
    check_that("no arguments: the window is opened, and finds no display",
               ran.returncode not in (0, 2) and "display" in ran.stderr, (ran.returncode, ran.stderr[:200]))


def check_unmatched_keyword(program, form):
    """A function box that matches no keyword answers 0 with status 0, and
    says so as the window's tooltip does: on standard error, in JSON and in
    a TSV column. (trigquad's press refuses such a box as an error.)"""
    name = os.path.basename(program)
    if name != "fracquad":
        return
    keyword_box = next(box["name"] for box in form["inputs"] if box["short"] == "keyword")
    texts = [w for w in words(form, "quick") if not w.startswith(keyword_box + "=")] + [f"{keyword_box}=tan"]
    message = "The estimate was not computed: the function box must hold sin, cos or tg."
    ran = run(program, "--press", *texts)
    check("no keyword matched: the answer, status and standard error",
          (ran.returncode, ran.stdout, ran.stderr), (0, "0\n", f"{name}: {message}\n"))
    shown = json.loads(run(program, "--format=json", "--press", *texts).stdout)
    check("... in JSON", (shown["answer"], shown["matched"], shown["message"]), ("0", False, message))
    tsv = run(program, "--format=tsv", "--press", *texts).stdout.splitlines()
    cells = dict(zip(*(row.split("\t") for row in tsv)))
    check("... in TSV", (cells["answer"], cells["matched"], cells["message"]), ("0", "0", message))
    matched = json.loads(run(program, "--format=json", "--press", *words(form, "quick")).stdout)
    check("a keyword matched, in JSON", (matched["matched"], "message" in matched), (True, False))


def check_tsv_numbers(program, form):
    """TSV writes every number with "." and the answer beside them as the
    answer box shows it, each in its named column."""
    quick = words(form, "quick")
    ran = run(program, "--format=tsv", "--show=standard-error", "--seed=3", "--press", *quick,
              env={**no_display(), "LC_ALL": "C.UTF-8"})
    plain = dict(zip(*(row.split("\t") for row in ran.stdout.splitlines())))
    ran = run(program, "--format=tsv", "--show=standard-error", "--seed=3", "--decimal-separator", ",",
              "--press", *quick)
    comma = dict(zip(*(row.split("\t") for row in ran.stdout.splitlines())))
    check("the estimate and standard error with '.', whatever the separator",
          (comma["estimate"], comma["standard_error"]), (plain["estimate"], plain["standard_error"]))
    check("the answer as the answer box shows it", comma["answer"], plain["answer"].replace(".", ","))


def check_languages(program, form):
    """The help, the messages and the text output in the messages locale's
    language: Russian under ru_RU, English under en_US and C; the answer and
    the window's error texts the same in both."""
    name = os.path.basename(program)
    quick = words(form, "quick")
    base = {k: v for k, v in no_display().items() if k not in ("LC_ALL", "LANG", "LC_MESSAGES")}
    russian = {**base, "LANG": "ru_RU.UTF-8", "LC_NUMERIC": "C.UTF-8"}
    english = {**base, "LANG": "en_US.UTF-8", "LC_NUMERIC": "C.UTF-8"}
    rows = (
        ("--help under ru_RU", russian, ["--help"], 0,
         ["Использование:", "Параметры:", "-c, --check <файл>", "Код возврата:",
          "  5    в истории только заголовок и нет строк: проверять нечего"]),
        ("--help under en_US", english, ["--help"], 0,
         ["Usage:", "Options:", "-c, --check <file>", "Exit status:",
          "  5    the history holds a header and no rows: there was nothing to check"]),
        ("a typo under ru_RU", russian, ["--chek", "x.csv"], 2,
         [f"{name}: неизвестный параметр --chek; может быть, имелся в виду --check?",
          f"Подробнее: «{name} --help»."]),
        ("a typo under en_US", english, ["--chek", "x.csv"], 2,
         [f"{name}: unknown option '--chek'; did you mean --check?"]),
        ("the text output under ru_RU", russian, ["--show=seed", "--seed=5", "--press", *quick], 0,
         ["ответ: " + form["presses"]["quick"]["answer"], "зерно: 5"]),
        ("the window's error under ru_RU", russian, ["--press", *words(form, "bad")], 1,
         ['"x" is an invalid float.']),
    )
    for what, env, arguments, status, texts in rows:
        ran = run(program, *arguments, env=env)
        said = ran.stdout + ran.stderr
        check_that(f"{what}: status {status} and {texts}",
                   ran.returncode == status and all(text in said for text in texts), (ran.returncode, said[:600]))
    # LANGUAGE's first entry before the locale.
    ran = run(program, "--help", env={**english, "LANGUAGE": "ru:en"})
    check_that("LANGUAGE=ru:en before LANG=en_US", "Использование:" in ran.stdout, ran.stdout[:200])


def check_separators(program, form):
    """A separator that cannot work is refused with a message; one that can
    still reads and writes the numbers."""
    quick = words(form, "quick")
    for value in ("ab", "", "0", "+", "e", "\t"):
        for option in ("--decimal-separator", "--thousands-separator"):
            ran = run(program, option, value, "--press", *quick)
            check_that(f"{option} {value!r}: refused, status 2",
                       ran.returncode == 2 and "separator" in ran.stderr and ran.stdout == "",
                       (ran.returncode, ran.stderr))
    ran = run(program, "--decimal-separator", ",", "--thousands-separator", "\u00a0", "--press", *quick)
    check("separators that work", (ran.returncode, ran.stdout), (0, form["presses"]["quick"]["answer"] + "\n"))


def check_fifo_interrupted(program, scratch):
    """--check of a FIFO no one writes to ends on the first Ctrl+C."""
    fifo = os.path.join(scratch, "fifo.csv")
    os.mkfifo(fifo)
    waiting = subprocess.Popen([program, "--check", fifo], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               env=no_display())
    time.sleep(1.0)
    check("--check waits for the FIFO's writer", waiting.poll(), None)
    waiting.send_signal(signal.SIGINT)
    try:
        waiting.communicate(timeout=10)
    except subprocess.TimeoutExpired:
        waiting.kill()
        waiting.communicate()
        raise Failed("the first Ctrl+C did not end --check of a FIFO")
    check("--check of a FIFO, the first Ctrl+C", waiting.returncode, 130)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True)
    parser.add_argument("--form", required=True)
    parser.add_argument("--sanitized", action="store_true")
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
    for what, line, outcome, value, bound, russian, english in REFERENCE_ROWS[name]:
        press = ["--seed", "42", "--decimal-separator", ",", "--press", *line.split()]
        shown = json.loads(run(program, "--format=json", "--show=reference", *press).stdout)
        check(f"{what}: the outcome", shown["reference_outcome"], outcome)
        if value is None:
            check(f"{what}: no value and no error", (shown["reference"], shown["reference_error"]), (None, None))
        else:
            check_that(f"{what}: the value within its bound, and an error below it",
                       abs(shown["reference"] - value) <= bound and 0 <= shown["reference_error"] < bound, shown)
        lines = run(program, "--show=reference", *press).stdout.splitlines()
        check_that(f"{what}: the text's line", len(lines) == 3 and lines[1].startswith("reference: " + english), lines)
        lines = run(program, "--show=reference", *press, env={**no_display(), "LANGUAGE": "ru"}).stdout.splitlines()
        check_that(f"{what}: the text's line in Russian",
                   len(lines) == 3 and lines[1].startswith("точное значение: " + russian), lines)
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

    with tempfile.TemporaryDirectory() as scratch:
        check_failed_writes(program, form, scratch)
        check_bounded_input(program, form, scratch, arguments.sanitized)
        check_forged_lines(program, form, scratch)
        check_separators(program, form)
        check_command_lines(program, form)
        check_unmatched_keyword(program, form)
        check_tsv_numbers(program, form)
        check_languages(program, form)
        check_fifo_interrupted(program, scratch)

    print(f"{name} terminal: passed", flush=True)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failed as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        sys.exit(1)
