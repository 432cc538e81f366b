#!/usr/bin/env python3
"""Fails when a source file includes what its folder may not use.

    scripts/check_includes.py [ROOT]

Who may include whom:
    core/      core, the standard library (C and C++ headers, compiler
               intrinsics) and header-only Boost: Boost.Math's quadrature
               and distributions, Boost.Random's Sobol points,
               Boost.Multiprecision's binary floating point; no Qt, no
               operating-system headers. Inside it the ground (the files
               at core/ itself: extended, errors, math_failure) and six
               rooms, each a folder, each seeing the ground, itself and
               the rooms below it, never one above or beside it:
                 readout     -> press, experiment, number, sum, integral
                 press       -> experiment, number, sum, integral
                 experiment  -> number, sum, integral
                 number, sum, integral  -> the ground alone
    platform/  core, platform, and the system's own headers (the standard
               library, POSIX, <sys/...>); no Qt, no other library
    gui/       core, platform, gui, Qt; inside it two rooms, each a folder:
                 press  the press and what it writes (gui/press/): only
                        its own room of gui/
                 shell  the rest (gui/shell/: application, shape, the link
                        to the plots' module and its interface): both rooms
    plots/     core, plots, Qt, and of gui/ only the press's report and the
               viewer interface the module implements
    terminal/  core, platform, terminal, Qt
    fracquad/, trigquad/   core, platform, gui, terminal, Qt and their own
               folder; never each other, never plots/
A window's translation unit (fracquad/Unit1.cpp, trigquad/Unit1.cpp) reaches
none of the parallel sum's machinery, not even through other headers: the
sum's loops sit behind a boundary in core's own sources.
Tests, benchmarks and fuzzers may include anything. The build's include
roots already refuse most such includes; this check also catches the ones a
relative path, a room of one folder or a system header would let through,
and says why.
"""

import pathlib
import re
import sys

PROGRAMS = ("fracquad", "trigquad")
OWN = {
    "core": {"core"},
    "platform": {"core", "platform"},
    "gui": {"core", "platform", "gui"},
    "plots": {"core", "gui", "plots"},
    "terminal": {"core", "platform", "terminal"},
    **{p: {"core", "platform", "gui", "terminal", p} for p in PROGRAMS},
}
# The rooms of core/, each a folder, and the rooms each may include: the
# ground (the files at core/ itself) under all, then the number, the sum and
# the integrals side by side, the experiment, the press, its readouts.
CORE_ROOMS_SEEN = {
    "ground": {"ground"},
    "number": {"ground", "number"},
    "sum": {"ground", "sum"},
    "integral": {"ground", "integral"},
    "experiment": {"ground", "number", "sum", "integral", "experiment"},
    "press": {"ground", "number", "sum", "integral", "experiment", "press"},
    "readout": {"ground", "number", "sum", "integral", "experiment", "press", "readout"},
}
# The rooms of gui/, each a folder, that each room or folder may include;
# plots/ sees these files of gui/ alone.
GUI_ROOMS = ("press", "shell")
GUI_ROOMS_SEEN = {
    "press": {"press"},
    "shell": {"press", "shell"},
    **{p: {"press", "shell"} for p in PROGRAMS},
}
ROOMS = {"core": tuple(CORE_ROOMS_SEEN), "gui": GUI_ROOMS}
PLOTS_SEE_OF_GUI = {"gui/press/press_report.h", "gui/shell/press_viewer.h"}
# C headers of the standard library that the core may use besides the C++
# ones (which have no extension), and the compiler's own intrinsics.
CORE_C_HEADERS = {
    "assert.h", "float.h", "limits.h", "locale.h", "math.h", "stddef.h", "stdint.h", "stdio.h", "stdlib.h",
    "string.h", "fenv.h",
}
# Header-only libraries the core may use.
CORE_LIBRARY_HEADERS = ("boost/math/quadrature/", "boost/math/distributions/", "boost/random/sobol.hpp",
                        "boost/multiprecision/cpp_bin_float.hpp")
# Folders of the system's headers that platform/ may include from.
SYSTEM_FOLDERS = {"sys", "bits", "linux", "asm", "arpa", "netinet", "net"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
SOURCES = (".h", ".hpp", ".cpp", ".cc")


def room_of(path, rooms):
    """The room of a file of core/ or gui/ by its folder ("ground" for a file
    at core/ itself), or None where it stands in no room."""
    parts = pathlib.PurePosixPath(path).parts
    if len(parts) == 2 and "ground" in rooms:
        return "ground"
    if len(parts) == 3 and parts[1] in rooms and parts[1] != "ground":
        return parts[1]
    return None


def angle_problem(folder, header):
    """Why `folder` may not include <header>, or None."""
    if folder == "core":
        if "/" not in header and "." not in header:
            return None if not header.startswith("Q") else "no Qt"  # <vector>, not <QString>
        if header in CORE_C_HEADERS or header.endswith("intrin.h") or header.startswith(CORE_LIBRARY_HEADERS):
            return None
        return "the standard library and the named Boost headers only"
    if folder == "platform":
        top = header.split("/")[0]
        if top.startswith("Q"):
            return "no Qt"
        if "/" in header and top not in SYSTEM_FOLDERS:
            return "the system's headers only"
    return None


def quoted_problem(folder, room, header):
    """Why a file of `folder` (in `room` of core/ or gui/) may not include
    "header", or None."""
    top = header.split("/")[0] if "/" in header else None
    if top is None:
        return None  # a file beside it, or one the build generates (ui_Unit1.h)
    if top not in OWN[folder]:
        return f'{folder}/ may not include "{header}"'
    if top == "core" and folder == "core":
        target = room_of(header, ROOMS["core"])
        if target is None:
            return f'"{header}" stands in no room of core/'
        if target not in CORE_ROOMS_SEEN[room]:
            return f'the {room} of core/ may not include "{header}" of the {target}'
        return None
    if top != "gui":
        return None
    if folder == "plots":
        return None if header in PLOTS_SEE_OF_GUI else f'plots/ may include of gui/ only {", ".join(sorted(PLOTS_SEE_OF_GUI))}'
    target = room_of(header, ROOMS["gui"])
    if target is None:
        return f'"{header}" stands in no room of gui/'
    seen = GUI_ROOMS_SEEN[room if folder == "gui" else folder]
    if target not in seen:
        who = f"the {room} room of gui/" if folder == "gui" else f"{folder}/"
        return f'{who} may not include "{header}" of the {target} room'
    return None


def problems(root):
    for folder in OWN:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in SOURCES:
                continue
            name = path.relative_to(root).as_posix()
            rooms = ROOMS.get(folder)
            room = room_of(name, rooms) if rooms else None
            if rooms and room is None:
                folders = ", ".join(([f"{folder}/ itself (the ground)"] if "ground" in rooms else [])
                                    + [f"{folder}/{r}/" for r in rooms if r != "ground"])
                yield f"{name}:1: stands in no room of {folder}/: its files lie in {folders}"
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for match in INCLUDE.finditer(text):
                kind, header = match.groups()
                line = text.count("\n", 0, match.start()) + 1
                where = f"{path.relative_to(root)}:{line}"
                if kind == "<":
                    why = angle_problem(folder, header)
                    if why:
                        yield f"{where}: {folder}/ may not include <{header}>: {why}"
                    continue
                if ".." in pathlib.PurePosixPath(header).parts:
                    yield f'{where}: "{header}" climbs out of its folder'
                    continue
                why = quoted_problem(folder, room, header)
                if why:
                    yield f"{where}: {why}"


WINDOW_UNITS = tuple(f"{p}/Unit1.cpp" for p in PROGRAMS)
CORE_MACHINERY = {"core/sum/parallel_sum.h", "core/sum/block_ring.h", "core/sum/worker_pool.h"}


def quoted_includes(path):
    text = path.read_text(encoding="utf-8", errors="replace")
    for match in INCLUDE.finditer(text):
        kind, header = match.groups()
        if kind == '"':
            yield header


def machinery_problems(root):
    """Walks each window unit's quoted includes, header by header, and names
    the chain that reaches the machinery."""
    for unit in WINDOW_UNITS:
        if not (root / unit).is_file():
            continue
        seen = set()
        pending = [(root / unit, (unit,))]
        while pending:
            path, chain = pending.pop()
            for header in quoted_includes(path):
                beside = path.parent / header
                found = beside if beside.is_file() else root / header
                if not found.is_file():
                    continue  # generated by the build (ui_Unit1.h)
                name = found.resolve().relative_to(root.resolve()).as_posix()
                if name in CORE_MACHINERY:
                    yield f"{unit}: includes {name} through " + " -> ".join(chain + (name,))
                    continue
                if name not in seen:
                    seen.add(name)
                    pending.append((found, chain + (name,)))


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    found = list(problems(root)) + list(machinery_problems(root))
    for problem in found:
        print(problem)
    if found:
        print(f"{len(found)} include(s) cross a layer", file=sys.stderr)
        return 1
    print("includes keep to their layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
