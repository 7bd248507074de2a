#!/usr/bin/env bash
# Hunts tests that fail by chance: repeats every test that talks to a real X server, window
# manager, wine or Chromium while two busy processes load the machine, and prints how often each
# test failed. The builds must exist (cmake --build --preset P).
#
#   scripts/flake-hunt.sh [REPETITIONS]        default 20
#   TOLVIN_PRESETS="default tsan mingw"        the builds to hunt in (default: default tsan mingw,
#                                              those that are built)
#   TOLVIN_HUNT_FILTER='*Activation*'          only these tests (a GoogleTest filter)
#   TOLVIN_HUNT_LOAD=0                         no busy processes
#
# Exits 1 when any test failed at least once.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"

repetitions=${1:-20}
presets=(${TOLVIN_PRESETS:-default tsan mingw})
filter=${TOLVIN_HUNT_FILTER:-*}
reports=$(mktemp -d)
busy=()

Stop() {
  if [ ${#busy[@]} -gt 0 ]; then
    kill "${busy[@]}" >/dev/null 2>&1 || true
  fi
  StopPrivateDisplay
}

# wine needs a display of its own; the Linux tests start their private Xvfb servers themselves.
source scripts/private-display.sh
StartPrivateDisplay
trap Stop EXIT

if [ "${TOLVIN_HUNT_LOAD:-1}" != 0 ]; then
  for _ in 1 2; do
    (while :; do :; done) &
    busy+=($!)
  done
fi

# Runs one test program REPETITIONS times with a GoogleTest filter; each run leaves an XML report.
Hunt() {
  local name=$1 gtestFilter=$2
  shift 2
  local run
  for ((run = 1; run <= repetitions; run++)); do
    local report="$reports/$name.$run.xml"
    # A Windows program takes the report's path as a Windows one: drive Z: is the root.
    local reportArgument=$report
    [ "$1" = .ci/wine-run ] && reportArgument="Z:${report//\//\\}"
    echo "--- $name run $run of $repetitions"
    "$@" --gtest_filter="$gtestFilter" --gtest_output="xml:$reportArgument" >"$reports/$name.$run.log" 2>&1 ||
      echo "    failed (log: $reports/$name.$run.log)"
    [ -f "$report" ] || echo "    no report: the program did not finish (log: $reports/$name.$run.log)"
  done
}

# The X11 tests of the main suite all carry X11 in their suite's name.
x11Filter='*X11*'
[ "$filter" = '*' ] || x11Filter="$filter"

for preset in "${presets[@]}"; do
  dir=build/$preset
  if [ ! -d "$dir" ]; then
    echo "=== $preset: not built, left out"
    continue
  fi
  echo "=== $preset"
  if [ "$preset" = mingw ]; then
    for program in tolvin_win32_tests tolvin_practice_host_tests; do
      exe="$dir/tests/win32/$program.exe"
      [ -f "$exe" ] && Hunt "$preset.$program" "$filter" .ci/wine-run "$exe"
    done
  else
    Hunt "$preset.tolvin_tests" "$x11Filter" "$dir/tests/tolvin_tests"
    web="$dir/tests/web/tolvin_web_browser_tests"
    [ -x "$web" ] && Hunt "$preset.tolvin_web_browser_tests" "$filter" "$web"
  fi
done

python3 scripts/flake_report.py "$repetitions" "$reports"
