#!/usr/bin/env bash
# The level menus and the online login in the game's window on the OpenGL device under Xvfb,
# driven by the input injector (tests/e2e/levels/*.steps) and judged on screenshots at the
# places the sample layouts give (data/init/menu, 800 x 600) and on the logs:
#   - campaignmenu: savegame.sh's saved game continued into the public airport, whose location
#     quest in the data copy opens "mapselection": perftest's row shows its unlocked marker and
#     airport_public's its locked one, "mapshot" perftest's level shot; "continue" enters
#     "ombrix3test" on the user's copy Save/default/perftest.sav, whose location source is the
#     start file levels\perftest.loc, and the profile lists perftest.loc as started (5);
#   - login: client mode with "username = pilot" preset: the window's panel, the name's text in
#     "insertusername"; Tab to the password field, "secret" and "loginbutton": the loading
#     screen, then the refusal "Could not connect to LoginService..." without a login service;
#     Escape leaves the login window; "exitbutton" ends the program with 0. No log holds the
#     password.
#   Both end with an empty error log.
#   levels.sh EXE DATA INJECTOR SAVED                    every run (each inside in_xvfb.sh)
#   levels.sh --run NAME EXE DATA INJECTOR TMP SAVED     one run
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"

# The centre of a layout's control.
centre() {
  local -a box
  read -r -a box < <(layout_box "$@")
  echo $(((box[0] + box[2]) / 2)) $(((box[1] + box[3]) / 2))
}
# A menugen colour "r g b" of any texture path.
shot_colour() {
  local hex
  hex=$(grep -F "\"$1\"" "$source_dir/tools/menugen/menugen.cpp" | grep -oE '0x[0-9A-F]{8}' | head -n 1)
  [ -n "$hex" ] || fail "no texture $1 in tools/menugen"
  echo $((hex >> 24 & 255)) $((hex >> 16 & 255)) $((hex >> 8 & 255))
}

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6 saved=$7
  trap 'end_left "${pid:-}"' EXIT
  case $name in
  campaignmenu)
    MARKS='menu|Perform state change to state mainmenu succeed
campaign|Usermanager: Created Quest [airport_public]!
level|Perform state change to state ombrix3test succeed'
    open_menu_quest airport_public mapselection
    mkdir -p "$tmp/home/Documents/Skyroute"
    cp -r "$saved/Save" "$tmp/home/Documents/Skyroute/"
    UNLOCKED=$(texture_colour mapselection/unlocked)
    LOCKED=$(texture_colour mapselection/locked)
    SHOT=$(shot_colour levelshots/perftest.png)
    # The rows' markers sit where the layout draws the prototypes, one row height (the
    # row back's) lower for each row.
    read -r mx my < <(centre mapselection unlocked)
    read -r -a back < <(layout_box mapselection containerback)
    row=$((back[3] - back[1]))
    read -r sx sy < <(centre mapselection mapshot)
    start_steps "$here/levels/campaign.steps"
    menu_shown() { near "${A[0]}" "$UNLOCKED" 12 && near "${A[1]}" "$LOCKED" 12 && near "${A[2]}" "$SHOT" 12; }
    shot_until campaign menu_shown p "$mx" "$my" p "$mx" $((my + row)) p "$sx" "$sy"
    menu_shown || fail "the campaign menu shows ${A[*]}: not unlocked $UNLOCKED, locked $LOCKED and the shot $SHOT"
    at_mark level
    copy=$tmp/home/Documents/Skyroute/Save/default/perftest.sav
    wait_for 200 "the level's copy" test -s "$copy"
    "$SKYROUTE_SAVE_READER" "$copy" >"$tmp/copy.txt" || fail "the copy does not read"
    grep -qE '^locationsource .*levels\\perftest\.loc$' "$tmp/copy.txt" ||
      fail "the copy's source: $(grep -F locationsource "$tmp/copy.txt" || echo none)"
    # The level's state reaches the profile when the game writes it, at the latest at its end.
    started_in_profile() {
      local profile
      profile=$(ls "$tmp/home/Documents/Skyroute/Save/"default-*.usr 2>/dev/null | head -n 1)
      [ -n "$profile" ] && "$SKYROUTE_SAVE_READER" "$profile" >"$tmp/profile.txt" 2>/dev/null &&
        "$E2E_PYTHON" - "$tmp/profile.txt" <<'PY'
import re, sys
# The avatar that holds the campaign's list; the other avatars' lists are empty.
for line in open(sys.argv[1]):
    names = re.search(r" missionlist=(\S+)", line)
    states = re.search(r" missiondata=(\S*)", line)
    if names and states:
        pairs = dict(zip(names.group(1).split(","), states.group(1).split(",")))
        sys.exit(0 if pairs.get("perftest.loc") == "5" else 1)
sys.exit(1)
PY
    }
    terminated_cleanly
    started_in_profile || fail "the profile lists no started perftest.loc: $(grep -o 'missionlist=[^ ]*\|missiondata=[^ ]*' "$tmp/profile.txt" | tr '\n' ' ')"
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    ;;
  login)
    MARKS='login|Perform state change to state login succeed
refused|LoginError: Could not connect to LoginService'
    copy_data
    sed -i '/^\[Client\]/,/^\[/ s/^Defaultvalue = 0/Defaultvalue = 1/' "$tmp/data/init/options.ini"
    grep -A2 -x '\[Client\]' "$tmp/data/init/options.ini" | grep -qx 'Defaultvalue = 1' || fail "no client option to set"
    # No login service: the port 0 is refused at once.
    sed -i "s/^netserverport = .*/netserverport = 0/" "$tmp/data/init/clientconnection.ini"
    # Developer mode, as the changed options file would fail the data check without it: its
    # Tab, which switches the GUI's input off elsewhere, must leave the login's Tab alone.
    SETTINGS=$'gulf286=1\r\nAutoSave=none\r\nusername=pilot\r\n'
    PANEL=$(texture_colour login/loginback)
    read -r -a field < <(layout_box login usernameback)
    start_steps "$here/levels/login.steps"
    panel_shown() { near "${A[0]}" "$PANEL" 12 && [ "${A[1]}" -ge 4 ]; }
    # The panel below its caption, and the name's light pixels in its black field.
    shot_until login panel_shown p 250 300 f "${field[@]}" 255 255 255 80
    panel_shown || fail "the login window shows ${A[0]} (panel $PANEL) and ${A[1]} text pixels in its name field"
    at_mark refused
    grep -qE "LoginError: Could not connect to LoginService[0-9.]+:[0-9]+\), probably the server is down at the moment\. please inform your service provider\." "$log" ||
      fail "the refusal: $(grep -F LoginError "$log" | head -n 1)"
    ! grep -qF "Could not get Loadbar" "$log" || fail "no load bar for the login"
    grep -qF "Logging in at LoginService" "$log" && fail "a login without a service"
    shown_again() { near "${A[0]}" "$PANEL" 12; }
    shot_until escaped shown_again p 250 300
    shown_again || fail "after Escape the login window shows ${A[0]}"
    ended_cleanly "after \"exitbutton\""
    ! grep -rqF secret "$logs" || fail "the password reached a log"
    [ ! -s "$logs/error.log" ] || fail "error records: $(head -n 3 "$logs/error.log")"
    ;;
  esac
  exit 0
fi

window_test "$@"
saved_game "${4:-}"
xvfb_runs "$0" "campaignmenu login" "$saved"
echo "the campaign menu lists and starts its levels, and the login window refuses without a service: ok"
