"""trigquad from end to end on an X display, as a user works it.

    xvfb-run -a python3 trigquad_e2e.py --program build/release/trigquad/trigquad \
        --locale-dir build/release/locale [--screenshot shot.png]

Two runs: one under a locale with the decimal point, one under a comma locale
generated into --locale-dir. Each run types into the boxes at their places in
the layout, presses Button1, reads Edit3 back through the clipboard, answers
an error dialog with OK and finally ends the program with Escape on one.
Exits non-zero on the first failed check.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gui_driver import Box, DriverError, Session, comma_locale  # noqa: E402

TITLE = "Вычисление интеграла"
# The error dialog's title: the executable's name.
DIALOG_TITLE = "trigquad"

EDIT1 = Box(23, 38, 175, 23)
EDIT2 = Box(24, 104, 175, 23)
BUTTON1 = Box(240, 56, 132, 44)
EDIT3 = Box(240, 304, 127, 23)
EDIT4 = Box(104, 176, 66, 23)
EDIT5 = Box(200, 176, 94, 23)
EDIT6 = Box(40, 176, 43, 23)
EDIT7 = Box(15, 238, 143, 23)


def check(what, actual, expected):
    if actual != expected:
        raise DriverError(f"{what}: expected {expected!r}, got {actual!r}")
    print(f"ok: {what}: {actual!r}", flush=True)


class Trigquad:
    def __init__(self, program, env):
        self.session = Session([program], env=env)
        self.window = self.session.wait_window(TITLE)

    def fill(self, A=None, B=None, K=None, M=None, keyword=None, N=None):
        """Types the given boxes; None leaves a box as it is."""
        for box, text in ((EDIT1, A), (EDIT2, B), (EDIT6, K), (EDIT4, keyword), (EDIT5, M), (EDIT7, N)):
            if text is not None:
                self.session.type_into(self.window, box, text)

    def press(self):
        self.session.click(self.window, BUTTON1)

    def answer(self):
        return self.session.read_box(self.window, EDIT3)

    def error_dialog(self):
        """Waits for the error dialog; its window id."""
        return self.session.wait_window(DIALOG_TITLE)

    def dialog_gone(self):
        self.session.wait_gone(DIALOG_TITLE)
        self.session.focus(self.window)

    def end_with_escape(self):
        """Breaks the count, presses, and closes the error dialog with Escape."""
        self.fill(N="")
        self.press()
        self.error_dialog()
        self.session.key("Escape")
        check("exit code after Escape in the error dialog", self.session.wait_exit(), 0)


def point_run(program, screenshot):
    app = Trigquad(program, {"LC_ALL": "C.UTF-8"})
    try:
        geometry = app.session.geometry(app.window)
        check("window place and client size",
              (geometry["X"], geometry["Y"], geometry["WIDTH"], geometry["HEIGHT"]), (569, 293, 400, 339))

        # K = 0, M = 1: every summand is 1, so the estimate is B - A.
        app.fill(A="1", B="3", K="0", M="1", keyword="sin", N="1000")
        app.press()
        check("sin with K = 0, M = 1 over [1, 3]", app.answer(), "2")
        if screenshot:
            app.session.screenshot(app.window, screenshot)

        # Enter in a box is not a press.
        app.fill(B="5")
        app.session.key("Return")
        check("answer after Enter in Edit2", app.answer(), "2")

        # The keyword as the label spells it matches nothing.
        app.fill(keyword="Sin")
        app.press()
        dialog = app.error_dialog()
        check("error dialog title", app.session.window_title(dialog), DIALOG_TITLE)
        app.session.key("Return")  # OK is the default button
        app.dialog_gone()
        check("answer kept after the error", app.answer(), "2")

        # The window works as before after OK.
        app.fill(keyword="ctg")
        app.press()
        check("ctg with K = 0, M = 1 over [1, 5]", app.answer(), "4")

        app.end_with_escape()
    finally:
        app.session.close()


def comma_run(program, locale_dir):
    app = Trigquad(program, comma_locale(locale_dir))
    try:
        # The trigquad rules read "." beside the regional ",".
        app.fill(A="0.5", B="2,5", K="0", M="1", keyword="tg", N="10")
        app.press()
        check("tg over [0.5, 2,5] under a comma locale", app.answer(), "2")

        app.fill(A="0", B="1,5")
        app.press()
        check("answer written with the comma", app.answer(), "1,5")

        app.fill(A="a")
        app.press()
        app.error_dialog()
        app.session.key("Return")
        app.dialog_gone()
        check("answer kept after a bad limit", app.answer(), "1,5")

        app.end_with_escape()
    finally:
        app.session.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True)
    parser.add_argument("--locale-dir", required=True)
    parser.add_argument("--screenshot", help="save a picture of the window here (ImageMagick)")
    arguments = parser.parse_args()
    # xdotool matches the Cyrillic window title in its own locale: it must
    # read UTF-8.
    os.environ["LC_ALL"] = "C.UTF-8"
    point_run(arguments.program, arguments.screenshot)
    comma_run(arguments.program, arguments.locale_dir)
    return 0


if __name__ == "__main__":
    sys.exit(main())
