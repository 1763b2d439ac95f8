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
# Run "shop" (tests/e2e/walk/shop.steps): savegame.sh's saved free game continued on the test
# level in the outdoor state, whose walker (the first player's avatar there) stands at the start
# of its way in the run's copy, turned to the souvenir seller: facing it slides "talk" (its
# pink) into the command panel's fifth slot; "talk" opens the shop: its board, and the model
# airliner's silver in the first of two item cells (the globe waits for a higher quest level)
# once the cells have faded in; a click on it shows the gold selection frame, its name and its
# price; "buy" leaves the pennant's cell alone; "closeshopping" brings the orange
# "openshopping" in, whose click brings the shop back. F3 saves "shopped": the avatar's
# inventory list holds a souvenir\modelplane (paid from the level's deposit of 100,000).
# SIGTERM ends it with exit code 0 and an empty error log.
# A temporary HOME, autosave off, developer mode (the pause key). The save reader comes as
# SKYROUTE_SAVE_READER.
#   walk.sh [--only "NAME..."] EXE DATA INJECTOR [SAVED]   the runs, "walk" and "shop" by
#                                      default (each inside its own in_xvfb.sh); "shop" needs
#                                      SAVED, savegame.sh's results folder (its RESULTS argument)
#   walk.sh --run NAME EXE DATA INJECTOR TMP [SAVED]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
# Its scenes without grass and shadows (e2e_helpers.sh).
SETTINGS=$PLAIN_SETTINGS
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
import re, sys
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, sys.argv[1])
from debug_camera import init_vector, outline, project, saved_block, saved_point, stored_view
camera = saved_block(open(sys.argv[2], encoding="latin-1").read(), "hall", "camera")
eye, turn, zoom = stored_view(camera)
ground = saved_point(camera, "translation")
x, y, z = ground[0] + float(sys.argv[4]), ground[1] + float(sys.argv[5]), ground[2]
size = init_vector(sys.argv[3], "/user/default.ini", "size")
# The figure's coat sleeves reach 0.21 of its height from its middle (tools/scenegen's people),
# further than its collision size: the outline holds the figure as drawn.
scale = float(re.search(r"^graphicscale\s*=\s*([-\d.]+)", open(sys.argv[3] + "/user/default.ini").read(), re.M).group(1))
r, height = max(max(size[0], size[1]) / 2, 0.21 * scale), size[2]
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

# The shop's colours (tools/menugen) and places in the 800 x 600 window (data/init/menu).
TALK="208 64 160"
SHOP_BACK="28 42 68"
PLANE="192 200 208"
FRAME="224 176 48"
OPEN_SHOPPING="224 160 32"
TALK_SLOT="532 558"
BUY="328 324"
CLOSE_SHOPPING="312 429"
OPEN_SHOPPING_AT="744 258"
# An empty part of the board below the cells, the two first cells, the first one's frame, the
# item name and the price.
BOARD_RECT="160 240 270 330"
CELL1_RECT="34 158 86 208"
CELL2_RECT="94 158 146 208"
FRAME_RECT="30 154 90 212"
NAME_RECT="32 348 272 366"
PRICE_RECT="304 276 368 294"
OPEN_RECT="726 244 762 272"

shop_queries() {
  echo f $TALK_SLOT $((${TALK_SLOT% *} + 1)) $((${TALK_SLOT#* } + 1)) $TALK 24
  echo f $BOARD_RECT $SHOP_BACK 12 f $CELL1_RECT $PLANE 16 f $FRAME_RECT $FRAME 24 f $CELL2_RECT $SHOP_BACK 12
  echo b $NAME_RECT b $PRICE_RECT f $OPEN_RECT $OPEN_SHOPPING 16
}
talk_shown() { [ "${A[0]}" -ge 1 ]; }
board_shown() { [ "${A[1]}" -ge 8000 ]; }
# The board with the model airliner's icon in the first cell and the second cell filled.
offer_shown() { board_shown && [ "${A[2]}" -ge 100 ] && [ "${A[4]}" -lt 500 ]; }
bright() { [ "$(sum "$1")" -ge 600 ]; }
plane_chosen() { offer_shown && [ "${A[3]}" -ge 150 ] && bright "${A[5]}" && bright "${A[6]}"; }
# One cell left, not the airliner's: the second cell shows the board.
plane_bought() { board_shown && [ "${A[2]}" -lt 20 ] && [ "${A[4]}" -ge 2000 ]; }
minimised() { ! board_shown && [ "${A[7]}" -ge 400 ]; }
reopened() { board_shown && [ "${A[7]}" -lt 40 ]; }

shop_run() {
  MARKS='level|Perform state change to state outdoor succeed'
  mkdir -p "$tmp/home/Documents/Skyroute"
  cp -r "$saved/Save" "$tmp/home/Documents/Skyroute/"
  start_in outdoor perftest
  # The level's walker, the first player's avatar there (the command panel's), stands at the
  # start of its way turned to the seller, within its reach: (110, 40) from (150, 60) is the
  # heading 2.678 (x grows with the cosine of its negative).
  "$E2E_PYTHON" - "$tmp/data/levels/perftest.loc" <<'PY' || fail "no walker to turn in the level's copy"
import re, sys
path = sys.argv[1]
text = open(path, encoding="latin-1").read()
start = text.index("<name.st>walker</name.st>")
end = text.index("<name.st>", start + 1)
walker = re.sub(r"(<rotation>\s*<x.f>[^<]*</x.f>\s*<y.f>[^<]*</y.f>\s*<z.f>)[^<]*<", r"\g<1>2.677945<", text[start:end])
# Off its way and standing, as at the way's end (state 2).
walker = re.sub(r"<wayid.ul>201</wayid.ul>", "<wayid.ul>0</wayid.ul>", walker)
walker = re.sub(r"<(aistate|aistatetarget).l>1<", r"<\1.l>2<", walker)
open(path, "w", encoding="latin-1").write(text[:start] + walker + text[end:])
PY
  CLICKS_MAX=5
  start_steps "$here/walk/shop.steps"
  at_mark level
  # shellcheck disable=SC2046
  shoot_for 600 talk_shown $(shop_queries) || fail "facing the seller slot 5 shows no \"talk\""
  click_at "$TALK_SLOT"
  # shellcheck disable=SC2046
  shoot_for 100 offer_shown $(shop_queries) ||
    fail "\"talk\" opened no shop of two cells, the airliner first: ${A[*]:1:4}"
  click_at "$(box_middle $CELL1_RECT)"
  # shellcheck disable=SC2046
  shoot_for 50 plane_chosen $(shop_queries) ||
    fail "the airliner's click shows ${A[3]} pixels of its frame, its name ${A[5]} and its price ${A[6]}"
  click_at "$BUY"
  # shellcheck disable=SC2046
  shoot_for 50 plane_bought $(shop_queries) || fail "after \"buy\" the cells show ${A[2]} airliner and ${A[4]} board pixels"
  click_at "$CLOSE_SHOPPING"
  # shellcheck disable=SC2046
  shoot_for 50 minimised $(shop_queries) || fail "\"closeshopping\" leaves the board (${A[1]}) and ${A[7]} pixels of \"openshopping\""
  click_at "$OPEN_SHOPPING_AT"
  # shellcheck disable=SC2046
  shoot_for 50 reopened $(shop_queries) || fail "\"openshopping\" did not bring the shop back: ${A[1]} ${A[7]}"
  touch "$tmp/ready"
  local saves=$HOME/Documents/Skyroute/Save/default
  at_file "$saves/lastsavedfile.ini" "lastsave=shopped"
  "$SKYROUTE_SAVE_READER" "$saves/shopped.qv2" >"$tmp/shopped.objects" || fail "the save reader cannot read shopped.qv2"
  touch "$tmp/saved"
  local avatar plane
  avatar=$(grep -m 1 '^object 0 ' "$tmp/shopped.objects") || fail "shopped.qv2 holds no avatar"
  plane=$(grep -m 1 -F ' souvenir\modelplane ' "$tmp/shopped.objects") || fail "shopped.qv2 holds no model airliner"
  plane=$(grep -oE ' id=[0-9]+' <<<"$plane" | cut -d= -f2)
  tr ',' '\n' <<<"$(grep -oE ' inventorylist=[^ ]*' <<<"$avatar" | cut -d= -f2)" | grep -qx -- "$plane" ||
    fail "the model airliner $plane is not in the avatar's inventory: $avatar"
  terminated_cleanly
  [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
  exit 0
}
# The middle "x y" of the rectangle X0 Y0 X1 Y1.
box_middle() { echo $((($1 + $3) / 2)) $((($2 + $4) / 2)); }

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6 saved=${7:-}
  trap 'end_left "${pid:-}"' EXIT
  [ -x "${SKYROUTE_SAVE_READER:-}" ] || fail "no save reader (SKYROUTE_SAVE_READER)"
  [ "$name" = shop ] && shop_run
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

runs="walk shop"
if [ "${1:-}" = "--only" ]; then
  runs=$2
  shift 2
fi
window_test "$@"
saved=
if [[ " $runs " == *" shop "* ]]; then
  saved_game "${4:-}"
fi
xvfb_runs "$0" "$runs" ${saved:+"$saved"}
echo "$runs: a click on the public airport's floor walks the player's avatar there, the wheel brings the view down to eye level and the save holds the avatar's place; the test level's souvenir seller's talk opens the shop, whose model airliner is bought, saved and the shop minimised and reopened: ok"
