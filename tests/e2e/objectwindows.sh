#!/usr/bin/env bash
# The world map's object windows in the game's window under Xvfb, driven by the input injector
# (tests/e2e/objectwindows/objectwindows.steps) and judged on screenshots at the places the
# sample layouts give (data/init/menu, 800 x 600): savegame.sh's saved free game continued on
# the route-planning map as worldmap.sh starts it.
#   - a click on bkk's marker (projected as worldmap.sh does) shows the airport label in its
#     "airportback" colour at its place, its name's text in its "textentry" and a white line
#     from its anchor towards the marker; a right click on the empty map hides it;
#   - a click on the guide starts its quest ("Usermanager: Created Quest [airportguide]!"),
#     which opens the airport list: a row background for each of the six airports in the
#     order of their names (Bangkok, Chicago, Frankfurt, London, New York, Singapore), the
#     home airport's (bkk, where the saved free game began, though its player flies as
#     user\morostin, whose preset is jfk) with the "home" and "selected" markers, and the
#     airport information window's background;
#   - "asia" off leaves four rows, on again six (the home's selection gone); a click on fra's row moves the "selected"
#     marker there and changes the label's name; the "description" tab shows its background;
#   - the close button and "exit" end the program with exit code 0 and an empty error log.
# Run "objects": the test state "ombrix3test" on the level "perftest" in developer mode, the
# saved free game's profile; a click on the ground between the objects shows that cell in the
# object information window: its background "objectinfoback" at its place, the cell's name in
# "objectname". A click on a sheep of the flock (its brown; the level's sheep are not
# sterile) shows the pie menu: "piemenuback" and "sterilized" in slot 5 (a lamb, a miss or
# the pregnant ewe's "captionsterilizeimpossible" sends the run to the next brown blob);
# "sterilized" asks "captionsterilize: textsterilize", "yes" takes slot 5's command away;
# after the map's click elsewhere, "observe" (twice when the first ends a chase that ran
# already) brings the sheep to the screen's middle, the menu's white line straight down to
# it. The level's first kiosk (its fee 10) shows "valueback" and "close" in slot 2; "close"
# puts "open" there, "increase" changes the fee's text. A cadaver that the run's copy of the
# level lays in the cleaner's square shows its "clean" in slot 2, which sends the cleaner
# ("Staff: cleaner [N] goes to cadaver [M] for job 301"); a right click hides the menu. F3
# saves "objects", whose messages hold "sterilized" naming the sheep ("Sheep"); the radar's
# "mainmenu", "exitgame" and the quit question's "exit" end it as cleanly. All this paused
# (the radar's "pause"), so that the flock stands still. The save reader comes as
# SKYROUTE_SAVE_READER.
# Run "passenger": the same level in developer mode, its camera held still behind the queue
# at the check-in desk: a click on a queueing passenger's yellow shows its information window
# ("objectinfoback", text in its "text" area) and its pie menu; the quit ends it as cleanly.
# Run "intro": menu.sh's new free game with the last preset, tarrabo: its two introduction
# pages in their pictures' colours under their text, a click on each, then the free-play
# selection ("Free play selection opened"); the quit question's "yes" ends it as cleanly.
#   objectwindows.sh EXE DATA INJECTOR SAVED                 every run (inside in_xvfb.sh)
#   objectwindows.sh --run NAME EXE DATA INJECTOR TMP SAVED  one run
# Run "parklists": the same level; the front menu's animal toggle opens the animal list with a
# row background ("infoback") for each of the flock's six animals, its male filter fewer.
# Run "hud": the same level with the saved game's profile, its data copy's location quest giving
# the avatar a money gift and offering a pilot on the market: the visitor toggle lists the level's
# four visitors by the bench, the toggle again closes the list; the trade shop's "staff" opens the
# build menu with a cell per staff offer and the article window's "purchaseback" while the radar
# map goes; "staff" again closes both and brings the radar map back; the front menu's inventory
# button lists the gift in one cell, "use" shows its box, OK takes the cell away; F3 saves "hud",
# which holds no money gift.
# SAVED is savegame.sh's results folder (its RESULTS argument).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
# Its scenes without grass and shadows (e2e_helpers.sh).
SETTINGS=$PLAIN_SETTINGS
MARKS='worldmap|Perform state change to state worldmap succeed
quest|Usermanager: Created Quest [airportguide]!
quitbox|captionexitgame: textquit'

# The sample's colours (tools/menugen, init/menucontrollers) and the layouts' places.
AIRPORT_BACK="30 90 160"
LABEL_RECT="320 48 480 96"
LABEL_TEXT="255 242 153"
TEXTENTRY_RECT="328 50 472 72"
ANCHOR="400 96"
ROW_BACK="60 80 100"
SELECTED="240 224 32"
HOME_MARK="224 64 96"
INFO_BACK="42 58 48"
INFO_RECT="10 92 246 118"
DESCRIPTION_BACK="58 42 72"
DESCRIPTION_RECT="18 152 238 382"
# The list's eight cells: x 560 to 760, the first from y 90, one every 37.5 pixels, 33 high.
row_top() { echo $((90 + (75 * $1) / 2)); }

# The window pixel of a point of the map's space, with the location's camera: at (0, 0, 900)
# above the map, looking down, the map's +x up the screen and +y to its left, zoom 1 across
# the width of the 800 x 600 window (tests/e2e/worldmap.sh).
#   map_pixel X Y Z
map_pixel() {
  "$E2E_PYTHON" -c "
x, y, z = $1, $2, $3
depth = 900 - z
print(int((0.5 - 0.5 * y / depth) * 800), int((0.5 - 0.5 * x / depth / 0.75) * 600))"
}

# The test's own start-up definition: straight into the state "worldmap" on the route-planning
# map, the saved free game's profile continued.
start_on_the_route_planning_map() {
  mkdir -p "$tmp/home/Documents/Skyroute"
  cp -r "$saved/Save" "$tmp/home/Documents/Skyroute/"
  copy_data
  start_in worldmap worldmap_routeplanning
  # The middles of bkk's marker (a cube of 30) and of the guide's.
  map_pixel 302.25 41.07 15 >"$tmp/bkk.point"
  map_pixel -450 60 15 >"$tmp/guide.point"
  start_steps "$here/objectwindows/objectwindows.steps"
  at_mark worldmap
  mv "$tmp/guide.point" "$tmp/guide"
  mv "$tmp/bkk.point" "$tmp/bkk"
}

# The queries of the label (its background, its name's text) and the line: the brightest pixel
# of small boxes at a fifth, two fifths and three fifths of the way from the anchor to bkk.
label_queries() {
  local -a anchor=($ANCHOR) marker
  read -r -a marker <"$tmp/bkk"
  echo f $LABEL_RECT $AIRPORT_BACK 12 f $TEXTENTRY_RECT $LABEL_TEXT 40
  local t x y
  for t in 1 2 3; do
    x=$((anchor[0] + (marker[0] - anchor[0]) * t / 5))
    y=$((anchor[1] + (marker[1] - anchor[1]) * t / 5))
    echo b $((x - 3)) $((y - 3)) $((x + 4)) $((y + 4))
  done
}
white() { local -a c=($1); [ "${c[0]}" -ge 230 ] && [ "${c[1]}" -ge 230 ] && [ "${c[2]}" -ge 230 ]; }
label_shown() { [ "${A[0]}" -ge 2000 ] && [ "${A[1]}" -ge 5 ] && { white "${A[2]}" || white "${A[3]}" || white "${A[4]}"; }; }
label_gone() { [ "${A[0]}" -lt 100 ]; }

# The queries of the list and the information window: per cell its background, "selected"
# and "home" markers, then the window's background and the description page's.
list_queries() {
  local i y
  for i in 0 1 2 3 4 5 6 7; do
    y=$(row_top "$i")
    echo f 570 $((y + 2)) 720 $((y + 31)) $ROW_BACK 12 f 561 $((y + 4)) 565 $((y + 29)) $SELECTED 12 \
      f 743 $((y + 8)) 755 $((y + 25)) $HOME_MARK 12
  done
  echo f $INFO_RECT $INFO_BACK 12 f $DESCRIPTION_RECT $DESCRIPTION_BACK 12 f $LABEL_RECT $AIRPORT_BACK 12
}
# The rows with a background, and "+" for the selected one, "^" for the home one: "++^  + ...".
rows_seen() {
  local i out=
  for i in 0 1 2 3 4 5 6 7; do
    [ "${A[$((3 * i))]}" -ge 1000 ] || { out="$out-"; continue; }
    out="$out${i}"
    [ "${A[$((3 * i + 1))]}" -ge 40 ] && out="$out*"
    [ "${A[$((3 * i + 2))]}" -ge 60 ] && out="$out^"
  done
  echo "$out"
}
info_shown() { [ "${A[24]}" -ge 3000 ]; }
description_shown() { [ "${A[25]}" -ge 3000 ]; }
list_is() { [ "$(rows_seen)" = "$1" ] && info_shown; }
list_shown() { list_is "0*^12345--"; }
# Without the asian airports neither the home nor, it may be, any row is selected.
asia_off() { [ "$(rows_seen | tr -d '*')" = "0123----" ] && info_shown; }
# The home's row back, its selection gone with it.
asia_on() { list_is "0^12345--"; }
fra_chosen() { list_is "0^12*345--"; }

# The object information window (data/init/menu/objectinfo.txt at 800 x 600): its background
# right of the scene (a point beside its icons), the name's row at its top.
OBJECTINFO_BACK="44 74 94"
OBJECTINFO_PROBE="770 140"
OBJECTNAME_RECT="536 78 710 98"
# A ground point (the lawn) of the view about the flock, clear of its objects (the way's bound
# takes the clicks nearer the middle).
GROUND_POINT="60 240"
objectinfo_shown() { near "${A[0]}" "$OBJECTINFO_BACK" 12 && [ "${A[1]}" -ge 15 ]; }

# The pie menu (data/init/menu/piemenu.txt at 800 x 600, tools/menugen's colours): its
# background's left edge beside the slots, and a slot's icon: slot N (1 to 6) from x 312, one
# every 30 pixels, y 441 to 474.
PIEMENU_BACK="58 42 92"
PIEMENU_EDGE="304 434 311 544"
STERILIZE_ICON="38 38 166"
slot_middle() { echo $((312 + 30 * ($1 - 1) + 13)) 457; }
slot_icon() { local x=$((312 + 30 * ($1 - 1))); echo f $((x + 5)) 446 $((x + 22)) 469 $2 12; }
# The message box's first and second places (box_queries): "yes" and "ok".
BOX_YES="272 375"
BOX_OK="400 375"
# A corner of the pie menu's background, clear of its controls: a click there drags the menu
# by nothing (a click the run does not need).
NOWHERE="490 540"
# The scene between the head-up display's windows.
SCENE="240 60 620 420"
piemenu_queries() { echo f $PIEMENU_EDGE $PIEMENU_BACK 12 $(slot_icon 5 "$STERILIZE_ICON"); }
piemenu_shown() { [ "${A[0]}" -ge 600 ]; }
piemenu_gone() { [ "${A[0]}" -lt 100 ]; }
sterilize_offered() { piemenu_shown && [ "${A[1]}" -ge 200 ]; }

# The sheep's brown blobs of the last screenshot in the scene, "x y size" from the largest.
sheep_blobs() {
  "$E2E_PYTHON" - "$tmp/shot.xwd" "$here" $SCENE <<'PY'
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[2])
import xwd_image
_, _, at = xwd_image.read(sys.argv[1])
x0, y0, x1, y1 = map(int, sys.argv[3:7])
# The sheep's brown (tests/e2e/hud.sh), not the evening sky's, nor the walker's orange shades
# (green under 0.45 of red, no blue).
brown = lambda r, g, b: (10 * r >= 14 * g and r > b + 20 and 40 < r < 170 and g > 15 and 10 * b <= 6 * g and
                         100 * g >= 45 * r and b > 3)
mask = {(x, y) for y in range(y0, y1) for x in range(x0, x1) if brown(*at(x, y))}
for blob in xwd_image.patches(mask):
    if len(blob) >= 15:
        print(*xwd_image.middle(blob), len(blob))
PY
}
# The pixels of a KIND within 60 of the screen's middle in the last screenshot: the sheep's
# "brown".
at_middle() {
  "$E2E_PYTHON" - "$tmp/shot.xwd" "$here" "$1" <<'PY'
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[2])
import xwd_image
_, _, at = xwd_image.read(sys.argv[1])
kinds = {
    "brown": lambda r, g, b: (10 * r >= 14 * g and r > b + 20 and 40 < r < 170 and g > 15 and 10 * b <= 6 * g and
                              100 * g >= 45 * r and b > 3),
}
kind = kinds[sys.argv[3]]
print(sum(1 for y in range(240, 361) for x in range(340, 461)
          if (x - 400) ** 2 + (y - 300) ** 2 <= 3600 and kind(*at(x, y))))
PY
}

# The steps' clicks (objects.steps: twenty-one of them).
CLICKS_MAX=21
box_asked() { [ "$(grep -cF 'captionsterilize' "$log" || true)" -gt "$boxes" ]; }

# A sheep's pie menu: a sheep of the flock clicked, its menu's background and "sterilize" in
# slot 5; a lamb (never sterilized) or a miss sends the run to the next blob, the pregnant
# ewe's "not now" too. "yes" sterilizes the sheep, and slot 5 shows the command no more.
sterilize_a_sheep() {
  local -a blobs
  local blob x y
  shot
  mapfile -t blobs < <(sheep_blobs)
  [ "${#blobs[@]}" -gt 0 ] || fail "no sheep's brown in the scene ($SCENE)"
  boxes=0
  for blob in "${blobs[@]}"; do
    read -r x y _ <<<"$blob"
    [ "$clicks" -le 8 ] || break
    click_at "$x $y"
    # shellcheck disable=SC2046
    shoot_for 30 sterilize_offered $(piemenu_queries) || continue
    cp "$tmp/shot.xwd" "$tmp/menu.xwd"
    click_at "$(slot_middle 5)"
    wait_for 300 "the sterilize question" box_asked
    boxes=$(grep -cF 'captionsterilize' "$log" || true)
    if [ "$(grep -F 'captionsterilize' "$log" | tail -n 1 | grep -cF 'impossible')" -gt 0 ]; then
      click_at "$BOX_OK"
      continue
    fi
    grep -qF 'captionsterilize: textsterilize' "$log" || fail "no sterilize question"
    click_at "$BOX_YES"
    # shellcheck disable=SC2046
    shoot_for 30 sterilized_shown $(piemenu_queries) ||
      fail "after \"yes\" slot 5 still offers sterilize (${A[1]} pixels) or the menu went (${A[0]})"
    return 0
  done
  fail "no sheep of ${#blobs[@]} brown blobs offered sterilize"
}
sterilized_shown() { piemenu_shown && [ "${A[1]}" -lt 20 ]; }

# "observe": the map's click elsewhere takes the camera away from the selected sheep, then
# "observe" brings it to the screen's middle: the menu's white line runs from its anchor
# (400, 96) straight down to it (the camera behind the sheep may see a building before it,
# not its brown, and the selection mark takes the colours under it). Paused as the game still
# is: the avatar's controller makes the avatar what the camera follows at every update of a
# running game. A chase that runs already ends at the first click, so a second one starts
# the sheep's.
line_queries() { local y; for y in 150 200 250; do echo b 394 $((y - 2)) 407 $((y + 2)); done; }
line_down() { white "${A[0]}" && white "${A[1]}" && white "${A[2]}"; }
line_elsewhere() { ! line_down; }
observe_the_sheep() {
  local try
  click_at "$(level_on_the_map 500 100)"
  # shellcheck disable=SC2046
  shoot_for 100 line_elsewhere $(line_queries) ||
    fail "after the map's click elsewhere the menu's line still runs down the middle"
  for try in 1 2; do
    click_at "$(slot_middle 2)"
    # shellcheck disable=SC2046
    shoot_for 30 line_down $(line_queries) && return 0
  done
  fail "after \"observe\" the menu's line is brightest at ${A[*]} down the middle, not white"
}

# The level's first kiosk (perftest.loc: fee 10), on the lawn clear of the level's objects: the
# map's click at it brings it to the screen's middle.
KIOSK_AT="460 440"
# The kiosk's menu: its fee's background "valueback" and "close" in slot 2; "close" puts
# "open" there; "increase" steps the fee.
VALUE_BACK="92 74 28"
CLOSE_ICON="70 70 230"
OPEN_ICON="118 230 214"
kiosk_queries() { echo f 312 481 488 503 $VALUE_BACK 12 $(slot_icon 2 "$CLOSE_ICON") $(slot_icon 2 "$OPEN_ICON"); }
kiosk_open() { [ "${A[0]}" -ge 1500 ] && [ "${A[1]}" -ge 200 ]; }
kiosk_closed() { [ "${A[0]}" -ge 1500 ] && [ "${A[2]}" -ge 200 ]; }
close_the_kiosk() {
  local -a at=($KIOSK_AT)
  click_at "$(level_on_the_map "${at[@]}")"
  sleep 1
  click_at "400 300"
  # shellcheck disable=SC2046
  shoot_for 50 kiosk_open $(kiosk_queries) ||
    fail "the kiosk's menu: ${A[0]} pixels of $VALUE_BACK, ${A[1]} of \"close\" in slot 2"
  click_at "$(slot_middle 2)"
  # shellcheck disable=SC2046
  shoot_for 50 kiosk_closed $(kiosk_queries) || fail "after \"close\" slot 2 shows ${A[2]} pixels of \"open\""
  # A click on "increase" steps the fee by one: its text changes (10 to 11).
  cp "$tmp/shot.xwd" "$tmp/fee.xwd"
  click_at "$FEE_INCREASE"
  shoot_for 50 fee_changed || fail "after \"increase\" the fee's text keeps its pixels"
}
FEE_INCREASE="472 492"
FEE_TEXT="344 483 456 501"
fee_changed() {
  [ "$("$E2E_PYTHON" - "$tmp/fee.xwd" "$tmp/shot.xwd" $FEE_TEXT "$here" <<'PY'
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[7])
import xwd_image
_, _, before = xwd_image.read(sys.argv[1])
_, _, after = xwd_image.read(sys.argv[2])
x0, y0, x1, y1 = map(int, sys.argv[3:7])
print(sum(1 for y in range(y0, y1) for x in range(x0, x1)
          if max(abs(a - b) for a, b in zip(before(x, y), after(x, y))) >= 60))
PY
)" -ge 5 ]
}

# The cleaner works the square of 60 about its staff room (perftest.loc: the room at (10, 248),
# its influenceradius 60): the run's copy of the level lays a cadaver, litter, there, clear of
# the bench and the visitors, as the level's next object.
CADAVER_AT="40 290"
lay_a_cadaver() {
  add_level_object cadaver special $CADAVER_AT
}
# The cadaver's bone (tools/scenegen) in the last screenshot's scene: "x y size" of its largest
# patch, nearest the middle among equals.
cadaver_patch() {
  "$E2E_PYTHON" - "$tmp/shot.xwd" "$here" $SCENE <<'PY'
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[2])
import xwd_image
_, _, at = xwd_image.read(sys.argv[1])
x0, y0, x1, y1 = map(int, sys.argv[3:7])
# A pale yellow, lit or shaded: red over green over blue, blue well below red.
bone = lambda r, g, b: r >= 90 and r >= g >= b and r - b >= 25 and 100 * g >= 85 * r and 100 * b >= 55 * r
mask = {(x, y) for y in range(y0, y1) for x in range(x0, x1) if bone(*at(x, y))}
blobs = [b for b in xwd_image.patches(mask) if len(b) >= 12]
if blobs:
    best = max(blobs, key=lambda b: (len(b), -abs(xwd_image.middle(b)[0] - 400) - abs(xwd_image.middle(b)[1] - 300)))
    print(*xwd_image.middle(best), len(best))
PY
}
# The cadaver's menu: the shared "clean" in slot 2, whose click sends the cleaner.
CLEAN_ICON="134 118 102"
clean_queries() { echo f $PIEMENU_EDGE $PIEMENU_BACK 12 $(slot_icon 2 "$CLEAN_ICON"); }
clean_offered() { piemenu_shown && [ "${A[1]}" -ge 200 ]; }
cleaner_sent() { grep -qE 'Staff: cleaner \[[0-9]+\] goes to cadaver \[[0-9]+\] for job 301' "$log"; }
send_the_cleaner() {
  local -a at=($CADAVER_AT)
  local patch x y
  click_at "$(level_on_the_map "${at[@]}")"
  # The view glides to the map's point: the click waits until the bone stands still in two
  # pictures running, lest it land where the bone was (or on a visitor's like-coloured
  # trousers seen on the way).
  last_patch=
  shoot_for 50 cadaver_settled || fail "after the map's click no cadaver's bone standing in the scene ($SCENE): $last_patch"
  read -r x y _ <<<"$last_patch"
  click_at "$x $y"
  # shellcheck disable=SC2046
  shoot_for 50 clean_offered $(clean_queries) ||
    fail "the cadaver's menu: ${A[0]} pixels of $PIEMENU_BACK, ${A[1]} of \"clean\" in slot 2"
  click_at "$(slot_middle 2)"
  wait_for 300 "the cleaner sent to the cadaver" cleaner_sent
}
# True when the bone's patch of this picture lies within 2 pixels of the last picture's and
# is as large within a tenth; the patch is kept in last_patch.
cadaver_settled() {
  local before=$last_patch
  last_patch=$(cadaver_patch)
  [ -n "$last_patch" ] && [ -n "$before" ] || return 1
  awk -v a="$before" -v b="$last_patch" 'BEGIN { split(a, p); split(b, q)
    exit !((p[1] - q[1]) ^ 2 + (p[2] - q[2]) ^ 2 <= 4 && (p[3] - q[3]) ^ 2 * 100 <= p[3] * p[3]) }'
}

# The radar's "pause"; the radar map's pixel of a point of the level (tests/e2e/hud.sh): 220
# pixels square at (10, 372) for the terrain's 2048, the level's objects about (640, 640); the
# flock's middle (perftest.loc: four sheep and two lambs) at (183.5, 367).
RADAR_PAUSE="290 384"
#   level_on_the_map X Y
level_on_the_map() { "$E2E_PYTHON" -c "print(round(10 + ($1 + 640) / 2048 * 220), round(372 + (1 - ($2 + 640) / 2048) * 220))"; }
# The flock, or a sheep the camera follows, about the middle.
flock_in_view() { [ "$(at_middle brown)" -ge 100 ]; }

objects_run() {
  MARKS='level|Perform state change to state ombrix3test succeed
quitbox|captionexitgame: textquit'
  # Without the grass that hides them, the sheep show their brown; the shadows stay, in whose
  # light the cadaver's pale bone is looked for.
  SETTINGS=$'gulf286=1\r\nAutoSave=none\r\ngrass=0\r\n'
  mkdir -p "$tmp/home/Documents/Skyroute"
  cp -r "$saved/Save" "$tmp/home/Documents/Skyroute/"
  start_in ombrix3test perftest
  lay_a_cadaver
  echo "$GROUND_POINT" >"$tmp/ground"
  start_steps "$here/objectwindows/objects.steps"
  at_mark level
  touch "$tmp/level.shot"
  # Paused, the flock stands still for its clicks; the radar map's click at it brings it to
  # the screen's middle (the profile's avatar walks elsewhere).
  click_at "$RADAR_PAUSE"
  click_at "$(level_on_the_map 183.5 367.0)"
  shoot_for 100 flock_in_view || fail "after the map's click no sheep's brown about the screen's middle"
  click_at "$GROUND_POINT"
  # The name's text: its pixels brighter than the background by far.
  # shellcheck disable=SC2086
  shoot_for 100 objectinfo_shown p $OBJECTINFO_PROBE f $OBJECTNAME_RECT 255 255 255 90 ||
    fail "the ground cell's window: ${A[0]} at ($OBJECTINFO_PROBE), not $OBJECTINFO_BACK; ${A[1]} text pixels"
  sterilize_a_sheep
  observe_the_sheep
  close_the_kiosk
  send_the_cleaner
  while [ "$clicks" -lt "$CLICKS_MAX" ]; do click_at "$NOWHERE"; done
  # shellcheck disable=SC2046
  shoot_for 30 piemenu_shown $(piemenu_queries) || fail "the cadaver's menu went before the right click"
  # shellcheck disable=SC2046
  shot_until hidden piemenu_gone $(piemenu_queries)
  piemenu_gone || fail "the pie menu stays after the right click: ${A[0]} pixels of $PIEMENU_BACK"
  saves=$tmp/home/Documents/Skyroute/Save/default
  at_file "$saves/lastsavedfile.ini" "lastsave=objects"
  touch "$tmp/saved"
  at_mark options
  touch "$tmp/options.shot"
  ended_cleanly "after the options' quit"
  [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
  [ -x "${SKYROUTE_SAVE_READER:-}" ] || fail "no save reader (SKYROUTE_SAVE_READER)"
  "$SKYROUTE_SAVE_READER" "$saves/objects.qv2" >"$tmp/objects.objects" || fail "the save reader cannot read objects.qv2"
  grep -qx 'message sterilized' "$tmp/objects.objects" || fail "objects.qv2 holds no \"sterilized\" message"
  # The news names the sheep as the player reads it (data/text: animal sheep), not by its key.
  grep -qx 'messageparameter sterilized Sheep' "$tmp/objects.objects" ||
    fail "the \"sterilized\" message names $(grep -m 1 '^messageparameter sterilized ' "$tmp/objects.objects" | cut -d' ' -f3- || true), not the sheep"
  exit 0
}

# Run "passenger": the camera held still behind the queue before the check-in desk (perftest.loc:
# three passengers at x 70 to 94, y 175, looking along +x towards the desk; the camera's place
# is the ground's, the objects' plus 640 each way), whose yellow is the scene's only one; in
# developer mode a queueing passenger's click opens its information window beside its pie
# menu, the passenger's page written in the window's "text" area. The queue is the level's
# own, out of the journey of the user's passengers: it stands there while the clock runs.
QUEUE_SCENE="310 100 620 420"
OBJECTINFO_TEXT_RECT="542 191 754 367"
# The passengers' yellow blobs of the last screenshot in the scene, "x y size", the nearest
# to the screen's middle first.
passenger_blobs() {
  "$E2E_PYTHON" - "$tmp/shot.xwd" "$here" $QUEUE_SCENE <<'PY'
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[2])
import xwd_image
_, _, at = xwd_image.read(sys.argv[1])
x0, y0, x1, y1 = map(int, sys.argv[3:7])
# Yellow, lit or shaded: red and green alike and far above blue (not the lawn's green, nor
# the hay rack's ochre, whose green lies well below its red).
yellow = lambda r, g, b: r > 110 and 10 * g >= 8 * r and r - b > 80 and g - b > 70
mask = {(x, y) for y in range(y0, y1) for x in range(x0, x1) if yellow(*at(x, y))}
blobs = [(xwd_image.middle(blob), len(blob)) for blob in xwd_image.patches(mask) if len(blob) >= 6]
for (x, y), size in sorted(blobs, key=lambda b: (b[0][0] - 400) ** 2 + (b[0][1] - 300) ** 2):
    print(x, y, size)
PY
}
queue_in_view() { [ -n "$(passenger_blobs)" ]; }
passenger_shown() { near "${A[0]}" "$OBJECTINFO_BACK" 12 && [ "${A[1]}" -ge 15 ]; }

passenger_run() {
  MARKS='level|Perform state change to state ombrix3test succeed
quitbox|captionexitgame: textquit'
  SETTINGS=$PLAIN_SETTINGS
  CLICKS_MAX=6
  start_in ombrix3test perftest
  still_view "$tmp/data/levels/perftest.loc" 700 815 0 80
  start_steps "$here/objectwindows/passenger.steps"
  at_mark level
  touch "$tmp/level.shot"
  # Paused, the queue stands still for its clicks.
  click_at "$RADAR_PAUSE"
  local -a blobs
  local blob x y shown=
  shoot_for 100 queue_in_view || fail "no passenger's yellow in the scene ($QUEUE_SCENE)"
  cp "$tmp/shot.xwd" "$tmp/queue.xwd"
  mapfile -t blobs < <(passenger_blobs)
  for blob in "${blobs[@]:0:3}"; do
    read -r x y _ <<<"$blob"
    click_at "$x $y"
    # shellcheck disable=SC2086
    shoot_for 30 passenger_shown p $OBJECTINFO_PROBE f $OBJECTINFO_TEXT_RECT 255 255 255 90 && { shown=1; break; }
  done
  [ -n "$shown" ] ||
    fail "no passenger's window after ${#blobs[@]} yellow blobs: ${A[0]} at ($OBJECTINFO_PROBE), ${A[1]} text pixels"
  # shellcheck disable=SC2046
  shoot_for 30 piemenu_shown $(piemenu_queries) || fail "no pie menu for the passenger: ${A[0]} pixels of $PIEMENU_BACK"
  while [ "$clicks" -lt "$CLICKS_MAX" ]; do click_at "$NOWHERE"; done
  at_mark options
  touch "$tmp/options.shot"
  ended_cleanly "after the options' quit"
  [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
  exit 0
}

# Run "intro": a new free game with the last preset shows its two introduction pages over the
# window, each its picture's colour (tools/menugen) under the page's text, then the free-play
# selection.
INTRO_FIRST="32 96 160"
INTRO_SECOND="160 96 32"
INTRO_TEXT_RECT="80 468 720 558"
intro_queries() { echo p 400 200 f $INTRO_TEXT_RECT 255 255 255 90; }
intro_page() { near "${A[0]}" "$1" 12 && [ "${A[1]}" -ge 15 ]; }
intro_first() { intro_page "$INTRO_FIRST"; }
intro_second() { near "${A[0]}" "$INTRO_SECOND" 12; }

intro_run() {
  MARKS='menu|Perform state change to state mainmenu succeed
newgame|Perform state change to state newgame succeed
selection|Free play selection opened
quitbox|captionexitgame: textquit'
  start_steps "$here/objectwindows/intro.steps"
  # shellcheck disable=SC2046
  shot_until first intro_first $(intro_queries)
  intro_first || fail "the first page: ${A[0]} at (400, 200), not $INTRO_FIRST, and ${A[1]} text pixels"
  # shellcheck disable=SC2046
  shot_until second intro_second $(intro_queries)
  intro_second || fail "the second page: ${A[0]} at (400, 200), not $INTRO_SECOND"
  at_mark selection
  ended_cleanly "after the quit question's yes"
  [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
  exit 0
}

# The animal list (data/init/menu/animallist.txt at 800 x 600): six cells from y 126, one
# every 32.4 pixels; a point of each row's background right of its texts.
PARK_ROW_BACK="80 100 120"
park_row_queries() { local i; for i in 0 1 2 3 4 5; do echo "p 745 $((129 + (324 * i) / 10))"; done; }
# A row shows its background, or "selecteditem" over it (the hud run's selection).
park_rows() {
  local i n=0
  for i in 0 1 2 3 4 5; do
    { near "${A[$i]}" "$PARK_ROW_BACK" 14 || near "${A[$i]}" "134 135 99" 16; } && n=$((n + 1))
  done
  echo $n
}
six_rows() { [ "$(park_rows)" = 6 ]; }
fewer_rows() { local n; n=$(park_rows); [ "$n" -ge 1 ] && [ "$n" -lt 6 ]; }

parklists_run() {
  MARKS='level|Perform state change to state ombrix3test succeed
quitbox|captionexitgame: textquit'
  start_in ombrix3test perftest
  start_steps "$here/objectwindows/parklists.steps"
  at_mark level
  touch "$tmp/level.shot"
  mapfile -t queries < <(park_row_queries)
  # shellcheck disable=SC2086
  shot_until animals six_rows ${queries[*]}
  six_rows || fail "the animal list shows $(park_rows) rows of $PARK_ROW_BACK, not the flock's six"
  # shellcheck disable=SC2086
  shot_until males fewer_rows ${queries[*]}
  fewer_rows || fail "the male filter leaves $(park_rows) rows, not fewer than six"
  at_mark options
  touch "$tmp/options.shot"
  ended_cleanly "after the options' quit"
  [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
  exit 0
}

# Run "hud": the trade shop's bar (data/init/menu/shop.txt) and the build menu
# (buildoptions.txt) at 800 x 600: its 5 x 4 item cells from (144, 330), one every 57.6 pixels
# across and 55.2 down, 52 x 51, an empty place showing the menu's board; the article window's
# "purchaseback" beside it, below the bar; the radar map's frame left of its map.
MENU_BOARD="40 48 60"
GIFT_ICON="64 160 64"
PURCHASE_BACK="74 58 44"
PURCHASE_RECT="700 560 780 578"
RADAR_FRAME="90 100 112"
RADAR_RECT="2 364 8 596"
BOARD_RECT="132 400 140 500"
cell_middle() { echo $((170 + (576 * ($1 % 5)) / 10)) $((355 + (552 * ($1 / 5)) / 10)); }
# A point near a cell's corner: its icon's colour or, without one, the cell's (its name's text
# runs across the middle).
cell_corner() { echo $((150 + (576 * ($1 % 5)) / 10)) $((335 + (552 * ($1 / 5)) / 10)); }
cell_queries() {
  local i
  for i in $(seq 0 19); do echo p $(cell_corner "$i"); done
  echo f $PURCHASE_RECT $PURCHASE_BACK 12 f $RADAR_RECT $RADAR_FRAME 12 f $BOARD_RECT $MENU_BOARD 10
}
cells_shown() { local i n=0; for i in $(seq 0 19); do near "${A[$i]}" "$MENU_BOARD" 10 || n=$((n + 1)); done; echo $n; }
# The first cell showing the gift's icon, -1 without one.
gift_cell() { local i; for i in $(seq 0 19); do near "${A[$i]}" "$GIFT_ICON" 12 && { echo "$i"; return; }; done; echo -1; }
purchase_shown() { [ "${A[20]}" -ge 800 ]; }
radar_shown() { [ "${A[21]}" -ge 600 ]; }
market_shown() { menu_shown && [ "$(cells_shown)" -ge 1 ] && purchase_shown && ! radar_shown; }
menu_shown() { [ "${A[22]}" -ge 600 ]; }
market_closed() { ! menu_shown && ! purchase_shown && radar_shown; }
gift_listed() { menu_shown && [ "$(gift_cell)" -ge 0 ]; }
gift_gone() { menu_shown && [ "$(gift_cell)" = -1 ]; }
# The hud run's news list (data/init/menu/newslist.txt at 800 x 600): its rows from (208, 108),
# one every 33 pixels, 30 high, eight in view; a point of each row's end right of its text,
# "newslistentry"'s colour, or "selectedentry"'s over it. "delete_all" and "exit" below them;
# the news menu along the bottom (news.txt), its "newsback" fill.
NEWS_ROW="80 100 120"
NEWS_SELECTED="134 135 99"
NEWS_DELETE_ALL="336 402"
NEWS_EXIT="552 402"
NEWSMENU_BACK="26 36 48"
NEWSMENU_RECT="316 569 700 595"
news_queries() {
  local i
  for i in 0 1 2 3 4 5 6 7; do echo "p 572 $((123 + 33 * i))"; done
  echo f $NEWSMENU_RECT $NEWSMENU_BACK 12
}
news_rows() { local i n=0; for i in 0 1 2 3 4 5 6 7; do near "${A[$i]}" "$NEWS_ROW" 14 && n=$((n + 1)); done; echo $n; }
news_first_selected() { near "${A[0]}" "$NEWS_SELECTED" 16; }
newsmenu_shown() { [ "${A[8]}" -ge 3000 ]; }
# The animal list's rows as parklists_run probes them, with "selecteditem" over the first, and
# the animal status frame (animalstatus_care.txt): its four care bars, red or green, 2 x 2
# from (40, 228), 152 across and 48 down; the feats page's cells (animalstatus_feat.txt), 3 x 3
# from (40, 183), 92 across and 66 down, a feat's picture covering the page's "featback"; the
# frame's "animalstatusback" between its caption and its exit button.
PARK_SELECTED="134 135 99"
ANIMAL_TOGGLE="22 64"
# The front menu's visitor toggle; the visitor list's rows lie where the animal list's do.
VISITOR_TOGGLE="182 64"
MALE_FILTER="676 110"
ANIMAL_SELL="714 357"
FIRST_ANIMAL="745 141"
# The third row, sorted by name after the two lambs: a sheep, whose status shows four care bars.
SHEEP_ROW="745 206"
FEATS_TAB="184 133"
BAR_RED="208 40 40"
BAR_GREEN="40 200 56"
FEAT_BACK="48 60 44"
STATUS_BACK="42 52 36"
status_queries() {
  local i j
  for j in 0 1; do for i in 0 1; do
    echo f $((44 + 152 * i)) $((230 + 48 * j)) $((172 + 152 * i)) $((240 + 48 * j)) $BAR_RED 20 \
      f $((44 + 152 * i)) $((230 + 48 * j)) $((172 + 152 * i)) $((240 + 48 * j)) $BAR_GREEN 20
  done; done
  for j in 0 1 2; do for i in 0 1 2; do
    echo f $((48 + 92 * i)) $((190 + 66 * j)) $((84 + 92 * i)) $((222 + 66 * j)) $FEAT_BACK 8
  done; done
  echo f 280 95 320 115 $STATUS_BACK 10
}
care_bars() { local i n=0; for i in 0 1 2 3; do [ $((A[2 * i] + A[2 * i + 1])) -ge 300 ] && n=$((n + 1)); done; echo $n; }
feat_cells() { local i n=0; for i in $(seq 8 16); do [ "${A[$i]}" -lt 300 ] && n=$((n + 1)); done; echo $n; }
status_shown() { [ "${A[17]}" -ge 400 ]; }
four_care_bars() { status_shown && [ "$(care_bars)" = 4 ]; }
two_feats() { status_shown && [ "$(feat_cells)" = 2 ]; }
status_gone() { ! status_shown && [ "$(care_bars)" = 0 ]; }
park_first_selected() { near "${A[0]}" "$PARK_SELECTED" 16; }
park_sheep_selected() { near "${A[2]}" "$PARK_SELECTED" 16; }

# The news list's and the animal list's steps of the hud run, before the trade shop's.
hud_lists() {
  local -a rows
  local last messages shown males
  last=$(tr -d '\r' <"$saved/Save/default/lastsavedfile.ini" | sed -n 's/^lastsave=//p')
  messages=$("$SKYROUTE_SAVE_READER" "$saved/Save/default/$last.qv2" | grep -c '^message newroute' || true)
  [ "$messages" -ge 1 ] || fail "the saved game $last.qv2 holds no \"newroute\" message"
  shown=$((messages > 8 ? 8 : messages))
  mapfile -t rows < <(news_queries)
  # shellcheck disable=SC2086
  shoot_for 100 news_count_is ${rows[*]} || fail "the news list shows $(news_rows) rows, not one per message ($shown)"
  click_at "572 123"
  # shellcheck disable=SC2086
  shoot_for 50 news_first_selected ${rows[*]} || fail "the news row clicked shows ${A[0]}, not \"selectedentry\""
  click_at "$NEWS_DELETE_ALL"
  # shellcheck disable=SC2086
  shoot_for 50 news_none ${rows[*]} || fail "after \"delete_all\" the news list shows $(news_rows) rows"
  click_at "$NEWS_EXIT"
  # shellcheck disable=SC2086
  shoot_for 50 newsmenu_shown ${rows[*]} || fail "after \"exit\" the news menu shows ${A[8]} pixels of \"newsback\""

  mapfile -t rows < <(park_row_queries)
  click_at "$ANIMAL_TOGGLE"
  # shellcheck disable=SC2086
  shoot_for 100 six_rows ${rows[*]} || fail "the animal list shows $(park_rows) rows of $PARK_ROW_BACK, not the flock's six"
  click_at "$SHEEP_ROW"
  # shellcheck disable=SC2086
  shoot_for 50 park_sheep_selected ${rows[*]} || fail "the sheep's row clicked shows ${A[2]}, not \"selecteditem\""
  shoot_for 100 flock_in_view || fail "after the row's click no sheep's brown within 60 pixels of the middle"
  echo "$SHEEP_ROW" >"$tmp/point" && mv "$tmp/point" "$tmp/dbl"
  at_mark dbl.done
  mapfile -t rows < <(status_queries)
  # shellcheck disable=SC2086
  shoot_for 100 four_care_bars ${rows[*]} || fail "the double click: $(care_bars) care bars of the animal status frame, not four"
  echo "$FEATS_TAB" >"$tmp/point" && mv "$tmp/point" "$tmp/feats"
  at_mark feats.done
  # shellcheck disable=SC2086
  shoot_for 100 two_feats ${rows[*]} || fail "the feats page shows $(feat_cells) entries, not two"
  touch "$tmp/esc"
  at_mark esc.done
  # shellcheck disable=SC2086
  shoot_for 100 status_gone ${rows[*]} || fail "after Escape the animal status frame stays"

  mapfile -t rows < <(park_row_queries)
  click_at "$ANIMAL_TOGGLE"
  # shellcheck disable=SC2086
  shoot_for 100 six_rows ${rows[*]} || fail "the animal list again shows $(park_rows) rows, not six"
  click_at "$MALE_FILTER"
  # shellcheck disable=SC2086
  shoot_for 100 fewer_rows ${rows[*]} || fail "the male filter leaves $(park_rows) rows, not fewer than six"
  males=$(park_rows)
  click_at "$FIRST_ANIMAL"
  # shellcheck disable=SC2086
  shoot_for 50 park_first_selected ${rows[*]} || fail "the male row clicked shows ${A[0]}, not \"selecteditem\""
  boxes=$(grep -cF 'captionsellselectedanimal' "$log" || true)
  click_at "$ANIMAL_SELL"
  wait_for 300 "the sale question" sale_asked
  click_at "$BOX_YES"
  # shellcheck disable=SC2086
  shoot_for 100 one_sold ${rows[*]} || fail "after \"sell\" and \"Yes\" $(park_rows) rows, not $((males - 1))"
  click_at "$ANIMAL_TOGGLE"
  # shellcheck disable=SC2086
  shoot_for 100 no_park_rows ${rows[*]} || fail "the toggle again leaves $(park_rows) rows"
  # The level's own visitors by the bench stay in it: the visitor list shows its four.
  click_at "$VISITOR_TOGGLE"
  # shellcheck disable=SC2086
  shoot_for 100 four_rows ${rows[*]} || fail "the visitor list shows $(park_rows) rows, not the level's four visitors"
  click_at "$VISITOR_TOGGLE"
  # shellcheck disable=SC2086
  shoot_for 100 no_park_rows ${rows[*]} || fail "the visitor toggle again leaves $(park_rows) rows"
  touch "$tmp/market.go"
}
news_count_is() { [ "$(news_rows)" = "$shown" ]; }
news_none() { [ "$(news_rows)" = 0 ]; }
sale_asked() { [ "$(grep -cF 'captionsellselectedanimal' "$log" || true)" -gt "$boxes" ]; }
one_sold() { [ "$(park_rows)" = $((males - 1)) ]; }
four_rows() { [ "$(park_rows)" = 4 ]; }
no_park_rows() { [ "$(park_rows)" = 0 ]; }

hud_run() {
  # The steps' clicks (hud.steps): thirteen of the lists, the gift's cell and the box's OK.
  CLICKS_MAX=15
  MARKS='level|Perform state change to state ombrix3test succeed
giftbox|You found 5000 in the envelope.
quitbox|captionexitgame: textquit'
  [ -x "${SKYROUTE_SAVE_READER:-}" ] || fail "no save reader (SKYROUTE_SAVE_READER)"
  mkdir -p "$tmp/home/Documents/Skyroute"
  cp -r "$saved/Save" "$tmp/home/Documents/Skyroute/"
  start_in ombrix3test perftest
  # The run's sheep carry a sympathy too, so that their status frame shows its four care bars
  # beside the level's two trained feats.
  printf 'satsympathy = float\n' >>"$tmp/data/init/datatypes.ini"
  printf 'satsympathy = 0.6\n' >>"$tmp/data/init/animal/sheep.ini"
  # The saved market's stock is drawn at the new game and may hold no staff: the quest offers
  # a pilot too, so that "staff" has a cell to show.
  post_quest perftest 3 <<'QUEST'
<post0>
<type.st>itemgive</type.st>
<objectname.st>moneygift</objectname.st>
<objectfolder.st>item</objectfolder.st>
<objectnumber.l>1</objectnumber.l>
</post0>
<post1>
<type.st>openmenu</type.st>
<name.st>newslist</name.st>
<open.b>1</open.b>
</post1>
<post2>
<type.st>marketaddobject</type.st>
<objectname.st>pilot1</objectname.st>
<objectfolder.st>staff\employees</objectfolder.st>
</post2>
QUEST
  start_steps "$here/objectwindows/hud.steps"
  at_mark level
  touch "$tmp/level.shot"
  hud_lists
  mapfile -t queries < <(cell_queries)
  # shellcheck disable=SC2086
  shot_until market market_shown ${queries[*]}
  market_shown || fail "\"staff\": $(cells_shown) cells, ${A[20]} pixels of \"purchaseback\", ${A[21]} of the radar's frame"
  staff_cells=$(cells_shown)
  cp "$tmp/shot.xwd" "$tmp/market.xwd"
  # shellcheck disable=SC2086
  shot_until closed market_closed ${queries[*]}
  market_closed || fail "\"staff\" again: ${A[22]} pixels of the menu's board, ${A[20]} of \"purchaseback\", ${A[21]} of the radar's frame"
  # shellcheck disable=SC2086
  shot_until inventory gift_listed ${queries[*]}
  gift_listed || fail "the inventory button: $(cells_shown) cells, none of them the money gift's"
  before=$(cells_shown)
  click_at "$(cell_middle "$(gift_cell)")"
  at_mark giftbox
  click_at "$BOX_OK"
  # Judged once the cell has gone: the selected cell hides the gift's icon before the OK.
  gift_used() { gift_gone && [ "$(cells_shown)" = $((before - 1)) ]; }
  # shellcheck disable=SC2086
  shot_until used gift_used ${queries[*]}
  gift_gone || fail "after the gift's OK the gift's cell stays"
  [ "$(cells_shown)" = $((before - 1)) ] || fail "after the gift's OK $(cells_shown) cells of $before"
  # shellcheck disable=SC2086
  shot_until shut market_closed ${queries[*]}
  market_closed || fail "the inventory button again: ${A[22]} pixels of the menu's board, ${A[21]} of the radar's frame"
  saves=$tmp/home/Documents/Skyroute/Save/default
  at_file "$saves/lastsavedfile.ini" "lastsave=hud"
  touch "$tmp/saved"
  at_mark options
  touch "$tmp/options.shot"
  ended_cleanly "after the options' quit"
  [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
  "$SKYROUTE_SAVE_READER" "$saves/hud.qv2" >"$tmp/hud.objects" || fail "the save reader cannot read hud.qv2"
  ! grep -qF ' item\moneygift ' "$tmp/hud.objects" || fail "hud.qv2 still holds the money gift"
  ! grep -qx 'message newroute' "$tmp/hud.objects" || fail "hud.qv2 still holds \"newroute\" messages"
  # One cell per staff offer of the market's stock (the market's inventory list).
  stock=$(grep -m 1 -F ' special\market ' "$tmp/hud.objects" | grep -oE ' inventorylist=[^ ]*' | cut -d= -f2)
  offers=0
  for id in ${stock//,/ }; do
    grep -qE "^object [0-9]+ staff[^ ]* id=$id( |\$)" "$tmp/hud.objects" && offers=$((offers + 1))
  done
  [ "$offers" -ge 1 ] || fail "the saved market holds no staff offer (its stock: $stock)"
  [ "$staff_cells" = "$offers" ] || fail "\"staff\" showed $staff_cells cells for the market's $offers staff offers"
  exit 0
}

# Run "goods": the test level with the saved free game's profile, paused. The radar map's
# click at the shop stand before the snack bar brings the bar in view; a click above the
# screen's middle (higher, until its menu shows) opens its pie menu with "goods" in slot 4 and "upgrade" in slot 5
# (tools/menugen's colours). The goods window (data/init/menu/goods.txt at 800 x 600): a row
# every 36 pixels from y 90, each with its switch at x 516 to 544, the green "enable" of a
# good on sale, the red "disable" of one off it. The snack bar's four goods, the cola on
# sale: "enable" on it shows "disable"; "ok" closes the window, "goods" again still shows
# "disable". The upgrades window's rows from y 108, the switch at x 496 to 524: the awning's
# teal "enable", the neon sign's brown "disable"; its "cancel" closes it. F3 saves "goods"
# (the user's game: the debug state's level is no part of it, so the lists' save is the
# location tests' to check); the quit ends it cleanly.
GOODS_ICON="214 134 230"
UPGRADE_ICON="38 150 198"
GOODS_ON="32 160 80"
GOODS_OFF="176 64 96"
UPGRADE_ON="64 176 160"
UPGRADE_OFF="160 96 48"
# The radar map's click at the shop stand's mark (a click on the map beside the marks moves
# no camera): the snack bar stands behind the invisible stand, above the screen's middle.
SNACKBAR_VIEW="560 160"
GOODS_OK="452 370"
GOODS_CANCEL="276 370"
UPGRADES_CANCEL="324 370"
#   switch_queries TOP LEFT ON OFF   per row of five its switch's "on" and "off" pixels
switch_queries() {
  local i y
  for i in 0 1 2 3 4; do
    y=$(($1 + 36 * i))
    echo f $(($2 + 4)) $((y + 6)) $(($2 + 24)) $((y + 18)) $3 12 f $(($2 + 4)) $((y + 6)) $(($2 + 24)) $((y + 18)) $4 12
  done
}
goods_queries() { switch_queries 90 516 "$GOODS_ON" "$GOODS_OFF"; }
upgrades_queries() { switch_queries 108 496 "$UPGRADE_ON" "$UPGRADE_OFF"; }
# The rows' switches: "+" on, "-" off, "." none: "+---." for the snack bar's goods.
switches() {
  local i out=
  for i in 0 1 2 3 4; do
    if [ "${A[$((2 * i))]}" -ge 100 ]; then out="$out+"
    elif [ "${A[$((2 * i + 1))]}" -ge 100 ]; then out="$out-"
    else out="$out."; fi
  done
  echo "$out"
}
switches_are() { [ "$(switches)" = "$1" ]; }
goods_shown() { switches_are "+---."; }
goods_switched() { switches_are "----."; }
no_switches() { switches_are "....."; }
upgrades_shown() { switches_are "+-..."; }
bar_menu_queries() { echo f $PIEMENU_EDGE $PIEMENU_BACK 12 $(slot_icon 4 "$GOODS_ICON") $(slot_icon 5 "$UPGRADE_ICON"); }
bar_menu_shown() { piemenu_shown && [ "${A[1]}" -ge 200 ] && [ "${A[2]}" -ge 200 ]; }

goods_run() {
  MARKS='level|Perform state change to state ombrix3test succeed
quitbox|captionexitgame: textquit'
  # Without the grass the first frames come as fast as the objects run's.
  SETTINGS=$PLAIN_SETTINGS
  mkdir -p "$tmp/home/Documents/Skyroute"
  cp -r "$saved/Save" "$tmp/home/Documents/Skyroute/"
  start_in ombrix3test perftest
  CLICKS_MAX=16
  start_steps "$here/objectwindows/goods.steps"
  at_mark level
  touch "$tmp/level.shot"
  click_at "$RADAR_PAUSE"
  click_at "$(level_on_the_map $SNACKBAR_VIEW)"
  local y
  for y in 280 260 240 220 300 200; do
    click_at "400 $y"
    # shellcheck disable=SC2046
    shoot_for 30 bar_menu_shown $(bar_menu_queries) && break
  done
  bar_menu_shown || fail "the snack bar's menu: ${A[0]} pixels of $PIEMENU_BACK, ${A[1]} of \"goods\", ${A[2]} of \"upgrade\""
  click_at "$(slot_middle 4)"
  # shellcheck disable=SC2046
  shoot_for 50 goods_shown $(goods_queries) || fail "the goods window's switches: \"$(switches)\", not \"+---.\""
  click_at "530 102"
  # shellcheck disable=SC2046
  shoot_for 50 goods_switched $(goods_queries) || fail "after \"enable\" the switches are \"$(switches)\""
  click_at "$GOODS_OK"
  # shellcheck disable=SC2046
  shoot_for 50 no_switches $(goods_queries) || fail "after \"ok\" the goods window stays: \"$(switches)\""
  click_at "$(slot_middle 4)"
  # shellcheck disable=SC2046
  shoot_for 50 goods_switched $(goods_queries) || fail "\"goods\" again shows \"$(switches)\", not the cola off"
  click_at "$GOODS_CANCEL"
  # shellcheck disable=SC2046
  shoot_for 50 no_switches $(goods_queries) || fail "after \"cancel\" the goods window stays: \"$(switches)\""
  click_at "$(slot_middle 5)"
  # shellcheck disable=SC2046
  shoot_for 50 upgrades_shown $(upgrades_queries) || fail "the upgrades window's switches: \"$(switches)\", not \"+-...\""
  # Its "cancel" uncovers the radar's buttons the quit takes.
  click_at "$UPGRADES_CANCEL"
  # shellcheck disable=SC2046
  shoot_for 50 no_switches $(upgrades_queries) || fail "after \"cancel\" the upgrades window stays: \"$(switches)\""
  while [ "$clicks" -lt "$CLICKS_MAX" ]; do click_at "$NOWHERE"; done
  touch "$tmp/ready"
  saves=$tmp/home/Documents/Skyroute/Save/default
  at_file "$saves/lastsavedfile.ini" "lastsave=goods"
  touch "$tmp/saved"
  at_mark options
  touch "$tmp/options.shot"
  ended_cleanly "after the options' quit"
  [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
  exit 0
}

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6 saved=$7
  trap 'end_left "${pid:-}"' EXIT
  [ "$name" = objects ] && objects_run
  [ "$name" = passenger ] && passenger_run
  [ "$name" = intro ] && intro_run
  [ "$name" = parklists ] && parklists_run
  [ "$name" = hud ] && hud_run
  [ "$name" = goods ] && goods_run
  start_on_the_route_planning_map
  grep -qF "Load location worldmap_routeplanning.loc succeed" "$log" || fail "the route-planning map was not loaded"
  mapfile -t queries < <(label_queries)
  # shellcheck disable=SC2086
  shot_until label label_shown ${queries[*]}
  label_shown || fail "the label after the click on bkk ($(cat "$tmp/bkk")): ${A[0]} pixels of $AIRPORT_BACK, ${A[1]} of its text, the line's brightest ${A[2]} / ${A[3]} / ${A[4]}"
  cp "$tmp/shot.xwd" "$tmp/bkk.xwd"
  # shellcheck disable=SC2086
  shot_until dropped label_gone ${queries[*]}
  label_gone || fail "the label stays after the right click: ${A[0]} pixels of $AIRPORT_BACK"
  mapfile -t queries < <(list_queries)
  # shellcheck disable=SC2086
  shot_until list list_shown ${queries[*]}
  list_shown || fail "the airport list shows \"$(rows_seen)\" (info window ${A[24]}), not bkk selected and home among six rows"
  # shellcheck disable=SC2086
  shot_until asiaoff asia_off ${queries[*]}
  asia_off || fail "\"asia\" off: \"$(rows_seen)\", not four rows"
  # shellcheck disable=SC2086
  shot_until asiaon asia_on ${queries[*]}
  asia_on || fail "\"asia\" on again: \"$(rows_seen)\", not six rows"
  cp "$tmp/shot.xwd" "$tmp/home.xwd"
  # shellcheck disable=SC2086
  shot_until fra fra_chosen ${queries[*]}
  fra_chosen || fail "fra's row: \"$(rows_seen)\", not the third row selected"
  [ "${A[26]}" -ge 2000 ] || fail "no label for fra: ${A[26]} pixels of $AIRPORT_BACK"
  # fra's name, not the home's, in the label.
  changed=$("$E2E_PYTHON" - "$tmp/home.xwd" "$tmp/shot.xwd" $TEXTENTRY_RECT "$here" <<'PY'
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[7])
import xwd_image
_, _, before = xwd_image.read(sys.argv[1])
_, _, after = xwd_image.read(sys.argv[2])
x0, y0, x1, y1 = map(int, sys.argv[3:7])
print(sum(1 for y in range(y0, y1) for x in range(x0, x1)
          if max(abs(a - b) for a, b in zip(before(x, y), after(x, y))) >= 60))
PY
)
  [ "$changed" -ge 20 ] || fail "the label's name did not change for fra ($changed pixels)"
  # shellcheck disable=SC2086
  shot_until description description_shown ${queries[*]}
  description_shown || fail "the description tab shows ${A[25]} pixels of $DESCRIPTION_BACK"
  ended_cleanly "after the quit question's yes"
  [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
  exit 0
fi

window_test "$@"
saved_game "${4:-}"
xvfb_runs "$0" "routeplanning objects passenger intro parklists hud goods" "$saved"
echo "the route-planning map's airport label, guide, airport list and information window, a ground cell's information window, a queueing passenger's information window, the introduction's pages, the animal list, the trade shop and the inventory entry, the snack bar's goods and upgrades: ok"
