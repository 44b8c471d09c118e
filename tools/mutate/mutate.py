#!/usr/bin/env python3
"""Measures how strong the native logic tests are: makes one small change at a
time to the window-free code (a mutant), rebuilds the native preset, runs the
logic tests and undoes the change. A mutant the tests fail on is killed; one
they pass is a survivor, a fault the tests would let through.

    python3 tools/mutate/mutate.py [--list FILE] [--only TEXT] [--jobs N]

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


def run(command, seconds=None):
    try:
        return subprocess.run(command, cwd=ROOT, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              timeout=seconds).returncode
    except subprocess.TimeoutExpired:
        return "timeout"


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
    args = parser.parse_args()

    mutants = [m for m in read_mutants(args.list) if args.only in m["file"] + m["find"] + m["with"]]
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
            with open(path, encoding="utf-8", newline="") as source:
                text = source.read()
            count = text.count(mutant["find"])
            if count != 1:
                sys.exit(f"mutate: {args.list}:{mutant['line']}: the text is found {count} times in {mutant['file']}")
            name = f"{mutant['file']}:{text[:text.index(mutant['find'])].count(chr(10)) + 1}: " \
                   f"{mutant['find'].strip()}  ->  {mutant['with'].strip()}"
            try:
                restorer.change(path, text.replace(mutant["find"], mutant["with"]))
                if build(args.jobs) != 0:
                    verdict, bucket = "does not build", stillborn
                else:
                    result = run([TEST_PROGRAM, "--gtest_fail_fast"], TEST_SECONDS)
                    verdict, bucket = ("survived", survived) if result == 0 else (
                        "killed (timeout)" if result == "timeout" else "killed", killed)
            finally:
                restorer.restore()
            bucket.append(name)
            print(f"[{index}/{len(mutants)}] {verdict:16} {name}", flush=True)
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
