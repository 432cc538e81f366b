#!/usr/bin/env python3
"""Holds every reference value of the table against mpmath's.

    reference_vs_mpmath.py TABLE_PROGRAM

TABLE_PROGRAM prints one line a row (reference_table.cpp). For each row this
script finds the poles of the integrand itself, at 40 digits, and computes
the integral its own way: fracquad's by mpmath's quadrature, trigquad's from
its antiderivative. A row passes when it diverges exactly where a pole lies
in [A, B] (the pole the program names within 1e-12 of it), the ends and
coefficients being the doubles the table holds: an end one ulp short of a
pole has none; and otherwise when its value lies within its stated error of
mpmath's and that error is small enough to be worth stating. The rows'
classes are counted by the first words of their names.
"""

import subprocess
import sys

import mpmath as mp

mp.mp.dps = 60


def zeros_between(kind, slope, offset, lo, hi):
    """Every x in [lo, hi] with slope*x + offset a zero of sin or cos."""
    if slope == 0:
        return []
    phase = 0 if kind == "sin" else mp.pi / 2
    t_lo, t_hi = sorted((slope * lo + offset, slope * hi + offset))
    if t_lo == t_hi:  # a constant denominator, or a single point
        return []
    k_first = int(mp.ceil((t_lo - phase) / mp.pi))
    k_last = int(mp.floor((t_hi - phase) / mp.pi))
    if k_last - k_first > 10:
        return [mp.mpf("nan")]  # many: some lie inside
    return [(k * mp.pi + phase - offset) / slope for k in range(k_first, k_last + 1)]


def integrand_and_poles(program, g, c1, c2, c3, lo, hi):
    if program == "fracquad":
        K1, K2, M = c1, c2, c3
        if K1 == 0:
            return (lambda x: mp.mpf(0)), [], []
        denominator = {"sin": "sin", "cos": "cos", "tg": "cos"}[g]
        zeros = zeros_between(denominator, K2, M, lo, hi)
        # K1·x vanishes at 0: a zero of the denominator there is removable.
        removable = [z for z in zeros if z == 0]
        poles = [z for z in zeros if z != 0]

        def f(x):
            t = K2 * x + M
            if g == "sin":
                return K1 * x / mp.sin(t)
            if g == "cos":
                return K1 * x / mp.cos(t)
            return K1 * x * mp.tan(t)

        return f, poles, removable
    K, M = c1, c2
    if K == 0:
        return "constant", [], []
    if g in ("tg", "ctg"):
        return None, zeros_between("cos" if g == "tg" else "sin", 1, 0, lo, hi), []
    return None, [], []


def antiderivative(g, K, M, x):
    G = {"sin": lambda x: -mp.cos(x), "cos": mp.sin, "tg": lambda x: -mp.log(abs(mp.cos(x))),
         "ctg": lambda x: mp.log(abs(mp.sin(x)))}[g]
    return K * G(x) + M * x


def quad(f, lo, hi, poles_near):
    """mpmath's tanh-sinh, with the interval cut ever closer to an end that
    a pole lies just beyond."""
    points = [lo, hi]
    width = hi - lo
    for end, sign in ((lo, 1), (hi, -1)):
        gap = min([abs(p - end) for p in poles_near] + [width])
        step = width / 4
        while step > gap / 8 and gap < width:
            points.append(end + sign * step)
            step /= 4
    points = sorted(set(points))
    value, error = mp.quad(f, points, error=True, maxdegree=10)
    return value, error


def ulp(x):
    return mp.ldexp(1, int(mp.floor(mp.log(abs(x), 2))) - 52) if x != 0 else mp.mpf(2) ** -1074


def main():
    lines = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True).stdout.splitlines()
    failures = []
    for line in lines:
        name, program, g, c1, c2, c3, A, B, outcome, value, error, pole = line.split("\t")
        c1, c2, c3, A, B, pole = (mp.mpf(float.fromhex(v)) for v in (c1, c2, c3, A, B, pole))
        lo, hi = min(A, B), max(A, B)
        f, poles, removable = integrand_and_poles(program, g, c1, c2, c3, lo, hi)
        if poles:
            if outcome != "diverges":
                failures.append(f"{name}: a pole lies in [A, B], the program says {outcome}")
            elif not any(mp.isnan(p) or abs(p - pole) <= 1e-12 * max(1, abs(p)) for p in poles):
                failures.append(f"{name}: pole {mp.nstr(pole, 17)} is none of {[mp.nstr(p, 17) for p in poles]}")
            else:
                print(f"ok   {name}: diverges at {mp.nstr(pole, 17)}")
            continue
        if outcome not in ("exact", "quadrature"):
            failures.append(f"{name}: the integral converges, the program says {outcome}")
            continue
        if f == "constant":
            truth, truth_error = c2 * (B - A), mp.mpf(0)
        elif f is None:
            truth, truth_error = antiderivative(g, c1, c2, B) - antiderivative(g, c1, c2, A), mp.mpf(0)
        else:
            # Poles just outside [A, B] make the ends hard; the removable
            # point is a cut, so that no node falls on it.
            near = zeros_between({"sin": "sin", "cos": "cos", "tg": "cos"}[g], c2, c3, lo - (hi - lo), hi + (hi - lo))
            cuts = sorted(set([lo, hi] + [z for z in removable if lo < z < hi]))
            truth, truth_error = mp.mpf(0), mp.mpf(0)
            for a, b in zip(cuts, cuts[1:]):
                v, e = quad(f, a, b, [z for z in near if not mp.isnan(z) and z not in removable])
                truth += v
                truth_error += e
            if A > B:
                truth = -truth
        # The value as a double, as the terminal and the history write it:
        # its stated error covers that rounding too.
        value, error = mp.mpf(float(value)), mp.mpf(error)
        off = abs(value - truth)
        scale = max(1, abs(truth))
        if truth_error > 1e-25 * scale:
            failures.append(f"{name}: mpmath's own error {mp.nstr(truth_error, 3)} is too large to judge by")
        elif off > error:
            failures.append(f"{name}: {mp.nstr(value, 21)} is {mp.nstr(off, 3)} from {mp.nstr(truth, 21)},"
                            f" beyond its stated error {mp.nstr(error, 3)}")
        elif error > 1e-12 * scale:
            failures.append(f"{name}: stated error {mp.nstr(error, 3)} is too large to be a reference")
        else:
            print(f"ok   {name}: {mp.nstr(value, 19)} off by {mp.nstr(off, 3)} within {mp.nstr(error, 3)}")
    classes = {}
    for line in lines:
        name = line.split("\t")[0]
        key = " ".join(name.split()[:2]) if name.split()[0] in ("large", "ulp", "tiny", "near") else name.split()[0]
        classes[key] = classes.get(key, 0) + 1
    print("rows by class: " + ", ".join(f"{k} {v}" for k, v in sorted(classes.items())))
    for failure in failures:
        print("FAIL " + failure)
    if not lines:
        print("FAIL no rows")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
