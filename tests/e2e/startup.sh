#!/usr/bin/env bash
# Starts the real executable on a copy of the sample data with HOME in a temporary
# folder: first headless, then under Xvfb with a real window. Each run waits until the
# start state is entered, stops the program with SIGTERM and checks its exit code and
# what it logged and created.
#   startup.sh EXE DATA                 both runs
#   startup.sh --window EXE DATA TMP    the windowed run (inside xvfb-run)
set -euo pipefail

# The start-up records in their order, up to the entered start state. A trailing "*"
# stands for a measured time.
EXPECTED=(
  "Readed version def" "Version.def readed" "Init Dedivivu" "Init EventSystem" "Init gui basic interfaces"
  "Setup Game Callbacks" "Init LANGUAGE" "LANGUAGE initialized" "Init DATA" "DATA initialized"
  "Init OPTIONS" "OPTIONS initialized" "Load Config File" "Config loaded" "Init Com-System" "CO initialized"
  "Init CursorSystem" "CURSORSYSTEM initialized" "Create Window" "Window created" "Create Renderer"
  "Renderer created" "Init Mirrorwater" "MIRRORWATER initialized" "Init Inputsystem" "INPUTSYSTEM created"
  "Init fonts" "InitFonts succeeded" "Init DX Moduls" "InitDxModuls succeeded"
  "GUI Gameobjectbrowser initialized" "GUI textureview initialized" "Init LoadBar" "LoadBar creation succeeded"
  "Init PerformanceStatistics" "PERFORMANCESTATISTICS initialized" "Init AudioSystem" "Init Extern Shaders"
  "ShaderHelper initialized" "Init GraphicData" "GRAPHICDATA initialized" "GUIGRAPHICSYSTEM initialized"
  "Init Terrain" "TERRAIN initialized" "Init CellpartitionSystem" "CELLPARTTIONSYSTEM initialized"
  "Init Collision System" "COLLISIONSYSTEM initialized" "Init AISystem" "AISYSTEM initialized"
  "Init CameraSystem" "CAMERASYSTEM initialized" "Init LightSystem" "LIGHTSYSTEM initialized"
  "Init GraphicSystem" "GRAPHICSYSTEM initialized" "Init ObjectManager" "GAMEOBJECTMANAGER initialized"
  "Init WeatherSystem" "WEATHERSYSTEM initialized" "Init AiWeatherSystem" "AIWEATHERSYSTEM initialized"
  "Init GlobalDate" "GLOBALDATE initialized" "Init CalendarLogic" "CALENDARLOGIC initialized"
  "Init QuestSystem" "Preload Graphic Data" "Application: graphic data preloaded: in *" "Init Game"
  "InitializeGame succeeded" "Size of the hashkeycache (in bytes): *"
  "Application::Initialize succeeded, setting state: mainmenu"
  "Perform state change to state mainmenu" "Perform state change to state mainmenu succeed"
  "State - changed state/location in *"
)
ENTERED="Perform state change to state mainmenu succeed"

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

# Copies the data into $tmp/data, points HOME into $tmp and starts the program there.
start() {
  export HOME=$tmp/home
  unset XDG_DOCUMENTS_DIR XDG_CONFIG_HOME XDG_DATA_HOME
  mkdir -p "$HOME"
  cp -r "$data" "$tmp/data"
  log="$HOME/Documents/skyroute/Log/console.log"
  (cd "$tmp/data" && exec "$exe" >"$tmp/stdout" 2>"$tmp/stderr") &
  pid=$!
  for _ in $(seq 1 200); do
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

# The application's and the state machine's records from the definition to the entered
# start state (the audio system's own record depends on the machine's sound).
check_order() {
  mapfile -t got < <(sed -n 's/^FILE: "\(Application\|StringStateMachine\)", LINE: [0-9]*, COMMENT: "\(.*\)"$/\2/p' "$log" |
    sed -n "/^Readed version def\$/,/^State - changed/p" | grep -vx "AUDIOSYSTEM initialized")
  [ "${#got[@]}" -eq "${#EXPECTED[@]}" ] || fail "${#got[@]} start-up records instead of ${#EXPECTED[@]}"
  local i want
  for i in "${!EXPECTED[@]}"; do
    want=${EXPECTED[$i]}
    if [ "${want: -1}" = "*" ]; then
      [ "${got[$i]:0:${#want}-1}" = "${want%\*}" ] && continue
    else
      [ "${got[$i]}" = "$want" ] && continue
    fi
    fail "record $i is \"${got[$i]}\", expected \"$want\""
  done
}

if [ "${1:-}" = "--window" ]; then
  exe=$2 data=$3 tmp=$4
  trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true' EXIT
  unset SKYROUTE_HEADLESS
  start
  info=$(xwininfo -name Application) || fail "no window named Application"
  id=$(awk '/Window id:/ {print $4}' <<<"$info")
  width=$(awk '/  Width:/ {print $2}' <<<"$info")
  height=$(awk '/  Height:/ {print $2}' <<<"$info")
  [ "$width x $height" = "800 x 600" ] || fail "window is $width x $height"
  xwd -silent -id "$id" -out "$tmp/shot.xwd" || fail "no screenshot"
  # The XWD header holds the picture's width and height as big-endian words at 16 and 20.
  read -r shot_width shot_height < <(od -A n -t u1 -j 16 -N 8 "$tmp/shot.xwd" |
    awk '{print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8}')
  [ "$shot_width x $shot_height" = "$width x $height" ] || fail "screenshot is $shot_width x $shot_height"
  check_order
  stop
  exit 0
fi

exe=$(realpath "$1")
data=$(realpath "$2")
root=$(mktemp -d)
trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; rm -rf "$root"' EXIT

# Headless: no display, SDL's offscreen driver.
tmp=$root/headless
mkdir -p "$tmp"
(
  trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true' EXIT
  unset DISPLAY WAYLAND_DISPLAY
  export SKYROUTE_HEADLESS=1
  start
  for d in Settings Log Save Screenshots Photoalbum; do
    [ -d "$HOME/Documents/skyroute/$d" ] || fail "user folder $d missing"
  done
  grep -q '^FILE: "Application", LINE: [0-9]*, COMMENT: "Version.def readed"$' "$log" || fail "record format"
  check_order
  stop
)
echo "headless start-up, records and SIGTERM: ok"

# Under Xvfb: a real window of the configured size, seen on a screenshot.
for tool in xvfb-run xwininfo xwd; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP window run: $tool missing"
    exit 0
  fi
done
tmp=$root/window
mkdir -p "$tmp"
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --window "$exe" "$data" "$tmp"
echo "window start-up, screenshot and SIGTERM: ok"
