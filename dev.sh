#!/usr/bin/env bash
# The project's two set-up commands:
#   ./dev.sh run [zy1 options]   install what is missing, build, run the client on the sample world
#   ./dev.sh test [ctest options] install what is missing, build, run every test
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)
BUILD="${ZY_BUILD:-$ROOT/build}"

PACKAGES=(
  g++ cmake ninja-build pkg-config ccache
  liblua5.1-0-dev lua-socket lua-socket-dev
  libssl-dev zlib1g-dev libminizip-dev libcurl4-openssl-dev
  nlohmann-json3-dev libcpp-httplib-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev curl
  libsdl2-dev libsdl2-ttf-dev fonts-noto-cjk xvfb libxtst-dev
  libbullet-dev libbox2d-dev librecast-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev libv4l-dev ffmpeg
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "dev.sh: installing ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
  if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE="${ZY_BUILD_TYPE:-Release}"
  fi
  # Many builds may share the machine: start no new job while the load is above the core count.
  cmake --build "$BUILD" --parallel "$(nproc)" -- -l "$(nproc)"
}

cmd="${1:-}"
[ $# -gt 0 ] && shift
case "$cmd" in
  run)
    install_missing
    build
    exec "$ROOT/tools/run-sample-world.sh" "$BUILD" "$@"
    ;;
  test)
    install_missing
    build
    exec ctest --test-dir "$BUILD" --output-on-failure --parallel "$(nproc)" "$@"
    ;;
  *)
    echo "usage: ./dev.sh run [zy1 options] | ./dev.sh test [ctest options]" >&2
    exit 2
    ;;
esac
