"""fracquad end to end: the real executable on an X display (run it under
`xvfb-run -a`), typed into and clicked at the layout's positions.

    fracquad_e2e.py --program build/release/fracquad/fracquad \
        --locale-dir build/release/locale --form tests/forms/fracquad.json \
        --layout fracquad/Unit1.ui [--screenshot shot.png]

First run: the "." separator. Known answers, an estimate, an error dialog
answered with OK (the window goes on), then one answered with Escape (the
program ends with exit code 0). Second run: a comma locale generated into
--locale-dir, where "0,5" is read and the answer is written with ",".
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from program_window import check, check_that, main  # noqa: E402


def point_run(app, screenshot, _scratch):
    app.press(A="0", B="1", K1="1", K2="1", M="1", keyword="Sin", N="100")
    check("a keyword in capitals gives 0", app.answer(), "0")
    app.check_terminal_agrees("a keyword in capitals")

    # Every t is 0, so every summand is 0; B < A gives the zero a sign.
    app.press(A="1", B="0", K1="1", K2="0", M="0", keyword="tg", N="100")
    check("tg at t = 0 over [1, 0] gives -0", app.answer(), "-0")
    app.check_terminal_agrees("tg at t = 0 over [1, 0]")

    app.press(A="0", B="1", K1="1", K2="0", M="1", keyword="cos", N="10000")
    estimate = app.answer()
    check_that("x / cos(1) over [0, 1]", abs(float(estimate) - 0.5 / math.cos(1.0)) <= 0.03, estimate)
    if screenshot:
        app.screenshot(screenshot)

    # An empty A: the dialog reports it; OK returns to the window as it
    # was, answer included.
    app.error_then_ok(A="")
    check("the answer is left as it was", app.answer(), estimate)
    app.check_terminal_fails("an empty A")

    # The window still computes; then an error ended with Escape.
    app.press(A="0", B="1", K1="1", K2="1", M="1", keyword="tan", N="0")
    check("an unknown keyword gives 0 after OK", app.answer(), "0")
    app.end_with_escape(N="x")


def comma_run(app):
    app.press(A="0", B="1", K1="0,5", K2="0", M="1", keyword="cos", N="10000")
    got = app.answer()
    check_that("the answer is written with ','", "," in got and "." not in got, got)
    check_that("0,5x / cos(1) over [0, 1]", abs(float(got.replace(",", ".")) - 0.25 / math.cos(1.0)) <= 0.03, got)

    app.press(A="0,5", B="0,5", K1="1", K2="0", M="0", keyword="cos", N="10")
    check("a point interval", app.answer(), "0")
    app.check_terminal_agrees("a point interval under a comma locale")

    # "." is no decimal separator here.
    app.end_with_escape(A="0.5")


if __name__ == "__main__":
    sys.exit(main(__doc__, point_run, comma_run))
