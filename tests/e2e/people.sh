#!/usr/bin/env bash
# Passengers in the program's window under Xvfb: the airline path's passengers
# (tests/e2e/airline_path) leave the game's 10:00 save "passengers" at bkk's public airport,
# their flight to sin booked; the program continues it there with its clock running, and
# within 120 seconds the window shows a passenger's yellow on the spot before the player's
# check-in desk (player 0's, service\checkin), in the room a person takes there on screen.
# Then the clock is stopped (Pause) and stepped one AI step at a time (Ctrl+comma), a picture
# after each, until a passenger walks alone in the window for ten steps on its way in to the
# desks: its outline (the shades of the passenger model's yellow, tools/scenegen) moved onto
# one centroid and scaled to one area changes between two of those pictures by a tenth or
# more of its pixels, as a still pose carried along would not. The OpenGL device reports no error, and SIGTERM ends the program
# with exit code 0.
#   people.sh EXE DATA INJECTOR PATHTEST                  the run (inside its own in_xvfb.sh)
#   people.sh --run NAME EXE DATA INJECTOR TMP PATHTEST
# PATHTEST is the airline path's test program.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
# shellcheck source=tests/e2e/step_presses.sh
source "$here/step_presses.sh"
MARKS='menu|Perform state change to state mainmenu succeed
airport|Perform state change to state airport succeed'

# The room a person takes on the check-in spot, on screen: the square of a person's breadth
# to either side of the spot (the desk's "interactoroffsetcheckin" turned with the desk),
# from the ground to a person's height, projected with the location's camera "hall" (its
# place, angles, eye offset, view angles and zoom across the 800 pixels as the location
# stores them, height / width 0.75), which stands still while nobody drags or zooms it. Its
# outline's corners "x y" on one line, in turn.
spot_outline() {
  "$E2E_PYTHON" - "$here" "$data/levels/airport_public.loc" "$data/init" <<'PY'
import math, sys
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, sys.argv[1])
from debug_camera import init_vector, outline, project, saved_block, saved_point, stored_view
text = open(sys.argv[2], encoding="latin-1").read()
eye, turn, zoom = stored_view(saved_block(text, "hall", "camera"))
desk = saved_block(text, "checkin", "service")
(x, y, z), heading = saved_point(desk, "translation"), saved_point(desk, "rotation")[2]
offset = init_vector(sys.argv[3], "/service/checkin.ini", "interactoroffsetcheckin")
c, s = math.cos(heading), math.sin(heading)
x, y = x + c * offset[0] - s * offset[1], y + s * offset[0] + c * offset[1]
size = init_vector(sys.argv[3], "/template/passenger.ini", "size")
r, height = max(size[0], size[1]), size[2]
points = [project([x + dx, y + dy, z + dz], eye, turn, zoom) for dx in (-r, r) for dy in (-r, r) for dz in (0.0, height)]
print(*("%.1f %.1f" % p for p in outline(points)))
PY
}

# The yellow pixels (red and green above blue by 40, as a passenger's body) of the last
# screenshot inside the outline.
yellow_in_outline() {
  "$E2E_PYTHON" - "$here" "$tmp/shot.xwd" "${outline[@]}" <<'PY'
import math, sys
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, sys.argv[1])
from xwd_image import inside, read
width, height, at = read(sys.argv[2])
quad = [(float(a), float(b)) for a, b in zip(sys.argv[3::2], sys.argv[4::2])]
count = 0
for y in range(max(0, math.floor(min(q[1] for q in quad))), min(height, math.ceil(max(q[1] for q in quad)) + 1)):
    for x in range(max(0, math.floor(min(q[0] for q in quad))), min(width, math.ceil(max(q[0] for q in quad)) + 1)):
        if inside(quad, x + 0.5, y + 0.5):
            r, g, b = at(x, y)
            count += r - b >= 40 and g - b >= 40
print(count)
PY
}

# The AI step slots of the steps file; the walker's window of steps, and the outline change that
# a walking passenger's clip makes in it (a still pose carried along changes it by about 0.03,
# its edges' rounding; the walk clip by 0.15 to 0.2).
STEPS=1000
WINDOW=10
LEAST_CHANGE=0.1

# The passengers alone on the way to the check-in desks in the last screenshot, kept as the
# picture's figures in FILE: the shades of the passenger's yellow (tools/scenegen's
# kPassengerYellow) grouped into figures of 600 pixels or more. One is alone with no other of
# the yellow within a third of its size about it, clear of the window's edges; it is on the way
# when its centroid, seen at the height of a passenger's body (0.62 of its size: the torso and
# arms), lies 5 or more before the player's desk (the camera "hall" looks along +x): where the
# passengers walk in from the entrance, not where they queue at the desks. Prints their count.
#   lone_passengers FILE
lone_passengers() {
  "$E2E_PYTHON" - "$here" "$tmp/shot.xwd" "$here/../.." "$1" "$data/levels/airport_public.loc" "$data/init" <<'PY'
import json, sys
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, sys.argv[1])
from debug_camera import init_vector, saved_block, saved_point, stored_view, unproject
import silhouette
import xwd_image
text = open(sys.argv[5], encoding="latin-1").read()
eye, turn, zoom = stored_view(saved_block(text, "hall", "camera"))
desk = saved_point(saved_block(text, "checkin", "service"), "translation")
body = 0.62 * init_vector(sys.argv[6], "/template/passenger.ini", "size")[2]
width, height, _ = xwd_image.read(sys.argv[2])
mask = silhouette.shade_mask(sys.argv[2], silhouette.scene_colour(sys.argv[3], "kPassengerYellow"), 20)
lone = []
for figure in silhouette.figures(mask, 2):
    if len(figure) < 600:
        break
    x0, y0, x1, y1 = silhouette.bounds(figure)
    m = max(x1 - x0, y1 - y0) // 3
    if x0 - m < 0 or y0 - m < 0 or x1 + m >= width or y1 + m >= height:
        continue
    if unproject(silhouette.centroid(figure), eye, turn, desk[2] + body, zoom)[0] > desk[0] - 5:
        continue
    own = set(figure)
    if any((x, y) in mask and (x, y) not in own for y in range(y0 - m, y1 + m + 1) for x in range(x0 - m, x1 + m + 1)):
        continue
    lone.append(figure)
json.dump(lone, open(sys.argv[4], "w"))
print(len(lone))
PY
}

# Of the lone passengers in the window's pictures (FILES, one a step, as lone_passengers keeps
# them), one followed through all of them: alone in each, its centroid at most 8 pixels from
# the last one's and its area within a sixth of it (no other figure taken for it, nothing
# hiding it), and its centroid a pixel a step or more from where it began (walking). Prints
# "CHANGE X Y PIXELS" of the first one followed (the largest outline change between two of
# its pictures, its centroid and size at the start), or nothing.
#   walker_change FILES...
walker_change() {
  "$E2E_PYTHON" - "$here" "$@" <<'PY'
import json, math, sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[1])
import silhouette
frames = [[[tuple(p) for p in figure] for figure in json.load(open(f))] for f in sys.argv[2:]]
for start in frames[0]:
    track = [start]
    for frame in frames[1:]:
        (x, y), last = silhouette.centroid(track[-1]), len(track[-1])
        near = [f for f in frame
                if math.dist(silhouette.centroid(f), (x, y)) <= 8 and 5 * last <= 6 * len(f) <= 7 * last]
        if len(near) != 1:
            break
        track.append(near[0])
    if len(track) < len(frames) or math.dist(silhouette.centroid(track[0]), silhouette.centroid(track[-1])) < len(frames) - 1:
        continue
    change = max(silhouette.change(a, b) for i, a in enumerate(track) for b in track[i + 1:])
    print("%.3f %.0f %.0f %d" % ((change,) + silhouette.centroid(start) + (len(start),)))
    break
PY
}

# Steps the stopped clock until a passenger walks alone through a window of steps, and wants
# its outline to change in it. Five steps a time while nobody is alone, one a time through a
# window; a window that loses its walker is searched on from its end.
walking_outline_changes() {
  local step=0 lone result window=()
  mkdir -p "$tmp/walk"
  while :; do
    shot
    lone=$(lone_passengers "$tmp/walk/$step.json") || fail "the passengers of step $step could not be found"
    if [ "$lone" -gt 0 ] || [ "${#window[@]}" -gt 0 ]; then
      window+=("$tmp/walk/$step.json")
    fi
    if [ "${#window[@]}" -gt "$WINDOW" ]; then
      result=$(walker_change "${window[@]}") || fail "the window to step $step could not be judged"
      if [ -n "$result" ]; then
        break
      fi
      window=()
      if [ "$lone" -gt 0 ]; then
        window=("$tmp/walk/$step.json")
      fi
    fi
    # Five steps a time between windows, one a time within one.
    local next=$((step + (${#window[@]} > 0 ? 1 : 5)))
    [ "$next" -le "$STEPS" ] || fail "no passenger walked alone to the desks for $WINDOW steps in $step AI steps"
    while [ "$step" -lt "$next" ]; do
      step=$((step + 1))
      touch "$tmp/step$step"
    done
    at_mark "stepped$step"
  done
  read -r change x y size <<<"$result"
  awk -v c="$change" -v l="$LEAST_CHANGE" 'BEGIN { exit !(c >= l) }' ||
    fail "the passenger walking alone at ($x, $y), $size pixels, keeps its outline through $WINDOW AI steps to step $step: it changes by $change, under $LEAST_CHANGE"
  echo "a passenger walking alone at ($x, $y), $size pixels, changes its outline by $change through $WINDOW AI steps to step $step"
}

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6 pathtest=$7
  trap 'end_left "${pid:-}"' EXIT
  read -r -a outline < <(spot_outline)
  [ "${#outline[@]}" -ge 6 ] || fail "the check-in spot could not be projected"
  path_save passengers AirlinePath.BookedPassengersWalkToTheirGateAndFlyToSin passengers
  {
    cat "$here/people/continue.steps"
    echo "0 wait pause"
    echo "0 key down Pause"
    echo "0 frame"
    echo "0 key up Pause"
    echo "0 frame"
    echo "0 frame"
    echo "0 mark paused"
    # One AI step a slot, let go by the test; the mark comes once a frame after the step's has
    # shown, so the next picture is the step's.
    for i in $(seq "$STEPS"); do
      echo "0 wait step$i"
      presses 1
      echo "0 frame"
      echo "0 frame"
      echo "0 mark stepped$i"
    done
  } >"$tmp/people.steps"
  start_steps "$tmp/people.steps"
  at_mark airport
  grep -qF "Load user file" "$log" || fail "no profile loaded on continuing"
  in_order "Load location airport_public.loc succeed" "Perform state change to state airport succeed"
  # Shots until a passenger stands on the spot, for 120 seconds of the running game (a
  # sanitized build's SKYROUTE_E2E_SLOWDOWN times as long).
  yellow=0
  began=$SECONDS
  until=$((began + 120 * ${SKYROUTE_E2E_SLOWDOWN:-1}))
  while [ "$SECONDS" -le "$until" ]; do
    shot
    yellow=$(yellow_in_outline)
    [ "$yellow" -ge 20 ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended in the airport"
    sleep 0.5
  done
  [ "$yellow" -ge 20 ] ||
    fail "no passenger's yellow on the check-in spot (${outline[*]}) within $((until - began)) seconds: $yellow pixels"
  echo "a passenger on the check-in spot: $yellow yellow pixels"
  touch "$tmp/pause"
  at_mark paused
  walking_outline_changes
  no_gl_error
  terminated_cleanly
  exit 0
fi

window_test "$@"
pathtest=$(realpath "$4")
xvfb_runs "$0" people "$pathtest"
echo "the airline path's passengers, continued at the public airport, check in at the player's desk: ok"
