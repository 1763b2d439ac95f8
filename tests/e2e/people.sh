#!/usr/bin/env bash
# Passengers in the program's window under Xvfb: the airline path's passengers
# (tests/e2e/airline_path) leave the game's 10:00 save "passengers" at bkk's public airport,
# their flight to sin booked; the program continues it there with its clock running, and
# within 120 seconds the window shows a passenger's yellow on the spot before the player's
# check-in desk (player 0's, service\checkin), in the room a person takes there on screen.
# A walking passenger's outline changes between two shots a tenth of a second apart beyond
# what its move across the screen explains: its clip swings its arms and legs. The OpenGL
# device reports no error, and SIGTERM ends the program with exit code 0.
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

# The passengers' coats (their yellow, lit or shaded) in two shots A and B, paired by their
# middles; for each pair that moved by a pixel or more, "moved changed area": the fewest pixels
# that differ between the two patches laid over each other at any shift within 3 pixels of
# their middles' move, and the patch's size. One line each.
outline_changes() {
  "$E2E_PYTHON" - "$here" "$1" "$2" <<'PY'
import sys
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, sys.argv[1])
from xwd_image import patches, read
def coats(path):
    width, height, at = read(path)
    yellow = lambda r, g, b: r > 110 and 10 * g >= 8 * r and r - b > 80 and g - b > 70
    mask = {(x, y) for y in range(height) for x in range(width) if yellow(*at(x, y))}
    return [set(p) for p in patches(mask) if len(p) >= 40]
def mean(p):
    return sum(x for x, _ in p) / len(p), sum(y for _, y in p) / len(p)
a, b = coats(sys.argv[2]), coats(sys.argv[3])
for pa in a:
    ma = mean(pa)
    pb = min(b, key=lambda q: (mean(q)[0] - ma[0]) ** 2 + (mean(q)[1] - ma[1]) ** 2, default=None)
    if pb is None:
        continue
    mb = mean(pb)
    dx, dy = mb[0] - ma[0], mb[1] - ma[1]
    moved = (dx * dx + dy * dy) ** 0.5
    if moved < 1 or moved > 12 or abs(len(pa) - len(pb)) > len(pa):
        continue
    changed = min(len(pb ^ {(x + sx, y + sy) for x, y in pa})
                  for sx in range(round(dx) - 3, round(dx) + 4) for sy in range(round(dy) - 3, round(dy) + 4))
    print("%.1f %d %d" % (moved, changed, max(len(pa), len(pb))))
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
  # Pairs of shots until a walking passenger's coat changes its outline by a fifth of its size
  # beyond its move, for 60 seconds of the running game.
  changed=""
  until=$((SECONDS + 60 * ${SKYROUTE_E2E_SLOWDOWN:-1}))
  while [ -z "$changed" ] && [ "$SECONDS" -le "$until" ]; do
    shot
    cp "$tmp/shot.xwd" "$tmp/first.xwd"
    sleep 0.1
    shot
    while read -r moved differ area; do
      echo "a walking passenger moved $moved pixels, its outline changed in $differ of $area"
      [ $((5 * differ)) -ge "$area" ] && changed="$moved $differ $area"
    done < <(outline_changes "$tmp/first.xwd" "$tmp/shot.xwd")
    kill -0 "$pid" 2>/dev/null || fail "the program ended in the airport"
  done
  [ -n "$changed" ] || fail "no walking passenger's outline changed beyond its move within 60 seconds"
  no_gl_error
  terminated_cleanly
  exit 0
fi

window_test "$@"
pathtest=$(realpath "$4")
xvfb_runs "$0" people "$pathtest"
echo "the airline path's passengers, continued at the public airport, check in at the player's desk: ok"
