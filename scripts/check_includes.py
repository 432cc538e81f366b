#!/usr/bin/env python3
"""Fails when a source file includes what its folder may not use.

    scripts/check_includes.py [ROOT]

Who may include whom:
    core/      core and the standard library (C and C++ headers, compiler
               intrinsics); no Qt, no operating-system headers
    platform/  core, platform, and the system's headers
    gui/       core, platform, gui, Qt
    terminal/  core, platform, terminal, Qt
    fracquad/, trigquad/   the above and their own folder, never each other
Tests, benchmarks and fuzzers may include anything. The build's include
roots already refuse most such includes; this check also catches the ones a
relative path or a system header would let through, and says why.
"""

import pathlib
import re
import sys

PROGRAMS = ("fracquad", "trigquad")
OWN = {
    "core": {"core"},
    "platform": {"core", "platform"},
    "gui": {"core", "platform", "gui"},
    "terminal": {"core", "platform", "terminal"},
    **{p: {"core", "platform", "gui", "terminal", p} for p in PROGRAMS},
}
# C headers of the standard library that the core may use besides the C++
# ones (which have no extension), and the compiler's own intrinsics.
CORE_C_HEADERS = {
    "assert.h", "float.h", "limits.h", "locale.h", "math.h", "stddef.h", "stdint.h", "stdio.h", "stdlib.h",
    "string.h", "fenv.h",
}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
SOURCES = (".h", ".hpp", ".cpp", ".cc")


def allowed_angle(folder, header):
    if folder != "core":
        return True
    if "/" not in header and "." not in header:
        return not header.startswith("Q")  # <vector>, not <QString>
    return header in CORE_C_HEADERS or header.endswith("intrin.h")


def problems(root):
    for folder, own in OWN.items():
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in SOURCES:
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for match in INCLUDE.finditer(text):
                kind, header = match.groups()
                line = text.count("\n", 0, match.start()) + 1
                where = f"{path.relative_to(root)}:{line}"
                if kind == "<":
                    if not allowed_angle(folder, header):
                        yield f"{where}: {folder}/ may not include <{header}>"
                    continue
                if ".." in pathlib.PurePosixPath(header).parts:
                    yield f'{where}: "{header}" climbs out of its folder'
                    continue
                top = header.split("/")[0] if "/" in header else None
                if top is None:
                    continue  # a file beside it, or one the build generates (ui_Unit1.h)
                if top not in own:
                    yield f'{where}: {folder}/ may not include "{header}"'


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    found = list(problems(root))
    for problem in found:
        print(problem)
    if found:
        print(f"{len(found)} include(s) cross a layer", file=sys.stderr)
        return 1
    print("includes keep to their layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
