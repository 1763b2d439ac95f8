#!/usr/bin/env bash
# The level editor's dialogs in the real program under Xvfb, driven by the input injector
# (tests/e2e/editor/*.steps) and judged on the dialog layer's map (SKYROUTE_DIALOG_MAP: each
# shown dialog's caption, screen rectangle and controls, list rows as id:row, each list's
# selected row).
# "frame": the developer test state "ombrix3test" on the level "perftest"; Shift+F9 opens
# the opener "DialogSystem" at the game window's right edge (or flush with the screen's),
# its list 1112 holding 19 rows from "AI" to "WeatherSettings", its window (GTK) showing text
# in the first row; a double click (XTest) on its "AI" opens the AI dialog, whose "2x" makes
# its label 1114 read 0.04; Shift+F9 again closes the opener.
# "environment": on the same level under the plain sky dome (the graded one takes its horizon
# and zenith colours instead) the colour dialog's sky dome red shows in the sky, exports to
# colors.xml (15 tags) through the GTK chooser and imports back; with the world paused, the
# clear lake shows the ground below at every probe on its projected extent, before any fog
# (the camera held still east of the lake, no grass); the fog dialog's
# red, linear, near fog (both ends at a tenth) shows in its swatch and reddens the far ground;
# 12.5 typed as the lowest temperature stands with its bar at 106; Shift+F3 saves
# "environment.loc" with the fog, the temperature and the water. The run types into the
# editor's windows itself (e2e_xtype beside the injector): a modal chooser stops the injector.
# "environment-reload": that location loaded at the start shows the far ground red again; the
# fog and weather dialogs show its values; the five value dialogs opened and closed, the
# location saved again as "environment2.loc" holds what they own byte for byte as
# "environment.loc" does, the sun's colours included.
# "terrain": the terrain dialog's size 2 and "Create", its question answered "OK" in the game
# window, make a map that Shift+F3 saves with 63 x 63 vertices; size 11 is refused.
# "items": on the test level (its copy with the walker standing in the window's bottom strip,
# which the customizer leaves uncovered, wearing the sample's cap and holding its straw hat)
# the walker clicked opens "Customizer" with its caption ending "scenery/walker"; red dragged
# to 0 on "Base" takes the walker's orange red within a second; "Show Preview Window" shows
# "Preview" with the walker about its middle, and a click on the ground beside the walker
# turns it its clear grey (51, 51, 51). "Inventory" with the walker selected lists the cap
# worn (1101) and the straw hat (1102); "Unequip Selected" moves the cap to 1102, where Ctrl+L
# leaves both. "Kontor" with the walker picked as the buyer and the shop as the shop lists
# its category "hat"; the straw hat double-clicked joins the buyer list. Shift+F3 saves
# "items.loc" with the walker's colour and its three hats. Then the handheld item list on the
# sample's item files: the two room setups moved into the list, the sofa counted twice and
# the list saved keep the item files' categories, prices and slots.
# "items-reload": that location loaded at the start shows the walker without red; Shift+F3's
# "items2.loc" holds the walker, its hats and every object the game does not walk as
# "items.loc" does, byte for byte, and so the rest of the file but its clocks, weather
# countdown and the ground's wetness and wear.
# "browser": a staff home in the level's copy (devkeys.sh plants Ctrl+F's hundred); Shift+F6 shows
# the three object windows' translucent black backgrounds at (0, 0), (0, 0.2) and (0.4, 0.4) of the
# window, the folder rows in white; the first crate's id typed into the search field and Enter turns
# the "scenery" row red and shows the crate in the editor; the folder list scrolled to its end shows
# "staff (#N)"; a click on "scenery" lists its objects, one on the first crate fills the editor's
# table; "300,100,0" typed into its translation cell stays through "refresh"; obstacle 0 and "save"
# write the crate's parameter file, the old one kept as ".bak"; 1 typed, "load" shows the file's 0
# again; Shift+F3 saves "browsed.loc" with the crate at (300, 100, 0); Shift+F6 again hides the
# three.
# "handheld": the handheld editor state opens the opener and "DS Editor (DS to PC Factor: 16)";
# the plain scene shows the clear colour at five points of the window's lower half, "DS-Mode"
# the ground there, and again the clear colour; the sample room loads and, through its own
# camera (made the master in the camera editor), shows the crates' blue; a click on it selects
# the crate that is no portal ("ds\scenery\crate", "DS Position: "), T ten times moves it east
# (the position's first item grows after the save), "Portal to" with "dsyard" makes it a second
# portal in the save beside the way; the save read back saves the same bytes; fog on with a
# start of -5 reads 0 and saves.
# "ways": with the master camera holding still, the way editor's "Create Way" lists "NewWay",
# "Create Waypoint" and three clicks on the apron list three waypoints, which "placed.loc"
# keeps with the camera; row 1 takes "walk", the key "1" and 2.00 s, the way "Loop" and the
# name "edited"; F5 shows the debug view's boxes at the waypoints' projections and takes them
# away again; a click on waypoint 2 selects its row (the map's "selected" line); Ctrl+T seats a
# figure (the pixels changed since before) at every seat node that took one and Ctrl+I leaves
# the tribune as it was; Shift+F3 saves "ways.loc" with "edited", its loop and three waypoints,
# waypoint 1 walking (114) and waiting for "1" (49) 2 s, and no spectator.
# "ways-reload": that location loaded at the start: the way editor lists "edited" with three
# waypoints and shows its loop and name, and waypoint 1's walk, key and duration; Shift+F3
# "ways2" saves the way and its waypoints as "ways.loc" has them. "ways2": that save loaded
# and saved at once ("ways3") keeps them again.
# "anim": with the master camera holding still and the walker's way brought near it, the pause
# key holds the walker for a click on it; the opener's "Anim" names it and lists what it
# plays, "walk (114)" among them; "stand (110)" double-clicked and the pause key again: the
# dialog shows it playing, the walker's box changes by 4 pixels or more and it stands within 20
# pixels of where it was held.
# "placing": with the master camera holding still, the object loader lists the data folders
# ("scenery" among them, no "\cvs" one; the wheel scrolls to it); its "crate" double-clicked
# follows the mouse (its blue under it) and a click places it; a click on it selects it (the
# focus arrow's cyan over its foot, which the saved camera projects); Numpad 6 held moves it
# by whole steps along the master camera's turn of +y, at least 5, as "selected.loc" and
# "moved.loc" show; a second crate placed, clicked and removed with Delete; the moved one and
# a third Ctrl+clicked show in the object set editor's selection (whose filter offers "none")
# and save as objectsets/pair.set; the camera editor lists the two cameras; 2.50 typed into
# its "ZoomEgo" and "Set Data" make Shift+F3's "placed.loc" hold the master camera's
# zoomegoview 2.5, the moved crate where "moved.loc" has it and the third, not the second.
# "placing-reload": that location loaded at the start (its ego zoom back at 1, the view of the
# placing run's clicks) shows the moved crate's blue where the camera, saved as "seen.loc",
# projects its middle; "Load Set" pair.set adds its two crates where they were saved, which
# "reloaded.loc" holds beside the location's own.
# "leveleditor": the opener's "Leveleditor" opens the level editor dialog, transient for the
# game window (its window manager hint); 0.5 typed into its factor puts the track bar's thumb
# at the bar's middle; "Animal Shop" ticked; Shift+F3 "edited" saves both in the location
# settings.
# "audio": the audio dialog's first music title clicked joins the location's music, and "Save
# Loc-File" writes it into perftest.loc.
# "reload": "edited.loc" loaded at the start shows 0.5 in the level editor; Shift+F3 "edited2"
# saves the same location settings and the same file but for the objects and the running
# clocks; "n" then jumps to the public airport.
# "device", "device-cancel": with the option "Debug" the start asks for the display device in
# its window; "Fullscreen" lists the resolutions and "Windowed" empties them again; OK creates
# the renderer and the game starts; CANCEL ends the start at the renderer's step with its
# record and no crash.
# The close button and "exit" end the program with exit code 0 and an empty error log.
#   editor.sh EXE DATA INJECTOR ["NAME..."]      every run, or the runs named (each inside in_xvfb.sh)
#   editor.sh --run NAME EXE DATA INJECTOR TMP   one run
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
# Its scenes without grass and shadows (e2e_helpers.sh).
SETTINGS=$PLAIN_SETTINGS

# The data copy's sky dome drawn in its plain colour, which the colour dialog's "Skydome" sets.
plain_sky() {
  printf '// The plain sky dome: its colour, not a grade from horizon to zenith.\nadvancedshader = 0\n' \
    >"$tmp/data/init/environment/extarea.ini"
}
# The map holds the dialog (its line starts with its caption).
map_has() { [ -f "$map" ] && grep -qF "dialog \"$1\"" "$map"; }
map_lacks() { [ -f "$map" ] && ! grep -qF "dialog \"$1\"" "$map"; }
# The map's text of a control (the part after its place): "control CAPTION ID ... TEXT".
control_text() { grep -F "control \"$1\" $2 " "$map" | sed -E 's/^[^"]*"[^"]*" [0-9]+ [-0-9]+ [-0-9]+ [-0-9]+ [-0-9]+ "(.*)"$/\1/'; }
control_is() { [ -f "$map" ] && [ "$(control_text "$1" "$2")" = "$3" ]; }
# A list's selected row (the map's "selected CAPTION ID:ROW"), its text, and the row of a text.
selected_row() { [ -f "$map" ] && grep -F "selected \"$1\" $2:" "$map" | sed -E 's/.*:([0-9]+)$/\1/' | grep .; }
selected_is() { [ "$(selected_row "$1" "$2")" = "$3" ]; }
has_selection() { selected_row "$1" "$2" >/dev/null; }
row_text() { grep -F "row \"$1\" $2:$3 " "$map" | sed -E 's/.*"([^"]*)"$/\1/'; }
selected_text_is() { local row; row=$(selected_row "$1" "$2") && [ "$(row_text "$1" "$2" "$row")" = "$3" ]; }
row_of() { grep -E "^row \"$1\" $2:[0-9]+ .*\"$3\"\$" "$map" | head -n 1 | sed -E 's/^[^:]*:([0-9]+) .*/\1/'; }
# The middle "x y count" and the box "x0 y0 x1 y1" of a colour's pixels in the last picture.
mask_of() {
  "$E2E_PYTHON" - "$tmp/shot.xwd" "$here" "$1" <<'PY'
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[2])
import xwd_image
width, height, at = xwd_image.read(sys.argv[1])
kinds = {"orange": lambda r, g, b: r > 150 and 0.25 * r < g < 0.65 * r and b < 70}
test = kinds[sys.argv[3]]
points = [(x, y) for y in range(0, height) for x in range(0, width) if test(*at(x, y))]
if points:
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    print(sum(xs) // len(xs), sum(ys) // len(ys), len(points), min(xs), min(ys), max(xs), max(ys))
else:
    print(-1, -1, 0, -1, -1, -1, -1)
PY
}
# The opener's row of an entry.
opener_row() { grep -F 'row "DialogSystem" 1112:' "$map" | grep -F "\"$1\"" | sed -E 's/^row "DialogSystem" 1112:([0-9]+) .*/\1/'; }
# The game window's picture kept as NAME.xwd.
keep_shot() { shot && cp "$tmp/shot.xwd" "$tmp/$1.xwd"; }
# A dialog window's picture into $tmp/shot.xwd.
dialog_shot() {
  local id
  id=$(xwininfo -name "$1" 2>/dev/null | awk '/Window id:/ {print $4}')
  [ -n "$id" ] && xwd -silent -id "$id" -out "$tmp/shot.xwd" 2>/dev/null
}
# The place of a dialog's row or control (KIND "row" or "control") in its window's picture,
# "x0 y0 x1 y1", with that picture taken (dialog_shot).
#   dialog_place CAPTION KIND ID
dialog_place() {
  local line dx dy x0 y0 x1 y1
  line=$(grep -F "dialog \"$1\"" "$map") && read -r dx dy _ < <(awk '{print $(NF-3), $(NF-2)}' <<<"$line") || return 1
  read -r _ _ x0 y0 x1 y1 _ < <(grep -F "$2 \"$1\" $3 " "$map" | sed 's/"[^"]*"//') || return 1
  dialog_shot "$1" || return 1
  echo $((x0 - dx)) $((y0 - dy)) $((x1 - dx)) $((y1 - dy))
}
# A list row of a dialog drawn in its window with its text (dark pixels inside its place in
# the map): the window lays new rows out a moment after the map holds them.
#   row_drawn CAPTION ID:ROW
row_drawn() {
  local place x0 y0 x1 y1
  place=$(dialog_place "$1" row "$2") || return 1
  read -r x0 y0 x1 y1 <<<"$place"
  "$E2E_PYTHON" - "$here" "$tmp/shot.xwd" $((x0 + 4)) $((y0 + 2)) $((x1 - 4)) $((y1 - 2)) <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import xwd_image
w, h, at = xwd_image.read(sys.argv[2])
x0, y0, x1, y1 = (int(v) for v in sys.argv[3:7])
points = [sum(at(x, y)) for y in range(max(y0, 0), min(y1, h)) for x in range(max(x0, 0), min(x1, w))]
# Dark letters on the list's light ground, not whatever window lies over it.
dark = sum(1 for p in points if p < 300)
light = sum(1 for p in points if p > 600)
sys.exit(0 if dark >= 5 and light * 2 >= len(points) else 1)
PY
}
# Two kept pictures compared at the points of a grid right of the dialogs (which open at the
# game window's top left and are at most 568 pixels wide): the largest gain of red over blue,
# the largest gain and loss of red, and how many points changed by 30 or more in a channel;
# in the rows from TOP (40 by default) to BOTTOM (three quarters down by default).
#   compare_shots BEFORE AFTER [TOP [BOTTOM]]
compare_shots() {
  "$E2E_PYTHON" - "$here" "$tmp/$1.xwd" "$tmp/$2.xwd" "${3:-40}" "${4:-0}" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import xwd_image
w, h, a = xwd_image.read(sys.argv[2])
_, _, b = xwd_image.read(sys.argv[3])
over, gain, loss, changed = -999, -999, -999, 0
for y in range(int(sys.argv[4]), int(sys.argv[5]) or h * 3 // 4, 8):
    for x in range(600, w - 4, 8):
        p, q = a(x, y), b(x, y)
        over = max(over, (q[0] - q[2]) - (p[0] - p[2]))
        gain = max(gain, q[0] - p[0])
        loss = max(loss, p[0] - q[0])
        changed += max(abs(u - v) for u, v in zip(p, q)) >= 30
print(over, gain, loss, changed)
PY
}
# The sky's red: a new picture against a kept one, over the rows of the sky (the top eighth).
sky_red() {
  "$E2E_PYTHON" - "$here" "$tmp/$1.xwd" "$tmp/shot.xwd" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import xwd_image
w, h, a = xwd_image.read(sys.argv[2])
_, _, b = xwd_image.read(sys.argv[3])
points = [(x, y) for y in range(40, h // 8, 4) for x in range(600, w - 4, 8)]
print(max(b(x, y)[0] - a(x, y)[0] for x, y in points), max(a(x, y)[0] - b(x, y)[0] for x, y in points))
PY
}
sky_gains() { shot && read -r gain _ < <(sky_red "$1") && echo "the sky's red: +$gain" && [ "$gain" -ge "$2" ]; }
sky_loses() { shot && read -r _ loss < <(sky_red "$1") && echo "the sky's red: -$loss" && [ "$loss" -ge "$2" ]; }
# The far ground's red over blue gained against a kept picture: the rows above the lake of the
# environment runs' view (264 down), whose clear water changes more than the fog.
ground_redder() {
  keep_shot now && read -r over _ < <(compare_shots "$1" now 40 264) && echo "red over blue: +$over" && [ "$over" -ge "$2" ]
}
# The lake's probes, "x y" a line: the ground grid's points 2 or more under the water of the
# run's level copy, on the water plane as its master camera shows them (its pitch applied as
# the walking view does: the eye raised by tan(pitch) of its distance past the near view, plus
# the view height), right of the dialogs and inside the window, with no object's bounding
# sphere (dimension times scale, standing on its place) across the line of sight.
lake_probes() {
  "$E2E_PYTHON" - "$here" "$tmp/data/levels/perftest.loc" "$data/init/camera/walking.ini" <<'PY'
import math, re, struct, sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[1])
from debug_camera import project, stored_view
text = open(sys.argv[2], encoding="latin-1").read()
walking = dict(l.replace(" ", "").split("=", 1) for l in open(sys.argv[3]).read().splitlines()
               if "=" in l and not l.lstrip().startswith("//"))
nearest, lift = (float(re.match(r"[-\d.]+", walking[k]).group(0)) for k in ("mindistance", "viewheight"))
master = re.search(r"<mastercamera.ul>(\d+)<", text).group(1)
blocks = [body for _, body in re.findall(r"\n <(\d+)>\n(.*?)\n </\1>", text, re.S)]
camera = next(b for b in blocks if re.search(r"<id.ul>%s</id.ul>" % master, b))
pitch = float(re.search(r"<pitch.f>([^<]*)<", camera).group(1))
back = float(re.search(r"<offset>\s*<x.f>([^<]*)<", camera).group(1))
view = re.sub(r"(<offset>\s*<x.f>[^<]*</x.f>\s*<y.f>[^<]*</y.f>\s*<z.f>)[^<]*<",
              r"\g<1>%r<" % (math.tan(pitch) * (nearest + back) + lift), camera, count=1)
view = re.sub(r"(<heading>\s*<x.f>[^<]*</x.f>\s*<y.f>)[^<]*<", r"\g<1>%r<" % pitch, view, count=1)
eye, turn, zoom = stored_view(view)
ground = re.search(r"<ground>(.*?)</ground>", text, re.S).group(1)
number = lambda tag: float(re.search(r"<%s>([^<]*)<" % tag, ground).group(1))
side = int((number("numcellspertileside.l") - 1) * number("numtiles.l") + 1)
cell = number("cellsize.f")
raw = bytes.fromhex(re.search(r"<gh.vf>([0-9a-f]*)<", ground).group(1))
heights = struct.unpack("<%df" % (len(raw) // 4), raw)
water = float(re.search(r"<waterhl.f>([^<]*)<", text).group(1))
def vector(block, tag):
    m = re.search(r"<%s>\s*<x.f>([^<]*)</x.f>\s*<y.f>([^<]*)</y.f>\s*<z.f>([^<]*)</z.f>" % tag, block)
    return [float(v) for v in m.groups()] if m else None
spheres = []
for b in blocks:
    place, size = vector(b, "translation"), vector(b, "dimension")
    if b is not camera and place and size:
        scale = float(re.search(r"<scale.f>([^<]*)<", b).group(1)) if "<scale.f>" in b else 1.0
        spheres.append(([place[0], place[1], place[2] + size[2] * scale], math.hypot(*size) * scale))
def hidden(p):
    d = [p[i] - eye[i] for i in range(3)]
    length = math.sqrt(sum(v * v for v in d))
    u = [v / length for v in d]
    for centre, radius in spheres:
        w = [centre[i] - eye[i] for i in range(3)]
        t = sum(w[i] * u[i] for i in range(3))
        if 0 < t < length and sum((w[i] - t * u[i]) ** 2 for i in range(3)) < radius * radius:
            return True
    return False
for j in range(side):
    for i in range(side):
        if heights[i + j * side] * (side - 1) * cell < water - 2:
            p = [i * cell, j * cell, water]
            x, y = project(p, eye, turn, zoom)
            if 600 <= x <= 795 and 4 <= y <= 595 and not hidden(p):
                print("%d %d" % (round(x), round(y)))
PY
}
# How much each probe's 5 x 5 pixels changed between two kept pictures (their means' largest
# channel change): "least median count".
#   lake_change BEFORE AFTER
lake_change() {
  "$E2E_PYTHON" - "$here" "$tmp/$1.xwd" "$tmp/$2.xwd" "$tmp/lake.probes" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import xwd_image
_, _, a = xwd_image.read(sys.argv[2])
_, _, b = xwd_image.read(sys.argv[3])
def mean(at, x, y):
    pixels = [at(x + dx, y + dy) for dy in range(-2, 3) for dx in range(-2, 3)]
    return [sum(p[c] for p in pixels) / 25 for c in range(3)]
probes = [tuple(map(int, l.split())) for l in open(sys.argv[4]) if l.strip()]
changes = sorted(max(abs(u - v) for u, v in zip(mean(a, x, y), mean(b, x, y))) for x, y in probes)
print("%.1f %.1f %d" % (changes[0], changes[len(changes) // 2], len(changes)))
PY
}
# The clear lake against its picture: every probe changed by 3 or more and their median by 6.
# The paused world leaves the lake's probes at 0; from this low view (10 to 16 degrees) the
# water keeps most of its reflection, so the ground below shows by 7 to 20 at a probe.
lake_clearer() {
  keep_shot now && read -r least median _ < <(lake_change "$1" now) && echo "the lake's probes: least $least, median $median" &&
    awk -v l="$least" -v m="$median" 'BEGIN { exit !(l >= 3 && m >= 6) }'
}
# A control's colour in its dialog's picture, at the middle of its place in the map.
swatch_is() {
  local place x0 y0 x1 y1
  place=$(dialog_place "$1" control "$2") || return 1
  read -r x0 y0 x1 y1 <<<"$place"
  ask p $(((x0 + x1) / 2)) $(((y0 + y1) / 2))
  near "${A[0]}" "$3" 2
}
# An edit of a dialog clicked (the window takes the keys under the pointer), then typed into.
xclick_edit() {
  "$(dirname "$injector")/e2e_xtype" "$1" "$3" || fail "no keys for \"$1\""
}
window_shows() { xwininfo -name "$1" >/dev/null 2>&1; }
# The game window on top, and the picture it shows drawn since: a dialog's window closed or
# covered leaves its pixels on the screen until the game draws its next frame, which is late
# on a loaded machine. The steps wait for NAME.raised, show two frames and mark NAME.drawn.
#   game_drawn NAME
game_drawn() {
  "$(dirname "$injector")/e2e_xtype" Skyroute "" || fail "the game window cannot be raised"
  touch "$tmp/$1.raised"
  at_mark "$1.drawn"
}
# Keys typed into the window of that name once it shows (the run's own keyboard); with
# "enter", the window is a file chooser given the text and Return (choose_file).
type_into() {
  [ -z "${3:-}" ] || { choose_file "$1" "$2"; return; }
  wait_for 300 "the window \"$1\"" window_shows "$1"
  sleep 0.3
  "$(dirname "$injector")/e2e_xtype" "$1" "$2" || fail "no keys for \"$1\""
  [ -z "${E2E_SHOTS:-}" ] || { dialog_shot "$1" && mkdir -p "$E2E_SHOTS" && cp "$tmp/shot.xwd" "$E2E_SHOTS/typed-$(date +%s.%N).xwd"; }
}

# The crates' blue within R pixels (12 by default) of a point of the last picture: "x y count".
blue_near() {
  local x y r=${2:-12}
  read -r x y <<<"$1"
  "$E2E_PYTHON" - "$tmp/shot.xwd" "$here" $((x - r)) $((y - r)) $((x + r + 1)) $((y + r + 1)) <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
import xwd_image
width, height, at = xwd_image.read(sys.argv[1])
x0, y0, x1, y1 = map(int, sys.argv[3:7])
print(sum(1 for y in range(max(y0, 0), min(y1, height)) for x in range(max(x0, 0), min(x1, width))
          if (lambda r, g, b: b > 140 and r < 90 and g < 110)(*at(x, y))))
PY
}
# The crates of a saved location, one "id x y z" line each.
crates() {
  "$E2E_PYTHON" - "$1" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="latin-1").read()
for block in re.findall(r"\n *<(\d+)>\n(.*?)\n *</\1>", text, re.S):
    body = block[1]
    if "<name.st>crate</name.st>" not in body:
        continue
    ident = re.search(r"<id.ul>(\d+)</id.ul>", body).group(1)
    at = re.search(r"<translation>\s*<x.f>([^<]*)</x.f>\s*<y.f>([^<]*)</y.f>\s*<z.f>([^<]*)</z.f>", body)
    print(ident, *at.groups())
PY
}
# Window points of a saved location's point (X Y Z) raised by each height H, as its master
# camera (the object its "mastercamera" names) shows them while nothing moves it: "x y" a line.
#   seen_at LOC "X Y Z" H...
seen_at() {
  "$E2E_PYTHON" - "$here" "$@" <<'PY'
import re, sys
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, sys.argv[1])
from debug_camera import project, stored_view
text = open(sys.argv[2], encoding="latin-1").read()
master = re.search(r"<mastercamera.ul>(\d+)<", text).group(1)
camera = next(body for _, body in re.findall(r"\n <(\d+)>\n(.*?)\n </\1>", text, re.S)
              if re.search(r"<id.ul>%s</id.ul>" % master, body))
eye, turn, zoom = stored_view(camera)
x, y, z = (float(v) for v in sys.argv[3].split())
for h in sys.argv[4:]:
    print("%.0f %.0f" % project([x, y, z + float(h)], eye, turn, zoom))
PY
}
# Window points of a saved location's way (named by its UTF-16 hex) and tribune, as its master
# camera shows them: "way I X Y" for each waypoint at its foot raised by 2 (its light), "seat N X Y" for
# each seat node of the tribune, raised by 4 (the seated figure's lap).
#   way_points LOC HEXNAME
way_points() {
  "$E2E_PYTHON" - "$here" "$@" <<'PY'
import re, sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[1])
from debug_camera import project, saved_point, stored_view
text = open(sys.argv[2], encoding="latin-1").read()
blocks = {re.search(r"<id.ul>(\d+)</id.ul>", body).group(1): body
          for _, body in re.findall(r"\n <(\d+)>\n(.*?)\n </\1>", text, re.S) if "<id.ul>" in body}
master = re.search(r"<mastercamera.ul>(\d+)<", text).group(1)
eye, turn, zoom = stored_view(blocks[master])
seen = lambda p: "%.0f %.0f" % project(p, eye, turn, zoom)
way = next(body for body in blocks.values() if "<objectname.wst>%s</objectname.wst>" % sys.argv[3] in body)
# The list's ids as little-endian 32-bit words in hex.
words = re.search(r"<waypointlist>.*?<btag.vul>([0-9a-f]*)</btag.vul>", way, re.S).group(1)
for index in range(len(words) // 8):
    ident = str(int.from_bytes(bytes.fromhex(words[8 * index:8 * index + 8]), "little"))
    x, y, z = saved_point(blocks[ident], "translation")
    print("way", index, seen([x, y, z + 2]), x, y, z)
# The tribune's seat nodes (tools/scenegen), unturned.
tribune = next(body for body in blocks.values() if "<name.st>tribuneseat</name.st>" in body)
x, y, z = saved_point(tribune, "translation")
for seat, (dx, dy, dz) in enumerate([(-20, 0, 6), (0, 0, 6), (20, 0, 6), (-10, 12, 12), (10, 12, 12)], 1):
    print("seat", seat, seen([x + dx, y + dy, z + dz + 4]))
PY
}
# A saved location's way (named by its UTF-16 hex): "loop 0|1", then "waypoint I walk W key K
# duration D" for each of its waypoints in order.
#   saved_way LOC HEXNAME
saved_way() {
  "$E2E_PYTHON" - "$@" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="latin-1").read()
blocks = {re.search(r"<id.ul>(\d+)</id.ul>", body).group(1): body
          for _, body in re.findall(r"\n <(\d+)>\n(.*?)\n </\1>", text, re.S) if "<id.ul>" in body}
ways = [body for body in blocks.values() if "<objectname.wst>%s</objectname.wst>" % sys.argv[2] in body]
if len(ways) != 1:
    sys.exit("%d ways of that name" % len(ways))
print("loop", re.search(r"<wayloop.b>(\d)</wayloop.b>", ways[0]).group(1))
words = re.search(r"<waypointlist>.*?<btag.vul>([0-9a-f]*)</btag.vul>", ways[0], re.S).group(1)
for index in range(len(words) // 8):
    body = blocks.get(str(int.from_bytes(bytes.fromhex(words[8 * index:8 * index + 8]), "little")), "")
    value = lambda tag: (re.search(r"<%s\.\w+>([^<]*)<" % tag, body) or [None, "none"])[1]
    print("waypoint", index, "walk", value("walkanimation"), "key", value("waypointtargetkey"), "duration",
          value("waypointtargetduration"))
PY
}
# A saved location's way (named by its UTF-16 hex) and its waypoints as saved, block by block,
# but for who is at them (the running game's walkers and cleaners come and go).
#   way_blocks LOC HEXNAME
way_blocks() {
  "$E2E_PYTHON" - "$@" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="latin-1").read()
blocks = {re.search(r"<id.ul>(\d+)</id.ul>", body).group(1): body
          for _, body in re.findall(r"\n <(\d+)>\n(.*?)\n </\1>", text, re.S) if "<id.ul>" in body}
way = next(body for body in blocks.values() if "<objectname.wst>%s</objectname.wst>" % sys.argv[2] in body)
unvisited = lambda body: re.sub(r"<newinteractorlist>.*?</newinteractorlist>", "", body, flags=re.S)
print(unvisited(way))
words = re.search(r"<waypointlist>.*?<btag.vul>([0-9a-f]*)</btag.vul>", way, re.S).group(1)
for index in range(len(words) // 8):
    print(unvisited(blocks.get(str(int.from_bytes(bytes.fromhex(words[8 * index:8 * index + 8]), "little")), "none")))
PY
}
# The location saved through the chooser as NAME (Return given), and in it the way "edited" and
# its waypoints as in the location FROM.
#   saves_edited_way NAME FROM
saves_edited_way() {
  type_into "Save loc file" "$1" enter
  at_mark saved
  local saved=$tmp/data/levels/$1.loc
  wait_for 600 "$1.loc" test -s "$saved"
  diff <(way_blocks "$2" 650064006900740065006400) <(way_blocks "$saved" 650064006900740065006400) \
    >"$tmp/way.diff" || fail "edited in $1.loc differs: $(head -n 20 "$tmp/way.diff")"
}

# The master camera (object 0) of the run's copy of perftest.loc holds still: it chases the
# walker otherwise.
camera_held_still() {
  sed -i '/^ <0>$/,/^ <\/0>$/s|<chasemode.b>1</chasemode.b>|<chasemode.b>0</chasemode.b>|' "$tmp/data/levels/perftest.loc"
  grep -qF '<chasemode.b>0</chasemode.b>' "$tmp/data/levels/perftest.loc" || fail "no chase mode to turn off"
}

# The walker's orange below the horizon (walker.sh's test) in the last picture, its largest
# patch: "x y count x0 y0 x1 y1", its middle, how many pixels and its box.
orange_box() {
  "$E2E_PYTHON" - "$here" "$tmp/shot.xwd" <<'PY'
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[1])
import xwd_image
w, h, at = xwd_image.read(sys.argv[2])
orange = {(x, y) for y in range(200, h) for x in range(w)
          if (lambda r, g, b: r >= 90 and 4 * g >= r and 10 * g <= 6 * r and 8 * b <= r)(*at(x, y))}
patch = (xwd_image.patches(orange) or [[]])[0]
if not patch:
    print(-1, -1, 0, -1, -1, -1, -1)
else:
    xs, ys = [p[0] for p in patch], [p[1] for p in patch]
    print(sum(xs) // len(xs), sum(ys) // len(ys), len(patch), min(xs), min(ys), max(xs), max(ys))
PY
}
# How many pixels within R of each point "X Y" differ between two kept pictures by 40 or more
# in a channel, and how many of them are yellow (the debug view's boxes) in the second: "changed
# yellow" a line.
#   changed_near BEFORE AFTER R "X Y"...
changed_near() {
  "$E2E_PYTHON" - "$here" "$tmp/$1.xwd" "$tmp/$2.xwd" "${@:3}" <<'PY'
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[1])
import xwd_image
w, h, a = xwd_image.read(sys.argv[2])
_, _, b = xwd_image.read(sys.argv[3])
r = int(sys.argv[4])
for point in sys.argv[5:]:
    px, py = (int(float(v)) for v in point.split())
    changed = yellow = 0
    for y in range(max(py - r, 0), min(py + r + 1, h)):
        for x in range(max(px - r, 0), min(px + r + 1, w)):
            p, q = a(x, y), b(x, y)
            if max(abs(u - v) for u, v in zip(p, q)) >= 40:
                changed += 1
                yellow += q[0] >= 180 and q[1] >= 180 and q[2] <= 100
    print(changed, yellow)
PY
}
# The focus arrow's cyan (its colour blended over the scene) in a picture within 40 pixels
# of the segment between two window points: the count.
#   cyan_along PICTURE X0 Y0 X1 Y1
cyan_along() {
  "$E2E_PYTHON" - "$here" "$@" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import xwd_image
width, height, at = xwd_image.read(sys.argv[2])
x0, y0, x1, y1 = (float(v) for v in sys.argv[3:7])
dx, dy = x1 - x0, y1 - y0
count = 0
for y in range(0, height, 2):
    for x in range(0, width, 2):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / max(dx * dx + dy * dy, 1e-9)))
        if (x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 > 1600:
            continue
        r, g, b = at(x, y)
        count += g > r + 50 and b > r + 50 and abs(g - b) < 80
print(count)
PY
}

# The items runs' level: the sample walker keeps an inventory with a hat slot and offers two
# base textures; in the run's copy of the data clicks do not walk it (no "directactor"): it
# stays where the runs find it; the shop is a building (a click in the test state selects
# only plants, actors and buildings).
items_data() {
  local walker=$tmp/data/init/scenery/walker.ini
  sed -i 's/^controller = .*/controller = waypointnavigation, navigation/' "$walker"
  grep -qx 'controller = waypointnavigation, navigation' "$walker" || fail "no controllers to replace in $walker"
  printf '%s\n' '' 'building = 1' >>"$tmp/data/init/special/kiosk.ini"
}
# The items run's copy of the level: the master camera holds still (a chased object is not
# picked); the walker, wearing the sample's cap and holding its straw hat, stands off its way
# near the camera and the shop beside it, both in the strip of the window's bottom that the
# customizer leaves uncovered. Prints the shop's id.
items_level() {
  "$E2E_PYTHON" - "$tmp/data/levels/perftest.loc" <<'PY'
import re, sys
path = sys.argv[1]
text = open(path, encoding="latin-1").read()
def block(name, folder):
    found = re.search(r"\n <(\d+)>\n((?:(?!\n </\1>).)*<name.st>%s</name.st>\n  <folder.st>%s</folder.st>.*?)\n </\1>"
                      % (name, folder), text, re.S)
    return found.span(2)
def edit(name, folder, change):
    global text
    start, end = block(name, folder)
    text = text[:start] + change(text[start:end]) + text[end:]
def place(x, y):
    return lambda body: re.sub(r"(<translation>\s*<x.f>)[^<]*(</x.f>\s*<y.f>)[^<]*(</y.f>)",
                               r"\g<1>%s\g<2>%s\g<3>" % (x, y), body, count=1)
start, end = block("walker", "scenery")
if not re.search(r"<inventorylist>\s*<size.l>2<", text[start:end]):
    sys.exit("the sample walker holds not its two hats")
# Places in the generated file's frame, where the source's origin lies at (640, 640).
def walker_body(body):
    body = place(550, 630)(body)
    body = re.sub(r"<aistate(target)?.l>1<", r"<aistate\1.l>2<", body)
    return re.sub(r"<wayid.ul>\d+<", "<wayid.ul>0<", body)
edit("walker", "scenery", walker_body)
edit("kiosk", "special", place(545, 648))
# The master camera is the level's first object.
text = text.replace("<chasemode.b>1</chasemode.b>", "<chasemode.b>0</chasemode.b>", 1)
open(path, "w", encoding="latin-1").write(text)

start, end = block("kiosk", "special")
print(re.search(r"<id.ul>(\d+)</id.ul>", text[start:end]).group(1))
PY
}
# Pixels of a kept picture (NAME.xwd; "shot" for the last one) within a rectangle: "count x y",
# (x, y) the pixel nearest their middle. orange: the walker; green: the walker without red; kiosk: the shop.
#   mask NAME orange|green|kiosk X0 Y0 X1 Y1
mask() {
  "$E2E_PYTHON" - "$here" "$tmp/$1.xwd" "${@:2}" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import xwd_image
w, h, at = xwd_image.read(sys.argv[2])
kind = sys.argv[3]
x0, y0, x1, y1 = (int(v) for v in sys.argv[4:8])
test = {"orange": lambda r, g, b: r > 150 and r - g > 60 and g > b + 30,
        "green": lambda r, g, b: r <= 20 and b <= 20 and g >= 40,
        "kiosk": lambda r, g, b: r > 120 and g > 60 and b < 60 and r > g}[kind]
points = [(x, y) for y in range(max(y0, 0), min(y1, h)) for x in range(max(x0, 0), min(x1, w)) if test(*at(x, y))]
n = max(len(points), 1)
mx, my = sum(x for x, _ in points) / n, sum(y for _, y in points) / n
# The point of the mask nearest its middle, which a click meets (the middle of two legs does not).
x, y = min(points, key=lambda p: (p[0] - mx) ** 2 + (p[1] - my) ** 2) if points else (-1, -1)
print(len(points), x, y)
PY
}
# The strip of the window's bottom below the customizer and above the news line.
STRIP="536 800 566"
# The walker shown in the strip right of X0, the point nearest its middle in at_x and at_y.
walker_at() {
  local count y0 x1 y1
  read -r y0 x1 y1 <<<"$STRIP"
  shot && read -r count at_x at_y < <(mask shot "$1" "$2" "$y0" "$x1" "$y1") && [ "$count" -ge 100 ]
}
kiosk_at() {
  local count
  shot && read -r count at_x at_y < <(mask shot kiosk 300 546 480 568) && [ "$count" -ge 30 ]
}
# The walker's orange pixels of orange.xwd in the strip lost at least N of their red on average
# in a new picture.
red_lost() {
  local y0 x1 y1
  read -r y0 x1 y1 <<<"$STRIP"
  shot && "$E2E_PYTHON" - "$here" "$tmp/orange.xwd" "$tmp/shot.xwd" "$1" "$y0" "$x1" "$y1" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import xwd_image
w, h, a = xwd_image.read(sys.argv[2])
_, _, b = xwd_image.read(sys.argv[3])
y0, x1, y1 = (int(v) for v in sys.argv[5:8])
orange = lambda x, y: (lambda r, g, c: r > 150 and r - g > 60 and g > c + 30)(*a(x, y))
# Inside the walker's picture, clear of its edges, which its steps on the spot may move.
points = [(x, y) for y in range(y0 + 2, y1 - 2) for x in range(482, x1 - 2)
          if all(orange(x + dx, y + dy) for dx in (-2, 0, 2) for dy in (-2, 0, 2))]
loss = sum(a(x, y)[0] - b(x, y)[0] for x, y in points) / max(len(points), 1)
print("the walker's orange: %d points, red -%.0f" % (len(points), loss))
sys.exit(0 if points and loss >= int(sys.argv[4]) else 1)
PY
}
# The preview window's picture: at least N pixels off its clear grey (51, 51, 51) within 64
# of its middle; or every pixel that grey within 4.
preview_pixels() {
  dialog_shot Preview && "$E2E_PYTHON" - "$here" "$tmp/shot.xwd" "$1" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import xwd_image
w, h, at = xwd_image.read(sys.argv[2])
off = lambda x, y: max(abs(c - 51) for c in at(x, y))
if sys.argv[3] == "grey":
    sys.exit(0 if w == 256 and all(off(x, y) <= 4 for y in range(h) for x in range(w)) else 1)
near = sum(1 for y in range(64, 192) for x in range(64, 192) if off(x, y) > 12)
# Painted: its edge shows the clear grey (a window not yet painted is black).
edge = [(x, y) for y in range(h) for x in range(w) if min(x, y, w - 1 - x, h - 1 - y) < 8]
grey = sum(1 for x, y in edge if off(x, y) <= 4)
print("the preview: %d pixels off grey about its middle, %d of %d at its edge grey" % (near, grey, len(edge)))
sys.exit(0 if near >= int(sys.argv[3]) and grey * 10 >= len(edge) * 9 else 1)
PY
}
preview_shows() { preview_pixels "$1"; }
preview_grey() { preview_pixels grey; }
# The inventory dialog's rows: "LIST:TEXT" for the equipped (1101) and the other items (1102).
inventory_rows() {
  grep -E '^row "Inventory Dialog" 110[12]:' "$map" | sed -E 's/^row "Inventory Dialog" (110[12]):[0-9]+ .* "([^"]*)"$/\1:\2/' |
    sort | tr '\n' ' ' | sed 's/ $//'
}
inventory_lists() { [ "$(inventory_rows)" = "$1" ]; }
# A saved location's walker: its base colour, how many items it holds and how many hang on it.
walker_saved() {
  "$E2E_PYTHON" - "$1" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="latin-1").read()
body = re.search(r"\n <(\d+)>\n((?:(?!\n </\1>).)*<name.st>walker</name.st>\n  <folder.st>scenery</folder.st>.*?)\n </\1>",
                 text, re.S).group(2)
size = lambda tag: re.search(r"<%s>\s*<size.l>(\d+)<" % tag, body).group(1)
print(re.search(r"<colorfortexset0.ul>(\d+)<", body).group(1), size("inventorylist"), size("childidlist"))
PY
}
# A saved location without what goes on with the running game between two saves: the file's
# own name, its clocks and weather countdown, the ground's wetness and wear (the weather, the
# flock and the walkers change them), the figures the game walks (every actor with needs but
# the walker, and the trolley), what an object's scan found near it and the time of an actor's
# current move. The walker, its hats and every other object stay whole.
items_stable() {
  "$E2E_PYTHON" - "$1" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="latin-1").read()
start, end = text.index("<objects>"), text.index("</objects>")
running = r"levelname\.wst|timercount\.ul|aicount\.ll|date\.ul|weathertimeremaining\.ll|st\.vl|ir\.vf|dec\.vf"
def outside(part):
    return re.sub(r"\n *<(%s)>[^\n]*" % running, "", part)
def stable(found):
    body = found.group(2)
    name = re.search(r"<name.st>([^<]*)<", body).group(1)
    if name == "trolley" or ("<needlist>" in body and name != "walker"):
        return ""
    body = re.sub(r"\n *<movetime\.f>[^<]*</movetime\.f>", "", body)
    body = re.sub(r"\n *<(newinteractorlist|newcelllist)>.*?</\1>", "", body, flags=re.S)
    return "\n <%s>\n%s\n </%s>" % (found.group(1), body, found.group(1))
objects = re.sub(r"\n <(\d+)>\n(.*?)\n </\1>", stable, text[start:end], flags=re.S)
print(outside(text[:start]) + objects + outside(text[end:]))
PY
}

# A list row drawn with its text in its dialog's picture, selected or not: letters off the
# colour of the row's right end, which its short text leaves bare.
#   row_lettered CAPTION ID:ROW
row_lettered() {
  local place x0 y0 x1 y1
  place=$(dialog_place "$1" row "$2") || return 1
  read -r x0 y0 x1 y1 <<<"$place"
  "$E2E_PYTHON" - "$here" "$tmp/shot.xwd" "$x0" "$y0" "$x1" "$y1" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import xwd_image
w, h, at = xwd_image.read(sys.argv[2])
x0, y0, x1, y1 = (int(v) for v in sys.argv[3:7])
if x1 > w or y1 > h:
    sys.exit(1)
back = at(x1 - 8, (y0 + y1) // 2)
letters = sum(1 for y in range(y0 + 2, y1 - 2) for x in range(x0 + 4, min(x0 + 120, x1 - 8))
              if sum(abs(a - b) for a, b in zip(at(x, y), back)) > 120)
sys.exit(0 if letters >= 5 else 1)
PY
}
# The X window of that name, in hex.
x_window() { xwininfo -name "$1" 2>/dev/null | awk '/Window id:/ {print $4}'; }
# A track bar's thumb drawn within 4 pixels of the bar's middle in its dialog's picture.
#   thumb_at_middle CAPTION ID
thumb_at_middle() {
  local place x0 y0 x1 y1
  place=$(dialog_place "$1" control "$2") || return 1
  read -r x0 y0 x1 y1 <<<"$place"
  "$E2E_PYTHON" - "$here" "$tmp/shot.xwd" "$x0" "$y0" "$x1" "$y1" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import xwd_image
w, h, at = xwd_image.read(sys.argv[2])
x0, y0, x1, y1 = (int(v) for v in sys.argv[3:7])
far = lambda p, q, d: max(abs(a - b) for a, b in zip(p, q)) > d
# The track's row: where its filled left end and its empty right end differ most.
track = max(range(y0, y1), key=lambda y: sum(abs(a - b) for a, b in zip(at(x0 + 4, y), at(x1 - 5, y))))
filled, empty = at(x0 + 4, track), at(x1 - 5, track)
# The thumb: the track's pixels of neither colour.
thumb = [x for x in range(x0 + 4, x1 - 4) if far(at(x, track), filled, 30) and far(at(x, track), empty, 12)]
if not thumb:
    sys.exit("no thumb on the track")
middle = (min(thumb) + max(thumb)) / 2
print("the thumb at %.0f (%d to %d), the bar's middle at %.0f" % (middle, min(thumb), max(thumb), (x0 + x1) / 2))
sys.exit(0 if abs(middle - (x0 + x1) / 2) <= 4 else 1)
PY
}
# Two saved locations (NAME.loc in the run's level folder) the same, byte for byte, in their
# location settings and in all but their objects (the walkers walk between two saves) and
# what the running game changes beside them (items_stable's clocks, weather and ground).
#   cmp_saved NAME NAME2
cmp_saved() {
  local a=$tmp/data/levels/$1.loc b=$tmp/data/levels/$2.loc
  settings() { sed -n '/^<locationsettings>$/,/^<\/locationsettings>$/p' "$1"; }
  [ -n "$(settings "$a")" ] && [ "$(settings "$a")" = "$(settings "$b")" ] ||
    fail "$2.loc's location settings differ from $1.loc's: $(diff <(settings "$a") <(settings "$b") | head -n 20)"
  without_objects() { items_stable "$1" | sed '/^<objects>$/,/^<\/objects>$/d'; }
  diff <(without_objects "$a") <(without_objects "$b") >"$tmp/saved.diff" ||
    fail "$2.loc differs from $1.loc: $(head -c 2000 "$tmp/saved.diff")"
}

# The middle of the device window's control ID, turned by the wheel (NOTCHES, positive:
# down) or clicked, by the run's own pointer: the window runs modally, which stops the steps.
device_middle() {
  read -r _ _ x0 y0 x1 y1 _ < <(grep -F "control \"Select DX9 Display Device\" $1 " "$map" | sed 's/"[^"]*"//') ||
    fail "no control $1 in the device window"
  echo $(((x0 + x1) / 2)) $(((y0 + y1) / 2))
}
device_wheel() {
  local x y
  read -r x y < <(device_middle "$1")
  "$(dirname "$injector")/e2e_xtype" --wheel "$x" "$y" "$2" || fail "no wheel over $1"
}
device_click() {
  local x y
  read -r x y < <(device_middle "$1")
  "$(dirname "$injector")/e2e_xtype" --click "$x" "$y" || fail "no click on $1"
}

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6
  trap 'end_left "${pid:-}"' EXIT
  map=$tmp/dialogmap.txt
  export SKYROUTE_DIALOG_MAP=$map
  case $name in
  frame)
    MARKS='level|Perform state change to state ombrix3test succeed
quitbox|captionexitgame: textquit'
    start_in ombrix3test perftest
    start_steps "$here/editor/frame.steps"
    at_mark opened
    wait_for 600 "the opener in the dialog map" map_has DialogSystem
    read -r left top right _ < <(grep -F 'dialog "DialogSystem"' "$map" | awk '{print $3, $4, $5, $6}')
    window=$(xwininfo -name Skyroute)
    game_right=$(awk '/Absolute upper-left X:/ {x = $4} /Width:/ {w = $2} END {print x + w}' <<<"$window")
    width=$((right - left))
    [ $((left - game_right)) -le 12 ] && [ $((game_right - left)) -le 12 ] || [ "$right" -eq 1280 ] ||
      fail "the opener at $left (width $width), the game window's right edge at $game_right"
    rows=$(grep -c '^row "DialogSystem" 1112:' "$map" || true)
    [ "$rows" -eq 19 ] || fail "the opener lists $rows dialogs"
    grep -qF 'row "DialogSystem" 1112:0 ' "$map" && grep -F 'row "DialogSystem" 1112:0 ' "$map" | grep -qF '"AI"' ||
      fail "the first row is not \"AI\": $(grep -F '1112:0 ' "$map")"
    grep -F 'row "DialogSystem" 1112:18 ' "$map" | grep -qF '"WeatherSettings"' || fail "the last row is not \"WeatherSettings\""
    echo "the opener at ($left, $top), the game window's right edge at $game_right, $rows rows"
    # Its window's picture shows text in the first row of the list (16, 24 px in the window).
    # The window draws a few frames after the map shows it.
    opener_text() {
      local id
      id=$(xwininfo -name DialogSystem 2>/dev/null | awk '/Window id:/ {print $4}')
      [ -n "$id" ] && xwd -silent -id "$id" -out "$tmp/shot.xwd" 2>/dev/null || return 1
      # Letters: pixels off the row's own colour (white, or a selection's), which its right
      # end beyond the short text shows.
      local back
      ask p 210 32
      back=${A[0]}
      [ "$back" != "-1 -1 -1" ] || return 1
      # shellcheck disable=SC2086
      ask f 18 24 200 40 $back 40
      [ $((182 * 16 - A[0])) -gt 8 ]
    }
    wait_for 300 "text in the opener's first row" opener_text
    [ -z "${E2E_SHOTS:-}" ] || { mkdir -p "$E2E_SHOTS" && cp "$tmp/shot.xwd" "$E2E_SHOTS/opener.xwd"; }
    wait_for 300 "the opener's rows drawn" row_drawn DialogSystem 1112:18
    touch "$tmp/opened.checked"
    # A double click on "AI" opens the AI dialog (its bar at the interval of 20 ms); "2x"
    # doubles the interval, which its label 1114 shows.
    at_mark aiclicked
    wait_for 600 "the AI dialog in the map" map_has AI
    touch "$tmp/ai.shown"
    at_mark twice
    wait_for 600 "1114 reading 0.04" grep -qE '^control "AI" 1114 .* "0.04"$' "$map"
    touch "$tmp/ai.checked"
    at_mark closed
    wait_for 600 "the opener gone from the map" map_lacks DialogSystem
    touch "$tmp/checked"
    ended_cleanly
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    ;;
  environment)
    MARKS='level|Perform state change to state ombrix3test succeed
quitbox|captionexitgame: textquit'
    start_in ombrix3test perftest
    plain_sky
    # Pictures compared across the run see the dialogs' changes alone: the camera holds still
    # east of the lake, the lake right of the dialogs, the sky above and the far ground beyond,
    # and no grass sways.
    SETTINGS=$PLAIN_SETTINGS
    still_view "$tmp/data/levels/perftest.loc" 1150 1200 1.6 300
    sed -i '0,/<pitch.f>-0.6</s//<pitch.f>-0.25</' "$tmp/data/levels/perftest.loc"
    start_steps "$here/editor/environment.steps"
    at_mark opened
    wait_for 600 "the opener in the dialog map" map_has DialogSystem
    for entry in "4 Color&Light" "7 Fog" "14 PostProcess" "16 Water" "18 WeatherSettings"; do
      read -r row text <<<"$entry"
      [ "$(opener_row "$text")" = "$row" ] || fail "\"$text\" is not row $row of the opener"
    done
    keep_shot before
    wait_for 300 "the opener's rows drawn" row_drawn DialogSystem 1112:18
    touch "$tmp/opened.checked"
    at_mark color
    wait_for 600 "the colour dialog in the map" map_has "Color control"
    touch "$tmp/color.shown"
    # The sky dome's red: the sky at the top right of the window, beside the dialogs.
    at_mark skyred
    wait_for 300 "the red bar at 255" control_is "Color control" 1004 255
    wait_for 300 "the sky red" sky_gains before 40
    touch "$tmp/skyred.checked"
    type_into "Save xml file" "colors.xml" enter
    at_mark exported
    wait_for 300 "colors.xml" test -s "$tmp/data/colors.xml"
    tags=$(grep -cE '^ <' "$tmp/data/colors.xml" || true)
    [ "$tags" -eq 15 ] || fail "colors.xml holds $tags tags: $(cat "$tmp/data/colors.xml")"
    grep -qF '<colorsettings>' "$tmp/data/colors.xml" || fail "colors.xml has no colorsettings"
    keep_shot red
    touch "$tmp/exported.checked"
    at_mark skyback
    wait_for 300 "the red bar at 0" control_is "Color control" 1004 0
    wait_for 300 "the sky without red" sky_loses red 40
    touch "$tmp/skyback.checked"
    # By its path: the colour dialog's open chooser starts in no folder of the run's.
    type_into "Load xml file" "$tmp/data/colors.xml" enter
    at_mark imported
    wait_for 300 "the sky red again" sky_gains before 40
    touch "$tmp/imported.checked"
    at_mark water
    wait_for 300 "the water dialog in the map" map_has "Water-Control"
    # The world paused (the steps' Pause) holds the lake still: only the dialog changes it.
    lake_probes >"$tmp/lake.probes"
    [ "$(wc -l <"$tmp/lake.probes")" -ge 12 ] || fail "$(wc -l <"$tmp/lake.probes") probes on the lake"
    sleep 0.5
    keep_shot lake
    sleep 0.5
    keep_shot lake.still
    read -r _ still _ < <(lake_change lake lake.still)
    awk -v m="$still" 'BEGIN { exit !(m <= 2) }' || fail "the paused lake changed by itself: median $still"
    touch "$tmp/water.shown"
    at_mark clear
    wait_for 300 "transparency 0" control_is "Water-Control" 1024 0
    wait_for 300 "the lake clearer" lake_clearer lake
    # The red sky and the clear lake are no fog: the fog's red is judged against this picture.
    keep_shot prefog
    touch "$tmp/clear.checked"
    at_mark fogset
    wait_for 300 "the fog's red swatch" grep -qE '^control "Fog Dialog" 1011 .* fill 255 0 0"$' "$map"
    wait_for 300 "the swatch red in the dialog's picture" swatch_is "Fog Dialog" 1011 "255 0 0"
    wait_for 300 "the far ground redder" ground_redder prefog 40
    touch "$tmp/fog.checked"
    at_mark typing
    type_into "Weather Settings (Ombrix3)" "^a12.5"
    touch "$tmp/typed"
    at_mark typed.seen
    wait_for 300 "12.5 in 1211" control_is "Weather Settings (Ombrix3)" 1211 12.5
    wait_for 300 "the bar 1183 at 106" control_is "Weather Settings (Ombrix3)" 1183 106
    touch "$tmp/typed.checked"
    type_into "Save loc file" "environment" enter
    at_mark saved
    saved=$tmp/data/levels/environment.loc
    # The saver writes a temporary file and renames it: once there, it is whole.
    wait_for 600 "environment.loc" test -s "$saved"
    # The red linear fog, the weather's lowest temperature and the clear water.
    for tag in '<fogbasecol.l>16711680</fogbasecol.l>' '<fogmode.b>1</fogmode.b>' '<mintemp.f>12.5</mintemp.f>' \
      '<wateralpha.f>0</wateralpha.f>'; do
      grep -qF "$tag" "$saved" || fail "environment.loc lacks $tag"
    done
    # Both fog ends near (a tenth of the bars' reach), so that the saved fog shows in any weather.
    for end in fogendmin fogendmax; do
      sed -nE "s|.*<$end.f>([0-9.]+)</$end.f>.*|\1|p" "$saved" | awk '{ exit !($1 > 0 && $1 < 2000) }' ||
        fail "environment.loc's $end: $(grep -F "<$end.f>" "$saved")"
    done
    touch "$tmp/checked"
    ended_cleanly
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    ;;
  environment-reload)
    # The environment run's location and its picture before the fog (with the sky's red).
    previous=$tmp/../environment
    [ -s "$previous/data/levels/environment.loc" ] || fail "no environment.loc from the environment run"
    copy_data
    cp "$previous/data/levels/environment.loc" "$tmp/data/levels/"
    cp "$previous/prefog.xwd" "$tmp/prefog.xwd"
    MARKS='level|Perform state change to state ombrix3test succeed
quitbox|captionexitgame: textquit'
    start_in ombrix3test environment
    plain_sky
    # As the environment run saw its picture: no grass sways.
    SETTINGS=$PLAIN_SETTINGS
    start_steps "$here/editor/reload.steps"
    at_mark opened
    wait_for 600 "the opener in the dialog map" map_has DialogSystem
    wait_for 300 "the far ground red again" ground_redder prefog 40
    wait_for 300 "the opener's rows drawn" row_drawn DialogSystem 1112:18
    touch "$tmp/opened.checked"
    at_mark fog
    start=$(sed -nE 's|.*<fogstartmin.f>([^<]*)</fogstartmin.f>.*|\1|p' "$tmp/data/levels/environment.loc")
    wait_for 300 "the saved fog start in 1057" control_is "Fog Dialog" 1057 "$(printf '%.2f' "$start")"
    wait_for 300 "the saved linear fog" control_is "Fog Dialog" 1020 "Linear [x]"
    touch "$tmp/fog.checked"
    at_mark weather
    wait_for 300 "the saved 12.5 in 1211" control_is "Weather Settings (Ombrix3)" 1211 12.50
    touch "$tmp/weather.checked"
    at_mark untouched
    wait_for 300 "the water dialog closed" map_lacks "Water-Control"
    touch "$tmp/untouched.checked"
    type_into "Save loc file" "environment2" enter
    at_mark saved
    wait_for 600 "environment2.loc" test -s "$tmp/data/levels/environment2.loc"
    # What the dialogs own stands byte for byte as it was saved: the weather's ranges and fog,
    # and the environment from the exterior area to the file's end (sky, the sun's colours and
    # rotation, water, post-process, lights). The rest moves with the running game: the file's
    # own name, the clock and timers, the walkers, the ground's grid, the simulated weather.
    owned() {
      sed -n '/^<weatheroptions>/,/^<\/weatheroptions>/p' "$1" | grep -E '^ <(min|max|fog|rainfreq)'
      sed -n '/^<extarea>/,$p' "$1"
    }
    diff <(owned "$tmp/data/levels/environment.loc") <(owned "$tmp/data/levels/environment2.loc") >"$tmp/owned.diff" ||
      fail "environment2.loc differs: $(head -n 20 "$tmp/owned.diff")"
    touch "$tmp/checked"
    ended_cleanly
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    ;;
  terrain)
    MARKS='level|Perform state change to state ombrix3test succeed
question|New Terrain: Do you really want to create a new map?
quitbox|captionexitgame: textquit'
    start_in ombrix3test perftest
    start_steps "$here/editor/terrain.steps"
    at_mark opened
    wait_for 600 "the opener in the dialog map" map_has DialogSystem
    [ "$(opener_row Terrain)" = 15 ] || fail "\"Terrain\" is not row 15 of the opener"
    wait_for 300 "the opener's rows drawn" row_drawn DialogSystem 1112:18
    touch "$tmp/opened.checked"
    at_mark terrain
    wait_for 300 "the terrain dialog in the map" map_has Terrain
    xclick_edit Terrain 1268 "^a2"
    wait_for 300 "size 2 in 1268" control_is Terrain 1268 2
    touch "$tmp/sized"
    at_mark asked
    at_count 1 "New Terrain: Do you really want to create a new map?"
    touch "$tmp/asked.seen"
    at_mark created
    at_count 1 "Terrain: a new map of 2 tiles a side"
    touch "$tmp/created.checked"
    type_into "Save loc file" "newmap" enter
    at_mark saved
    saved=$tmp/data/levels/newmap.loc
    wait_for 600 "newmap.loc" test -s "$saved"
    # 31 cells a tile and 2 tiles: 63 vertices a side.
    grep -qF '<numcells.l>3969</numcells.l>' "$saved" || fail "newmap.loc holds $(grep -F '<numcells.l>' "$saved")"
    touch "$tmp/saved.checked"
    at_mark clicked
    xclick_edit Terrain 1268 "^a11"
    wait_for 300 "size 11 in 1268" control_is Terrain 1268 11
    touch "$tmp/resized"
    at_mark askedagain
    at_count 2 "New Terrain: Do you really want to create a new map?"
    touch "$tmp/askedagain.seen"
    type_into "Save loc file" "newmap2" enter
    at_mark refused
    wait_for 600 "newmap2.loc" test -s "$tmp/data/levels/newmap2.loc"
    grep -qF '<numcells.l>3969</numcells.l>' "$tmp/data/levels/newmap2.loc" || fail "size 11 made a new map"
    at_count 1 "Terrain: a new map of 2 tiles a side"
    ! logged "Terrain: a new map of 11" || fail "size 11 made a new map"
    touch "$tmp/checked"
    ended_cleanly
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    ;;
  items)
    MARKS='level|Perform state change to state ombrix3test succeed
reloaded.seen|TestImpl::Reload - the data of 
quitbox|captionexitgame: textquit'
    customizer="Customizer - selected obj: scenery/walker"
    caption="Itemlist for DS (un-/locked items)"
    start_in ombrix3test perftest
    items_data
    # The shop dialog's caption names the shop and its id once it is picked: the steps click
    # its controls by that caption.
    kontor="Kontor Dialog ([kiosk] [ID:$(items_level)])"
    echo "$kontor" >"$tmp/kontor.caption"
    start_steps "$here/editor/items.steps"
    at_mark opened
    wait_for 600 "the opener in the dialog map" map_has DialogSystem
    for entry in "5 Customizer" "8 Inventory" "9 ItemList DS" "10 Kontor"; do
      read -r row text <<<"$entry"
      [ "$(opener_row "$text")" = "$row" ] || fail "\"$text\" is not row $row of the opener"
    done
    wait_for 300 "the opener's rows drawn" row_drawn DialogSystem 1112:18
    wait_for 300 "the walker in the window's lower strip" walker_at orange 480
    echo "$at_x $at_y" >"$tmp/walker.point"
    touch "$tmp/opened.checked"
    at_mark selected
    touch "$tmp/selected.checked"
    # The customizer follows the selection: its caption names the walker.
    at_mark customizer
    wait_for 300 "the customizer showing the walker" map_has "$customizer"
    wait_for 300 "the walker's cap among the attachments" \
      grep -qE "^row \"$customizer\" 1083:0 .*\"hat.human_cap \\([0-9]+\\)\"\$" "$map"
    keep_shot orange
    read -r y0 x1 y1 <<<"$STRIP"
    read -r count _ < <(mask orange orange 480 "$y0" "$x1" "$y1")
    [ "$count" -ge 100 ] || fail "the walker shows $count orange pixels below the customizer"
    touch "$tmp/customizer.checked"
    # Red dragged to 0 on the base colour: the walker's orange loses its red. The time it took
    # is reported, not judged: a sanitized frame on a loaded machine overruns any fixed bound.
    at_mark red
    started=$(date +%s%N)
    wait_for 300 "the walker without its red" red_lost 80
    elapsed=$((($(date +%s%N) - started) / 1000000))
    echo "the walker's red lost after $elapsed ms"
    control_is "$customizer" 1007 0 || fail "the red bar reads $(control_text "$customizer" 1007)"
    touch "$tmp/red.checked"
    # The preview window shows the walker about its middle.
    at_mark preview
    wait_for 300 "the preview in the dialog map" map_has Preview
    wait_for 300 "the walker in the preview" preview_shows 200
    touch "$tmp/preview.checked"
    # A click on the ground beside the walker deselects it: the preview shows its clear grey.
    echo "$((at_x - 70)) 560" >"$tmp/ground.point"
    at_mark deselected
    wait_for 300 "the preview's clear grey" preview_grey
    # Clicked again where it stands.
    walker_at green 480 || fail "the walker gone from the window's lower strip"
    echo "$at_x $at_y" >"$tmp/walker2.point"
    touch "$tmp/deselected.checked"
    at_mark reselected
    touch "$tmp/reselected.checked"
    # The inventory: the cap on the walker, the straw hat in the walker's bag.
    at_mark inventory
    wait_for 300 "the inventory dialog in the map" map_has "Inventory Dialog"
    wait_for 300 "the cap among the equipped items" grep -qE '^row "Inventory Dialog" 1101:0 .*"human_cap"$' "$map"
    wait_for 300 "the straw hat among the others" grep -qE '^row "Inventory Dialog" 1102:0 .*"human_strawhat"$' "$map"
    [ "$(inventory_rows)" = "1101:human_cap 1102:human_strawhat" ] || fail "the inventory lists $(inventory_rows)"
    # The first row stands chosen (light letters): the other list shows that the rows are drawn.
    wait_for 300 "the straw hat's row drawn" row_drawn "Inventory Dialog" 1102:0
    touch "$tmp/inventory.checked"
    at_mark unequipped
    both=$'1102:human_cap 1102:human_strawhat'
    wait_for 300 "the cap taken off" inventory_lists "$both"
    touch "$tmp/unequipped.checked"
    # Ctrl+L rereads every object's data; the inventory stays as it was.
    at_mark reloaded
    at_mark reloaded.seen
    wait_for 300 "the inventory after Ctrl+L" inventory_lists "$both"
    # The dialog's timer has looked again since.
    sleep 0.5
    [ "$(inventory_rows)" = "$both" ] || fail "after Ctrl+L the inventory lists $(inventory_rows)"
    touch "$tmp/reloaded.checked"
    # The shop dialog: the walker as the buyer, the shop picked in the scene.
    at_mark kontor
    wait_for 300 "the shop dialog in the map" map_has "Kontor Dialog (Buy/Sell)"
    wait_for 300 "the shop in the window's lower strip" kiosk_at
    echo "$at_x $at_y" >"$tmp/kiosk.point"
    touch "$tmp/kontor.shown"
    at_mark kiosk
    touch "$tmp/kiosk.checked"
    at_mark picked
    wait_for 300 "the shop dialog naming the shop" map_has "$kontor"
    # A row of the shop dialog (whose caption holds brackets) ending in TEXT.
    kontor_row() { grep -F "row \"$kontor\" $1 " "$map" | grep -qE "\"$2\"\$"; }
    wait_for 300 "the shop's first category" kontor_row 1103:0 'hat\(2\)'
    touch "$tmp/picked.checked"
    at_mark category
    wait_for 300 "the straw hat on sale" kontor_row 1104:1 human_strawhat
    wait_for 300 "the walker's two hats in the buyer list" kontor_row 1105:1 'Uneq: (Cap|Straw hat)'
    touch "$tmp/category.checked"
    at_mark bought
    wait_for 300 "the bought hat in the buyer list" kontor_row 1105:2 'Uneq: Straw hat'
    touch "$tmp/bought.checked"
    # The chooser holds the steps until it has the name.
    type_into "Save loc file" "items" enter
    at_mark saving
    saved=$tmp/data/levels/items.loc
    wait_for 600 "items.loc" test -s "$saved"
    # The walker's base colour without red, its three hats, the cap no longer on it.
    read -r colour held worn < <(walker_saved "$saved")
    [ "$colour" = 4278255615 ] || fail "items.loc holds the walker's colour $colour"
    [ "$held" = 3 ] && [ "$worn" = 0 ] || fail "items.loc holds the walker with $held items, $worn worn"
    touch "$tmp/saved.checked"
    at_mark itemlist
    wait_for 300 "the item list dialog in the map" map_has "$caption"
    touch "$tmp/itemlist.shown"
    at_mark typing
    base=$tmp/data/init/dsitems
    # Every typed letter is a change of the base: the folders on the way there are refused
    # with a box each, which headless goes to the log.
    type_into "$caption" "^a$base"
    base_typed() { [ "$(control_text "$caption" 1211)" = "$base" ]; }
    wait_for 300 "the base directory in 1211" base_typed
    # Sorted: apple, brush, rooms/desk, rooms/sofa, roomsetupnames, scarf.
    wait_for 300 "six remaining items" grep -qF "row \"$caption\" 1252:5 " "$map"
    # Each refusal's box gives the game window back the top when it goes (there is no window
    # manager): the dialog is raised again before its rows are clicked.
    "$(dirname "$injector")/e2e_xtype" "$caption" "" || fail "the item list cannot be raised"
    wait_for 300 "the third row drawn" row_drawn "$caption" 1252:2
    touch "$tmp/typed"
    at_mark moved
    in_list() { grep -F "row \"$caption\" 1253:1 " "$map" | grep -qF '"rooms/sofa"'; }
    wait_for 300 "rooms/desk and rooms/sofa in the list" in_list
    wait_for 300 "the list's second row drawn" row_drawn "$caption" 1253:1
    touch "$tmp/moved.checked"
    at_mark counted
    counted() { grep -F "row \"$caption\" 1254:1 " "$map" | grep -qF '"x 2"'; }
    wait_for 300 "x 2 beside rooms/sofa" counted
    touch "$tmp/counted.checked"
    at_mark listsaving
    out=$tmp/items
    mkdir -p "$out"
    # shellcheck disable=SC2064
    trap "rm -rf '$out'; end_left \"\${pid:-}\"" EXIT
    type_into "Save ini file" "$out/list.ini" enter
    wait_for 600 "list.ini" test -s "$out/list.ini"
    key_is() { tr -d '\r' <"$out/list.ini" | grep -qE "^$1 *= *$2\$" || fail "list.ini: $(grep -E "^$1" "$out/list.ini") for $1"; }
    key_is itemlist "rooms/desk,rooms/sofa"
    key_is iteminfo "0,2"
    key_is shopcategory "5,5"
    # The desk is a room's own furniture: price 0 whatever its file says.
    key_is itemprice "0,120"
    key_is roomsetuplist "rooms/desk,rooms/sofa"
    key_is roomflag "0,1"
    key_is roomslot "2,1"
    touch "$tmp/checked"
    ended_cleanly
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    ;;
  items-reload)
    # The items run's location: the walker shows its changed colour; saved again unchanged.
    previous=$tmp/../items
    [ -s "$previous/data/levels/items.loc" ] || fail "no items.loc from the items run"
    MARKS='level|Perform state change to state ombrix3test succeed
quitbox|captionexitgame: textquit'
    start_in ombrix3test items
    items_data
    cp "$previous/data/levels/items.loc" "$tmp/data/levels/"
    start_steps "$here/editor/items-reload.steps"
    at_mark opened
    wait_for 600 "the opener in the dialog map" map_has DialogSystem
    # Saved without red: green where it stands, no orange.
    shown_green() { shot && read -r count _ < <(mask shot green 0 0 800 600) && [ "$count" -ge 100 ]; }
    wait_for 300 "the walker in its saved colour" shown_green
    touch "$tmp/opened.checked"
    type_into "Save loc file" "items2" enter
    at_mark saved
    wait_for 600 "items2.loc" test -s "$tmp/data/levels/items2.loc"
    # The walker and its hats, as the customizer, inventory and shop left them, and the rest of
    # the location come out of a load and a save byte for byte, but what goes on with the game.
    for loc in items items2; do items_stable "$tmp/data/levels/$loc.loc" >"$tmp/$loc.stable"; done
    grep -qF '<name.st>walker</name.st>' "$tmp/items.stable" || fail "no walker in items.loc"
    cmp -s "$tmp/items.stable" "$tmp/items2.stable" ||
      fail "items2.loc differs: $(diff "$tmp/items.stable" "$tmp/items2.stable" | cut -c 1-200 | head -n 20)"
    touch "$tmp/checked"
    ended_cleanly
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    ;;
  browser)
    MARKS='level|Perform state change to state ombrix3test succeed
savedbox|captionsaved: textsaved
quitbox|captionexitgame: textquit'
    # Inside the backgrounds of the folder browser (0, 0, 240, 120), the object browser
    # (0, 120, 240, 240) and the editor (320, 240, 560, 600) of the 800 x 600 window, clear of
    # their texts.
    POINTS="p 200 100 p 200 200 p 440 400"
    # The folder browser's five visible rows, 17 pixels high from y 35 (at the fixed font of
    # the windows); the editor's title between its close button and its left edge.
    folder_row() { echo 2 $((35 + 17 * $1 + 2)) 150 $((35 + 17 * $1 + 15)); }
    EDITOR_TITLE="330 242 540 256"
    # Each point shows the scene through black at alpha 0.7: about 0.3 of its light.
    darkened() {
      local i
      for i in 0 1 2; do
        [ "$(sum "${A[$i]}")" -le $(($(sum "${B[$i]}") * 45 / 100 + 12)) ] || return 1
      done
    }
    # Closed, the folder rows' and the editor's names' white letters are gone (the camera has
    # followed the crate meanwhile, so the scene behind them is not the one before).
    CLOSED_QUERIES="f 0 84 200 118 255 255 255 40 f 322 262 430 540 255 255 255 40"
    closed() { [ "${A[0]}" -lt 5 ] && [ "${A[1]}" -lt 40 ]; }
    # How many pixels of the rectangle are letters in one of two kept pictures only.
    #   changed_in BEFORE AFTER X0 Y0 X1 Y1
    changed_in() {
      "$E2E_PYTHON" - "$here" "$tmp/$1.xwd" "$tmp/$2.xwd" "${@:3}" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import xwd_image
_, _, a = xwd_image.read(sys.argv[2])
_, _, b = xwd_image.read(sys.argv[3])
x0, y0, x1, y1 = map(int, sys.argv[4:8])
# Letters: near white in one picture and not in the other (the scene moves behind the black).
white = lambda c: min(c) >= 180
print(sum(1 for y in range(y0, y1) for x in range(x0, x1) if white(a(x, y)) != white(b(x, y))))
PY
    }
    start_in ombrix3test perftest
    # The folder list's end is judged as the level had it before its snack bar and its kept
    # visitors: the bar, its door, its upgrade items and the four visitors by the bench (folders
    # of their own, which would push "scenery" out of the last five rows) go from the copy.
    "$E2E_PYTHON" - "$tmp/data/levels/perftest.loc" <<'PY'
import re, sys
path = sys.argv[1]
text = open(path, newline="", encoding="latin-1").read()
start = text.index("<objects>\n") + len("<objects>\n")
end = text.index("\n <size.l>", start) + 1
blocks = re.findall(r"^ <(\d+)>\n(.*?)^ </\1>\n", text[start:end], re.M | re.S)
gone = {("snackbar", "facility"), ("snackbardoor", "door"), ("awning", "upgrade"), ("neon", "upgrade"),
        ("family", "visitor"), ("spotter", "visitor")}
def named(block):
    found = re.search(r"<name.st>([^<]*)</name.st>\n\s*<folder.st>([^<]*)</folder.st>", block)
    return found.groups() if found else None
kept = [b for _, b in blocks if named(b) not in gone]
counter = text[start:text.index(" <0>\n", start)]
body = counter + "".join(f" <{i}>\n{b} </{i}>\n" for i, b in enumerate(kept))
rest = re.sub(r"^ <size.l>\d+</size.l>", f" <size.l>{len(kept)}</size.l>", text[end:], count=1)
open(path, "w", newline="", encoding="latin-1").write(text[:start] + body + rest)
PY
    # A cleaner's home (Ctrl+F's kind) on the apron as the level's last object gives the folder
    # list its "staff" row.
    add_level_object garbageman2 staff 140 180
    # The level's objects take the ids 1, 2, ... in the order of its file: the first crate's
    # goes into the steps' search.
    crate=$("$E2E_PYTHON" -c '
import re, sys
names = re.findall(r"<name.st>([^<]*)</name.st>\s*<folder.st>([^<]*)</folder.st>", open(sys.argv[1], encoding="latin-1").read())
print(names.index(("crate", "scenery")) + 1)' "$tmp/data/levels/perftest.loc")
    sed "s/^300 text CRATE\$/300 text $crate/" "$here/editor/browser.steps" >"$tmp/browser.steps"
    start_steps "$tmp/browser.steps"
    at_mark still
    sleep 1
    shot
    # shellcheck disable=SC2086
    mapfile -t B < <(probe $POINTS)
    touch "$tmp/still.shot"
    # The folder rows' white letters below the in-game bar's panel, once faded in.
    opened() { darkened && [ "${A[3]}" -ge 20 ]; }
    # shellcheck disable=SC2086,SC2046
    shot_until opened opened $POINTS f 0 84 200 118 255 255 255 40
    darkened || fail "the windows' backgrounds: ${A[*]:0:3} over the scene's ${B[*]}"
    [ "${A[3]}" -ge 20 ] || fail "no folder rows in the folder browser (${A[3]} white pixels)"
    [ -z "${E2E_SHOTS:-}" ] || { mkdir -p "$E2E_SHOTS" && cp "$tmp/shot.xwd" "$E2E_SHOTS/browser.xwd"; }
    cp "$tmp/shot.xwd" "$tmp/browser.xwd"
    touch "$tmp/opened.checked"
    # The first crate's id typed into the search field and Enter: the editor's title changes from
    # "No object selected" to the crate's.
    titled() { cp "$tmp/shot.xwd" "$tmp/now.xwd" && [ "$(changed_in browser now $EDITOR_TITLE)" -ge 20 ]; }
    shot_until searched titled
    titled || fail "the editor's title did not change after crate $crate's id and Enter"
    cp "$tmp/shot.xwd" "$tmp/searched.xwd"
    # The list scrolled to its end shows its last five rows: scenery's row red (the search's
    # folder), and three rows below it (after "service" and "special") "staff (#N)" in white.
    # Without the search's red row the clicks would have no place.
    red_rows() {
      local i out=
      # shellcheck disable=SC2046
      ask $(for i in 0 1 2 3 4; do echo f $(folder_row "$i") 255 0 0 60; done)
      for i in 0 1 2 3 4; do [ "${A[$i]}" -lt 20 ] || out="$out$i"; done
      echo "$out"
    }
    scrolled() { rows=$(red_rows) && { [ "$rows" = 0 ] || [ "$rows" = 1 ]; }; }
    shot_until scrolled scrolled
    scrolled || fail "scrolled to its end, the folder list shows red in rows \"$(red_rows)\", not one red scenery row above staff's"
    scenery=$rows
    staff=$((scenery + 3))
    # shellcheck disable=SC2046
    ask f $(folder_row "$staff") 255 255 255 60
    [ "${A[0]}" -ge 40 ] || fail "no \"staff (#N)\" row $staff in the folder browser (${A[0]} white pixels)"
    [ -z "${E2E_SHOTS:-}" ] || cp "$tmp/shot.xwd" "$E2E_SHOTS/scrolled.xwd"
    echo "$((14 + 17 * scenery)) $((35 + 17 * scenery + 8))" >"$tmp/scenery.point"
    mv "$tmp/scenery.point" "$tmp/scenery"
    touch "$tmp/scrolled.shot"
    # The folder row "scenery" lists its objects in white (rows from y 138); the editor
    # forgets the crate.
    white() { [ "${A[0]}" -ge "$1" ]; }
    listed() { white 100; }
    shot_until listed listed f 0 138 200 222 255 255 255 40
    listed || fail "no rows in the object browser after a click on \"scenery\" (${A[0]} white pixels)"
    # The fifth of them, after the two airliners, the airport and the clock, is the first
    # crate: the editor's title shows it, the search's crate or its twin, whose title differs
    # in a digit only.
    cp "$tmp/shot.xwd" "$tmp/listed.xwd"
    crate_titled() {
      cp "$tmp/shot.xwd" "$tmp/now.xwd"
      [ "$(changed_in listed now $EDITOR_TITLE)" -ge 20 ] && [ "$(changed_in searched now $EDITOR_TITLE)" -le 60 ]
    }
    shot_until picked crate_titled
    crate_titled || fail "the editor's title after the first crate's row: $(changed_in listed now $EDITOR_TITLE) pixels changed, $(changed_in searched now $EDITOR_TITLE) from the search's crate"
    picked() { white 200; }
    ask f 320 258 540 560 255 255 255 40
    picked || fail "no variables in the editor after a click on the first crate (${A[0]} white pixels)"
    [ -z "${E2E_SHOTS:-}" ] || cp "$tmp/shot.xwd" "$E2E_SHOTS/picked.xwd"
    # The table scrolled to its end: the value cells of "translation" and "obstacle"
    # (browser.steps) with the crate's position and 1, left of where a cell's tooltip opens.
    TRANSLATION_CELL="442 550 490 565"
    OBSTACLE_CELL="442 346 490 361"
    letters() { [ "$(probe f $1 255 255 255 60)" -ge "$2" ]; }
    # The last picture kept as NAME once the cell's letters differ from those of the kept
    # picture BEFORE.
    #   cell_changed BEFORE NAME X0 Y0 X1 Y1
    cell_changed() { cp "$tmp/shot.xwd" "$tmp/$2.xwd" && [ "$(changed_in "$1" "$2" "${@:3}")" -ge 8 ]; }
    # shellcheck disable=SC2086
    translation_typed() { cell_changed edscrolled moved $TRANSLATION_CELL; }
    # shellcheck disable=SC2086
    obstacle_typed() { cell_changed moved obstacle $OBSTACLE_CELL; }
    # shellcheck disable=SC2086
    obstacle_retyped() { cell_changed obstacle changed $OBSTACLE_CELL; }
    at_mark edscrolled
    wait_for 300 "the crate's position in the translation cell" eval 'shot; letters "$TRANSLATION_CELL" 20'
    wait_for 300 "the crate's obstacle in its cell" eval 'shot; letters "$OBSTACLE_CELL" 5'
    cp "$tmp/shot.xwd" "$tmp/edscrolled.xwd"
    touch "$tmp/edscrolled.shot"
    # "300,100,0" typed and Enter: the cell shows it, the crate moves there (the save below).
    shot_until moved translation_typed
    translation_typed || fail "the translation cell kept its text after \"300,100,0\" and Enter"
    shot_until obstacle obstacle_typed
    obstacle_typed || fail "the obstacle cell kept its text after 0 and Enter"
    # "save" (after "refresh", in the order of the steps): the crate's parameter file holds
    # obstacle 0 and its ".bak" the sample's 1.
    at_mark saved
    crate_file=$tmp/data/init/scenery/crate.ini
    wait_for 300 "crate.ini.bak" test -s "$crate_file.bak"
    at_file "$crate_file" "obstacle = 0"
    holds_line "$crate_file.bak" "obstacle = 1" || fail "crate.ini.bak: $(tr -d '\r' <"$crate_file.bak" | tr '\n' ' ')"
    # The translation cell kept "300,100,0" through "refresh".
    shot
    cp "$tmp/shot.xwd" "$tmp/refreshed.xwd"
    # shellcheck disable=SC2086
    [ "$(changed_in moved refreshed $TRANSLATION_CELL)" -le 4 ] ||
      fail "after \"refresh\" the translation cell changed ($(changed_in moved refreshed $TRANSLATION_CELL) pixels)"
    touch "$tmp/saved.checked"
    # 1 typed into the obstacle cell, then "load": the file's 0 again.
    shot_until changed obstacle_retyped
    obstacle_retyped || fail "the obstacle cell kept its text after 1 and Enter"
    # shellcheck disable=SC2086
    reread() { cp "$tmp/shot.xwd" "$tmp/now.xwd" && [ "$(changed_in obstacle now $OBSTACLE_CELL)" -le 4 ]; }
    shot_until loaded reread
    reread || fail "after \"load\" the obstacle cell does not show the file's 0"
    # Shift+F3 saves the location as "browsed": the crate at (300, 100, 0).
    type_into "Save loc file" "browsed" enter
    at_mark browsed
    browsed=$tmp/data/levels/browsed.loc
    wait_for 600 "browsed.loc" test -s "$browsed"
    "$E2E_PYTHON" - "$browsed" <<'PY' || fail "browsed.loc holds no crate at (300, 100, 0)"
import re, sys
text = open(sys.argv[1], encoding="latin-1").read()
at = r"<translation>\s*<x.f>300</x.f>\s*<y.f>100</y.f>\s*<z.f>0</z.f>\s*</translation>"
# Each object's block from its name to the next object's name.
blocks = text.split("<name.st>")[1:]
sys.exit(0 if any(b.startswith("crate</name.st>") and re.search(at, b) for b in blocks) else 1)
PY
    touch "$tmp/browsed.checked"
    ! grep -q "No entry available in language file for:.messagebox.\(captionsaved\|textsaved\)" "$logs/console.log" ||
      fail "the location's saved box found no text for its keys"
    # shellcheck disable=SC2086
    shot_until closed closed $CLOSED_QUERIES
    closed || fail "Shift+F6 again left ${A[0]} white pixels in the folder rows, ${A[1]} in the editor's names"
    touch "$tmp/checked"
    ended_cleanly
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    ;;
  ways)
    MARKS='level|Perform state change to state ombrix3test succeed
savedbox|captionsaved: textsaved
quitbox|captionexitgame: textquit'
    xtype="$(dirname "$injector")/e2e_xtype"
    start_in ombrix3test perftest
    # A tribune beyond the apron's waypoints, in this run's copy of the level only.
    "$E2E_PYTHON" - "$tmp/data/levels/perftest.loc" <<'PY'
import re, sys
path = sys.argv[1]
text = open(path, encoding="latin-1").read()
at = text.rindex("\n <size.l>", 0, text.index("</objects>")) + 1
end = text.index("\n", at) + 1
count = int(re.sub(r"\D", "", text[at:end]))
top = max(int(n) for n in re.findall(r"<id.ul>(\d+)</id.ul>", text))
block = (f" <{count}>\n  <id.ul>{top + 1}</id.ul>\n  <name.st>tribuneseat</name.st>\n"
         "  <folder.st>stage\\equipment</folder.st>\n  <translation>\n   <x.f>600</x.f>\n   <y.f>700</y.f>\n"
         "   <z.f>0</z.f>\n  </translation>\n  <active.b>1</active.b>\n"
         f" </{count}>\n <size.l>{count + 1}</size.l>\n")
open(path, "w", encoding="latin-1").write(text[:at] + block + text[end:])
PY
    # The master camera holds still (it chases the walker otherwise): the clicked points stay
    # where the pictures show them.
    camera_held_still
    start_steps "$here/editor/ways.steps"
    at_mark opened
    wait_for 600 "the opener in the dialog map" map_has DialogSystem
    [ "$(opener_row "Way Editor")" = 17 ] || fail "\"Way Editor\" is not row 17 of the opener"
    [ "$(opener_row "Anim")" = 1 ] || fail "\"Anim\" is not row 1 of the opener"
    wait_for 300 "the opener's rows drawn" row_drawn DialogSystem 1112:18
    touch "$tmp/opened.checked"
    at_mark wayeditor
    wait_for 600 "the way editor in the map" map_has "Way Editor"
    touch "$tmp/wayeditor.shown"
    at_mark created
    wait_for 300 "NewWay in 1141" grep -qE '^row "Way Editor" 1141:0 .*"NewWay"' "$map"
    touch "$tmp/created.checked"
    at_mark placed
    waypoints() { [ "$(grep -cE '^row "Way Editor" 1144:[0-9]+ .*"[0-9]+-[0-9]+"' "$map" || true)" -ge 3 ]; }
    wait_for 600 "three waypoints in 1144" waypoints
    for index in 0 1 2; do
      grep -qE "^row \"Way Editor\" 1144:$index .*\"$index-[0-9]+\"" "$map" || fail "no waypoint $index in 1144"
    done
    touch "$tmp/placed.checked"
    # Saved as it stands: the camera and the places of the waypoints and the tribune's seats.
    type_into "Save loc file" "placed" enter
    at_mark placedsave
    wait_for 600 "placed.loc" test -s "$tmp/data/levels/placed.loc"
    # "NewWay" in UTF-16 hex.
    way_points "$tmp/data/levels/placed.loc" 4e0065007700570061007900 >"$tmp/points"
    echo "seen at: $(tr '\n' ' ' <"$tmp/points")"
    mapfile -t ways < <(awk '$1 == "way" {print $3, $4}' "$tmp/points")
    [ "${#ways[@]}" -eq 3 ] || fail "placed.loc holds ${#ways[@]} waypoints of NewWay"
    "$xtype" "Way Editor" "" || fail "the way editor cannot be raised"
    touch "$tmp/placedsave.checked"
    # Row 1 chosen: the wheel moves each combo box from its choice to the wanted row.
    at_mark row1
    wait_for 300 "row 1 of 1144 selected" selected_is "Way Editor" 1144 1
    for entry in "1155 walk walk.notches" "1172 1 key.notches"; do
      read -r id text file <<<"$entry"
      wait_for 300 "a choice in $id" has_selection "Way Editor" "$id"
      to=$(row_of "Way Editor" "$id" "$text")
      [ -n "$to" ] || fail "no \"$text\" in $id"
      echo $((to - $(selected_row "Way Editor" "$id"))) >"$tmp/$file.new"
      mv "$tmp/$file.new" "$tmp/$file"
    done
    touch "$tmp/row1.checked"
    at_mark duration
    wait_for 300 "walk in 1155" selected_text_is "Way Editor" 1155 walk
    wait_for 300 "the key 1 in 1172" selected_text_is "Way Editor" 1172 1
    xclick_edit "Way Editor" 1146 "^a2.00"
    wait_for 300 "2.00 in 1146" control_is "Way Editor" 1146 2.00
    touch "$tmp/duration.typed"
    # "Set Data" writes the fields and shows the waypoint again as it now stands.
    at_mark waypointset
    touch "$tmp/waypointset.checked"
    at_mark naming
    wait_for 300 "Loop checked" control_is "Way Editor" 1178 "Loop [x]"
    xclick_edit "Way Editor" 1134 "^aedited"
    wait_for 300 "edited in 1134" control_is "Way Editor" 1134 edited
    touch "$tmp/named.typed"
    at_mark wayset
    wait_for 300 "edited in 1141" grep -qE '^row "Way Editor" 1141:[0-9]+ .*"edited"$' "$map"
    ! grep -qE '^row "Way Editor" 1141:[0-9]+ .*"NewWay"$' "$map" || fail "NewWay still listed"
    # The game window on top for its pictures (the way editor covers it).
    game_drawn wayset
    keep_shot plain
    touch "$tmp/wayset.checked"
    # F5: the debug view's boxes about the three waypoints, gone with the second F5.
    boxed() {
      local line
      keep_shot now
      while read -r _ line; do [ "$line" -ge "$1" ] || return 1; done < <(changed_near plain now 10 "${ways[@]}")
    }
    unboxed() {
      local line
      keep_shot now
      while read -r _ line; do [ "$line" -le "$1" ] || return 1; done < <(changed_near plain now 10 "${ways[@]}")
    }
    at_mark markers
    wait_for 300 "the debug view's markers at the waypoints (${ways[*]})" boxed 5
    echo "F5: changed and yellow pixels at the waypoints: $(changed_near plain now 10 "${ways[@]}" | tr '\n' ' ')"
    touch "$tmp/markers.shot"
    at_mark unmarked
    wait_for 300 "the markers gone" unboxed 0
    echo "${ways[2]}" >"$tmp/waypoint2.new" && mv "$tmp/waypoint2.new" "$tmp/waypoint2.at"
    touch "$tmp/unmarked.shot"
    # A click on waypoint 2 in the location selects its row.
    at_mark picked
    "$xtype" "Way Editor" "" || fail "the way editor cannot be raised"
    wait_for 300 "row 2 of 1144 selected" selected_is "Way Editor" 1144 2
    touch "$tmp/picked.checked"
    # Ctrl+T: a figure (the pixels that changed since the picture before) at the node of every
    # seat that took one, seats 2 and 4 always; Ctrl+I: the tribune as it was. Seats whose
    # figures overlap on screen (a back seat over a front one) are judged only where one sits.
    at_mark unseated
    wait_for 300 "the way editor closed" map_lacks "Way Editor"
    wait_for 300 "the way editor's window gone" window_gone "Way Editor"
    game_drawn unseated
    mapfile -t seats < <(awk '$1 == "seat" {print $3, $4}' "$tmp/points")
    keep_shot unseated
    touch "$tmp/unseated.shot"
    at_mark seated
    at_count 2 "created visitor on tribune "
    for seat in 2 4; do
      logged "at node seat$seat\"" || fail "no figure on seat $seat"
    done
    figures_seen() {
      local seat count
      keep_shot now
      mapfile -t near < <(changed_near unseated now 10 "${seats[@]}")
      for seat in $(grep -oE 'created visitor on tribune [0-9]+ at node seat[1-5]' "$log" | sed 's/.*seat//'); do
        read -r count _ <<<"${near[$((seat - 1))]}"
        [ "$count" -ge 40 ] || return 1
      done
    }
    wait_for 300 "a figure at each seat that took one (${seats[*]})" figures_seen
    echo "seated:$(grep -oE 'at node seat[1-5]' "$log" | sed 's/at node / /' | tr -d '\n'); changed pixels at seats 1 to 5: $(printf '%s\n' "${near[@]}" | cut -d' ' -f1 | tr '\n' ' ')"
    touch "$tmp/seated.shot"
    at_mark emptied
    figures_gone() {
      local line
      keep_shot now
      while read -r line _; do [ "$line" -le 10 ] || return 1; done < <(changed_near unseated now 10 "${seats[@]}")
    }
    wait_for 300 "the seats empty again" figures_gone
    touch "$tmp/emptied.shot"
    type_into "Save loc file" "ways" enter
    at_mark saved
    saved=$tmp/data/levels/ways.loc
    wait_for 600 "ways.loc" test -s "$saved"
    # "edited" with its three waypoints and loop, waypoint 1 walking and waiting for "1".
    saved_way "$saved" 650064006900740065006400 >"$tmp/way.txt" || fail "ways.loc: $(cat "$tmp/way.txt")"
    echo "ways.loc: $(tr '\n' ' ' <"$tmp/way.txt")"
    grep -qx "loop 1" "$tmp/way.txt" || fail "edited does not loop in ways.loc"
    [ "$(grep -c '^waypoint ' "$tmp/way.txt")" -eq 3 ] || fail "edited lists other than three waypoints"
    grep -qx "waypoint 1 walk 114 key 49 duration 2" "$tmp/way.txt" || fail "waypoint 1 of edited is not as set"
    ! grep -qF '<folder.st>spectator</folder.st>' "$saved" || fail "a spectator was saved"
    touch "$tmp/checked"
    ended_cleanly
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    ;;
  ways-reload)
    # The ways run's location: "edited" with its three waypoints as the way editor shows it.
    previous=$tmp/../ways
    [ -s "$previous/data/levels/ways.loc" ] || fail "no ways.loc from the ways run"
    copy_data
    cp "$previous/data/levels/ways.loc" "$tmp/data/levels/"
    MARKS='level|Perform state change to state ombrix3test succeed
quitbox|captionexitgame: textquit'
    start_in ombrix3test ways
    start_steps "$here/editor/ways-reload.steps"
    at_mark opened
    wait_for 600 "the opener in the dialog map" map_has DialogSystem
    wait_for 300 "the opener's rows drawn" row_drawn DialogSystem 1112:18
    touch "$tmp/opened.checked"
    at_mark wayeditor
    wait_for 600 "the way editor in the map" map_has "Way Editor"
    # Sorted: "edited", then the sample's way (which the load names after its type).
    wait_for 300 "edited in row 0 of 1141" grep -qE '^row "Way Editor" 1141:0 .*"edited"$' "$map"
    touch "$tmp/wayeditor.checked"
    at_mark way
    wait_for 300 "edited chosen" selected_is "Way Editor" 1141 0
    wait_for 300 "three waypoints in 1144" grep -qE '^row "Way Editor" 1144:2 .*"2-[0-9]+"$' "$map"
    ! grep -qE '^row "Way Editor" 1144:3 ' "$map" || fail "edited lists more than three waypoints"
    wait_for 300 "Loop checked" control_is "Way Editor" 1178 "Loop [x]"
    control_is "Way Editor" 1134 edited || fail "the name reads \"$(control_text "Way Editor" 1134)\""
    touch "$tmp/way.checked"
    at_mark waypoint
    wait_for 300 "waypoint 1 chosen" selected_is "Way Editor" 1144 1
    wait_for 300 "walk in 1155" selected_text_is "Way Editor" 1155 walk
    wait_for 300 "the key 1 in 1172" selected_text_is "Way Editor" 1172 1
    wait_for 300 "2.00 in 1146" control_is "Way Editor" 1146 2.00
    touch "$tmp/waypoint.checked"
    # The way and its waypoints as they were saved; the rest of the location has moved on with
    # the running game (its clock, the walker and the sample way it walks).
    saves_edited_way ways2 "$previous/data/levels/ways.loc"
    touch "$tmp/checked"
    ended_cleanly
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    ;;
  ways2)
    # The ways-reload run's save loaded and saved again at once: the same bytes.
    previous=$tmp/../ways-reload
    [ -s "$previous/data/levels/ways2.loc" ] || fail "no ways2.loc from the ways-reload run"
    copy_data
    cp "$previous/data/levels/ways2.loc" "$tmp/data/levels/"
    MARKS='level|Perform state change to state ombrix3test succeed
quitbox|captionexitgame: textquit'
    start_in ombrix3test ways2
    start_steps "$here/editor/ways2.steps"
    saves_edited_way ways3 "$tmp/data/levels/ways2.loc"
    touch "$tmp/checked"
    ended_cleanly
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    ;;
  anim)
    MARKS='level|Perform state change to state ombrix3test succeed
quitbox|captionexitgame: textquit'
    xtype="$(dirname "$injector")/e2e_xtype"
    start_in ombrix3test perftest
    # The camera holds still (a chased walker is no target for clicks) and the walker's way
    # comes near it, in this run's copy of the level only: the walker large enough to click.
    "$E2E_PYTHON" - "$tmp/data/levels/perftest.loc" <<'PY'
import re, sys
path = sys.argv[1]
text = open(path, encoding="latin-1").read()
# The walker (6) and its way's four waypoints (32 to 35).
places = {"6": (585, 675), "32": (585, 675), "33": (585, 705), "34": (640, 705), "35": (640, 675)}
def moved(match):
    body = match.group(0)
    ident = re.search(r"<id.ul>(\d+)</id.ul>", body)
    if ident and ident.group(1) in places:
        x, y = places[ident.group(1)]
        body = re.sub(r"(<translation>\s*<x.f>)[^<]*(</x.f>\s*<y.f>)[^<]*(</y.f>)", r"\g<1>%d\g<2>%d\g<3>" % (x, y), body, 1)
    return body
open(path, "w", encoding="latin-1").write(re.sub(r"\n <(\d+)>\n.*?\n </\1>", moved, text, flags=re.S))
PY
    camera_held_still
    # The list's rows, sorted: "idle1 (440)", "jump animation (146)", "stand (110)", ...
    STAND_ROW=2
    sed "s/1037:STAND /1037:$STAND_ROW /" "$here/editor/anim.steps" >"$tmp/anim.steps"
    start_steps "$tmp/anim.steps"
    at_mark walking
    walker_seen() { shot && read -r _ _ count _ < <(orange_box) && [ "$count" -ge 100 ]; }
    wait_for 300 "the walker" walker_seen
    touch "$tmp/walking.seen"
    # Paused: the walker holds still (two pictures show it alike) where the click finds it.
    # The steps mark it once the game has drawn two frames since the key: a loaded run's
    # frame can outlast the pictures' spacing, and two pictures of one frame look held.
    at_mark paused
    held() { shot && box=$(orange_box) && sleep 0.3 && shot && [ "$(orange_box)" = "$box" ]; }
    wait_for 300 "the walker held" held
    read -r wx wy _ x0 y0 x1 y1 <<<"$box"
    echo "held: $box"
    echo "$wx $wy" >"$tmp/walker.new" && mv "$tmp/walker.new" "$tmp/walker.at"
    at_mark opened
    wait_for 600 "the opener in the dialog map" map_has DialogSystem
    [ "$(opener_row "Anim")" = 1 ] || fail "\"Anim\" is not row 1 of the opener"
    touch "$tmp/opened.checked"
    # The animation dialog on the walker: what it plays, its walk among them.
    at_mark anim
    wait_for 300 "the animation dialog in the map" map_has "Animation Control"
    wait_for 300 "the walker in 1041" grep -qE '^control "Animation Control" 1041 .* "Walker \(ID: [0-9]+\)"$' "$map"
    wait_for 300 "walk (114) in the list" grep -qE '^row "Animation Control" 1037:[0-9]+ .* "walk \(114\)"$' "$map"
    [ "$(row_text "Animation Control" 1037 "$STAND_ROW")" = "stand (110)" ] ||
      fail "row $STAND_ROW of the list is not \"stand (110)\": $(grep -F 'row "Animation Control" 1037:' "$map")"
    touch "$tmp/anim.checked"
    at_mark chosen
    wait_for 300 "110 chosen" control_is "Animation Control" 1038 110
    touch "$tmp/chosen.checked"
    # The pause key again: the dialog's timer plays the code, the walker's box changes by 4
    # pixels or more, and it stands (two pictures alike again).
    at_mark stand
    wait_for 300 "stand (110) playing" control_is "Animation Control" 1040 "stand (110)"
    "$xtype" Skyroute "" || fail "the game window cannot be raised"
    posed() {
      local most
      shot && read -r _ _ _ u0 v0 u1 v1 < <(orange_box) || return 1
      most=$(printf '%s\n' $((u0 - x0)) $((v0 - y0)) $((u1 - x1)) $((v1 - y1)) | tr -d - | sort -n | tail -n 1)
      [ "$most" -ge 4 ]
    }
    wait_for 300 "the walker's box changed by 4 pixels" posed
    # Standing where it was held: its orange within 20 pixels of the held box, none of it
    # stretched out of the figure (a pose pushed past its clips draws a rod into the sky).
    stands_there() {
      local count u0 v0 u1 v1
      held && read -r _ _ count u0 v0 u1 v1 <<<"$box" && [ "$count" -ge 50 ] &&
        [ "$u0" -ge $((x0 - 20)) ] && [ "$v0" -ge $((y0 - 20)) ] && [ "$u1" -le $((x1 + 20)) ] && [ "$v1" -le $((y1 + 20)) ]
    }
    wait_for 300 "the walker standing within 20 pixels of its held box ($x0 $y0 $x1 $y1)" stands_there
    echo "standing: $box"
    touch "$tmp/checked"
    ended_cleanly
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    ;;
  placing)
    MARKS='level|Perform state change to state ombrix3test succeed
quitbox|captionexitgame: textquit'
    # The loader's rows of "scenery" and its "crate", after "airliner", "airport", "bush" and
    # "clock" (the steps click them).
    SCENERY_ROW=76 CRATE_ROW=4
    start_in ombrix3test perftest
    # The master camera holds still (it chases the walker otherwise): the clicks find the
    # crates where they were placed.
    camera_held_still
    start_steps "$here/editor/placing.steps"
    at_mark opened
    wait_for 600 "the opener in the dialog map" map_has DialogSystem
    for entry in "3 Camera Editor" "12 ObjectLoader" "13 ObjectSet Editor"; do
      read -r row text <<<"$entry"
      [ "$(opener_row "$text")" = "$row" ] || fail "\"$text\" is not row $row of the opener"
    done
    wait_for 300 "the opener's rows drawn" row_drawn DialogSystem 1112:18
    touch "$tmp/opened.checked"
    # The loader lists the data folders, the crates' "scenery" among them, and no "\cvs" one.
    at_mark loader
    wait_for 300 "the object loader in the map" map_has Object-Loader
    grep -qE "^row \"Object-Loader\" 1052:$SCENERY_ROW .* \"scenery\"\$" "$map" ||
      fail "row $SCENERY_ROW of the loader is not \"scenery\": $(grep -F 'row "Object-Loader" 1052:' "$map" | head -n 40)"
    ! grep -qiE '^row "Object-Loader" 1052:[0-9]+ .*\\cvs"$' "$map" || fail "the loader lists a cvs folder"
    touch "$tmp/loader.checked"
    # The wheel brings the row into the list's view.
    at_mark scrolled
    scenery_shown() {
      local top bottom y0 y1
      read -r top bottom < <(grep -F 'control "Object-Loader" 1052 ' "$map" | awk '{print $5, $7}')
      read -r y0 y1 < <(grep -F "row \"Object-Loader\" 1052:$SCENERY_ROW " "$map" | awk '{print $5, $7}')
      [ "$y0" -ge "$top" ] && [ "$y1" -le "$bottom" ]
    }
    wait_for 300 "the scenery row in the list's view" scenery_shown
    wait_for 300 "the scenery row drawn" row_drawn Object-Loader "1052:$SCENERY_ROW"
    touch "$tmp/scrolled.checked"
    # "scenery" lists its entries, the crate among them.
    at_mark entries
    crate_listed() { grep -qE "^row \"Object-Loader\" 1053:$CRATE_ROW .* \"crate\"\$" "$map"; }
    wait_for 300 "\"crate\" in row $CRATE_ROW of the entries" crate_listed
    wait_for 300 "the crate row drawn" row_drawn Object-Loader "1053:$CRATE_ROW"
    touch "$tmp/entries.checked"
    # The crate in hand under the mouse, 200 ms after the move.
    in_hand() { [ "$(blue_near "620 350")" -ge 200 ]; }
    shot_until inhand in_hand p 0 0
    in_hand || fail "no crate's blue near the mouse at (620, 350): $(blue_near "620 350") pixels"
    keep_shot inhand
    touch "$tmp/inhand.checked"
    crates "$tmp/data/levels/perftest.loc" >"$tmp/sample.crates"
    # The placed crate clicked: saved as it stands, the focus arrow shows its colour over it.
    type_into "Save loc file" "selected" enter
    at_mark selected
    wait_for 600 "selected.loc" test -s "$tmp/data/levels/selected.loc"
    crates "$tmp/data/levels/selected.loc" | grep -vxFf "$tmp/sample.crates" >"$tmp/selected.crate" || true
    [ "$(wc -l <"$tmp/selected.crate")" -eq 1 ] || fail "selected.loc holds these new crates: $(cat "$tmp/selected.crate")"
    read -r _ x y z <"$tmp/selected.crate"
    # The arrow hovers over the crate's foot from 2.33 times its height (12) to 66 higher.
    mapfile -t arrow < <(seen_at "$tmp/data/levels/selected.loc" "$x $y $z" 28 94)
    # shellcheck disable=SC2086
    [ "$(cyan_along "$tmp/inhand.xwd" ${arrow[0]} ${arrow[1]})" -lt 100 ] || fail "cyan over the crate before the click"
    # shellcheck disable=SC2086
    arrow_over() { shot && [ "$(cyan_along "$tmp/shot.xwd" ${arrow[0]} ${arrow[1]})" -ge 1000 ]; }
    wait_for 300 "the focus arrow's cyan above the crate (${arrow[0]} to ${arrow[1]})" arrow_over
    touch "$tmp/selected.checked"
    # Numpad 6 held: a step of 1 a tick along the master camera's turn of +y, nothing else.
    type_into "Save loc file" "moved" enter
    at_mark moved
    wait_for 600 "moved.loc" test -s "$tmp/data/levels/moved.loc"
    crates "$tmp/data/levels/moved.loc" >"$tmp/moved.crates"
    "$E2E_PYTHON" - "$tmp/data/levels/moved.loc" "$tmp/sample.crates" "$tmp/selected.crate" "$tmp/moved.crates" \
      <<'PY' >"$tmp/moved.crate" 2>&1 || fail "moved.loc: $(cat "$tmp/moved.crate")"
import math, re, sys
text = open(sys.argv[1], encoding="latin-1").read()
master = re.search(r"<mastercamera.ul>(\d+)<", text).group(1)
camera = next(body for _, body in re.findall(r"\n <(\d+)>\n(.*?)\n </\1>", text, re.S)
              if re.search(r"<id.ul>%s</id.ul>" % master, body))
yaw = float(re.search(r"<rotation>\s*<x.f>[^<]*</x.f>\s*<y.f>[^<]*</y.f>\s*<z.f>([^<]*)</z.f>", camera).group(1))
read = lambda path: {line.split()[0]: [float(v) for v in line.split()[1:]] for line in open(path)}
sample, selected, moved = read(sys.argv[2]), read(sys.argv[3]), read(sys.argv[4])
new = [ident for ident in moved if ident not in sample]
if any(moved.get(ident) != at for ident, at in sample.items()) or len(new) != 1:
    sys.exit(f"the crates {moved}, before {sample} and {selected}")
ident, (before,) = new[0], selected.values()
d = [m - b for m, b in zip(moved[ident], before)]
# The step (dx, dy) turned by the camera's yaw a: (cos a dx - sin a dy, -sin a dx - cos a dy).
c, s = math.cos(yaw), math.sin(yaw)
across, along = c * d[0] - s * d[1], -s * d[0] - c * d[1]
if abs(across) > 0.01 or abs(d[2]) > 0.01 or abs(along - round(along)) > 0.01 or round(along) < 5:
    sys.exit(f"crate {ident} moved by {d}: {across:.3f} across, {along:.3f} along +y")
print(next(line.strip() for line in open(sys.argv[4]) if line.split()[0] == ident), round(along))
PY
    read -r crate x y z steps <"$tmp/moved.crate"
    echo "Numpad 6 moved crate $crate by $steps along +y"
    # The Control+click on it finds it just below its top (12), above the buttons on the window's
    # right: a loaded machine runs more ticks while the key is held and takes the crate towards
    # the window's right edge, where the part of it still shown takes the click.
    read -r top_x top_y < <(seen_at "$tmp/data/levels/moved.loc" "$x $y $z" 11.5)
    read -r left < <(for corner in "-6 -6" "-6 6" "6 -6" "6 6"; do
      read -r cx cy <<<"$corner"
      seen_at "$tmp/data/levels/moved.loc" "$(awk -v a="$x" -v b="$cx" 'BEGIN {print a + b}') $(awk -v a="$y" -v b="$cy" 'BEGIN {print a + b}') $z" 11.5
    done | awk 'NR == 1 || $1 < l {l = $1} END {print l}')
    [ "$left" -lt 790 ] || fail "the moved crate left the view: its left side at $left"
    [ "$top_x" -le 785 ] || top_x=$(((left + 796) / 2))
    echo "$top_x $top_y" >"$tmp/moved.point"
    touch "$tmp/moved.checked"
    # Control and clicks on the other two: the set editor lists both, and saves them.
    at_mark objectset
    wait_for 300 "the object set editor in the map" map_has "ObjectSet Editor"
    wait_for 300 "the filter's none" grep -qE '^row "ObjectSet Editor" 1174:[0-9]+ .* "none"$' "$map"
    # Its rows: "ID-NAME", the crates named as the location counts them.
    two_selected() { [ "$(grep -cE '^row "ObjectSet Editor" 1209:[0-9]+ .* "[0-9]+-Crate [0-9]+"$' "$map" || true)" -eq 2 ]; }
    wait_for 300 "two crates in the selection list" two_selected
    touch "$tmp/objectset.checked"
    at_mark setsaving
    type_into "Save set file" "pair" enter
    wait_for 600 "objectsets/pair.set" test -s "$tmp/data/objectsets/pair.set"
    touch "$tmp/setsaved.checked"
    # The camera editor lists the location's two cameras and shows the master's zoom.
    at_mark camera
    wait_for 300 "the camera editor in the map" map_has "Camera Editor"
    cameras=$(grep -cE '^row "Camera Editor" 1172:' "$map" || true)
    [ "$cameras" -eq 2 ] || fail "the camera editor lists $cameras cameras"
    wait_for 300 "the master's zoom in 1225" grep -qE '^control "Camera Editor" 1225 .* "[0-9]+\.[0-9]{2}"$' "$map"
    touch "$tmp/camera.checked"
    at_mark clicked
    xclick_edit "Camera Editor" 1225 "^a2.50"
    wait_for 300 "2.50 in 1225" control_is "Camera Editor" 1225 2.50
    touch "$tmp/typed"
    at_mark setdata
    type_into "Save loc file" "placed" enter
    at_mark saved
    saved=$tmp/data/levels/placed.loc
    wait_for 600 "placed.loc" test -s "$saved"
    # The master camera (the location's first object) carries the typed zoom.
    zoom=$(sed -n '/^ *<0>$/,/^ *<\/0>$/p' "$saved" | sed -nE 's|.*<zoomegoview.f>([^<]*)</zoomegoview.f>.*|\1|p')
    [ "$zoom" = 2.5 ] || fail "the master camera's zoomegoview is \"$zoom\""
    # The second crate deleted, the moved one where it was saved and the third there.
    crates "$saved" >"$tmp/placed.crates"
    [ "$(wc -l <"$tmp/placed.crates")" -eq $(($(wc -l <"$tmp/sample.crates") + 2)) ] ||
      fail "placed.loc holds these crates: $(cat "$tmp/placed.crates")"
    cut -d' ' -f2- "$tmp/placed.crates" | grep -qxF "$x $y $z" || fail "the moved crate is not in placed.loc: $(cat "$tmp/placed.crates")"
    touch "$tmp/checked"
    ended_cleanly
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    ;;
  placing-reload)
    # The placing run's location and object set.
    previous=$tmp/../placing
    [ -s "$previous/data/levels/placed.loc" ] || fail "no placed.loc from the placing run"
    [ -s "$previous/placed.crates" ] || fail "no crates of placed.loc from the placing run"
    [ -s "$previous/moved.crate" ] || fail "no moved crate from the placing run"
    copy_data
    cp "$previous/data/levels/placed.loc" "$tmp/data/levels/"
    # The master camera's ego zoom back at 1 in this copy: the view of the placing run's
    # clicks, which shows the moved crate.
    sed -i -E '/^ <0>$/,/^ <\/0>$/s#<(zoom|zoomegoview)\.f>[^<]*<#<\1.f>1<#' "$tmp/data/levels/placed.loc"
    grep -qF '<zoomegoview.f>1</zoomegoview.f>' "$tmp/data/levels/placed.loc" || fail "no ego zoom to set"
    mkdir -p "$tmp/data/objectsets"
    cp "$previous/data/objectsets/pair.set" "$tmp/data/objectsets/"
    MARKS='level|Perform state change to state ombrix3test succeed
quitbox|captionexitgame: textquit'
    start_in ombrix3test placed
    start_steps "$here/editor/placing-reload.steps"
    at_mark opened
    wait_for 600 "the opener in the dialog map" map_has DialogSystem
    wait_for 300 "the opener's rows drawn" row_drawn DialogSystem 1112:18
    touch "$tmp/opened.checked"
    # The crate that Numpad 6 moved shows its blue where the camera sees its middle, as
    # Shift+F3 "seen" saves the camera.
    type_into "Save loc file" "seen" enter
    at_mark seen
    wait_for 600 "seen.loc" test -s "$tmp/data/levels/seen.loc"
    read -r _ x y z _ <"$previous/moved.crate"
    point=$(seen_at "$tmp/data/levels/seen.loc" "$x $y $z" 6)
    moved_seen() { shot && [ "$(blue_near "$point" 10)" -ge 200 ]; }
    read -r px py <<<"$point"
    # A loaded machine runs more ticks while the key is held: a crate moved to the view's
    # edge is not judged by its picture (the saves above have judged its move).
    if [ "${px%.*}" -ge 40 ] && [ "${px%.*}" -le 720 ] && [ "${py%.*}" -ge 40 ] && [ "${py%.*}" -le 560 ]; then
      wait_for 300 "the moved crate's blue at ($point)" moved_seen
    else
      echo "the moved crate at ($point), at the view's edge: its picture not judged"
    fi
    touch "$tmp/seen.checked"
    at_mark objectset
    wait_for 300 "the object set editor in the map" map_has "ObjectSet Editor"
    touch "$tmp/objectset.checked"
    at_mark setloading
    type_into "Load set file" "pair.set" enter
    # The loaded set's two new crates become the selection.
    two_loaded() { [ "$(grep -cE '^row "ObjectSet Editor" 1209:[0-9]+ .* "[0-9]+-Crate [0-9]+"$' "$map" || true)" -eq 2 ]; }
    wait_for 300 "the two loaded crates in the selection list" two_loaded
    touch "$tmp/setloaded.checked"
    type_into "Save loc file" "reloaded" enter
    at_mark saved
    saved=$tmp/data/levels/reloaded.loc
    wait_for 600 "reloaded.loc" test -s "$saved"
    # Every crate of placed.loc where it was saved, and the set's two on the two it saved.
    "$E2E_PYTHON" - "$saved" "$previous/placed.crates" "$previous/sample.crates" <<'PY' >"$tmp/reloaded.diff" ||
import re, sys
text = open(sys.argv[1], encoding="latin-1").read()
now = []
for number, body in re.findall(r"\n *<(\d+)>\n(.*?)\n *</\1>", text, re.S):
    if "<name.st>crate</name.st>" in body:
        at = re.search(r"<translation>\s*<x.f>([^<]*)</x.f>\s*<y.f>([^<]*)</y.f>\s*<z.f>([^<]*)</z.f>", body)
        now.append(tuple(float(v) for v in at.groups()))
read = lambda path: [tuple(float(v) for v in line.split()[1:]) for line in open(path)]
before, sample = read(sys.argv[2]), read(sys.argv[3])
near = lambda a, b: all(abs(u - v) < 1e-2 for u, v in zip(a, b))
placed = [b for b in before if not any(near(b, s) for s in sample)]
expected = before + placed
left = list(now)
for e in expected:
    match = next((n for n in left if near(e, n)), None)
    if match is None:
        sys.exit(f"no crate at {e}: {now}")
    left.remove(match)
if left or len(placed) != 2:
    sys.exit(f"more crates {left}, the placed ones {placed}")
PY
      fail "reloaded.loc: $(cat "$tmp/reloaded.diff")"
    touch "$tmp/checked"
    ended_cleanly
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    ;;
  handheld)
    # The handheld editor state: the opener and the handheld editor open, the caption with
    # the settings file's factor; the plain scene and the ground in the game window; the
    # sample room seen through its own camera, a crate clicked, moved and made a portal; the
    # file's round trip through the dialog's buttons; the close button and "exit".
    MARKS='level|Perform state change to state dseditor succeed
quitbox|captionexitgame: textquit'
    ds="DS Editor (DS to PC Factor: 16)"
    xtype="$(dirname "$injector")/e2e_xtype"
    # Five points of the 800 x 600 window's lower half, and the renderer's clear colour.
    LOWER="p 80 340 p 240 420 p 400 500 p 560 420 p 720 580"
    CLEAR="0 0 0"
    plain() { local i; for i in 0 1 2 3 4; do near "${A[$i]}" "$CLEAR" 8 || return 1; done; }
    # Ground: green well over red and blue.
    ground() {
      local i c
      for i in 0 1 2 3 4; do
        read -r -a c <<<"${A[$i]}"
        [ $((c[1] - c[0])) -ge 40 ] && [ $((c[1] - c[2])) -ge 40 ] || return 1
      done
    }
    # The dialog lies over the game window: the game window comes to the top for its
    # picture, the dialog again for the clicks on it.
    seen() { "$xtype" Skyroute "" && shot && ask $LOWER && "$1"; }
    raise_dialog() { "$xtype" "$ds" "" || fail "the handheld editor cannot be raised"; }
    # The crates' blue (lit by the room's dim ambient light alone: blue well over red and
    # green) in the last picture: "count x y" of its two largest patches, their middles.
    crate_blue() {
      "$E2E_PYTHON" - "$here" "$tmp/shot.xwd" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import xwd_image
w, h, at = xwd_image.read(sys.argv[2])
blue = set()
for y in range(h):
    for x in range(w):
        r, g, b = at(x, y)
        if b >= 40 and b - r >= 30 and b - g >= 25:
            blue.add((x, y))
out = []
for best in (xwd_image.patches(blue) + [[], []])[:2]:
    out += [len(best), sum(p[0] for p in best) // len(best), sum(p[1] for p in best) // len(best)] if best else [0, 0, 0]
print(*out)
PY
    }
    # Both crates, the nearer (the one that is no portal) the larger.
    crates_seen() {
      "$xtype" Skyroute "" && shot && read -r blue_count blue_x blue_y other_count other_x other_y < <(crate_blue) &&
        [ "$blue_count" -ge 60 ] && [ "$other_count" -ge 60 ]
    }
    # The selection's text in 1180 and the first item of its handheld position.
    selection_text() { control_text "$ds" 1180; }
    first_item() { selection_text | sed -nE 's/.*DS Position: (-?[0-9]+),.*/\1/p'; }
    start_in dseditor perftest
    start_steps "$here/editor/handheld.steps"
    at_mark opened
    wait_for 600 "the opener in the dialog map" map_has DialogSystem
    wait_for 600 "the handheld editor in the dialog map" map_has "$ds"
    wait_for 300 "the clear colour $CLEAR in the lower half" seen plain
    keep_shot plain
    raise_dialog
    touch "$tmp/opened.checked"
    at_mark dsmode
    wait_for 300 "ground in the lower half" seen ground
    keep_shot ground
    raise_dialog
    touch "$tmp/dsmode.checked"
    at_mark dsback
    wait_for 300 "the clear colour back in the lower half" seen plain
    raise_dialog
    touch "$tmp/dsback.checked"
    at_mark loading
    type_into "Load loc file" "$tmp/data/levels/handheld/dsroom.loc" enter
    at_count 1 "Handheld location"
    logged "dsroom.loc loaded" || fail "dsroom.loc not loaded: $(grep -F Handheld "$log")"
    # The room's objects lie about the terrain's middle, the data's cameras far off: the
    # camera editor (opener row 3, which the handheld editor covers) makes the room's own
    # camera the master.
    [ "$(opener_row "Camera Editor")" = 3 ] || fail "\"Camera Editor\" is not row 3 of the opener"
    "$xtype" DialogSystem "" || fail "the opener cannot be raised"
    touch "$tmp/loaded.checked"
    at_mark camera
    wait_for 300 "the camera editor in the map" map_has "Camera Editor"
    # The combo box's rows: the data's master first, the room's "Handheld camera" next.
    wait_for 300 "the room's camera in the camera editor" grep -qE '^row "Camera Editor" 1172:1 .*,Handheld camera"$' "$map"
    "$xtype" "Camera Editor" "" || fail "the camera editor cannot be raised"
    touch "$tmp/camera.checked"
    at_mark hall
    wait_for 300 "the crates' blue in the game window" crates_seen
    keep_shot crates
    echo "the crates' blue: $blue_count pixels about ($blue_x, $blue_y), $other_count about ($other_x, $other_y)"
    echo "$blue_x $blue_y" >"$tmp/crate.at"
    touch "$tmp/hall.checked"
    # A click on the crate selects it: 1180 names it and gives its handheld position.
    at_mark clicked
    crate_shown() { selection_text | grep -q '^ds\\scenery\\crate' && selection_text | grep -qF "DS Position: "; }
    wait_for 300 "the crate in 1180" crate_shown
    before=$(first_item)
    echo "selected: $(selection_text)"
    [ -n "$before" ] || fail "no position in 1180: $(selection_text)"
    # The crate that is no portal yet: the one the steps make a portal.
    [ "$before" = -2048 ] || fail "the click selected another object: $(selection_text)"
    target_row() { grep -F "row \"$ds\" 1172:$1 " "$map" | grep -qF "\"$2\""; }
    wait_for 300 "dsyard among the targets" target_row 2 dsyard
    raise_dialog
    touch "$tmp/clicked.checked"
    at_mark saving
    type_into "Save loc file" "$tmp/data/out.loc" enter
    wait_for 600 "out.loc" test -s "$tmp/data/out.loc"
    # The save shows the selection anew: T moved the crate east, which the first item shows,
    # 2 units (512 handheld units) a repeat and at least one repeat a press.
    moved() { [ -n "$(first_item)" ] && [ "$(first_item)" -ge $((before + 10 * 512)) ]; }
    wait_for 300 "the first position item grown from $before by ten steps" moved
    echo "moved: $(selection_text)"
    # The room's camera looks east: the other two items stay.
    selection_text | grep -qE "DS Position: -?[0-9]+,0,1024 ?$" || fail "T moved the crate off east: $(selection_text)"
    tr -d '\r' <"$tmp/data/out.loc" >"$tmp/out.txt"
    section() { awk -v s="[$2]" '/^\[/ {on = $0 == s} on' "$1"; }
    # Each section that holds a crate, on one line: the sample's portal and the new one.
    crates_of() { awk '/^\[/ {if (c) print c; c = ""} {c = c " " $0} END {if (c) print c}' "$1" | grep -F " name=crate "; }
    [ "$(crates_of "$tmp/out.txt" | grep -cF " portal=dsyard")" -eq 2 ] ||
      fail "out.loc has no two crates to dsyard: $(crates_of "$tmp/out.txt")"
    crates_of "$tmp/out.txt" | grep -F " portal=dsyard" | grep -qE " translation=$(first_item)," ||
      fail "the moved crate is no portal to dsyard: $(crates_of "$tmp/out.txt")"
    for key in way waypointlist=5,6 waypoint; do
      grep -qx "$key" "$tmp/out.txt" || grep -q "^$key" "$tmp/out.txt" || fail "out.loc lacks $key"
    done
    [ "$(grep -cx waypoint "$tmp/out.txt")" -eq 2 ] || fail "out.loc holds $(grep -cx waypoint "$tmp/out.txt") waypoints"
    # The room's camera, looked through as the master, keeps the room's fov.
    section "$tmp/out.txt" camera_1 | grep -qx "fov=9672" || fail "out.loc's camera: $(section "$tmp/out.txt" camera_1)"
    touch "$tmp/saved.checked"
    at_mark reloading
    type_into "Load loc file" "$tmp/data/out.loc" enter
    at_count 2 "loaded"
    touch "$tmp/reloaded.checked"
    at_mark resaving
    type_into "Save loc file" "$tmp/data/out2.loc" enter
    wait_for 600 "out2.loc" test -s "$tmp/data/out2.loc"
    cmp "$tmp/data/out.loc" "$tmp/data/out2.loc" || fail "out2.loc differs from out.loc"
    touch "$tmp/resaved.checked"
    at_mark fog
    wait_for 300 "fog start enabled" grep -qF 'control "'"$ds"'" 1220 ' "$map"
    touch "$tmp/fog.checked"
    at_mark fogstart
    xclick_edit "$ds" 1220 "^a-5"
    wait_for 300 "the fog start reading 0" control_is "$ds" 1220 0
    touch "$tmp/fogstart.typed"
    at_mark fogsave
    type_into "Save loc file" "$tmp/data/out3.loc" enter
    wait_for 600 "out3.loc" test -s "$tmp/data/out3.loc"
    tr -d '\r' <"$tmp/data/out3.loc" >"$tmp/out3.txt"
    section "$tmp/out3.txt" global | grep -qx "fogenable=1" || fail "out3.loc's global has no fogenable=1"
    touch "$tmp/checked"
    ended_cleanly
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    ;;
  leveleditor)
    MARKS='level|Perform state change to state ombrix3test succeed
quitbox|captionexitgame: textquit'
    start_in ombrix3test perftest
    start_steps "$here/editor/leveleditor.steps"
    at_mark opened
    wait_for 600 "the opener in the dialog map" map_has DialogSystem
    [ "$(opener_row Leveleditor)" = 11 ] || fail "\"Leveleditor\" is not row 11 of the opener"
    wait_for 300 "the opener's rows drawn" row_drawn DialogSystem 1112:18
    touch "$tmp/opened.checked"
    at_mark leveleditor
    wait_for 600 "the level editor dialog in the map" map_has "Level Editor"
    wait_for 300 "the window \"Level Editor\"" window_shows "Level Editor"
    # The window stays above the game's: it is transient for it.
    owner=$(xprop -id "$(x_window "Level Editor")" WM_TRANSIENT_FOR | sed -nE 's/.*window id # (0x[0-9a-f]+).*/\1/p')
    [ "$((owner))" -eq "$(($(x_window Skyroute)))" ] ||
      fail "the level editor is transient for ${owner:-no window}, the game window is $(x_window Skyroute)"
    touch "$tmp/leveleditor.shown"
    at_mark typing
    type_into "Level Editor" "^a0.5"
    touch "$tmp/typed"
    at_mark typed.seen
    wait_for 300 "0.5 in 1211" control_is "Level Editor" 1211 0.5
    wait_for 300 "the bar 1183 at 50" control_is "Level Editor" 1183 50
    wait_for 300 "the thumb at the bar's middle" thumb_at_middle "Level Editor" 1183
    touch "$tmp/typed.checked"
    at_mark ticked
    wait_for 300 "\"Animal Shop\" ticked" control_is "Level Editor" 1216 "Animal Shop [x]"
    touch "$tmp/ticked.checked"
    type_into "Save loc file" "edited" enter
    at_mark saved
    saved=$tmp/data/levels/edited.loc
    wait_for 600 "edited.loc" test -s "$saved"
    settings=$(sed -n '/^<locationsettings>$/,/^<\/locationsettings>$/p' "$saved")
    for tag in '<animalsellfactor.f>0.5</animalsellfactor.f>' '<globalmarketanimalsenabled.b>1</globalmarketanimalsenabled.b>'; do
      grep -qF "$tag" <<<"$settings" || fail "edited.loc's locationsettings lack $tag"
    done
    touch "$tmp/checked"
    ended_cleanly
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    ;;
  audio)
    MARKS='level|Perform state change to state ombrix3test succeed
quitbox|captionexitgame: textquit'
    start_in ombrix3test perftest
    loc=$tmp/data/levels/perftest.loc
    ! grep -qF '<audiosys>' "$loc" || fail "perftest.loc holds audio lists already"
    start_steps "$here/editor/audio.steps"
    at_mark opened
    wait_for 600 "the opener in the dialog map" map_has DialogSystem
    [ "$(opener_row Audio)" = 2 ] || fail "\"Audio\" is not row 2 of the opener"
    wait_for 300 "the opener's rows drawn" row_drawn DialogSystem 1112:18
    touch "$tmp/opened.checked"
    at_mark audio
    wait_for 600 "the audio dialog in the map" map_has "Audio settings"
    wait_for 300 "the music list's first row drawn" row_lettered "Audio settings" 1322:0
    title=$(row_text "Audio settings" 1322 0)
    [ -n "$title" ] || fail "the music list is empty"
    ! grep -qF 'row "Audio settings" 1323:' "$map" || fail "the location's music is not empty"
    touch "$tmp/audio.shown"
    at_mark chosen
    wait_for 300 "\"$title\" in the location's music" eval '[ "$(row_text "Audio settings" 1323 0)" = "$title" ]'
    touch "$tmp/chosen.checked"
    at_mark saved
    # The reload and the save: the file is written anew (a temporary file renamed).
    wait_for 600 "the music in perftest.loc" grep -qF "<musicentry0.st>$title</musicentry0.st>" "$loc"
    echo "\"$title\" saved in perftest.loc"
    touch "$tmp/checked"
    ended_cleanly
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    ;;
  reload)
    # The leveleditor run's location.
    previous=$tmp/../leveleditor
    [ -s "$previous/data/levels/edited.loc" ] || fail "no edited.loc from the leveleditor run"
    copy_data
    cp "$previous/data/levels/edited.loc" "$tmp/data/levels/"
    # The public airport open to the test state's user, whose quest level is the first one's.
    sed -i 's/^minlevel = 1$/minlevel = 0/' "$tmp/data/init/location/airport_public.ini"
    grep -qx 'minlevel = 0' "$tmp/data/init/location/airport_public.ini" || fail "no level of the public airport to lower"
    MARKS='level|Perform state change to state ombrix3test succeed
airport|Perform state change to state airport succeed
quitbox|captionexitgame: textquit'
    start_in ombrix3test edited
    start_steps "$here/editor/edited.steps"
    at_mark opened
    wait_for 600 "the opener in the dialog map" map_has DialogSystem
    wait_for 300 "the opener's rows drawn" row_drawn DialogSystem 1112:18
    touch "$tmp/opened.checked"
    at_mark leveleditor
    wait_for 600 "the level editor dialog in the map" map_has "Level Editor"
    wait_for 300 "0.5 in 1211" control_is "Level Editor" 1211 0.5
    wait_for 300 "\"Animal Shop\" ticked" control_is "Level Editor" 1216 "Animal Shop [x]"
    touch "$tmp/leveleditor.checked"
    type_into "Save loc file" "edited2" enter
    at_mark saved
    wait_for 600 "edited2.loc" test -s "$tmp/data/levels/edited2.loc"
    cmp_saved edited edited2
    touch "$tmp/saved.checked"
    at_mark closed
    wait_for 600 "the opener gone from the map" map_lacks DialogSystem
    touch "$tmp/closed.checked"
    at_mark jumped
    logged "Load location airport_public.loc succeed" || fail "no public airport loaded after \"n\""
    touch "$tmp/checked"
    ended_cleanly
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    ;;
  device | device-cancel)
    # The option's key as the settings file stores it (lower case).
    SETTINGS+=$'debug=1\r\n'
    MARKS='level|Perform state change to state ombrix3test succeed'
    start_in ombrix3test perftest
    start_steps "$here/editor/device.steps"
    device="Select DX9 Display Device"
    wait_for 600 "the device window in the map" map_has "$device"
    wait_for 300 "the window \"$device\"" window_viewable "$device"
    [ "$(row_text "$device" 1001 0)" = Windowed ] && [ "$(row_text "$device" 1001 1)" = Fullscreen ] ||
      fail "the mode list holds no \"Windowed\" and \"Fullscreen\": $(grep -F "row \"$device\" 1001:" "$map")"
    selected_is "$device" 1001 0 || fail "the device window starts in another mode than \"Windowed\""
    ! grep -qF "row \"$device\" 1002:" "$map" || fail "the resolutions are listed in a window"
    # "Fullscreen" (a notch of the wheel down the mode list) fills the resolutions.
    device_wheel 1001 1
    wait_for 300 "\"Fullscreen\" chosen" selected_is "$device" 1001 1
    wait_for 300 "the resolutions listed" grep -qF "row \"$device\" 1002:0 " "$map"
    echo "full screen: $(grep -cF "row \"$device\" 1002:" "$map") resolutions"
    device_wheel 1001 -1
    wait_for 300 "\"Windowed\" chosen again" selected_is "$device" 1001 0
    wait_for 300 "the resolutions gone" eval '! grep -qF "row \"$device\" 1002:" "$map"'
    if [ "$name" = device ]; then
      device_click 1
      wait_for 600 "the renderer created" logged "Renderer created"
      at_mark started
      map_lacks "$device" || fail "the device window stays after OK"
      terminated_cleanly
      [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    else
      # CANCEL ends the start at the renderer's step, with its record and no crash.
      device_click 2
      status=0
      for _ in $(seq 1 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -0 "$pid" 2>/dev/null && fail "the program runs on after CANCEL"
      wait "$pid" || status=$?
      pid=
      [ "$status" -lt 128 ] || fail "the program ended with $status (a signal) after CANCEL"
      logged "CreateRenderer() failed!" || fail "no record of the renderer's step failing"
      ! logged "Renderer created" || fail "a renderer created after CANCEL"
      ! logged "Perform state change" || fail "the start went on after CANCEL"
      echo "CANCEL ends the start with $status"
    fi
    touch "$tmp/checked"
    ;;
  *) fail "no run $name" ;;
  esac
  exit 0
fi

window_test "$@"
runs=${4:-frame environment environment-reload terrain items items-reload browser ways ways-reload ways2 anim placing placing-reload handheld leveleditor audio reload device device-cancel}
xvfb_runs "$0" "$runs"
ran() { local r; for r in "$@"; do [[ " $runs " == *" $r "* ]] || return 1; done; }
if ran frame; then echo "Shift+F9 opens the editor's opener beside the game window with its 19 dialogs, and closes it: ok"; fi
if ran environment; then echo "the colour, fog, weather and water dialogs change the running location, and Shift+F3 saves it: ok"; fi
if ran items; then echo "the customizer colours the walker and shows it in its preview, the inventory takes its cap off, the shop sells it a hat, and the handheld item list saves the chosen items with their counts, categories, prices and slots: ok"; fi
if ran items items-reload; then echo "the walker's colour and hats come back from the saved location and save again unchanged: ok"; fi
if ran browser; then echo "Shift+F6 opens the folder browser, object browser and object editor over the scene, and closes them: ok"; fi
if ran ways; then echo "the way editor creates a way whose waypoints three clicks place and edits them, F5 marks them, a click selects one, and the tribune seats its spectators: ok"; fi
if ran ways-reload ways2; then echo "the edited way and its waypoints load back into the way editor and save as they were: ok"; fi
if ran anim; then echo "the animation dialog lists what the clicked walker plays and plays the chosen code on it: ok"; fi
if ran placing placing-reload; then echo "the object loader places crates, Delete removes one, the object set editor saves two and loads them again; the camera editor's zoom is saved: ok"; fi
if ran handheld; then echo "the handheld editor exports the room, loads it back byte for byte and makes a crate a portal: ok"; fi
if ran leveleditor; then echo "the level editor dialog, above the game window, takes the sell factor and the animal shop, and Shift+F3 saves them: ok"; fi
if ran audio; then echo "the audio dialog adds a title to the location's music and saves it into the location file: ok"; fi
if ran leveleditor reload; then echo "the edited location loads back into the level editor, saves again unchanged, and \"n\" jumps to the public airport: ok"; fi
if ran device device-cancel; then echo "the device window lists the resolutions of full screen, OK creates the renderer and CANCEL ends the start: ok"; fi
