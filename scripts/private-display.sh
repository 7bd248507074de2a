# Functions to start and stop a private Xvfb display (24 bits, 1280 x 1024) with openbox.
# Source this file; StartPrivateDisplay exports DISPLAY.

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
}

StopPrivateDisplay() {
  if command -v wineserver >/dev/null 2>&1; then
    WINEPREFIX="${WINEPREFIX:-$top/build/wineprefix}" wineserver -k >/dev/null 2>&1 || true
  fi
  kill "${TOLVIN_OPENBOX_PID:-}" "${TOLVIN_XVFB_PID:-}" >/dev/null 2>&1 || true
}
