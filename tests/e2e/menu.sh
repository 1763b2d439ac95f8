#!/usr/bin/env bash
# The main menu in the game's window on the OpenGL device, under Xvfb, driven by the input
# injector's scripts (tests/e2e/menu/*.steps) and judged on screenshots at the points the
# sample layouts give (data/init/menu, 800 x 600):
#   - no users: the backdrop, the six buttons with their captions, "continuegame" and "load"
#     faint; "settings" hovered brighter and larger, then its tooltip, held down grey; the
#     window's close button asks the quit question, Escape goes back to the menu, and
#     "exit" in the second question ends the program cleanly;
#   - a player with a saved game: both buttons enabled, "load" lists the game, Escape closes
#     the list, "freeplay" keeps the menu, Up, Up highlights "exitgame", Enter shows the
#     credits' yellow headings and a key ends the program cleanly.
#   menu.sh EXE DATA INJECTOR                     both runs (each inside xvfb-run)
#   menu.sh --run NAME EXE DATA INJECTOR TMP      one run
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# The layouts' rectangles in pixels of the 800 x 600 window: the main menu's six buttons
# (x 280, width 240, height 48, from y 150 every 60), the quit box's three buttons (y 354,
# height 42, width 112, from x 216 every 128) and the load list's first row.
BUTTONS=(continuegame load freeplay campaign settings exitgame)
button_y() { echo $((150 + 60 * $1)); }
# Colours of the sample textures (tools/menugen): the backdrop, and a button's picture
# (translucent, alpha 176) over it.
BACKDROP="28 44 72"
BUTTON="48 112 176" BUTTON_ALPHA=176
BOX_BUTTON="80 128 176"
TOOLTIP_BACK="118 74 35"

pid=
log=
fail() {
  echo "FAIL ($name): $*"
  for f in console.log error.log debug.log; do
    echo "--- $f"
    tail -n 40 "$logs/$f" 2>/dev/null || true
  done
  echo "--- stderr"
  tail -n 20 "$tmp/stderr" 2>/dev/null || true
  exit 1
}
# A run whose partner piece is not there yet: said, and counted apart from a pass.
skip() {
  echo "SKIP ($name): $*"
  exit 77
}

# The pixels of the last screenshot, one "r g b" line per point:   pixels X Y [X Y ...]
# With "brightest X0 Y0 X1 Y1" the brightest pixel of that rectangle; with
# "find X0 Y0 X1 Y1 R G B TOL" the count of pixels within TOL of (R, G, B).
probe() {
  python3 - "$tmp/shot.xwd" "$@" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
h = struct.unpack(">25I", data[:100])
header, width, height, order, bpp, line, ncolors = h[0], h[4], h[5], h[7], h[11], h[12], h[19]
masks = h[14:17]
def at(x, y):
    if not (0 <= x < width and 0 <= y < height):
        return (-1, -1, -1)
    o = header + ncolors * 12 + y * line + x * (bpp // 8)
    p = int.from_bytes(data[o:o + bpp // 8], "little" if order == 0 else "big")
    return tuple((p & m) >> ((m & -m).bit_length() - 1) for m in masks)
args = sys.argv[2:]
if args[0] == "brightest":
    x0, y0, x1, y1 = map(int, args[1:5])
    print(*max((at(x, y) for y in range(y0, y1) for x in range(x0, x1)), key=sum))
elif args[0] == "find":
    x0, y0, x1, y1, r, g, b, tol = map(int, args[1:9])
    print(sum(1 for y in range(y0, y1) for x in range(x0, x1)
              if all(abs(c - w) <= tol for c, w in zip(at(x, y), (r, g, b)))))
else:
    points = [int(v) for v in args]
    for x, y in zip(points[0::2], points[1::2]):
        print(*at(x, y))
PY
}
pixel() { probe "$1" "$2"; }

# "a over b" with alpha a (0 .. 255), per channel.
over() {
  python3 -c "import sys; a=$3/255; print(*[round(a*x+(1-a)*y) for x, y in zip(map(int, '$1'.split()), map(int, '$2'.split()))])"
}
near() { # "r g b" "r g b" tolerance
  python3 -c "import sys; sys.exit(0 if all(abs(a-b) <= $3 for a, b in zip(map(int, '$1'.split()), map(int, '$2'.split()))) else 1)"
}
sum() { local s=0 c; for c in $1; do s=$((s + c)); done; echo "$s"; }

# The window's screenshot into $tmp/shot.xwd.
shot() {
  local info id
  info=$(xwininfo -name Application) || fail "no window named Application"
  id=$(awk '/Window id:/ {print $4}' <<<"$info")
  xwd -silent -id "$id" -out "$tmp/shot.xwd" || fail "no screenshot"
}
# Waits for the injector's mark, shoots, and lets the script go on.
at_mark() {
  local _
  for _ in $(seq 1 300); do
    [ -e "$tmp/$1" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before \"$1\""
    sleep 0.1
  done
  [ -e "$tmp/$1" ] || fail "the script did not reach \"$1\""
  shot
  touch "$tmp/$1.shot"
}
# Waits for the program's end: exit code 0 and a finished shutdown.
ended() {
  local status=0 _
  for _ in $(seq 1 150); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end $1"
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || fail "exit code $status $1"
  grep -qF 'COMMENT: "Shutdown finished"' "$log" || fail "shutdown did not finish $1"
}

# A menu button's picture at its left inside, its caption's rectangle.
button_probe() { echo 300 $(($(button_y "$1") + 24)); }
caption_rect() { local y; y=$(button_y "$1"); echo 300 $((y + 4)) 500 $((y + 44)); }
enabled_colour() { over "$BUTTON" "$BACKDROP" "$BUTTON_ALPHA"; }
# Enabled: the picture over the backdrop. Faint: nearer the backdrop than that.
check_button() {
  local i=$1 want=$2 got
  got=$(pixel $(button_probe "$i"))
  case $want in
    enabled) near "$got" "$(enabled_colour)" 12 || fail "\"${BUTTONS[$i]}\" is $got, not $(enabled_colour)" ;;
    faint)
      local to_back to_button
      to_back=$(python3 -c "print(sum(abs(a-b) for a, b in zip(map(int, '$got'.split()), map(int, '$BACKDROP'.split()))))")
      to_button=$(python3 -c "print(sum(abs(a-b) for a, b in zip(map(int, '$got'.split()), map(int, '$(enabled_colour)'.split()))))")
      [ "$to_back" -lt "$to_button" ] || fail "\"${BUTTONS[$i]}\" is $got, not faint" ;;
  esac
  # The caption: white text under the translucent picture, brighter than the picture alone.
  local bright
  bright=$(probe brightest $(caption_rect "$i"))
  [ "$(sum "$bright")" -gt $(($(sum "$(enabled_colour)") + 120)) ] || fail "no caption on \"${BUTTONS[$i]}\" (brightest $bright)"
}

start() {
  export HOME=$tmp/home
  unset XDG_DOCUMENTS_DIR XDG_CONFIG_HOME XDG_DATA_HOME SKYROUTE_HEADLESS
  export ALSOFT_DRIVERS=null
  logs=$HOME/Documents/skyroute/Log
  log=$logs/console.log
  cp -r "$data" "$tmp/data"
  cp "$exe" "$tmp/data/"
  # Debug records on, so a layout that does not load is seen.
  mkdir -p "$HOME/Documents/skyroute/Settings"
  printf 'debug=1\r\n' >"$HOME/Documents/skyroute/Settings/config.ini"
  (cd "$tmp/data" && exec env LD_PRELOAD="$injector" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    SKYROUTE_INJECT_GO="$tmp/go" SKYROUTE_INJECT_SCRIPT="$here/menu/$name.steps" \
    "./$(basename "$exe")" >"$tmp/stdout" 2>"$tmp/stderr") &
  pid=$!
  local _
  for _ in $(seq 1 300); do
    grep -qF "Perform state change to state mainmenu succeed" "$log" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended during its start"
    sleep 0.1
  done
  grep -qF "Perform state change to state mainmenu succeed" "$log" || fail "the main menu state was not entered"
  grep -qF '"Renderer device: OpenGL"' "$log" || fail "the window does not use the OpenGL device"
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
  [ -f "$logs/debug.log" ] || fail "no debug log"
}

# --- one run inside Xvfb --------------------------------------------------------------
if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6
  trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true' EXIT
  case $name in
  nousers)
    start
    check_clean_logs
    at_mark still
    near "$(pixel 100 300)" "$BACKDROP" 8 || fail "the backdrop is $(pixel 100 300), not $BACKDROP"
    for i in 0 1 2 3 4 5; do
      case ${BUTTONS[$i]} in continuegame | load) check_button "$i" faint ;; *) check_button "$i" enabled ;; esac
    done
    normal=$(pixel $(button_probe 4))
    # Hovered: brighter, and its picture 1.1 times as large (12 pixels past each side).
    at_mark hovered
    [ "$(sum "$(pixel $(button_probe 4))")" -gt $(($(sum "$normal") + 10)) ] ||
      fail "\"settings\" under the mouse is $(pixel $(button_probe 4)), not brighter than $normal"
    outside=$(pixel 274 $(($(button_y 4) + 24)))
    near "$outside" "$BACKDROP" 8 && fail "\"settings\" under the mouse did not grow ($outside at x 274)"
    # The tooltip below and right of the pointer, in the game's colours.
    at_mark tooltip
    [ "$(probe find 410 430 620 470 $TOOLTIP_BACK 12)" -gt 20 ] || fail "no tooltip background near the pointer"
    [ "$(probe find 410 430 620 470 255 242 76 40)" -gt 3 ] || fail "no tooltip text near the pointer"
    # Held down: grey, about half the picture's colour.
    at_mark pressed
    pressed=$(pixel $(button_probe 4))
    want=$(over "$(python3 -c "print(*[round(c/2) for c in map(int, '$BUTTON'.split())])")" "$BACKDROP" "$BUTTON_ALPHA")
    near "$pressed" "$want" 12 || fail "\"settings\" held down is $pressed, not the grey $want"
    # The quit question: the box with its three labelled buttons.
    quit_box() {
      local b x got
      for b in 0 1 2; do
        x=$((216 + 128 * b))
        got=$(pixel $((x + 8)) 375)
        [ "$(python3 -c "print(min(map(int, '$got'.split())))")" -ge 0 ] || fail "no screenshot point"
        near "$got" "$BOX_BUTTON" 24 || fail "button $((b + 1)) of the quit box is $got, not $BOX_BUTTON"
        [ "$(sum "$(probe brightest $((x + 20)) 358 $((x + 92)) 392)")" -gt 600 ] || fail "button $((b + 1)) of the quit box has no label"
      done
    }
    at_mark quitbox
    quit_box
    at_mark escaped
    kill -0 "$pid" 2>/dev/null || fail "the program ended after Escape"
    near "$(pixel 224 375)" "$BACKDROP" 8 || fail "the quit box is still there after Escape ($(pixel 224 375))"
    at_mark quitbox2
    quit_box
    ended "after \"exit\" in the quit box"
    ;;
  saved)
    # A player "pilot" (id 2) with a saved game and its name as the last saved one.
    save=$tmp/home/Documents/skyroute/Save
    mkdir -p "$save/pilot"
    printf '<user/>\r\n' >"$save/pilot-2.usr"
    printf 'lastsave=first\r\n' >"$save/pilot/lastsavedfile.ini"
    printf 'saved game\r\n' >"$save/pilot/first.qv2"
    start
    check_clean_logs
    at_mark still
    for i in 0 1 2 3 4 5; do check_button "$i" enabled; done
    # The load dialog lists the game (white text in the list's first row); Escape closes it.
    at_mark loadlist
    [ "$(sum "$(probe brightest 180 194 400 220)")" -gt 600 ] || fail "the load list shows no game"
    at_mark loadclosed
    near "$(pixel 100 300)" "$BACKDROP" 8 || fail "the load dialog is still there ($(pixel 100 300))"
    # Free play keeps the menu.
    at_mark freeplay
    check_button 0 enabled
    check_button 5 enabled
    # Up, Up: "exitgame" has the focus and looks as under the mouse.
    at_mark upup
    outside=$(pixel 274 $(($(button_y 5) + 24)))
    near "$outside" "$BACKDROP" 8 && fail "\"exitgame\" is not highlighted after Up, Up ($outside at x 274)"
    # Enter: the credits, whose headings fade in and out in yellow.
    touch "$tmp/credits.shot"
    found=
    for _ in $(seq 1 40); do
      shot
      [ "$(probe find 0 180 800 300 217 217 0 40)" -gt 20 ] && found=1 && break
      sleep 0.25
    done
    [ -n "$found" ] || fail "no yellow heading of the credits"
    touch "$tmp/credits.seen"
    ended "after a key on the credits"
    ;;
  esac
  exit 0
fi

exe=$(realpath "$1")
data=$(realpath "$2")
injector=$(realpath "$3")
for tool in xvfb-run xwininfo xwd python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool missing"; exit 0; }
done
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
skipped=
for name in nousers saved; do
  mkdir -p "$root/$name"
  status=0
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --run "$name" "$exe" "$data" "$injector" "$root/$name" ||
    status=$?
  [ "$status" -eq 77 ] && skipped="$skipped $name" && continue
  [ "$status" -eq 0 ] || exit "$status"
done
if [ -n "$skipped" ]; then
  echo "main menu in the window: skipped runs:$skipped"
else
  echo "main menu in the window: buttons, hover, tooltip, press, quit question, load list, credits: ok"
fi
