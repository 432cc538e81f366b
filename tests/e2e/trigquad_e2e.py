"""trigquad from end to end on an X display, as a user works it.

    xvfb-run -a python3 trigquad_e2e.py --program build/release/trigquad/trigquad \
        --locale-dir build/release/locale [--screenshot shot.png]

Two runs: one under a locale with the decimal point, one under a comma locale
generated into --locale-dir. Each run types into the boxes at their places in
the layout, presses Button1, reads Edit3 back through the clipboard, answers
an error dialog with OK and finally ends the program with Escape on one.
Exits non-zero on the first failed check.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gui_driver import Box  # noqa: E402
from program_window import Layout, check, main  # noqa: E402

LAYOUT = Layout(
    title="Вычисление интеграла",
    dialog_title="trigquad",
    place=(569, 293, 400, 339),
    inputs={
        "N": Box(15, 238, 143, 23),  # Edit7
        "A": Box(23, 38, 175, 23),  # Edit1
        "B": Box(24, 104, 175, 23),  # Edit2
        "K": Box(40, 176, 43, 23),  # Edit6
        "M": Box(200, 176, 94, 23),  # Edit5
        "keyword": Box(104, 176, 66, 23),  # Edit4
    },
    answer=Box(240, 304, 127, 23),  # Edit3
    button=Box(240, 56, 132, 44),
)


def point_run(app, screenshot):
    # K = 0, M = 1: every summand is 1, so the estimate is B - A.
    app.press(A="1", B="3", K="0", M="1", keyword="sin", N="1000")
    check("sin with K = 0, M = 1 over [1, 3]", app.answer(), "2")
    if screenshot:
        app.screenshot(screenshot)

    # Enter in a box is not a press.
    app.fill(B="5")
    app.session.key("Return")
    check("answer after Enter in Edit2", app.answer(), "2")

    # The keyword as the label spells it matches nothing.
    app.error_then_ok(keyword="Sin")
    check("answer kept after the error", app.answer(), "2")

    # The window works as before after OK.
    app.press(keyword="ctg")
    check("ctg with K = 0, M = 1 over [1, 5]", app.answer(), "4")

    app.end_with_escape()


def comma_run(app):
    # The trigquad rules read "." beside the regional ",".
    app.press(A="0.5", B="2,5", K="0", M="1", keyword="tg", N="10")
    check("tg over [0.5, 2,5] under a comma locale", app.answer(), "2")

    app.press(A="0", B="1,5")
    check("answer written with the comma", app.answer(), "1,5")

    app.error_then_ok(A="a")
    check("answer kept after a bad limit", app.answer(), "1,5")

    app.end_with_escape()


if __name__ == "__main__":
    sys.exit(main(__doc__, LAYOUT, point_run, comma_run))
