"""fracquad end to end: the real executable on an X display (run it under
`xvfb-run -a`), typed into and clicked at the layout's positions.

    fracquad_e2e.py --program build/release/fracquad/fracquad \
        --locale-dir build/release/locale [--screenshot shot.png]

First run: the "." separator. Known answers, an estimate, an error dialog
answered with OK (the window goes on), then one answered with Escape (the
program ends with exit code 0). Second run: a comma locale generated into
--locale-dir, where "0,5" is read and the answer is written with ",".
"""

import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gui_driver import Box, DriverError, Session, comma_locale  # noqa: E402

BOXES = {
    "Edit1": Box(28, 29, 188, 23),  # A
    "Edit2": Box(28, 88, 188, 23),  # B
    "Edit3": Box(120, 136, 32, 23),  # K1
    "Edit4": Box(112, 176, 32, 23),  # K2
    "Edit5": Box(176, 176, 32, 23),  # M
    "Edit6": Box(64, 176, 32, 23),  # keyword
    "Edit7": Box(32, 248, 188, 23),  # N
    "Edit8": Box(256, 288, 188, 23),  # answer
}
BUTTON1 = Box(301, 68, 139, 49)
WINDOW_TITLE = "Form1"
DIALOG_TITLE = "fracquad"
INPUTS = ("Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7")


def check(condition, what):
    if not condition:
        raise DriverError(what)


def press(session, window, texts):
    """Types A, B, K1, K2, M, keyword and N into their boxes and presses Button1."""
    for name, text in zip(INPUTS, texts):
        session.type_into(window, BOXES[name], text)
    session.click(window, BUTTON1)


def answer(session, window):
    return session.read_box(window, BOXES["Edit8"])


def expect_error_dialog(session, window):
    dialog = session.wait_window(DIALOG_TITLE)
    check(dialog != window, "the error dialog is a window of its own")
    return dialog


def dot_run(program, screenshot):
    session = Session([program], env={"LC_ALL": "C.UTF-8"})
    try:
        window = session.wait_window(WINDOW_TITLE)
        geometry = session.geometry(window)
        check((geometry["X"], geometry["Y"], geometry["WIDTH"], geometry["HEIGHT"]) == (128, 169, 463, 328),
              f"the window stands at 128,169 with a 463x328 client area: {geometry}")

        press(session, window, ["0", "1", "1", "1", "1", "Sin", "100"])
        got = answer(session, window)
        check(got == "0", f"a keyword in capitals gives 0, got {got!r}")

        # Every t is 0, so every summand is 0; B < A gives the zero a sign.
        press(session, window, ["1", "0", "1", "0", "0", "tg", "100"])
        got = answer(session, window)
        check(got == "-0", f"tg at t = 0 over [1, 0] gives -0, got {got!r}")

        press(session, window, ["0", "1", "1", "0", "1", "cos", "10000"])
        estimate = answer(session, window)
        check(abs(float(estimate) - 0.5 / math.cos(1.0)) <= 0.03, f"x / cos(1) over [0, 1], got {estimate!r}")
        if screenshot:
            session.screenshot(window, screenshot)

        # An empty Edit1: the dialog reports it; OK returns to the window as
        # it was, answer included.
        session.type_into(window, BOXES["Edit1"], "")
        session.click(window, BUTTON1)
        expect_error_dialog(session, window)
        session.key("Return")
        session.wait_gone(DIALOG_TITLE)
        check(session.window_title(window) == WINDOW_TITLE, "the window is still there")
        got = answer(session, window)
        check(got == estimate, f"the answer is left as it was, got {got!r}")

        # The window still computes; then an error ended with Escape.
        press(session, window, ["0", "1", "1", "1", "1", "tan", "0"])
        got = answer(session, window)
        check(got == "0", f"an unknown keyword gives 0 after OK, got {got!r}")
        session.type_into(window, BOXES["Edit7"], "x")
        session.click(window, BUTTON1)
        expect_error_dialog(session, window)
        session.key("Escape")
        code = session.wait_exit()
        check(code == 0, f"Escape in the error dialog ends the program with exit code 0, got {code}")
    finally:
        session.close()


def comma_run(program, locale_dir):
    session = Session([program], env=comma_locale(locale_dir))
    try:
        window = session.wait_window(WINDOW_TITLE)
        press(session, window, ["0", "1", "0,5", "0", "1", "cos", "10000"])
        got = answer(session, window)
        check("," in got and "." not in got, f"the answer is written with ',', got {got!r}")
        check(abs(float(got.replace(",", ".")) - 0.25 / math.cos(1.0)) <= 0.03, f"0,5x / cos(1) over [0, 1], got {got!r}")

        # "." is no decimal separator here.
        session.type_into(window, BOXES["Edit1"], "0.5")
        session.click(window, BUTTON1)
        expect_error_dialog(session, window)
        session.key("Escape")
        code = session.wait_exit()
        check(code == 0, f"exit code 0 after Escape, got {code}")
    finally:
        session.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--locale-dir", required=True, help="where the comma locale is generated")
    parser.add_argument("--screenshot", help="save a picture of the window here")
    arguments = parser.parse_args()
    dot_run(arguments.program, arguments.screenshot)
    comma_run(arguments.program, arguments.locale_dir)
    print("fracquad end to end: passed")


if __name__ == "__main__":
    main()
