#!/usr/bin/python3
"""The digits of both columns for random price pairs, against a reference of
their own: every step computed exactly (with fractions) and rounded by the
documented rules, not by the program's code nor by the machine's floating
point. The program is given the pairs, a "HIGH LOW" line each, on its
standard input, and must write the support column then the resistance
column, fourteen texts on a line, for each.

The rules: the high is read as the double nearest its decimal text, the low
as the double nearest its text rounded to single precision (to nearest, ties
to even); each level is d = H - L, p = d * r, then H - p (support) or L + p
(resistance), every step rounded to double; the ratios are the doubles
nearest 0.191, 0.382, 0.5, 0.618 and 0.809. The high and the levels are
written to 15 significant digits, the low to 7, rounded to nearest with ties
to even; trailing zeros and a bare point dropped; in exponent form (E, a
sign, at least two digits) below 1E-4 and from 1E+15 (1E+07 for the low) up.

usage: digits_reference.py [--count N] [--seed S]... -- PROGRAM [ARGS...]
  Each --seed gives N pairs; "fresh" is a seed of its own, printed so that a
  failure can be made again."""
import argparse
import random
import subprocess
import sys
import time
from fractions import Fraction

RATIOS = ["0.191", "0.382", "0.5", "0.618", "0.809"]


def round_half_even(x):
    """The integer nearest the fraction x, a tie to the even one."""
    floor = x.numerator // x.denominator
    rest = x - floor
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and floor % 2):
        return floor + 1
    return floor


def binary(x, bits, emin):
    """x rounded to a binary float of `bits` significant bits whose exponent
    is at least emin (subnormals below), to nearest, ties to even."""
    if x == 0:
        return Fraction(0)
    a = abs(x)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if Fraction(2) ** e > a:
        e -= 1
    quantum = Fraction(2) ** (max(e, emin) - bits + 1)
    rounded = round_half_even(a / quantum) * quantum
    return rounded if x > 0 else -rounded


def double(x):
    return binary(x, 53, -1022)


def single(x):
    return binary(x, 24, -126)


def decimal_text(x, digits):
    """x written as the documented rules write it, to `digits` digits."""
    if x == 0:
        return "0"
    sign = "-" if x < 0 else ""
    a = abs(x)
    e = len(str(a.numerator)) - len(str(a.denominator))
    while Fraction(10) ** e > a:
        e -= 1
    while Fraction(10) ** (e + 1) <= a:
        e += 1
    m = round_half_even(a / Fraction(10) ** (e - digits + 1))
    if m == 10 ** digits:
        m //= 10
        e += 1
    shown = str(m).rstrip("0")
    if e < -4 or e >= digits:
        mantissa = shown[0] + ("." + shown[1:] if len(shown) > 1 else "")
        return f"{sign}{mantissa}E{'-' if e < 0 else '+'}{abs(e):02d}"
    if e >= 0:
        whole, fraction = shown[:e + 1].ljust(e + 1, "0"), shown[e + 1:]
    else:
        whole, fraction = "0", "0" * (-e - 1) + shown
    return sign + whole + ("." + fraction if fraction else "")


def columns(high_text, low_text):
    h = double(Fraction(high_text))
    low = single(double(Fraction(low_text)))
    ratios = [double(Fraction(r)) for r in RATIOS]
    support, resistance = [], []
    for r in ratios:
        d = double(h - low)
        p = double(d * r)
        support.append(double(h - p))
        resistance.insert(0, double(low + p))
    texts = lambda levels: ([decimal_text(h, 15)] + [decimal_text(v, 15) for v in levels]
                            + [decimal_text(low, 7)])
    return " ".join(texts(support) + texts(resistance))


def price(rng):
    """A price as a trader types it, over the ranges prices come in, with now
    and then one far out of them."""
    kind = rng.random()
    if kind < 0.6:
        whole, places = rng.randint(0, 99999), rng.randint(0, 4)
    elif kind < 0.75:
        whole, places = 0, rng.randint(4, 9)
    elif kind < 0.9:
        whole, places = rng.randint(0, 10 ** rng.randint(5, 14)), rng.randint(0, 3)
    else:
        whole, places = rng.randint(0, 9), rng.randint(0, 2)
    text = str(whole)
    if places:
        text += "." + "".join(rng.choice("0123456789") for _ in range(places))
    return ("-" if rng.random() < 0.02 else "") + text


def pairs(seed, count):
    rng = random.Random(seed)
    found = []
    for _ in range(count):
        high = price(rng)
        low = high if rng.random() < 0.03 else price(rng)
        found.append((high, low))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--count", type=int, default=20000)
    parser.add_argument("--seed", action="append", default=[])
    parser.add_argument("program", nargs="+")
    args = parser.parse_args()
    failed = False
    for seed in args.seed or ["20261214"]:
        if seed == "fresh":
            seed = str(time.time_ns())
        given = pairs(seed, args.count)
        expected = [columns(high, low) for high, low in given]
        run = subprocess.run(args.program, input="".join(f"{h} {l}\n" for h, l in given),
                             capture_output=True, text=True, encoding="utf-8", timeout=900)
        got = run.stdout.replace("\r", "").splitlines()
        if run.returncode != 0 or len(got) != len(given):
            print(f"seed {seed}: the program ended with status {run.returncode} after "
                  f"{len(got)} of {len(given)} lines: {run.stderr[-500:]}")
            failed = True
            continue
        wrong = [(pair, want, have) for pair, want, have in zip(given, expected, got) if want != have]
        texts = 14 * len(given)
        differing = sum(a != b for _, want, have in wrong
                        for a, b in zip(want.split(), have.split()))
        if wrong:
            failed = True
            print(f"seed {seed}: {len(wrong)} of {len(given)} pairs, {differing} of {texts} texts, differ:")
            for (high, low), want, have in wrong[:5]:
                print(f"  {high} / {low}\n    reference: {want}\n    program:   {have}")
        else:
            print(f"seed {seed}: {len(given)} pairs, {texts} texts, as the reference writes them")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
