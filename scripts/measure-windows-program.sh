#!/usr/bin/env bash
# Measures the Windows program under wine on a private display: the size of PlayTolvin.exe, the
# time from its start to its window and to the first text on its status line, the time until it
# monitors the practice game, and its CPU share while it monitors (60 s unless given), or with
# --auto-play while it plays the game by itself; and its resident memory once a minute.
#
#   scripts/measure-windows-program.sh [SECONDS] [--auto-play]
#
# Builds what it needs in the mingw build tree (configured if it is not yet).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
seconds="${1:-60}"
mode="${2:-}"
activity="monitoring"
if [ "$mode" = "--auto-play" ]; then
  activity="auto-playing"
elif [ -n "$mode" ]; then
  echo "usage: $0 [SECONDS] [--auto-play]" >&2
  exit 2
fi

[ -f build/mingw/build.ninja ] || cmake --preset mingw >/dev/null
cmake --build --preset mingw --target PlayTolvin tolvin_measure_play_tolvin >/dev/null

source scripts/private-display.sh
StartPrivateDisplay
trap StopPrivateDisplay EXIT

exe=build/mingw/app/win32/PlayTolvin.exe
echo "PlayTolvin.exe: $(stat -c %s "$exe") bytes"
log=$(mktemp)
.ci/wine-run build/mingw/tests/win32/tolvin_measure_play_tolvin.exe "$seconds" $mode >"$log" 2>&1 &
runner=$!
# Wine gives no CPU times of another process: they are read from the program's Linux process.
until grep -q "^monitoring for" "$log" || ! kill -0 "$runner" 2>/dev/null; do sleep 0.2; done
# Its command line names the copy beside the measuring program, in Windows or Unix spelling.
program=$(pgrep -f "${top##*/}.build.mingw.tests.win32.PlayTolvin\.exe" | head -1 || true)
ticks() { awk '{print $14 + $15}' "/proc/$program/stat" 2>/dev/null || echo 0; }
resident() { awk '/^VmRSS/ {print $2}' "/proc/$program/status" 2>/dev/null || echo 0; }
before=$(ticks)
start=$(date +%s.%N)
# The resident memory at the start and after each minute: over a long run it must not grow.
echo "resident memory at 0 s: $(resident) KiB"
elapsed=0
while [ "$elapsed" -lt "$seconds" ]; do
  step=$(( seconds - elapsed < 60 ? seconds - elapsed : 60 ))
  sleep "$step"
  elapsed=$(( elapsed + step ))
  echo "resident memory at $elapsed s: $(resident) KiB"
done
after=$(ticks)
end=$(date +%s.%N)
wait "$runner" || { cat "$log"; exit 1; }
grep -v "^monitoring for\|^monitoring done" "$log"
rm -f "$log"
if [ -n "$program" ]; then
  awk -v b="$before" -v a="$after" -v s="$start" -v e="$end" -v hz="$(getconf CLK_TCK)" \
    -v n="$seconds" -v what="$activity" 'BEGIN { printf "CPU while %s %d s: %.2f %% of one core\n", what, n, 100 * (a - b) / hz / (e - s) }'
else
  echo "CPU while $activity: the program's process was not found"
fi
