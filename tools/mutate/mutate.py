#!/usr/bin/env python3
"""Measures how strong the native logic tests are: makes one small change at a
time to the window-free code (a mutant), rebuilds the native preset, runs the
logic tests and undoes the change. A mutant the tests fail on is killed; one
they pass is a survivor, a fault the tests would let through.

    python3 tools/mutate/mutate.py [--list FILE] [--only TEXT] [--jobs N] [--check]

--check builds nothing: it names every mutant whose text is not found exactly
once, since code that moved or changed leaves its mutants behind.

The list (tools/mutate/mutants.txt by default) holds one mutant per block:

    file: src/scheduler/CronScheduler.cpp
    find: the exact text of one line, or part of it, found once in the file
    with: what it becomes

Lines starting with "#" are comments. A developer's tool: it changes files in
the working tree while it runs (each is put back, also on Ctrl-C or an
error), so do not edit while it runs, and it is not a CI step.
"""
import argparse
import os
import signal
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TEST_PROGRAM = os.path.join(ROOT, "build", "native", "logic_tests")
TEST_SECONDS = 120  # a mutant that makes a loop endless counts as killed


def read_mutants(path):
    mutants, current = [], {}
    with open(path, encoding="utf-8") as listing:
        for number, raw in enumerate(listing, 1):
            line = raw.rstrip("\n")
            if line.startswith("#"):
                continue
            if not line.strip():
                if current:
                    mutants.append(current)
                    current = {}
                continue
            key, sep, value = line.partition(": ")
            if not sep or key not in ("file", "find", "with"):
                sys.exit(f"{path}:{number}: expected 'file: ', 'find: ' or 'with: '")
            current[key] = value
            current.setdefault("line", number)
    if current:
        mutants.append(current)
    for mutant in mutants:
        if set(mutant) != {"file", "find", "with", "line"}:
            sys.exit(f"{path}:{mutant['line']}: a mutant needs file, find and with")
    return mutants


def matches(mutant):
    """How many times the mutant's text is in its file, and the file's text."""
    try:
        with open(os.path.join(ROOT, mutant["file"]), encoding="utf-8", newline="") as source:
            text = source.read()
    except FileNotFoundError:
        return 0, None
    return text.count(mutant["find"]), text


def check(mutants, listing):
    stale = [m for m in mutants if matches(m)[0] != 1]
    for mutant in stale:
        print(f"{os.path.relpath(listing, ROOT)}:{mutant['line']}: found {matches(mutant)[0]} times in {mutant['file']}: {mutant['find'].strip()}")
    print(f"{len(mutants)} mutants, {len(stale)} not found exactly once")
    return 1 if stale else 0


def run(command, seconds=None):
    try:
        return subprocess.run(command, cwd=ROOT, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              timeout=seconds).returncode
    except subprocess.TimeoutExpired:
        return "timeout"


def run_tests():
    """The test program's result, and the test that failed first (or was
    running when the program died or ran out of time), to tell what killed a
    mutant."""
    try:
        done = subprocess.run([TEST_PROGRAM, "--gtest_fail_fast"], cwd=ROOT, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=TEST_SECONDS)
        result, output = done.returncode, done.stdout
    except subprocess.TimeoutExpired as expired:
        result, output = "timeout", expired.stdout or b""
    failed = running = ""
    for line in output.decode("utf-8", "replace").splitlines():
        if line.startswith("[ RUN      ] "):
            running = line[13:].strip()
        elif line.startswith("[  FAILED  ] ") and not failed:
            failed = line[13:].split(" (")[0].strip()
    return result, failed or running


def build(jobs):
    return run(["cmake", "--build", "--preset", "native", "-j", str(jobs), "--target", "logic_tests"])


class Restorer:
    """Puts the one changed file back, whatever ends the run."""

    def __init__(self):
        self.path, self.original = None, None

    def change(self, path, text):
        with open(path, "rb") as source:
            self.original = source.read()
        self.path = path
        with open(path, "w", encoding="utf-8", newline="") as source:
            source.write(text)

    def restore(self):
        if self.path is None:
            return
        with open(self.path, "wb") as source:
            source.write(self.original)
        self.path, self.original = None, None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--list", default=os.path.join(ROOT, "tools", "mutate", "mutants.txt"))
    parser.add_argument("--only", default="", help="only mutants whose file or text contains this")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--check", action="store_true", help="only name the mutants whose text is not found once")
    args = parser.parse_args()

    mutants = [m for m in read_mutants(args.list) if args.only in m["file"] + m["find"] + m["with"]]
    if args.check:
        return check(mutants, args.list)
    restorer = Restorer()

    def interrupted(signum, frame):
        restorer.restore()
        sys.exit(f"mutate: interrupted by signal {signum}; the file is restored")

    signal.signal(signal.SIGINT, interrupted)
    signal.signal(signal.SIGTERM, interrupted)

    if subprocess.run(["cmake", "--preset", "native"], cwd=ROOT, stdout=subprocess.DEVNULL).returncode != 0:
        sys.exit("mutate: the native preset does not configure")
    if build(args.jobs) != 0 or run([TEST_PROGRAM], TEST_SECONDS) != 0:
        sys.exit("mutate: the unchanged tree must build and pass first")

    killed, survived, stillborn = [], [], []
    started = time.time()
    try:
        for index, mutant in enumerate(mutants, 1):
            path = os.path.join(ROOT, mutant["file"])
            count, text = matches(mutant)
            if count != 1:
                sys.exit(f"mutate: {args.list}:{mutant['line']}: the text is found {count} times in {mutant['file']}")
            name = f"{mutant['file']}:{text[:text.index(mutant['find'])].count(chr(10)) + 1}: " \
                   f"{mutant['find'].strip()}  ->  {mutant['with'].strip()}"
            try:
                restorer.change(path, text.replace(mutant["find"], mutant["with"]))
                if build(args.jobs) != 0:
                    verdict, bucket = "does not build", stillborn
                else:
                    result, killer = run_tests()
                    verdict, bucket = ("survived", survived) if result == 0 else (
                        "killed (timeout)" if result == "timeout" else "killed", killed)
            finally:
                restorer.restore()
            bucket.append(name)
            by = f"  [by {killer}]" if bucket is killed and killer else ""
            print(f"[{index}/{len(mutants)}] {verdict:16} {name}{by}", flush=True)
    finally:
        restorer.restore()
        build(args.jobs)  # the build matches the tree again

    print(f"\n{len(mutants)} mutants in {time.time() - started:.0f} s: {len(killed)} killed, "
          f"{len(survived)} survived, {len(stillborn)} did not build")
    for name in survived:
        print(f"  survived: {name}")
    return 1 if survived else 0


if __name__ == "__main__":
    sys.exit(main())
