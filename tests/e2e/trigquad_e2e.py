"""trigquad from end to end on an X display, as a user works it.

    xvfb-run -a python3 trigquad_e2e.py --program build/release/trigquad/trigquad \
        --locale-dir build/release/locale --form tests/forms/trigquad.json \
        --layout trigquad/Unit1.ui [--screenshot shot.png]

Two runs: one under a locale with the decimal point, one under a comma locale
generated into --locale-dir. Each run types into the boxes at their places in
the layout, presses Button1, reads Edit3 back through the clipboard, answers
an error dialog with OK and finally ends the program with Escape on one. The
first also opens «График и сходимость» with Ctrl+G after a press and saves
its plots as PNG files.
Exits non-zero on the first failed check.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from program_window import check, main  # noqa: E402


def point_run(app, screenshot, scratch):
    # A press with a curve to draw, plotted and saved.
    app.press(A="0", B="3.14159", K="1", M="0", keyword="sin", N="1000")
    app.save_plots(os.path.join(scratch, "plot.png"))

    # K = 0, M = 1: every summand is 1, so the estimate is B - A.
    app.press(A="1", B="3", K="0", M="1", keyword="sin", N="1000")
    check("sin with K = 0, M = 1 over [1, 3]", app.answer(), "2")
    app.check_terminal_agrees("sin with K = 0, M = 1 over [1, 3]")
    if screenshot:
        app.screenshot(screenshot)

    # Enter in a box is not a press.
    app.fill(B="5")
    app.session.key("Return")
    check("answer after Enter in Edit2", app.answer(), "2")

    # The keyword as the label spells it matches nothing.
    app.error_then_ok(keyword="Sin")
    check("answer kept after the error", app.answer(), "2")
    app.check_terminal_fails("the keyword Sin")

    # The window works as before after OK.
    app.press(keyword="ctg")
    check("ctg with K = 0, M = 1 over [1, 5]", app.answer(), "4")

    app.end_with_escape()


def comma_run(app):
    # The trigquad rules read "." beside the regional ",".
    app.press(A="0.5", B="2,5", K="0", M="1", keyword="tg", N="10")
    check("tg over [0.5, 2,5] under a comma locale", app.answer(), "2")
    app.check_terminal_agrees("tg over [0.5, 2,5] under a comma locale")

    app.press(A="0", B="1,5")
    check("answer written with the comma", app.answer(), "1,5")
    app.check_terminal_agrees("an answer written with the comma")

    app.error_then_ok(A="a")
    check("answer kept after a bad limit", app.answer(), "1,5")

    app.end_with_escape()


if __name__ == "__main__":
    sys.exit(main(__doc__, point_run, comma_run))
