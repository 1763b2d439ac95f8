#!/usr/bin/env bash
# The level editor's dialogs in the real program under Xvfb, driven by the input injector
# (tests/e2e/editor/*.steps) and judged on the dialog layer's map (SKYROUTE_DIALOG_MAP: each
# shown dialog's caption, screen rectangle and controls, list rows as id:row).
# "frame": the developer test state "ombrix3test" on the level "perftest"; Shift+F9 opens
# the opener "DialogSystem" at the game window's right edge (or flush with the screen's),
# its list 1112 holding 19 rows from "AI" to "WeatherSettings", its window (GTK) showing text
# in the first row; a double click (XTest) on its "AI" opens the AI dialog, whose "2x" makes
# its label 1114 read 0.04; Shift+F9 again closes the opener.
# The close button and "exit" end the program with exit code 0 and an empty error log.
#   editor.sh EXE DATA INJECTOR                  every run (each inside xvfb-run)
#   editor.sh --run NAME EXE DATA INJECTOR TMP   one run
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"

# The map holds the dialog (its line starts with its caption).
map_has() { [ -f "$map" ] && grep -qF "dialog \"$1\"" "$map"; }
map_lacks() { [ -f "$map" ] && ! grep -qF "dialog \"$1\"" "$map"; }

if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6
  trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null || true' EXIT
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
  *) fail "no run $name" ;;
  esac
  exit 0
fi

window_test "$@"
xvfb_runs "$0" frame
echo "Shift+F9 opens the editor's opener beside the game window with its 19 dialogs, and closes it: ok"
