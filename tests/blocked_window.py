#!/usr/bin/python3
"""What the accessibility bus can do to a window while a press holds it.

Starts PROGRAM with Qt's accessibility bridge switched on and drives it over
AT-SPI only, as a screen reader or voice control would:

The boxes, their accessible names and the presses come from the window's
form description (--form tests/forms/<program>.json).

1. Fills the boxes with the description's endless press (a box found by its
   accessible name, the role the description gives it) and presses the
   compute button.
2. While the progress dialog shows, presses the button again and sets the
   text of every box (SetTextContents, InsertText). Nothing may happen: one
   progress dialog, no box changed. Then cancels the press.
3. Fills the bad press, which ends in an error dialog, presses the button;
   while the error dialog shows, does the same. One error dialog, no box
   changed. Then answers OK.
4. Presses the quick press: it runs to its end and writes its answer, so the
   window took presses again once the dialog was gone.

Needs a display and a D-Bus session bus of its own, as in:
  xvfb-run -a dbus-run-session -- /usr/bin/python3 tests/blocked_window.py build/release/fracquad/fracquad \
      --form tests/forms/fracquad.json
"""
import argparse
import json
import os
import sys
import time
from dataclasses import dataclass

from gi.repository import GLib

from atspi_program import NotOnBus, find_application, running

# What the press's tampering tries to write into each box.
TAMPERED = "7"


class Failure(Exception):
    pass


def descendants(accessible):
    found = []
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            found.append(child)
            found.extend(descendants(child))
    return found


@dataclass(frozen=True)
class Presses:
    """The presses of a form description, each as (accessible name, text)
    pairs in the order a press reads the boxes."""

    endless: list  # runs for minutes unless cancelled
    bad: list  # ends in the error dialog at once
    quick: list  # runs to its end before any progress shows
    answer: str  # the answer box's accessible name


def read_presses(form_path):
    with open(form_path, encoding="utf-8") as file:
        form = json.load(file)

    def named(kind):
        texts = form["presses"][kind]["texts"]
        return [(box["role"], texts[box["short"]]) for box in form["inputs"]]

    return Presses(named("endless"), named("bad"), named("quick"), form["answer"]["role"])


class Window:
    """The program's main window and its dialogs, seen over AT-SPI."""

    def __init__(self, application, box_names, button_name, timeout):
        self.application = application
        self.boxes = {}
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = descendants(application)
            self.boxes = {child.name: child for child in found if child.getRoleName() == "text"}
            buttons = [child for child in found if child.getRoleName() == "push button" and child.name == button_name]
            if buttons and all(name in self.boxes for name in box_names):
                self.button = buttons[0]
                return
            time.sleep(0.2)
        raise Failure(f"the window shows no button {button_name!r} or lacks a box of {box_names}")

    def dialogs(self, role):
        """The top-level windows of `role` that show now ("dialog" for the
        progress dialog, "alert" for the error dialog)."""
        shown = []
        for child in self.application:
            try:
                if child is not None and child.getRoleName() == role:
                    shown.append(child)
            except GLib.GError:
                pass  # closed between the listing and the question
        return shown

    def wait_dialog(self, role, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            shown = self.dialogs(role)
            if shown:
                return shown[0]
            time.sleep(0.05)
        raise Failure(f"no {role} came up within {timeout} s")

    def wait_gone(self, role, timeout):
        """True once no window of `role` shows."""
        deadline = time.monotonic() + timeout
        while self.dialogs(role) and time.monotonic() < deadline:
            time.sleep(0.05)
        return not self.dialogs(role)

    def texts(self):
        return {name: box.queryText().getText(0, -1) for name, box in self.boxes.items()}

    def fill(self, values):
        for name, value in values:
            self.boxes[name].queryEditableText().setTextContents(value)

    def press(self):
        self.button.queryAction().doAction(0)

    def tamper(self):
        """Everything a blocked window must refuse: a press and an edit of
        every box."""
        self.press()
        for box in self.boxes.values():
            editable = box.queryEditableText()
            editable.setTextContents(TAMPERED)
            editable.insertText(0, TAMPERED, len(TAMPERED))


def click(dialog, name):
    for child in descendants(dialog):
        if child.getRoleName() == "push button" and child.name == name:
            child.queryAction().doAction(0)
            return
    raise Failure(f"the dialog has no button {name!r}")


def count_while(window, role, seconds):
    """The most windows of `role` seen at once over `seconds`: long enough
    for a nested press to show its own dialog."""
    most = 0
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        most = max(most, len(window.dialogs(role)))
        time.sleep(0.05)
    return most


def expect(condition, what, failures):
    print(("ok: " if condition else "FAILED: ") + what)
    if not condition:
        failures.append(what)


def run(window, presses, options):
    failures = []

    window.fill(presses.endless)
    window.press()
    progress = window.wait_dialog("dialog", options.timeout)
    before = window.texts()
    window.tamper()
    expect(count_while(window, "dialog", 1.5) == 1, "one progress dialog while the press is tampered with", failures)
    expect(window.texts() == before, "no box changed under the progress dialog", failures)
    click(progress, options.cancel)
    expect(window.wait_gone("dialog", options.timeout), "Cancel ended the press", failures)

    window.fill(presses.bad)
    window.press()
    error = window.wait_dialog("alert", options.timeout)
    before = window.texts()
    window.tamper()
    expect(count_while(window, "alert", 1.5) == 1, "one error dialog while it is tampered with", failures)
    expect(window.texts() == before, "no box changed under the error dialog", failures)
    click(error, "OK")
    expect(window.wait_gone("alert", options.timeout), "OK closed the error dialog", failures)
    expect(count_while(window, "alert", 1.0) == 0, "no press started once the error dialog was closed", failures)

    window.fill(presses.quick)
    answer = window.boxes[presses.answer]
    answer.queryEditableText().setTextContents("")
    window.press()
    deadline = time.monotonic() + options.timeout
    while not answer.queryText().getText(0, -1) and time.monotonic() < deadline:
        time.sleep(0.05)
    expect(answer.queryText().getText(0, -1) != "", "a press after the dialogs runs and writes its answer", failures)
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--form", required=True, help="the window's form description (tests/forms/<program>.json)")
    parser.add_argument("--button", default="Вычислить")
    parser.add_argument("--cancel", default="Отмена")
    parser.add_argument("--timeout", type=float, default=30.0)
    options = parser.parse_args()

    with running(options.program) as process:
        try:
            application = find_application(os.path.basename(options.program), process, options.timeout)
            presses = read_presses(options.form)
            names = [name for name, _ in presses.endless] + [presses.answer]
            window = Window(application, names, options.button, options.timeout)
            failures = run(window, presses, options)
        except (Failure, NotOnBus) as failure:
            print(f"FAILED: {failure}", file=sys.stderr)
            return 1
    for failure in failures:
        print(f"failed: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
