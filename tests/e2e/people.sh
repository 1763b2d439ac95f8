#!/usr/bin/env bash
# Passengers in the program's window under Xvfb: the airline path's passengers
# (tests/e2e/airline_path) leave the game's 10:00 save "passengers" at bkk's public airport,
# their flight to sin booked; the program continues it there with its clock running, and
# within 120 seconds the window shows a passenger's yellow on the spot before the player's
# check-in desk (player 0's, service\checkin), in the room a person takes there on screen.
# The OpenGL device reports no error, and SIGTERM ends the program with exit code 0.
#   people.sh EXE DATA INJECTOR PATHTEST                  the run (inside its own in_xvfb.sh)
#   people.sh --run NAME EXE DATA INJECTOR TMP PATHTEST
# PATHTEST is the airline path's test program.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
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

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6 pathtest=$7
  trap 'end_left "${pid:-}"' EXIT
  read -r -a outline < <(spot_outline)
  [ "${#outline[@]}" -ge 6 ] || fail "the check-in spot could not be projected"
  path_save passengers AirlinePath.BookedPassengersWalkToTheirGateAndFlyToSin passengers
  start_steps "$here/people/continue.steps"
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
  no_gl_error
  terminated_cleanly
  exit 0
fi

window_test "$@"
pathtest=$(realpath "$4")
xvfb_runs "$0" people "$pathtest"
echo "the airline path's passengers, continued at the public airport, check in at the player's desk: ok"
