#!/usr/bin/env python3
"""scripts/check_includes.py on a small tree with one include planted per
row: each row says whether the check lets it through."""

import pathlib
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.dont_write_bytecode = True  # no cache left in scripts/
sys.path.insert(0, str(ROOT / "scripts"))
import check_includes as check  # noqa: E402

# (name, file planted in, include line, refused)
ROWS = [
    ("Qt in platform", "platform/tick_count.cpp", "#include <QString>", True),
    ("Qt by its module folder in platform", "platform/tick_count.cpp", "#include <QtCore/QString>", True),
    ("another library in platform", "platform/usable_cpus.cpp", "#include <boost/optional.hpp>", True),
    ("a system header in platform", "platform/usable_cpus.cpp", "#include <sys/sysinfo.h>", False),
    ("POSIX in platform", "platform/usable_cpus.cpp", "#include <sched.h>", False),
    ("Qt in core", "core/sum/sample_buffers.cpp", "#include <QString>", True),
    ("the standard library in core", "core/sum/sample_buffers.cpp", "#include <vector>", False),
    ("Boost.Math's quadrature in core", "core/sum/sample_buffers.cpp", "#include <boost/math/quadrature/tanh_sinh.hpp>", False),
    ("Boost's Sobol points in core", "core/integral/quadrature_rules.h", "#include <boost/random/sobol.hpp>", False),
    ("another part of Boost in core", "core/sum/sample_buffers.cpp", "#include <boost/asio.hpp>", True),
    ("the readout including the press", "core/readout/press_readout.h", '#include "core/press/press_summary.h"', False),
    ("the press including the experiment", "core/press/press_engine.h", '#include "core/experiment/experiment_runner.h"', False),
    ("the experiment including the sum", "core/experiment/experiment_runner.cpp", '#include "core/sum/worker_pool.h"', False),
    ("the number including the ground", "core/number/number_text.h", '#include "core/extended.h"', False),
    ("the sum including the press", "core/sum/convergence_record.cpp", '#include "core/press/press_summary.h"', True),
    ("the experiment including the press", "core/experiment/experiment.h", '#include "core/press/press_summary.h"', True),
    ("the press including a readout", "core/press/press_engine.cpp", '#include "core/readout/press_readout.h"', True),
    ("the integrals including the sum beside them", "core/integral/pole_check.cpp", '#include "core/sum/ordered_sum.h"', True),
    ("the ground including a room", "core/extended.h", '#include "core/number/number_text.h"', True),
    ("a header of core in no room", "core/readout/press_readout.cpp", '#include "core/misc/helper.h"', True),
    ("a file of core in no room", "core/misc/helper.cpp", "#include <vector>", True),
    ("the press including the link", "gui/press/press.cpp", '#include "gui/shell/estimate_link.h"', True),
    ("the press including the application", "gui/press/press_progress.cpp", '#include "gui/shell/application.h"', True),
    ("the answer box including the viewer", "gui/press/answer_box.cpp", '#include "gui/shell/press_viewer.h"', True),
    ("the link including the press", "gui/shell/estimate_link.cpp", '#include "gui/press/press.h"', False),
    ("the shell including the plots", "gui/shell/estimate_link.cpp", '#include "plots/estimate_window.h"', True),
    ("a window including the plots", "fracquad/Unit1.cpp", '#include "plots/estimate_window.h"', True),
    ("a window including the other program", "fracquad/Unit1.cpp", '#include "trigquad/integrand.h"', True),
    ("a window including the link", "trigquad/Unit1.cpp", '#include "gui/shell/estimate_link.h"', False),
    ("the plots including the press", "plots/estimate_window.cpp", '#include "gui/press/press.h"', True),
    ("the plots including platform", "plots/plot_export.cpp", '#include "platform/tick_count.h"', True),
    ("the plots including the report", "plots/estimate_window.cpp", '#include "gui/press/press_report.h"', False),
    ("the plots including the viewer", "plots/plots_module.cpp", '#include "gui/shell/press_viewer.h"', False),
    ("a file of gui beside its rooms", "gui/press.cpp", '#include "gui/press/press.h"', True),
    ("the press including a header of gui in no room", "gui/press/press.cpp", '#include "gui/press.h"', True),
    ("a climb out of the folder", "gui/shell/shape.cpp", '#include "../plots/plot.h"', True),
]


class PlantedIncludes(unittest.TestCase):
    def test_rows(self):
        for name, planted, line, refused in ROWS:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                path = pathlib.Path(root) / planted
                path.parent.mkdir(parents=True)
                path.write_text(line + "\n", encoding="utf-8")
                found = list(check.problems(pathlib.Path(root)))
                self.assertEqual(bool(found), refused, found)
                if refused:
                    self.assertTrue(found[0].startswith(f"{planted}:1: "), found)

    def test_a_window_reaching_the_sums_machinery(self):
        # (name, {planted file: its include lines}, refused); the machinery's
        # headers are planted empty.
        cases = [
            ("directly", {"fracquad/Unit1.cpp": ['"core/sum/parallel_sum.h"']}, True),
            ("through the press and the estimator",
             {"trigquad/Unit1.cpp": ['"gui/press/press.h"'], "gui/press/press.h": ['"core/sum/sample_buffers.h"'],
              "core/sum/sample_buffers.h": ['"core/sum/chunk_integrand.h"', '"core/sum/worker_pool.h"']}, True),
            ("the estimator alone",
             {"fracquad/Unit1.cpp": ['"gui/press/press.h"', '"ui_Unit1.h"'], "gui/press/press.h": ['"core/sum/sample_buffers.h"'],
              "core/sum/sample_buffers.h": ['"core/sum/chunk_integrand.h"']}, False),
        ]
        for name, files, refused in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                for machinery in check.CORE_MACHINERY | {"core/sum/chunk_integrand.h"}:
                    (pathlib.Path(root) / machinery).parent.mkdir(parents=True, exist_ok=True)
                    (pathlib.Path(root) / machinery).write_text("", encoding="utf-8")
                for planted, headers in files.items():
                    path = pathlib.Path(root) / planted
                    path.parent.mkdir(parents=True, exist_ok=True)
                    path.write_text("".join(f"#include {h}\n" for h in headers), encoding="utf-8")
                found = list(check.machinery_problems(pathlib.Path(root)))
                self.assertEqual(bool(found), refused, found)

    def test_the_tree_keeps_to_its_layers(self):
        self.assertEqual(list(check.problems(ROOT)), [])
        self.assertEqual(list(check.machinery_problems(ROOT)), [])


if __name__ == "__main__":
    sys.exit(unittest.main())
