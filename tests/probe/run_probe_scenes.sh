#!/usr/bin/env bash
# Runs `tolvin-probe screen` on every scene that the template cutter draws (the practice game's
# screens as the game shows them) and compares each reading with the expected line.
#   run_probe_scenes.sh PROBE CUTTER EXPECTED
set -u
probe="$1"
cutter="$2"
expected="$3"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$cutter" --scenes "$scratch" >/dev/null || { echo "the cutter drew no scenes"; exit 1; }
failed=0
count=0
while IFS= read -r line || [ -n "$line" ]; do
  scene="${line%% *}"
  wanted="${line#* }"
  actual=$("$probe" screen "$scratch/$scene.bmp")
  if [ "$actual" != "$wanted" ]; then
    echo "$scene: got      $actual"
    echo "$scene: expected $wanted"
    failed=1
  fi
  count=$((count + 1))
done <"$expected"
[ "$count" -gt 0 ] || { echo "no scenes listed"; exit 1; }
exit "$failed"
