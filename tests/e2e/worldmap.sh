#!/usr/bin/env bash
# The world map on a saved free game, in the game's window under Xvfb: the saves and the
# profile that savegame.sh's run leaves in its results folder (its new free game saved as
# "first", continued and saved as "second", which makes it the profile to continue), then a
# start of the test's own start-up definition with the start state "worldmap" and the start
# level "worldmap_routeplanning": the profile loads, after four ticks the lines of the home
# airport's rented routes exist (both directions of bkk-fra, bkk-jfk and bkk-sin), and the window
# shows the player's colour at the middle of the bkk-fra line's arc.
# Then the airline path's widebody (tests/e2e/airline_path) over the map: the path's game saved
# with it half way bkk->fra and again landed at fra, each made the profile and started straight
# into the state "worldmap" on its own location; the landed view shows the map's board where the
# level puts it (inland Africa's land, the South Atlantic's sea, the desk beyond the map, each its
# paint as lit); around the point half way between the two airports' markers the flying view
# differs from the landed one, and Mesa reports no GL error.
# Then bkk's fog: the landed game as it is (no event at bkk), with a strike started there (an
# event without an indication of its own) and with fog: the first two show the same picture
# above bkk's marker, the fog's indication changes 20 pixels or more of it.
#   worldmap.sh EXE DATA INJECTOR SAVED PATHTEST                 every run (each inside in_xvfb.sh)
#   worldmap.sh --run NAME EXE DATA INJECTOR TMP SAVED PATHSAVE  one run
# SAVED is savegame.sh's results folder (its RESULTS argument), PATHTEST the airline path's test
# program, PATHSAVE its export (SKYROUTE_AIRLINE_EXPORTS).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
MARKS='worldmap|Perform state change to state worldmap succeed
quitbox|captionexitgame: textquit'

# The saved free game that this start continues.
saved_free_game() {
  mkdir -p "$tmp/home/Documents/Skyroute"
  cp -r "$saved/Save" "$tmp/home/Documents/Skyroute/"
}

# The test's own start-up definition: straight into the state "worldmap" on the level LEVEL
# (the route-planning map or the world map itself), with Mesa reporting every GL error on
# standard error.
#   start_in_the_world_map_state LEVEL
start_in_the_world_map_state() {
  copy_data
  local def
  def=$tmp/data/$(basename "$exe").def
  grep -q "^startlevel = $1$" "$def" || sed -i "s/^startstate = .*/startstate = worldmap\nstartlevel = $1/" "$def"
  grep -q "^startlevel = $1$" "$def" || fail "no start state to replace in $def"
  rm -f "$tmp/checked"
  export MESA_DEBUG=1
  start_steps "$here/worldmap/worldmap.steps"
  at_mark worldmap
}

# The middle of the bkk-fra arc, projected with the location's camera: at (0, 0, 900) above
# the map, turned down (0, 3 pi / 2, 0 with the engine's rows: looking along -z, the map's +x
# up the screen and +y to its left), zoom 1 across the width, height / width 0.75, in the
# 800 x 600 window. The arc: the markers (302.25, 41.07, 0) and (25.71, 150.09, 0), bent by
# bkk's amplitude towards fra (0.05) times its length to the right of travel, and raised by
# the arc height of the airports' great-circle distance (globe positions, latitude first,
# (13.69, 100.75) and (50.03, 8.57), on a 6370 km earth) within states\worldmap's limits (10 to 60 over 2,000 to 15,000 km). The
# location's objects and its camera share one offset, which leaves the picture as it is.
# With "line" the point on the straight line between the markers instead, that far from bkk
# (0 to 1), unbent and on the map; with "point" any point of the map's space.
#   arc_middle_pixel [line FRACTION | point X Y Z]
arc_middle_pixel() {
  "$E2E_PYTHON" - "$@" <<'PY'
import math, sys
start, end = (302.25, 41.07, 0.0), (25.71, 150.09, 0.0)
lat1, lon1, lat2, lon2 = map(math.radians, (13.69, 100.75, 50.03, 8.57))
cosine = math.sin(lat1) * math.sin(lat2) + math.cos(lat1) * math.cos(lat2) * math.cos(lon1 - lon2)
distance = 6370 * math.acos(max(-1.0, min(1.0, cosine)))
height = min(1.0, max(0.0, (distance - 2000) / 13000)) * 50 + 10
d = [e - s for s, e in zip(start, end)]
length = math.sqrt(sum(c * c for c in d))
n = [c / length for c in d]
offset = (n[1] * length * 0.05, -n[0] * length * 0.05, height)
middle = [0.5 * s + 0.5 * e + o for s, e, o in zip(start, end, offset)]
if sys.argv[1:2] == ["line"]:
    t = float(sys.argv[2])
    middle = [(1 - t) * s + t * e for s, e in zip(start, end)]
if sys.argv[1:2] == ["point"]:
    middle = [float(c) for c in sys.argv[2:5]]
eye, forward, left, up = (0, 0, 900), (0, 0, -1), (0, 1, 0), (1, 0, 0)
dot = lambda a, b: sum(x * y for x, y in zip(a, b))
v = [m - e for m, e in zip(middle, eye)]
depth = dot(v, forward)
print(math.floor((0.5 - 0.5 * dot(v, left) / depth) * 800), math.floor((0.5 - 0.5 * dot(v, up) / depth / 0.75) * 600))
PY
}

# The line is a pixel or two wide: the pixel nearest the player's colour (the free game's
# avatar, init\user\default.ini: 0.8, 0.2, 0.1) within one pixel of the arc's middle is
# that colour +- 12 in each channel. The first frames after the lines are built may not
# show them yet: shots are taken until one does.
arc_shows_the_players_colour() {
  local x y dx dy around best=
  read -r x y < <(arc_middle_pixel)
  local around=()
  for dy in -1 0 1; do
    for dx in -1 0 1; do around+=($((x + dx)) $((y + dy))); done
  done
  for _ in $(seq 1 60); do
    best=$(pixels "${around[@]}" |
      awk '{ d = ($1 > 204 ? $1 - 204 : 204 - $1); e = ($2 > 51 ? $2 - 51 : 51 - $2); f = ($3 > 26 ? $3 - 26 : 26 - $3);
             m = (d > e ? d : e); m = (m > f ? m : f); if (NR == 1 || m < low) { low = m; line = $0 } }
           END { print low, line }')
    [ "${best%% *}" -le 12 ] && return 0
    sleep 1
  done
  fail "the middle of the bkk-fra arc at ($x, $y) shows ${best#* }, not the player's colour (204 51 26) +- 12"
}

# The airline path's game of that name (worldmap_flying, worldmap_landed) as the profile, as
# continuing a save makes it, in a fresh home.
airline_path_profile() {
  rm -rf "${tmp:?}/home"
  mkdir -p "$tmp/home/Documents/Skyroute"
  cp -r "$pathsave/Save" "$tmp/home/Documents/Skyroute/"
  local save=$tmp/home/Documents/Skyroute/Save profile
  profile=$(find "$save" -maxdepth 1 -name "*.usr" | head -n 1)
  [ -n "$profile" ] || fail "the airline path left no profile"
  cp "$save/default/$1.qv2" "$profile" || fail "the airline path left no $1.qv2"
}

# How many of the rivals' airplanes fly bkk to fra in the airline path's save NAME: each has
# its line of that kind too.
#   rivals_to_fra NAME
rivals_to_fra() {
  "$SKYROUTE_SAVE_READER" "$pathsave/Save/default/$1.qv2" | grep -a -E '^object [0-9]+ airplane\\' |
    grep -a -F ' lastportname=bkk targetportname=fra ' | grep -a -c -v ' playernumber=0 ' || true
}

# The world map itself as the start level, drawn.
start_on_the_world_map() {
  start_in_the_world_map_state worldmap
  grep -qF "Load location worldmap.loc succeed" "$log" || fail "the world map was not loaded"
  world_map_drawn
}

# The state's record comes before its first frame: until that frame is presented the window
# still holds the loading screen, which stands as still as a settled map would, and on a loaded
# machine that frame can come after two shots of it. Shots until the middle of bkk's marker (a red
# cube of 30, plainly of its colour lit or not) shows red, 3 x 3 pixels of it.
marker_drawn() { [ "${A[0]}" -eq 9 ]; }
world_map_drawn() {
  local x y
  read -r x y < <(arc_middle_pixel point 302.25 41.07 15)
  shoot_for 300 marker_drawn s $((x - 1)) $((y - 1)) $((x + 2)) $((y + 2)) 255 0 0 40 ||
    fail "the world map is not drawn: bkk's marker at ($x, $y) shows $(probe p "$x" "$y")"
}

# The box of 49 x 49 pixels around the point half way between bkk's and fra's markers (the
# widebody's place at the path's save), as arc_middle_pixel projects it: its flight's
# line crosses it (the airplane itself, at the map's scale of 0.04, is below a pixel).
half_way_box() {
  local x y
  read -r x y < <(arc_middle_pixel line 0.5)
  echo $((x - 24)) $((y - 24)) $((x + 25)) $((y + 25))
}
# Above bkk's marker (30 high at (302.25, 41.07)): from its top to 400 above the map, 22 map
# units to either side (10 pixels), where an indication's ray stands.
above_bkk_box() {
  local x0 y0 x1 y1
  read -r x0 y0 < <(arc_middle_pixel point 302.25 41.07 30)
  read -r x1 y1 < <(arc_middle_pixel point 302.25 41.07 400)
  echo $((x0 - 10)) $((y1 - 2)) $((x0 + 11)) $((y0 - 4))
}
# The pixels of the box that $box names (half_way_box unless set).
box_pixels() {
  local x0 y0 x1 y1 x y points=()
  read -r x0 y0 x1 y1 < <("${box:-half_way_box}")
  for ((y = y0; y < y1; y++)); do
    for ((x = x0; x < x1; x++)); do points+=("$x" "$y"); done
  done
  pixels "${points[@]}"
}

# How many pixels of two box pictures differ by 40 or more in some channel.
differing() {
  paste -d ' ' "$1" "$2" | awk '{ m = 0; for (c = 1; c <= 3; c++) { d = $c - $(c + 3); if (d < 0) d = -d; if (d > m) m = d }
                                   if (m >= 40) n++ } END { print n + 0 }'
}

# The map's picture once it stands still: shots until two in a row are the same.
settled_box() {
  local _
  box_pixels >"$tmp/box.before"
  for _ in $(seq 1 60); do
    box_pixels >"$tmp/box.now"
    [ "$(differing "$tmp/box.before" "$tmp/box.now")" -eq 0 ] && cmp -s "$tmp/box.before" "$tmp/box.now" && return 0
    mv "$tmp/box.now" "$tmp/box.before"
  done
  fail "the world map's picture did not settle"
}

# The board's points and colours, "x y r g b" a line, as the level's camera sees them (its level
# file in the data, LEVEL): with "colours" only the lit sea, land and ice of its map, "r g b" a
# line. A colour is its paint (tools/scenegen/SceneBuilders.h's kWorldMap values, over the
# board's white) times the standard shader's light on the board's top: the level's ambient plus
# its diffuse times the sun's share, each channel at most 255. The points: inland Africa (20 E,
# 5 N), the South Atlantic (20 W, 30 S) and the desk beyond the map's southern edge.
#   board_points LEVEL [colours]
board_points() {
  "$E2E_PYTHON" - "$here" "$data/levels/$1.loc" "$here/../../tools/scenegen/SceneBuilders.h" "${2:-}" <<'PY'
import re, sys
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, sys.argv[1])
from debug_camera import col, project, rot, saved_block, saved_point, stored_view
text = open(sys.argv[2], encoding="latin-1").read()
builders = open(sys.argv[3]).read()
def value(name):
    found = re.search(r"inline constexpr float %s(?:\[\d\])* = \{?([^;}]*)\}?;" % name, builders).group(1)
    numbers = [float(v.strip().rstrip("f")) for v in found.split(",")]
    return numbers if len(numbers) > 1 else numbers[0]
sun = dict(re.findall(r"<(\w+)\.f>([-+\d.eE]+)</\w+\.f>", re.search(r"<lightsystem>(.*?)</lightsystem>", text, re.S).group(1)))
share = max(0.0, -col(rot([float(sun["rotate_" + a]) for a in "xyz"]), 0)[2])
light = [min(1.0, float(sun["ambient_" + c]) + float(sun["diffuse_" + c]) * share) for c in ("red", "green", "blue")]
lit = lambda paint: [min(255, round(p * 255 * l)) for p, l in zip(paint, light)]
if sys.argv[4] == "colours":
    for name in ("kWorldMapSea", "kWorldMapLand", "kWorldMapIce"):
        print(*lit(value(name)))
    sys.exit(0)
eye, turn, zoom = stored_view(saved_block(text, "master", "camera"))
ox, oy, oz = saved_point(saved_block(text, "worldmapboard", "scenery"), "translation")
top, desk = value("kWorldMapTop"), value("kWorldMapDeskTop")
for (x, y, z), paint in (((60, 15, top), value("kWorldMapLand")), ((-60, -90, top), value("kWorldMapSea")),
                         ((0, -value("kWorldMapHalf")[1] - 230, desk), value("kWorldMapDeskWalnut"))):
    print("%.0f %.0f" % project([ox + x, oy + y, oz + z], eye, turn, zoom), *lit(paint))
PY
}

# True when the last screenshot shows the board where the level puts it: 5 x 5 pixels about
# each of its points, at least 18 of each its colour within 10.
board_drawn() {
  local -a queries=() point
  local line
  while read -r line; do
    read -r -a point <<<"$line"
    queries+=(f $((point[0] - 2)) $((point[1] - 2)) $((point[0] + 3)) $((point[1] + 3)) "${point[@]:2:3}" 10)
  done < <(board_points worldmap)
  [ "${#queries[@]}" -eq 27 ] || fail "the board's points could not be projected"
  ask "${queries[@]}"
  [ "${A[0]}" -ge 18 ] && [ "${A[1]}" -ge 18 ] && [ "${A[2]}" -ge 18 ]
}

# How many pixels of a box picture are no colour of the map under the lines: 40 or more off, in
# some channel, every blend of two of its lit colours (the sea, the land, the ice and their
# coasts, as the map's texture is filtered).
line_pixels() {
  "$E2E_PYTHON" - "$1" <(board_points worldmap colours) <<'PY'
import sys
colours = [list(map(int, line.split())) for line in open(sys.argv[2]) if line.strip()]
blends = [[a[c] + (b[c] - a[c]) * t / 20 for c in range(3)] for a in colours for b in colours for t in range(21)]
off = 0
for line in open(sys.argv[1]):
    p = list(map(int, line.split()))
    if len(p) == 3 and all(max(abs(p[c] - m[c]) for c in range(3)) >= 40 for m in blends):
        off += 1
print(off)
PY
}

# The line is drawn a frame or more after its record, and a slow frame can show the same
# picture to two shots in a row: shots until the box differs from the landed view in 30
# pixels or more. Lines of one route are one arc whatever the airline, so where a rival's
# flight on the widebody's route already drew it in the landed view, the widebody's line
# can lie exactly under another airline's: then the box must show the arc drawn (30 pixels
# off the map's colour), the widebody's own line being proved by its record.
line_drawn() {
  local _ changed=0 reference=landed
  if [ "$(line_pixels "$tmp/box.landed")" -ge 30 ]; then
    reference=map
    echo "a rival's line lies on the bkk-fra arc in the landed view"
  fi
  for _ in $(seq 1 120); do
    box_pixels >"$tmp/box.now"
    if [ $reference = landed ]; then
      changed=$(differing "$tmp/box.landed" "$tmp/box.now")
    else
      changed=$(line_pixels "$tmp/box.now")
    fi
    [ "$changed" -ge 30 ] && return 0
  done
  fail "only $changed pixels around the half-way point differ from the $reference view"
}

no_gl_error() {
  ! grep -E "Mesa: User error|GL_INVALID|GL_OUT_OF_MEMORY" "$tmp/stderr" >/dev/null ||
    fail "GL errors: $(grep -E "Mesa: User error|GL_INVALID|GL_OUT_OF_MEMORY" "$tmp/stderr" | head -n 3)"
  [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
}

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6 saved=$7 pathsave=${8:-}
  trap 'end_left "${pid:-}"' EXIT
  case $name in
  routeplanning)
    saved_free_game
    start_in_the_world_map_state worldmap_routeplanning
    grep -qF "Load user file" "$log" || fail "the profile was not loaded"
    grep -qF "Load location worldmap_routeplanning.loc succeed" "$log" ||
      fail "the route-planning map was not loaded"
    # Four requests (the two home routes, both ways) are built within the first ticks.
    at_count 4 "World map line "
    for line in "of kind 1 from bkk to fra" "of kind 1 from fra to bkk" \
                "of kind 1 from bkk to sin" "of kind 1 from sin to bkk"; do
      grep -qF "$line" "$log" || fail "no line $line"
    done
    arc_shows_the_players_colour
    touch "$tmp/checked"
    ended_cleanly
    ;;
  fog)
    # The picture above bkk's marker without an event, with one that shows nothing, in fog.
    box=above_bkk_box
    # The pictures compare bkk with and without the path's events: no random event strikes
    # an airport while they are taken.
    copy_data
    rm -f "$tmp"/data/init/events/*.ini
    for save in worldmap_landed worldmap_strike worldmap_fog; do
      airline_path_profile "$save"
      start_on_the_world_map
      settled_box
      cp "$tmp/box.now" "$tmp/box.$save"
      touch "$tmp/checked"
      ended_cleanly
      no_gl_error
    done
    changed=$(differing "$tmp/box.worldmap_landed" "$tmp/box.worldmap_strike")
    [ "$changed" -eq 0 ] || fail "$changed pixels above bkk's marker differ with an event that shows nothing"
    changed=$(differing "$tmp/box.worldmap_landed" "$tmp/box.worldmap_fog")
    [ "$changed" -ge 20 ] || fail "only $changed pixels above bkk's marker differ in fog"
    echo "above bkk's marker: $changed pixels differ in fog"
    ;;
  airplane)
    # Landed at fra: the map without it half way.
    airline_path_profile worldmap_landed
    rivals=$(rivals_to_fra worldmap_landed)
    start_on_the_world_map
    board_drawn || fail "the map's board not where the level puts it ($(board_points worldmap | tr '\n' ' ')): ${A[*]} of 25"
    [ "$(grep -cF "of kind 0 from bkk to fra" "$log" || true)" -le "$rivals" ] ||
      fail "a flight line for the landed widebody (beside $rivals of the rivals' to fra)"
    settled_box
    cp "$tmp/box.now" "$tmp/box.landed"
    touch "$tmp/checked"
    ended_cleanly
    no_gl_error
    # Half way: its line is built, then the view around the middle differs in 30 pixels or more.
    airline_path_profile worldmap_flying
    rivals=$(rivals_to_fra worldmap_flying)
    start_on_the_world_map
    at_count $((rivals + 1)) "of kind 0 from bkk to fra"
    line_drawn
    touch "$tmp/checked"
    ended_cleanly
    no_gl_error
    ;;
  esac
  exit 0
fi

window_test "$@"
saved_game "${4:-}"
# The airline path's saves for the airplane's run, made once, headless.
[ -x "${5:-}" ] || { echo "FAIL: no airline path test program \"${5:-}\""; exit 1; }
pathtest=$(realpath "$5")
export_of path AirlinePath.AFreeGamesRoutesAndFlightsSurviveASaveAndALoadInANewProcess
xvfb_runs "$0" "routeplanning airplane fog" "$saved" "$path_export"
echo "the route-planning map of a saved free game shows the home routes' lines, the world map the flying widebody and bkk's fog: ok"
# Further world-map runs (the stress test's, say) go on from here as runs of their own.
