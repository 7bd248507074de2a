#!/usr/bin/env bash
# The whole test suite on a fresh Debian 12 machine: installs what it needs, builds every
# configuration (optimised, AddressSanitizer + UndefinedBehaviorSanitizer, ThreadSanitizer, the
# Windows cross build) and runs every test; the Windows tests run under wine. Fails when any
# build or test fails.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"

if [ "${TOLVIN_SKIP_INSTALL:-0}" != 1 ]; then
  scripts/install-deps.sh
fi

# A private X display with a window manager, for wine and the programs under test.
source scripts/private-display.sh
StartPrivateDisplay
trap StopPrivateDisplay EXIT

presets=(${TOLVIN_PRESETS:-default asan tsan mingw})
for preset in "${presets[@]}"; do
  echo "=== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  if [ "$preset" = default ] || [ "$preset" = mingw ]; then
    # The libraries' link graph keeps its layers: no cycle, nothing linked upwards.
    cmake --preset "$preset" --graphviz="build/$preset/layers/libraries.dot" >/dev/null
    python3 scripts/check_layers.py "build/$preset/layers/libraries.dot"
  fi
  cmake --build --preset "$preset"
  echo "=== $preset: test"
  if [ "$preset" = tsan ]; then
    # ThreadSanitizer is here for the engine's worker thread and the timers. The pixel work
    # (reading boards, locating screens, the probe on pictures, the glyph learner, the window
    # pictures, the settings file) runs on one thread and takes many minutes under it; the
    # other builds run it. The hour of auto-play reads the screen at every tick; the statistics
    # runs replay many screens. The shorter whole runs, complete games with the engine's
    # workers among them, run here.
    GTEST_FILTER="-BoardReading.*:GameFlow.*:GameNumbersTest.*:GameTemplates.*:GameScreenLocate.*:GameScreenRead.*:MatchTemplateTest.*:IniFile.*:MainWindowPictures.*:StatisticsRun.*:WholeRun.AutoPlaysAnHourOfGames*:RunRequests.AutoPlayStarts*:RunProgram.Plays*" \
      ctest --preset "$preset" \
      -E "^(glyph_learner_regenerates_committed_table|probe\.screen_on_browser_pictures|probe\.screen_on_game_scenes)$"
  elif [ "$preset" = asan ]; then
    # The hour of auto-play reads the screen at every tick and takes ten minutes under
    # AddressSanitizer; the default and Windows builds run it, the shorter whole runs run here.
    GTEST_FILTER="-WholeRun.AutoPlaysAnHourOfGames*" ctest --preset "$preset"
  elif [ "$preset" = mingw ]; then
    # Under wine the portable core runs the same code as the default build; the hour of
    # auto-play (four minutes under wine) and the random situations of the safety property
    # (two minutes) run there, the shorter whole runs run here.
    GTEST_FILTER="-WholeRun.AutoPlaysAnHourOfGames*" ctest --preset "$preset" \
      -E "^tolvin_safety_tests$"
  else
    ctest --preset "$preset"
  fi
done

if [ "${TOLVIN_SKIP_PRACTICE:-0}" != 1 ]; then
  # The README's first command, as a newcomer runs it without a display: Tolvin plays the
  # practice game in Chromium and its statistics must equal the game's. Two short games of two
  # spins here (about three minutes); a newcomer's run plays two whole games.
  echo "=== the practice game, headless"
  TOLVIN_SKIP_INSTALL=1 bash scripts/play-practice.sh --headless \
    --games "${TOLVIN_PRACTICE_GAMES:-2}" --spins "${TOLVIN_PRACTICE_SPINS:-2}"
fi

if [ "${TOLVIN_SKIP_FUZZ:-0}" != 1 ]; then
  scripts/run-fuzzers.sh "${TOLVIN_FUZZ_SECONDS:-20}"
fi
echo "=== all tests passed"
