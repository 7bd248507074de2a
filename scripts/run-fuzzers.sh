#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for the given number of seconds (default 20),
# starting from the inputs kept in fuzz/corpus/<target> and keeping what it finds in the build
# folder.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds="${1:-20}"
build="$top/build/fuzz"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOLVIN_BUILD_FUZZ=ON -DTOLVIN_BUILD_TESTS=OFF -DTOLVIN_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j2
shopt -s nullglob
for fuzzer in "$build"/fuzz/*_fuzz; do
  echo "=== fuzz $(basename "$fuzzer") for ${seconds}s"
  name=$(basename "$fuzzer")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  if [ -d "$top/fuzz/corpus/$name" ]; then
    seeds=("$top/fuzz/corpus/$name")
  fi
  "$fuzzer" -max_total_time="$seconds" -print_final_stats=0 "$corpus" "${seeds[@]}" 2>&1 | tail -n 3
done
