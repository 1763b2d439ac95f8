#!/usr/bin/env bash
# The developer's keys in the game's window on the OpenGL device under Xvfb, driven by the
# input injector (tests/e2e/devkeys/*.steps), on a new free game in the public airport:
#   - keys (developer mode): F7 turns the scene off to the green screen (51, 178, 51) at the
#     picture's middle and F7 again brings the scene's pixels back; F5 shows the debug display,
#     the objects' axes in (255, 0, 0) or (0, 255, 255) (the hall's view holds no cell the
#     debug grid marks: "grid" judges the grid); Shift+D writes
#     statistics.log and memory.log into the logging folder and the memory report into the
#     console log; Ctrl+F over the floor plants 100 "garbageman2" homes with their cleaners
#     about the mouse's ground point, which memory.log counts at the next Shift+D, and the
#     location's save (Shift+F3 "stress", read by SKYROUTE_SAVE_READER) holds them placed on
#     the location's ground within 150 of the point, spread over the square; Escape
#     after Tab has hidden the GUI only brings it back, the next one opens the in-game options
#     (hud.sh's colour and place). "continue", the close button and "exit": exit code 0;
#   - plain (no developer key): F5 shows no debug grid's markers and F7 leaves the scene on;
#   - grid (developer mode, the test level in the test state, its camera held still east of
#     the lake looking west to the location's edge): F5's debug grid marks the cells along the
#     blocked border in the frontier's magenta, a colour that none of the objects' debug
#     overlays (axes, boxes, outlines) takes; the public airport's view holds no marked cell.
# Error log empty in every run.
#   devkeys.sh EXE DATA INJECTOR                  every run (each inside its own in_xvfb.sh)
#   devkeys.sh --run NAME EXE DATA INJECTOR TMP
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
MARKS='menu|Perform state change to state mainmenu succeed
newgame|Perform state change to state newgame succeed
selection|Free play selection opened
airport|Perform state change to state airport succeed
quitbox|captionexitgame: textquit'

SCENE_OFF="51 178 51"
MIDDLE="400 300"
OPTIONS_BACK="40 56 72"
OPTIONS_PROBE="290 142"
# The clear colour of the first frames, before the hall shows.
CLEAR="51 51 51"
APRON="400 450"

# How many pixels of the last screenshot lie within 12 of a debug marker's colour.
markers() {
  local n=0 c
  for c in "255 0 255" "255 0 0" "0 255 255"; do
    n=$((n + $(probe f 0 60 800 540 $c 12)))
  done
  echo "$n"
}
# The last screenshot's pixels differing from the kept one ($tmp/before.xwd) by more than 24.
changed() {
  "$E2E_PYTHON" - "$here" "$tmp/before.xwd" "$tmp/shot.xwd" <<'PY'
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[1])
from xwd_image import read
w, h, a = read(sys.argv[2])
_, _, b = read(sys.argv[3])
print(sum(1 for y in range(0, h, 2) for x in range(0, w, 2)
          if max(abs(p - q) for p, q in zip(a(x, y), b(x, y))) > 24))
PY
}
# Shoots until two pictures in a row are alike (the camera has come to rest); the first of
# them stays in $tmp/before.xwd.
still() {
  wait_for 300 "a still picture" eval 'cp "$tmp/shot.xwd" "$tmp/before.xwd"; shot; [ "$(changed)" -lt 50 ]'
}
# What is wrong with the hundred homes of the location's save ($tmp/stress.objects), if anything:
# each within 150 of the mouse's ground point that Ctrl+F logged, on the location's ground,
# and spread over the square rather than at one point.
homes_placed() {
  "$E2E_PYTHON" - "$log" "$tmp/stress.objects" <<'PY'
import re, sys
point = re.findall(r"TestImpl::StressTest - 100 staff homes about \(([-\d.e+]+), ([-\d.e+]+)\)", open(sys.argv[1]).read())
if not point:
    sys.exit("no ground point logged")
px, py = (float(v) for v in point[-1])
lines = open(sys.argv[2]).read().splitlines()
side, cell = next(l for l in lines if l.startswith("ground ")).split()[1:]
world = (int(side) - 1) * float(cell)
homes = [[float(v) for v in re.search(r" translation=([^ ]+)", l).group(1).split(",")]
         for l in lines if l.startswith("object ") and " staff\\garbageman2 " in l]
if len(homes) != 100:
    print("%d homes saved, not 100" % len(homes))
    sys.exit()
far = [h for h in homes if abs(h[0] - px) > 150.5 or abs(h[1] - py) > 150.5]
off = [h for h in homes if not (0 <= h[0] <= world and 0 <= h[1] <= world)]
xs, ys = [h[0] for h in homes], [h[1] for h in homes]
if far:
    print("%d farther than 150 from (%.0f, %.0f), as %s" % (len(far), px, py, far[0]))
elif off:
    print("%d off the location's ground of %.0f, as %s" % (len(off), world, off[0]))
elif max(xs) - min(xs) < 150 or max(ys) - min(ys) < 150:
    print("bunched in %.0f x %.0f" % (max(xs) - min(xs), max(ys) - min(ys)))
PY
}
# How many pixels of the last screenshot's scene, above the radar and left of the side panels,
# show the debug grid's frontier magenta (255, 0, 255) within 12: the markers of the cells
# along the location's blocked border. No object's overlay takes that colour (the axes are
# red, green and cyan, the boxes and outlines yellow).
frontier() { probe f 0 90 620 340 255 0 255 12; }
# "Num GameObjects" of memory.log.
objects_logged() { awk -F: '/^Num GameObjects/ { print $2 + 0 }' "$logfolder/memory.log"; }
scene_off() { near "${A[0]}" "$SCENE_OFF" 8; }
scene_on() { ! near "${A[0]}" "$SCENE_OFF" 8; }
options_shown() { near "${A[0]}" "$OPTIONS_BACK" 8; }
options_gone() { ! near "${A[0]}" "$OPTIONS_BACK" 8; }
hall_shown() { scene_on && ! near "${A[0]}" "$CLEAR" 8; }

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6
  trap 'end_left "${pid:-}"' EXIT
  case $name in
  keys)
    start_steps "$here/devkeys/keys.steps"
    # The first frames show only the clear colour: shoot until the hall shows.
    at_mark arrived
    wait_for 600 "the hall's picture" eval 'shot; ask p $MIDDLE; hall_shown'
    still
    ask p $MIDDLE
    scene=${A[0]}
    grid_before=$(markers)
    touch "$tmp/arrived.shot"
    shot_until sceneoff scene_off p $MIDDLE
    scene_off || fail "F7 left the middle at ${A[0]}, not the green $SCENE_OFF"
    # The first frames after the switch may still be drawing: wait for the hall to show again.
    # Not its exact colour: a passer-by or the light may have changed the middle meanwhile.
    shot_until sceneon hall_shown p $MIDDLE
    hall_shown || fail "F7 again shows ${A[0]} at the middle, not the hall (before the switch: $scene)"
    at_mark debug
    wait_for 300 "the debug display's overlays" eval 'shot; [ "$(markers)" -gt $((grid_before + 20)) ]'
    touch "$tmp/debug.shot"
    at_mark statistics
    logfolder=$HOME/Documents/Skyroute/Log
    wait_for 300 "statistics.log" test -s "$logfolder/statistics.log"
    wait_for 300 "memory.log" test -s "$logfolder/memory.log"
    wait_for 300 "the memory report" logged "Overall          :"
    printf '%s\n' "$APRON" >"$tmp/apron.tmp" && mv "$tmp/apron.tmp" "$tmp/apron"
    touch "$tmp/statistics.done"
    objects=$(objects_logged)
    rm "$logfolder/memory.log"
    at_mark planted
    wait_for 300 "the hundred homes" logged "TestImpl::StressTest - 100 staff homes about"
    touch "$tmp/planted.done"
    at_mark counted
    wait_for 300 "memory.log" test -s "$logfolder/memory.log"
    planted=$(objects_logged)
    # A home and its cleaner each.
    [ "$planted" -ge $((objects + 200)) ] || fail "memory.log counts $planted objects after Ctrl+F, $objects before"
    touch "$tmp/counted.done"
    [ -x "${SKYROUTE_SAVE_READER:-}" ] || fail "no save reader (SKYROUTE_SAVE_READER)"
    choose_file "Save loc file" stress
    at_count 1 "captionsaved: textsaved"
    [ -s "$tmp/data/levels/stress.loc" ] || fail "no stress.loc after its \"saved\" box"
    "$SKYROUTE_SAVE_READER" "$tmp/data/levels/stress.loc" >"$tmp/stress.objects" ||
      fail "the save reader cannot read stress.loc"
    problem=$(homes_placed)
    [ -z "$problem" ] || fail "the saved homes: $problem"
    touch "$tmp/stress.saved"
    # Escape on the hidden GUI only brings it back: no options in a second of pictures.
    at_mark hiddenescape
    for _ in $(seq 10); do
      shot
      ask p $OPTIONS_PROBE
      options_gone || fail "Escape opened the options while Tab had hidden the GUI"
      sleep 0.1
    done
    touch "$tmp/hiddenescape.shot"
    shot_until options options_shown p $OPTIONS_PROBE
    options_shown || fail "the next Escape did not show the in-game options: ${A[0]}"
    echo "scene off ${SCENE_OFF}, back at $scene; $objects objects, $planted with the homes and their cleaners"
    ;;
  grid)
    MARKS='level|Perform state change to state ombrix3test succeed
quitbox|captionexitgame: textquit'
    SETTINGS=$'gulf286=1\r\nAutoSave=none\r\ngrass=0\r\n'
    start_in ombrix3test perftest
    # East of the lake, looking west across it from 197 up to the location's western border.
    still_view "$tmp/data/levels/perftest.loc" 1150 1200 3.141593 300
    start_steps "$here/devkeys/grid.steps"
    at_mark still
    shot
    before=$(frontier)
    touch "$tmp/still.shot"
    at_mark grid
    wait_for 300 "the debug grid's frontier markers" eval 'shot; seen=$(frontier); [ "$seen" -gt $((before + 200)) ]'
    touch "$tmp/grid.shot"
    echo "the debug grid's frontier magenta in $seen pixels of the scene ($before before F5)"
    ;;
  plain)
    SETTINGS=$'AutoSave=none\r\n'
    start_steps "$here/devkeys/plain.steps"
    at_mark arrived
    wait_for 600 "the hall's picture" eval 'shot; ask p $MIDDLE; hall_shown'
    still
    grid_before=$(markers)
    touch "$tmp/arrived.shot"
    at_mark pressed
    sleep 1
    shot
    # People walk and the clock runs: judged by what the keys would show, not by every pixel.
    [ "$(markers)" -le $((grid_before + 20)) ] || fail "F5 showed the debug grid without the developer key"
    ask p $MIDDLE
    scene_on || fail "F7 turned the scene off without the developer key"
    touch "$tmp/pressed.shot"
    ;;
  esac
  ended_cleanly
  no_gl_error
  [ ! -s "$logs/error.log" ] || fail "error.log: $(head -n 3 "$logs/error.log")"
  exit 0
fi

window_test "$@"
xvfb_runs "$0" "keys plain grid"
echo "the developer's keys turn the scene off and on, show the debug display and the debug grid, write the reports, plant the cleaners' homes and save them placed, hide the GUI and open the options; without the developer key F5 and F7 do nothing: ok"
