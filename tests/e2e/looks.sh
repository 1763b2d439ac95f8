#!/usr/bin/env bash
# The designer agency on savegame.sh's saved free game, in the game's window under Xvfb, driven
# by the input injector (tests/e2e/looks/*.steps), judged on screenshots of the room's camera
# view (data/levels/designeragency.loc, 800 x 600), in developer mode. Runs:
#   - "texture": started straight into the state "designeragency" on its room, whose location
#     quest opens the airplane list: its first row lists the start airplane (the row's name
#     brighter than the empty third row by 120 at least), and the list stands the airplane on
#     the agency's stand, white as delivered: the fuselage's probe within 12 of the sample's
#     white and a tenth at least of the fuselage's left half that white (before, the agency's
#     scale sank it out of sight into the stand). A click on the fuselage picks it and opens
#     the texture list on it, whose "red" paints the airplane (its fuselage and wing): the
#     fuselage's probe within 12 of the sample's red as the room's light shows it; F3 saves
#     "painted", whose fuselage and wing (the save reader, SKYROUTE_SAVE_READER) hold red's
#     textureindex 1. The quit question's yes: exit code 0, an empty error log.
#   - "attach": the test level's airport in developer mode, paused (the way in of ingame.sh's
#     "colour" run): a click on a parked airliner (given its two paints by the data copy) and
#     its pie menu's "customize" open the customize window and the attachment window on it,
#     each showing its back at a point clear of its items. The attachment window's red paint
#     and its "attach" paint the airliner: Shift+F3's chooser given "attached" saves the
#     location, where that airliner alone holds red's textureindex 1 (the airliners are the
#     level's). The quit question's exit: exit code 0, an empty error log.
#   - "logo": the designer agency as in "texture": the airplane list selects the start airplane,
#     whose pie menu's "customize" opens both windows on it; the attachment window lists the
#     logo not yet hung, and its "attach" lays the logo's blue over the fuselage's white at the
#     band's probe (white x the logo's blue within 12, the fuselage ahead of it as it was within
#     8). The logo, focused, gets its customize window, whose "back" lists the airplane in both
#     windows again, the logo marked hung; the wing's entry (hung by default) focuses the wing,
#     whose customize window lists its white and red alone, and "back" the airplane's entries.
#     F3 saves "logo", where the logo hangs on the start airplane; the quit question's yes:
#     exit code 0, an empty error log.
#   looks.sh EXE DATA INJECTOR SAVED                  every run (each inside in_xvfb.sh)
#   looks.sh --run NAME EXE DATA INJECTOR TMP SAVED   one run
# SAVED is savegame.sh's results folder (its RESULTS argument).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
# Its scenes without grass and shadows (e2e_helpers.sh).
SETTINGS=$PLAIN_SETTINGS
MARKS='agency|Perform state change to state designeragency succeed
quitbox|captionexitgame: textquit'
# The airliner's white as the room's light shows it, a point on the fuselage beside its red
# cheat line, and the fuselage's left half (the selection's light ray runs up its middle).
WHITE='255 255 246'
FUSELAGE='395 270'
FUSELAGE_LEFT='380 225 398 300'
# The sample's red paint (cast/samples/red.tga) as the room's light shows it.
RED='202 30 29'
# The texture list's second item, "red" (its layout's vector "texture", white first).
RED_ITEM='94 183'
CLICKS_MAX=2

# The attach run's way in (tests/e2e/ingame.sh's "colour" run): the radar's "pause", the pie
# menu's slot 3 ("customize") and its icon's colour, a point of the customize window's back;
# a point of the attachment window's back below its item grid and above "attach".
RADAR_PAUSE="290 384"
CUSTOMIZE_ICON="198 70 102"
CUSTOMIZE_SLOT="385 457"
CUSTOMIZE_BACK="460 420"
ATTACHMENT_BACK="770 440"
# The attachment window's second item (the airliner's red) and its "attach" button.
ATTACHMENT_RED="630 177"
ATTACH_BUTTON="600 396"
# The logo run: the band's probe on the fuselage over the wings' root and a point of the
# fuselage ahead of it; the attachment window's fourth item (the logo) and its hung marker, its
# seventh (the wing); the customize window's "back" and its first four items.
BAND='398 251'
AHEAD='398 240'
LOGO_ITEM='726 177'
LOGO_MARKER='725 158'
WING_ITEM='678 237'
CUSTOMIZE_UP='488 130'
CUSTOMIZE_FIRST='326 177'
CUSTOMIZE_SECOND='374 177'
CUSTOMIZE_THIRD='422 177'
CUSTOMIZE_FOURTH='470 177'
# The logo's blue (cast/samples/logo_airliner.tga) over the white WHITE: white x (30, 60, 200).
# The steps save the game under name with F3 once "save" is marked; the run waits for the
# save and reads its objects into $tmp/name.objects.
user_save_objects() {
  touch "$tmp/save"
  local saves=$tmp/home/Documents/Skyroute/Save/default
  at_file "$saves/lastsavedfile.ini" "lastsave=$1"
  touch "$tmp/saved"
  [ -x "${SKYROUTE_SAVE_READER:-}" ] || fail "no save reader (SKYROUTE_SAVE_READER)"
  "$SKYROUTE_SAVE_READER" "$saves/$1.qv2" >"$tmp/$1.objects" || fail "the save reader cannot read $1.qv2"
}
band_of() { local -a w=($1); echo $((w[0] * 30 / 255)) $((w[1] * 60 / 255)) $((w[2] * 200 / 255)); }
banded() { near "${A[0]}" "$(band_of "$band_white")" 12 && near "${A[1]}" "$ahead_white" 8; }
item_shown() { ! near "$1" "$(texture_colour "$2")" 12; }
logo_listed() { item_shown "${A[0]}" attachment/attachmentback && ! near "${A[1]}" "$(texture_colour attachment/attacheditem)" 12; }
customize_shown() { near "${A[0]}" "$(texture_colour customize/customizeback)" 12; }
airplane_listed() { near "${A[0]}" "$(texture_colour attachment/attacheditem)" 12 && item_shown "${A[1]}" customize/customizeback; }
wing_listed() {
  near "${A[0]}" '240 240 240' 12 && near "${A[1]}" '200 30 30' 12 && ! item_shown "${A[2]}" customize/customizeback
}
airplane_again() { ! near "${A[0]}" '200 30 30' 12 && item_shown "${A[1]}" customize/customizeback; }
# The parked airliners' paints in the level LEVEL and its save SAVED as the save reader prints
# them ($tmp/NAME.objects), matched by place: one airliner went from white to red.
#   painted LEVEL SAVED
painted() {
  "$E2E_PYTHON" - "$tmp/$1.objects" "$tmp/$2.objects" "$here" <<'PY'
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[3])
import airliners
level, saved = airliners.level_and_save(sys.argv[1], sys.argv[2], "textureindex", int)
red = [at for at in level if saved[at] == 1 and level[at] != 1]
# The others keep their paint: the level's, or white (index 0) as the data copy defaults them.
kept = all(saved[at] in (level[at], 0) for at in level if at not in red)
if len(red) != 1 or not kept:
    sys.exit(f"not one airliner turned red (level, save): {[(at, level[at], saved[at]) for at in level]}")
PY
}
# The pie menu's slot N's icon pixels of COLOUR (from x 312, one every 30 pixels, y 441 to 474).
# shellcheck disable=SC2086
slot_icon() { local left=$((312 + 30 * ($1 - 1))); echo f $((left + 5)) 446 $((left + 22)) 469 $2 12; }
customize_offered() { [ "${A[0]}" -ge 200 ]; }
both_shown() {
  near "${A[0]}" "$(texture_colour customize/customizeback)" 12 &&
    near "${A[1]}" "$(texture_colour attachment/attachmentback)" 12
}

# The saved free game as the profile that this start continues.
saved_free_game() {
  mkdir -p "$tmp/home/Documents/Skyroute"
  cp -r "$saved/Save" "$tmp/home/Documents/Skyroute/"
}

# The queries of the airplane list's first and third rows (each one's brightest pixel), of
# the fuselage's probe and of its left half's white pixels, the answers in A.
texture_queries() {
  local x0 y0 x1 y1 row
  for row in 0 2; do
    read -r x0 y0 x1 y1 < <(layout_box airplanelist listentry "$row")
    echo b "$x0" "$y0" "$x1" "$y1"
  done
  echo p $FUSELAGE
  echo f $FUSELAGE_LEFT $WHITE 12
}
listed() { [ $(($(sum "${A[0]}") - $(sum "${A[1]}"))) -ge 120 ]; }
white_on_stand() { near "${A[2]}" "$WHITE" 12 && [ "${A[3]}" -ge 130 ]; }
shown() { listed && white_on_stand; }
fuselage_red() { near "${A[0]}" "$RED" 12; }
red_listed() { local -a c=(${A[0]}); [ $((c[0] - c[1])) -ge 100 ] && [ $((c[0] - c[2])) -ge 100 ]; }

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6 saved=$7
  trap 'end_left "${pid:-}"' EXIT
  case $name in
  texture)
    saved_free_game
    copy_data
    start_in designeragency designeragency
    mapfile -t queries < <(texture_queries)
    start_steps "$here/looks/texture.steps"
    at_mark agency
    grep -qF "Load location designeragency.loc succeed" "$log" || fail "the designer agency's room was not loaded"
    # shellcheck disable=SC2086
    shot_until shown shown ${queries[*]}
    listed || fail "the airplane list's first row is brightest at ${A[0]}, no brighter than its empty third row (${A[1]})"
    white_on_stand ||
      fail "the stand shows ${A[2]} at the fuselage's probe and ${A[3]} white pixels of its left half, not the start airplane"
    # A click on the fuselage picks the fuselage, which opens the texture list on it.
    click_at "$FUSELAGE"
    shoot_for 300 red_listed p $RED_ITEM ||
      fail "no texture list with its red paint at $RED_ITEM after the click on the fuselage (${A[0]:-})"
    click_at "$RED_ITEM"
    # shellcheck disable=SC2086
    shoot_for 300 fuselage_red p $FUSELAGE || fail "the fuselage's probe shows ${A[0]:-} after \"red\", not the red $RED"
    user_save_objects painted
    # The start airplane is object id 2 of the saved game; red is its parts' second paint.
    for part in fuselage wing; do
      grep -E "a486dx2_$part id=[0-9]+ parentid=2 .* textureindex=1( |$)" "$tmp/painted.objects" >/dev/null ||
        fail "the save \"painted\" does not hold the start airplane's $part in red: $(grep "a486dx2_$part" "$tmp/painted.objects" | head -n 2)"
    done
    ended_cleanly "after the quit question's yes"
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    ;;
  attach)
    CLICKS_MAX=5
    saved_free_game
    MARKS='level|Perform state change to state ombrix3test succeed
quitbox|captionexitgame: textquit'
    start_in ombrix3test perftest
    printf 'texturelist = white, red\ndefaulttexture = white\n' >>"$tmp/data/init/scenery/airliner.ini"
    start_steps "$here/looks/attach.steps"
    at_mark level
    touch "$tmp/level.shot"
    click_at "$RADAR_PAUSE"
    blobs=()
    # shellcheck disable=SC2016
    wait_for 300 "a parked airliner's white on the apron" eval 'shot; mapfile -t blobs < <(white_blobs); [ "${#blobs[@]}" -gt 0 ]'
    read -r x y _ <<<"${blobs[0]}"
    click_at "$x $y"
    # shellcheck disable=SC2046
    shoot_for 100 customize_offered $(slot_icon 3 "$CUSTOMIZE_ICON") ||
      fail "the airliner's pie menu offers no \"customize\" in slot 3 (${A[0]} pixels)"
    click_at "$CUSTOMIZE_SLOT"
    # shellcheck disable=SC2086
    shoot_for 100 both_shown p $CUSTOMIZE_BACK p $ATTACHMENT_BACK ||
      fail "not both windows after \"customize\": customize ${A[0]} at ($CUSTOMIZE_BACK), attachment ${A[1]} at ($ATTACHMENT_BACK)"
    click_at "$ATTACHMENT_RED"
    click_at "$ATTACH_BUTTON"
    shot
    cp "$tmp/shot.xwd" "$tmp/attached.xwd"
    touch "$tmp/attached"
    level_saved attached perftest
    why=$(painted perftest attached 2>&1) || fail "attached.loc: $why"
    touch "$tmp/attached.saved"
    touch "$tmp/judged"
    ended_cleanly "after the quit question's exit"
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    ;;
  logo)
    CLICKS_MAX=7
    saved_free_game
    copy_data
    start_in designeragency designeragency
    mapfile -t queries < <(texture_queries)
    start_steps "$here/looks/logo.steps"
    at_mark agency
    # shellcheck disable=SC2086
    shot_until shown shown ${queries[*]} p $BAND p $AHEAD
    band_white=${A[4]} ahead_white=${A[5]}
    # The airplane list selected the airplane: its pie menu offers "customize".
    # shellcheck disable=SC2046
    shoot_for 100 customize_offered $(slot_icon 3 "$CUSTOMIZE_ICON") ||
      fail "the start airplane's pie menu offers no \"customize\" in slot 3 (${A[0]} pixels)"
    click_at "$CUSTOMIZE_SLOT"
    # shellcheck disable=SC2086
    shoot_for 100 both_shown p $CUSTOMIZE_BACK p $ATTACHMENT_BACK ||
      fail "not both windows after \"customize\": customize ${A[0]} at ($CUSTOMIZE_BACK), attachment ${A[1]} at ($ATTACHMENT_BACK)"
    # shellcheck disable=SC2086
    ask p $LOGO_ITEM p $LOGO_MARKER
    logo_listed || fail "the attachment window lists no logo not yet hung at $LOGO_ITEM: ${A[0]}, its marker ${A[1]}"
    click_at "$LOGO_ITEM"
    click_at "$ATTACH_BUTTON"
    # shellcheck disable=SC2086
    shoot_for 100 banded p $BAND p $AHEAD ||
      fail "no logo's band after \"attach\": ${A[0]:-} at ($BAND), not $(band_of "$band_white"); ${A[1]:-} ahead, white $ahead_white"
    # "attach" focused the logo: its customize window's "back" climbs to the airplane, where
    # both windows list the airplane's entries again, the logo's marked hung.
    # shellcheck disable=SC2046
    shoot_for 100 customize_offered $(slot_icon 3 "$CUSTOMIZE_ICON") ||
      fail "the logo's pie menu offers no \"customize\" in slot 3 (${A[0]} pixels)"
    click_at "$CUSTOMIZE_SLOT"
    # shellcheck disable=SC2086
    shoot_for 100 customize_shown p $CUSTOMIZE_BACK || fail "no customize window on the logo (${A[0]} at $CUSTOMIZE_BACK)"
    click_at "$CUSTOMIZE_UP"
    # shellcheck disable=SC2086
    shoot_for 100 airplane_listed p $LOGO_MARKER p $CUSTOMIZE_FOURTH ||
      fail "\"back\" does not list the airplane with its logo hung: marker ${A[0]:-}, customize's fourth item ${A[1]:-}"
    # The wing's entry, hung by default, focuses the wing: the customize window lists its paints.
    click_at "$WING_ITEM"
    # shellcheck disable=SC2086
    shoot_for 100 wing_listed p $CUSTOMIZE_FIRST p $CUSTOMIZE_SECOND p $CUSTOMIZE_THIRD ||
      fail "the customize window lists ${A[0]:-}, ${A[1]:-}, ${A[2]:-} on the wing, not its white and red alone"
    click_at "$CUSTOMIZE_UP"
    # shellcheck disable=SC2086
    shoot_for 100 airplane_again p $CUSTOMIZE_SECOND p $CUSTOMIZE_FOURTH ||
      fail "\"back\" from the wing lists ${A[0]:-} and ${A[1]:-}, not the airplane's entries"
    user_save_objects logo
    # The start airplane is object id 2 of the saved game.
    grep -E "a486dx2_fuselage_logo id=[0-9]+ parentid=2( |$)" "$tmp/logo.objects" >/dev/null ||
      fail "the save \"logo\" does not hold the logo on the start airplane: $(grep -F "_logo" "$tmp/logo.objects" | head -n 2)"
    ended_cleanly "after the quit question's yes"
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    ;;
  esac
  exit 0
fi

window_test "$@"
saved_game "${4:-}"
xvfb_runs "$0" "texture attach logo" "$saved"
echo "the designer agency lists the start airplane and stands it on its stand, white as delivered; a click on its fuselage opens the texture list, whose red the save keeps; the attachment window hangs its logo, which the save keeps: ok"
