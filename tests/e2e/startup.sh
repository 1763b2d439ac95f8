#!/usr/bin/env bash
# Starts the real executable on a copy of the data tree with HOME in a temporary folder:
# headless with sound on the null output, headless with OpenAL's own choice of output (none
# on a machine without a sound device), headless with the special flag "noaudio", then
# under Xvfb with a real window. The executable runs from where it was built, in the copy
# of the data as its working folder, as ./build.sh run starts it. Each run
# waits until the start state is entered, stops the program with SIGTERM and checks its
# exit code and what it logged and created.
#   startup.sh EXE DATA [INJECTOR]                   all runs
#   startup.sh --window EXE DATA TMP                 the windowed run (inside in_xvfb.sh)
#   startup.sh --window-debug EXE DATA TMP [INJECTOR] the debug state's window (inside in_xvfb.sh)
# INJECTOR is the input injector tests/e2e/input_injector.cpp builds; by default the one of
# the build folder EXE lies in.
set -euo pipefail

# The start-up records in their order, from the special flags to the entered start state,
# one per line in startup_records.txt. A trailing "*" stands for a measured time.
E2E_DIR=$(cd "$(dirname "$0")" && pwd)
mapfile -t EXPECTED <"$E2E_DIR/startup_records.txt"
ENTERED="Perform state change to state mainmenu succeed"
# The interpreter itself, found once for the whole test: a version manager's shim in front
# of it costs seconds a call on a loaded machine, and the runs call it for every screenshot.
[ -n "${E2E_PYTHON:-}" ] || E2E_PYTHON=$(python3 -c 'import sys; print(sys.executable)' 2>/dev/null) || E2E_PYTHON=python3
export E2E_PYTHON

pid=
log=
fail() {
  echo "FAIL: $*"
  echo "--- console.log"
  cat "$log" 2>/dev/null || true
  echo "--- stderr"
  cat "$tmp/stderr" 2>/dev/null || true
  exit 1
}

# Copies the data into $tmp/data, points HOME into $tmp and starts the program there, then
# waits for its start state. Arguments are special flags for the working folder's
# settings/config.ini.
start() {
  launch "$@"
  entered
}
launch() {
  export HOME=$tmp/home
  unset XDG_DOCUMENTS_DIR XDG_CONFIG_HOME XDG_DATA_HOME
  mkdir -p "$HOME"
  cp -r "$data" "$tmp/data"
  if [ $# -gt 0 ]; then
    printf '%s\r\n' "$@" >"$tmp/data/settings/config.ini"
  fi
  log="$HOME/Documents/Skyroute/Log/console.log"
  (cd "$tmp/data" && exec env "${inject[@]}" "$exe" >"$tmp/stdout" 2>"$tmp/stderr") &
  pid=$!
}
# The program's environment for the input injector's steps, when a run hands some in.
inject=()
# Waits for the start state.
entered() {
  for _ in $(seq 1 1200); do
    grep -qF "$ENTERED" "$log" 2>/dev/null && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  fail "the start state was not entered"
}

# SIGTERM, a clean exit and the shutdown records.
stop() {
  kill -TERM "$pid"
  local status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || fail "exit code $status after SIGTERM"
  local tail
  tail=$(sed -n "/$ENTERED/,\$p" "$log" | sed -n 's/^FILE: "Application", LINE: [0-9]*, COMMENT: "\(.*\)"$/\1/p')
  [ "$(printf '%s\n' "$tail" | head -n 1)" = "Shutdown" ] || fail "shutdown did not start"
  [ "$(printf '%s\n' "$tail" | tail -n 1)" = "Shutdown finished" ] || fail "shutdown did not finish"
}

# Copies the data into $tmp/data (HOME in $tmp), lets the caller damage
# the copy with the command given, and runs the program until it ends: it must refuse to
# start (a non-zero exit, not the timeout). Its output goes to $tmp/stdout and $tmp/stderr.
refused_start() {
  export HOME=$tmp/home
  unset XDG_DOCUMENTS_DIR XDG_CONFIG_HOME XDG_DATA_HOME
  mkdir -p "$HOME"
  cp -r "$data" "$tmp/data"
  "$@"
  local status=0
  (cd "$tmp/data" && timeout 180 "$exe" >"$tmp/stdout" 2>"$tmp/stderr") || status=$?
  [ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "exit code $status after: $*"
}

# The records of the application, the state machine, the graphics system, the graphic
# data and the game's own start-up from the special flags to the entered start state; those written before the user
# folders existed reach the user's log too. With "noaudio" the audio system's record must be missing.
check_order() {
  local want_audio=${1:-audio}
  local expected=() e
  for e in "${EXPECTED[@]}"; do
    [ "$want_audio" = noaudio ] && [ "$e" = "AUDIOSYSTEM initialized" ] && continue
    expected+=("$e")
  done
  mapfile -t got < <(cat "$log" |
    sed -n 's/^FILE: "\(Application\|StringStateMachine\|GraphicSystem\|GraphicData\|Game\)", LINE: [0-9]*, COMMENT: "\(.*\)"$/\2/p' |
    sed -n "/^Checked Special Flags\$/,/^State - changed/p")
  [ "${#got[@]}" -eq "${#expected[@]}" ] || fail "${#got[@]} start-up records instead of ${#expected[@]}"
  local i want
  for i in "${!expected[@]}"; do
    want=${expected[$i]}
    if [ "${want: -1}" = "*" ]; then
      [ "${got[$i]:0:${#want}-1}" = "${want%\*}" ] && continue
    else
      [ "${got[$i]}" = "$want" ] && continue
    fi
    fail "record $i is \"${got[$i]}\", expected \"$want\""
  done
}

# The user folders and the first config.ini, written from the quality preset named by the
# schema's default "GraphicQuality" (Middle): sorted, lower-cased keys, CRLF line ends.
check_user_files() {
  local d config=$HOME/Documents/Skyroute/Settings/config.ini
  for d in Settings Log Save Screenshots Photoalbum; do
    [ -d "$HOME/Documents/Skyroute/$d" ] || fail "user folder $d missing"
  done
  [ -f "$config" ] || fail "no Settings/config.ini"
  grep -qx $'graphicquality=Middle\r' "$config" || fail "config.ini lacks the schema's default"
  grep -qx $'texturefilter=Trilinear\r' "$config" || fail "config.ini lacks the preset's value"
  [ "$(grep -vc $'\r$' "$config")" -eq 0 ] || fail "config.ini has lines without CRLF"
  LC_ALL=C sort -c "$config" || fail "config.ini is not sorted"
}

# The start-up copies the sample shader text and its programs into the shader working
# folder of the user's shared folder and compiles the text there, never into the data.
check_shaders() {
  local f work=$HOME/.local/share/Skyroute/Settings/shader
  for f in samples.nsf unlit.vert.glsl unlit.frag.glsl lit.vert.glsl lit.frag.glsl skinning.nsf \
           skinning.vert.glsl skinning.frag.glsl skinnedpick.vert.glsl; do
    [ -f "$work/$f" ] || fail "$f was not copied into the shader working folder"
  done
  for f in UnlitTextured LitTextured Glow LitSkinning SkinnedPicking; do
    [ -s "$work/$f.NSB" ] || fail "no $f.NSB in the shader working folder"
  done
  ! ls "$tmp/data/shader/"*.NSB >/dev/null 2>&1 || fail "binary shaders were written into the data"
}

# The pixels of an XWD screenshot at the given points, one "red green blue" line each.
#   pixels FILE X Y [X Y ...]
pixels() {
  "$E2E_PYTHON" - "$@" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
h = struct.unpack(">25I", data[:100])
header, width, height, order, bpp, line, ncolors = h[0], h[4], h[5], h[7], h[11], h[12], h[19]
masks = h[14:17]
points = [int(v) for v in sys.argv[2:]]
for x, y in zip(points[0::2], points[1::2]):
    if not (0 <= x < width and 0 <= y < height):
        print("-1 -1 -1")
        continue
    at = header + ncolors * 12 + y * line + x * (bpp // 8)
    pixel = int.from_bytes(data[at:at + bpp // 8], "little" if order == 0 else "big")
    def channel(mask):
        shift = (mask & -mask).bit_length() - 1
        return (pixel & mask) >> shift
    print(" ".join(str(channel(m)) for m in masks))
PY
}

# The window named Skyroute: 800 x 600, on the OpenGL device; its screenshot into $tmp/shot.xwd.
window_shot() {
  info=$(xwininfo -name Skyroute) || fail "no window named Skyroute"
  id=$(awk '/Window id:/ {print $4}' <<<"$info")
  width=$(awk '/  Width:/ {print $2}' <<<"$info")
  height=$(awk '/  Height:/ {print $2}' <<<"$info")
  [ "$width x $height" = "800 x 600" ] || fail "window is $width x $height"
  xwd -silent -id "$id" -out "$tmp/shot.xwd" || fail "no screenshot"
  [ -z "${E2E_SHOTS:-}" ] || cp "$tmp/shot.xwd" "$E2E_SHOTS/$(date +%s.%N).xwd"
  # The XWD header holds the picture's width and height as big-endian words at 16 and 20.
  read -r shot_width shot_height < <(od -A n -t u1 -j 16 -N 8 "$tmp/shot.xwd" |
    awk '{print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8}')
  [ "$shot_width x $shot_height" = "$width x $height" ] || fail "screenshot is $shot_width x $shot_height"
  grep -qF '"Renderer device: OpenGL"' "$log" || fail "the window does not use the OpenGL device"
}

# True when every channel of "r g b" lies within low..high.
within() {
  local low=$2 high=$3 c
  for c in $1; do
    [ "$c" -ge "$low" ] && [ "$c" -le "$high" ] || return 1
  done
}

if [ "${1:-}" = "--window" ]; then
  exe=$2 data=$3 tmp=$4
  trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true' EXIT
  unset SKYROUTE_HEADLESS
  export ALSOFT_DRIVERS=null
  start
  # The main menu fades in over its backdrop, the sample's dark blue (28, 44, 72), which
  # shows left of the buttons; a slow build may take a while to show it.
  shown=
  for _ in $(seq 120); do
    window_shot
    backdrop=$(pixels "$tmp/shot.xwd" 100 300) || fail "screenshot unreadable"
    read -r -a got <<<"$backdrop"
    want=(28 44 72)
    shown=1
    for c in 0 1 2; do
      [ $((got[c] - want[c])) -le 8 ] && [ $((want[c] - got[c])) -le 8 ] || shown=
    done
    [ -n "$shown" ] && break
    sleep 0.5
  done
  [ -n "$shown" ] || fail "the main menu's backdrop at (100, 300) is $backdrop, not 28 44 72"
  check_order
  stop
  exit 0
fi

# The sky dome's colour at a pixel of the debug camera's top row: horizon to zenith by the
# elevation of the point the view ray meets on the dome, seen from the dome's centre, with the
# colours the location stores ("skyhorizoncolor", "skyzenithcolor", packed ARGB) and its calm
# weather. The dome is a hemisphere about the terrain's centre (2048 wide: (384, 384, 0) from
# the location's origin), scaled from its bound (radius sqrt(1.25) about half its height) to
# 1.1 times the sky radius, 3.5 terrain widths. The pixel lies above the panorama's top edge
# (0.15 of its radius, 3.5 terrain widths scaled from its bound in the same way). Prints
# "x y r,g,b".
sky_expected() {
  "$E2E_PYTHON" - "$1" "$E2E_DIR" <<'PY'
import math, re, sys
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, sys.argv[2])
from debug_camera import forward, left, up, eye
text = open(sys.argv[1], encoding="latin-1").read()
def packed(tag):
    v = int(re.search(r"<%s\.ul>(\d+)</%s\.ul>" % (tag, tag), text).group(1))
    return [((v >> s) & 255) / 255 for s in (16, 8, 0)]
horizon, zenith = packed("skyhorizoncolor"), packed("skyzenithcolor")
centre, width = [384.0, 384.0, 0.0], 2048.0
dome = 3.5 * width * 1.1 / math.sqrt(1.25)
band = 3.5 * width / math.hypot(1.0, 0.085)
px, py = 400, 2
x, y = (px + 0.5) / 800, (py + 0.5) / 600
ray = [f + l * (1 - 2 * x) + u * 0.75 * (1 - 2 * y) for f, l, u in zip(forward, left, up)]
def meet(radius, flat):
    # The ray's first point at that distance from the centre (flat: measured across the ground).
    o = [eye[i] - centre[i] for i in range(3)]
    k = 2 if flat else 3
    a = sum(ray[i] ** 2 for i in range(k))
    b = 2 * sum(o[i] * ray[i] for i in range(k))
    c = sum(o[i] ** 2 for i in range(k)) - radius ** 2
    t = (-b + math.sqrt(b * b - 4 * a * c)) / (2 * a)
    return [o[i] + t * ray[i] for i in range(3)]
assert meet(band, True)[2] > 0.15 * band + 10, "the probe is not above the panorama"
p = meet(dome, False)
e = min(1.0, max(0.0, p[2] / math.sqrt(sum(v * v for v in p))))
print(px, py, ",".join("%d" % round(255 * (h + (z - h) * e)) for h, z in zip(horizon, zenith)))
PY
}

# The sky pixel has the dome's colour of its view ray, +- 8.
check_sky_colour() {
  local x y want got c
  read -r x y want < <(sky_expected "$data/levels/perftest.loc") || fail "no sky colours in the location"
  IFS=, read -r -a want <<<"$want"
  read -r -a got <<<"$(pixels "$tmp/shot.xwd" "$x" "$y")"
  for c in 0 1 2; do
    [ $((got[c] - want[c])) -le 8 ] && [ $((want[c] - got[c])) -le 8 ] ||
      fail "the sky at ($x, $y) is ${got[*]}, expected the dome's ${want[*]} +- 8"
  done
}

# The lawn's patch about its probe in a screenshot, one "r g b" line a pixel.
lawn_patch() {
  local around=() dx dy
  for dy in -8 -6 -4 -2 0 2 4 6 8; do
    for dx in -8 -6 -4 -2 0 2 4 6 8; do around+=($((lawn_x + dx)) $((lawn_y + dy))); done
  done
  pixels "$1" "${around[@]}"
}

# Grass stands on the lawn: its patch with the grass shown (first screenshot) differs from the
# same patch with the grass switched off (second) in many pixels; the ground alone is the same.
check_grass() {
  local changed
  changed=$(paste -d' ' <(lawn_patch "$1") <(lawn_patch "$2") | awk '
    function abs(v) { return v < 0 ? -v : v }
    { if (abs($1 - $4) + abs($2 - $5) + abs($3 - $6) > 30) n++ } END { print n + 0 }')
  [ "$changed" -ge 16 ] ||
    fail "the lawn about ($lawn_x, $lawn_y) shows no grass: $changed of 81 pixels differ from the lawn without it"
}

# The debug state's window: the sample location seen through its master camera, where the
# location stores it: the copy's camera is the plain master camera at the stored place, no
# actor, so that nothing steers it (the sample's walks behind the walker). The
# location's objects stand on its generated ground, laid out about the point (640, 640, 0)
# (the origin of the source location); the coordinates below are about that point, camera and
# objects alike, so the pictures of the points are the same. The probes
# are world points projected with the camera the location stores (at (-100, 0, 100), turned
# 25 degrees left towards the lake and 28 degrees down, zoom 1 across the width, height / width
# 0.75, looking along its x axis with z up); the expected apron is the "Standard" lighting of
# the tarmac grey by the sun of the location's lights block (ambient 0.35, diffuse (0.8, 0.8,
# 0.75), pitch -50 degrees, heading 30 degrees); the top of an airliner's fuselage the same
# light on its white; the side of its red tail fin that the camera sees the same light for
# that side's normal. The walker on the apron at (150, 60, 0), ten times its unit height,
# stands out from the apron beside it. The lawn between the airport and the lake shows green above red and blue,
# and grass: it differs from the same lawn with the grass switched off. Above the horizon the
# sky shows, not the black of the cleared frame, in the dome's colour for its view ray. The
# lake (centre (300, 560), water at -4) mirrors the red marker cube (30 wide, on its far shore at (375, 665)): where
# the camera sees the mirror image of the cube's side, the water is red above green and
# blue; the open water away from it, its sandy bed showing through, is less red by 40. The
# cube's light beacon stands over it, its
# yellow core blended over the background. The lawn's balloons show white in their screen
# boxes; 250 steps of the AI later (the developer's Ctrl+comma, handed in by the input
# injector) each has shrunk, 250 more and each is smaller still or replaced; the OpenGL
# device logs no error. In the pen on the lawn by the lake the flock stands in a row, each
# animal's brown apart from the lawn between it and its neighbour once the grass is off, and
# 500 steps of the AI later one at least has walked off its place, inside the pen. By the
# bench between the apron and the runway four visitors show magenta, and the cleaner that the
# staff room beside them makes shows cyan; 500 steps on, its cyan has moved and stays inside
# its projected work square. Three passengers queueing at a check-in desk nearer the apron show
# yellow.
if [ "${1:-}" = "--window-debug" ]; then
  exe=$2 data=$3 tmp=$4 injector=${5:-$(dirname "$2")/tests/libe2e_input_injector.so}
  # The sample location's mirror switch in the data copy: 1 or 0.
  set_mirror() {
    sed -i "s|<mirrorenabled.b>[01]</mirrorenabled.b>|<mirrorenabled.b>$1</mirrorenabled.b>|" "$data/levels/perftest.loc"
    grep -qF "<mirrorenabled.b>$1</mirrorenabled.b>" "$data/levels/perftest.loc" || fail "the mirror switch could not be set"
  }
  trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true' EXIT
  unset SKYROUTE_HEADLESS
  export ALSOFT_DRIVERS=null
  cp -r "$data/." "$tmp/debugdata"
  sed -i 's/^startstate = mainmenu$/startstate = debug/' "$tmp/debugdata/skyroute.def"
  data=$tmp/debugdata
  sed -i 's|<name.st>walking</name.st>|<name.st>master</name.st>|' "$data/levels/perftest.loc"
  ! grep -qF '<name.st>walking</name.st>' "$data/levels/perftest.loc" || fail "the camera could not be held"
  ENTERED="Perform state change to state debug succeed"
  # The balloons' screen boxes, one "x0 y0 x1 y1" line each: the box of the balloon's size
  # (its template's) standing on its emitter's place in the location, where it is made.
  mapfile -t balloons < <("$E2E_PYTHON" - "$E2E_DIR" "$data/levels/perftest.loc" "$data/init/special/balloon.ini" <<'PY'
import math, re, sys
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, sys.argv[1])
from debug_camera import ORIGIN, view
text = open(sys.argv[2], encoding="latin-1").read()
size = re.search(r"^size\s*=\s*([\d.]+)\s*,\s*([\d.]+)\s*,\s*([\d.]+)", open(sys.argv[3]).read(), re.M)
half_x, half_y, height = float(size.group(1)) / 2, float(size.group(2)) / 2, float(size.group(3))
number = r"\s*<%s\.f>([-+\d.eE]+)</%s\.f>"
place = "<translation>" + "".join(number % (c, c) for c in "xyz") + r"\s*</translation>\s*<rotation>" + \
        "".join(number % (c, c) for c in "xyz")
for block in re.finditer(r"<name\.st>balloonemitter</name\.st>(?:(?!<name\.st>).)*?" + place, text, re.S):
    x, y, z, heading = (float(block.group(i)) for i in (1, 2, 3, 6))
    x, y = x - ORIGIN[0], y - ORIGIN[1]
    c, s = math.cos(heading), math.sin(heading)
    corners = [view([x + c * dx - s * dy, y + s * dx + c * dy, z + dz])
               for dx in (-half_x, half_x) for dy in (-half_y, half_y) for dz in (0.0, height)]
    print("%d %d %d %d" % (math.floor(min(p[0] for p in corners)), math.floor(min(p[1] for p in corners)),
                           math.ceil(max(p[0] for p in corners)), math.ceil(max(p[1] for p in corners))))
PY
  )
  [ "${#balloons[@]}" -gt 0 ] || fail "no balloon emitter in the location"
  # The pen's animals, one "x y bx by" line each: the pixel at three quarters of the height of
  # the animal's size over its place, and the lawn halfway to its nearest neighbour (they stand
  # in a row across the view, facing the camera), where the loaded location puts them.
  mapfile -t animals < <("$E2E_PYTHON" - "$E2E_DIR" "$data/levels/perftest.loc" "$data/init/animal" <<'PY'
import math, os, re, sys
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, sys.argv[1])
from debug_camera import ORIGIN, view
text = open(sys.argv[2], encoding="latin-1").read()
heights = {}
for entry in os.listdir(sys.argv[3]):
    size = re.search(r"^size\s*=\s*[\d.]+\s*,\s*[\d.]+\s*,\s*([\d.]+)", open(os.path.join(sys.argv[3], entry)).read(), re.M)
    heights[entry[:-4]] = float(size.group(1))
number = r"\s*<%s\.f>([-+\d.eE]+)</%s\.f>"
place = "<translation>" + "".join(number % (c, c) for c in "xyz")
found = []
for block in re.finditer(r"<name\.st>(\w+)</name\.st>\s*<folder\.st>animal</folder\.st>(?:(?!<name\.st>).)*?" + place, text, re.S):
    found.append((block.group(1), float(block.group(2)) - ORIGIN[0], float(block.group(3)) - ORIGIN[1], float(block.group(4))))
for name, x, y, z in found:
    _, ox, oy = min((math.hypot(x - ox, y - oy), ox, oy) for _, ox, oy, _ in found if (ox, oy) != (x, y))
    at, beside = view([x, y, z + heights[name] * 0.75]), view([(x + ox) / 2, (y + oy) / 2, z])
    print(*(math.floor(v) for v in (at[0], at[1], beside[0], beside[1])))
PY
  )
  [ "${#animals[@]}" -ge 6 ] || fail "the location's pen holds ${#animals[@]} animals"
  # The people, one "kind x y bx by" line each: the pixel at half the height of a person of
  # the visitors' size over each visitor's place and the ground halfway to its nearest
  # neighbour (they stand in a row), and the same for the cleaner, which its staff room makes
  # at its offset when the location loads, with the ground 8 beside it (+x).
  mapfile -t people < <("$E2E_PYTHON" - "$E2E_DIR" "$data/levels/perftest.loc" "$data/init" <<'PY'
import math, re, sys
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, sys.argv[1])
from debug_camera import ORIGIN, init_vector, view
text = open(sys.argv[2], encoding="latin-1").read()
height = init_vector(sys.argv[3], "/template/visitor.ini", "size")[2]
number = r"\s*<%s\.f>([-+\d.eE]+)</%s\.f>"
place = "<translation>" + "".join(number % (c, c) for c in "xyz")
def placed(folder, name=r"\w+"):
    return [[float(block.group(i)) - o for i, o in ((1, ORIGIN[0]), (2, ORIGIN[1]), (3, 0.0))] for block in
            re.finditer(r"<name\.st>%s</name\.st>\s*<folder\.st>%s</folder\.st>(?:(?!<name\.st>).)*?" % (name, folder) + place, text, re.S)]
def line(kind, at, beside):
    a, b = view([at[0], at[1], at[2] + height / 2]), view(beside)
    print(kind, *(math.floor(v) for v in (a[0], a[1], b[0], b[1])))
visitors = placed("visitor")
for x, y, z in visitors:
    _, ox, oy = min((math.hypot(x - ox, y - oy), ox, oy) for ox, oy, _ in visitors if (ox, oy) != (x, y))
    line("visitor", [x, y, z], [(x + ox) / 2, (y + oy) / 2, z])
passengers = placed(r"location\\perftest", "queueingpassenger")
for x, y, z in passengers:
    _, ox, oy = min((math.hypot(x - ox, y - oy), ox, oy) for ox, oy, _ in passengers if (ox, oy) != (x, y))
    line("passenger", [x, y, z], [(x + ox) / 2, (y + oy) / 2, z])
offset = init_vector(sys.argv[3], "/facility/staffroom.ini", "emitteroffset")
for x, y, z in placed("facility", "staffroom"):
    cleaner = [x + offset[0], y + offset[1], z]
    line("staff", cleaner, [cleaner[0] + 8, cleaner[1], z])
PY
  )
  [ "${#people[@]}" -ge 8 ] ||
    fail "the location holds ${#people[@]} of its four visitors, three queueing passengers and cleaner"
  # No error of the OpenGL device in the run's records.
  check_gl_log() {
    local logs=$HOME/Documents/Skyroute/Log
    ! grep -qE 'OpenGL device: .*(does not compile|does not link|cannot be made|has no complete framebuffer)' \
      "$tmp/stderr" "$logs/console.log" "$logs/error.log" 2>/dev/null || fail "the OpenGL device reported an error"
  }
  # The flock's walk in the start without grass: 500 steps of the AI (Ctrl+comma, handed in
  # once the go file "flockshot" is there, then the mark "flockpressed") after the shot FIRST
  # take the brown off at least one animal's first point and put it down 10 pixels or more
  # away, inside the pen that its fences close (on screen its room up to the tallest animal).
  # The animals stand close in a row and walk along it onto each other's places, so the brown
  # is followed as a whole: the pixels of the pen that lost their brown (an animal's first
  # point among them or beside them) and those that gained it, each 40 apart from the first
  # shot, and the distance between the two groups' middles. Brown is well redder than green
  # (the hay rack is only a little), and redder than blue. Shoots until two shots in a row
  # agree. How far the animals' walks take them in 500 steps depends on the whole location's
  # course: short of 10 pixels, the AI steps on by 50 (after "flockmoreN", then the mark
  # "flockpressedmoreN"), up to flock_batches times.
  flock_batches=10
  flock_steps() {
    local more
    echo "0 wait flockshot"
    presses 500
    echo "0 mark flockpressed"
    for more in $(seq "$flock_batches"); do
      echo "0 wait flockmore$more"
      presses 50
      echo "0 mark flockpressedmore$more"
    done
  }
  check_flock_moved() {
    local first=$1 points=() animal ax ay _ moved last= go=flockshot mark=flockpressed steps=500 more=0
    for animal in "${animals[@]}"; do
      read -r ax ay _ <<<"$animal"
      points+=("$ax" "$ay")
    done
    while :; do
      touch "$tmp/$go"
      mark_reached "$mark"
      for _ in $(seq 120); do
        window_shot
        moved=$("$E2E_PYTHON" - "$E2E_DIR" "$data/levels/perftest.loc" "$data/init/animal" "$first" "$tmp/shot.xwd" \
          "${points[@]}" <<'PY'
import math, os, re, sys
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, sys.argv[1])
from debug_camera import ORIGIN, outline, view
from xwd_image import inside, read
text = open(sys.argv[2], encoding="latin-1").read()
tallest = max(float(re.search(r"^size\s*=\s*[\d.]+\s*,\s*[\d.]+\s*,\s*([\d.]+)",
                              open(os.path.join(sys.argv[3], entry)).read(), re.M).group(1))
              for entry in os.listdir(sys.argv[3]))
number = r"\s*<%s\.f>([-+\d.eE]+)</%s\.f>"
place = "<translation>" + "".join(number % (c, c) for c in "xyz")
fences = [(float(b.group(1)) - ORIGIN[0], float(b.group(2)) - ORIGIN[1], float(b.group(3))) for b in
          re.finditer(r"<name\.st>fence</name\.st>\s*<folder\.st>pen</folder\.st>(?:(?!<name\.st>).)*?" + place, text, re.S)]
if len(fences) < 4:
    print("-1 0 0 -1 -1")
    sys.exit(0)
x0, x1 = min(f[0] for f in fences), max(f[0] for f in fences)
y0, y1 = min(f[1] for f in fences), max(f[1] for f in fences)
z = fences[0][2]
# The room the pen's fences close on the screen, from its ground up to the tallest animal:
# the first point of an animal at the back of the pen lies above the ground square's far
# edge. Its convex outline, corners in turn.
quad = outline(view([x, y, z + h]) for x in (x0, x1) for y in (y0, y1) for h in (0.0, tallest))
width, height, before = read(sys.argv[4])
_, _, after = read(sys.argv[5])
firsts = [(int(a), int(b)) for a, b in zip(sys.argv[6::2], sys.argv[7::2])]
brown = lambda c: 10 * c[0] >= 14 * c[1] and c[0] > c[2] + 20
lost, gained = [], []
for y in range(max(0, math.floor(min(q[1] for q in quad))), min(height, math.ceil(max(q[1] for q in quad)) + 1)):
    for x in range(max(0, math.floor(min(q[0] for q in quad))), min(width, math.ceil(max(q[0] for q in quad)) + 1)):
        if not inside(quad, x + 0.5, y + 0.5):
            continue
        was, now = before(x, y), after(x, y)
        if sum(abs(a - b) for a, b in zip(was, now)) < 40 or brown(was) == brown(now):
            continue
        (lost if brown(was) else gained).append((x, y))
middle = lambda points: [sum(p[i] for p in points) / len(points) for i in (0, 1)]
left = [f for f in firsts if lost and min(math.hypot(f[0] - x, f[1] - y) for x, y in lost) <= 2]
if len(lost) < 3 or len(gained) < 3 or not left:
    print(0, len(lost), len(gained), -1, -1)
    sys.exit(0)
(lx, ly), (gx, gy) = middle(lost), middle(gained)
print(round(math.hypot(gx - lx, gy - ly)), len(lost), len(gained), *left[0])
PY
        )
        [ "$moved" = "$last" ] && break
        last=$moved
      done
      read -r distance lost gained mx my <<<"$moved"
      [ "$distance" -ge 0 ] || fail "the location has no pen of four fences"
      [ "$distance" -lt 10 ] && [ "$more" -lt "$flock_batches" ] || break
      more=$((more + 1)) steps=$((steps + 50)) go=flockmore$more mark=flockpressedmore$more last=
    done
    [ "$distance" -ge 10 ] ||
      fail "$steps steps on no animal's brown left its first point by 10 pixels inside the pen: $distance pixels ($lost lost, $gained gained)"
    echo "the flock walked: its brown left the first point ($mx, $my) by $distance pixels ($lost lost, $gained gained)"
  }
  # The room a cleaner of its work square (its staff room's influence radius about the room)
  # takes on screen: the outline of that square widened by half the cleaner's breadth, from the
  # ground to the cleaner's height, so that a cleaner at the square's edge is whole inside it.
  # Its corners "x y" on one line, in turn round the outline.
  read -r -a work_square < <("$E2E_PYTHON" - "$E2E_DIR" "$data/levels/perftest.loc" "$data/init" <<'PY'
import re, sys
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, sys.argv[1])
from debug_camera import ORIGIN, outline, view
text = open(sys.argv[2], encoding="latin-1").read()
size = re.search(r"^size\s*=\s*([-\d.]+)\s*,\s*([-\d.]+)\s*,\s*([-\d.]+)",
                 open(sys.argv[3] + "/worker/cleaner.ini").read(), re.M)
breadth, height = max(float(size.group(1)), float(size.group(2))), float(size.group(3))
number = r"\s*<%s\.f>([-+\d.eE]+)</%s\.f>"
# The room's saved block, up to the next object's name; the radius may come before or after
# the place.
room = re.search(r"<name\.st>staffroom</name\.st>\s*<folder\.st>facility</folder\.st>((?:(?!<name\.st>).)*)", text, re.S).group(1)
at = re.search("<translation>" + "".join(number % (c, c) for c in "xyz"), room)
r = float(re.search(r"<influenceradius\.f>([-+\d.eE]+)</influenceradius\.f>", room).group(1)) + breadth / 2
x, y, z = float(at.group(1)) - ORIGIN[0], float(at.group(2)) - ORIGIN[1], float(at.group(3))
# The convex outline of the eight corners.
square = outline(view([x + dx, y + dy, z + dz]) for dx in (-r, r) for dy in (-r, r) for dz in (0.0, height))
print(*("%.1f %.1f" % tuple(c) for c in square))
PY
  )
  [ "${#work_square[@]}" -ge 6 ] || fail "the staff room's work square could not be projected"
  # The cyan pixels (green and blue above red by 40, as the cleaner's body) of a screenshot
  # within MARGIN pixels of the work square's screen box: "inside outside x y", the counts
  # inside and outside the projected square and the mean place of those inside.
  cyan_about_square() {
    "$E2E_PYTHON" - "$1" "$2" "${work_square[@]}" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
margin = int(sys.argv[2])
quad = [(float(a), float(b)) for a, b in zip(sys.argv[3::2], sys.argv[4::2])]
h = struct.unpack(">25I", data[:100])
header, width, height, order, bpp, line, ncolors = h[0], h[4], h[5], h[7], h[11], h[12], h[19]
shifts = [(m & -m).bit_length() - 1 for m in h[14:17]]
step = bpp // 8
def inside(px, py):
    # A convex outline: the point is on the same side of all its edges.
    signs = [(bx - ax) * (py - ay) - (by - ay) * (px - ax) for (ax, ay), (bx, by) in zip(quad, quad[1:] + quad[:1])]
    return all(s >= 0 for s in signs) or all(s <= 0 for s in signs)
x0, x1 = int(min(q[0] for q in quad)) - margin, int(max(q[0] for q in quad)) + margin
y0, y1 = int(min(q[1] for q in quad)) - margin, int(max(q[1] for q in quad)) + margin
n_in = n_out = sx = sy = 0
for y in range(max(0, y0), min(height, y1 + 1)):
    row = header + ncolors * 12 + y * line
    for x in range(max(0, x0), min(width, x1 + 1)):
        p = int.from_bytes(data[row + x * step:row + (x + 1) * step], "little" if order == 0 else "big")
        r, g, b = [(p & m) >> s for m, s in zip(h[14:17], shifts)]
        if g - r >= 40 and b - r >= 40:
            if inside(x + 0.5, y + 0.5):
                n_in, sx, sy = n_in + 1, sx + x, sy + y
            else:
                n_out += 1
print(n_in, n_out, "%.1f" % (sx / n_in if n_in else -1), "%.1f" % (sy / n_in if n_in else -1))
PY
  }
  # The first start steps the AI by the developer's Ctrl+comma (one step a press), handed in
  # by the input injector: 250 presses once the go file "counted" is there, then the mark
  # "pressed250"; 250 more after "counted250", then "pressed500"; then, for the cleaner, up
  # to cleaner_batches times 50 more, each after "moreN" and followed by "pressedmoreN".
  cleaner_batches=10
  [ -f "$injector" ] || fail "no input injector at $injector"
  # shellcheck source=tests/e2e/step_presses.sh
  source "$E2E_DIR/step_presses.sh"
  {
    echo "0 wait counted"
    presses 250
    echo "0 mark pressed250"
    echo "0 wait counted250"
    presses 250
    echo "0 mark pressed500"
    for more in $(seq "$cleaner_batches"); do
      echo "0 wait more$more"
      presses 50
      echo "0 mark pressedmore$more"
    done
  } >"$tmp/steps"
  rm -f "$tmp"/{counted,counted250,pressed250,pressed500} "$tmp"/{more,pressedmore}*
  touch "$tmp/go"
  inject=(LD_PRELOAD="$injector" SKYROUTE_INJECT_GO="$tmp/go" SKYROUTE_INJECT_SCRIPT="$tmp/steps"
          ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
  # The first start has the grass and the mirror; the second neither, for the lawn's
  # comparison and the lake without its reflection.
  set_mirror 1
  start gulf286
  inject=()
  read -r lawn_x lawn_y apron_x apron_y body_x body_y expected white \
    fin_x fin_y fin_side fin_want fin_other walker_x walker_y beside_x beside_y \
    sky_x sky_y mirror_x mirror_y water_x water_y ray_x ray_y raybg_x raybg_y < <("$E2E_PYTHON" - "$E2E_DIR" <<'PY'
import math, sys
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, sys.argv[1])
from debug_camera import rot, col, dot, left, up, eye, view
# The pixel that holds the point: the tail fin's side is only about four pixels wide.
def project(p):
    x, y = view(p)
    return math.floor(x), math.floor(y)
sun = col(rot([0.0, math.radians(-50.0) % (2 * math.pi), math.radians(30.0)]), 0)
lambert = lambda normal: max(0.0, -dot(sun, normal))
lit = lambda paint, normal: ",".join("%d" % min(255, round(255 * p * (0.35 + d * lambert(normal))))
                                     for p, d in zip(paint, (0.8, 0.8, 0.75)))
tarmac, white, red, top = [96 / 255] * 3, [1.0] * 3, [0.8, 0.1, 0.1], [0.0, 0.0, 1.0]
# The airliner at (20, -30, 0), heading 0 about z. Its tail fin is a box 5 long, 0.6 thick and
# 7 high around (-17, 0, 9.5) of the airliner: the probe is the middle of the side facing the
# camera, with the colour of the side facing away beside it.
airliner, turn = [20.0, -30.0, 0.0], rot([0.0, 0.0, 0.0])
turned = lambda v: [dot(row, v) for row in turn]
at = lambda v: [a + t for a, t in zip(airliner, turned(v))]
fin, normal = at([-17.0, 0.3, 9.5]), turned([0.0, 1.0, 0.0])
if dot([eye[i] - fin[i] for i in range(3)], normal) < 0:
    fin, normal = at([-17.0, -0.3, 9.5]), [-c for c in normal]
away = [-c for c in normal]
side = "sunlit" if lambert(normal) > lambert(away) else "shaded"
# The mirror image of the middle of the marker's side facing the airport (-x), 15 above its
# foot, lies as far below the water; the camera sees it where the line to it crosses the water.
water, marker = -4.0, [360.0, 665.0, 15.0]
image = [marker[0], marker[1], 2 * water - marker[2]]
t = (eye[2] - water) / (eye[2] - image[2])
mirrored = [eye[i] + t * (image[i] - eye[i]) for i in range(2)] + [water]
# The marker's light beacon (40 wide, 400 high, its foot 5 above the cube's top) faces the
# camera: its middle lies 200 along the camera's up from the foot; 40 to its left the
# background shows.
foot = [375.0, 665.0, 35.0]
ray = [foot[i] + 200.0 * up[i] for i in range(3)]
ray_beside = [ray[i] + 40.0 * left[i] for i in range(3)]
print(*project([150.0, 420.0, 0.0]), *project([-10.0, -30.0, 0.0]), *project(at([0.0, 0.0, 6.0])),
      lit(tarmac, top), lit(white, top), *project(fin), side, lit(red, normal), lit(red, away),
      *project([150.0, 60.0, 5.0]), *project([150.0, 66.0, 0.0]), 400, 4, *project(mirrored),
      *project([240.0, 560.0, water]), *project(ray), *project(ray_beside))
PY
  )
  # A slow build (the sanitizers, a loaded machine) may not have shown the scene a second
  # after entering (the first frames show only the clear colour): shoot again until the
  # lawn is on screen, then judge that frame. With "mirror", also until the marker's image
  # shows: an object joins the mirror pass only once it has been drawn, so the first frame
  # of the scene mirrors none, and a slow build shows that frame for a while.
  shoot_scene() {
    local image
    for _ in $(seq 120); do
      sleep 1
      window_shot
      read -r -a seen <<<"$(pixels "$tmp/shot.xwd" "$lawn_x" "$lawn_y")"
      [ "${#seen[@]}" -eq 3 ] && [ "${seen[1]}" -gt $((seen[0] + 40)) ] && [ "${seen[1]}" -gt $((seen[2] + 40)) ] ||
        continue
      [ "${1:-}" = mirror ] || return 0
      read -r -a image <<<"$(reddest_image)"
      [ "${#image[@]}" -eq 3 ] && [ $((image[0] - image[1])) -ge 40 ] && [ $((image[0] - image[2])) -ge 40 ] && return 0
    done
    return 0
  }
  # The reddest pixel near the marker's computed mirror image (the waves shift it by a pixel
  # or two), as "red green blue".
  reddest_image() {
    local around=() dx dy
    for dy in -3 -2 -1 0 1 2 3; do
      for dx in -3 -2 -1 0 1 2 3; do around+=($((mirror_x + dx)) $((mirror_y + dy))); done
    done
    pixels "$tmp/shot.xwd" "${around[@]}" |
      awk '{ m = ($2 > $3 ? $2 : $3); d = $1 - m; if (NR == 1 || d > best) { best = d; line = $0 } } END { print line }'
  }
  # The white pixels (bright and grey, as the balloons' faces are in sun and shade; the lawn,
  # sky and water about them are coloured) in each balloon's box of a screenshot, on one line.
  balloon_white() {
    "$E2E_PYTHON" - "$1" "${balloons[@]}" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
h = struct.unpack(">25I", data[:100])
header, width, height, order, bpp, line, ncolors = h[0], h[4], h[5], h[7], h[11], h[12], h[19]
shifts = [(m & -m).bit_length() - 1 for m in h[14:17]]
step = bpp // 8
counts = []
for box in sys.argv[2:]:
    x0, y0, x1, y1 = (int(v) for v in box.split())
    n = 0
    for y in range(max(0, y0), min(height, y1 + 1)):
        row = header + ncolors * 12 + y * line
        for x in range(max(0, x0), min(width, x1 + 1)):
            p = int.from_bytes(data[row + x * step:row + (x + 1) * step], "little" if order == 0 else "big")
            c = [(p & m) >> s for m, s in zip(h[14:17], shifts)]
            n += min(c) >= 75 and max(c) - min(c) <= 12
    counts.append(str(n))
print(" ".join(counts))
PY
  }
  # Waits until the injector has reached MARK; fails when the program ends first or after
  # three minutes.
  mark_reached() {
    local _
    for _ in $(seq 1800); do
      [ -e "$tmp/$1" ] && return 0
      kill -0 "$pid" 2>/dev/null || fail "the program ended before the mark $1"
      sleep 0.1
    done
    fail "the injector did not reach the mark $1"
  }
  # Waits for the injector's MARK, then shoots until two screenshots in a row give the same
  # white counts, other than FROM (the counts before the presses): the frame after the mark
  # has taken every press. They stay in white.
  white_after() {
    local before= _
    mark_reached "$1"
    for _ in $(seq 120); do
      window_shot
      white=$(balloon_white "$tmp/shot.xwd")
      [ "$white" = "$before" ] && [ "$white" != "$2" ] && return 0
      before=$white
    done
    fail "the balloons' white did not settle after $1: $white, before it ${2}"
  }
  # Waits for the injector's MARK, then shoots until two screenshots in a row give the same
  # cyan about the cleaner's work square (cyan_about_square's answer, in "cyan").
  cyan_after() {
    local before=
    mark_reached "$1"
    for _ in $(seq 120); do
      window_shot
      cyan=$(cyan_about_square "$tmp/shot.xwd" 30)
      [ "$cyan" = "$before" ] && return 0
      before=$cyan
    done
    fail "the cyan about the cleaner's work square did not settle after $1: $cyan"
  }
  shoot_scene mirror
  lawn=$(pixels "$tmp/shot.xwd" "$lawn_x" "$lawn_y") || fail "screenshot unreadable"
  read -r -a green <<<"$lawn"
  [ $((green[1] - green[0])) -ge 40 ] && [ $((green[1] - green[2])) -ge 40 ] ||
    fail "the lawn at ($lawn_x, $lawn_y) is $lawn, not green"
  mapfile -t probes < <(pixels "$tmp/shot.xwd" "$apron_x" "$apron_y" "$body_x" "$body_y" "$fin_x" "$fin_y" \
    "$walker_x" "$walker_y" "$beside_x" "$beside_y")
  IFS=, read -r -a want <<<"$expected"
  IFS=, read -r -a bright <<<"$white"
  IFS=, read -r -a lit <<<"$fin_want"
  IFS=, read -r -a away <<<"$fin_other"
  read -r -a apron <<<"${probes[0]}"
  read -r -a body <<<"${probes[1]}"
  read -r -a fin <<<"${probes[2]}"
  read -r -a walker <<<"${probes[3]}"
  read -r -a beside <<<"${probes[4]}"
  for c in 0 1 2; do
    [ $((apron[c] - want[c])) -le 8 ] && [ $((want[c] - apron[c])) -le 8 ] ||
      fail "the apron at ($apron_x, $apron_y) is ${probes[0]}, expected ${want[*]} +- 8"
    # The airliner's white under the same sun, in front of the apron drawn before it.
    [ $((body[c] - bright[c])) -le 8 ] && [ $((bright[c] - body[c])) -le 8 ] ||
      fail "the fuselage at ($body_x, $body_y) is ${probes[1]}, expected ${bright[*]} +- 8"
    # The tail fin's red on the side the camera sees, lit for that side's normal.
    [ $((fin[c] - lit[c])) -le 8 ] && [ $((lit[c] - fin[c])) -le 8 ] ||
      fail "the tail fin's $fin_side side at ($fin_x, $fin_y) is ${probes[2]}, expected ${lit[*]} +- 8"
  done
  [ $((body[0] + body[1] + body[2])) -gt $((apron[0] + apron[1] + apron[2])) ] ||
    fail "the fuselage at ($body_x, $body_y) is ${probes[1]}, not brighter than the apron ${probes[0]}"
  # The sun tells the fin's sides apart: the sunlit one is brighter than the other would be.
  seen=$((fin[0] + fin[1] + fin[2])) other=$((away[0] + away[1] + away[2]))
  if [ "$fin_side" = sunlit ]; then
    [ "$seen" -gt "$other" ] ||
      fail "the tail fin's sunlit side at ($fin_x, $fin_y) is ${probes[2]}, not brighter than its shaded side's ${away[*]}"
  else
    [ "$seen" -lt "$other" ] ||
      fail "the tail fin's shaded side at ($fin_x, $fin_y) is ${probes[2]}, not darker than its sunlit side's ${away[*]}"
  fi
  # Its hip, halfway up the column (the top moves with the walk): a walker drawn at its unit
  # size covers a pixel or two at the foot and none up here. The column's shading runs from
  # its lit side to its shaded one, so the pixel across the hip farthest from the apron counts.
  across=()
  for dx in -4 -3 -2 -1 0 1 2 3 4; do across+=($((walker_x + dx)) "$walker_y"); done
  apart=$(pixels "$tmp/shot.xwd" "${across[@]}" | awk -v r="${beside[0]}" -v g="${beside[1]}" -v b="${beside[2]}" '
    function abs(v) { return v < 0 ? -v : v }
    { d = abs($1 - r) + abs($2 - g) + abs($3 - b); if (d > best) best = d } END { print best + 0 }')
  [ "$apart" -gt 24 ] ||
    fail "the walker across ($walker_x, $walker_y) is at most $apart from the apron beside it ${probes[4]}"
  # The visitors in magenta (red and blue above green), the passengers in yellow (red and
  # green above blue), the cleaner in cyan (green and blue above red), each apart from the
  # ground beside it.
  for person in "${people[@]}"; do
    read -r kind px py bx by <<<"$person"
    mapfile -t seen < <(pixels "$tmp/shot.xwd" "$px" "$py" "$bx" "$by")
    read -r -a body <<<"${seen[0]}"
    read -r -a ground <<<"${seen[1]}"
    if [ "$kind" = visitor ]; then
      [ $((body[0] - body[1])) -ge 40 ] && [ $((body[2] - body[1])) -ge 40 ] ||
        fail "the visitor at ($px, $py) is ${seen[0]}, not magenta"
    elif [ "$kind" = passenger ]; then
      [ $((body[0] - body[2])) -ge 40 ] && [ $((body[1] - body[2])) -ge 40 ] ||
        fail "the passenger at ($px, $py) is ${seen[0]}, not yellow"
    else
      [ $((body[1] - body[0])) -ge 40 ] && [ $((body[2] - body[0])) -ge 40 ] ||
        fail "the cleaner at ($px, $py) is ${seen[0]}, not cyan"
    fi
    apart=0
    for c in 0 1 2; do
      apart=$((apart + (body[c] > ground[c] ? body[c] - ground[c] : ground[c] - body[c])))
    done
    [ "$apart" -ge 40 ] || fail "the $kind at ($px, $py) is ${seen[0]}, not apart from the ground ${seen[1]} at ($bx, $by)"
  done
  # The sky dome and the panorama above the horizon.
  read -r -a sky <<<"$(pixels "$tmp/shot.xwd" "$sky_x" "$sky_y")"
  [ $((sky[0] + sky[1] + sky[2])) -gt 150 ] || fail "the sky at ($sky_x, $sky_y) is ${sky[*]}, not drawn"
  check_sky_colour
  cp "$tmp/shot.xwd" "$tmp/grass.xwd"
  # The marker's mirror image, seen over the grass of the near shore: red above green and blue
  # by 40; the open water away from it is not red.
  reddest=$(reddest_image)
  read -r -a image <<<"$reddest"
  [ "${#image[@]}" -eq 3 ] && [ $((image[0] - image[1])) -ge 40 ] && [ $((image[0] - image[2])) -ge 40 ] ||
    fail "the lake at the marker's mirror image ($mirror_x, $mirror_y) is at best $reddest, not red"
  # The water is half clear, so the open water shows the sandy bed through it: it is less red
  # than the image by 40 (red over the larger of green and blue).
  read -r -a open <<<"$(pixels "$tmp/shot.xwd" "$water_x" "$water_y")"
  redness() { echo $(($1 - ($2 > $3 ? $2 : $3))); }
  [ "${#open[@]}" -eq 3 ] &&
    [ $(($(redness "${image[@]}") - $(redness "${open[@]}"))) -ge 40 ] ||
    fail "the open water at ($water_x, $water_y) is ${open[*]}, red like the marker's image ${image[*]}"
  # The light beacon's yellow core (its picture's alpha 13/15) at the beacon's alpha 0.8,
  # blended over the background beside it.
  read -r -a beacon <<<"$(pixels "$tmp/shot.xwd" "$ray_x" "$ray_y")"
  read -r -a behind <<<"$(pixels "$tmp/shot.xwd" "$raybg_x" "$raybg_y")"
  read -r -a glow <<<"$(awk -v r="${behind[0]}" -v g="${behind[1]}" -v b="${behind[2]}" 'BEGIN {
    a = 0.8 * 13 / 15; printf "%d %d %d\n", a * 255 + (1 - a) * r + 0.5, a * 230 + (1 - a) * g + 0.5, a * 60 + (1 - a) * b + 0.5 }')"
  for c in 0 1 2; do
    [ $((beacon[c] - glow[c])) -le 8 ] && [ $((glow[c] - beacon[c])) -le 8 ] ||
      fail "the light beacon at ($ray_x, $ray_y) is ${beacon[*]}, expected ${glow[*]} +- 8 over ${behind[*]}"
  done
  # The balloons in their boxes: white where the location has loaded; 250 steps on, worn to
  # half their size, less than half of it; 250 steps later worn out: smaller still, or gone
  # and replaced by a new whole one.
  read -r -a white0 <<<"$(balloon_white "$tmp/grass.xwd")"
  for w in "${white0[@]}"; do
    [ "$w" -ge 100 ] || fail "the balloons' boxes ${balloons[*]} hold ${white0[*]} white pixels"
  done
  touch "$tmp/counted"
  white_after pressed250 "${white0[*]}"
  read -r -a white250 <<<"$white"
  touch "$tmp/counted250"
  white_after pressed500 "$white"
  read -r -a white500 <<<"$white"
  for i in "${!balloons[@]}"; do
    [ $((white250[i] * 2)) -lt "${white0[i]}" ] ||
      fail "the balloon in (${balloons[i]}) did not shrink: ${white0[i]} white pixels, ${white250[i]} 250 steps on"
    [ $((white500[i] * 2)) -lt "${white250[i]}" ] || [ $((white500[i] * 4)) -gt $((white0[i] * 3)) ] ||
      fail "the balloon in (${balloons[i]}) is neither smaller nor replaced after 500 steps: ${white0[i]}, ${white250[i]}, then ${white500[i]} white pixels"
  done
  # 500 steps on the cleaner has walked: its cyan lies elsewhere, and still inside its work
  # square. A corner of the square lies beyond the window's left edge, where a cleaner at work
  # shows nothing: while no cyan shows about the square, the AI steps on by 50 until it does
  # (a cleaner no longer drawn never shows again).
  read -r cyan_in0 _ cyan_x0 cyan_y0 <<<"$(cyan_about_square "$tmp/grass.xwd" 30)"
  read -r cyan_in cyan_out cyan_x cyan_y <<<"$(cyan_about_square "$tmp/shot.xwd" 30)"
  steps=500 more=0
  while [ "$cyan_in" -eq 0 ] && [ "$cyan_out" -eq 0 ] && [ "$more" -lt "$cleaner_batches" ]; do
    more=$((more + 1)) steps=$((steps + 50))
    touch "$tmp/more$more"
    cyan_after "pressedmore$more"
    read -r cyan_in cyan_out cyan_x cyan_y <<<"$cyan"
  done
  [ "$cyan_in0" -gt 0 ] && [ "$cyan_in" -gt 0 ] ||
    fail "no cleaner's cyan in its work square (${work_square[*]}): $cyan_in0 pixels at the start, $cyan_in $steps steps on"
  [ "$cyan_out" -eq 0 ] || fail "$cyan_out cyan pixels outside the cleaner's work square (${work_square[*]}) $steps steps on"
  awk -v a="$cyan_x0" -v b="$cyan_y0" -v c="$cyan_x" -v d="$cyan_y" 'BEGIN { exit !((a - c) ^ 2 + (b - d) ^ 2 >= 4) }' ||
    fail "the cleaner's cyan stayed at ($cyan_x0, $cyan_y0) over $steps steps (now at ($cyan_x, $cyan_y))"
  check_gl_log
  stop
  # The location with its mirror switched off, and without grass for the lawn's comparison.
  rm -rf "$tmp/data" "$HOME/Documents/Skyroute/Log"
  set_mirror 0
  sed -i 's/^grass=1\r$/grass=0\r/' "$HOME/Documents/Skyroute/Settings/config.ini"
  grep -qx $'grass=0\r' "$HOME/Documents/Skyroute/Settings/config.ini" || fail "the grass option could not be switched off"
  # The second start has the step key too, for the flock's walk.
  flock_steps >"$tmp/steps"
  rm -f "$tmp"/{flockshot,flockpressed} "$tmp"/flock{more,pressedmore}*
  inject=(LD_PRELOAD="$injector" SKYROUTE_INJECT_GO="$tmp/go" SKYROUTE_INJECT_SCRIPT="$tmp/steps"
          ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
  start gulf286
  inject=()
  shoot_scene
  check_grass "$tmp/grass.xwd" "$tmp/shot.xwd"
  # Without the grass that hides them, each animal of the pen in its brown, redder than green,
  # apart from the lawn beside it: the reddest pixel across its point.
  for animal in "${animals[@]}"; do
    read -r ax ay bx by <<<"$animal"
    across=()
    for dx in -2 -1 0 1 2; do across+=($((ax + dx)) "$ay"); done
    body=$(pixels "$tmp/shot.xwd" "${across[@]}" | awk '{ d = $1 - $2; if (NR == 1 || d > best) { best = d; line = $0 } } END { print line }')
    seen=("$body" "$(pixels "$tmp/shot.xwd" "$bx" "$by")")
    read -r -a body <<<"${seen[0]}"
    read -r -a lawn <<<"${seen[1]}"
    apart=$(( ${body[0]} > ${lawn[0]} ? ${body[0]} - ${lawn[0]} : ${lawn[0]} - ${body[0]} ))
    apart=$(( apart + (${body[1]} > ${lawn[1]} ? ${body[1]} - ${lawn[1]} : ${lawn[1]} - ${body[1]}) ))
    apart=$(( apart + (${body[2]} > ${lawn[2]} ? ${body[2]} - ${lawn[2]} : ${lawn[2]} - ${body[2]}) ))
    [ "${body[0]}" -gt "${body[1]}" ] && [ "${lawn[1]}" -gt "${lawn[0]}" ] && [ "$apart" -ge 40 ] ||
      fail "the animal at ($ax, $ay) is ${seen[0]}, not brown apart from the lawn ${seen[1]} at ($bx, $by)"
  done
  cp "$tmp/shot.xwd" "$tmp/flock.xwd"
  check_flock_moved "$tmp/flock.xwd"
  check_gl_log
  # Without the mirror the lake at the marker's mirror image shows no red.
  reddest=$(reddest_image)
  read -r -a image <<<"$reddest"
  [ "${#image[@]}" -eq 3 ] && { [ $((image[0] - image[1])) -lt 40 ] || [ $((image[0] - image[2])) -lt 40 ]; } ||
    fail "without the mirror the lake at the marker's mirror image ($mirror_x, $mirror_y) is red: $reddest"
  stop
  exit 0
fi

exe=$(realpath "$1")
data=$(realpath "$2")
injector=$(realpath "${3:-$(dirname "$exe")/tests/libe2e_input_injector.so}")
root=$(mktemp -d)
trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; rm -rf "$root"' EXIT

# Headless: no display, SDL's offscreen driver, OpenAL's null output.
headless() {
  unset DISPLAY WAYLAND_DISPLAY
  export SKYROUTE_HEADLESS=1 ALSOFT_DRIVERS=null
}

tmp=$root/headless
mkdir -p "$tmp"
(
  trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true' EXIT
  headless
  start
  check_user_files
  check_shaders
  grep -q '^FILE: "Application", LINE: [0-9]*, COMMENT: "Version.def readed"$' "$log" || fail "record format"
  # The ground surfaces' settings are whole and every surface texture loaded.
  ! grep -qF 'groundsurfacemanager: missing key' "$HOME/Documents/Skyroute/Log/error.log" 2>/dev/null ||
    fail "the ground surfaces' settings miss a key"
  check_order
  ! grep -qF "Unknown Option" "$log" || fail "a declared option was applied as an unknown one"
  # A second copy started beside this one (same user, same working folder) ends at the
  # single-instance test, before it reads the start-up definition, after waiting a few
  # seconds for this one to end: a non-zero exit, a line that says why and its records on
  # standard error, and this copy goes on with its logs intact.
  status=0
  (cd "$tmp/data" && timeout 180 "$exe" >"$tmp/second.stdout" 2>"$tmp/second.stderr") || status=$?
  [ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "exit code $status of the second copy"
  grep -qF '"Checked Special Flags"' "$tmp/second.stderr" || fail "the second copy did not start"
  grep -qxF "Another copy of $(basename "$exe") is already running for this user folder." "$tmp/second.stderr" ||
    fail "the second copy did not say that another copy runs"
  ! grep -qF '"ReadVersionDef"' "$tmp/second.stderr" || fail "the second copy went past the single-instance test"
  kill -0 "$pid" 2>/dev/null || fail "the running copy ended"
  grep -qF "$ENTERED" "$log" || fail "the running copy's log was lost"
  stop
)
echo "headless start-up, user files, records, audio and SIGTERM: ok"
echo "second copy refused by the single-instance test: ok"

# A copy that is still shutting down, here a holder of the single-instance lock, is waited
# for: the holder lets go once the new copy sleeps between its tries for the lock (seen in
# its wait channel), and the start goes on.
sleeping() { local channel=; read -r channel <"/proc/$1/wchan" 2>/dev/null; [ "$channel" = hrtimer_nanosleep ]; }
sleep 5 &
sleeper=$!
for _ in $(seq 50); do sleeping "$sleeper" && break; sleep 0.02; done
if command -v flock >/dev/null && sleeping "$sleeper"; then
  kill "$sleeper"
  tmp=$root/waiting
  mkdir -p "$tmp"
  (
    trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true; touch "$tmp/release"' EXIT
    headless
    lock=$tmp/home/.local/share/$(basename "$exe").lock
    mkdir -p "$(dirname "$lock")"
    (
      exec 9>"$lock"
      flock 9
      touch "$tmp/held"
      while [ ! -e "$tmp/release" ]; do sleep 0.02; done
    ) &
    while [ ! -e "$tmp/held" ]; do sleep 0.02; done
    launch
    for _ in $(seq 1000); do
      sleeping "$pid" && break
      kill -0 "$pid" 2>/dev/null || fail "the start ended while the lock was held"
      sleep 0.02
    done
    sleeping "$pid" || fail "the new copy was not seen waiting for the lock"
    touch "$tmp/release"
    entered
    ! grep -qF "already running" "$tmp/stderr" || fail "the start was refused while the lock was free again"
    stop
  )
  echo "a start waits for a copy that is still shutting down: ok"
else
  kill "$sleeper"
fi

# Headless with OpenAL choosing its output as for a player. Without a sound device the
# start goes on without audio and without an error record (an error's box would end the
# program): the device says why in the console log, and nothing reaches standard error, up
# to the end of the shutdown (the output libraries' messages are kept off, and debugger
# output goes to the debug log).
tmp=$root/soundcard
mkdir -p "$tmp"
(
  trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true' EXIT
  headless
  unset ALSOFT_DRIVERS
  start
  [ ! -s "$tmp/stderr" ] || fail "the start wrote to standard error"
  records=$(grep -c '^FILE: "OpenALAudioDevice"' "$HOME/Documents/Skyroute/Log/error.log" 2>/dev/null || true)
  [ "${records:-0}" -eq 0 ] || fail "audio records in the error log"
  if grep -qF '"AUDIOSYSTEM initialized"' "$log"; then
    check_order
  else
    [ "$(grep -c '^FILE: "OpenALAudioDevice"' "$log")" -eq 1 ] || fail "not one audio record in the console log"
    check_order noaudio
  fi
  stop
  [ ! -s "$tmp/stderr" ] || fail "the shutdown wrote to standard error"
)
echo "headless start-up and shutdown with the player's audio output, nothing on standard error: ok"

# The special flag "noaudio" in the working folder's settings/config.ini: no audio system.
tmp=$root/noaudio
mkdir -p "$tmp"
(
  trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true' EXIT
  headless
  start noaudio
  check_order noaudio
  stop
)
echo "headless start-up with the special flag noaudio: ok"

# The user's profile: a fresh start makes the default user and writes Save/default-1.usr;
# the next start registers it and writes nothing; a start in the airport on the test level
# loads it. The fresh start is the first headless run's, whose folder goes on here.
tmp=$root/headless
(
  trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true' EXIT
  headless
  export HOME=$tmp/home
  log=$HOME/Documents/Skyroute/Log/console.log
  profile=$HOME/Documents/Skyroute/Save/default-1.usr
  [ -s "$profile" ] || fail "a fresh start wrote no Save/default-1.usr"
  grep -q 'Save user file .*default-1\.usr succeed' "$log" || fail "no record of the profile's save"
  touch -d '2020-01-01 12:00' "$profile"
  written=$(stat -c %Y "$profile")
  # The earlier run's log must not pass for this one's.
  rm -rf "$tmp/data" "$HOME/Documents/Skyroute/Log"
  start
  ! grep -q 'Save user file' "$log" || fail "the second start wrote the profile again"
  [ "$(stat -c %Y "$profile")" = "$written" ] || fail "the second start changed the profile"
  stop
  rm -rf "$tmp/data" "$HOME/Documents/Skyroute/Log"
  cp -r "$data" "$tmp/airportdata"
  sed -i 's/^startstate = mainmenu$/startstate = airport\nstartlevel = perftest/' "$tmp/airportdata/skyroute.def"
  data=$tmp/airportdata
  ENTERED="Perform state change to state airport succeed"
  start
  grep -q 'Load user file .*default-1\.usr succeed' "$log" || fail "the airport did not load the profile"
  stop
)
echo "headless profile of the default user written once and loaded in the airport: ok"

# Without its start-up definition the program refuses to start: a message (standard error
# when there is no display), a non-zero exit code and no window. Its records replace the
# logs of an earlier run in the user's log folder, so those cannot pass for this run's.
tmp=$root/nodefinition
mkdir -p "$tmp"
(
  headless
  log=$tmp/home/Documents/Skyroute/Log/console.log
  mkdir -p "$(dirname "$log")"
  echo 'FILE: "Application", LINE: 1, COMMENT: "an earlier run"' >"$log"
  refused_start rm "$tmp/data/skyroute.def"
  grep -qF "skyroute.def not found! Please try to reinstall application skyroute." "$tmp/stderr" ||
    fail "no message about the missing start-up definition"
  ! grep -qF "an earlier run" "$log" || fail "the earlier run's log is still there"
  grep -qF '"Checked Special Flags"' "$log" || fail "the early records are not in the log"
  grep -qF '"Error in read versiondef!"' "$HOME/Documents/Skyroute/Log/error.log" || fail "no error record"
)
echo "refused start without the start-up definition, its records in the user's log: ok"

# A folder in place of the start-up definition is refused the same way.
tmp=$root/folderdefinition
mkdir -p "$tmp"
(
  headless
  refused_start sh -c 'rm "$1" && mkdir "$1"' sh "$tmp/data/skyroute.def"
  grep -qF "skyroute.def not found! Please try to reinstall application skyroute." "$tmp/stderr" ||
    fail "no message about the start-up definition made a folder"
)
echo "refused start with a folder in place of the start-up definition: ok"

# The start loads every ground surface texture and its normal map; with one of them gone
# it stops with the ground surfaces' message and a non-zero exit.
tmp=$root/groundsurface
mkdir -p "$tmp"
(
  headless
  refused_start rm "$tmp/data/cast/ground/meadow.tga"
  errors=$tmp/home/Documents/Skyroute/Log/error.log
  grep -qF '"Could not read ground/meadow"' "$errors" || fail "no record of the missing surface texture"
  grep -qF '"Could not initialize GROUNDSURFACEMANAGER"' "$errors" || fail "the start did not stop at the ground surfaces"
  ! grep -qF "Init AISystem" "$tmp/home/Documents/Skyroute/Log/console.log" || fail "the start went on"
)
echo "refused start without a ground surface texture: ok"

# The data-file test: a changed byte in a listed data file, or a missing one, stops the
# start with the message that names the start-up definition; developer mode skips the test.
change_byte() {
  printf 'X' | dd of="$1" bs=1 seek=3 conv=notrunc status=none
}
for damage in "change_byte" "rm"; do
  tmp=$root/datafile-$damage
  mkdir -p "$tmp"
  (
    headless
    refused_start "$damage" "$tmp/data/init/datatypes.ini"
    grep -qF "Security check within skyroute.def failed!" "$HOME/Documents/Skyroute/Log/error.log" ||
      fail "no data-file test message after $damage"
  )
done
tmp=$root/datafile-developer
mkdir -p "$tmp"
(
  trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true' EXIT
  headless
  cp -r "$data/." "$tmp/changed"
  change_byte "$tmp/changed/init/datatypes.ini"
  data=$tmp/changed
  start gulf286
  stop
)
echo "data-file test: a changed or missing file stops the start, developer mode skips it: ok"

# A damaged compressed settings/config.ini: no flags, the start goes on, and the reader's
# record, written before the user folders existed, is in the user's error log.
tmp=$root/packedflags
mkdir -p "$tmp"
(
  trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true' EXIT
  headless
  cp -r "$data/." "$tmp/packed"
  printf 'COMPxyz' >"$tmp/packed/settings/config.ini"
  data=$tmp/packed
  start
  grep -qF "Compressed container too short: 3 bytes" "$HOME/Documents/Skyroute/Log/console.log" ||
    fail "the damaged flag file left no record in the log"
  stop
)
echo "damaged compressed flag file, its record in the user's log: ok"

# A folder in place of settings/config.ini: no flags, the start goes on, and the user's error
# log says the file could not be opened.
tmp=$root/folderflags
mkdir -p "$tmp"
(
  trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true' EXIT
  headless
  cp -r "$data/." "$tmp/folder"
  rm "$tmp/folder/settings/config.ini"
  mkdir "$tmp/folder/settings/config.ini"
  data=$tmp/folder
  start
  grep -qF 'config.ini cannot be opened' "$HOME/Documents/Skyroute/Log/console.log" ||
    fail "the folder in place of the flag file left no record in the log"
  stop
)
echo "folder in place of the flag file, its record in the user's log: ok"

# A device lost at the first frame of the main loop that asks for a reset four frames later:
# the frame gate idles while it is lost, the renderer resets it at its next entry point, the
# reset notifications reach the log once each and the run goes on. Before the main loop the
# device is asked seven times: once as the renderer is made and three times (clear, begin,
# present) in each of the two load-bar steps drawn after the game's start; the eighth call
# is the frame gate's.
tmp=$root/devicereset
mkdir -p "$tmp"
(
  trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true' EXIT
  headless
  export SKYROUTE_D3D9_FAULTS="coop=ok*7,lost*4,notreset"
  start
  for _ in $(seq 1 600); do
    grep -qF 'COMMENT: "Device reset after..."' "$log" && break
    sleep 0.1
  done
  sleep 0.5
  [ "$(grep -cF 'COMMENT: "Device reset before..."' "$log")" -eq 1 ] || fail "\"Device reset before...\" not once"
  [ "$(grep -cF 'COMMENT: "Device reset after..."' "$log")" -eq 1 ] || fail "\"Device reset after...\" not once"
  kill -0 "$pid" 2>/dev/null || fail "the run ended after the reset"
  # The reset records come between the entered state and the shutdown, so stop() does not fit.
  kill -TERM "$pid"
  status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || fail "exit code $status after SIGTERM"
  grep -qF 'COMMENT: "Shutdown finished"' "$log" || fail "shutdown did not finish"
)
echo "device lost and reset in a headless run, its notifications once each: ok"

# The start-up definition's "startstate = debug": the debug state loads the sample location
# "perftest.loc" (its terrain block, master camera, environment block and lights' block) and
# the frames go on drawing it; the shutdown's memory report counts its collision world.
tmp=$root/debugstate
mkdir -p "$tmp"
(
  trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true' EXIT
  headless
  cp -r "$data/." "$tmp/debugdata"
  sed -i 's/^startstate = mainmenu$/startstate = debug/' "$tmp/debugdata/skyroute.def"
  grep -qx 'startstate = debug' "$tmp/debugdata/skyroute.def" || fail "the start state could not be set"
  # The collision world below is built on this file's ground, which the build adds to the plain file.
  grep -q 'numtiles' "$tmp/debugdata/levels/perftest.loc" || fail "the data's perftest.loc has no ground"
  data=$tmp/debugdata
  ENTERED="Perform state change to state debug succeed"
  start
  previous=0
  for record in "Load location perftest.loc" "TERRAIN().Load" "CAMERASYSTEM().SetMaster" "EXTERIORAREA().Load" \
                "LIGHTSYSTEM().Load" "Load location perftest.loc succeed"; do
    line=$(grep -nF "COMMENT: \"$record" "$log" | head -n 1 | cut -d: -f1)
    [ -n "$line" ] || fail "no record \"$record\""
    [ "$line" -gt "$previous" ] || fail "\"$record\" out of order"
    previous=$line
  done
  ! grep -q 'COMMENT: "Shader .* not found"' "$log" || fail "a shader of the scene was not found"
  ! grep -qF "Load location perftest.loc failed" "$log" || fail "the location did not load"
  ! grep -qF "GraphicSystemData::Load failed" "$log" || fail "the environment block did not load"
  # Frames go on after the load.
  sleep 1
  kill -0 "$pid" 2>/dev/null || fail "the run ended in the debug state"
  stop
  # The collision world was built on the location's terrain without a word from the
  # path-finding library, and the memory report at the end counts it.
  logs=$HOME/Documents/Skyroute/Log
  for f in "$log" "$logs/error.log"; do
    [ ! -f "$f" ] || ! grep -qi "pathengine" "$f" || fail "a path-finding record in $(basename "$f")"
  done
  [ -f "$logs/memory.log" ] || fail "no memory.log"
  collision=$(sed -n '/^CollisionSystem:/{n;s/[^0-9]//g;p;q}' "$logs/memory.log")
  [ "${collision:-0}" -gt 0 ] || fail "the memory report shows no collision memory"
)
echo "headless start in the debug state, the sample location loaded, frames running, its collision world counted: ok"

# The user's config.ini with values that do not suit their options: a negative time scale
# and a word for a switch give way to their defaults, a size larger than the display (the
# offscreen one, 1024 x 768) to the largest it shows, a dragged volume to whole steps; one
# record names each key, the start goes on, and the resolution's fallback saves them as
# taken. Then random bytes in its place: one record, and a whole config.ini from the preset.
tmp=$root/badsettings
mkdir -p "$tmp"
(
  trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true' EXIT
  headless
  settings=$tmp/home/Documents/Skyroute/Settings
  mkdir -p "$settings"
  printf 'timescale=-5\r\nscreenresolution=99999x1\r\nmusicvolume=14.9259\r\ntooltip=maybe\r\n' >"$settings/config.ini"
  start
  for key in timescale tooltip; do
    [ "$(grep -c "config.ini: $key = .* does not suit the option" "$log")" -eq 1 ] || fail "not one record for $key"
  done
  grep -qF 'Selected Resolution [99999,1] is not supported by the renderer' "$log" || fail "no record of the resolution"
  for line in timescale=1 tooltip=1 musicvolume=15 screenresolution=1024x768; do
    grep -qx "$line"$'\r' "$settings/config.ini" || fail "config.ini lacks $line"
  done
  stop
  rm -rf "$tmp/data" "$HOME/Documents/Skyroute/Log"
  "$E2E_PYTHON" -c 'import random, sys; r = random.Random(91); sys.stdout.buffer.write(bytes(r.randrange(256) for _ in range(4096)))' >"$settings/config.ini"
  start
  [ "$(grep -c 'config.ini cannot be read, the default settings are used' "$log")" -eq 1 ] ||
    fail "not one record of the unreadable config.ini"
  check_user_files
  stop
)
echo "headless start with unsuitable and unreadable settings, their records and a whole config.ini: ok"

# A start on the sample data leaves nothing to warn of, with the Debug option off and on (on,
# every debug record would raise a warning box): no error or debug log, no warning in the
# console log and none of the records of known noise. Its statistics log holds measured
# times, and its paths are logged as they are on this system.
check_quiet_start() {
  local logs=$HOME/Documents/Skyroute/Log noise
  for f in error.log debug.log; do
    [ ! -s "$logs/$f" ] || fail "$f holds records: $(head -n 3 "$logs/$f")"
  done
  ! grep -q 'COMMENT: "Warning' "$log" || fail "a warning in the console log: $(grep -m 1 'COMMENT: "Warning' "$log")"
  noise=$(grep -E 'No window|Security check failed|defaultsettings|extarea|Shader .* not found|Unknown Option' "$log" || true)
  [ -z "$noise" ] || fail "noise in the console log: $(head -n 3 <<<"$noise")"
  ! grep -qF 'C:\' "$log" || fail "a path in the system's form: $(grep -m 1 -F 'C:\' "$log")"
  grep -qF "COMMENT: \"Save user file $HOME/Documents/Skyroute/Save/default-1.usr succeed\"" "$log" ||
    fail "the user file's path is not logged as it is on disk"
  # Timing lines read "label max / average ms"; the frame's own time cannot be zero.
  awk '/^OnIdleTime \(frame time\):/ { found = 1; if ($4 + 0 > 0 && $6 + 0 > 0) ok = 1 }
       END { exit !(found && ok) }' FS='[: \t]+' "$logs/statistics.log" ||
    fail "statistics.log holds no frame time: $(grep -m 1 '^OnIdleTime' "$logs/statistics.log")"
}

for debug in off on; do
  tmp=$root/quiet-$debug
  mkdir -p "$tmp"
  (
    trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true' EXIT
    headless
    if [ "$debug" = on ]; then
      mkdir -p "$tmp/home/Documents/Skyroute/Settings"
      printf 'debug=1\r\n' >"$tmp/home/Documents/Skyroute/Settings/config.ini"
    fi
    # The state is entered on a frame, which then ends before the stop is taken: the
    # statistics log has at least that frame's times.
    start
    stop
    check_quiet_start
  )
  echo "a start with Debug $debug leaves nothing to warn of, measured times and paths as on disk: ok"
done

# Further headless runs go here, each in a folder of its own below $root.

# Under Xvfb: a real window of the configured size, seen on a screenshot.
for tool in Xvfb xauth mcookie xwininfo xwd; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP window run: $tool missing"
    exit 0
  fi
done
tmp=$root/window
mkdir -p "$tmp"
bash "$(dirname "$0")/in_xvfb.sh" bash "$0" --window "$exe" "$data" "$tmp"
echo "window start-up, screenshot and SIGTERM: ok"
tmp=$root/window-debug
mkdir -p "$tmp"
bash "$(dirname "$0")/in_xvfb.sh" bash "$0" --window-debug "$exe" "$data" "$tmp" "$injector"
echo "window of the debug state, the sample location on screen, its balloons wearing by the developer's steps: ok"
