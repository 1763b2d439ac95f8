#!/usr/bin/env bash
# The main menu in the game's window on the OpenGL device, under Xvfb, driven by the input
# injector's scripts (tests/e2e/menu/*.steps) and judged on screenshots at the points the
# sample layouts give (data/init/menu, 800 x 600):
#   - no users: the backdrop, the six buttons with their captions, "continuegame" and "load"
#     faint with dimmed captions; "settings" hovered brighter and larger, then its tooltip,
#     held down grey; the window's close button asks the quit question (yes or no: nothing
#     to save) and Escape goes back to the menu; the settings window: opened from the menu
#     on the graphics tab, opaque, its captions centred, the menu's tooltips beneath it;
#     "Tooltip" switched off and "ok" saves tooltip=0; "Fullscreen" switched and "ok" asks
#     the restart question, Escape answers No and the game goes on; opened again, Escape
#     leaves config.ini as it was; "Yes" in the second quit question ends the program cleanly;
#   - a player with a saved game: both buttons enabled, "load" lists the game, Escape closes
#     the list, Up, Up highlights "exitgame", Enter shows the
#     credits' yellow headings and a key ends the program cleanly;
#   - free play: the new-game state over avatar.loc with the first preset avatar in view, the
#     screenshot key's file, Escape back to the menu, and "Yes" in the quit question;
#   - the gallery after a replay: the middle button's white caption between the disabled
#     page buttons' dimmed ones, the picture view's middle caption, "Yes" in the quit question.
#   menu.sh EXE DATA INJECTOR                     every run (each inside in_xvfb.sh)
#   menu.sh --run NAME EXE DATA INJECTOR TMP      one run
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# The layouts' rectangles in pixels of the 800 x 600 window: the main menu's six buttons
# (x 280, width 240, height 48, from y 150 every 60) and the load list's first row; the
# message boxes' three places are the helpers' (box_queries).
BUTTONS=(continuegame load freeplay campaign settings exitgame)
button_y() { echo $((150 + 60 * $1)); }
# Colours of the sample textures (tools/menugen): the backdrop, and a button's picture
# (translucent, alpha 176) over it.
BACKDROP="28 44 72"
BUTTON="48 112 176" BUTTON_ALPHA=176
TOOLTIP_BACK="118 74 35"
# The settings window's panel, opaque over the menu.
SETTINGS_BACK="42 58 78"
# The least sum of a white caption's brightest pixel.
CAPTION_WHITE=690

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
# Debug records off, as a player has them: each would show the game's warning box over the
# menu. A layout that does not load is still seen by its controls' "Gui problem" records.
SETTINGS=
MARKS=
# A run whose partner piece is not there yet: said, and counted apart from a pass.
skip() {
  echo "SKIP ($name): $*"
  exit 77
}

# The avatar creation's points, "x y" then "x y r g b" a line, as the level's master camera
# (data/levels/avatar.loc) sees them: the avatar's middle, 9 over the studio's origin, and three
# points of the studio with their colours (tools/scenegen/SceneBuilders.h's kStudio values):
# the floor before the mark, the mark before the avatar's feet (its radius 5) and the backdrop
# over the avatar's head. A colour is its paint times the standard shader's
# light: the level's ambient plus its diffuse times the sun's share on the face, as the level
# keeps its sun, each channel at most 255.
studio_points() {
  "$E2E_PYTHON" - "$here" "$data/levels/avatar.loc" "$here/../../tools/scenegen/SceneBuilders.h" <<'PY'
import math, re, sys
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, sys.argv[1])
from debug_camera import col, project, rot, saved_block, saved_point, stored_view
text = open(sys.argv[2], encoding="latin-1").read()
eye, turn, zoom = stored_view(saved_block(text, "master", "camera"))
ox, oy, oz = saved_point(saved_block(text, "studio", "scenery"), "translation")
# The sun as the level keeps it: its turn (its light travels along the turned x axis) and colours.
sun = dict(re.findall(r"<(\w+)\.f>([-+\d.eE]+)</\w+\.f>", re.search(r"<lightsystem>(.*?)</lightsystem>", text, re.S).group(1)))
towards = [-c for c in col(rot([float(sun["rotate_" + a]) for a in "xyz"]), 0)]
ambient = [float(sun["ambient_" + c]) for c in ("red", "green", "blue")]
diffuse = [float(sun["diffuse_" + c]) for c in ("red", "green", "blue")]
def lit(paint, normal):
    share = max(0.0, sum(a * b for a, b in zip(normal, towards)))
    return [min(255, round(p * 255 * min(1.0, a + d * share))) for p, a, d in zip(paint, ambient, diffuse)]
builders = open(sys.argv[3]).read()
def value(name):
    found = re.search(r"inline constexpr float %s(?:\[\d\])* = \{?([^;}]*)\}?;" % name, builders).group(1)
    numbers = [float(v.strip().rstrip("f")) for v in found.split(",")]
    return numbers if len(numbers) > 1 else numbers[0]
print("%.0f %.0f" % project([ox, oy, oz + 9], eye, turn, zoom))
for point, paint, normal in (([-8, -5, value("kStudioFloorTop")], value("kStudioFloorGrey"), (0, 0, 1)),
                             ([-3.5, 2, value("kStudioMarkTop")], value("kStudioMarkNavy"), (0, 0, 1)),
                             ([value("kStudioBack"), 0, 25], value("kStudioBackdropBlue"), (-1, 0, 0))):
    x, y = project([ox + point[0], oy + point[1], oz + point[2]], eye, turn, zoom)
    print("%.0f %.0f" % (x, y), *lit(paint, normal))
PY
}

# "a over b" with alpha a (0 .. 255), per channel.
over() {
  local -a f=($1) b=($2)
  echo $(((f[0] * $3 + b[0] * (255 - $3) + 127) / 255)) $(((f[1] * $3 + b[1] * (255 - $3) + 127) / 255)) \
    $(((f[2] * $3 + b[2] * (255 - $3) + 127) / 255))
}

# Waits for the injector's mark, shoots, and lets the script go on.
shot_at() {
  at_mark "$1"
  shot
  touch "$tmp/$1.shot"
}
white_first() { [ "$(sum "${A[0]}")" -ge "$CAPTION_WHITE" ]; }
white_third() { [ "$(sum "${A[2]}")" -ge "$CAPTION_WHITE" ]; }
box_shown() { near "${A[0]}" "$BOX_BUTTON" 24; }
backdrop_shown() { near "${A[0]}" "$BACKDROP" 8; }
restart_box() { near "${A[0]}" "$BOX_BUTTON" 24 && near "${A[1]}" "$BOX_BUTTON" 24; }
# Waits for the program's end: exit code 0 and a finished shutdown.
ended() {
  ended_cleanly "$1"
  grep -qF 'COMMENT: "Shutdown finished"' "$log" || fail "shutdown did not finish $1"
}

# A menu button's picture at its left inside, and its caption's rectangle.
button_probe() { echo p 300 $(($(button_y "$1") + 24)); }
caption_rect() { local y; y=$(button_y "$1"); echo b 300 $((y + 4)) 500 $((y + 44)); }
enabled_colour() { over "$BUTTON" "$BACKDROP" "$BUTTON_ALPHA"; }
# The six buttons, each "enabled" (the picture over the backdrop) or "faint" (nearer the
# backdrop than that), with its caption: white text under the translucent picture.
check_buttons() {
  local queries=() i got caption
  for i in 0 1 2 3 4 5; do queries+=($(button_probe "$i") $(caption_rect "$i")); done
  ask "${queries[@]}"
  for i in 0 1 2 3 4 5; do
    got=${A[$((2 * i))]} caption=${A[$((2 * i + 1))]}
    case $1 in
      saved) want=enabled ;;
      *) case ${BUTTONS[$i]} in continuegame | load) want=faint ;; *) want=enabled ;; esac ;;
    esac
    if [ "$want" = enabled ]; then
      near "$got" "$(enabled_colour)" 12 || fail "\"${BUTTONS[$i]}\" is $got, not $(enabled_colour)"
    else
      [ "$(distance "$got" "$BACKDROP")" -lt "$(distance "$got" "$(enabled_colour)")" ] ||
        fail "\"${BUTTONS[$i]}\" is $got, not faint"
    fi
    # The caption over the picture: white on an enabled button, dimmed with a disabled one
    # yet still there.
    if [ "$want" = enabled ]; then
      [ "$(sum "$caption")" -ge "$CAPTION_WHITE" ] || fail "the caption of \"${BUTTONS[$i]}\" is $caption, not white"
    else
      [ "$(sum "$caption")" -gt $(($(sum "$got") + 60)) ] ||
        fail "no caption on \"${BUTTONS[$i]}\" (brightest $caption)"
      [ "$(sum "$caption")" -lt $((CAPTION_WHITE - 150)) ] ||
        fail "the caption of the disabled \"${BUTTONS[$i]}\" is $caption, not dimmer than an enabled one"
    fi
  done
}

# A caption centred in its rectangle X0 Y0 X1 Y1 (inside its frame): white text in both
# halves. WHAT names it.
centred_caption() {
  local middle=$((($2 + $4) / 2))
  ask f "$2" "$3" "$middle" "$5" 255 255 255 60 f "$middle" "$3" "$4" "$5" 255 255 255 60
  [ "${A[0]}" -gt 3 ] && [ "${A[1]}" -gt 3 ] || fail "$1 is not centred (white pixels left ${A[0]}, right ${A[1]})"
}

start() {
  launch_steps "$here/menu/$name.steps"
  wait_for 1200 "the main menu state" logged "Perform state change to state mainmenu succeed"
  logged '"Renderer device: OpenGL"' || fail "the window does not use the OpenGL device"
  # The menu's records in their order.
  local previous=0 record line
  for record in "Init Usermanager." "Init GUI." "Opening Mainmenu GUI" "Opend all Mainmenu GUI"; do
    line=$(grep -nF "COMMENT: \"$record\"" "$log" | head -n 1 | cut -d: -f1 || true)
    [ -n "$line" ] || skip "no record \"$record\": the main menu is not opened by its state yet"
    [ "$line" -gt "$previous" ] || fail "\"$record\" out of order"
    previous=$line
  done
  touch "$tmp/go"
}

check_clean_logs() {
  ! grep -qF "Gui problem" "$logs"/*.log || fail "a \"Gui problem\" record: $(grep -hF "Gui problem" "$logs"/*.log | head -n 3)"
  ! grep -qF "Could not load gui layer" "$logs"/*.log || fail "a layout did not load"
  ! grep -qF "Init GUISETTINGS failed!" "$logs"/*.log || fail "the settings window did not load"
}

# --- one run inside Xvfb --------------------------------------------------------------
if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6
  trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true' EXIT
  case $name in
  nousers)
    start
    check_clean_logs
    shot_at still
    check_buttons nousers
    ask p 100 300 $(button_probe 4)
    near "${A[0]}" "$BACKDROP" 8 || fail "the backdrop is ${A[0]}, not $BACKDROP"
    normal=${A[1]}
    # Hovered: brighter, and its picture 1.1 times as large (12 pixels past each side).
    shot_at hovered
    ask $(button_probe 4) p 274 $(($(button_y 4) + 24))
    [ "$(sum "${A[0]}")" -gt $(($(sum "$normal") + 10)) ] ||
      fail "\"settings\" under the mouse is ${A[0]}, not brighter than $normal"
    near "${A[1]}" "$BACKDROP" 8 && fail "\"settings\" under the mouse did not grow (${A[1]} at x 274)"
    # The tooltip below and right of the pointer, in the game's colours.
    shot_at tooltip
    ask f 410 430 620 470 $TOOLTIP_BACK 12 f 410 430 620 470 255 242 76 40
    [ "${A[0]}" -gt 20 ] || fail "no tooltip background near the pointer"
    [ "${A[1]}" -gt 3 ] || fail "no tooltip text near the pointer"
    # Held down: grey, about half the picture's colour.
    shot_at pressed
    ask $(button_probe 4)
    half=$(over "$BUTTON" "0 0 0" 128)
    want=$(over "$half" "$BACKDROP" "$BUTTON_ALPHA")
    near "${A[0]}" "$want" 12 || fail "\"settings\" held down is ${A[0]}, not the grey $want"
    # The quit question at the menu, where there is no game to save: "Yes" and "No" labelled
    # in the box's first and third places, nothing in the second.
    quit_box() {
      # shellcheck disable=SC2046
      ask $(box_queries)
      two_button_box "the quit box at the menu"
    }
    shot_until quitbox box_shown p 224 375
    quit_box
    shot_until escaped backdrop_shown p 224 375
    kill -0 "$pid" 2>/dev/null || fail "the program ended after Escape"
    ask p 224 375
    near "${A[0]}" "$BACKDROP" 8 || fail "the quit box is still there after Escape (${A[0]})"
    # The settings window from the menu.
    config=$HOME/Documents/Skyroute/Settings/config.ini
    # Open: the panel opaque over the menu, also where the menu's "exitgame" caption lies
    # beneath it, the graphics tab brighter and bluer than the audio tab beside it, the
    # tabs' and "ok"'s captions centred on them.
    shot_at opened
    ask p 150 500 p 400 474 p 290 112 p 140 112
    near "${A[0]}" "$SETTINGS_BACK" 16 || fail "the settings window's back is ${A[0]}, not $SETTINGS_BACK"
    near "${A[1]}" "$SETTINGS_BACK" 16 || fail "the menu shows through the settings window (${A[1]})"
    graphics=(${A[2]}) audio=(${A[3]})
    [ "${graphics[2]}" -gt $((audio[2] + 15)) ] ||
      fail "the graphics tab (${A[2]}) is not the chosen one (audio ${A[3]})"
    centred_caption "the audio tab's caption" 112 114 256 138
    centred_caption "the interface tab's caption" 462 114 610 138
    centred_caption "the caption of \"ok\"" 430 498 522 522
    # The mouse rests where the disabled "continuegame" lies beneath the window: no tooltip
    # of the menu shows over the window.
    shot_at covered
    ask f 400 190 700 240 $TOOLTIP_BACK 12
    [ "${A[0]}" -le 5 ] || fail "a tooltip of the menu shows over the settings window (${A[0]} pixels)"
    shot_at tooltipoff
    shot_at saved
    grep -qx $'tooltip=0\r' "$config" || fail "\"ok\" did not save tooltip=0: $(grep -i tooltip "$config" || true)"
    # The restart question: the box's first and third buttons, the second hidden.
    shot_until restartbox restart_box p 224 375 p 480 375
    ask p 224 375 p 480 375
    near "${A[0]}" "$BOX_BUTTON" 24 || fail "no \"Yes\" in the restart question (${A[0]})"
    near "${A[1]}" "$BOX_BUTTON" 24 || fail "no \"No\" in the restart question (${A[1]})"
    shot_at answered
    kill -0 "$pid" 2>/dev/null || fail "the program ended after No"
    grep -qx $'fullscreen=1\r' "$config" || fail "\"ok\" did not save fullscreen=1"
    ! grep -qF "Shutdown finished" "$log" || fail "No restarted the program"
    cp "$config" "$tmp/config.before"
    shot_at reopened
    shot_until closed backdrop_shown p 150 500
    cmp -s "$config" "$tmp/config.before" || fail "Escape changed config.ini"
    ask p 150 500
    near "${A[0]}" "$BACKDROP" 8 || fail "the settings window is still there after Escape (${A[0]})"
    shot_until quitbox2 box_shown p 224 375
    quit_box
    ended "after \"Yes\" in the quit box"
    ;;
  saved)
    # The user "default" (id 1), whom the main menu makes current, with a saved game and its
    # name as the last saved one.
    save=$tmp/home/Documents/Skyroute/Save
    mkdir -p "$save/default"
    printf '<user/>\r\n' >"$save/default-1.usr"
    printf 'lastsave=first\r\n' >"$save/default/lastsavedfile.ini"
    printf 'saved game\r\n' >"$save/default/first.qv2"
    start
    check_clean_logs
    shot_at still
    check_buttons saved
    # The load dialog lists the game (white text in the list's first row); Escape closes it.
    shot_at loadlist
    ask b 180 194 400 220
    [ "$(sum "${A[0]}")" -gt 600 ] || fail "the load list shows no game"
    shot_at loadclosed
    ask p 100 300
    near "${A[0]}" "$BACKDROP" 8 || fail "the load dialog is still there (${A[0]})"
    # Up, Up: "exitgame" has the focus and looks as under the mouse.
    shot_at upup
    ask p 274 $(($(button_y 5) + 24))
    near "${A[0]}" "$BACKDROP" 8 && fail "\"exitgame\" is not highlighted after Up, Up (${A[0]} at x 274)"
    # Enter: the credits, whose headings fade in and out in yellow.
    found=
    for _ in $(seq 1 160); do
      shot
      ask f 100 180 700 260 217 217 0 40
      [ "${A[0]}" -gt 20 ] && found=1 && break
      sleep 0.25
    done
    [ -n "$found" ] || fail "no yellow heading of the credits"
    touch "$tmp/credits.seen"
    ended "after a key on the credits"
    ;;
  freeplay)
    # "freeplay" leads into the new-game state: avatar.loc (its master camera beside the
    # studio's mark at the origin, where the entrance is) with the first preset avatar, a figure
    # 18 tall, standing on the mark.
    start
    check_clean_logs
    shot_at still
    shot_at avatar
    in_order "Perform state change to state newgame" "Load location avatar.loc succeed" \
             "Perform state change to state newgame succeed"
    # The figure's middle, 9 over the entrance, as the camera projects it, against the studio
    # beside it on the same row; and the studio where the level puts it: 5 x 5 pixels of its
    # floor, of the mark before the avatar's feet and of the backdrop over its head, each its
    # paint (tools/scenegen's kStudio colours) lit by the sun as the standard shader lights it.
    mapfile -t S < <(studio_points)
    [ "${#S[@]}" -eq 4 ] || fail "the studio's points could not be projected"
    read -r ax ay <<<"${S[0]}"
    queries=(p "$ax" "$ay" p 100 "$ay")
    for i in 1 2 3; do
      read -r x y r g b <<<"${S[$i]}"
      queries+=(f $((x - 2)) $((y - 2)) $((x + 3)) $((y + 3)) "$r" "$g" "$b" 10)
    done
    ask "${queries[@]}"
    [ "$(distance "${A[0]}" "${A[1]}")" -ge 40 ] ||
      fail "no avatar at ($ax, $ay): ${A[0]}, the studio beside it ${A[1]}"
    [ "${A[2]}" -ge 18 ] && [ "${A[3]}" -ge 18 ] && [ "${A[4]}" -ge 18 ] ||
      fail "the studio's floor, mark and backdrop not where the level puts them (${S[*]}): ${A[2]}, ${A[3]} and ${A[4]} of 25"
    # The screenshot key: "<window>_yyyyMMdd_hhmmss" in Screenshots, its middle as on screen.
    shot_at screenshot
    shots=$HOME/Documents/Skyroute/Screenshots
    file=$(ls "$shots" 2>/dev/null | grep -E '^Skyroute_[0-9]{8}_[0-9]{6}\.png$' | head -n 1 || true)
    [ -n "$file" ] || fail "no screenshot \"Application_yyyyMMdd_hhmmss.png\" in $shots"
    middle=$("$E2E_PYTHON" - "$shots/$file" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
pos, idat, width, height, colour = 8, b"", 0, 0, 2
while pos < len(data):
    size, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + size]
    if kind == b"IHDR":
        width, height, _, colour = struct.unpack(">IIBB", body[:10])
    elif kind == b"IDAT":
        idat += body
    pos += 12 + size
n = 4 if colour == 6 else 3
raw, rows, prev = zlib.decompress(idat), [], bytearray(width * n)
for y in range(height):
    f, line = raw[y * (width * n + 1)], bytearray(raw[y * (width * n + 1) + 1:(y + 1) * (width * n + 1)])
    for i in range(len(line)):
        a = line[i - n] if i >= n else 0
        b, c = prev[i], prev[i - n] if i >= n else 0
        p = a + b - c
        pred = [0, a, b, (a + b) // 2, a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else b if abs(p - b) <= abs(p - c) else c][f]
        line[i] = (line[i] + pred) & 255
    rows.append(line)
    prev = line
px = rows[height // 2][(width // 2) * n:(width // 2) * n + 3]
print(*px)
PY
    )
    ask p 400 300
    near "$middle" "${A[0]}" 8 || fail "the screenshot's middle is $middle, the window's ${A[0]}"
    # Escape goes back to the main menu (the avatar creation's "back").
    shot_at back
    grep -qF "Perform state change to state mainmenu succeed" <(sed -n "${last_line},\$p" "$log") ||
      fail "Escape did not lead back to the main menu"
    shot_until quitbox box_shown p 224 375
    ended "after \"Yes\" in the quit box"
    ;;
  gallery)
    # The start state "replay" without a replay file goes back to the menu, which opens the
    # gallery; one screenshot is there.
    copy_data
    sed -i 's/^startstate = .*/startstate = replay/' "$tmp/data/skyroute.def"
    grep -q "^startstate = replay" "$tmp/data/skyroute.def" || fail "no start state to replace"
    shots=$tmp/home/Documents/Skyroute/Screenshots
    mkdir -p "$shots"
    "$E2E_PYTHON" - "$shots/Skyroute_20240101_120000.png" <<'PY'
import struct, sys, zlib
w, h = 64, 48
rows = b"".join(b"\0" + bytes([200, 120, 40]) * w for _ in range(h))
chunk = lambda kind, body: struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
open(sys.argv[1], "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                              + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
PY
    start
    check_clean_logs
    # One page: "previous" and "next" disabled with dimmed captions, "exitgallery" (the
    # middle one) enabled with its white caption; each page button's picture left of its
    # caption, and the insides of the three buttons.
    shot_until gallery white_third p 139 540 b 136 531 232 549 b 352 531 448 549 p 571 540 b 568 531 664 549
    [ "$(sum "${A[2]}")" -ge "$CAPTION_WHITE" ] || fail "the gallery's middle button has no white caption (${A[2]})"
    for i in 0 3; do
      caption=${A[$((i + 1))]}
      [ "$(sum "$caption")" -gt $(($(sum "${A[$i]}") + 60)) ] || fail "a gallery page button has no caption ($caption)"
      [ "$(sum "$caption")" -lt $((CAPTION_WHITE - 150)) ] || fail "a disabled page button's caption is not dimmed ($caption)"
    done
    # The view: "deletepicture", its middle button, with its white caption.
    shot_until view white_first b 352 519 448 537
    [ "$(sum "${A[0]}")" -ge "$CAPTION_WHITE" ] ||
      fail "the picture view's middle button has no white caption (${A[0]})"
    shot_until quitbox box_shown p 224 375
    ended "after \"Yes\" in the quit box"
    ;;
  esac
  exit 0
fi

window_test "$@"
xvfb_runs "$0" "nousers saved freeplay gallery"
if [ -n "$skipped" ]; then
  echo "main menu in the window: skipped runs:$skipped"
else
  echo "main menu in the window: buttons, hover, tooltip, press, quit question, load list, credits, settings," \
    "free play's avatar scene, gallery: ok"
fi
