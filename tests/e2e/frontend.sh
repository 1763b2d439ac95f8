#!/usr/bin/env bash
# A new game through its own windows, in the game's window under Xvfb, driven by the input
# injector (tests/e2e/frontend/*.steps) and judged on screenshots at the points the sample
# layouts give (data/init/menu, 800 x 600):
#   - campaign: the avatar creation shows the first preset's portrait with "previous" faint,
#     "next" the second's; "continue" lists the two missions, the second locked; one level up
#     and "continue" make the first mission's quest, which starts the game at fra; its save
#     holds the mission and the avatar's difficulty 2 with the deposit of that level;
#   - freeplay: "asia" off leaves four airports, fra selected; two deposit steps up and
#     sabotage off start the game at fra with 60,000,000, its home and the switch saved.
#   - profile: savegame.sh's game continued with the profile chooser opened by the public
#     airport's location quest (the data copy asks for names, no avatar scene): its one user;
#     "new" and "Shader": the refusal, with its text; "new" and "Ada": Ada's profile and a
#     second row; "ok" loads Ada; the default user's saves keep their bytes;
#   - loadgame: the start state "loadgame" over the profiles the profile run leaves lists both
#     users; the default user's row loads it, and "continue_with_selected_avatar" goes on in
#     the public airport, where that profile left the game. It runs after the profile run.
# A temporary HOME, autosave off, developer mode (the pause key). The save reader comes as
# SKYROUTE_SAVE_READER.
#   frontend.sh EXE DATA INJECTOR SAVED               every run (each inside in_xvfb.sh)
#   frontend.sh --run NAME EXE DATA INJECTOR TMP SAVED  one run
# SAVED is savegame.sh's results folder (its RESULTS argument).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# Colours of the sample textures (tools/menugen): the portraits of the first two presets, the
# mission rows' open and locked markers, the free-play rows' background.
MOROSTIN="200 60 60"
BRENWICK="60 160 220"
UNLOCKED="60 180 220"
LOCKED="180 40 60"
# The avatar creation's buttons: "previous" and "next" inside their pictures.
PREVIOUS="p 48 549"
NEXT="p 208 549"
# The portrait's middle; the two mission rows' markers; the free-play list's fourth and
# fifth rows (each 0.07 of the height from 0.22 down).
PORTRAIT="p 520 126"
ROWS="p 336 138 p 336 204"

# The avatar selection (data/init/menu/avatarselection.txt): its list's background, the first
# row's left end and the selected row's ground (the list rows' highlight).
SELECTION_BACK="48 72 96"
FIRST_USER="p 270 190"
USER_SELECTED="0 0 255"
# The profile chooser (usermanager.txt) shares that background; the name dialog's field
# (texteditdialog.txt).
NAME_FIELD="p 400 300"
NAME_BACK="16 24 32"
# Whether each of the list's first two rows holds a name: "1 0" for one user.
user_rows() {
  local y n out=
  for y in 180 202; do
    n=$(text_pixels 256 "$y" 520 $((y + 20)) "$SELECTION_BACK")
    out="$out $([ "$n" -ge 20 ] && echo 1 || echo 0)"
  done
  echo "${out# }"
}
# Text on a flat colour: the pixels of the rectangle X0 Y0 X1 Y1 that lie more than 24 off
# BACK ("r g b").
text_pixels() {
  local within
  # shellcheck disable=SC2086
  within=$(probe f "$1" "$2" "$3" "$4" $5 24)
  echo $((($3 - $1) * ($4 - $2) - within))
}

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
# Its scenes without grass and shadows (e2e_helpers.sh).
SETTINGS=$PLAIN_SETTINGS
MARKS='menu|Perform state change to state mainmenu succeed
newgame|Perform state change to state newgame succeed
missions|Mission selection opened at
selection|Free play selection opened
airport|Perform state change to state airport succeed
loadgame|Perform state change to state loadgame succeed
chooser|Perform state change to state airport succeed
quitbox|captionexitgame: textquit'

shot_at() {
  at_mark "$1"
  shot
  touch "$tmp/$1.shot"
}
# The F3 save of NAME written; its objects as the save reader prints them.
saved_as() {
  saves=$HOME/Documents/Skyroute/Save/default
  at_file "$saves/lastsavedfile.ini" "lastsave=$1"
  touch "$tmp/saved"
  "$SKYROUTE_SAVE_READER" "$saves/$1.qv2" >"$tmp/$1.objects" || fail "the save reader cannot read $1.qv2"
}
# The player's avatar (number 0's), as the save reader prints it.
player_avatar() { grep -m1 -E '^object [0-9]+ user\\[a-z]+ .* playernumber=0' "$tmp/$1.objects" || true; }
clean_end() {
  ended_cleanly "after the quit question"
  [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 5 "$logs/error.log")"
}

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6 saved=${7:-}
  trap 'end_left "${pid:-}"' EXIT
  [ -x "${SKYROUTE_SAVE_READER:-}" ] || fail "no save reader (SKYROUTE_SAVE_READER)"
  if [ "$name" = profile ]; then
    mkdir -p "$tmp/home/Documents/Skyroute"
    cp -r "$saved/Save" "$tmp/home/Documents/Skyroute/"
    sha1sum "$tmp"/home/Documents/Skyroute/Save/default/*.qv2 >"$tmp/saves.sha1"
    post_quest airport_public 1 <<'QUEST'
<post0>
<type.st>openmenu</type.st>
<name.st>usermanager</name.st>
<open.b>1</open.b>
</post0>
QUEST
    # The profile chooser asks for a name rather than making an avatar in its scene.
    "$E2E_PYTHON" - "$tmp/data/init/options.ini" <<'PY'
import sys
path = sys.argv[1]
text = open(path).read()
head = "[CreateAvatarScene]"
at = text.index(head)
end = text.index("Defaultvalue = 1", at)
open(path, "w").write(text[:end] + "Defaultvalue = 0" + text[end + len("Defaultvalue = 1"):])
PY
  fi
  if [ "$name" = loadgame ]; then
    # The profiles the profile run leaves, the saved game's user and Ada, with their stamps:
    # the newest names the user the state starts with.
    profiled=$(dirname "$tmp")/profile/home/Documents/Skyroute/Save
    [ -d "$profiled" ] || fail "no profiles of the profile run in $profiled (it runs first)"
    mkdir -p "$tmp/home/Documents/Skyroute"
    cp -a "$profiled" "$tmp/home/Documents/Skyroute/"
    start_in loadgame avatar
  fi
  start_steps "$here/frontend/$name.steps"
  case $name in
  campaign)
    # Each picture is judged once it shows, a frame or more after what made it.
    first_shown() { near "${A[0]}" "$MOROSTIN" 12 && [ "$(sum "${A[1]}")" -lt "$(sum "${A[2]}")" ]; }
    shot_until first first_shown $PORTRAIT $PREVIOUS $NEXT
    near "${A[0]}" "$MOROSTIN" 12 || fail "the first preset's portrait is ${A[0]}, not $MOROSTIN"
    [ "$(sum "${A[1]}")" -lt "$(sum "${A[2]}")" ] || fail "\"previous\" (${A[1]}) is not fainter than \"next\" (${A[2]})"
    second_shown() { near "${A[0]}" "$BRENWICK" 12; }
    shot_until second second_shown $PORTRAIT
    near "${A[0]}" "$BRENWICK" 12 || fail "the second preset's portrait is ${A[0]}, not $BRENWICK"
    rows_shown() { near "${A[0]}" "$UNLOCKED" 12 && near "${A[1]}" "$LOCKED" 12; }
    shot_until rows rows_shown $ROWS
    near "${A[0]}" "$UNLOCKED" 12 || fail "the first mission is not open: ${A[0]}"
    near "${A[1]}" "$LOCKED" 12 || fail "the second mission is not locked: ${A[1]}"
    at_mark airport
    in_order "Mission selection opened at firstflight" "Usermanager: Created Quest [firstflight]!" \
             "Start game at fra" "Perform state change to state airport succeed"
    touch "$tmp/checked"
    saved_as campaign
    avatar=$(player_avatar campaign)
    [ -n "$avatar" ] || fail "no player's avatar in campaign.qv2"
    grep -qF " difficultylevel=2 " <<<"$avatar " || fail "the avatar's difficulty is not 2: $avatar"
    grep -qE " deposit=([0-9,-]*,)?30000000[, ]" <<<"$avatar " || fail "the start deposit is not 30,000,000: $avatar"
    # The user's save carries the mission the game plays.
    parameters=$(grep -m1 '^missionparameters' "$tmp/campaign.objects" || true)
    grep -qF " currentmission=firstflight " <<<"$parameters " || fail "the profile's mission parameters: \"$parameters\""
    clean_end
    ;;
  freeplay)
    shot_at rows
    in_order "Free play selection opened at bkk"
    at_mark airport
    in_order "Start game at fra" "Perform state change to state airport succeed"
    touch "$tmp/checked"
    saved_as freeplay
    avatar=$(player_avatar freeplay)
    [ -n "$avatar" ] || fail "no player's avatar in freeplay.qv2"
    grep -qE " deposit=([0-9,-]*,)?60000000[, ]" <<<"$avatar " || fail "the start deposit is not 60,000,000: $avatar"
    grep -qF " homeportname=fra " <<<"$avatar " || fail "the home airport is not fra: $avatar"
    grep -qF " nosabotage=1 " <<<"$avatar " || fail "sabotage is not off: $avatar"
    clean_end
    ;;
  profile)
    # The chooser's rows are filled a frame or two after it shows.
    one_user() { [ "$(user_rows)" = "1 0" ]; }
    shot_until chooser one_user
    one_user || fail "the profile chooser's rows hold $(user_rows) letters' worth, not the saved game's one user"
    name_field() { near "${A[0]}" "$NAME_BACK" 8; }
    shot_until named name_field $NAME_FIELD
    name_field || fail "no name field under the profile chooser's \"new\": ${A[0]}"
    refusal_shown() {
      logged "captiondisallowedusername: textdisallowedusername" &&
        [ "$(text_pixels 216 230 584 260 "$SELECTION_BACK")" -ge 200 ]
    }
    shot_until refused refusal_shown
    logged "captiondisallowedusername: textdisallowedusername" || fail "the name \"Shader\" was not refused"
    [ "$(text_pixels 216 230 584 260 "$SELECTION_BACK")" -ge 200 ] || fail "the refusal's box shows no text"
    ! grep -q "No entry available.*disallowedusername" "$log" || fail "the refusal's box found no text for its keys"
    shot_until renamed name_field $NAME_FIELD
    name_field || fail "no name field under the profile chooser's second \"new\": ${A[0]}"
    shot_at typed
    ada_listed() { ls "$HOME"/Documents/Skyroute/Save/Ada-*.usr >/dev/null 2>&1 && [ "$(user_rows)" = "1 1" ]; }
    shot_until created ada_listed
    ls "$HOME"/Documents/Skyroute/Save/Ada-*.usr >/dev/null 2>&1 || fail "no profile file of Ada"
    [ "$(user_rows)" = "1 1" ] || fail "after Ada the rows are $(user_rows), not two users"
    at_mark loaded
    ada=$(basename "$(ls "$HOME"/Documents/Skyroute/Save/Ada-*.usr)")
    wait_for 600 "Ada's profile loaded" logged "Load user file $HOME/Documents/Skyroute/Save/$ada succeed"
    in_order "Release current user Ada" "Load user file $HOME/Documents/Skyroute/Save/$ada succeed"
    (cd "$tmp" && sha1sum --quiet -c saves.sha1) || fail "the default user's saves changed"
    touch "$tmp/checked"
    clean_end
    ;;
  loadgame)
    two_users() { [ "$(user_rows)" = "1 1" ]; }
    shot_until rows two_users
    two_users || fail "the avatar selection lists $(user_rows), not the profile run's two users"
    in_order "Perform state change to state loadgame succeed"
    # The first row is the default user's: clicked, it is the user loaded last, whichever one
    # the state began with, before "continue" goes on.
    last_loaded() { grep -F 'COMMENT: "Load user file ' "$log" | grep -F ' succeed' | tail -n 1 || true; }
    default_loaded() { grep -qF "Load user file $HOME/Documents/Skyroute/Save/default-1.usr succeed" <<<"$(last_loaded)"; }
    at_mark chosen
    wait_for 600 "the default user loaded from its row" default_loaded
    first_selected() { near "${A[0]}" "$USER_SELECTED" 12; }
    shot_until chosen first_selected $FIRST_USER
    near "${A[0]}" "$USER_SELECTED" 12 || fail "the clicked first row shows ${A[0]}, not the selected row's $USER_SELECTED"
    at_mark airport
    # Where the profile left the game, not the selection's own scene.
    in_order "Perform state change to state airport" "Load location airport_public.loc succeed" \
             "Perform state change to state airport succeed"
    touch "$tmp/checked"
    clean_end
    ;;
  esac
  exit 0
fi

window_test "$@"
saved_game "${4:-}"
xvfb_runs "$0" "campaign freeplay profile loadgame" "$saved"
echo "a campaign and a free game start through the avatar creation and their selections; a new profile is made and loaded in the game, and the load-game state lists both users and goes on with the saved one: ok"
