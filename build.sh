#!/usr/bin/env bash
# Set-up, build, run and test on a Debian machine.
#   ./build.sh deps    install the Debian packages that are missing
#   ./build.sh build   deps, then configure and build
#   ./build.sh run     build, then start the game on the build's copy of data/ (under Xvfb without a display)
#   ./build.sh test    build with AddressSanitizer and UndefinedBehaviorSanitizer (leak checks on, with the
#                      benchmarks) and run every test there but the airline path's games of several
#                      days and the house checks, which run in the main build; then the threaded ones
#                      under ThreadSanitizer
#   ./build.sh long    the main build's share of the tests alone: the house checks, the airline path's
#                      games and the end-to-end scripts that continue their saves
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)
BUILD_DIR=${SKYROUTE_BUILD_DIR:-$ROOT/build}
JOBS=${SKYROUTE_JOBS:-$(nproc)}

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config lld
  zlib1g-dev libpng-dev libjpeg62-turbo-dev liblzma-dev
  libopenal-dev libasound2-dev libvorbis-dev libsdl2-dev libfreetype-dev libfontconfig-dev
  fonts-liberation fonts-dejavu-core libgl-dev xvfb xauth x11-utils x11-apps
  googletest libgtest-dev libbenchmark-dev libpugixml-dev libmimalloc2.0 python3
  libegl-dev libopengl-dev libegl-mesa0 libgl1-mesa-dri
  bison flex glslang-tools libsquish-dev
  libgtk-3-dev libxtst-dev
)

# One cache for every clone of the tree: paths below the clone are hashed relative to it,
# so a fresh clone (CI, a second work tree) reuses what another clone compiled.
ccache_env() {
  export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$ROOT}
  export CCACHE_NOHASHDIR=true
  # The tests' precompiled header is cached only with these.
  export CCACHE_SLOPPINESS=pch_defines,time_macros
}

# Tests write many small files (profiles, saves, logs) and rewrite them in place; on a disk
# file system each rewrite waits for write-back, which made some tests ten times slower.
# Their scratch folders go to memory when /dev/shm is writable with 2 GiB free.
test_tmp() {
  local free_kb
  free_kb=$(df -Pk /dev/shm 2>/dev/null | awk 'NR == 2 { print $4 }')
  if [ -z "${SKYROUTE_TEST_TMP:-}" ] && [ -w /dev/shm ] && [ "${free_kb:-0}" -ge 2097152 ]; then
    SKYROUTE_TEST_TMP=$(mktemp -d /dev/shm/skyroute-tests-XXXXXX)
    export SKYROUTE_TEST_TMP TMPDIR=$SKYROUTE_TEST_TMP
    made_test_tmp=$SKYROUTE_TEST_TMP
  fi
}

# What a run leaves behind is cleared on every way out: the tests' scratch folder made above,
# and the builds of the later passes when an earlier pass fails.
made_test_tmp=
background=
background_log=
on_exit() {
  [ -z "$background" ] || kill -TERM -- "-$background" 2>/dev/null || true
  [ -z "$background_log" ] || rm -f "$background_log"
  [ -z "$made_test_tmp" ] || rm -rf "$made_test_tmp"
}
trap on_exit EXIT

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

deps() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

configure() {
  deps
  ccache_env
  # Line tables only: backtraces keep their files and lines, and the build is a quarter
  # shorter than with full debug information.
  if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
  fi
}

build() {
  configure
  cmake --build "$BUILD_DIR" -j "$JOBS" "$@"
}

# Xvfb and the game run in a session of their own, so that Ctrl-C in the terminal does
# not take the X server down under the game; the interrupt is handed to the game alone,
# which then shuts down while its display is still there.
run_under_xvfb() {
  local exe=$1 pidfile status=0
  pidfile=$(mktemp)
  setsid -w xvfb-run -a -s "-screen 0 1280x1024x24" sh -c 'echo $$ >"$0"; exec "$1"' "$pidfile" "$exe" &
  local runner=$!
  trap 'kill -INT "$(cat "$pidfile")" 2>/dev/null || true' INT TERM
  while :; do
    wait "$runner" && status=0 || status=$?
    kill -0 "$runner" 2>/dev/null || break
  done
  trap - INT TERM
  rm -f "$pidfile"
  return "$status"
}

run() {
  build
  local exe="$BUILD_DIR/skyroute"
  # The build folder's data tree: the sample data with the generated sounds.
  cd "$BUILD_DIR/data"
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    run_under_xvfb "$exe"
    return
  fi
  exec "$exe"
}

# The threaded audio and screenshot tests again, built with ThreadSanitizer. Unoptimised: what
# they run takes seconds even so, and the build of the libraries below them is the shorter.
tsan_build() {
  deps
  local dir="$BUILD_DIR-tsan"
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKYROUTE_BENCH=OFF \
      -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread \
      -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O0 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -g1 -DNDEBUG"
  fi
  cmake --build "$dir" -j "$JOBS" --target test_base_application_audio test_base_graphics_screenshots
}
tsan() {
  tsan_build
  local dir="$BUILD_DIR-tsan"
  test_tmp
  (cd "$dir" && ALSOFT_DRIVERS=null \
    TSAN_OPTIONS="suppressions=$ROOT/tests/base/application/audio/tsan.supp halt_on_error=1" \
    ctest --output-on-failure -j "$JOBS" --timeout 600 -R '^(Audio|SoundFileIndex|Screenshots\.)')
}

# The whole suite, built with AddressSanitizer and UndefinedBehaviorSanitizer in a folder of
# its own, leak checks on: every test runs here, once, so that no test source is compiled
# twice and every reader, sweep and threaded path runs checked. The libraries and programs are
# built at -O1, the test sources unoptimised, all with line tables only: the game's paths run
# about three times faster than unoptimised for half again the libraries' compile time, and
# the test sources, whose compile time is most of their cost, stay cheap. The undefined
# behaviour checks are the libraries' and programs' alone: in a test source, whose own code
# is assertions and fixtures, they made its compile three times as long. The benchmarks
# (which no test runs, compiled unoptimised and uninstrumented) are built here too, so that
# they keep compiling. Each test executable runs as one test there, since a sanitized process is slow to start (but for
# the folders of minutes-long cases that cmake registers per case in every build). Its
# programs are linked at a fixed address: a sanitized position-independent program spent a
# third of a tool run's start applying millions of relocations. Its test executables compile
# as one unit each, like the main build's; a folder configured before that takes the setting
# on its next run. The house checks read source text alone and run once, in the main build.
asan() {
  deps
  ccache_env
  local dir="$BUILD_DIR-asan"
  local flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined"
  if [ ! -f "$dir/build.ninja" ] || ! grep -q '^SKYROUTE_TEST_UNITY:BOOL=ON' "$dir/CMakeCache.txt" ||
    ! grep -q '^SKYROUTE_HEADER_CHECK:BOOL=OFF' "$dir/CMakeCache.txt" ||
    ! grep -q '^SKYROUTE_TEST_FLAGS:STRING=-O0;-g1;-fno-sanitize=undefined$' "$dir/CMakeCache.txt"; then
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKYROUTE_BENCH=ON \
      -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined -no-pie" \
      -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=address,undefined" -DSKYROUTE_TEST_FLAGS="-O0;-g1;-fno-sanitize=undefined" \
      -DSKYROUTE_TEST_PER_CASE=OFF -DSKYROUTE_HEADER_CHECK=OFF -DSKYROUTE_TEST_UNITY=ON
  fi
  # One build of both, so that the benchmarks fill the cores while the last links run.
  cmake --build "$dir" -j "$JOBS" --target all benchmarks
  test_tmp
  # One process runs a whole executable's cases here: only failures are printed, so that a
  # failure's message is not lost in the middle of a long output. The runtime's own record of
  # each thread's dynamic TLS blocks is left out (intercept_tls_get_addr=0): with this C
  # library it keeps bogus block addresses, and the leak check's final scan crashed on them
  # ("Tracer caught signal 11") after every case had passed, most often in the programs that
  # load the OpenGL driver. Static TLS, stacks and globals are still scanned.
  # The runtime's allocator is not kept consistent across fork: a child forked while another
  # thread allocates can hang at its first allocation. Without a session bus named, libdbus
  # forks a bus launcher from SDL's video start (under Xvfb) while the start-up's helpers
  # allocate, so these runs name a bus that is not there and libdbus gives up at once.
  (cd "$dir" && GTEST_BRIEF=1 ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 \
    LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1 \
    DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/skyroute-no-bus \
    ctest --output-on-failure -j "$JOBS" --timeout 600 -LE '^mainbuild$')
}

# The tests that are too long for the sanitized build, in the main build: the airline path's
# games of several days (each case skips itself under the sanitizers) and the end-to-end
# scripts that continue their saves in the real program; and the house checks, which read
# source text and need no sanitizer: every header and every test file compiled alone, which
# the default build leaves out, and the house test. Only what they need is built.
main_build() {
  build --target main_build_tests header_checks test_file_checks
}
main_tests() {
  main_build
  test_tmp
  (cd "$BUILD_DIR" && ctest --output-on-failure -j "$JOBS" --timeout 1200 -L '^(e2e/airline_path|mainbuild|house)$')
}

# The main build is the players' and the developers' (./build.sh build, run); the tests build
# the tree once more, checked, and run there, but for the long games and the house checks,
# which the main build runs. The main build's share and the threaded tests' build compile
# beside the sanitized pass at idle priority: its tests leave the cores idle whenever they
# wait (for a window, a frame, a record), and a job of the idle class runs only then, so
# the tests keep the machine as if alone. Their output is shown once the pass has ended.
test_all() {
  deps
  local status=0
  background_log=$(mktemp)
  set -m
  (
    chrt --idle -p 0 "$BASHPID" >/dev/null 2>&1 || renice -n 19 -p "$BASHPID" >/dev/null 2>&1 || true
    main_build
    tsan_build
  ) >"$background_log" 2>&1 &
  background=$!
  set +m
  asan
  wait "$background" || status=$?
  background=
  cat "$background_log"
  [ "$status" -eq 0 ] || exit "$status"
  main_tests
  tsan
}

case "${1:-}" in
  deps) deps ;;
  build) build ;;
  run) run ;;
  test) test_all ;;
  asan) asan ;;
  tsan) tsan ;;
  long) main_tests ;;
  *) echo "usage: $0 deps|build|run|test|asan|long|tsan" >&2; exit 2 ;;
esac
