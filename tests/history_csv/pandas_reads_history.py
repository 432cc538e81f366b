#!/usr/bin/env python3
"""pandas reads the history's numeric columns as numbers in either locale.

    pandas_reads_history.py SAMPLE_PROGRAM

SAMPLE_PROGRAM writes the estimate window's CSV for presses typed with a
comma and with a point (history_csv_sample.cpp). Read by pandas with its
defaults, every numeric column is float64 (or int64 where it never lacks a
value), and the numbers read back are the ones typed.
"""

import os
import subprocess
import sys
import tempfile

import pandas

NUMERIC = ["A (число)", "B (число)", "K (число)", "M (число)", "N (число)", "Оценка", "Стандартная ошибка",
           "Полюс", "Секунды", "Нижняя граница 95 %", "Верхняя граница 95 %", "Точное значение",
           "Погрешность точного значения", "Фактическая ошибка"]
INTEGER = ["Количество", "Зерно", "Свежее зерно"]


def main():
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        for separator in ("comma", "point"):
            path = os.path.join(scratch, f"history-{separator}.csv")
            subprocess.run([sys.argv[1], separator, path], check=True)
            table = pandas.read_csv(path)
            for name in NUMERIC:
                if name not in table.columns:
                    failures.append(f"{separator}: no column {name!r}")
                elif table[name].dtype != "float64":
                    failures.append(f"{separator}: {name!r} reads as {table[name].dtype}")
            for name in INTEGER:
                if table[name].dtype != "int64":
                    failures.append(f"{separator}: {name!r} reads as {table[name].dtype}")
            # Newest first: the diverged press, the cancelled one, the one
            # held against its reference, the first.
            expected = {"B (число)": [4.0, 1.0, 1.5, 3.14159], "K (число)": [1.0, 1.0, 1.5, 1.0]}
            for name, values in expected.items():
                if name in table.columns and list(table[name]) != values:
                    failures.append(f"{separator}: {name!r} is {list(table[name])}, not {values}")
            states = list(table["Состояние"]) if "Состояние" in table.columns else []
            if states != ["расходится", "отменено", "вычислена", "вычислена"]:
                failures.append(f"{separator}: states {states}")
            if "Фактическая ошибка" in table.columns and abs(table["Фактическая ошибка"][2] - 0.0091) > 1e-12:
                failures.append(f"{separator}: actual error {table['Фактическая ошибка'][2]}")
            print(f"{separator}: {len(table)} rows, " + ", ".join(f"{n}: {table[n].dtype}" for n in NUMERIC[:5]))
    for failure in failures:
        print("FAIL " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
