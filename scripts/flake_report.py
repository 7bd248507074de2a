#!/usr/bin/env python3
"""Sums up the GoogleTest XML reports of scripts/flake-hunt.sh: for each test, how many runs
it took part in and how many of them failed. Exits 1 when any test failed or a run left no
report (a crash or a hang)."""
import collections
import pathlib
import sys
import xml.etree.ElementTree as ElementTree


def main(repetitions: int, folder: pathlib.Path) -> int:
    runs = collections.Counter()
    failures = collections.Counter()
    skips = collections.Counter()
    programs = sorted({log.name.rsplit(".", 2)[0] for log in folder.glob("*.log")})
    missing = collections.Counter()
    for program in programs:
        for run in range(1, repetitions + 1):
            report = folder / f"{program}.{run}.xml"
            if not report.exists():
                missing[program] += 1
                continue
            for case in ElementTree.parse(report).iter("testcase"):
                name = f"{program}: {case.get('classname')}.{case.get('name')}"
                if case.get("result") == "skipped" or case.find("skipped") is not None:
                    skips[name] += 1
                    continue
                runs[name] += 1
                if case.find("failure") is not None:
                    failures[name] += 1

    print(f"\n=== flake hunt: {repetitions} repetitions, reports in {folder}")
    print(f"{'failed':>6} {'runs':>5} {'skipped':>7}  test")
    for name in sorted(set(runs) | set(skips), key=lambda n: (-failures[n], n)):
        print(f"{failures[name]:>6} {runs[name]:>5} {skips[name]:>7}  {name}")
    for program, count in sorted(missing.items()):
        print(f"{program}: {count} run(s) left no report (crashed or hung)")
    failed = sum(failures.values())
    print(f"=== {failed} failure(s) in {sum(runs.values())} test runs;"
          f" {sum(missing.values())} program run(s) without a report")
    return 1 if failed or missing else 0


if __name__ == "__main__":
    sys.exit(main(int(sys.argv[1]), pathlib.Path(sys.argv[2])))
