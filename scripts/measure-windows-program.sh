#!/usr/bin/env bash
# Measures the Windows program under wine on a private display: the size of PlayTolvin.exe, the
# time from its start to its window and to the first text on its status line, the time until it
# monitors the practice game, and its CPU share while it monitors (60 s unless given).
#
#   scripts/measure-windows-program.sh [SECONDS]
#
# Builds what it needs in the mingw build tree (configured if it is not yet).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
seconds="${1:-60}"

[ -f build/mingw/build.ninja ] || cmake --preset mingw >/dev/null
cmake --build --preset mingw --target PlayTolvin tolvin_measure_play_tolvin >/dev/null

source scripts/private-display.sh
StartPrivateDisplay
trap StopPrivateDisplay EXIT

exe=build/mingw/app/win32/PlayTolvin.exe
echo "PlayTolvin.exe: $(stat -c %s "$exe") bytes"
.ci/wine-run build/mingw/tests/win32/tolvin_measure_play_tolvin.exe "$seconds"
