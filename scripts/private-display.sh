# Functions to start and stop a private Xvfb display (24 bits, 1280 x 1024) with openbox and,
# where it is installed, the tint2 panel with a notification area (for the Linux program's icon).
# Source this file; StartPrivateDisplay exports DISPLAY.

TOLVIN_TINT2_CONFIG="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tests/gtk/tint2rc"

StartPrivateDisplay() {
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -screen 0 1280x1024x24 -nolisten tcp -displayfd 5 5>"$fifo" >/dev/null 2>&1 &
  TOLVIN_XVFB_PID=$!
  local number
  read -r -t 30 number <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$number"
  openbox --sm-disable >/dev/null 2>&1 &
  TOLVIN_OPENBOX_PID=$!
  if command -v tint2 >/dev/null 2>&1; then
    tint2 -c "$TOLVIN_TINT2_CONFIG" >/dev/null 2>&1 &
    TOLVIN_TINT2_PID=$!
  fi
}

StopPrivateDisplay() {
  if command -v wineserver >/dev/null 2>&1; then
    WINEPREFIX="${WINEPREFIX:-$top/build/wineprefix}" wineserver -k >/dev/null 2>&1 || true
  fi
  kill "${TOLVIN_TINT2_PID:-}" "${TOLVIN_OPENBOX_PID:-}" "${TOLVIN_XVFB_PID:-}" >/dev/null 2>&1 || true
}
