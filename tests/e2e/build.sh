#!/usr/bin/env bash
# Build mode in the game's window on the OpenGL device under Xvfb, driven by the input
# injector (tests/e2e/build/build.steps) and judged on screenshots: the start-up definition's
# test state "ombrix3test" on the level "perftest", paused so that the view holds still. The
# build options bar's "decoration" opens the build menu; a double click on its first item, the
# planter, starts build mode: over the open ground the planter hangs under the mouse, its top
# white (its plain white material in the free spot's colour). A click places a copy, the
# planter staying in hand. A right click away from it ends build mode: the hanging planter is
# gone there and the placed copy stands white at the click;
# Ctrl+Z takes the copy away, Ctrl+Y brings it back. The radar's "mainmenu", "exitgame" and the
# quit question's "exit" end the program with exit code 0 and an empty error log.
# "fence" and "way" (fence.steps, way.steps): the bar's "terraform" opens the terrain menu,
# whose first two items are the wood fence and the footpath; two clicks lay the fence on the
# apron, or the way on the open ground beside it (the apron is the airport model's slab over
# the ground: way ground under it does not show). Both end as "build" does.
#   build.sh EXE DATA INJECTOR                  every run (each inside in_xvfb.sh)
#   build.sh --run NAME EXE DATA INJECTOR TMP   one run
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"

DECORATION_SELECTED="240 176 128"
BAR_PROBE="768 381"
OPTIONS_BACK="40 56 72"
OPTIONS_PROBE="290 142"
# The planter's top under the mouse (the build object hangs with its top at the pointer), and
# the spot away from it where build mode ends.
SPOT="200 285"
AWAY="420 285"

# White in the test level's sun (ambient 0.35, diffuse 0.8, 0.8, 0.75): red and green alike and
# bright, blue up to the sun's warmer tint below them.
lit_white() {
  local -a c=($1)
  [ "${c[0]}" -ge 230 ] && [ "${c[1]}" -ge 230 ] && near "$1" "${c[0]} ${c[0]} $((c[0] - 12))" 12
}
white() { lit_white "${A[0]}"; }
opened() { near "${A[0]}" "$DECORATION_SELECTED" 10; }
placed() { white && ! lit_white "${A[1]}"; }
undone() { ! white; }
options_shown() { near "${A[0]}" "$OPTIONS_BACK" 8; }
# The bar's "terraform" in its "_selected" form (tools/menugen): the terrain menu is open.
TERRAFORM_SELECTED="208 176 144"
TERRAFORM_PROBE="768 525"
terrain_opened() { near "${A[0]}" "$TERRAFORM_SELECTED" 10; }
# The way is laid on open ground beside the apron (the apron is the airport model's slab over
# the ground: way ground under it does not show). Where that ground shows depends on the
# walker's place when the pause holds the view, so the picture before the tool finds it: the
# nearest row (lowest in the picture) with 48 pixels or more of the ground's grey (brighter
# than the apron's tarmac) in the window's free places beside the menu and the tool's info
# panel; far ground lies beyond the walkers' mesh, where the tool finds no path. The clicks go
# to the run's ends (way.steps' @a and @b, handed over once spot exists); 11 points along the
# segment are probed, and most of them change to way ground.
SEGMENT_POINTS=11
open_ground() {
  "$E2E_PYTHON" - "$here" "$tmp/shot.xwd" <<'PY'
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[1])
import xwd_image
_, _, at = xwd_image.read(sys.argv[2])
def ground(r, g, b):
    return min(r, g, b) >= 115 and max(r, g, b) - min(r, g, b) <= 40
# Left of the panel above the menu, and right of the menu below the panel.
rows = [(y, 410, 527) for y in range(254, 298, 4)] + [(y, 536, 741) for y in range(392, 560, 4)]
found = (0, 0, 0, 0)
for y, left, right in rows:
    run, best = 0, (0, 0, 0, 0)
    for x in range(left, right):
        run = run + 1 if ground(*at(x, y)) else 0
        if run > best[0]:
            best = (run, x - run + 1, x, y)
    if best[0] >= 48:
        found = best
run, x0, x1, y = found
print(x0 + 6, y, x1 - 6, y, run)
PY
}
changed_points() {
  local i n=0
  for i in $(seq 0 $((SEGMENT_POINTS - 1))); do
    [ "$(distance "${A[$i]}" "${ground[$i]}")" -ge 30 ] && n=$((n + 1))
  done
  echo "$n"
}
way_laid() { [ "$(changed_points)" -ge $((SEGMENT_POINTS * 2 / 3)) ]; }
# The fence's wood about the segment (its posts brown, its rails tan: tools/scenegen): red above
# green above blue, well apart; the apron's grey has none of it, the level's brown things some.
# The posts stand 60 high, so the box reaches above the line. Only wood where the picture
# before the fence had none counts: the posts near the camera hide other brown things, and
# the view's ground takes the sunset's tint where the walker's place at the pause turns it.
wood() {
  "$E2E_PYTHON" - "$here" "$tmp/shot.xwd" "$tmp/before.xwd" <<'PY'
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[1])
import xwd_image
_, _, at = xwd_image.read(sys.argv[2])
_, _, was = xwd_image.read(sys.argv[3])
def wood(r, g, b):
    return r > g > b and r - b >= 60
print(sum(1 for y in range(200, 300) for x in range(190, 528) if wood(*at(x, y)) and not wood(*was(x, y))))
PY
}
WOOD_PIXELS=40
fence_laid() { seen=$(wood); [ "$seen" -ge "$WOOD_PIXELS" ]; }

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6
  trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null || true' EXIT
  MARKS='level|Perform state change to state ombrix3test succeed
quitbox|captionexitgame: textquit'
  SETTINGS=$'gulf286=1\r\nAutoSave=none\r\ngrass=0\r\n'
  start_in ombrix3test perftest
  start_steps "$here/build/$name.steps"
  if [ "$name" != build ]; then
    # shellcheck disable=SC2086
    shot_until opened terrain_opened p $TERRAFORM_PROBE
    terrain_opened || fail "\"terraform\" shows ${A[0]}, not its \"_selected\" form: the terrain menu did not open"
    if [ "$name" = way ]; then
      read -r ax ay bx by run < <(open_ground)
      [ "$run" -ge 48 ] || fail "no open ground beside the apron in the window's free places"
      SEGMENT_QUERIES=$(for i in $(seq 0 $((SEGMENT_POINTS - 1))); do
        echo p $((ax + (bx - ax) * i / (SEGMENT_POINTS - 1))) $((ay + (by - ay) * i / (SEGMENT_POINTS - 1)))
      done)
      # shellcheck disable=SC2086
      ask $SEGMENT_QUERIES
      ground=("${A[@]}")
      echo "$ax $ay" >"$tmp/a"
      echo "$bx $by" >"$tmp/b"
      touch "$tmp/spot"
      # shellcheck disable=SC2086
      shot_until laid way_laid $SEGMENT_QUERIES
      way_laid || fail "$(changed_points) of $SEGMENT_POINTS points along the segment changed: ${A[*]}"
    else
      cp "$tmp/shot.xwd" "$tmp/before.xwd"
      shot_until laid fence_laid
      fence_laid || fail "$seen pixels of new wood about the segment after the fence: not $WOOD_PIXELS"
    fi
    shot_until options options_shown p $OPTIONS_PROBE
    options_shown || fail "the radar's \"mainmenu\" did not open the options: ${A[0]}"
    ended_cleanly "after the quit question's yes"
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    exit 0
  fi
  shot_until opened opened p $BAR_PROBE
  opened || fail "\"decoration\" shows ${A[0]}, not its \"_selected\" form: the build menu did not open"
  # shellcheck disable=SC2086
  shot_until hanging white p $SPOT
  white || fail "over the open ground the planter's top shows ${A[0]} at ($SPOT), not white"
  # shellcheck disable=SC2086
  shot_until placed placed p $SPOT p $AWAY
  placed || fail "after the right click the placed copy shows ${A[0]} and the spot left ${A[1]}"
  # shellcheck disable=SC2086
  shot_until undone undone p $SPOT
  undone || fail "after Ctrl+Z the placed copy still shows at ($SPOT)"
  # shellcheck disable=SC2086
  shot_until redone white p $SPOT
  white || fail "after Ctrl+Y the spot shows ${A[0]}, not the placed copy's white"
  shot_until options options_shown p $OPTIONS_PROBE
  options_shown || fail "the radar's \"mainmenu\" did not open the options: ${A[0]}"
  ended_cleanly "after the quit question's yes"
  [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
  exit 0
fi

window_test "$@"
xvfb_runs "$0" "build fence way"
echo "PASS: build${skipped:+ (skipped:$skipped)}"
