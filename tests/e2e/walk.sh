#!/usr/bin/env bash
# The player's avatar walks where the player clicks, in the game's window under Xvfb, driven
# by the input injector (tests/e2e/walk/walk.steps): a new free game from the main menu
# reaches the public airport, where the avatar (the walker's orange) stands still by the
# entrance. A left click on the open floor beside the second airline's desk, clear of the
# passengers' ways (a point about the hall camera's ground point, as the camera stored in
# airport_public.loc shows it), walks the avatar there: the centroid of its orange comes
# nearer the middle of a person standing there on every picture until the orange stands in
# the room that person takes on screen. Pause, F3 and "walked" save the game: the avatar's
# saved place (read back by e2e_save_reader) lies within a step's stopping distance of the
# point. Before the save a wheel step in brings the view from the overview, which shows only
# the floor, down to the level near view, which shows the morning sky above the middle. The close button
# and "exit": exit code 0; the OpenGL device reports no error.
# A temporary HOME, autosave off, developer mode (the pause key). The save reader comes as
# SKYROUTE_SAVE_READER.
#   walk.sh EXE DATA INJECTOR                  the run (inside its own in_xvfb.sh)
#   walk.sh --run NAME EXE DATA INJECTOR TMP
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
MARKS='menu|Perform state change to state mainmenu succeed
newgame|Perform state change to state newgame succeed
selection|Free play selection opened
airport|Perform state change to state airport succeed
quitbox|captionexitgame: textquit'

# The clicked point on the floor about the hall camera's ground point, and how near the saved
# place must come: the walk ends within its stopping distance (distancewalk2stand 3) of the
# free stand point found there.
TARGET="-5 30"
NEAR=6

# The scene as the hall camera shows it, one line: the target's world point "x y z", its
# window point "x y", the window point of the avatar's middle standing there, and the
# corners "x y" in turn of the room a person takes there (the square of the avatar's breadth
# about it, from the floor to its height).
scene() {
  "$E2E_PYTHON" - "$here" "$data/levels/airport_public.loc" "$data/init" $TARGET <<'PY'
import sys
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, sys.argv[1])
from debug_camera import init_vector, outline, project, saved_block, saved_point, stored_view
camera = saved_block(open(sys.argv[2], encoding="latin-1").read(), "hall", "camera")
eye, turn, zoom = stored_view(camera)
ground = saved_point(camera, "translation")
x, y, z = ground[0] + float(sys.argv[4]), ground[1] + float(sys.argv[5]), ground[2]
size = init_vector(sys.argv[3], "/user/default.ini", "size")
r, height = max(size[0], size[1]) / 2, size[2]
points = [project([x + dx, y + dy, z + dz], eye, turn, zoom) for dx in (-r, r) for dy in (-r, r) for dz in (0.0, height)]
print("%.3f %.3f %.3f" % (x, y, z), "%.0f %.0f" % project([x, y, z], eye, turn, zoom),
      "%.1f %.1f" % project([x, y, z + height / 2], eye, turn, zoom), *("%.1f %.1f" % p for p in outline(points)))
PY
}

# The last screenshot's orange (the walker's: red ahead, green well below it, hardly any
# blue) as "count x y inside": its pixels, their centroid and how many lie in the outline,
# every second pixel of every second row (a picture a second on a loaded machine).
orange() {
  "$E2E_PYTHON" - "$here" "$tmp/shot.xwd" "${room[@]}" <<'PY'
import sys
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, sys.argv[1])
from xwd_image import inside, read
width, height, at = read(sys.argv[2])
quad = [(float(a), float(b)) for a, b in zip(sys.argv[3::2], sys.argv[4::2])]
n = sx = sy = hits = 0
for y in range(0, height, 2):
    for x in range(0, width, 2):
        r, g, b = at(x, y)
        if r >= 90 and 4 * g >= r and 10 * g <= 6 * r and 8 * b <= r:
            n, sx, sy = n + 1, sx + x + 0.5, sy + y + 0.5
            hits += inside(quad, x + 0.5, y + 0.5)
print(n, "%.1f %.1f" % (sx / n, sy / n) if n else "-1 -1", hits)
PY
}

# True when the orange "count x y inside" A and B show the avatar standing: some orange, the
# centroids within 2 pixels and the counts within a tenth (it breathes while it stands).
alike() {
  local -a a=($1) b=($2)
  [ "${a[0]}" -gt 0 ] && [ "${b[0]}" -gt 0 ] || return 1
  awk -v n="${a[0]}" -v x="${a[1]}" -v y="${a[2]}" -v m="${b[0]}" -v u="${b[1]}" -v v="${b[2]}" \
    'BEGIN { exit !((x - u) ^ 2 + (y - v) ^ 2 <= 4 && (n - m) ^ 2 * 100 <= n * n) }'
}

# How many pixels of the last screenshot's middle column above row 150 show the morning sky
# (red well above blue, as neither the floor's grey nor the hills' green is).
sky() {
  "$E2E_PYTHON" - "$here" "$tmp/shot.xwd" <<'PY'
import sys
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, sys.argv[1])
from xwd_image import read
width, height, at = read(sys.argv[2])
print(sum(1 for y in range(150) if (lambda r, g, b: r >= 100 and r - b >= 30)(*at(width // 2, y))))
PY
}

# Shoots until two pictures in a row show the avatar standing, not as FROM; it stays in seen.
#   settled [FROM]
settled() {
  local before="0" _
  for _ in $(seq 120); do
    shot
    seen=$(orange)
    alike "$seen" "$before" && ! alike "$seen" "${1:-0}" && return 0
    before=$seen
    kill -0 "$pid" 2>/dev/null || fail "the program ended before the picture settled"
  done
  fail "the picture did not settle: $seen"
}

# The distance in pixels between the points "x y" and "u v".
apart() {
  awk -v x="$1" -v y="$2" -v u="$3" -v v="$4" 'BEGIN { printf "%.1f", sqrt((x - u) ^ 2 + (y - v) ^ 2) }'
}
# True when A is below B (decimals).
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6
  trap 'end_left "${pid:-}"' EXIT
  [ -x "${SKYROUTE_SAVE_READER:-}" ] || fail "no save reader (SKYROUTE_SAVE_READER)"
  read -r -a view < <(scene)
  [ "${#view[@]}" -ge 13 ] || fail "the target could not be projected: ${view[*]}"
  point=("${view[@]:0:3}") click=("${view[@]:3:2}") middle=("${view[@]:5:2}") room=("${view[@]:7}")
  start_steps "$here/walk/walk.steps"
  at_mark arrived
  in_order "Load location airport_public.loc succeed" "USERMANAGER::OnLocationChanged succeed" \
           "Perform state change to state airport succeed"
  # The first frames show only the clear colour: shoot until the avatar shows and stands.
  wait_for 600 "the avatar's orange" eval 'shot; seen=$(orange); [ "${seen%% *}" -gt 0 ]'
  settled
  read -r -a start <<<"$seen"
  [ "${start[3]}" -le $((start[0] / 10)) ] || fail "the avatar (count x y inside) ${start[*]} stands at the target already"
  from=$(apart "${start[1]}" "${start[2]}" "${middle[@]}")
  printf '%s %s\n' "${click[@]}" >"$tmp/target.tmp"
  mv "$tmp/target.tmp" "$tmp/target"
  # After the click the orange comes nearer the middle of the room at the clicked point,
  # picture by picture, until it stands in that room.
  at_mark clicked
  last=$from pictures=0
  for _ in $(seq 300); do
    shot
    read -r -a now <<<"$(orange)"
    [ "${now[0]}" -gt 0 ] || fail "the avatar left the picture on its way: ${now[*]}"
    gap=$(apart "${now[1]}" "${now[2]}" "${middle[@]}")
    below "$gap" "$(awk -v l="$last" 'BEGIN { print l + 4 }')" ||
      fail "the orange went away from the clicked point ($last to $gap pixels): ${now[*]}"
    last=$gap pictures=$((pictures + 1))
    [ $((now[3] * 10)) -ge $((now[0] * 8)) ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended while the avatar walked"
  done
  [ $((now[3] * 10)) -ge $((now[0] * 8)) ] ||
    fail "the avatar (count x y inside) ${now[*]} did not come into the room at ${click[*]}: ${room[*]}"
  [ "$pictures" -ge 2 ] || fail "the avatar was at the click in the first picture"
  settled
  read -r -a there <<<"$seen"
  [ $((there[3] * 10)) -ge $((there[0] * 8)) ] || fail "the avatar walked on past the click: ${there[*]}"
  # A wheel step in: from looking down on the floor to the level view under the sky.
  [ "$(sky)" -eq 0 ] || fail "the overview shows the sky"
  touch "$tmp/walked"
  at_mark wheeled
  wait_for 300 "the sky after a wheel step in" eval 'shot; [ "$(sky)" -ge 20 ]'
  touch "$tmp/zoomed"
  # The save holds the avatar's new place.
  saves=$HOME/Documents/Skyroute/Save/default
  at_file "$saves/lastsavedfile.ini" "lastsave=walked"
  "$SKYROUTE_SAVE_READER" "$saves/walked.qv2" >"$tmp/walked.objects" || fail "the save reader cannot read walked.qv2"
  saved=$(awk '$3 ~ /^user\\/ && / useractorlist=[0-9]/ { for (i = 4; i <= NF; ++i) if ($i ~ /^translation=/) print substr($i, 13) }' \
    "$tmp/walked.objects" | head -n 1)
  [ -n "$saved" ] || fail "walked.qv2 holds no place of the player's avatar"
  IFS=, read -r sx sy _ <<<"$saved"
  off=$(apart "$sx" "$sy" "${point[0]}" "${point[1]}")
  below "$off" "$NEAR" || fail "the saved avatar stands at ($saved), $off from the clicked point (${point[*]})"
  touch "$tmp/saved"
  echo "walked from ${start[*]:1:2} to ${there[*]:1:2} (click at ${click[*]}) in $pictures pictures; saved at $saved"
  ended_cleanly
  no_gl_error
  exit 0
fi

window_test "$@"
xvfb_runs "$0" walk
echo "a click on the public airport's floor walks the player's avatar there, the wheel brings the view down to eye level and the save holds the avatar's place: ok"
