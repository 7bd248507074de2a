#!/usr/bin/env bash
# Measures the Linux program `tolvin` beside the practice page in Chromium on a private Xvfb
# display with openbox and tint2: the time from its start to its first status text, its CPU share
# while it monitors the page (60 s, or the number of seconds given), and its resident memory.
#
#     scripts/measure-linux-program.sh [SECONDS]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
export CCACHE_BASEDIR="$top"
cmake --preset default >/dev/null
cmake --build --preset default -j2 --target tolvin_gtk_measure tolvin_web_page
exec build/default/tests/gtk/tolvin_gtk_measure "${1:-60}"
