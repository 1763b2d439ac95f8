#!/usr/bin/env bash
# The location's head-up display in the game's window on the OpenGL device under Xvfb, driven
# by the input injector (tests/e2e/hud/*.steps) and judged on screenshots at the places the
# sample layouts give (data/init/menu, 800 x 600):
#   - airport: savegame.sh's saved free game continued from the main menu into the public
#     airport, whose location quest in the data copy raises the park level (the notice
#     "newparklevel", its text in notice.ini's colour, kept until clicked in this copy) and
#     opens the instruction panel. A click on the notice closes it, "close" the panel; Escape
#     shows the in-game options and "continue" closes them; Escape, "mainmenu" and "cancel"
#     keep them; "mainmenu" and "exit" lead to the main menu and its backdrop;
#   - testlevel: the start-up definition's test state "ombrix3test" on the level "perftest"
#     (its clock runs; the grass off, so that the flock shows; its walker a way guide, which
#     the way manager shows the gestures of): the front menu bar, the radar map (its
#     terrain painted inside its frame, the flock's icon where the flock maps), the news line
#     and the deposit show, and the "up" gesture the walker's way asks for on its way to B.
#     "pause" holds the orange walker and the scene still for 2 s; a click on the map at the
#     flock's point (the clock stopped, nothing takes the camera back) brings the flock's
#     brown within 40 pixels of the screen's middle; "play" moves the walker 20 pixels or more
#     against the blue crates while the camera follows it; the radar's "mainmenu" opens the
#     options, whose "exitgame" and the quit question's "exit" end the program with exit code
#     0 and an empty error log.
#   hud.sh EXE DATA INJECTOR SAVED                    every run (each inside in_xvfb.sh)
#   hud.sh --run NAME EXE DATA INJECTOR TMP SAVED     one run
# SAVED is savegame.sh's results folder (its RESULTS argument).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
# Its scenes without grass and shadows (e2e_helpers.sh).
SETTINGS=$PLAIN_SETTINGS

# Colours of the sample (tools/menugen, init/notice.ini) and the places of the layouts.
NOTICE_TEXT="153 255 153"        # newparklevel's FontColor 0.6, 1, 0.6
NOTICE_RECT="200 45 600 90"
PANEL_BACK="46 90 60"
PANEL_PROBE="500 310"
OPTIONS_BACK="40 56 72"
OPTIONS_PROBE="290 142"
MENU_BACKDROP="28 44 72"
FRONTMENU_BACK="30 42 54"
RADAR_FRAME="90 100 112"
NEWS_BACK="26 36 48"
DEPOSIT_BACK="32 40 48"
GESTURE_UP="64 224 224"
ANIMAL_ICON="255 0 255"
# The radar map: 220 pixels square at (10, 372); the terrain is 2048 wide (tools/locgen),
# the source location's objects laid out about (640, 640).
MAP_X=10 MAP_Y=372 MAP_SIZE=220 WORLD=2048 ORIGIN=640

# The pixels within TOL of a colour in the rectangle X0 Y0 X1 Y1 of the last screenshot.
count_near() {
  local -a rect=($1) colour=($2)
  probe f "${rect[@]}" "${colour[@]}" "$3"
}

# The middle "x y count" of the pixels of a kind in the rectangle of the last screenshot:
# orange (the walker), blue (the crates), brown (the flock), magenta (the animal icon).
mask_middle() {
  "$E2E_PYTHON" - "$tmp/shot.xwd" "$here" "$@" <<'PY'
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[2])
import xwd_image
width, height, at = xwd_image.read(sys.argv[1])
kinds = {
    "orange": lambda r, g, b: r > 150 and 0.25 * r < g < 0.65 * r and b < 70,
    "blue": lambda r, g, b: b > 140 and r < 90 and g < 110,
    # The sheep's brown, not the evening sky's (whose blue is more than 0.6 of its green).
    "brown": lambda r, g, b: 10 * r >= 14 * g and r > b + 20 and 40 < r < 170 and g > 15 and 10 * b <= 6 * g,
    "magenta": lambda r, g, b: r > 200 and g < 60 and b > 200,
}
kind, x0, y0, x1, y1 = sys.argv[3], *map(int, sys.argv[4:8])
points = [(x, y) for y in range(y0, y1) for x in range(x0, x1) if kinds[kind](*at(x, y))]
if points:
    print(sum(p[0] for p in points) // len(points), sum(p[1] for p in points) // len(points), len(points))
else:
    print(-1, -1, 0)
PY
}
# The scene between the windows: right of the radar's buttons and their tooltips, below the
# bar, above the news line, left of the gesture window.
SCENE="350 90 620 560"

# The walker's and the crates' middles in the scene (walk1, crates1), and again 2 s later
# (walk2, crates2).
two_seconds_apart() {
  shot
  read -r -a walk1 < <(mask_middle orange $SCENE)
  read -r -a crates1 < <(mask_middle blue $SCENE)
  sleep 2
  later_shot
}
later_shot() {
  shot
  read -r -a walk2 < <(mask_middle orange $SCENE)
  read -r -a crates2 < <(mask_middle blue $SCENE)
}
# The walker's move against the crates between the two shots, squared.
walker_moved() {
  moved=$(((walk2[0] - crates2[0] - walk1[0] + crates1[0]) ** 2 + (walk2[1] - crates2[1] - walk1[1] + crates1[1]) ** 2))
  [ "${walk2[2]}" -gt 0 ] && [ "${crates2[2]}" -gt 0 ] && [ "$moved" -ge 400 ]
}

# The map's pixel of a point of the source location: the nearest, as a click takes a pixel's
# corner, so that the click lands within half a pixel (4.7 m) of the point.
map_pixel() {
  "$E2E_PYTHON" -c "
x, y = $1 + $ORIGIN, $2 + $ORIGIN
print(round($MAP_X + x / $WORLD * $MAP_SIZE), round($MAP_Y + (1 - y / $WORLD) * $MAP_SIZE))"
}
# The flock's middle in the source location (perftest.loc: four sheep and two lambs).
FLOCK_X=183.5 FLOCK_Y=367.0

# The data copy's location quest of the public airport: its pre-commands raise the park level
# (the notice) and open the instruction panel with a text of its folder.
airport_quest() {
  copy_data
  mkdir -p "$tmp/data/init/quest/location"
  cat >"$tmp/data/init/quest/location/airport_public.qst" <<'QUEST'
<quest>
<objectivelist>
<count.ul>0</count.ul>
</objectivelist>
<precommandlist>
<count.ul>2</count.ul>
<pre0>
<type.st>setparklevel</type.st>
<value.s>2</value.s>
</pre0>
<pre1>
<type.st>openinstructionpanel</type.st>
<text.st>airportwelcome</text.st>
</pre1>
</precommandlist>
</quest>
QUEST
  # The notice stays until it is clicked, so that the click is what closes it.
  "$E2E_PYTHON" - "$tmp/data/init/notice.ini" <<'PY'
import sys
path = sys.argv[1]
text = open(path).read().replace("[newparklevel]\n", "[newparklevel]\nAutoFadeOut = 0\n", 1)
open(path, "w").write(text)
PY
}

notice_shown() { [ "${A[0]}" -ge 5 ]; }
notice_gone() { [ "${A[0]}" -eq 0 ]; }
panel_shown() { near "${A[0]}" "$PANEL_BACK" 8; }
panel_gone() { ! near "${A[0]}" "$PANEL_BACK" 8; }
options_shown() { near "${A[0]}" "$OPTIONS_BACK" 8; }
options_gone() { ! near "${A[0]}" "$OPTIONS_BACK" 8; }
backdrop_shown() { near "${A[0]}" "$MENU_BACKDROP" 8; }

# The bar, the map's frame, the news line and the deposit in their colours, and the terrain
# painted in the middle of the map (a tenth of its rows every half second).
hud_shown() {
  near "${A[0]}" "$FRONTMENU_BACK" 10 && near "${A[1]}" "$RADAR_FRAME" 8 && near "${A[2]}" "$NEWS_BACK" 10 &&
    near "${A[3]}" "$DEPOSIT_BACK" 10 && ! near "${A[4]}" "$RADAR_FRAME" 12
}
gesture_shown() { near "${A[0]}" "$GESTURE_UP" 8; }

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6 saved=$7
  trap 'end_left "${pid:-}"' EXIT
  case $name in
  airport)
    MARKS='menu|Perform state change to state mainmenu succeed
airport|Perform state change to state airport succeed
tomainmenu|captiontomainmenu: texttomainmenu
quitbox|captionexitgame: textquit'
    airport_quest
    mkdir -p "$tmp/home/Documents/Skyroute"
    cp -r "$saved/Save" "$tmp/home/Documents/Skyroute/"
    launch_steps "$here/hud/airport.steps"
    # The main menu's second record and the second question are marks of their own.
    (
      while kill -0 "$pid" 2>/dev/null; do
        holds_count 2 "Perform state change to state mainmenu succeed" "$log" && touch "$tmp/menu2"
        holds_count 2 "captiontomainmenu: texttomainmenu" "$log" && touch "$tmp/tomainmenu2"
        sleep 0.1
      done
    ) &
    touch "$tmp/go"
    shot_until arrived notice_shown f $NOTICE_RECT $NOTICE_TEXT 8
    notice_shown || fail "no notice text in notice.ini's colour ($NOTICE_TEXT +- 8) in $NOTICE_RECT"
    ask p $PANEL_PROBE
    shot_until arrived panel_shown p $PANEL_PROBE
    panel_shown || fail "the instruction panel shows ${A[0]}, not its background $PANEL_BACK"
    grep -qF "Usermanager: Created Quest [airport_public]!" "$log" || fail "the location quest did not run"
    shot_until noticeclicked notice_gone f $NOTICE_RECT $NOTICE_TEXT 8
    notice_gone || fail "the clicked notice still shows ${A[0]} pixels of its text"
    shot_until panelclosed panel_gone p $PANEL_PROBE
    panel_gone || fail "the closed panel still shows its background"
    shot_until options options_shown p $OPTIONS_PROBE
    options_shown || fail "Escape did not show the options: ${A[0]}"
    shot_until continued options_gone p $OPTIONS_PROBE
    options_gone || fail "\"continue\" left the options open"
    shot_until cancelled options_shown p $OPTIONS_PROBE
    options_shown || fail "\"cancel\" in the main-menu question closed the options"
    grep -qF "Perform state change to state mainmenu succeed" <(sed -n '/state airport succeed/,$p' "$log") &&
      fail "\"cancel\" went to the main menu"
    at_mark menu2
    shot_until menushown backdrop_shown p 100 100
    backdrop_shown || fail "no main menu backdrop after \"exit\": ${A[0]}"
    ended_cleanly "after the quit question's yes"
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    ;;
  testlevel)
    MARKS='level|Perform state change to state ombrix3test succeed
quitbox|captionexitgame: textquit'
    start_in ombrix3test perftest
    # The way manager shows a waypoint's gesture to the actors it guides.
    printf '\nwayguide = 1\n' >>"$tmp/data/init/scenery/walker.ini"
    read -r flock_x flock_y < <(map_pixel "$FLOCK_X" "$FLOCK_Y")
    echo "$flock_x $flock_y" >"$tmp/flock"
    start_steps "$here/hud/testlevel.steps"
    # The bar (150, 40), the map's frame (4, 450), the news line (700, 582), the deposit
    # (316, 15), each away from its texts and its edges, and the middle of the map.
    shot_until up hud_shown p 150 40 p 4 450 p 700 582 p 316 15 p $((MAP_X + MAP_SIZE / 2)) $((MAP_Y + MAP_SIZE / 2))
    hud_shown || fail "the head-up display shows ${A[*]}"
    read -r icon_x icon_y icon_count < <(mask_middle magenta $MAP_X $MAP_Y $((MAP_X + MAP_SIZE)) $((MAP_Y + MAP_SIZE)))
    [ "$icon_count" -gt 0 ] || fail "no animal icon on the map"
    [ $(((icon_x - flock_x) ** 2 + (icon_y - flock_y) ** 2)) -le 36 ] ||
      fail "the animal icon at ($icon_x, $icon_y), the flock maps to ($flock_x, $flock_y)"
    shot_until gesture gesture_shown p 700 225
    gesture_shown || fail "no \"up\" gesture: ${A[0]}"
    # Paused: the walker and the crates stand still for 2 s.
    at_mark paused
    two_seconds_apart
    [ "${walk1[2]}" -gt 0 ] || fail "no orange walker in the scene"
    [ "${walk1[0]} ${walk1[1]} ${crates1[0]} ${crates1[1]}" = "${walk2[0]} ${walk2[1]} ${crates2[0]} ${crates2[1]}" ] ||
      fail "paused, the walker went from ${walk1[*]} to ${walk2[*]} (crates ${crates1[*]}, ${crates2[*]})"
    touch "$tmp/paused.shot"
    # The map's click at the flock: its brown about the middle of the screen.
    flock_near() {
      read -r -a brown < <(mask_middle brown $SCENE)
      [ "${brown[2]}" -gt 20 ] && [ $(((brown[0] - 400) ** 2 + (brown[1] - 300) ** 2)) -le 1600 ]
    }
    at_mark flock
    for _ in $(seq 60); do
      shot
      flock_near && break
      sleep 0.2
    done
    flock_near || fail "after the map's click the flock's brown is at ${brown[*]}, not within 40 of (400, 300)"
    touch "$tmp/flock.shot"
    # Playing: the walker moves against the crates while the camera follows it.
    # A slow frame walks it less in a second: the shots go on until it has gone 20 pixels.
    at_mark playing
    two_seconds_apart
    [ "${walk1[2]}" -gt 0 ] && [ "${crates1[2]}" -gt 0 ] ||
      fail "walker or crates not in view while playing: ${walk1[*]}, ${crates1[*]}"
    for _ in $(seq 120); do
      walker_moved && break
      sleep 0.5
      later_shot
    done
    walker_moved || fail "playing, the walker moved only sqrt($moved) pixels against the crates (${walk1[*]}, ${walk2[*]}, ${crates1[*]}, ${crates2[*]})"
    touch "$tmp/playing.shot"
    shot_until options options_shown p $OPTIONS_PROBE
    options_shown || fail "the radar's \"mainmenu\" did not open the options: ${A[0]}"
    ended_cleanly "after the options' quit"
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    ;;
  esac
  exit 0
fi

window_test "$@"
saved_game "${4:-}"
xvfb_runs "$0" "testlevel airport" "$saved"
echo "the notice, the instruction panel, the in-game options, the bar, the radar map, the news line, the deposit and the gesture: ok"
