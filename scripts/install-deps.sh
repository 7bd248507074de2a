#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing Tolvin need.
set -euo pipefail
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo=sudo
fi
packages=(
  # native build, tests and benchmarks
  cmake ninja-build g++ clang-14 libclang-rt-14-dev clang-format
  libgtest-dev googletest libbenchmark-dev
  # OpenCV, only for the benchmark that compares the template search with it
  libopencv-dev
  # an independent BMP decoder that reads our files back in a test
  python3-pil
  # Windows cross build and its tests under wine
  g++-mingw-w64-x86-64 wine wine64
  # a private X display for the programs and tests that need one
  xvfb xauth openbox x11-utils
  libx11-dev libxext-dev libxtst-dev libxfixes-dev libpng-dev
  # texts of the window side off Windows: FreeType and the Arial-compatible Liberation fonts
  libfreetype-dev fonts-liberation
  # the practice game's web page (WebAssembly) and the browser that shows it in the tests
  lld-14 wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32
  chromium
  # the Linux program's windows, sound and menu icon, and the panel with a notification area that
  # its tests run beside
  libgtk-3-dev libcanberra-dev libcanberra-gtk3-dev tint2 xdotool
  # the screenshots of the practice run (scripts/play-practice.sh)
  imagemagick
)
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${packages[@]}"
