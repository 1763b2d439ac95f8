# Shell helpers of the end-to-end runs that start the game in its window under Xvfb and
# drive it with the input injector: the failure report, window pixels, waiting for marks
# and files, the clean end and records in order. A script sets here, tmp, exe, data,
# injector and name, and MARKS (lines "mark|record": the mark is touched once the console
# log holds the record), then calls start_steps with its steps file.

pid=
fail() {
  echo "FAIL ($name): $*"
  for f in console.log error.log; do
    echo "--- $f"
    tail -n 40 "$logs/$f" 2>/dev/null || true
  done
  echo "--- stderr"
  tail -n 20 "$tmp/stderr" 2>/dev/null || true
  exit 1
}

# The pixels "r g b" of the window's screenshot at the points given as X Y pairs.
pixels() {
  local info id
  info=$(xwininfo -name Application) || fail "no window named Application"
  id=$(awk '/Window id:/ {print $4}' <<<"$info")
  xwd -silent -id "$id" -out "$tmp/shot.xwd" || fail "no screenshot"
  python3 - "$tmp/shot.xwd" "$@" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
h = struct.unpack(">25I", data[:100])
header, width, height, order, bpp, line, ncolors = h[0], h[4], h[5], h[7], h[11], h[12], h[19]
masks = h[14:17]
shifts = [(m & -m).bit_length() - 1 for m in masks]
args = [int(a) for a in sys.argv[2:]]
for x, y in zip(args[::2], args[1::2]):
    o = header + ncolors * 12 + y * line + x * (bpp // 8)
    p = int.from_bytes(data[o:o + bpp // 8], "little" if order == 0 else "big")
    print(*((p & m) >> s for m, s in zip(masks, shifts)))
PY
}
distance() {
  local -a x=($1) y=($2)
  local c d s=0
  for c in 0 1 2; do
    d=$((x[c] - y[c]))
    s=$((s + ${d#-}))
  done
  echo "$s"
}

# The program's records turned into the injector's marks: the steps wait for the state
# they act on, however slow the start.
watch_records() {
  local record mark
  while kill -0 "$pid" 2>/dev/null; do
    while IFS='|' read -r mark record; do
      [ -e "$tmp/$mark" ] || ! grep -qF "$record" "$log" 2>/dev/null || touch "$tmp/$mark"
    done <<<"$MARKS"
    sleep 0.2
  done
}

# The copy of the data and the program that a run starts from, made once per run folder.
copy_data() {
  [ -d "$tmp/data" ] || { cp -r "$data" "$tmp/data" && cp "$exe" "$tmp/data/"; }
}

# Starts the program from a copy of the data (made once per run folder) with the steps file.
start_steps() {
  export HOME=$tmp/home
  unset XDG_DOCUMENTS_DIR XDG_CONFIG_HOME XDG_DATA_HOME SKYROUTE_HEADLESS
  export ALSOFT_DRIVERS=null
  logs=$HOME/Documents/skyroute/Log
  log=$logs/console.log
  local mark
  rm -f "$tmp"/{go,go.done,saved}
  while IFS='|' read -r mark _; do rm -f "${tmp:?}/$mark"; done <<<"$MARKS"
  copy_data
  mkdir -p "$HOME/Documents/skyroute/Settings"
  # Debug records on; "gulf286" is the developer key of the sample start-up definition:
  # developer mode binds the pause key.
  printf 'debug=1\r\ngulf286=1\r\nAutoSave=none\r\n' >"$HOME/Documents/skyroute/Settings/config.ini"
  (cd "$tmp/data" && exec env LD_PRELOAD="$injector" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    SKYROUTE_INJECT_GO="$tmp/go" SKYROUTE_INJECT_SCRIPT="$1" \
    "./$(basename "$exe")" >"$tmp/stdout" 2>"$tmp/stderr") &
  pid=$!
  watch_records &
  touch "$tmp/go"
}

at_mark() {
  local _
  for _ in $(seq 1 600); do
    [ -e "$tmp/$1" ] && return 0
    kill -0 "$pid" 2>/dev/null || fail "the program ended before \"$1\""
    sleep 0.1
  done
  fail "the script did not reach \"$1\""
}

# Waits until FILE holds the line TEXT (a file written after its record).
at_file() {
  local _
  for _ in $(seq 1 300); do
    [ -f "$1" ] && tr -d '\r' <"$1" | grep -qxF "$2" && return 0
    kill -0 "$pid" 2>/dev/null || fail "the program ended before $1 held \"$2\""
    sleep 0.1
  done
  fail "$1 never held \"$2\""
}

# Waits until the program has ended, and wants its exit code 0.
ended_cleanly() {
  local _ status=0
  for _ in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end"
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || fail "the program ended with $status after the close button"
}

in_order() {
  local previous=0 record line
  for record in "$@"; do
    line=$(grep -nF "COMMENT: \"$record" "$log" | head -n 1 | cut -d: -f1 || true)
    [ -n "$line" ] || fail "no record \"$record\""
    [ "$line" -gt "$previous" ] || fail "\"$record\" out of order"
    previous=$line
  done
}

