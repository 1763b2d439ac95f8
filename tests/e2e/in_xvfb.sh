#!/usr/bin/env bash
# Runs a command inside an X server of its own (Xvfb, 1280 x 1024, 24 bits) with a cookie of
# its own, and gives its exit status. The server picks a free display itself (-displayfd) by
# binding its sockets, which two servers cannot both do: xvfb-run's "-a" picks from the lock
# files first, and tests started together could meet on one number.
#   in_xvfb.sh COMMAND ARGS...
set -euo pipefail
[ "$#" -ge 1 ] || { echo "usage: in_xvfb.sh COMMAND ARGS..." >&2; exit 2; }
dir=$(mktemp -d)
auth=$dir/auth
cookie=$(mcookie)
# The server takes every cookie of its file whatever display it names; the client looks its
# display's entry up, added once the number is known.
: >"$auth"
xauth -q -f "$auth" add :0 . "$cookie"
Xvfb -displayfd 3 -auth "$auth" -nolisten tcp -screen 0 1280x1024x24 3>"$dir/display" \
  >"$dir/xvfb.log" 2>&1 &
server=$!
cleanup() {
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The number comes once the server listens.
for _ in $(seq 600); do
  [ -s "$dir/display" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
number=$(head -n 1 "$dir/display" 2>/dev/null || true)
if ! [[ "$number" =~ ^[0-9]+$ ]]; then
  echo "in_xvfb.sh: Xvfb did not start:" >&2
  cat "$dir/xvfb.log" >&2
  exit 1
fi
xauth -q -f "$auth" add ":$number" . "$cookie"

# The software renderer (Mesa's llvmpipe) starts a raster thread for every core the run may
# use. A window this small gains little from them and they cost CPU time that runs side by side
# take from each other: on 13 cores a run took two and a half times the CPU time it takes with
# one raster thread. A caller's own choice is kept.
export LP_NUM_THREADS=${LP_NUM_THREADS:-1}

status=0
DISPLAY=:$number XAUTHORITY=$auth "$@" || status=$?
if ! kill -0 "$server" 2>/dev/null; then
  echo "in_xvfb.sh: the X server on :$number ended during the run:" >&2
  cat "$dir/xvfb.log" >&2
fi
exit "$status"
