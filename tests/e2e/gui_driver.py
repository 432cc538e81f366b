"""Drives a real program window on an X display, as a user would.

Pointer and keys go through xdotool, the answer comes back through the
clipboard (xclip). Positions are client-area pixels of the window, so a
program's script passes its own layout as data:

    session = Session(["build/release/fracquad/fracquad"])
    window = session.wait_window("Form1")
    session.type_into(window, Box(28, 29, 188, 23), "0.5")
    session.click(window, Box(301, 68, 139, 49))
    answer = session.read_box(window, Box(256, 288, 188, 23))

Runs under `xvfb-run -a`; needs no window manager.
"""

import os
import shutil
import subprocess
import tempfile
import time
from dataclasses import dataclass


STALE = "(clipboard not yet copied)"


class DriverError(AssertionError):
    pass


@dataclass(frozen=True)
class Box:
    """A component's rectangle within the client area."""

    left: int
    top: int
    width: int
    height: int

    def centre(self):
        return self.left + self.width // 2, self.top + self.height // 2


def run(*command, check=True):
    result = subprocess.run(command, capture_output=True, text=True)
    if check and result.returncode != 0:
        raise DriverError(f"{' '.join(command)} failed: {result.stderr.strip()}")
    return result.stdout


def xdotool(*arguments, check=True):
    return run("xdotool", *arguments, check=check)


def comma_locale(locale_dir, name="ru_RU"):
    """The environment of a run under a comma locale, generated with
    localedef into `locale_dir` (once; the machine's own locales are left
    alone). Runs that start together each build their own copy and keep the
    first one that lands."""
    target = os.path.join(os.path.abspath(locale_dir), f"{name}.UTF-8")
    if not os.path.exists(os.path.join(target, "LC_NUMERIC")):
        os.makedirs(locale_dir, exist_ok=True)
        scratch = tempfile.mkdtemp(dir=locale_dir)
        built = os.path.join(scratch, "locale")
        result = subprocess.run(["localedef", "-i", name, "-f", "UTF-8", built], capture_output=True, text=True)
        if not os.path.exists(os.path.join(built, "LC_NUMERIC")):
            raise DriverError(f"localedef could not build {name}.UTF-8: {result.stderr.strip()}")
        try:
            os.rename(built, target)
        except OSError:
            pass  # another run's copy landed first
        shutil.rmtree(scratch, ignore_errors=True)
    return {"LOCPATH": os.path.dirname(target), "LC_ALL": f"{name}.UTF-8"}


class StartedElsewhere:
    """A program another process started, as far as a session asks of it:
    its pid, and whether it still runs."""

    def __init__(self, pid):
        self.pid = pid
        self.returncode = None  # not ours to read

    def poll(self):
        try:
            with open(f"/proc/{self.pid}/stat", encoding="ascii") as file:
                state = file.read().rpartition(")")[2].split()[0]
        except OSError:
            return -1
        return -1 if state == "Z" else None


class Session:
    """One run of a program."""

    def __init__(self, command, env=None, timeout=20.0):
        self.timeout = timeout
        environment = dict(os.environ)
        environment.update(env or {})
        # The program must talk to the X display, never to an offscreen one
        # that a test environment may have asked for.
        environment.pop("QT_QPA_PLATFORM", None)
        self.process = subprocess.Popen(command, env=environment)
        self.owned = True

    @classmethod
    def attach(cls, pid, timeout=20.0):
        """A session with a program that runs already, started by another
        process, which also ends it: close() leaves it running."""
        session = cls.__new__(cls)
        session.timeout = timeout
        session.process = StartedElsewhere(pid)
        session.owned = False
        return session

    def wait_until(self, what, probe):
        """Polls `probe` until it returns something other than None."""
        deadline = time.monotonic() + self.timeout
        while time.monotonic() < deadline:
            found = probe()
            if found is not None:
                return found
            if self.process.poll() is not None:
                raise DriverError(f"the program ended (exit code {self.process.returncode}) waiting for {what}")
            time.sleep(0.05)
        raise DriverError(f"timed out waiting for {what}")

    def find_windows(self, title):
        """Ids of this program's visible windows titled exactly `title`."""
        out = xdotool("search", "--all", "--onlyvisible", "--pid", str(self.process.pid), "--name", f"^{title}$", check=False)
        return [line for line in out.split() if line]

    def wait_window(self, title):
        """Waits until a window of the program titled `title` is mapped; its id."""
        window = self.wait_until(f'a window titled "{title}"', lambda: next(iter(self.find_windows(title)), None))
        # Give the window its first paint and the keyboard focus.
        time.sleep(0.3)
        self.focus(window)
        return window

    def wait_gone(self, title):
        """Waits until no window of the program is titled `title`."""
        self.wait_until(f'no window titled "{title}"', lambda: None if self.find_windows(title) else True)

    def focus(self, window):
        xdotool("windowfocus", "--sync", window)

    def window_title(self, window):
        return xdotool("getwindowname", window).strip()

    def geometry(self, window):
        """The window's position and size on the screen, as xdotool reports it."""
        values = {}
        for line in xdotool("getwindowgeometry", "--shell", window).split():
            key, _, value = line.partition("=")
            values[key] = int(value)
        return values

    def click(self, window, box):
        """Clicks the box's centre; the window gets the keyboard first, as no
        window manager hands it over."""
        self.focus(window)
        x, y = box.centre()
        xdotool("mousemove", "--window", window, "--sync", str(x), str(y))
        xdotool("click", "1")
        time.sleep(0.1)

    def key(self, *keys):
        xdotool("key", "--clearmodifiers", *keys)
        time.sleep(0.1)

    def type_into(self, window, box, text):
        """Clicks into the box, selects what it holds and types `text` over it."""
        self.click(window, box)
        self.key("ctrl+a")
        if text:
            xdotool("type", "--delay", "15", "--", text)
        else:
            self.key("BackSpace")
        time.sleep(0.1)

    def read_box(self, window, box):
        """The box's whole text, copied to the clipboard and read back."""
        self.click(window, box)
        return self.copy_selection("ctrl+a")

    def copy_selection(self, *select_keys):
        # A marker first, so that a copy that fails cannot pass for an old one.
        subprocess.run(["xclip", "-selection", "clipboard"], input=STALE, text=True, check=True)
        for keys in select_keys:
            self.key(keys)
        self.key("ctrl+c")
        return self.wait_until("the clipboard", self._clipboard)

    def _clipboard(self):
        text = run("xclip", "-o", "-selection", "clipboard", check=False)
        return None if text == STALE else text

    def screenshot(self, window, path):
        run("import", "-window", window, path)

    def wait_exit(self):
        try:
            return self.process.wait(self.timeout)
        except subprocess.TimeoutExpired as error:
            raise DriverError("the program did not end") from error

    def close(self):
        if self.owned and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
