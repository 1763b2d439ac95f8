#!/usr/bin/env bash
# Build mode in the game's window on the OpenGL device under Xvfb, driven by the input
# injector (tests/e2e/build/build.steps) and judged on screenshots: the start-up definition's
# test state "ombrix3test" on the level "perftest", paused so that the view holds still; the
# "build" run's copy of the level holds its camera still over the open lawn east of the apron,
# where the level's fountain stands. The build options bar's "decoration" opens the build menu;
# a double click on its first item, the planter, starts build mode: over the open ground the
# planter hangs under the mouse, its top white (its plain white material in the free spot's
# colour). A click places a copy, the planter staying in hand: on that copy, and beside the
# fountain within its reach, its top shows the blocked spot's red. A right click away ends
# build mode: the hanging planter is gone there and the placed copy stands white at the click.
# The location's saves (Shift+F3: the test state has no game to save with F3) hold the copy
# where the click meets the ground through the saved camera, within 5; after Ctrl+Z none,
# after Ctrl+Y the copy again under its id; a click on it and Delete take it out of the save,
# Ctrl+Z brings it back under its id. The radar's "mainmenu", "exitgame" and the quit
# question's "exit" end the program with exit code 0 and an empty error log.
# "fence" and "way" (fence.steps, way.steps): the bar's "terraform" opens the terrain menu,
# whose first two items are the wood fence and the footpath; clicks lay the fence on the
# apron (A, B, then C), or the way on the open ground beside it (two clicks; the apron is the
# airport model's slab over the ground: way ground under it does not show). The fence shows its
# first post at A and the end posts of its two segments at B and C, and the location's save
# "fence" (Shift+F3) holds one chain of posts and parts, linked both ways, spaced as the tool's
# MAXDISTANCE gives, the second segment going on from B's post. The garden gate dropped on AB's
# middle splits its part: the save "gate" holds the gate between two posts of its own and a
# part from each to one of AB's posts, BC as it was; Ctrl+Z gives the fence back whole, the
# save "ungated" holding it as "fence" did. Both end as "build" does.
# "terrain" (terrain.steps): with the planter placed, the terrain menu's "raise" held a second
# at flat lawn changes the picture's shading there, and the location's save (Shift+F3: the
# test state has no game to save with F3) holds the rise of the brush's rule; Ctrl+Z brings the
# heights back, the "sand" painter's drag shows sand's colour and saves sand in every cell it
# changed, and the bulldozer clicked on the planter takes it out of the save. It ends as
# "build" does; the save reader is named by SKYROUTE_SAVE_READER.
# "rail" (rail.steps, its own test): the rail tools' track laid from A with its end lifted by
# a held drag at B, judged on the location's saves; Ctrl+Z takes the track and its sleepers
# away. It ends as "build" does.
# "footbridge" (footbridge.steps, in the rail's test): across the lake from a pillar on one
# shore to the far one, its deck level at the far end's ground; Ctrl+Z takes it away.
#   build.sh EXE DATA INJECTOR                  every run but "rail" and "footbridge" (each inside in_xvfb.sh)
#   build.sh --only "NAMES" EXE DATA INJECTOR   the named runs
#   build.sh --run NAME EXE DATA INJECTOR TMP   one run
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
# Its scenes without grass and shadows (e2e_helpers.sh).
SETTINGS=$PLAIN_SETTINGS

DECORATION_SELECTED="240 176 128"
BAR_PROBE="768 381"
OPTIONS_BACK="40 56 72"
OPTIONS_PROBE="290 142"
# The planter's top under the mouse (the build object hangs with its top at the pointer); in
# the build run's still view its top beside the level's fountain, which stands just behind it
# within its reach, and the spot away from both where build mode ends.
SPOT="200 285"
FOUNTAIN="420 265"
AWAY="420 200"
# The planter in hand moved on from its copy, a third of its width in front of it: its top,
# clear of the copy's, shows the mark.
ON_COPY="192 296"

# White in the test level's sun (ambient 0.35, diffuse 0.8, 0.8, 0.75): red and green alike and
# bright, blue up to the sun's warmer tint below them.
lit_white() {
  local -a c=($1)
  [ "${c[0]}" -ge 230 ] && [ "${c[1]}" -ge 230 ] && near "$1" "${c[0]} ${c[0]} $((c[0] - 12))" 12
}
white() { lit_white "${A[0]}"; }
opened() { near "${A[0]}" "$DECORATION_SELECTED" 10; }
options_shown() { near "${A[0]}" "$OPTIONS_BACK" 8; }
# The bar's "terraform" in its "_selected" form (tools/menugen): the terrain menu is open.
TERRAFORM_SELECTED="208 176 144"
TERRAFORM_PROBE="768 525"
terrain_opened() { near "${A[0]}" "$TERRAFORM_SELECTED" 10; }
# The way is laid on open ground beside the apron (the apron is the airport model's slab over
# the ground: way ground under it does not show). Where that ground shows depends on the
# walker's place when the pause holds the view, so the picture before the tool finds it: the
# nearest row (lowest in the picture) with 48 pixels or more of the ground's grey (brighter
# than the apron's tarmac) in the window's free places beside the menu and the tool's info
# panel; far ground lies beyond the walkers' mesh, where the tool finds no path. The clicks go
# to the run's ends (way.steps' @a and @b, handed over once spot exists); 11 points along the
# segment are probed, and most of them change to way ground.
SEGMENT_POINTS=11
open_ground() {
  "$E2E_PYTHON" - "$here" "$tmp/shot.xwd" <<'PY'
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[1])
import xwd_image
_, _, at = xwd_image.read(sys.argv[2])
def ground(r, g, b):
    return min(r, g, b) >= 115 and max(r, g, b) - min(r, g, b) <= 40
# Left of the panel above the menu, and right of the menu below the panel.
rows = [(y, 410, 527) for y in range(254, 298, 4)] + [(y, 536, 741) for y in range(392, 560, 4)]
found = (0, 0, 0, 0)
for y, left, right in rows:
    run, best = 0, (0, 0, 0, 0)
    for x in range(left, right):
        run = run + 1 if ground(*at(x, y)) else 0
        if run > best[0]:
            best = (run, x - run + 1, x, y)
    if best[0] >= 48:
        found = best
run, x0, x1, y = found
print(x0 + 6, y, x1 - 6, y, run)
PY
}
changed_points() {
  local i n=0
  for i in $(seq 0 $((SEGMENT_POINTS - 1))); do
    [ "$(distance "${A[$i]}" "${ground[$i]}")" -ge 30 ] && n=$((n + 1))
  done
  echo "$n"
}
way_laid() { [ "$(changed_points)" -ge $((SEGMENT_POINTS * 2 / 3)) ]; }
# The wood fence's posts (tools/scenegen: the post brown, the end post darker) in a light from
# the ambient alone to the full sun: their colour times one light level, within 12. Under the
# test level's low camera a post stands on the ground under the pointer, so a point just above
# each click lies on its post: the first post at A, the end posts at B and C.
scene_colour() {
  grep -oE "$1\\[3\\] = \\{[0-9., f]+" "$here/../../tools/scenegen/FurnitureScenes.cpp" | grep -oE '[0-9]+\.[0-9]+' |
    awk '{ printf "%d ", $1 * 255 + 0.5 }'
}
POST=$(scene_colour kWoodPostBrown)
END_POST=$(scene_colour kWoodEndPostDark)
FENCE_A="200 275"
FENCE_B="420 275"
FENCE_C="520 265"
lit_as() {
  local -a a=($1) s=($2)
  local light=$(((a[0] + a[1] + a[2]) * 100 / (s[0] + s[1] + s[2])))
  [ "$light" -ge 25 ] && [ "$light" -le 130 ] &&
    near "$1" "$((s[0] * light / 100)) $((s[1] * light / 100)) $((s[2] * light / 100))" 12
}
fence_laid() { lit_as "${A[0]}" "$POST" && lit_as "${A[1]}" "$END_POST" && lit_as "${A[2]}" "$END_POST"; }
# The saved fence (fence.objects): its posts and parts with their places and links. A chain
# of posts from a plain one (A) to an end post (C), each part linked to the two posts beside it
# and they to it; one end post inside it (B), where the second segment goes on from the first's
# end post, which both segments' parts share; in each segment the gaps no longer than the
# tool's MAXDISTANCE and as many posts as the flat apron needs for its length. Prints what is
# wrong, nothing when all holds.
fence_chain() {
  "$E2E_PYTHON" - "$tmp/$1.objects" "$data/init/fencetools/woodfence.ini" <<'PY'
import math, re, sys
most = float(re.search(r"^maxdistance\s*=\s*([0-9.]+)", open(sys.argv[2]).read(), re.M).group(1))
objects = {}
for line in open(sys.argv[1]):
    m = re.match(r"object \d+ fence\\(woodfence(?:end)?_[jf]) (.*)", line)
    if not m:
        continue
    values = dict(v.split("=", 1) for v in m.group(2).split() if "=" in v)
    at = [float(c) for c in values.get("translation", "0,0,0").split(",")]
    links = [int(i) for i in values.get("linkedobjects", "").split(",") if i]
    objects[int(values["id"])] = (m.group(1), at, links)
posts = {i: o for i, o in objects.items() if o[0] != "woodfence_f"}
parts = {i: o for i, o in objects.items() if o[0] == "woodfence_f"}
ends = [i for i, o in posts.items() if o[0] == "woodfenceend_j"]
if len(parts) < 2 or len(posts) != len(parts) + 1 or len(ends) != 2:
    sys.exit(print(f"{len(posts)} posts ({len(ends)} end posts) and {len(parts)} parts"))
for i, (_, _, links) in parts.items():
    if len(links) != 2 or any(p not in posts or i not in posts[p][2] for p in links):
        sys.exit(print(f"part {i} links {links}, not two posts that link it back"))
# Walk the chain from its plain end post, A's, to the other end.
starts = [i for i, o in posts.items() if len(o[2]) == 1 and i not in ends]
if len(starts) != 1:
    sys.exit(print(f"{len(starts)} plain posts at a chain's end"))
chain, at = [starts[0]], starts[0]
while True:
    step = [p for q in posts[at][2] if q in parts for p in parts[q][2] if p != at and p not in chain]
    if not step:
        break
    chain.append(at := step[0])
if len(chain) != len(posts) or chain[-1] not in ends:
    sys.exit(print(f"the parts join {len(chain)} of the {len(posts)} posts into one chain ending on {posts[chain[-1]][0]}"))
b = next(k for k, i in enumerate(chain) if i in ends)
for segment in (chain[:b + 1], chain[b:]):
    gaps = [math.dist(posts[p][1][:2], posts[q][1][:2]) for p, q in zip(segment, segment[1:])]
    length = math.dist(posts[segment[0]][1][:2], posts[segment[-1]][1][:2])
    if max(gaps) > most + 1 or len(segment) != math.ceil(length / most - 1e-3) + 1:
        sys.exit(print(f"{len(segment)} posts {['%.1f' % g for g in gaps]} apart over {length:.1f}, at most {most:g} apart"))
PY
}
# The fence's objects of a save as the reader prints them, sorted, each one's links in
# ascending order (an undo links a piece it brings back after its neighbours' newer links).
fence_objects() {
  grep -F ' fence\' "$tmp/$1.objects" | awk '{
    for (i = 1; i <= NF; i++)
      if ($i ~ /^linkedobjects=/) {
        n = split(substr($i, 15), ids, ",")
        for (a = 2; a <= n; a++)
          for (b = a; b > 1 && ids[b - 1] + 0 > ids[b] + 0; b--) { t = ids[b]; ids[b] = ids[b - 1]; ids[b - 1] = t }
        $i = "linkedobjects=" ids[1]
        for (a = 2; a <= n; a++) $i = $i "," ids[a]
      }
    print
  }' | sort
}
# The gate dropped into the fence's first part, AB's (the saves BEFORE and AFTER): that part
# gone, the posts and the other part where they stood, and in its place the gate between two
# new posts, each joined to one of AB's posts by a new part, all linked both ways and on the
# old part's line, the posts the gate's half length from its middle. Prints what is wrong,
# nothing when all holds.
gate_split() {
  "$E2E_PYTHON" - "$tmp/$1.objects" "$tmp/$2.objects" "$data/init/fence/woodgate.ini" <<'PY'
import math, re, sys
# A save's fence objects by name and place (a save numbers its objects afresh), each with the
# names and places of the objects it links.
def read(path):
    objects = {}
    for line in open(path):
        m = re.match(r"object \d+ fence\\(\w+) (.*)", line)
        if m:
            values = dict(v.split("=", 1) for v in m.group(2).split() if "=" in v)
            at = tuple(float(c) for c in values.get("translation", "0,0,0").split(","))[:2]
            links = {int(i) for i in values.get("linkedobjects", "").split(",") if i}
            objects[int(values["id"])] = ((m.group(1), at), links)
    return {key: {objects[i][0] for i in links if i in objects} for key, links in objects.values()}
before, after = read(sys.argv[1]), read(sys.argv[2])
half = float(re.search(r"^size\s*=\s*([0-9.]+)", open(sys.argv[3]).read(), re.M).group(1)) / 2
# AB's part: the one that links A's post, the plain post with one link.
gone = [k for k in before if k[0] == "woodfence_f" and k not in after]
if len(gone) != 1 or not any(p[0] == "woodfence_j" and len(before[p]) == 1 for p in before[gone[0]]):
    sys.exit(print(f"the gate took the parts {gone} of the fence, not AB's one"))
kept = before[gone[0]]
a, b = (k[1] for k in kept)
if any(k not in after for k in before if k != gone[0]):
    sys.exit(print(f"the gate moved or removed {[k for k in before if k != gone[0] and k not in after]}"))
new = [k for k in after if k not in before]
gates = [k for k in new if k[0] == "woodgate"]
parts = [k for k in new if k[0] == "woodfence_f"]
jambs = [k for k in new if k[0] == "woodfence_j"]
if len(gates) != 1 or len(parts) != 2 or len(jambs) != 2 or len(new) != 5:
    sys.exit(print(f"{len(gates)} gates, {len(parts)} parts and {len(jambs)} posts of {len(new)} new objects"))
linked = lambda x, y: y in after[x] and x in after[y]
gate = gates[0]
if not all(linked(gate, j) for j in jambs):
    sys.exit(print(f"the gate's links {sorted(after[gate])}, not its two posts {jambs} both ways"))
for p in parts:
    ends = after[p]
    if len(ends) != 2 or len(ends & kept) != 1 or len(ends & set(jambs)) != 1 or not all(linked(p, e) for e in ends):
        sys.exit(print(f"part {p} links {sorted(ends)}, not one of AB's posts and a new one both ways"))
def off_line(q):
    return abs((b[0] - a[0]) * (q[1] - a[1]) - (b[1] - a[1]) * (q[0] - a[0])) / math.dist(a, b)
g = gate[1]
for k in [gate] + jambs:
    if off_line(k[1]) > 1:
        sys.exit(print(f"{k[0]} stands {off_line(k[1]):.1f} off the fence's line"))
if any(abs(math.dist(j[1], g) - half) > 1 for j in jambs) or math.dist(*(j[1] for j in jambs)) < 2 * half - 1:
    sys.exit(print(f"the gate's posts stand {[round(math.dist(j[1], g), 1) for j in jambs]} from its middle, not {half:g} either side"))
PY
}

# "terrain" (terrain.steps): the terrain tools on the flat lawn of the test level, judged on
# the saves (the save reader's terrain lines) and on pictures. The lawn is found in the picture
# before the tool, as the way's open ground is: the nearest row with 40 pixels or more of the
# lawn's green left of the tool's info panel; the strokes go to its middle (@lawn) and the
# sand drag on from there along the row.
lawn_spot() {
  "$E2E_PYTHON" - "$here" "$tmp/shot.xwd" <<'PY'
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[1])
import xwd_image
_, _, at = xwd_image.read(sys.argv[2])
def lawn(r, g, b):
    return g >= r + 30 and g >= b + 30
found = (0, 0, 0)
for y in range(196, 252, 2):
    run, best = 0, (0, 0, 0)
    for x in range(4, 520):
        run = run + 1 if lawn(*at(x, y)) else 0
        if run > best[0]:
            best = (run, x - run + 1, y)
    if best[0] >= 40:
        found = best
run, x0, y = found
print(x0 + run // 2, y, run)
PY
}
# Shift+F3's chooser given the name NAME: the location saved as NAME.loc, the COUNTth "saved"
# box shown; its objects and terrain lines into $tmp/NAME.objects; then the steps go on
# (NAME.saved). The chooser is a window of its own, which takes the run's own keys.
#   saved_ground NAME COUNT
saved_ground() {
  local file=$tmp/data/levels/$1.loc
  choose_file "Save loc file" "$1"
  at_count "$2" "captionsaved: textsaved"
  [ -s "$file" ] || fail "no $1.loc after its \"saved\" box"
  "$SKYROUTE_SAVE_READER" "$file" >"$tmp/$1.objects" || fail "the save reader cannot read $1.loc"
  grep -q '^heights [-0-9]' "$tmp/$1.objects" || fail "$1.loc holds no terrain heights"
  touch "$tmp/$1.saved"
}
planters() { grep -c ' decoration\\planter' "$tmp/$1.objects" || true; }
# What the strokes did, from two saves' terrain lines: "rise" the raised vertices' rise
# against the raise brush's rule (strength 500 a second at the brush's middle in steps of 0.05
# s, falling off to 0 at the radius the terrain tools start with, 400: 25 a step at the middle):
# the middle found as the rise's centroid and the number of steps fitted over every raised
# vertex; the count of raised vertices, the steps, the largest rise and how far it lies from
# the rule, in percent. "same" the largest height difference in world units. "painted" the
# cells whose surface changed and how many of them now hold SURFACE.
#   ground_diff rise|same|painted BEFORE AFTER [SURFACE]
ground_diff() {
  "$E2E_PYTHON" - "$@" "$tmp" <<'PY'
import math, sys
mode, before, after = sys.argv[1:4]
folder = sys.argv[-1]
def read(name):
    lines = dict(l.rstrip("\n").split(" ", 1) for l in open(f"{folder}/{name}.objects") if l.split(" ", 1)[0] in ("ground", "heights", "surfaces"))
    side, cell = lines["ground"].split()
    return int(side), float(cell), [float(v) for v in lines["heights"].split(",")], [int(v) for v in lines["surfaces"].split(",")]
side, cell, h0, s0 = read(before)
_, _, h1, s1 = read(after)
world = (side - 1) * cell
if mode == "same":
    print("%.6f" % max(abs(a - b) * world for a, b in zip(h0, h1)))
elif mode == "painted":
    changed = [i for i in range(len(s0)) if s0[i] != s1[i]]
    print(len(changed), sum(1 for i in changed if s1[i] == int(sys.argv[4])))
else:
    rises = {i: (b - a) * world for i, (a, b) in enumerate(zip(h0, h1)) if b - a > 0}
    if not rises:
        print(0, 0, 0, 100)
        sys.exit()
    total = sum(rises.values())
    cx = sum((i % side) * cell * r for i, r in rises.items()) / total
    cy = sum((i // side) * cell * r for i, r in rises.items()) / total
    weight = {i: max(0.0, 1.0 - math.hypot((i % side) * cell - cx, (i // side) * cell - cy) / 400.0) for i in rises}
    steps = sum(rises[i] * weight[i] for i in rises) / (25.0 * sum(w * w for w in weight.values()))
    top = max(rises, key=rises.get)
    rule = steps * 25.0 * weight[top]
    print(len(rises), "%.1f" % steps, "%.1f" % rises[top], "%.1f" % (abs(rises[top] - rule) * 100.0 / max(rule, 1e-6)))
PY
}
# Sand's colour (tools/envgen) as the sun lights it: its texture's colour times one light
# level for all three channels. The level depends on where the lawn lies in the view (the
# walker's place at the pause turns it), from a slope turned away to one facing the sun.
SAND=$(grep -oE '"sand", \{[0-9]+, [0-9]+, [0-9]+' "$here/../../tools/envgen/EnvBuilders.cpp" | grep -oE '[0-9]+' | tr '\n' ' ')
sand_shown() {
  local -a a=(${A[0]}) s=($SAND)
  local light=$(((a[0] + a[1] + a[2]) * 100 / (s[0] + s[1] + s[2])))
  [ "$light" -ge 60 ] && [ "$light" -le 120 ] &&
    near "${A[0]}" "$((s[0] * light / 100)) $((s[1] * light / 100)) $((s[2] * light / 100))" 12
}
# The raise changes the lawn's shading under the stroke by 20 levels or more.
shading_changed() {
  local -a a=(${A[0]}) b=($lawn) c
  for c in 0 1 2; do
    [ $((a[c] > b[c] ? a[c] - b[c] : b[c] - a[c])) -ge 20 ] && return 0
  done
  return 1
}
terrain_run() {
  [ -x "${SKYROUTE_SAVE_READER:-}" ] || fail "no save reader (SKYROUTE_SAVE_READER)"
  saved_ground before 1
  [ "$(planters before)" -ge 1 ] || fail "before.loc holds no placed planter"
  # shellcheck disable=SC2086
  shot_until opened terrain_opened p $TERRAFORM_PROBE
  terrain_opened || fail "\"terraform\" shows ${A[0]}, not its \"_selected\" form: the terrain menu did not open"
  local x y run
  read -r x y run < <(lawn_spot)
  [ "$run" -ge 40 ] || fail "no flat lawn in the window's free places"
  ask p "$x" "$y"
  local lawn=${A[0]} count steps top off
  echo "$x $y" >"$tmp/lawn"
  echo "$((x + 8)) $y" >"$tmp/lawnmid"
  echo "$((x + 16)) $y" >"$tmp/lawnend"
  shot_until raised shading_changed p "$x" "$y"
  shading_changed || fail "the raised lawn at ($x $y) shows ${A[0]}, as before: $lawn"
  saved_ground raised 2
  read -r count steps top off < <(ground_diff rise before raised)
  [ "$count" -gt 0 ] || fail "the held button at ($x $y) raised no vertex"
  # A second held at 20 steps a second, give or take the slow frames that see the press and
  # the release.
  [ "${steps%.*}" -ge 10 ] && [ "${steps%.*}" -le 30 ] || fail "the raise took $steps steps in the held second"
  [ "${off%.*}" -lt 10 ] || fail "the raised middle rose $top, $off% off the brush's rule for $steps steps"
  saved_ground lowered 3
  off=$(ground_diff same before lowered)
  awk -v d="$off" 'BEGIN { exit !(d <= 1e-4) }' || fail "after Ctrl+Z the heights differ from before by up to $off"
  # shellcheck disable=SC2086
  shot_until sanded sand_shown p "$((x + 8))" "$y"
  sand_shown || fail "the sand drag left ${A[0]} at ($((x + 8)) $y), not sand's $SAND in any light"
  saved_ground sanded 4
  local painted sand
  read -r painted sand < <(ground_diff painted lowered sanded 8)
  [ "$painted" -gt 0 ] && [ "$sand" -eq "$painted" ] || fail "the sand drag changed $painted cells, $sand of them to sand (8)"
  saved_ground dozed 5
  [ "$(planters dozed)" -eq $(($(planters before) - 1)) ] || fail "the bulldozer left the planter: $(planters dozed) of $(planters before)"
  shot_until options options_shown p $OPTIONS_PROBE
  ended_cleanly "after the quit question's yes"
  [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
}

# "rail" (rail.steps): the track laid from A with its end lifted by the held drag at B, judged
# on the location's save: the pieces' ends (as rail.loc keeps them) from A's ground up to 80 or
# more above the ground at the far end and none below the ground, a sleeper about every
# RAILDECOSPACING of the length, a pillar only where the track runs 10 or more above the
# ground; after Ctrl+Z the save holds no track and no decoration.
#   rail_laid NAME   prints what is wrong, nothing when all holds
rail_laid() {
  "$E2E_PYTHON" - "$tmp/data/levels/$1.loc" "$tmp/$1.objects" "$data/init/railtools/track.ini" "$here" <<'PY'
import math, re, sys
loc, objects, tool = sys.argv[1:4]
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[4])
import dump_ground
xml = open(loc, encoding="latin-1").read()
def point(block, tag):
    m = re.search(r"<%s>\s*<x.f>([-0-9.e]+)</x.f>\s*<y.f>([-0-9.e]+)</y.f>\s*<z.f>([-0-9.e]+)</z.f>" % tag, block)
    return tuple(float(v) for v in m.groups()) if m else None
ends = []
for block in re.split(r"\n <\d+>\n", xml):
    if "<name.st>track_f</name.st>" in block:
        ends += [point(block, "backtranslation"), point(block, "fronttranslation")]
lines = open(objects).read().splitlines()
ground = dump_ground.ground_of(lines)
def deco(kind):
    found = []
    for l in lines:
        m = re.match(r"object \d+ raildeco\\%s .*translation=([-0-9.]+),([-0-9.]+),([-0-9.]+)" % kind, l)
        if m:
            found.append(tuple(float(v) for v in m.groups()))
    return found
settings = dict(l.split("=", 1) for l in open(tool).read().replace(" ", "").splitlines() if "=" in l and not l.startswith("//"))
spacing = float(settings["raildecospacing"].split(",")[0])
if not ends or None in ends:
    sys.exit(print("no track piece with both ends in the save"))
low, high = min(ends, key=lambda p: p[2]), max(ends, key=lambda p: p[2])
if abs(low[2] - ground(low[0], low[1])) > 5:
    sys.exit(print(f"the track starts at {low[2]:.1f}, not on the ground at {ground(low[0], low[1]):.1f}"))
if high[2] < ground(high[0], high[1]) + 80:
    sys.exit(print(f"the lifted end stands at {high[2]:.1f}, less than 80 above the ground there ({ground(high[0], high[1]):.1f})"))
under = [p for p in ends if p[2] < ground(p[0], p[1]) - 1]
if under:
    sys.exit(print(f"track ends below the ground: {under}"))
length = math.dist(low[:2], high[:2])
sleepers = deco("sleeper")
if abs(len(sleepers) - length / spacing) > max(2, 0.25 * length / spacing):
    sys.exit(print(f"{len(sleepers)} sleepers along {length:.0f}, not about one every {spacing:g}"))
low_pillars = [p for p in deco("pillar") if p[2] < ground(p[0], p[1]) + 10]
if low_pillars:
    sys.exit(print(f"pillars under track lower than 10 above the ground: {low_pillars}"))
PY
}
rail_gone() { ! grep -qE ' fence\\track_f | raildeco\\' "$tmp/$1.objects"; }
rail_run() {
  # shellcheck disable=SC2086
  shot_until opened terrain_opened p $TERRAFORM_PROBE
  terrain_opened || fail "\"terraform\" shows ${A[0]}, not its \"_selected\" form: the terrain menu did not open"
  shot_until previewed true p 350 250
  shot_until lifted true p 350 150
  shot_until laid true p 300 285
  [ -x "${SKYROUTE_SAVE_READER:-}" ] || fail "no save reader (SKYROUTE_SAVE_READER)"
  saved_ground rail 1
  problem=$(rail_laid rail)
  [ -z "$problem" ] || fail "the saved rail: $problem"
  saved_ground unrailed 2
  rail_gone unrailed || fail "after Ctrl+Z the save still holds: $(grep -E ' fence\\track_f | raildeco\\' "$tmp/unrailed.objects" | head -n 3)"
  shot_until options options_shown p $OPTIONS_PROBE
  options_shown || fail "the radar's \"mainmenu\" did not open the options: ${A[0]}"
  ended_cleanly "after the quit question's yes"
  [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
}

# The runs' copy of the level holds its master camera still (still_view, e2e_helpers.sh):
# "footbridge" at the lake's east shore looking west across the lake from 300 back and 197 up,
# so that both shores lie above the build menu; "build" east of the apron looking east over
# the open lawn from 150 back, near enough that the planter in hand covers its pixels.
# The saved footbridge: a deck on two pillars, each deck part level within 1 of the ground at
# its far end (the second click's pillar) and its ends too, as bridge.loc keeps them; the
# deck reaches from the near shore to the far one over the lake, whose water (below -4) lies
# under its middle while both pillars stand on dry ground. Prints what is wrong, nothing when
# all holds.
#   bridge_laid NAME
bridge_laid() {
  "$E2E_PYTHON" - "$tmp/data/levels/$1.loc" "$tmp/$1.objects" "$here" <<'PY'
import math, re, sys
loc, objects = sys.argv[1:3]
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[3])
import dump_ground
xml = open(loc, encoding="latin-1").read()
lines = open(objects).read().splitlines()
ground = dump_ground.ground_of(lines)
def found(kind):
    at = []
    for l in lines:
        m = re.match(r"object \d+ fence\\%s id=(\d+) .*translation=([-0-9.]+),([-0-9.]+),([-0-9.]+)" % kind, l)
        if m:
            at.append((int(m.group(1)),) + tuple(float(v) for v in m.groups()[1:]))
    return sorted(at)
pillars, decks = found("footbridge_j"), found("footbridge_f")
if len(pillars) != 2 or not decks:
    sys.exit(print(f"{len(pillars)} pillars and {len(decks)} deck parts, not a deck on two pillars"))
near, far = pillars[0][1:], pillars[1][1:]
level = ground(far[0], far[1])
def point(block, tag):
    m = re.search(r"<%s>\s*<x.f>([-0-9.e]+)</x.f>\s*<y.f>([-0-9.e]+)</y.f>\s*<z.f>([-0-9.e]+)</z.f>" % tag, block)
    return tuple(float(v) for v in m.groups()) if m else None
ends = [p for block in re.split(r"\n <\d+>\n", xml) if "<name.st>footbridge_f</name.st>" in block
        for p in (point(block, "backtranslation"), point(block, "fronttranslation")) if p]
off = [round(z, 1) for z in [d[3] for d in decks] + [e[2] for e in ends] if abs(z - level) > 1]
if off:
    sys.exit(print(f"deck heights {off}, not level with the far end's ground {level:.1f}"))
span = math.dist(near[:2], far[:2])
lowest = min(ground(near[0] + (far[0] - near[0]) * k / 20, near[1] + (far[1] - near[1]) * k / 20) for k in range(21))
if lowest > -10 or min(ground(*near[:2]), ground(*far[:2])) < -4:
    sys.exit(print(f"the deck from {near[:2]} to {far[:2]} ({span:.0f} long) spans ground down to {lowest:.1f}, "
                   f"its pillars on {ground(*near[:2]):.1f} and {level:.1f}: not across the lake"))
PY
}
bridge_run() {
  [ -x "${SKYROUTE_SAVE_READER:-}" ] || fail "no save reader (SKYROUTE_SAVE_READER)"
  # shellcheck disable=SC2086
  shot_until opened terrain_opened p $TERRAFORM_PROBE
  terrain_opened || fail "\"terraform\" shows ${A[0]}, not its \"_selected\" form: the terrain menu did not open"
  saved_ground bridge 1
  problem=$(bridge_laid bridge)
  [ -z "$problem" ] || fail "the saved footbridge: $problem"
  saved_ground unbridged 2
  ! grep -qF ' fence\footbridge_' "$tmp/unbridged.objects" ||
    fail "after Ctrl+Z the save still holds: $(grep -F ' fence\footbridge_' "$tmp/unbridged.objects" | head -n 3)"
  shot_until options options_shown p $OPTIONS_PROBE
  options_shown || fail "the radar's \"mainmenu\" did not open the options: ${A[0]}"
  ended_cleanly "after the quit question's yes"
  [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
}

# "build" (build.steps): in the run's still view the planter's pictures at the points above,
# and the location's saves. The mark's red in the sun: red at least three times green and blue.
lit_red() {
  local -a c=($1)
  [ "${c[0]}" -ge 60 ] && [ "${c[0]}" -ge $((3 * c[1])) ] && [ "${c[0]}" -ge $((3 * c[2])) ]
}
red() { lit_red "${A[0]}"; }
ended() { white && ! lit_white "${A[1]}"; }
# The planters of a save (NAME.objects) as "COUNT ID DISTANCE ...": how many, the first one's
# id and how far it stands from the ground point the click at SPOT projects onto (through the
# saved camera of NAME.loc, as the window shows it; the planter hangs with its top at the
# pointer, so the ray meets its size's height above the ground), then for a report its x and y
# and the point's.
#   planters_at NAME
planters_at() {
  "$E2E_PYTHON" - "$here" "$tmp/data/levels/$1.loc" "$tmp/$1.objects" "$data/init/decoration/planter.ini" $SPOT <<'PY'
import math, re, sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[1])
import dump_ground
from debug_camera import col, saved_block, stored_view
loc, objects, item = sys.argv[2:5]
px, py = float(sys.argv[5]), float(sys.argv[6])
lines = open(objects).read().splitlines()
ground = dump_ground.ground_of(lines)
grip = float(re.search(r"^size\s*=\s*[-0-9.]+\s*,\s*[-0-9.]+\s*,\s*([-0-9.]+)", open(item).read(), re.M).group(1))
eye, turn, zoom = stored_view(saved_block(open(loc, encoding="latin-1").read(), "walking", "camera"))
a, b = (1 - 2 * px / 800) / zoom, (1 - 2 * py / 600) * 0.75 / zoom
d = [f + a * l + b * u for f, l, u in zip(col(turn, 0), col(turn, 1), col(turn, 2))]
above = lambda t: eye[2] + t * d[2] - ground(eye[0] + t * d[0], eye[1] + t * d[1]) - grip
near, far = 0.0, 10000.0
for _ in range(60):
    mid = (near + far) / 2
    near, far = (mid, far) if above(mid) > 0 else (near, mid)
click = (eye[0] + near * d[0], eye[1] + near * d[1])
found = []
for l in lines:
    m = re.match(r"object \d+ decoration\\planter id=(\d+) .*translation=([-0-9.e]+),([-0-9.e]+),", l)
    if m:
        found.append((int(m.group(1)), float(m.group(2)), float(m.group(3))))
if not found:
    print(0, 0, 0)
else:
    i, x, y = found[0]
    print(len(found), i, "%.1f" % math.dist((x, y), click), "%.1f %.1f %.1f %.1f" % (x, y, *click))
PY
}
build_run() {
  [ -x "${SKYROUTE_SAVE_READER:-}" ] || fail "no save reader (SKYROUTE_SAVE_READER)"
  shot_until opened opened p $BAR_PROBE
  opened || fail "\"decoration\" shows ${A[0]}, not its \"_selected\" form: the build menu did not open"
  # shellcheck disable=SC2086
  shot_until hanging white p $SPOT
  white || fail "over the open ground the planter's top shows ${A[0]} at ($SPOT), not white"
  # shellcheck disable=SC2086
  shot_until placed red p $ON_COPY
  red || fail "on the copy it placed the planter in hand shows ${A[0]} at ($ON_COPY), not the blocked spot's red"
  # shellcheck disable=SC2086
  shot_until blocked red p $FOUNTAIN
  red || fail "over the fountain the planter shows ${A[0]} at ($FOUNTAIN), not the blocked spot's red"
  # shellcheck disable=SC2086
  shot_until ended ended p $SPOT p $AWAY
  ended || fail "after the right click the placed copy shows ${A[0]} and the spot left ${A[1]}"
  local count id off placed
  saved_ground placed 1
  read -r count id off _ < <(planters_at placed)
  [ "$count" -eq 1 ] || fail "placed.loc holds $count planters, not the one placed"
  awk -v d="$off" 'BEGIN { exit !(d <= 5) }' || fail "the copy stands $off from where the click at ($SPOT) meets the ground: $(planters_at placed)"
  placed=$id
  saved_ground undone 2
  [ "$(planters undone)" -eq 0 ] || fail "after Ctrl+Z undone.loc still holds the planter"
  saved_ground redone 3
  read -r count id _ < <(planters_at redone)
  [ "$count" -eq 1 ] && [ "$id" = "$placed" ] || fail "after Ctrl+Y redone.loc holds $count planters (id $id), not $placed again"
  saved_ground deleted 4
  [ "$(planters deleted)" -eq 0 ] || fail "after Delete deleted.loc still holds the planter"
  saved_ground restored 5
  read -r count id _ < <(planters_at restored)
  [ "$count" -eq 1 ] && [ "$id" = "$placed" ] || fail "after Ctrl+Z restored.loc holds $count planters (id $id), not $placed again"
  shot_until options options_shown p $OPTIONS_PROBE
  options_shown || fail "the radar's \"mainmenu\" did not open the options: ${A[0]}"
  ended_cleanly "after the quit question's yes"
  [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
}

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6
  trap 'end_left "${pid:-}"' EXIT
  MARKS='level|Perform state change to state ombrix3test succeed
quitbox|captionexitgame: textquit'
  SETTINGS=$PLAIN_SETTINGS
  # The rail and the footbridge keep their shadows: without them their runs took no less time.
  [ "$name" != rail ] && [ "$name" != footbridge ] || SETTINGS=$'gulf286=1\r\nAutoSave=none\r\ngrass=0\r\n'
  start_in ombrix3test perftest
  [ "$name" != footbridge ] || still_view "$tmp/data/levels/perftest.loc" 1150 1200 3.141593 300
  [ "$name" != build ] || still_view "$tmp/data/levels/perftest.loc" 1500 600 0 150
  start_steps "$here/build/$name.steps"
  if [ "$name" = footbridge ]; then
    bridge_run
    exit 0
  fi
  if [ "$name" = terrain ]; then
    terrain_run
    exit 0
  fi
  if [ "$name" = rail ]; then
    rail_run
    exit 0
  fi
  if [ "$name" != build ]; then
    # shellcheck disable=SC2086
    shot_until opened terrain_opened p $TERRAFORM_PROBE
    terrain_opened || fail "\"terraform\" shows ${A[0]}, not its \"_selected\" form: the terrain menu did not open"
    if [ "$name" = way ]; then
      read -r ax ay bx by run < <(open_ground)
      [ "$run" -ge 48 ] || fail "no open ground beside the apron in the window's free places"
      SEGMENT_QUERIES=$(for i in $(seq 0 $((SEGMENT_POINTS - 1))); do
        echo p $((ax + (bx - ax) * i / (SEGMENT_POINTS - 1))) $((ay + (by - ay) * i / (SEGMENT_POINTS - 1)))
      done)
      # shellcheck disable=SC2086
      ask $SEGMENT_QUERIES
      ground=("${A[@]}")
      echo "$ax $ay" >"$tmp/a"
      echo "$bx $by" >"$tmp/b"
      touch "$tmp/spot"
      # shellcheck disable=SC2086
      shot_until laid way_laid $SEGMENT_QUERIES
      way_laid || fail "$(changed_points) of $SEGMENT_POINTS points along the segment changed: ${A[*]}"
    else
      # shellcheck disable=SC2086
      shot_until laid fence_laid p $FENCE_A p $FENCE_B p $FENCE_C
      fence_laid || fail "after the clicks A ($FENCE_A), B ($FENCE_B) and C ($FENCE_C) show ${A[*]}, not the posts' $POST, $END_POST and $END_POST in any light"
      [ -x "${SKYROUTE_SAVE_READER:-}" ] || fail "no save reader (SKYROUTE_SAVE_READER)"
      saved_ground fence 1
      problem=$(fence_chain fence)
      [ -z "$problem" ] || fail "the saved fence: $problem"
      saved_ground gate 2
      problem=$(gate_split fence gate)
      [ -z "$problem" ] || fail "the saved gate: $problem"
      saved_ground ungated 3
      [ "$(fence_objects ungated)" = "$(fence_objects fence)" ] ||
        fail "after Ctrl+Z the fence differs from before the gate: $(diff <(fence_objects fence) <(fence_objects ungated) | head -n 8)"
    fi
    shot_until options options_shown p $OPTIONS_PROBE
    options_shown || fail "the radar's \"mainmenu\" did not open the options: ${A[0]}"
    ended_cleanly "after the quit question's yes"
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    exit 0
  fi
  build_run
  exit 0
fi

runs="build fence way terrain"
[ "${1:-}" != "--only" ] || { runs=$2 && shift 2; }
window_test "$@"
xvfb_runs "$0" "$runs"
echo "PASS: build${skipped:+ (skipped:$skipped)}"
