#!/usr/bin/env bash
# Soak runs, outside the test run. Each part prints its figures; the script exits non-zero when
# any part fails.
#
#     scripts/soak.sh [asan|tsan|linux|all] ...
#
#   asan   the whole program on the simulated desktop auto-plays TOLVIN_SOAK_GAMES (500) games in
#          the AddressSanitizer build; its heap after game TOLVIN_SOAK_BASELINE (50) and after the
#          last game are printed and compared, and LeakSanitizer checks the exit.
#   tsan   the same in the ThreadSanitizer build with TOLVIN_SOAK_TSAN_GAMES (100) games; any
#          report fails it.
#   linux  `tolvin --auto-play` plays the practice page in Chromium on a private display for
#          TOLVIN_SOAK_MINUTES (10) real minutes; its resident memory is sampled each minute.
#          It builds a Release folder of its own, or uses the one TOLVIN_SOAK_LINUX_BUILD names.
#
# Games are short (TOLVIN_SOAK_SPINS, 2 spins); fewer games are chosen with the
# variables above.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
export CCACHE_BASEDIR=/work
parts=("$@")
if [ ${#parts[@]} -eq 0 ] || [ "${parts[0]}" = all ]; then
  parts=(asan tsan linux)
fi
say() { printf 'soak: %s\n' "$*"; }

build_soak() {
  local preset=$1
  CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache \
    cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j2 --target tolvin_soak
}

run_soak() {
  local preset=$1 games=$2
  say "$preset: $games games"
  TOLVIN_SOAK_GAMES=$games "build/$preset/tests/soak/tolvin_soak" \
    --gtest_also_run_disabled_tests --gtest_filter='Soak.*'
}

soak_asan() {
  build_soak asan
  ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 run_soak asan "${TOLVIN_SOAK_GAMES:-500}"
  say "asan: passed, no leak reported"
}

soak_tsan() {
  build_soak tsan
  TSAN_OPTIONS=halt_on_error=1 TOLVIN_SOAK_BASELINE=1 \
    run_soak tsan "${TOLVIN_SOAK_TSAN_GAMES:-100}"
  say "tsan: passed, no report"
}

# Resident memory of process $1 in KiB.
resident_kib() {
  awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0
}

# The process's user and system time so far, in clock ticks.
cpu_ticks() {
  sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | awk '{ print $12 + $13 }' || echo 0
}

soak_linux() {
  local minutes=${TOLVIN_SOAK_MINUTES:-10}
  local build=${TOLVIN_SOAK_LINUX_BUILD:-$top/build/soak-linux}
  # A build folder given (say build/default) is used as it is configured.
  if [ -z "${TOLVIN_SOAK_LINUX_BUILD:-}" ]; then
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVIN_BUILD_TESTS=OFF \
      -DTOLVIN_BUILD_BENCH=OFF -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
      -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
  fi
  cmake --build "$build" -j2 --target tolvin tolvin_web_page
  local scratch
  scratch=$(mktemp -d /tmp/tolvin-soak.XXXXXX)
  # shellcheck source=scripts/private-display.sh
  source "$top/scripts/private-display.sh"
  StartPrivateDisplay
  local pids=()
  trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; StopPrivateDisplay' RETURN
  mkdir -p "$scratch/home/.config" "$scratch/home/.cache"
  env HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" \
    XDG_CACHE_HOME="$scratch/home/.cache" DBUS_SESSION_BUS_ADDRESS=disabled: \
    /usr/lib/chromium/chromium --no-sandbox --test-type --no-first-run \
    --no-default-browser-check --disable-background-networking --disable-component-update \
    --disable-sync --force-device-scale-factor=1 --force-color-profile=srgb --disable-gpu \
    --ozone-platform=x11 --user-data-dir="$scratch/profile" \
    --app="file://$build/hosts/web/tumbra-quarn.html" --window-size=848,600 \
    >"$scratch/chromium.log" 2>&1 &
  pids+=($!)
  local deadline=$((SECONDS + 60))
  until xdotool search --onlyvisible --name '^Tumbra Quarn - ' >/dev/null 2>&1; do
    if [ $SECONDS -ge $deadline ]; then
      say "linux: the practice page did not open (see $scratch/chromium.log)"
      return 1
    fi
    sleep 0.5
  done
  HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" \
    "$build/app/gtk/tolvin" --auto-play --verbose >"$scratch/tolvin.log" 2>&1 &
  local tolvin=$!
  pids+=("$tolvin")
  say "linux: tolvin plays for $minutes minutes; resident memory each minute:"
  local minute first=0 now firstTicks=0
  for minute in $(seq 0 "$minutes"); do
    if [ "$minute" -gt 0 ]; then
      sleep 60
    fi
    if ! kill -0 "$tolvin" 2>/dev/null; then
      say "linux: tolvin ended early (see $scratch/tolvin.log)"
      return 1
    fi
    now=$(resident_kib "$tolvin")
    if [ "$minute" -eq 1 ]; then
      first=$now
      firstTicks=$(cpu_ticks "$tolvin")
    fi
    say "linux: minute $minute: $now KiB"
  done
  say "linux: growth from minute 1 to minute $minutes: $((now - first)) KiB"
  local ticks
  ticks=$(( $(cpu_ticks "$tolvin") - firstTicks ))
  say "linux: CPU from minute 1 to minute $minutes: $(awk -v t="$ticks" -v hz="$(getconf CLK_TCK)" \
    -v m="$minutes" 'BEGIN { printf "%.2f %% of one core", 100 * t / hz / ((m - 1) * 60) }')"
  say "linux: games counted: $(grep -c '^game over:' "$scratch/tolvin.log" || true)"
}

for part in "${parts[@]}"; do
  case "$part" in
    asan) soak_asan ;;
    tsan) soak_tsan ;;
    linux) soak_linux ;;
    *) echo "soak: unknown part \"$part\" (asan, tsan, linux or all)" >&2; exit 2 ;;
  esac
done
