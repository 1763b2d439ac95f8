#!/usr/bin/env bash
# The public airport's terminal in the program's window under Xvfb: the game started straight
# into the public airport shows, through the location's camera "hall" (its stored place, angles,
# eye offset and zoom, as airport_public.loc keeps them), the hall's concrete floor where the
# hall scenery puts it, a grey lighter than the apron's tarmac outside (the concrete's 150
# against the tarmac's 96; the apron lies in more of the haze); the navy of the lounge's seat
# rows; and the slate back wall of the player's check-in desk (service\checkin) where
# the location puts the desk. A passenger walking by may hide a point for a moment: shots until
# all of them show, for 60 seconds of the running game. SIGTERM ends it with exit code 0.
# The run "lounge" starts in the lounge and finds, through its camera "hall", the teal of a seat
# row's back and the red of an armchair where the lounge scenery puts them; the run "office"
# starts in the office and finds, through its master camera, the wood of the boss's desk
# (scenery\desk) and the teal rug before it where the office scenery puts it.
#   airport.sh EXE DATA INJECTOR                  every run (each inside its own in_xvfb.sh)
#   airport.sh --run NAME EXE DATA INJECTOR TMP
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
MARKS='airport|Perform state change to state airport succeed
lounge|Perform state change to state lounge succeed
room|Perform state change to state room succeed'

# The model's colours (tools/scenegen/SceneBuilders.h and its furniture): the seats' navy
# (kSeatNavy) and the desk's slate back (kCheckInSlate).
SEATS="31 46 107"
SLATE="82 97 117"
# The lounge's (tools/scenegen/SceneBuilders.h): the seat rows' teal (kLoungeSeatTeal) and the
# armchairs' red (kLoungeArmchairRed); the office's: the desk's wood (kOfficeDeskWood) and the
# rug's teal (OfficeScenes.cpp), each as its solid paint rounds it.
LOUNGE_SEATS="26 115 128"
ARMCHAIR="153 41 46"
DESK="140 84 41"
RUG="41 77 87"

# The probed points' window places "x y", one a line: a floor point of the hall clear of its
# fittings and of the passengers' ways, a point of the apron beyond the airside front between
# its posts and clear of the stands and their airliners, the top of a seat row, and the
# desk's back wall on its face towards the camera (the desk faces -y; the camera looks along
# +x from the hall's middle, so it sees the face on its own side).
points() {
  "$E2E_PYTHON" - "$here" "$data/levels/airport_public.loc" <<'PY'
import sys
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, sys.argv[1])
from debug_camera import project, saved_block, saved_point, stored_view
text = open(sys.argv[2], encoding="latin-1").read()
eye, turn, zoom = stored_view(saved_block(text, "hall", "camera"))
hx, hy, hz = saved_point(saved_block(text, "publichall", "scenery"), "translation")
dx, dy, dz = saved_point(saved_block(text, "checkin", "service"), "translation")
# The hall's floor 0.1 over the ground, its front at 58, the right seat row's seat from 32.5 to
# 35.5 along x and -54 to -30 across, 2.2 over the floor (tools/scenegen/HallScenes.cpp); the
# desk's back wall 1 thick about 4.5 behind its middle, 12 high.
back = dy + (4.0 if eye[1] < dy else 5.0)
for p in ([hx - 30, hy - 40, hz + 0.1], [hx + 80, hy - 55, hz], [hx + 34, hy - 42, hz + 2.3],
          [dx + 4, back, dz + 8]):
    print("%.0f %.0f" % project(p, eye, turn, zoom))
PY
}

# The rooms' probed points, "x y" one a line, through the location's saved camera: in the
# lounge, the back of the middle seat row (x -16 to 2 about the scenery, its back's rear face
# at y 31, 4.5 to 9.1 up) and the front of the right armchair's back (its back from y 36.5,
# over its seat of 4.5); in the office, the desk's top (7 up, the desk turned a quarter: its
# front towards the camera) before its screen and papers, and the rug (from x -6 to 34 and 18
# to each side about the scenery) before the desk.
room_points() {
  "$E2E_PYTHON" - "$here" "$data/levels/$1.loc" "$1" <<'PY'
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[1])
from debug_camera import project, saved_block, saved_point, stored_view
text, room = open(sys.argv[2], encoding="latin-1").read(), sys.argv[3]
camera = "hall" if room == "lounge" else "master"
eye, turn, zoom = stored_view(saved_block(text, camera, "camera"))
rx, ry, rz = saved_point(saved_block(text, room, "scenery"), "translation")
if room == "lounge":
    points = [[rx - 7, ry + 30.9, rz + 7], [rx + 44, ry + 36.4, rz + 7.5]]
else:
    dx, dy, dz = saved_point(saved_block(text, "desk", "scenery"), "translation")
    points = [[dx - 2.5, dy - 4, dz + 7], [rx + 0, ry + 12, rz + 0.2]]
for p in points:
    print("%.0f %.0f" % project(p, eye, turn, zoom))
PY
}

# True when the last screenshot shows both of a room's points as shades of their colours, the
# first point's "R G B" then the second's (a 5 x 5 box, at least 18 of its 25 pixels within 20).
room_shows() {
  local -a a b
  read -r -a a <<<"${P[0]}"
  read -r -a b <<<"${P[1]}"
  ask s $((a[0] - 2)) $((a[1] - 2)) $((a[0] + 3)) $((a[1] + 3)) "$1" "$2" "$3" 20 \
    s $((b[0] - 2)) $((b[1] - 2)) $((b[0] + 3)) $((b[1] + 3)) "$4" "$5" "$6" 20
  seen="${A[0]}/25, ${A[1]}/25"
  [ "${A[0]}" -ge 18 ] && [ "${A[1]}" -ge 18 ]
}

# The mean "r g b" of the 7 x 7 pixels about a point of the last screenshot.
mean_at() {
  "$E2E_PYTHON" - "$here" "$tmp/shot.xwd" "$1" "$2" <<'PY'
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[1])
from xwd_image import read
_, _, at = read(sys.argv[2])
x, y = int(sys.argv[3]), int(sys.argv[4])
pixels = [at(x + i, y + j) for i in range(-3, 4) for j in range(-3, 4)]
print(*(round(sum(p[c] for p in pixels) / len(pixels)) for c in range(3)))
PY
}

# True when the last screenshot shows the floor, the seats and the desk at their points: the
# floor and the apron grey (their channels within 14), the floor's brightest channel 15 or more
# over the apron's; the seats and the desk shades of their colours (a 5 x 5 box, at least 18
# of its 25 pixels within 20).
hall_shows() {
  local -a floor apron
  read -r -a floor < <(mean_at ${P[0]})
  read -r -a apron < <(mean_at ${P[1]})
  seen="floor ${floor[*]}, apron ${apron[*]}"
  awk -v r="${floor[0]}" -v g="${floor[1]}" -v b="${floor[2]}" -v u="${apron[0]}" -v v="${apron[1]}" \
    -v w="${apron[2]}" 'function spread(a, b, c) {
      return (a > b ? (a > c ? a : c) : (b > c ? b : c)) - (a < b ? (a < c ? a : c) : (b < c ? b : c)) }
    BEGIN { top = r > g ? (r > b ? r : b) : (g > b ? g : b); low = u > v ? (u > w ? u : w) : (v > w ? v : w)
      exit !(spread(r, g, b) <= 14 && spread(u, v, w) <= 14 && top >= low + 15) }' ||
    return 1
  local -a seats desk
  read -r -a seats <<<"${P[2]}"
  read -r -a desk <<<"${P[3]}"
  ask s $((seats[0] - 2)) $((seats[1] - 2)) $((seats[0] + 3)) $((seats[1] + 3)) $SEATS 20 \
    s $((desk[0] - 2)) $((desk[1] - 2)) $((desk[0] + 3)) $((desk[1] + 3)) $SLATE 20
  seen="$seen, seats ${A[0]}/25, desk ${A[1]}/25"
  [ "${A[0]}" -ge 18 ] && [ "${A[1]}" -ge 18 ]
}

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6
  trap 'end_left "${pid:-}"' EXIT
  case $name in
  hall)
    mapfile -t P < <(points)
    [ "${#P[@]}" -eq 4 ] || fail "the hall's points could not be projected"
    start_in airport airport_public
    start_steps "$here/airport/hall.steps"
    at_mark airport
    in_order "Load location airport_public.loc succeed" "Perform state change to state airport succeed"
    shows=hall_shows what="the hall, its seats or the desk"
    ;;
  lounge)
    mapfile -t P < <(room_points lounge)
    [ "${#P[@]}" -eq 2 ] || fail "the lounge's points could not be projected"
    start_in lounge lounge
    start_steps "$here/airport/lounge.steps"
    at_mark lounge
    in_order "Load location lounge.loc succeed" "Perform state change to state lounge succeed"
    shows="room_shows $LOUNGE_SEATS $ARMCHAIR" what="the lounge's seat row or armchair"
    ;;
  office)
    mapfile -t P < <(room_points office)
    [ "${#P[@]}" -eq 2 ] || fail "the office's points could not be projected"
    start_in room office
    start_steps "$here/airport/office.steps"
    at_mark room
    in_order "Load location office.loc succeed" "Perform state change to state room succeed"
    shows="room_shows $DESK $RUG" what="the office's desk or rug"
    ;;
  esac
  seen=
  began=$SECONDS
  until=$((began + 60 * ${SKYROUTE_E2E_SLOWDOWN:-1}))
  shown=no
  while [ "$SECONDS" -le "$until" ]; do
    shot
    $shows && shown=yes && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended in the $name"
    sleep 0.5
  done
  [ "$shown" = yes ] || fail "$what not where the data put them (${P[*]}): $seen"
  echo "the $name's points at ${P[*]}: $seen"
  no_gl_error
  terminated_cleanly
  exit 0
fi

window_test "$@"
xvfb_runs "$0" "hall lounge office"
echo "the public airport's hall, its lounge seats and the player's check-in desk, the lounge's seats and armchairs," \
  "and the office's desk and rug show where the data put them: ok"
