#!/usr/bin/env bash
# The sample avatar in the debug state's window under Xvfb, in developer mode, driven by the
# input injector: its orange does not move while nothing is pressed (the state's clock
# stands); after 250, 500 and 4,000 presses of Ctrl+comma (one AI step each) the orange's
# centroid lies within 10 pixels of where the camera shows the avatar's place at that step,
# as the in-process picture test traced it (tests/game/app/golden/walker_trace.txt): beside
# the first crate, at B, and at D, the end of its way; the OpenGL device reports no error.
#   walker.sh EXE DATA INJECTOR                  every run (each inside xvfb-run)
#   walker.sh --run NAME EXE DATA INJECTOR TMP   one run
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
MARKS='debug|Perform state change to state debug succeed'
TRACE=$here/../game/app/golden/walker_trace.txt

# The walker's orange in the last screenshot (the colour test of the in-process picture:
# red ahead, green well below it, hardly any blue) as "count x y", its centroid in pixels.
# Only the part of the window where its way is seen (x 240-560, y 160-320) is read.
orange() {
  "$E2E_PYTHON" - "$tmp/shot.xwd" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
h = struct.unpack(">25I", data[:100])
header, width, height, order, bpp, line, ncolors = h[0], h[4], h[5], h[7], h[11], h[12], h[19]
masks = h[14:17]
shifts = [(m & -m).bit_length() - 1 for m in masks]
n = sx = sy = 0
for y in range(160, min(320, height)):
    row = header + ncolors * 12 + y * line
    for x in range(240, min(560, width)):
        o = row + x * (bpp // 8)
        p = int.from_bytes(data[o:o + bpp // 8], "little" if order == 0 else "big")
        r, g, b = ((p & m) >> s for m, s in zip(masks, shifts))
        if r >= 90 and 4 * g >= r and 10 * g <= 6 * r and 8 * b <= r:
            n += 1
            sx += x + 0.5
            sy += y + 0.5
print(n, "%.1f" % (sx / n if n else -1), "%.1f" % (sy / n if n else -1))
PY
}

# The pixel where the window shows the traced place of STEP (debug_camera.py).
traced() {
  "$E2E_PYTHON" - "$TRACE" "$1" "$here" <<'PY'
import sys
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, sys.argv[3])
from debug_camera import ORIGIN, view
place = None
for row in open(sys.argv[1]):
    words = row.split()
    if words and words[0] == sys.argv[2]:
        place = [float(w) for w in words[1:4]]
if place is None:
    sys.exit("step %s is not traced" % sys.argv[2])
print("%.1f %.1f" % view([place[0] - ORIGIN[0], place[1] - ORIGIN[1], place[2]]))
PY
}

# True when the last screenshot's orange lies within 10 pixels of "x y"; its "count x y" in seen.
near() {
  seen=$(orange)
  local -a got=($seen) want=($1)
  awk -v n="${got[0]}" -v x="${got[1]}" -v y="${got[2]}" -v u="${want[0]}" -v v="${want[1]}" \
    'BEGIN { exit !(n > 0 && (x - u) ^ 2 + (y - v) ^ 2 <= 100) }'
}

# Shoots until the orange reaches the traced place of STEP (the presses take their frames).
reaches() {
  local want _
  want=$(traced "$1") || fail "no traced place for step $1 in $TRACE"
  for _ in $(seq 120); do
    shot
    near "$want" && return 0
    kill -0 "$pid" 2>/dev/null || fail "the program ended before step $1"
    sleep 0.5
  done
  fail "after $1 steps the orange (count x y) is $seen, not within 10 pixels of $want"
}

# The steps: hold Ctrl, press comma COUNT times, let Ctrl go.
presses() {
  local _
  echo "0 key down Left Ctrl"
  for _ in $(seq "$1"); do
    echo "0 key down ,"
    echo "0 key up ,"
  done
  echo "2 key up Left Ctrl"
}

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6
  trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null || true' EXIT
  case $name in
  steps)
    copy_data
    sed -i 's/^startstate = .*/startstate = debug/' "$tmp/data/$(basename "$exe").def"
    {
      echo "0 wait still"
      presses 250
      echo "0 wait shot250"
      presses 250
      echo "0 wait shot500"
      presses 3500
    } >"$tmp/walker.steps"
    start_steps "$tmp/walker.steps"
    at_mark debug
    # The first frames of the scene show only the clear colour: shoot until the walker shows,
    # then twice more; nothing may move it.
    wait_for 600 "the walker's orange" eval 'shot; first=$(orange); [ "${first%% *}" -gt 0 ]'
    start_place=$(traced 0) || fail "no traced place for step 0 in $TRACE"
    near "$start_place" || fail "before any step the orange (count x y) is $seen, not within 10 pixels of $start_place"
    for _ in 1 2; do
      shot
      read -r -a a <<<"$first"
      read -r -a b <<<"$(orange)"
      awk -v x="${a[1]}" -v y="${a[2]}" -v u="${b[1]}" -v v="${b[2]}" 'BEGIN { exit !((x - u) ^ 2 + (y - v) ^ 2 <= 2.25) }' ||
        fail "the orange moved from ${a[*]} to ${b[*]} while nothing was pressed"
    done
    touch "$tmp/still"
    reaches 250
    touch "$tmp/shot250"
    reaches 500
    touch "$tmp/shot500"
    reaches 4000
    ! grep -qE 'OpenGL device: .*(does not compile|does not link|cannot be made|has no complete framebuffer)' \
      "$tmp/stderr" "$logs/console.log" "$logs/error.log" 2>/dev/null || fail "the OpenGL device reported an error"
    kill -TERM "$pid"
    status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "exit code $status after SIGTERM"
    ;;
  esac
  exit 0
fi

window_test "$@"
xvfb_runs "$0" steps
echo "the avatar stands while nothing is pressed and walks its traced way to its end one Ctrl+comma step at a time: ok"
