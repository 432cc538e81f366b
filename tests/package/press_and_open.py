#!/usr/bin/env python3
"""Makes one press in a program's main window that runs already and opens
its «График и сходимость» window with Ctrl+G, as a user would: types the
form description's converging press into the boxes where the stored layout
puts them, clicks the button, checks that an answer was written, then sends
Ctrl+G. The program is left running (on $DISPLAY).

    press_and_open.py WINDOW_ID PID --form tests/forms/fracquad.json --layout fracquad/Unit1.ui
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "e2e"))
from gui_driver import DriverError, Session  # noqa: E402
from program_window import read_layout  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("window")
    parser.add_argument("pid", type=int)
    parser.add_argument("--form", required=True)
    parser.add_argument("--layout", required=True)
    arguments = parser.parse_args()
    # xdotool reads typed text as UTF-8 in its own locale.
    os.environ["LC_ALL"] = "C.UTF-8"
    layout = read_layout(arguments.form, arguments.layout)
    with open(arguments.form, encoding="utf-8") as file:
        texts = json.load(file)["presses"]["converging"]["texts"]
    session = Session.attach(arguments.pid)
    try:
        for short, box in layout.inputs.items():
            session.type_into(arguments.window, box, texts[short])
        session.click(arguments.window, layout.button)
        if session.find_windows(layout.dialog_title):
            raise DriverError("the press showed the error dialog")
        answer = session.read_box(arguments.window, layout.answer)
        if not answer:
            raise DriverError("the press wrote no answer")
        print(f"answer {answer}", flush=True)
        session.focus(arguments.window)
        session.key("ctrl+g")
    except DriverError as error:
        sys.exit(f"press_and_open.py: {error}")


if __name__ == "__main__":
    main()
