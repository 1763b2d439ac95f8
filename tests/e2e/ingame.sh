#!/usr/bin/env bash
# The in-game menu bar and the windows around it in the game's window under Xvfb, driven by the
# input injector (tests/e2e/ingame/*.steps) and judged on screenshots at the places the sample
# layouts give (data/init/menu, 800 x 600) and on the F3 saves:
#   - bar: savegame.sh's saved free game continued into the public airport, whose sample quest
#     opens the bar: its background, morostin's portrait (the player's boss) and no other's
#     colour there, text pixels in "time" and "deposit", "play_on" lit. "turbo" lights
#     "turbo_on"; two F3 saves whose Enter presses lie 4 s apart hold clocks ("globalaicount")
#     at least 500 apart (800 at four AI steps a timer event); after "play" a pair lies at
#     most 400 apart (under the sanitizers, SKYROUTE_E2E_SLOWDOWN above 1, only turbo's gap
#     more than twice play's);
#   - lists: the data copy's airport quest also gives the airport guide and opens the airline
#     comparison and the clock: four blocks with their airlines' names drawn, the clock's two
#     texts, "locationlist" in its own colour (not faint); the list of places shows its rows,
#     a click marks the world map's, and "goto" jumps there ("Perform state change to state
#     worldmap succeed"), where the bar shows again;
#   - colour: the test level in developer mode, paused; a parked airliner (given its two paints
#     in the data copy) selected, the pie menu's "customize" opens the customize window, whose
#     chosen paint opens the colour window beside it: its three bars draw their tracks and
#     thumbs, every part they take found in the layout; the red thumb dragged to its track's
#     left end lies there, and the airliner, no longer selected, shows cyan where it was white;
#     the location's save (Shift+F3: the test state has no game to save with F3, and the parked
#     airliners are the level's, not the user's) holds that airliner's first colour with red 0,
#     its green, blue and alpha and the other airliner's colour as the level has them;
#   - glossary: the test level with a sheep put on the market: the trade shop's "animal" lists
#     it, the article window shows it with its glossary button, which opens the glossary on it
#     (its exit, name and description drawn, the sheep's brown in its preview); "zoomin" three
#     times grows the sheep there by a fifth at least; the glossary's "exit" closes it, leaving
#     the help window on the sheep's food tab (its two foods' labels and values); "animal"
#     again leaves the market, the help window staying, and a click on the walker (the
#     player's avatar, stood below it in the level's copy) selects it and closes the help.
# Each run ends by the close button and the quit question's "exit": exit code 0 and an empty
# error log.
#   ingame.sh EXE DATA INJECTOR SAVED                 every run (each inside in_xvfb.sh)
#   ingame.sh --run NAME EXE DATA INJECTOR TMP SAVED  one run
# SAVED is savegame.sh's results folder (its RESULTS argument); the save reader comes as
# SKYROUTE_SAVE_READER. INGAME_RUNS="NAME..." plays only those runs, for a developer.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
# Its scenes without grass and shadows (e2e_helpers.sh).
SETTINGS=$PLAIN_SETTINGS
MARKS='menu|Perform state change to state mainmenu succeed
airport|Perform state change to state airport succeed
worldmap|Perform state change to state worldmap succeed
quitbox|captionexitgame: textquit'

# The bar's places (data/init/menu/frontmenu.txt at 800 x 600): a point of its background
# clear of its controls, the portrait's middle, the speed toggles' middles, the texts' boxes.
BAR_PROBE="186 66"
PORTRAIT_PROBE="276 27"
PLAY_PROBE="164 30"
TURBO_PROBE="220 30"
TIME_RECT="140 5 188 23"
DEPOSIT_RECT="8 24 144 42"
LOCATIONS_PROBE="118 64"
# The clock window's two texts; the comparison's blocks (one every 160 pixels from x 88).
CLOCK_TIME_RECT="632 39 776 57"
CLOCK_DATE_RECT="632 57 776 75"
block_probe() { echo $((160 + 160 * $1)) 245; }
block_name_rect() { echo $((92 + 160 * $1)) 132 $((228 + 160 * $1)) 156; }
# The list of places: rows of 20 pixels every 21.6 from y 120, the "selected" marker at the
# row's left edge (x 24 to 29).
row_middle() { echo $(((1200 + 216 * $1) / 10 + 10)); }
WORLDMAP_ROW=7

# Texts count as drawn when their box's brightest pixel is near white (the layouts' texts
# are white on dark backgrounds).
drawn() { [ "$(sum "$1")" -gt 600 ]; }

# The bar: background, morostin's portrait, texts in "time" and "deposit", and the lit toggle
# at the point TOGGLE; every other toggle unlit.
bar_answers() {
  echo p $BAR_PROBE p $PORTRAIT_PROBE b $TIME_RECT b $DEPOSIT_RECT p $PLAY_PROBE p $TURBO_PROBE
}
bar_shown() {
  near "${A[0]}" "$(texture_colour frontmenu/ingamemenuback)" 10 &&
    near "${A[1]}" "$(texture_colour frontmenu/morostin)" 12 && drawn "${A[2]}" && drawn "${A[3]}"
}
play_lit() { bar_shown && near "${A[4]}" "$SPEED_ON" 12 && near "${A[5]}" "$SPEED_OFF" 12; }
turbo_lit() { bar_shown && near "${A[5]}" "$SPEED_ON" 12 && near "${A[4]}" "$SPEED_OFF" 12; }
# No other boss's portrait colour shows where the portraits lie.
one_portrait() {
  local other
  for other in brenwick valdane pellagri tarrabo quenfeld; do
    [ "$(probe f 252 3 300 51 $(texture_colour "frontmenu/$other") 12)" -eq 0 ] ||
      fail "the portrait of $other shows beside morostin's"
  done
}

# The clock of the F3 save NAME, once its name is the last save.
clock_of() {
  at_file "$saves/lastsavedfile.ini" "lastsave=$1"
  "$SKYROUTE_SAVE_READER" "$saves/$1.qv2" | awk '$1 == "clock" { print $2 }'
}
# The clocks' distance of the pair FIRST SECOND.
clock_gap() {
  local first second
  first=$(clock_of "$1")
  second=$(clock_of "$2")
  [ -n "$first" ] && [ -n "$second" ] || fail "no clock in $1.qv2 or $2.qv2"
  echo $((second - first))
}

# The comparison's blocks with their names, the clock's texts and the bar's enabled list button.
lists_answers() {
  local block
  for block in 0 1 2 3; do
    echo p $(block_probe $block) b $(block_name_rect $block)
  done
  echo b $CLOCK_TIME_RECT b $CLOCK_DATE_RECT p $LOCATIONS_PROBE p $BAR_PROBE
}
lists_shown() {
  local block
  for block in 0 1 2 3; do
    near "${A[$((2 * block))]}" "$(texture_colour mountflymore/blockback)" 10 && drawn "${A[$((2 * block + 1))]}" ||
      return 1
  done
  drawn "${A[8]}" && drawn "${A[9]}" && near "${A[10]}" "$(texture_colour frontmenu/listbutton)" 12 &&
    near "${A[11]}" "$(texture_colour frontmenu/ingamemenuback)" 10
}
# The list's first sixteen rows (the seventeenth lies at the list's lower edge) at the marker's
# place, and the world map's marker.
row_answers() {
  local row
  for row in $(seq 0 15); do
    echo p 27 "$(row_middle "$row")"
  done
}
rows_shown() {
  local row
  for row in $(seq 0 15); do
    near "${A[$row]}" "$(texture_colour locationlistentry/infoback)" 10 || return 1
  done
}
# The marker's yellow (its picture drawn dimmed, as the list shows it) on the world map's row
# alone.
marked() {
  local -a c=($1)
  [ $((c[0] - c[2])) -ge 80 ] && [ $((c[1] - c[2])) -ge 50 ]
}
worldmap_marked() {
  local row
  for row in $(seq 0 15); do
    if [ "$row" -eq "$WORLDMAP_ROW" ]; then
      marked "${A[$row]}" || return 1
    else
      near "${A[$row]}" "$(texture_colour locationlistentry/infoback)" 10 || return 1
    fi
  done
}
bar_back_shown() { near "${A[0]}" "$(texture_colour frontmenu/ingamemenuback)" 10; }

# The data copy's airport quest of the run "lists": the guide first, so that the bar opened
# after it offers the list of places.
lists_quest() {
  airport_quest <<'QUEST'
<quest>
<visible.b>0</visible.b>
<objectivelist>
<count.ul>0</count.ul>
</objectivelist>
<precommandlist>
<count.ul>4</count.ul>
<pre0>
<type.st>itemgive</type.st>
<objectname.st>airportguide</objectname.st>
<objectfolder.st>item</objectfolder.st>
<objectnumber.l>1</objectnumber.l>
</pre0>
<pre1>
<type.st>openmenu</type.st>
<name.st>frontmenu</name.st>
<open.b>1</open.b>
</pre1>
<pre2>
<type.st>openmenu</type.st>
<name.st>mountflymore</name.st>
<open.b>1</open.b>
</pre2>
<pre3>
<type.st>openmenu</type.st>
<name.st>date</name.st>
<open.b>1</open.b>
</pre3>
</precommandlist>
</quest>
QUEST
}

# Run "colour": a parked airliner of the test level (scenery: the data copy gives it the
# airliner's two paints, white as it stands) selected while paused; the pie menu's "customize"
# (slot 3) opens the customize window with its paints, the chosen paint (white, the first)
# opens the colour window beside it (data/init/menu/colorsetting.txt): its caption and the red
# bar's arrows at their places, the customize window still shown. Each bar shows its track
# and, at the white's end, its thumb; the red thumb dragged to the track's left end lies there
# with the track drawn where it was. A click on the open apron then selects the ground in
# place of the airliner (the windows stay, showing the airport): the airliner's wing, between
# the two windows, is cyan, where before the drag nothing on the apron was. Shift+F3's chooser
# given "coloured" saves the location as coloured.loc, read back by the save reader.
# The scene's click: the radar's "pause" (tests/e2e/hud.sh).
RADAR_PAUSE="290 384"
# The steps' clicks (colour.steps: four of them, a drag and a click).
CLICKS_MAX=6
CUSTOMIZE_ICON="198 70 102"
CUSTOMIZE_SLOT="385 457"
FIRST_ITEM="326 177"
ITEM_BACK_PROBE="460 420"
# The red bar's left and right arrows; the caption's box.
RED_ARROW="640 171"
RED_RIGHT_ARROW="760 171"
CAPTION_RECT="600 126 776 150"
# The bars' rows (middles at y 171, 201 and 231): each slider spans x 648 to 752 between its
# arrows, its thumb 12 wide; a point of the track clear of the thumb at either end, the thumb's
# middle at the value 1 (the right end) and at 0 (the left end), and the drag's end on the track
# left of the thumb's half width, which the slider reads as its minimum.
BAR_ROWS="171 201 231"
TRACK_X=700
THUMB_AT_ONE_X=746
THUMB_AT_ZERO_X=654
DRAG_END="650 171"
# Open apron left of the windows, and the apron's white without red: the pixels of the strip
# the white blobs are sought in that are cyan (red low, green and blue as lit white).
APRON_POINT="150 300"
CYAN_QUERY="f 240 235 620 290 0 170 170 50"
# The pie menu's slot N (1 to 6: from x 312, one every 30 pixels, y 441 to 474): its icon's
# pixels of COLOUR (tests/e2e/objectwindows.sh).
# shellcheck disable=SC2086
slot_icon() { local left=$((312 + 30 * ($1 - 1))); echo f $((left + 5)) 446 $((left + 22)) 469 $2 12; }
customize_offered() { [ "${A[0]}" -ge 200 ]; }
customize_shown() { near "${A[0]}" "$(texture_colour customize/customizeback)" 12; }
colour_shown() {
  near "${A[0]}" "$(texture_colour colorsetting/arrowleft)" 12 && near "${A[1]}" "$(texture_colour colorsetting/arrowright)" 12 &&
    drawn "${A[2]}" && near "${A[3]}" "$(texture_colour customize/customizeback)" 12
}
# Each bar's track and thumb: the answers to bar_queries, a track point and the thumb's middle
# per row (red, green, blue), with the red thumb's middle at X.
#   bar_queries X
bar_queries() {
  local y red=$1
  for y in $BAR_ROWS; do
    echo p $TRACK_X "$y" p "$red" "$y"
    red=$THUMB_AT_ONE_X
  done
}
bars_drawn() {
  local i=0 track
  for track in redback greenback blueback; do
    near "${A[$((2 * i))]}" "$(texture_colour "colorsetting/$track")" 16 &&
      near "${A[$((2 * i + 1))]}" "$(texture_colour colorsetting/thumb)" 16 || return 1
    i=$((i + 1))
  done
}
# The red thumb at the track's left end, and the track's red where it stood.
red_dragged() {
  bars_drawn && near "${A[6]}" "$(texture_colour colorsetting/redback)" 16
}
airliner_cyan() { [ "${A[0]}" -ge 12 ]; }
# The parked airliners' first colours (COLORFORTEXSET0) in the level LEVEL and in its save
# SAVED, both as the save reader prints them ($tmp/NAME.objects), matched by place (a save
# numbers its objects afresh): one airliner's red is 0, all else as the level has it.
#   recoloured LEVEL SAVED
recoloured() {
  "$E2E_PYTHON" - "$tmp/$1.objects" "$tmp/$2.objects" "$here" <<'PY'
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[3])
import airliners
level, saved = airliners.level_and_save(sys.argv[1], sys.argv[2], "colorfortexset0",
                                        lambda v: tuple(map(int, v.split(","))))
changed = {at: (level[at], saved[at]) for at in level if level[at] != saved[at]}
if len(changed) != 1:
    sys.exit(f"{len(changed)} airliners changed colour (level, save): {changed}")
(at, (was, now)), = changed.items()
if was is None or now is None or was[0] == 0 or now != (0,) + was[1:]:
    sys.exit(f"the airliner at {at} went from {was} to {now}, not to red 0 alone")
PY
}
colour_run() {
  [ -x "${SKYROUTE_SAVE_READER:-}" ] || fail "no save reader (SKYROUTE_SAVE_READER)"
  MARKS='level|Perform state change to state ombrix3test succeed
quitbox|captionexitgame: textquit'
  start_in ombrix3test perftest
  printf 'texturelist = white, red\ndefaulttexture = white\n' >>"$tmp/data/init/scenery/airliner.ini"
  # The souvenir seller wears the cyan the apron's strip is judged by: out of sight here.
  sed -i 's/^graphic = 1/graphic = 0/' "$tmp/data/init/special/souvenirseller.ini"
  start_steps "$here/ingame/colour.steps"
  at_mark level
  touch "$tmp/level.shot"
  click_at "$RADAR_PAUSE"
  local -a blobs
  local x y
  # shellcheck disable=SC2016
  wait_for 300 "a parked airliner's white on the apron" eval 'shot; mapfile -t blobs < <(white_blobs); [ "${#blobs[@]}" -gt 0 ]'
  read -r x y _ <<<"${blobs[0]}"
  # shellcheck disable=SC2086
  ask $CYAN_QUERY
  [ "${A[0]}" -eq 0 ] || fail "${A[0]} cyan pixels on the apron before any colour was chosen"
  click_at "$x $y"
  # shellcheck disable=SC2046
  shoot_for 100 customize_offered $(slot_icon 3 "$CUSTOMIZE_ICON") ||
    fail "the airliner's pie menu offers no \"customize\" in slot 3 (${A[0]} pixels)"
  click_at "$CUSTOMIZE_SLOT"
  # shellcheck disable=SC2086
  shoot_for 100 customize_shown p $ITEM_BACK_PROBE || fail "no customize window: ${A[0]} at ($ITEM_BACK_PROBE)"
  click_at "$FIRST_ITEM"
  # shellcheck disable=SC2086
  shoot_for 100 colour_shown p $RED_ARROW p $RED_RIGHT_ARROW b $CAPTION_RECT p $ITEM_BACK_PROBE ||
    fail "no colour window beside the customize window: arrows ${A[0]} and ${A[1]}, caption ${A[2]}, customize ${A[3]}"
  # shellcheck disable=SC2046
  shoot_for 50 bars_drawn $(bar_queries $THUMB_AT_ONE_X) ||
    fail "the colour bars' tracks and thumbs (red, green, blue; track, thumb): ${A[*]}"
  ! grep -F 'Gui problem in Container [colorsetting]' "$log" ||
    fail "the colour window's bars took stand-ins for parts its layout lacks"
  echo "$DRAG_END" >"$tmp/c5.to"
  click_at "$THUMB_AT_ONE_X ${BAR_ROWS%% *}"
  # shellcheck disable=SC2046
  shoot_for 100 red_dragged $(bar_queries $THUMB_AT_ZERO_X) p $THUMB_AT_ONE_X "${BAR_ROWS%% *}" ||
    fail "the red thumb did not follow the drag to the track's left end: ${A[*]}"
  click_at "$APRON_POINT"
  # shellcheck disable=SC2086
  shoot_for 100 airliner_cyan $CYAN_QUERY || fail "no cyan airliner on the apron after red went: ${A[0]} pixels"
  local why
  touch "$tmp/coloured"
  level_saved coloured perftest
  why=$(recoloured perftest coloured 2>&1) || fail "coloured.loc: $why"
  touch "$tmp/coloured.saved"
  touch "$tmp/judged"
  ended_without_errors
  exit 0
}

# Run "glossary": the test level with the saved game's profile, whose location quest in the
# data copy puts a sheep on the market. The trade shop's "animal"
# (data/init/menu/shop.txt) opens the market's animals in the build menu (its cells as
# tests/e2e/objectwindows.sh's "hud" run has them) with the article window beside it; the
# first cell's sheep shown there offers the glossary button (objectinfo.txt), which opens the
# glossary (glossary.txt) on the sheep: its red "exit", the sheep's name in "itemname" and its
# description drawn (the help menu opens behind it), and the sheep's brown in its preview
# ("render2texturefield"); "zoomin" three times (each 1/0.9) grows the brown there by a fifth
# at least; the glossary's "exit" closes it again, the article window and the help menu
# staying, the help on its food tab ("fodder", "captiontext_tab2") with the sheep's water and
# forage and what it takes of each a day. The trade shop's "animal" again leaves the market
# (the article window goes) and the help window stays; a click on the walker, which the
# level's copy stands in the window's bottom strip, selects it, and a selection closes the help.
SHOP_ANIMAL="678 27"
MARKET_FIRST_CELL="170 355"
MARKET_CELL_CORNER="150 335"
# The article window stands at the shop's anchor "setposition_objectinfo" (528, 270), 198
# pixels below its layout's place, its glossary button with it.
ARTICLE_GLOSSARY="752 284"
GLOSSARY_EXIT="620 108"
# A corner of the glossary's red "exit", clear of its letter; the name's box; the description's
# box (its text stands in the box's middle).
GLOSSARY_EXIT_PROBE="611 100"
ITEMNAME_RECT="178 98 574 124"
# The name's middle, where the help menu that opens with the glossary and stays has no text.
NAME_MIDDLE_RECT="330 103 420 118"
DESCRIPTION_RECT="434 134 606 406"
# The middle of the help window's food tab picture; its caption's box ("captiontext_tab2").
HELP_FODDER_PROBE="256 90"
HELP_FOOD_CAPTION_RECT="408 114 624 132"
# A point of the help window's background clear of its texts.
HELP_BACK_PROBE="560 180"
glossary_queries() {
  echo p $GLOSSARY_EXIT_PROBE b $ITEMNAME_RECT b $DESCRIPTION_RECT p $ARTICLE_GLOSSARY p $MARKET_CELL_CORNER \
    b $NAME_MIDDLE_RECT
}
# A cell at the first place rather than the build menu's board.
market_up() { ! near "${A[4]}" "40 48 60" 10; }
article_offers_glossary() { near "${A[3]}" "$(texture_colour objectinfo/glossary)" 16; }
# The exit's red runs to white across its picture: red well above green and blue.
reddish() { local -a c=($1); [ $((c[0] - c[1])) -ge 60 ] && [ $((c[0] - c[2])) -ge 60 ]; }
glossary_up() { reddish "${A[0]}" && drawn "${A[1]}" && drawn "${A[2]}"; }
glossary_gone() { ! reddish "${A[0]}" && ! drawn "${A[5]}" && article_offers_glossary; }
# The sheep's pixels in the box "x0 y0 x1 y1" of the last screenshot: its brown, red above
# green above blue, which the preview's dark blue ground never is.
brown_count() {
  "$E2E_PYTHON" - "$tmp/shot.xwd" "$here" "$@" <<'PY'
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[2])
import xwd_image
_, _, at = xwd_image.read(sys.argv[1])
x0, y0, x1, y1 = map(int, sys.argv[3:7])
brown = lambda r, g, b: r >= g + 6 and g >= b + 6 and r >= b + 20
print(sum(1 for y in range(y0, y1) for x in range(x0, x1) if brown(*at(x, y))))
PY
}
# The help window ("help") beside the glossary on the sheep: its food tab's picture ("fodder")
# and caption, and the labels and values of the sheep's two foods, water and forage.
help_queries() {
  local row
  echo p $HELP_FODDER_PROBE b $HELP_FOOD_CAPTION_RECT
  for row in 0 1; do
    # shellcheck disable=SC2046
    echo b $(layout_box help text_tab2 $row) b $(layout_box help value_tab2 $row)
  done
  echo p $HELP_BACK_PROBE
}
food_tab_up() {
  near "${A[0]}" "$(texture_colour help/tab_fodder)" 16 && drawn "${A[1]}" && drawn "${A[2]}" && drawn "${A[3]}" &&
    drawn "${A[4]}" && drawn "${A[5]}"
}
# Gone: neither its food tab's picture nor its background (the world's light and the focus
# line show where its texts were).
food_tab_gone() {
  ! near "${A[0]}" "$(texture_colour help/tab_fodder)" 16 && ! near "${A[6]}" "$(texture_colour help/helpback)" 10
}
help_shown() {
  near "${A[0]}" "$(texture_colour help/tab_fodder)" 16 && drawn "${A[1]}" &&
    near "${A[6]}" "$(texture_colour help/helpback)" 10
}
# After the help window's seven answers the glossary's: the article window gone with the market,
# the help window staying (its rows, of no article now, emptied).
market_left() { help_shown && ! near "${A[10]}" "$(texture_colour objectinfo/glossary)" 16; }
# The run's copy of the level: the walker (the player's avatar) stands off its way near the
# camera in the window's bottom strip, below the help window, where clicks do not walk it
# (no "directactor") and the master camera does not chase it (a chased object is not picked).
walker_level() {
  local walker=$tmp/data/init/scenery/walker.ini
  sed -i 's/^controller = .*/controller = waypointnavigation, navigation/' "$walker"
  grep -qx 'controller = waypointnavigation, navigation' "$walker" || fail "no controllers to replace in $walker"
  "$E2E_PYTHON" - "$tmp/data/levels/perftest.loc" <<'PY'
import re, sys
path = sys.argv[1]
text = open(path, encoding="latin-1").read()
found = re.search(r"\n <(\d+)>\n((?:(?!\n </\1>).)*<name.st>walker</name.st>\n  <folder.st>scenery</folder.st>.*?)\n </\1>",
                  text, re.S)
if not found:
    sys.exit("no walker in the level")
start, end = found.span(2)
# Places in the generated file's frame, where the source's origin lies at (640, 640).
body = re.sub(r"(<translation>\s*<x.f>)[^<]*(</x.f>\s*<y.f>)[^<]*(</y.f>)", r"\g<1>550\g<2>630\g<3>",
              text[start:end], count=1)
body = re.sub(r"<aistate(target)?.l>1<", r"<aistate\1.l>2<", body)
body = re.sub(r"<wayid.ul>\d+<", "<wayid.ul>0<", body)
text = text[:start] + body + text[end:]
text = text.replace("<chasemode.b>1</chasemode.b>", "<chasemode.b>0</chasemode.b>", 1)
open(path, "w", encoding="latin-1").write(text)
PY
}
# The walker's orange in the strip below the help window, right of the radar map and the
# build options bar: "count x y", (x, y) the orange pixel nearest their middle.
WALKER_STRIP="310 496 744 566"
walker_in_strip() {
  "$E2E_PYTHON" - "$here" "$tmp/shot.xwd" $WALKER_STRIP <<'PY'
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[1])
import xwd_image
_, _, at = xwd_image.read(sys.argv[2])
x0, y0, x1, y1 = map(int, sys.argv[3:7])
orange = lambda r, g, b: r > 150 and r - g > 60 and g > b + 30
points = [(x, y) for y in range(y0, y1) for x in range(x0, x1) if orange(*at(x, y))]
n = max(len(points), 1)
mx, my = sum(x for x, _ in points) / n, sum(y for _, y in points) / n
x, y = min(points, key=lambda p: (p[0] - mx) ** 2 + (p[1] - my) ** 2) if points else (-1, -1)
print(len(points), x, y)
PY
}
glossary_run() {
  CLICKS_MAX=9
  MARKS='level|Perform state change to state ombrix3test succeed
quitbox|captionexitgame: textquit'
  start_in ombrix3test perftest
  walker_level
  post_quest perftest 1 <<'QUEST'
<post0>
<type.st>marketoperation</type.st>
<category.st>put</category.st>
<amount.us>1</amount.us>
<objectname.st>sheep</objectname.st>
<objectfolder.st>animal</objectfolder.st>
</post0>
QUEST
  start_steps "$here/ingame/glossary.steps"
  at_mark level
  touch "$tmp/level.shot"
  click_at "$SHOP_ANIMAL"
  # shellcheck disable=SC2046
  shoot_for 100 market_up $(glossary_queries) || fail "\"animal\" opened no market: ${A[4]} at its first cell"
  click_at "$MARKET_FIRST_CELL"
  # shellcheck disable=SC2046
  shoot_for 100 article_offers_glossary $(glossary_queries) ||
    fail "the article window offers no glossary button for the first animal: ${A[3]} at ($ARTICLE_GLOSSARY)"
  click_at "$ARTICLE_GLOSSARY"
  # shellcheck disable=SC2046
  shoot_for 100 glossary_up $(glossary_queries) ||
    fail "no glossary on the sheep: exit ${A[0]}, name ${A[1]}, description ${A[2]}"
  local field zoom x0 y0 x1 y1 before=0 after=0 _
  field=$(layout_box glossary render2texturefield)
  read -r x0 y0 x1 y1 < <(layout_box glossary zoomin)
  zoom="$(((x0 + x1) / 2)) $(((y0 + y1) / 2))"
  # shellcheck disable=SC2016,SC2086
  wait_for 100 "sheep's brown in the glossary's preview ($field)" eval \
    'shot; before=$(brown_count $field); [ "$before" -ge 2000 ]'
  for _ in 1 2 3; do click_at "$zoom"; done
  # shellcheck disable=SC2016,SC2086
  wait_for 100 "preview grown by a fifth after three \"zoomin\" from $before brown pixels" eval \
    'shot; after=$(brown_count $field); [ $((5 * after)) -ge $((6 * before)) ]'
  echo "the glossary's preview: $before brown pixels, $after after three \"zoomin\""
  click_at "$GLOSSARY_EXIT"
  # shellcheck disable=SC2046
  shoot_for 100 glossary_gone $(glossary_queries) ||
    fail "the glossary's exit left its exit ${A[0]} and name ${A[5]}, the article's glossary button ${A[3]}"
  # shellcheck disable=SC2046
  shoot_for 100 food_tab_up $(help_queries) ||
    fail "no help window on the sheep's food: fodder tab ${A[0]}, caption ${A[1]}, rows ${A[*]:2:4}"
  click_at "$SHOP_ANIMAL"
  # shellcheck disable=SC2046
  shoot_for 100 market_left $(help_queries) $(glossary_queries) ||
    fail "the trade shop's \"animal\" again: the article's glossary button ${A[10]}, the help window's fodder tab ${A[0]} and background ${A[6]}"
  # shellcheck disable=SC2034 # count is read in the eval below
  local count at_x at_y
  # shellcheck disable=SC2016
  wait_for 100 "the walker below the help window ($WALKER_STRIP)" eval \
    'shot; read -r count at_x at_y < <(walker_in_strip); [ "$count" -ge 100 ]'
  click_at "$at_x $at_y"
  # shellcheck disable=SC2046
  shoot_for 100 food_tab_gone $(help_queries) ||
    fail "a click on the walker left the help window: fodder tab ${A[0]}, background ${A[6]}"
  touch "$tmp/judged"
  ended_without_errors
  exit 0
}

# The end of every run: the quit question's "exit", exit code 0 and no error records.
ended_without_errors() {
  ended_cleanly "after the quit question's exit"
  [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
}

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6 saved=$7
  trap 'end_left "${pid:-}"' EXIT
  SPEED_ON=$(texture_colour frontmenu/speed_on)
  SPEED_OFF=$(texture_colour frontmenu/speed_off)
  mkdir -p "$tmp/home/Documents/Skyroute"
  cp -r "$saved/Save" "$tmp/home/Documents/Skyroute/"
  saves=$tmp/home/Documents/Skyroute/Save/default
  [ "$name" = colour ] && colour_run
  [ "$name" = glossary ] && glossary_run
  case $name in
  bar)
    [ -x "${SKYROUTE_SAVE_READER:-}" ] || fail "no save reader (SKYROUTE_SAVE_READER)"
    start_steps "$here/ingame/bar.steps"
    shot_until arrived play_lit $(bar_answers)
    play_lit || fail "the bar shows ${A[*]} (background, portrait, time, deposit, play, turbo)"
    one_portrait
    shot_until turbo turbo_lit $(bar_answers)
    turbo_lit || fail "\"turbo\" left the toggles at play ${A[4]}, turbo ${A[5]}"
    gap=$(clock_gap tur1 tur2)
    shot_until play play_lit $(bar_answers)
    play_lit || fail "\"play\" left the toggles at play ${A[4]}, turbo ${A[5]}"
    slow=$(clock_gap ply1 ply2)
    echo "clock steps in 4 s: turbo $gap, play $slow"
    [ "$slow" -gt 0 ] && [ "$gap" -gt $((2 * slow)) ] || fail "turbo ran the clock $gap steps in 4 s, play $slow"
    # The sanitizers' build runs fewer timer events a second: the main build judges the counts.
    if [ "${SKYROUTE_E2E_SLOWDOWN:-1}" -eq 1 ]; then
      [ "$gap" -ge 500 ] || fail "turbo ran the clock $gap steps in 4 s, not 500 or more"
      [ "$slow" -le 400 ] || fail "play ran the clock $slow steps in 4 s, not 400 at most"
    fi
    touch "$tmp/checked"
    ended_without_errors
    ;;
  lists)
    lists_quest
    start_steps "$here/ingame/lists.steps"
    shot_until arrived lists_shown $(lists_answers)
    lists_shown || fail "the comparison, the clock and the bar show ${A[*]}"
    shot_until listed rows_shown $(row_answers)
    rows_shown || fail "the list of places shows the rows ${A[*]}"
    shot_until chosen worldmap_marked $(row_answers)
    worldmap_marked || fail "the world map's row is not the one marked: ${A[*]}"
    shot_until jumped bar_back_shown p $BAR_PROBE
    bar_back_shown || fail "no bar on the world map: ${A[0]}"
    in_order "Perform state change to state airport succeed" "Perform state change to state worldmap succeed"
    ended_without_errors
    ;;
  esac
  exit 0
fi

window_test "$@"
saved_game "${4:-}"
xvfb_runs "$0" "${INGAME_RUNS:-bar lists colour glossary}" "$saved"
echo "the in-game menu bar's calendar, deposit, portrait and speeds, the airline comparison, the clock, the list of places, the colour window beside the customize window with its bars and the colour they choose, and the glossary and help of the market's sheep: ok"
