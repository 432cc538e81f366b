#!/usr/bin/python3
"""What a screen reader hears of a program's window.

Starts PROGRAM with Qt's accessibility bridge switched on, finds it on the
accessibility bus (AT-SPI) and lists the role, name and description of every
accessible object in its window, one per line. With --expect, checks that an
edit box (role "text") carries each of the given names, and exits non-zero
when one is missing; --expect-roles takes those names from a form description
(tests/forms/<program>.json): the role of each of its boxes.

Needs a display and a D-Bus session bus of its own, as in:
  xvfb-run -a dbus-run-session -- /usr/bin/python3 tests/accessible_names.py build/release/fracquad/fracquad
"""
import argparse
import json
import os
import sys
import time

from atspi_program import NotOnBus, find_application, running


def roles_of(form_path):
    """The roles of a form description's boxes: its inputs and its answer."""
    with open(form_path, encoding="utf-8") as file:
        form = json.load(file)
    return [box["role"] for box in form["inputs"]] + [form["answer"]["role"]]


def walk(accessible, depth, rows):
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is None:
            continue
        rows.append((depth, child.getRoleName(), child.name or "", child.description or ""))
        walk(child, depth + 1, rows)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--expect", action="append", default=[], help="a name some edit box must carry")
    parser.add_argument("--expect-roles", metavar="FORM_JSON", help="expect the role of every box of this form")
    parser.add_argument("--timeout", type=float, default=30.0)
    options = parser.parse_args()
    if options.expect_roles:
        options.expect += roles_of(options.expect_roles)

    with running(options.program) as process:
        try:
            application = find_application(os.path.basename(options.program), process, options.timeout)
        except NotOnBus as failure:
            sys.exit(str(failure))
        # The window's children reach the bus a moment after the window.
        rows = []
        deadline = time.monotonic() + options.timeout
        while time.monotonic() < deadline:
            rows = []
            walk(application, 0, rows)
            if sum(1 for row in rows if row[1] == "text") >= len(options.expect):
                break
            time.sleep(0.2)
        for depth, role, name, description in rows:
            line = f"{'  ' * depth}{role}: {name!r}"
            if description:
                line += f" ({description!r})"
            print(line)
        heard = {name for _, role, name, _ in rows if role == "text"}
        missing = [name for name in options.expect if name not in heard]
        for name in missing:
            print(f"missing: no edit box is named {name!r}", file=sys.stderr)
        return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
