"""A program's --experiment from a shell, with no display: what it prints in
each format, its repetitions' CSV, a repetition's seed pressed again with
--press --seed (and every one by --check, bit for bit), its usage errors
and Ctrl+C.

    python3 experiment_cli.py --program build/release/trigquad/trigquad --form tests/forms/trigquad.json
"""

import argparse
import csv
import io
import json
import os
import signal
import subprocess
import sys
import tempfile
import time

from cli_support import Failed, check, check_that, no_display

METHODS = ["mean-value", "hit-or-miss", "stratified", "antithetic"]


def texts(form, press, **changed):
    """The press's texts by short name, with some changed."""
    return {**form["presses"][press]["texts"], **changed}


def words(form, given):
    return [f"{box['name']}={given[box['short']]}" for box in form["inputs"]]


def run(program, *arguments, env=None):
    return subprocess.run([program, *arguments], capture_output=True, text=True, env=env or no_display(), timeout=120)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True)
    parser.add_argument("--form", required=True)
    arguments = parser.parse_args()
    program = arguments.program
    name = os.path.basename(program)
    with open(arguments.form, encoding="utf-8") as file:
        form = json.load(file)
    converging = texts(form, "converging")
    experiment = ["--experiment", *words(form, converging), "--repetitions", "30", "--ladder", "100;10", "--seed", "5"]

    with tempfile.TemporaryDirectory() as directory:
        path = os.path.join(directory, "повторы.csv")
        shown = run(program, *experiment, "--format", "json", "--repetitions-csv", path)
        check("the experiment's status", (shown.returncode, shown.stderr), (0, ""))
        outcome = json.loads(shown.stdout)
        check("seed, repetitions, ladder", (outcome["seed"], outcome["repetitions"], outcome["ladder"]), (5, 30, [10, 100]))
        check("every count, every method", [sorted(k for k in s if k in METHODS) for s in outcome["steps"]],
              [sorted(METHODS)] * 2)
        last = outcome["steps"][-1]
        check_that("the mean-value method judged: coverage, RMS error, its interval",
                   last["mean-value"]["judged"] == 30 and 0 < last["mean-value"]["rms_error"] < 1 and
                   last["mean-value"]["coverage_low"] <= last["mean-value"]["coverage"] <= last["mean-value"]["coverage_high"],
                   last["mean-value"])
        check("stratified has no standard error, so no coverage",
              (last["stratified"]["mean_standard_error"], last["stratified"]["coverage"]), (None, None))
        check_that("the rules beside it", set(last["rules"]) == {"midpoint", "trapezoid", "simpson", "gauss-legendre", "sobol"},
                   last.get("rules"))

        with open(path, encoding="utf-8", newline="") as file:
            raw = file.read()
        check_that("CR LF lines", raw.count("\r\n") == 61 and "\n" not in raw.replace("\r\n", ""), raw[:200])
        rows = list(csv.DictReader(io.StringIO(raw)))
        check("a row per repetition", [(r["N"], r["Повтор"]) for r in rows][::29],
              [("10", "1"), ("10", "30"), ("100", "29")])

        # A repetition's seed, pressed at its N: its estimate.
        for row in (rows[0], rows[45]):
            pressed = run(program, "--press", *words(form, {**converging, "N": row["N"]}), "--seed", row["Зерно"],
                          "--decimal-separator", ".", "--thousands-separator", " ")
            check_that(f"--press --seed {row['Зерно']} at N = {row['N']}",
                       pressed.returncode == 0 and abs(float(pressed.stdout) - float(row["Оценка"])) <=
                       1e-13 * abs(float(row["Оценка"])), (pressed.stdout, row["Оценка"]))
        # Every repetition as a history row: --check presses it again with
        # its seed and finds the same estimate, bit for bit.
        history = os.path.join(directory, "история.csv")
        columns = ["функция" if box["short"] == "keyword" else box["short"] for box in form["inputs"]]
        with open(history, "w", encoding="utf-8", newline="") as file:
            writer = csv.writer(file, lineterminator="\r\n")
            writer.writerow([*columns, "Зерно", "Оценка"])
            for row in rows:
                given = {**converging, "N": row["N"]}
                writer.writerow([*(given[box["short"]] for box in form["inputs"]), row["Зерно"], row["Оценка"]])
        checked = run(program, "--check", history, "--format", "json")
        statuses = [json.loads(line)["status"] for line in checked.stdout.splitlines()]
        check("every repetition pressed again", (checked.returncode, statuses), (0, ["same"] * 60))

    text = run(program, *experiment, env={**no_display(), "LANGUAGE": "ru"}).stdout.splitlines()
    check_that("the text: the tab's readout for the last count, then a line a method",
               text[0].startswith("При N\u00a0=\u00a0100: среднеквадратичная ошибка") and
               [line.split("»")[0] for line in text[-3:]] ==
               ["Метод «попадание в прямоугольник", "Метод «расслоенная выборка", "Метод «антитетические пары"], text)
    text = run(program, *experiment).stdout.splitlines()
    check_that("the text in English",
               text[0].startswith("At N\u00a0=\u00a0100: root-mean-square error") and
               [line.split("”")[0] for line in text[-3:]] ==
               ["Method “hit-or-miss", "Method “stratified sampling", "Method “antithetic pairs"], text)
    tsv = run(program, *experiment, "--format=tsv").stdout.splitlines()
    check("the TSV: a header, a row per count and method", [line.split("\t")[:2] for line in tsv[1:]],
          [[N, m] for N in ("10", "100") for m in METHODS])

    diverging = json.loads(run(program, "--experiment", *words(form, texts(form, "diverging")), "--repetitions", "20",
                               "--seed", "1", "--format", "json").stdout)
    check("a pole inside: nothing to hold", (diverging["reference_outcome"], diverging["steps"][-1]["mean-value"]["coverage"]),
          ("diverges", None))

    for what, wrong in (("a ladder of no number", ["--experiment", *words(form, converging), "--ladder", "10;x"]),
                        ("a ladder with 0", ["--experiment", *words(form, converging), "--ladder", "0;10"]),
                        ("an empty ladder", ["--experiment", *words(form, converging), "--ladder", " ; "]),
                        ("no repetitions", ["--experiment", *words(form, converging), "--repetitions", "0"]),
                        ("--ladder without --experiment", ["--press", *words(form, converging), "--ladder", "10"]),
                        ("--experiment with --press", ["--experiment", "--press", *words(form, converging)])):
        wrongly = run(program, *wrong)
        check_that(f"{what}: status 2 and --help named", wrongly.returncode == 2 and "--help" in wrongly.stderr,
                   (wrongly.returncode, wrongly.stderr))
    # The reason in the terminal's language.
    for language, reason in (("en", '"x" in the ladder is no whole number'), ("ru", "«x» в лестнице — не целое число")):
        wrongly = run(program, "--experiment", *words(form, converging), "--ladder", "10;x",
                      env={**no_display(), "LANGUAGE": language})
        check_that(f"the ladder's reason in {language}", reason in wrongly.stderr, wrongly.stderr)
    bad = run(program, "--experiment", *words(form, texts(form, "bad")))
    check("a press that ends with an error", (bad.returncode, bad.stdout, bad.stderr), (1, "", '"x" is an invalid float.\n'))

    helped = run(program, "--help").stdout
    check_that("--help lists the experiment's options",
               all(o in helped for o in ("--experiment", "--repetitions <M>", "--ladder", "--repetitions-csv")), helped)

    # Ctrl+C: what is done printed and written, status 130.
    with tempfile.TemporaryDirectory() as directory:
        path = os.path.join(directory, "повторы.csv")
        long = subprocess.Popen([program, "--experiment", *words(form, {**converging, "N": "100"}), "--repetitions",
                                 "1000", "--ladder", "10;100000000", "--seed", "3", "--format", "json",
                                 "--repetitions-csv", path],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=no_display())
        time.sleep(1.5)
        check("the long experiment still runs", long.poll(), None)
        long.send_signal(signal.SIGINT)
        try:
            out, err = long.communicate(timeout=20)
        except subprocess.TimeoutExpired:
            long.kill()
            raise Failed("Ctrl+C did not stop the experiment")
        check("Ctrl+C: status 130", (long.returncode, err), (130, ""))
        cut = json.loads(out)
        check_that("what was done printed", cut["cancelled"] and cut["steps"][0]["mean-value"]["repetitions"] == 1000 and
                   cut["steps"][1]["mean-value"]["repetitions"] < 1000, cut)
        with open(path, encoding="utf-8", newline="") as file:
            written = file.read().count("\r\n") - 1
        check("and written", written, 1000 + cut["steps"][1]["mean-value"]["repetitions"])

    print(f"{name} --experiment: passed", flush=True)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failed as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        sys.exit(1)
