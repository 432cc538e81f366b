"""A program's main window as the end-to-end scripts drive it, described by
its layout: the boxes a press reads, by short name, the answer box and the
button. The form description (tests/forms/<program>.json) names them and says
what the window is titled; where they stand comes from the program's stored
layout (its Unit1.ui).

    layout = read_layout("tests/forms/trigquad.json", "trigquad/Unit1.ui")
    with ProgramWindow(layout, program, {"LC_ALL": "C.UTF-8"}) as app:
        app.press(A="1", B="3", N="1000")  # boxes not named keep their text
        check("the estimate", app.answer(), "2")
        app.error_then_ok(A="")           # the window goes on after OK
        app.save_plots("/tmp/scratch/plot.png")  # through «График и сходимость»
        app.end_with_escape()             # Escape in the error dialog ends it

Both programs' scripts run through main(), which reads their command line
and starts the program once per locale.
"""

import argparse
import json
import os
import shutil
import subprocess
import tempfile
import xml.etree.ElementTree as ElementTree
from dataclasses import dataclass

from gui_driver import Box, DriverError, Session, comma_locale, xdotool

ESTIMATE_WINDOW = "График и сходимость"
SAVE_PLOTS_DIALOG = "Сохранить график"
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
PNG_END = b"IEND\xaeB`\x82"  # the last chunk, with its checksum


def png_file(path):
    """The file's bytes once it ends as a PNG does, else None."""
    try:
        with open(path, "rb") as file:
            data = file.read()
    except OSError:
        return None
    return data if data.endswith(PNG_END) else None


@dataclass(frozen=True)
class Layout:
    title: str  # of the main window
    dialog_title: str  # of the error dialog: the executable's name
    place: tuple  # x, y, client width and height on the screen
    inputs: dict  # short name -> Box, in the order a press reads them
    names: dict  # short name -> the box's object name
    answer: Box
    button: Box


def stored_rect(widget, where):
    """The rectangle a widget of the stored layout is given."""
    rect = widget.find("./property[@name='geometry']/rect")
    if rect is None:
        raise DriverError(f"{where}: no geometry")
    return Box(*(int(rect.findtext(side)) for side in ("x", "y", "width", "height")))


def read_layout(form_path, layout_path):
    """The Layout of the window that the form description at `form_path`
    describes, with each box where the stored layout at `layout_path` puts it;
    the client size is the stored form's own."""
    with open(form_path, encoding="utf-8") as file:
        form = json.load(file)
    window = ElementTree.parse(layout_path).getroot().find("widget")
    widgets = {widget.get("name"): widget for widget in window.iter("widget")}

    def box(name):
        if name not in widgets:
            raise DriverError(f"{layout_path} has no widget {name}")
        return stored_rect(widgets[name], f"{layout_path}: {name}")

    size = stored_rect(window, layout_path)
    return Layout(
        title=form["title"],
        dialog_title=form["errorDialogTitle"],
        place=(*form["position"], size.width, size.height),
        inputs={entry["short"]: box(entry["name"]) for entry in form["inputs"]},
        names={entry["short"]: entry["name"] for entry in form["inputs"]},
        answer=box(form["answer"]["name"]),
        button=box(form["button"]),
    )


def check(what, actual, expected):
    if actual != expected:
        raise DriverError(f"{what}: expected {expected!r}, got {actual!r}")
    print(f"ok: {what}: {actual!r}", flush=True)


def check_that(what, condition, seen):
    if not condition:
        raise DriverError(f"{what}: got {seen!r}")
    print(f"ok: {what}: {seen!r}", flush=True)


class ProgramWindow:
    """One run of a program, from its main window coming up to its end."""

    def __init__(self, layout, program, env):
        self.layout = layout
        self.program_name = os.path.basename(program)
        self.program = program
        self.env = env
        # What the boxes hold: empty in a window just opened.
        self.texts = {role: "" for role in layout.inputs}
        self.session = Session([program], env=env)
        try:
            self.window = self.session.wait_window(layout.title)
        except BaseException:
            self.session.close()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.session.close()

    def check_place(self):
        geometry = self.session.geometry(self.window)
        check("window place and client size",
              (geometry["X"], geometry["Y"], geometry["WIDTH"], geometry["HEIGHT"]), self.layout.place)

    def fill(self, **texts):
        """Types each given text into the box of that role; the others keep theirs."""
        unknown = set(texts) - set(self.layout.inputs)
        if unknown:
            raise DriverError(f"no box for {sorted(unknown)}")
        for role, box in self.layout.inputs.items():
            if role in texts:
                self.session.type_into(self.window, box, texts[role])
                self.texts[role] = texts[role]

    def press(self, **texts):
        """Fills the given boxes and clicks the button."""
        self.fill(**texts)
        self.session.click(self.window, self.layout.button)

    def answer(self):
        return self.session.read_box(self.window, self.layout.answer)

    def terminal(self):
        """The program's terminal form pressed on the texts the boxes hold,
        in the same environment but with no display."""
        environment = {**os.environ, **self.env}
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
            environment.pop(name, None)
        words = [f"{self.layout.names[role]}={text}" for role, text in self.texts.items()]
        return subprocess.run([self.program, "--press", "--", *words], capture_output=True, text=True,
                              env=environment, timeout=60)

    def check_terminal_agrees(self, what):
        """The terminal answers the last press as the answer box shows it."""
        result = self.terminal()
        check(f"the terminal agrees: {what}", (result.returncode, result.stdout), (0, self.answer() + "\n"))

    def check_terminal_fails(self, what):
        """The terminal ends the last press with an error, as the window did."""
        result = self.terminal()
        check_that(f"the terminal fails too: {what}", result.returncode == 1 and result.stderr.endswith(".\n"),
                   (result.returncode, result.stderr))

    def screenshot(self, path):
        self.session.screenshot(self.window, path)

    def error_dialog(self):
        """Waits for the error dialog; its window id."""
        dialog = self.session.wait_window(self.layout.dialog_title)
        check_that("the error dialog is a window of its own", dialog != self.window, dialog)
        return dialog

    def error_then_ok(self, **texts):
        """A press that ends in the error dialog, answered with Return (OK is
        its default button): the dialog goes and the window stays."""
        self.press(**texts)
        dialog = self.error_dialog()
        check("error dialog title", self.session.window_title(dialog), self.layout.dialog_title)
        self.session.key("Return")
        self.session.wait_gone(self.layout.dialog_title)
        check("the window after OK", self.session.window_title(self.window), self.layout.title)
        self.session.focus(self.window)

    def save_plots(self, path):
        """Opens «График и сходимость» with Ctrl+G, saves its plots through
        «Сохранить график…» and Qt's own save dialog as `path` (a .png), and
        closes the window with Escape. The plots land beside `path`, a PNG
        file each; their paths."""
        self.session.focus(self.window)
        self.session.key("ctrl+g")
        # Named after the program as well.
        title = f"{ESTIMATE_WINDOW} — {self.program_name}"
        window = self.session.wait_window(title)
        check_that("the estimate window is a window of its own", window != self.window, window)
        # The keyboard starts on the tabs; Tab passes the three plots.
        self.session.key("Tab", "Tab", "Tab", "Tab", "space")
        self.session.wait_window(SAVE_PLOTS_DIALOG)
        self.session.key("ctrl+a")
        xdotool("type", "--delay", "15", "--", path)
        self.session.key("Return")
        self.session.wait_gone(SAVE_PLOTS_DIALOG)
        base, _ = os.path.splitext(path)
        saved = [f"{base}-{plot}.png" for plot in ("функция", "сходимость", "ошибка")]
        for plot in saved:
            # Written once the dialog has gone, one after the other: a file
            # is whole once it ends with the PNG's last chunk.
            whole = self.session.wait_until(f"{plot} written", lambda plot=plot: png_file(plot))
            check_that(f"{os.path.basename(plot)} is a PNG", whole[:len(PNG_SIGNATURE)] == PNG_SIGNATURE,
                       (whole[:len(PNG_SIGNATURE)], len(whole)))
        self.session.focus(window)
        self.session.key("Escape")
        self.session.wait_gone(title)
        check("the main window after Escape closed the estimate window", self.session.window_title(self.window),
              self.layout.title)
        self.session.focus(self.window)
        return saved

    def end_with_escape(self, **texts):
        """A press that ends in the error dialog (by default on an empty
        count), closed with Escape: the program ends with exit code 0."""
        self.press(**(texts or {"N": ""}))
        self.error_dialog()
        self.session.key("Escape")
        check("exit code after Escape in the error dialog", self.session.wait_exit(), 0)


def main(description, point_run, comma_run):
    """Two runs of the program the command line names, in the window its
    form description and stored layout describe: point_run(app, screenshot,
    scratch) under a locale with the decimal point, after checking where the
    window stands, then comma_run(app) under a comma locale. `scratch` is a
    folder for files the run writes; the program's settings are kept in
    another, both gone after the runs."""
    parser = argparse.ArgumentParser(description=description, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True)
    parser.add_argument("--locale-dir", required=True, help="where the comma locale is generated")
    parser.add_argument("--form", required=True, help="the window's form description (tests/forms/<program>.json)")
    parser.add_argument("--layout", required=True, help="the program's stored layout (<program>/Unit1.ui)")
    parser.add_argument("--screenshot", help="save a picture of the window here (ImageMagick)")
    arguments = parser.parse_args()
    layout = read_layout(arguments.form, arguments.layout)
    # xdotool matches a Cyrillic window title in its own locale: it must read
    # UTF-8.
    os.environ["LC_ALL"] = "C.UTF-8"
    scratch = tempfile.mkdtemp(prefix="e2e-")
    try:
        # The settings a window remembers (its place, the save dialog's
        # folder) stay out of the user's own.
        settings = {"XDG_CONFIG_HOME": os.path.join(scratch, "config")}
        files = os.path.join(scratch, "files")
        os.makedirs(files)
        with ProgramWindow(layout, arguments.program, {"LC_ALL": "C.UTF-8", **settings}) as app:
            app.check_place()
            point_run(app, arguments.screenshot, files)
        with ProgramWindow(layout, arguments.program, {**comma_locale(arguments.locale_dir), **settings}) as app:
            comma_run(app)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print(f"{os.path.basename(arguments.program)} end to end: passed", flush=True)
    return 0
