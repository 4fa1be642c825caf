#!/usr/bin/env bash
# The project's set-up commands:
#   ./dev.sh run [zy1 options]    install what is missing, build, run the client on the sample world
#   ./dev.sh test [ctest options] install what is missing, build, run every test: the plain build,
#                                 then the sanitizer build (clang) with each fuzz target over its corpus;
#                                 both halves always run, and it fails when either failed
#   ./dev.sh test --plain | --asan [ctest options]   one half only
#                                 (ZY_TEST_PLAIN_ONLY=1 makes a plain `test` the plain half only)
#   ./dev.sh test --repeat N [--plain|--asan] [ctest options]   the suites that start the
#                                 sample servers, N rounds, four at once, up to the first failure
#                                 (ZY_TEST_JOBS=N runs N test programs at once; the core count by default)
#   ./dev.sh fuzz [SECONDS]       the sanitizer build, then every fuzz target for SECONDS (60) each
#   ./dev.sh gallery [NAME...]    the plain build, then every screen of the sample world opened and
#                                 checked, with its screenshot in build/gallery/index.html
set -euo pipefail
# Where the user stands: `run` takes the relative paths given to zy1 from here.
CALLER_DIR=$(pwd)
cd "$(dirname "$0")"
ROOT=$(pwd)
BUILD="${ZY_BUILD:-$ROOT/build}"
# The sanitizer build lives beside the plain one.
SAN_BUILD="${ZY_SAN_BUILD:-$BUILD-san}"

PACKAGES=(
  g++ cmake ninja-build pkg-config ccache
  liblua5.1-0-dev lua-socket lua-socket-dev
  libssl-dev zlib1g-dev libdeflate-dev libminizip-dev libcurl4-openssl-dev
  nlohmann-json3-dev libcpp-httplib-dev libpng-dev libicu-dev
  libgtest-dev libgmock-dev libbenchmark-dev curl
  libsdl2-dev libsdl2-ttf-dev fonts-noto-cjk fonts-noto-core xvfb libxtst-dev libgl1-mesa-dri
  libbullet-dev libbox2d-dev librecast-dev python3-pil python3-mido fluidsynth fluid-soundfont-gm
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev libv4l-dev ffmpeg
)
# Only the sanitizer build and the fuzz targets need clang and its sanitizer runtimes.
SAN_PACKAGES=(clang libclang-rt-14-dev)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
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

# The sanitizer build is for tests only: it also builds the developer command window and its
# tests, which the plain build leaves out (a build made before without it is configured again).
build_san() {
  if [ ! -f "$SAN_BUILD/build.ninja" ] || ! grep -qs '^ZY_DEVELOPER_WINDOWS:BOOL=ON$' "$SAN_BUILD/CMakeCache.txt"; then
    CC=clang CXX=clang++ cmake -S "$ROOT" -B "$SAN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZY_SANITIZE=ON \
      -DZY_DEVELOPER_WINDOWS:BOOL=ON
  fi
  cmake --build "$SAN_BUILD" --parallel "$(nproc)" -- -l "$(nproc)"
}

# Nothing this script starts (builds, tests, the sample world, fuzz targets) may open a
# connection past 127.0.0.0/8 (engine/web/LocalOnly.h).
export ZY_LOCAL_ONLY=1

# Sanitizer reports end the process with a failure; leaks are reported at exit.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# run_fuzz SECONDS: every target of the sanitizer build for SECONDS over its checked-in
# corpus (inputs it finds go to a scratch folder, crashes to $SAN_BUILD/fuzz-crashes),
# a few targets at once (ZY_FUZZ_JOBS, 4).
fuzz_one() {
  local t="$1" seconds="$2" name scratch rc=0
  name="${t##*/fuzz_}"
  scratch=$(mktemp -d)
  "$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$SAN_BUILD/fuzz-crashes/$name-" "$scratch" "$ROOT/fuzz/corpus/$name" \
    > "$SAN_BUILD/fuzz-crashes/$name.log" 2>&1 || rc=$?
  rm -rf "$scratch"
  echo "$rc" > "$SAN_BUILD/fuzz-crashes/$name.rc"
}

run_fuzz() {
  local seconds="$1" jobs="${ZY_FUZZ_JOBS:-4}" failed=0 passed=0 summary=() t name runs rc log
  mkdir -p "$SAN_BUILD/fuzz-crashes"
  rm -f "$SAN_BUILD"/fuzz-crashes/*.rc
  for t in "$SAN_BUILD"/fuzz/fuzz_*; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    fuzz_one "$t" "$seconds" &
  done
  wait
  for t in "$SAN_BUILD"/fuzz/fuzz_*; do
    name="${t##*/fuzz_}"
    log="$SAN_BUILD/fuzz-crashes/$name.log"
    rc=$(cat "$SAN_BUILD/fuzz-crashes/$name.rc" 2>/dev/null || echo 1)
    runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$log" | tail -1)
    if [ "$rc" -eq 0 ]; then
      passed=$((passed + 1)); summary+=("$name ${runs:-0} runs, 0 crashes")
    else
      failed=$((failed + 1)); summary+=("$name FAILED (exit $rc, see $log)")
      tail -40 "$log" >&2
    fi
  done
  printf 'fuzz: %s\n' "${summary[@]}"
  echo "fuzz: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

test_plain() {
  install_missing
  build
  ctest --test-dir "$BUILD" --output-on-failure --parallel "${ZY_TEST_JOBS:-$(nproc)}" "$@"
}

test_asan() {
  install_missing "${SAN_PACKAGES[@]}"
  build_san
  ctest --test-dir "$SAN_BUILD" --output-on-failure --parallel "${ZY_TEST_JOBS:-$(nproc)}" "$@"
  run_fuzz "${ZY_FUZZ_CI_SECONDS:-3}"
}

# repeat_server_suites BUILD N [ctest options]: the suites labelled "server"
# (cmake/ZyTargets.cmake) N times each, four at once; after the first failure no suite
# starts (those under way end their rounds) and the run fails with that failure's log.
repeat_server_suites() {
  local dir="$1" rounds="$2"
  shift 2
  ctest --test-dir "$dir" --output-on-failure --label-regex '^server$' \
    --repeat until-fail:"$rounds" --parallel 4 --stop-on-failure "$@"
}

cmd="${1:-}"
[ $# -gt 0 ] && shift
case "$cmd" in
  run)
    install_missing
    build
    BUILD=$(cd "$BUILD" && pwd)
    cd "$CALLER_DIR"
    exec "$ROOT/tools/run-sample-world.sh" "$BUILD" "$@"
    ;;
  test)
    half=both
    repeat=0
    while [ $# -gt 0 ]; do
      case "$1" in
        --plain) half=plain; shift ;;
        --asan) half=asan; shift ;;
        --repeat)
          [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || { echo "dev.sh: --repeat needs a round count" >&2; exit 2; }
          repeat="$2"; shift 2 ;;
        *) break ;;
      esac
    done
    [ "$half" = both ] && [ "${ZY_TEST_PLAIN_ONLY:-0}" = 1 ] && half=plain
    if [ "$repeat" -gt 0 ]; then
      if [ "$half" != asan ]; then install_missing; build; repeat_server_suites "$BUILD" "$repeat" "$@"; fi
      if [ "$half" != plain ]; then
        install_missing "${SAN_PACKAGES[@]}"; build_san; repeat_server_suites "$SAN_BUILD" "$repeat" "$@"
      fi
      exit 0
    fi
    if [ "$half" = plain ]; then test_plain "$@"; exit 0; fi
    if [ "$half" = asan ]; then test_asan "$@"; exit 0; fi
    # Both halves run, each in a dev.sh of its own, so a failure in one hides nothing of
    # the other; the summary comes last.
    plain_rc=0
    asan_rc=0
    "$ROOT/dev.sh" test --plain "$@" || plain_rc=$?
    # A small build machine's disk holds the sanitizer build only once the plain one's
    # object files are gone (its tests have run).
    if [ "${ZY_TEST_DROP_PLAIN_OBJECTS:-0}" = 1 ]; then find "$BUILD" -name '*.o' -delete; fi
    "$ROOT/dev.sh" test --asan "$@" || asan_rc=$?
    half_result() { if [ "$2" -eq 0 ]; then echo "dev.sh test: $1 half passed"; else echo "dev.sh test: $1 half FAILED (exit $2)"; fi; }
    half_result plain "$plain_rc"
    half_result sanitizer "$asan_rc"
    [ "$plain_rc" -eq 0 ] && [ "$asan_rc" -eq 0 ]
    ;;
  gallery)
    install_missing
    build
    exec /usr/bin/python3 "$ROOT/tools/gallery/gallery.py" "$BUILD" --jobs "${ZY_GALLERY_JOBS:-4}" "$@"
    ;;
  fuzz)
    install_missing "${SAN_PACKAGES[@]}"
    build_san
    run_fuzz "${1:-60}"
    ;;
  *)
    echo "usage: ./dev.sh run [zy1 options] | ./dev.sh test [--plain|--asan] [--repeat N] [ctest options] | ./dev.sh fuzz [SECONDS] | ./dev.sh gallery [NAME...]" >&2
    exit 2
    ;;
esac
