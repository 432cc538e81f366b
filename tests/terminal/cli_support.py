"""What the terminal's command-line tests share: their checks and the
environment of a machine with no display."""

import os


class Failed(Exception):
    pass


def check(what, actual, expected):
    if actual != expected:
        raise Failed(f"{what}: expected {expected!r}, got {actual!r}")
    print(f"ok: {what}: {actual!r}", flush=True)


def check_that(what, condition, seen):
    if not condition:
        raise Failed(f"{what}: got {seen!r}")
    print(f"ok: {what}", flush=True)


def no_display():
    """The environment without any display, and with a window system that
    cannot be reached: a GUI application would abort."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "LANGUAGE")}
    env.update({"QT_QPA_PLATFORM": "xcb", "LC_ALL": "C.UTF-8"})
    return env
