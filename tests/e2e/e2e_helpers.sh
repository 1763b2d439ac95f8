# Shell helpers of the end-to-end runs that start the game (headless, or in its window under
# Xvfb driven by the input injector): the failure report, window pixels and their probes,
# layout boxes and texture colours, location quests in the data copy, waiting for marks,
# records and files, the clean end and records in order. A script sets
# here, tmp, exe, data, injector and name, and MARKS (lines "mark|record": the mark is
# touched once the console log holds the record), then calls start_steps with its steps file.

# The interpreter itself, found once for the whole test: a version manager's shim in front
# of it costs seconds a call on a loaded machine, and the runs call it for every screenshot.
[ -n "${E2E_PYTHON:-}" ] || E2E_PYTHON=$(python3 -c 'import sys; print(sys.executable)' 2>/dev/null) || E2E_PYTHON=python3
export E2E_PYTHON
e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

pid=
fail() {
  echo "FAIL (${name:-}): $*"
  # Outside a run (no program started yet) there are no logs to show.
  if [ -n "${tmp:-}" ]; then
    for f in console.log error.log debug.log; do
      echo "--- $f"
      tail -n 40 "${logs:-}/$f" 2>/dev/null || true
    done
    echo "--- stderr"
    tail -n 20 "$tmp/stderr" 2>/dev/null || true
  fi
  exit 1
}

# Leaves with "SKIP" and the exit code 0 when a tool of the window runs is missing.
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool missing"; exit 0; }
  done
}

# Polls COMMAND every tenth of a second until it succeeds, for at most TENTHS tries, and
# fails when the program ends first or the tries run out: the message names WHAT.
#   wait_for TENTHS WHAT COMMAND...
wait_for() {
  local tenths=$1 what=$2 _
  shift 2
  for _ in $(seq 1 "$tenths"); do
    "$@" && return 0
    kill -0 "$pid" 2>/dev/null || { "$@" && return 0; fail "the program ended before $what"; }
    sleep 0.1
  done
  "$@" || fail "no $what within $((tenths / 10)) seconds"
}

# The window's screenshot into $tmp/shot.xwd.
shot() {
  local info id
  info=$(xwininfo -name Skyroute) || fail "no window named Skyroute"
  id=$(awk '/Window id:/ {print $4}' <<<"$info")
  # A capture can meet the window while the X server restacks it (BadMatch): it is taken again.
  xwd -silent -id "$id" -out "$tmp/shot.xwd" 2>/dev/null || { sleep 0.2 && xwd -silent -id "$id" -out "$tmp/shot.xwd"; } ||
    fail "no screenshot"
  # E2E_SHOTS=DIR keeps every screenshot there, for a developer to look at.
  if [ -n "${E2E_SHOTS:-}" ]; then
    mkdir -p "$E2E_SHOTS" && cp "$tmp/shot.xwd" "$E2E_SHOTS/$(date +%s.%N).xwd"
  fi
}

# Queries on the last screenshot, one answer line each, in one pass (a program's start is
# slow on a loaded machine):   p X Y               the pixel "r g b" (-1 -1 -1 off the picture)
#                              b X0 Y0 X1 Y1       the brightest pixel of the rectangle
#                              f X0 Y0 X1 Y1 R G B TOL   how many pixels lie within TOL
#                              s X0 Y0 X1 Y1 R G B TOL   how many are a shade of it: within TOL of
#                                                        the colour darkened to their brightest
#                                                        channel's level (a lit matte surface), at
#                                                        least a third of it
probe() {
  "$E2E_PYTHON" - "$tmp/shot.xwd" "$@" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
h = struct.unpack(">25I", data[:100])
header, width, height, order, bpp, line, ncolors = h[0], h[4], h[5], h[7], h[11], h[12], h[19]
masks = h[14:17]
shifts = [(m & -m).bit_length() - 1 for m in masks]
def at(x, y):
    if not (0 <= x < width and 0 <= y < height):
        return (-1, -1, -1)
    o = header + ncolors * 12 + y * line + x * (bpp // 8)
    p = int.from_bytes(data[o:o + bpp // 8], "little" if order == 0 else "big")
    return tuple((p & m) >> s for m, s in zip(masks, shifts))
args = sys.argv[2:]
while args:
    kind = args.pop(0)
    if kind == "p":
        x, y = int(args.pop(0)), int(args.pop(0))
        print(*at(x, y))
    elif kind == "b":
        x0, y0, x1, y1 = (int(args.pop(0)) for _ in range(4))
        print(*max((at(x, y) for y in range(y0, y1) for x in range(x0, x1)), key=sum))
    elif kind == "f":
        x0, y0, x1, y1, r, g, b, tol = (int(args.pop(0)) for _ in range(8))
        print(sum(1 for y in range(y0, y1) for x in range(x0, x1)
                  if all(abs(c - w) <= tol for c, w in zip(at(x, y), (r, g, b)))))
    elif kind == "s":
        x0, y0, x1, y1, r, g, b, tol = (int(args.pop(0)) for _ in range(8))
        colour = (r, g, b)
        m = colour.index(max(colour))
        def shade(p):
            k = p[m] / colour[m]
            return k >= 1 / 3 and all(abs(c - k * w) <= tol for c, w in zip(p, colour))
        print(sum(1 for y in range(y0, y1) for x in range(x0, x1) if shade(at(x, y))))
PY
}

# The location's quest opening each "LAYOUT [STATE]" given, in turn.
#   open_menus_quest LOCATION "LAYOUT [STATE]"...
open_menus_quest() {
  local location=$1 i=0 layout state pair
  shift
  for pair in "$@"; do
    read -r layout state <<<"$pair"
    printf '<post%d>\n<type.st>openmenu</type.st>\n<name.st>%s</name.st>\n<open.b>1</open.b>\n' "$i" "$layout"
    [ -z "$state" ] || printf '<state.ul>%s</state.ul>\n' "$state"
    printf '</post%d>\n' "$i"
    i=$((i + 1))
  done | post_quest "$location" "$#"
}

# A new screenshot's pixels "r g b" at the points given as X Y pairs.
pixels() {
  local queries=()
  shot
  while [ $# -ge 2 ]; do
    queries+=(p "$1" "$2")
    shift 2
  done
  probe "${queries[@]}"
}
# Runs the queries on the last screenshot and keeps the answers in the array A.
ask() { mapfile -t A < <(probe "$@"); }
# Two "r g b" the same within a tolerance per channel; the sum of one.
near() {
  local -a x=($1) y=($2)
  local c d
  for c in 0 1 2; do
    d=$((x[c] - y[c]))
    [ "${d#-}" -le "$3" ] || return 1
  done
}
sum() { local s=0 c; for c in $1; do s=$((s + c)); done; echo "$s"; }
# Waits for the injector's mark NAME, shoots until TEST passes on the answers to the queries
# (kept in A; a slow frame may not show the picture yet at the mark), then lets the steps go
# on (NAME.shot). The checks after it judge the last picture.
#   shot_until NAME TEST QUERIES...
shot_until() {
  local name=$1 test=$2 _
  shift 2
  at_mark "$name"
  for _ in $(seq 300); do
    shot
    ask "$@"
    "$test" && break
    sleep 0.1
  done
  touch "$tmp/$name.shot"
}
# The message box of the 800 x 600 window: three places for its buttons (y 354, height 42,
# width 112, from x 216 every 128) and a button's picture there (tools/menugen).
BOX_BUTTON="80 128 176"
# The probes of the three places, each a pixel of the picture and the label's brightest.
box_queries() {
  local b x
  for b in 0 1 2; do
    x=$((216 + 128 * b))
    echo p $((x + 8)) 375 b $((x + 20)) 358 $((x + 92)) 392
  done
}
# On the answers to box_queries (A): a labelled button in the first and third places and none
# in the second. WHAT names the box in the failure.
two_button_box() {
  local b
  for b in 0 2; do
    near "${A[$((2 * b))]}" "$BOX_BUTTON" 24 || fail "place $((b + 1)) of $1 is ${A[$((2 * b))]}, not $BOX_BUTTON"
    [ "$(sum "${A[$((2 * b + 1))]}")" -gt 600 ] || fail "the button in place $((b + 1)) of $1 has no label"
  done
  near "${A[2]}" "$BOX_BUTTON" 24 && fail "$1 offers a button in its second place"
  [ "$(sum "${A[3]}")" -le 600 ] || fail "$1 shows a label in its second place"
}
# The public airport's location quest in the data copy: no objectives, so the quest update
# after the arrival runs its post-commands at once. Standard input holds the commands, each
# a tag "post<N>" from 0 on; COUNT says how many.
#   location_quest_file COUNT <COMMANDS
location_quest_file() { post_quest airport_public "$1"; }
# The public airport's location quest in the data copy, whole from standard input.
airport_quest() { put_location_quest airport_public; }
# LOCATION's quest in the data copy, whole from standard input.
#   put_location_quest LOCATION <QUEST
put_location_quest() {
  copy_data
  mkdir -p "$tmp/data/init/quest/location"
  cat >"$tmp/data/init/quest/location/$1.qst"
}
# LOCATION's quest in the data copy without objectives, its COUNT post-commands from standard
# input as location_quest_file takes them.
#   post_quest LOCATION COUNT <COMMANDS
post_quest() {
  {
    printf '<quest>\n<objectivelist>\n<count.ul>0</count.ul>\n</objectivelist>\n'
    printf '<postcommandlist>\n<count.ul>%s</count.ul>\n' "$2"
    cat
    printf '</postcommandlist>\n</quest>\n'
  } | put_location_quest "$1"
}
# LOCATION's quest in the data copy that opens the window LAYOUT on arrival, in its STATE when
# one is given.
#   open_menu_quest LOCATION LAYOUT [STATE]
open_menu_quest() {
  {
    printf '<post0>\n<type.st>openmenu</type.st>\n<name.st>%s</name.st>\n<open.b>1</open.b>\n' "$2"
    [ -z "${3:-}" ] || printf '<state.ul>%s</state.ul>\n' "$3"
    printf '</post0>\n'
  } | post_quest "$1" 1
}
# The pixel box "x0 y0 x1 y1" of a layout's control in the 800 x 600 window (a vector's copy
# ROW, from 0, along its offsets), nested into the box of its row CELL of the list when given
# ("LAYOUT NAME"): the list lays each row at its cell, at the row layout's own size.
#   layout_box LAYOUT NAME [ROW [CELL_LAYOUT CELL_NAME]]
layout_box() {
  "$E2E_PYTHON" - "$data/init/menu" "$@" <<'PY'
import sys
folder, layout, name = sys.argv[1:4]
row = int(sys.argv[4]) if len(sys.argv) > 4 else 0
def rect(layout, name, row):
    lines = open(f"{folder}/{layout}.txt", encoding="utf-16").read().splitlines()
    head = lines[0].split("|")
    for line in lines[1:]:
        cells = dict(zip(head, line.split("|")))
        if cells.get("Name") == name and cells.get("Type") in ("Picture", "Picture_Vector", "Button", "Button_Vector",
                                                             "Text_Vector"):
            x, y, w, h = (float(cells[k]) for k in ("UVPosX", "UVPosY", "UVSizeX", "UVSizeY"))
            x += row * float(cells.get("VecUVOffsetX") or 0)
            y += row * float(cells.get("VecUVOffsetY") or 0)
            return x, y, w, h
    sys.exit(f"no {name} in {layout}")
x, y, w, h = rect(layout, name, row)
if len(sys.argv) > 6:
    cx, cy, _, _ = rect(sys.argv[5], sys.argv[6], 0)
    x, y = x + cx, y + cy
print(round(x * 800), round(y * 600), round((x + w) * 800), round((y + h) * 600))
PY
}
# A texture's colour "r g b" as tools/menugen makes it; the script sets source_dir.
texture_colour() {
  local hex
  hex=$(grep -F "\"menu/$1.tga\"" "$source_dir/tools/menugen/menugen.cpp" | grep -oE '0x[0-9A-F]{8}' | head -n 1)
  [ -n "$hex" ] || fail "no texture menu/$1 in tools/menugen"
  echo $((hex >> 24 & 255)) $((hex >> 16 & 255)) $((hex >> 8 & 255))
}
# The flight route list (type 1) in its place: the 30 minute maintenance's small icon on its
# first row, the 60 minute one's on the second, most of each icon's 16 x 20 inner pixels.
#   shot_until NAME maintenances_first $(maintenance_queries)
maintenance_queries() {
  local x0 y0 x1 y1
  read -r x0 y0 x1 y1 < <(layout_box routelistentry maintainance 0 routelist listentry)
  echo f $((x0 + 2)) $((y0 + 2)) $((x1 - 2)) $((y1 - 2)) "$(texture_colour routelistentry/maintainance_small)" 12 \
    f $((x0 + 2)) $((y0 + 39)) $((x1 - 2)) $((y1 + 35)) "$(texture_colour routelistentry/maintainance)" 12
}
maintenances_first() { [ "${A[0]}" -ge 200 ] && [ "${A[1]}" -ge 200 ]; }
distance() {
  local -a x=($1) y=($2)
  local c d s=0
  for c in 0 1 2; do
    d=$((x[c] - y[c]))
    s=$((s + ${d#-}))
  done
  echo "$s"
}

# The airline path's export NAME, the saves and the profile that its test FILTER leaves in the
# exports folder (SKYROUTE_AIRLINE_EXPORTS), as $path_export. ctest runs FILTER before the tests
# that continue its saves; an export that is missing, or older than the path's test program
# ($pathtest), is made here. A path that the build skips (a long one under the sanitizers)
# leaves nothing to continue: the test ends there with exit code 0.
#   export_of NAME FILTER
export_of() {
  local name=$1 filter=$2 log
  local exports=${SKYROUTE_AIRLINE_EXPORTS:?names the exports folder of the airline path}
  path_export=$exports/$name
  mkdir -p "$exports"
  # One maker at a time: two scripts may want the same export.
  exec 9>"$exports/$name.lock"
  flock 9
  # Made again when the path program or the build's sample data is newer: a change of the data
  # alone changes what the computer airlines do.
  local stale= input
  for input in "$pathtest" "$(dirname "$pathtest")"/../sample_*.stamp; do
    [ ! -e "$input" ] || [ ! "$input" -nt "$path_export/Save" ] || stale=1
  done
  if [ ! -d "$path_export/Save" ] || [ -n "$stale" ]; then
    log=$(mktemp)
    # The whole report, so that a skip shows (the sanitized run asks for brief reports).
    "$pathtest" --gtest_brief=0 --gtest_filter="$filter" >"$log" 2>&1 ||
      fail "the airline path failed: $(tail -n 20 "$log")"
    if grep -q '^\[  SKIPPED \]' "$log"; then
      echo "skipped: $(grep -m1 -F 'Skipped' "$log" || true)"
      rm -f "$log"
      exit 0
    fi
    rm -f "$log"
  fi
  exec 9>&-
  [ -d "$path_export/Save" ] || fail "the airline path's $filter left no export $path_export"
}

# The airline path's export NAME of its test FILTER as the run's user folders ($saves the save
# folder), SAVE the last save, which "continuegame" continues.
#   path_save NAME FILTER SAVE
path_save() {
  local name=$1 filter=$2 save=$3
  export_of "$name" "$filter"
  saves=$tmp/home/Documents/Skyroute/Save/default
  mkdir -p "$tmp/home/Documents/Skyroute"
  cp -r "$path_export/Save" "$tmp/home/Documents/Skyroute/"
  [ -s "$saves/$save.qv2" ] || fail "the airline path left no $save.qv2"
  printf 'lastsave=%s\r\n' "$save" >"$saves/lastsavedfile.ini"
}

# The program's records turned into the injector's marks: the steps wait for the state
# they act on, however slow the start.
watch_records() {
  local record mark
  while kill -0 "$pid" 2>/dev/null; do
    while IFS='|' read -r mark record; do
      [ -e "$tmp/$mark" ] || ! grep -qF "$record" "$log" 2>/dev/null || touch "$tmp/$mark"
    done <<<"$MARKS"
    sleep 0.1
  done
}

# The copy of the data that a run starts in, made once per run folder. The program runs
# from where it was built, in that folder, as ./build.sh run starts it.
copy_data() {
  [ -d "$tmp/data" ] || cp -r "$data" "$tmp/data"
}
# The data copy's start-up definition straight into a state at a level (a developer start).
#   start_in STATE LEVEL
start_in() {
  copy_data
  local def
  def=$tmp/data/$(basename "$exe").def
  sed -i "s/^startstate = .*/startstate = $1\nstartlevel = $2/" "$def"
  grep -qx "startlevel = $2" "$def" || fail "no start state to replace in $def"
}

# The user's settings of a run: debug records off, as a player has them (each one would show
# the game's warning box over the scripted input); "gulf286" is the developer key of the
# sample start-up definition: developer mode binds the pause key.
SETTINGS=$'gulf286=1\r\nAutoSave=none\r\n'
# The settings of runs that judge windows and objects over the scene, not its plants and
# shadows, which on the software renderer take most of a frame's time (a frame of the test
# level about 150 ms, 70 ms without both), and every step of a run waits for frames.
PLAIN_SETTINGS=$'gulf286=1\r\nAutoSave=none\r\ngrass=0\r\nshadow=0\r\n'

# Starts the program from a copy of the data (made once per run folder) with the steps file;
# the steps wait for the go file (start_steps: at once).
launch_steps() {
  export HOME=$tmp/home
  unset XDG_DOCUMENTS_DIR XDG_CONFIG_HOME XDG_DATA_HOME SKYROUTE_HEADLESS
  export ALSOFT_DRIVERS=null
  logs=$HOME/Documents/Skyroute/Log
  log=$logs/console.log
  local mark
  rm -f "$tmp"/{go,go.done,saved}
  while IFS='|' read -r mark _; do
    [ -z "$mark" ] || rm -f "${tmp:?}/$mark"
  done <<<"$MARKS"
  copy_data
  mkdir -p "$HOME/Documents/Skyroute/Settings"
  printf '%s' "$SETTINGS" >"$HOME/Documents/Skyroute/Settings/config.ini"
  (cd "$tmp/data" && exec env LD_PRELOAD="$injector" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    SKYROUTE_INJECT_GO="$tmp/go" SKYROUTE_INJECT_SCRIPT="$1" \
    "$exe" >"$tmp/stdout" 2>"$tmp/stderr") &
  pid=$!
  [ -z "$MARKS" ] || watch_records &
}
start_steps() {
  launch_steps "$1"
  touch "$tmp/go"
}

# The point X Y as the file NAME beside the go file, for the steps' @NAME; written whole
# before its name appears, since the steps read it as soon as they see the name.
#   point NAME X Y
point() { echo "$2 $3" >"$tmp/$1.part" && mv "$tmp/$1.part" "$tmp/$1"; }
at_mark() { wait_for 1800 "mark \"$1\"" test -e "$tmp/$1"; }
# The steps' next click at the point "X Y", handed to them in $tmp/cN and waited for; a run
# sets CLICKS_MAX to the number its steps file takes.
clicks=0
click_at() {
  clicks=$((clicks + 1))
  [ "$clicks" -le "${CLICKS_MAX:-0}" ] || fail "more than the steps' $CLICKS_MAX clicks"
  echo "$1" >"$tmp/point"
  mv "$tmp/point" "$tmp/c$clicks"
  at_mark "c$clicks.done"
}
# Shoots until TEST passes on the queries, for at most TENTHS tenths of a second.
#   shoot_for TENTHS TEST QUERIES...
shoot_for() {
  local tenths=$1 test=$2 _
  shift 2
  for _ in $(seq "$tenths"); do
    shot
    ask "$@"
    "$test" && return 0
    sleep 0.1
  done
  return 1
}
logged() { grep -qF "$1" "$log" 2>/dev/null; }

# Waits until FILE holds the line TEXT (a file written after its record). grep reads to the
# end, so that tr never writes into a closed pipe.
holds_line() { [ -f "$1" ] && tr -d '\r' <"$1" | grep -xF -- "$2" >/dev/null; }
at_file() { wait_for 1200 "\"$2\" in $1" holds_line "$1" "$2"; }

# Waits until the log (or FILE) holds TEXT at least N times.
#   at_count N TEXT [FILE]
holds_count() { [ -f "$3" ] && [ "$(grep -cF "$2" "$3" || true)" -ge "$1" ]; }
at_count() { wait_for 1200 "$1 records \"$2\"" holds_count "$1" "$2" "${3:-$log}"; }

# Waits until the program has ended, and wants its exit code 0.
#   ended_cleanly [WHEN]   WHEN names what ended it (the close button by default)
ended_cleanly() {
  local _ status=0
  for _ in $(seq 1 1200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end ${1:-after the close button}"
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || fail "the program ended with $status ${1:-after the close button}"
  # The error box ends the program cleanly too: its record tells the two apart.
  ! grep -qF 'COMMENT: "ERROR: ' "$log" || fail "an error box: $(grep -hF 'COMMENT: "ERROR: ' "$log" | head -n 3)"
}

# The window named NAME is shown (mapped, its parents too), or is not.
window_viewable() { xwininfo -name "$1" 2>/dev/null | grep -F 'Map State: IsViewable' >/dev/null; }
window_gone() { ! window_viewable "$1"; }
# TEXT typed over the entry's text and selected, and read back: "held" holds what was there.
chooser_takes() {
  local xtype=$1 caption=$2 text=$3
  held=
  "$xtype" "$caption" "^a$text^a" || return 1
  held=$("$xtype" --selection) || held=
  [ "$held" = "$text" ]
}
# The modal file chooser CAPTION (a window of its own, which the injector in the game's loop
# cannot reach) given TEXT, a name in its folder or a path from "/", and Return, by the run's
# own keyboard (e2e_xtype). A chooser fills its list and makes its location entry while it
# runs, and keys sent meanwhile can be lost: the text typed over what the entry holds is read
# back from the entry's selection and typed again until it is all there, and Return is given
# again while the chooser stays open. A name goes in as "./NAME": an open chooser takes a
# first letter for a search of its folder, which answers Return late or not at all, and a
# first "." or "/" for its location entry. An open chooser given no folder of its own starts
# in its recent files, where only a path finds the file.
#   choose_file CAPTION TEXT
choose_file() {
  local caption=$1 text=$2 xtype returns typed held
  xtype="$(dirname "$injector")/e2e_xtype"
  [ "${text:0:1}" = / ] || text=./$text
  wait_for 1200 "the chooser \"$caption\"" window_viewable "$caption"
  for returns in 1 2 3; do
    for typed in $(seq 1 10); do
      chooser_takes "$xtype" "$caption" "$text" && break
      kill -0 "$pid" 2>/dev/null || fail "the program ended in the chooser \"$caption\""
      [ "$typed" -lt 10 ] || fail "the chooser \"$caption\" held \"$held\", not \"$text\", ten times"
      echo "the chooser \"$caption\" held \"$held\", not \"$text\": typed again"
    done
    if [ -n "${E2E_SHOTS:-}" ] && mkdir -p "$E2E_SHOTS"; then
      xwd -silent -name "$caption" -out "$E2E_SHOTS/typed-$(date +%s.%N).xwd" 2>/dev/null || true
    fi
    "$xtype" "$caption" "\\n" || window_gone "$caption" || fail "no Return for \"$caption\""
    # Open: the chooser looks the file up before it answers, late on a loaded machine.
    for _ in $(seq 1 600); do
      window_gone "$caption" && return 0
      kill -0 "$pid" 2>/dev/null || fail "the program ended in the chooser \"$caption\""
      sleep 0.1
    done
    echo "the chooser \"$caption\" stayed open after Return $returns"
  done
  fail "the chooser \"$caption\" stayed open after three Returns"
}

# A run's copy of the test level gains the object NAME of FOLDER at (X, Y) in the source
# level's frame, active, as its last object with the next id.
#   add_level_object NAME FOLDER X Y
add_level_object() {
  "$E2E_PYTHON" - "$tmp/data/levels/perftest.loc" "$@" <<'PY'
import re, sys
path, name, folder = sys.argv[1:4]
# The generated file's frame: the source's origin lies at (640, 640).
x, y = float(sys.argv[4]) + 640, float(sys.argv[5]) + 640
text = open(path, newline="", encoding="latin-1").read()
size = re.search(r"^ <size.l>(\d+)</size.l>\n <geneamount", text, re.M)
top = re.search(r"<terrain>\n <maxid.ul>(\d+)</maxid.ul>", text)
if not size or not top:
    sys.exit("no object count or highest id in " + path)
n, new_id = int(size.group(1)), int(top.group(1)) + 1
block = (f" <{n}>\n  <id.ul>{new_id}</id.ul>\n  <name.st>{name}</name.st>\n  <folder.st>{folder}</folder.st>\n"
         f"  <translation>\n   <x.f>{x:g}</x.f>\n   <y.f>{y:g}</y.f>\n   <z.f>0</z.f>\n  </translation>\n"
         f"  <rotation>\n   <x.f>0</x.f>\n   <y.f>0</y.f>\n   <z.f>0</z.f>\n  </rotation>\n"
         f"  <active.b>1</active.b>\n </{n}>\n")
text = text[:size.start()] + block + f" <size.l>{n + 1}</size.l>\n <geneamount" + text[size.end():]
text = text.replace(top.group(0), f"<terrain>\n <maxid.ul>{new_id}</maxid.ul>", 1)
open(path, "w", newline="", encoding="latin-1").write(text)
PY
}

# The OpenGL device reported no error on standard error or in the logs.
no_gl_error() {
  ! grep -qE 'OpenGL device: .*(does not compile|does not link|cannot be made|has no complete framebuffer)' \
    "$tmp/stderr" "$logs/console.log" "$logs/error.log" 2>/dev/null || fail "the OpenGL device reported an error"
}

# The scripts' exit trap: ends the programs a run leaves running. SIGTERM first, and SIGKILL
# for any still running 10 s later: a program held in a modal file chooser does not see the
# close signal, and the trap's wait would keep the run until the test driver kills it.
#   end_left PID...   (empty ones are passed over)
end_left() {
  local p alive _
  # The scripts run under "set -e": a kill of a program already gone must not end the trap.
  for p in "$@"; do [ -z "$p" ] || kill "$p" 2>/dev/null || true; done
  for _ in $(seq 1 100); do
    alive=
    for p in "$@"; do [ -z "$p" ] || ! kill -0 "$p" 2>/dev/null || alive=1; done
    [ -n "$alive" ] || break
    sleep 0.1
  done
  for p in "$@"; do [ -z "$p" ] || kill -KILL "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
}

# SIGTERM ends the program whose pid the variable NAME holds, with exit code 0, and NAME is
# emptied; WHO, when given, begins the failure ("WHO exit code N after SIGTERM").
#   stopped_by_sigterm NAME [WHO]
stopped_by_sigterm() {
  local status=0 stopped=${!1}
  kill -TERM "$stopped"
  wait "$stopped" || status=$?
  printf -v "$1" '%s' ''
  [ "$status" -eq 0 ] || fail "${2:+$2 }exit code $status after SIGTERM"
}

# SIGTERM ends the program with exit code 0.
terminated_cleanly() { stopped_by_sigterm pid; }

# The records in their order in the log; the last one's line stays in last_line.
in_order() {
  local previous=0 record line
  for record in "$@"; do
    line=$(grep -nF "COMMENT: \"$record" "$log" | head -n 1 | cut -d: -f1 || true)
    [ -n "$line" ] || fail "no record \"$record\""
    [ "$line" -gt "$previous" ] || fail "\"$record\" out of order"
    previous=$line
  done
  last_line=$previous
}

# The arguments EXE DATA INJECTOR of a window test made absolute, and the tools it needs.
window_test() {
  exe=$(realpath "$1") data=$(realpath "$2") injector=$(realpath "$3")
  need_tools Xvfb xauth mcookie xwininfo xwd python3
}

# The account type's entry of the current day in an avatar's "account" history of the save
# reader's line: the balance's list of account types (data/init/balance) gives its place.
#   account_today LINE TYPE
account_today() {
  local types index
  types=$(grep -E '^accounttypelist' "$data/init/balance/..ini" | cut -d= -f2 | tr -d ' \r')
  index=$(tr ',' '\n' <<<"$types" | grep -nxF "$2" | cut -d: -f1)
  [ -n "$index" ] || fail "no account type $2"
  grep -oE ' account=[-0-9,]*' <<<"$1" | cut -d= -f2 | tr ',' '\n' |
    awk -v n="$(tr ',' '\n' <<<"$types" | wc -l)" -v i="$index" '{ a[NR] = $0 } END { print a[NR - n + i] }'
}

# The saved game that savegame.sh leaves in the folder RESULTS, as $saved; fails without one.
#   saved_game RESULTS
saved_game() {
  saved=${1:+$(realpath -m "$1")}
  [ -d "${saved:-/nonexistent}/Save" ] ||
    { echo "FAIL: no saved game in \"${1:-}\" (savegame.sh EXE DATA INJECTOR RESULTS leaves one)"; exit 1; }
}

# Runs this script once for every run NAME, each inside its own Xvfb, as
# "SCRIPT --run NAME EXE DATA INJECTOR TMP ARGS..." with TMP a folder of its own below a
# temporary one. A run that leaves with 77 is skipped; its name joins $skipped.
#   xvfb_runs SCRIPT "NAME..." ARGS...
xvfb_runs() {
  local script=$1 names=$2 root status name
  shift 2
  root=$(mktemp -d)
  # shellcheck disable=SC2064
  trap "rm -rf '$root'" EXIT
  skipped=
  for name in $names; do
    mkdir -p "$root/$name"
    status=0
    bash "$e2e_dir/in_xvfb.sh" bash "$script" --run "$name" "$exe" "$data" "$injector" "$root/$name" "$@" ||
      status=$?
    [ "$status" -eq 77 ] && skipped="$skipped $name" && continue
    [ "$status" -eq 0 ] || exit "$status"
  done
}

# A level copy's master camera held still (no chasing, no dragging) at (X, Y) on the ground,
# turned TURN about z, its eye BACK behind and 0.6 down.
#   still_view LOC X Y TURN BACK
still_view() {
  "$E2E_PYTHON" - "$@" <<'PY' || fail "no master camera to place in $1"
import re, sys
path, x, y, turn, back = sys.argv[1:6]
text = open(path, encoding="latin-1").read()
start, end = text.index("\n <0>\n"), text.index("\n </0>\n")
camera = text[start:end]
if "<folder.st>camera</folder.st>" not in camera:
    sys.exit(1)
for old, new in (("<chasemode.b>1<", "<chasemode.b>0<"), ("<lockmove.b>0<", "<lockmove.b>1<")):
    camera = camera.replace(old, new)
def vector(tag, x, y, z):
    global camera
    camera = re.sub(r"(<%s>\s*<x.f>)[^<]*(</x.f>\s*<y.f>)[^<]*(</y.f>\s*<z.f>)[^<]*<" % tag,
                    r"\g<1>%s\g<2>%s\g<3>%s<" % (x, y, z), camera, count=1)
vector("translation", x, y, 0)
vector("rotation", 0, 0, turn)
camera = re.sub(r"(<offset>\s*<x.f>)[^<]*<", r"\g<1>-%s<" % back, camera, count=1)
camera = re.sub(r"<pitch.f>[^<]*<", "<pitch.f>-0.6<", camera, count=1)
open(path, "w", encoding="latin-1").write(text[:start] + camera + text[end:])
PY
}

# The white blobs of the test level's apron between the scene's windows (its parked
# airliners), "x y size" from the largest.
white_blobs() {
  "$E2E_PYTHON" - "$tmp/shot.xwd" "$here" 240 235 620 290 <<'PY'
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[2])
import xwd_image
_, _, at = xwd_image.read(sys.argv[1])
x0, y0, x1, y1 = map(int, sys.argv[3:7])
mask = {(x, y) for y in range(y0, y1) for x in range(x0, x1) if min(at(x, y)) >= 200}
for blob in xwd_image.patches(mask):
    if len(blob) >= 20:
        print(*xwd_image.middle(blob), len(blob))
PY
}

# The location saved through the "Save loc file" chooser as NAME.loc, once its first "saved"
# box shows, and the run's level LEVEL beside it, both read by the save reader into
# $tmp/NAME.objects and $tmp/LEVEL.objects.
#   level_saved NAME LEVEL
level_saved() {
  local saved=$tmp/data/levels/$1.loc
  choose_file "Save loc file" "$1"
  at_count 1 "captionsaved: textsaved"
  [ -s "$saved" ] || fail "no $1.loc after its \"saved\" box"
  "$SKYROUTE_SAVE_READER" "$saved" >"$tmp/$1.objects" || fail "the save reader cannot read $1.loc"
  "$SKYROUTE_SAVE_READER" "$tmp/data/levels/$2.loc" >"$tmp/$2.objects" ||
    fail "the save reader cannot read $2.loc"
}
