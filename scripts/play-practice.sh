#!/usr/bin/env bash
# Tolvin plays the practice game in Chromium.
#
#   bash scripts/play-practice.sh [--games N] [--spins N] [--headless]
#
# Installs the Debian 12 packages the program and the practice page need, builds both (Release),
# opens the page in a Chromium window of its own and starts `tolvin --auto-play`.
# - With a display ($DISPLAY set, and no --headless) it does this on your screen and leaves both
#   running: close Tolvin's window to stop it.
# - Without one it uses a private Xvfb display with openbox, plays N games (2 unless --games says
#   otherwise), prints the progress, saves screenshots of both windows, and checks that Tolvin's
#   statistics equal the game's own totals (read from the page's title). It exits 0 only then.
# --spins N (1 to 10) makes each game shorter than the full ten spins.
# TOLVIN_SKIP_INSTALL=1 skips the packages; TOLVIN_PRACTICE_DIR chooses the build folder.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
games=2
spins=""
headless=0
while [ $# -gt 0 ]; do
  case "$1" in
    --games)
      if [ $# -lt 2 ] || ! [[ "$2" =~ ^[1-9][0-9]{0,5}$ ]]; then
        echo "play-practice: --games needs a whole number from 1 to 999999" >&2
        exit 2
      fi
      games=$2
      shift 2
      ;;
    --spins)
      if [ $# -lt 2 ] || ! [[ "$2" =~ ^([1-9]|10)$ ]]; then
        echo "play-practice: --spins needs a whole number from 1 to 10" >&2
        exit 2
      fi
      spins=$2
      shift 2
      ;;
    --headless) headless=1; shift ;;
    -h | --help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "play-practice: unknown argument \"$1\" (try --help)" >&2; exit 2 ;;
  esac
done
if [ -z "${DISPLAY:-}" ]; then
  headless=1
fi

say() { printf 'play-practice: %s\n' "$*"; }

# ---- Packages ---------------------------------------------------------------------------------
packages=(
  cmake ninja-build g++ pkg-config
  libx11-dev libxext-dev libxtst-dev libgtk-3-dev libcanberra-gtk3-dev
  libfreetype-dev fonts-liberation
  clang-14 lld-14 wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32
  chromium xdotool
)
if [ "$headless" = 1 ]; then
  packages+=(xvfb xauth openbox imagemagick)
fi
if [ "${TOLVIN_SKIP_INSTALL:-0}" != 1 ]; then
  missing=()
  for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then
      sudo=sudo
    fi
    say "installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
fi

# ---- Build ------------------------------------------------------------------------------------
build=${TOLVIN_PRACTICE_DIR:-$top/build/practice}
say "building Tolvin and the practice page in $build"
mkdir -p "$build"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVIN_BUILD_TESTS=OFF \
  -DTOLVIN_BUILD_BENCH=OFF >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log" >&2; exit 1; }
cmake --build "$build" --target tolvin tolvin_web_page >"$build/build.log" 2>&1 ||
  { tail -40 "$build/build.log" >&2; exit 1; }
tolvin="$build/app/gtk/tolvin"
page="$build/hosts/web/tumbra-quarn.html"
for file in "$tolvin" "$page"; do
  [ -e "$file" ] || { echo "play-practice: the build did not make $file" >&2; exit 1; }
done

# ---- Display, browser and Tolvin ----------------------------------------------------------------
scratch=$(mktemp -d /tmp/tolvin-practice.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" >/dev/null 2>&1 || true
  done
}
if [ "$headless" = 1 ]; then
  trap cleanup EXIT
  fifo="$scratch/display"
  mkfifo "$fifo"
  Xvfb -screen 0 1280x1024x24 -nolisten tcp -displayfd 5 5>"$fifo" >/dev/null 2>&1 &
  pids+=($!)
  read -r -t 30 number <"$fifo" || { echo "play-practice: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$number"
  openbox --sm-disable >/dev/null 2>&1 &
  pids+=($!)
  say "headless on a private display $DISPLAY"
fi

chromium=/usr/lib/chromium/chromium
browser_env=()
if [ "$headless" = 1 ]; then
  mkdir -p "$scratch/home/.config" "$scratch/home/.cache"
  browser_env=(HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config"
    XDG_CACHE_HOME="$scratch/home/.cache" DBUS_SESSION_BUS_ADDRESS=disabled:)
fi
# A fresh profile each run: Chromium remembers the zoom per page. --ozone-platform=x11 keeps the
# browser an X11 window on a Wayland session, where Tolvin can see it.
env "${browser_env[@]}" "$chromium" --no-sandbox --test-type --no-first-run \
  --no-default-browser-check --disable-background-networking --disable-component-update \
  --disable-sync --disable-quic --disable-features=Translate,MediaRouter --password-store=basic \
  --force-device-scale-factor=1 --force-color-profile=srgb --disable-gpu --ozone-platform=x11 \
  --user-data-dir="$scratch/profile" --app="file://$page${spins:+?spins=$spins}" --window-size=848,600 \
  >"$scratch/chromium.log" 2>&1 &
browser_pid=$!
pids+=("$browser_pid")

browser_window=""
for _ in $(seq 1 100); do
  browser_window=$(xdotool search --onlyvisible --name '^Tumbra Quarn - ' 2>/dev/null | head -1 || true)
  [ -n "$browser_window" ] && break
  sleep 0.2
done
if [ -z "$browser_window" ]; then
  echo "play-practice: the practice page did not open in Chromium (see $scratch/chromium.log)" >&2
  exit 1
fi
say "the practice game is open in Chromium"

if [ "$headless" = 0 ]; then
  "$tolvin" --auto-play &
  say "Tolvin is playing the practice game. Close Tolvin's window to stop it;"
  say "the browser stays open. Build folder: $build"
  exit 0
fi

# Headless: play the games, follow the page's title, and check the statistics at the end.
shots="$scratch/screenshots"
mkdir -p "$shots"
"$tolvin" --auto-play --games "$games" --verbose >"$scratch/tolvin.log" 2>&1 &
tolvin_pid=$!
pids+=("$tolvin_pid")
say "Tolvin started: --auto-play --games $games${spins:+ (games of $spins spins)}"

screen_names=(unknown welcome room "card shop" playing "game over" "bonus wheel" "level up")
last_title=""
last_progress=""
last_screen=""
game_overs=0
best_score=0
token_total=0
tolvin_lines=0
tolvin_games=0
shot_taken=0
shoot_tolvin() {
  local tolvin_window
  tolvin_window=$(xdotool search --onlyvisible --name '^Tumbra Quarn Tolvin' | head -1 || true)
  if [ -z "$tolvin_window" ] || ! import -window "$tolvin_window" "$shots/tolvin.png" 2>/dev/null; then
    say "could not save a screenshot of Tolvin's window"
  fi
}
# Prints Tolvin's new lines and the game's progress from the page's title; notes each game's end.
follow() {
  local count counted title screen score tokens
  count=$(wc -l <"$scratch/tolvin.log")
  if [ "$count" -gt "$tolvin_lines" ]; then
    sed -n "$((tolvin_lines + 1)),${count}p" "$scratch/tolvin.log" | sed 's/^/  tolvin: /'
    counted=$(sed -n "$((tolvin_lines + 1)),${count}p" "$scratch/tolvin.log" | grep -c '^game over:' || true)
    tolvin_lines=$count
    # Tolvin's own picture once it has counted the first game; it ends as it counts the last.
    if [ "$tolvin_games" = 0 ] && [ "$counted" -gt 0 ] && [ "$games" -gt 1 ]; then
      shoot_tolvin
    fi
    tolvin_games=$((tolvin_games + counted))
  fi
  title=$(xdotool getwindowname "$browser_window" 2>/dev/null || true)
  if [ -z "$title" ] || [ "$title" = "$last_title" ] || ! [[ "$title" =~ screen\ ([0-9]+) ]]; then
    return
  fi
  last_title=$title
  screen=${BASH_REMATCH[1]}
  if [ "$screen" = 4 ] && [[ "$title" =~ spins\ ([0-9]+)\ -\ score\ ([0-9]+) ]]; then
    progress="spins left ${BASH_REMATCH[1]}, score ${BASH_REMATCH[2]}"
    if [ "$progress" != "$last_progress" ]; then
      say "game: playing, $progress"
      last_progress=$progress
    fi
  elif [ "$screen" != "$last_screen" ]; then
    say "game: ${screen_names[$screen]:-screen $screen}"
  fi
  if [ "$screen" = 5 ] && [ "$last_screen" != 5 ] &&
    [[ "$title" =~ score\ ([0-9]+)\ -\ tokens\ ([0-9]+) ]]; then
    game_overs=$((game_overs + 1))
    score=${BASH_REMATCH[1]}
    tokens=${BASH_REMATCH[2]}
    if [ "$score" -gt "$best_score" ]; then
      best_score=$score
    fi
    token_total=$((token_total + tokens))
    say "game $game_overs over: score $score, tokens won $tokens"
    if [ "$shot_taken" = 0 ]; then
      import -window "$browser_window" "$shots/practice-game.png" 2>/dev/null ||
        say "could not save a screenshot of the browser"
      # With one game this is Tolvin's only picture, taken before it counts that game.
      shoot_tolvin
      shot_taken=1
    fi
  fi
  last_screen=$screen
}

deadline=$((SECONDS + 600 * games))
while kill -0 "$tolvin_pid" 2>/dev/null; do
  if [ $SECONDS -gt $deadline ]; then
    echo "play-practice: $games games took longer than $((600 * games)) s" >&2
    exit 1
  fi
  follow
  sleep 0.2
done
# The last game's end may have shown in the moment Tolvin ended.
follow
set +e
wait "$tolvin_pid"
status=$?
set -e
follow
say "screenshots: $shots"
if [ "$status" -ne 0 ]; then
  echo "play-practice: Tolvin ended with exit code $status" >&2
  exit 1
fi
expected="Games: $game_overs, HiScore: $best_score, Tokens: $token_total"
reported=$(tail -1 "$scratch/tolvin.log")
say "the game's own totals: $expected"
say "Tolvin's statistics:   $reported"
if [ "$game_overs" -ne "$games" ] || [ "$reported" != "$expected" ]; then
  echo "play-practice: Tolvin's statistics differ from the game's totals" >&2
  exit 1
fi
say "Tolvin played $games games; its statistics equal the game's."
