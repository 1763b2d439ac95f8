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
# "fence" and "way" (fence.steps, way.steps; not yet among the runs: under the sanitizers the
# fence's two clicks lay nothing, and in any build the footpath's lay no way ground): the bar's
# "terraform" opens the terrain menu, its category "fencetools" or "way" offers the wood fence
# or the footpath, and two clicks on the level's airport ground lay it. Both end as "build" does.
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
# The segment from the first click to the second, probed every 10 pixels along its line: most
# of them change from the apron's grey to way ground (none of the tool's markers are left).
SEGMENT_QUERIES=$(for x in $(seq 210 10 410); do echo p "$x" 285; done)
SEGMENT_POINTS=21
changed_points() {
  local i n=0
  for i in $(seq 0 $((SEGMENT_POINTS - 1))); do
    [ "$(distance "${A[$i]}" "${lawn[$i]}")" -ge 30 ] && n=$((n + 1))
  done
  echo "$n"
}
way_laid() { [ "$(changed_points)" -ge $((SEGMENT_POINTS * 2 / 3)) ]; }
# The fence's wood about the segment (its posts brown, its rails tan: tools/scenegen): red above
# green above blue, well apart; the apron's grey has none of it, the level's brown things some.
# The posts stand 60 high, so the box reaches above the line.
wood() {
  "$E2E_PYTHON" - "$here" "$tmp/shot.xwd" <<'PY'
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[1])
import xwd_image
_, _, at = xwd_image.read(sys.argv[2])
print(sum(1 for y in range(200, 300) for x in range(190, 432)
          if (lambda r, g, b: r > g > b and r - b >= 60)(*at(x, y))))
PY
}
WOOD_PIXELS=40
fence_laid() { seen=$(wood); [ "$seen" -ge $((before + WOOD_PIXELS)) ]; }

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
    shot_until opened terrain_opened p $TERRAFORM_PROBE $SEGMENT_QUERIES
    terrain_opened || fail "\"terraform\" shows ${A[0]}, not its \"_selected\" form: the terrain menu did not open"
    lawn=("${A[@]:1}")
    if [ "$name" = way ]; then
      # shellcheck disable=SC2086
      shot_until laid way_laid $SEGMENT_QUERIES
      way_laid || fail "$(changed_points) of $SEGMENT_POINTS points along the segment changed: ${A[*]}"
    else
      before=$(wood)
      shot_until laid fence_laid
      fence_laid || fail "$seen pixels of wood about the segment after the fence, $before before: not $WOOD_PIXELS more"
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
xvfb_runs "$0" "build"
echo "PASS: build${skipped:+ (skipped:$skipped)}"
