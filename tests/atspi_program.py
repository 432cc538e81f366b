"""A program window on the accessibility bus, as a screen reader finds it.

Shared by the AT-SPI scripts (accessible_names.py, blocked_window.py); they
run under `xvfb-run -a dbus-run-session`, with a display and a session bus
of their own.
"""
import contextlib
import os
import subprocess
import time

import pyatspi


class NotOnBus(Exception):
    """The program ended, or did not appear on the bus in time."""


@contextlib.contextmanager
def running(program):
    """Starts `program` with Qt's accessibility bridge on; stops it after."""
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    process = subprocess.Popen([program], env=environment)
    try:
        yield process
    finally:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def find_application(name, process, timeout):
    """The program's application object, once it has shown its window."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if process.poll() is not None:
            raise NotOnBus(f"{name} ended with code {process.returncode} before it showed its window")
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.name == name and application.childCount > 0:
                return application
        time.sleep(0.2)
    raise NotOnBus(f"{name} did not appear on the accessibility bus within {timeout} s")
