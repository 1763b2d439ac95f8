#!/usr/bin/env bash
# The sample avatar in the debug state's window under Xvfb, in developer mode, driven by the
# input injector. The camera chases it: its orange does not move while nothing is pressed
# (the state's clock stands); after 250 and 500 presses of Ctrl+comma (one AI step each) its
# centroid lies within 40 pixels of the one point where it stood at the start while the blue
# of the crates and the wall moves by at least 30 pixels. At the way's end (4,000 steps) a
# wheel step in makes the orange grow; one step out again, a click on the green pad, found by
# its colour, and 500 more steps walk the avatar onto it (the pad's and the avatar's
# centroids within 30 pixels). The OpenGL device reports no error.
#   walker.sh EXE DATA INJECTOR                  every run (each inside in_xvfb.sh)
#   walker.sh --run NAME EXE DATA INJECTOR TMP   one run
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/e2e/e2e_helpers.sh
source "$here/e2e_helpers.sh"
# shellcheck source=tests/e2e/step_presses.sh
source "$here/step_presses.sh"
MARKS='debug|Perform state change to state debug succeed'

# The last screenshot's masks below the horizon (rows 200 on) as "count x y" each, their
# centroids in pixels, on one line: the walker's orange (the in-process picture's test: red
# ahead, green well below it, hardly any blue), the crates' blue (blue well ahead of green
# and red: not the sky's), the pad's green (far more green than red, blue about half the
# green: not the lawn's or the grass's, nor a clerk's cyan, whose blue is its green).
masks() {
  "$E2E_PYTHON" - "$tmp/shot.xwd" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
h = struct.unpack(">25I", data[:100])
header, width, height, order, bpp, line, ncolors = h[0], h[4], h[5], h[7], h[11], h[12], h[19]
masks = h[14:17]
shifts = [(m & -m).bit_length() - 1 for m in masks]
tests = [lambda r, g, b: r >= 90 and 4 * g >= r and 10 * g <= 6 * r and 8 * b <= r,
         lambda r, g, b: b >= 90 and 2 * g <= b and 3 * r <= b,
         lambda r, g, b: g >= 80 and 5 * r <= g and 3 * b >= g and 4 * b <= 3 * g]
sums = [[0, 0.0, 0.0] for _ in tests]
step = bpp // 8
big = order != 0
for y in range(200, height):
    row = header + ncolors * 12 + y * line
    for x in range(width):
        o = row + x * step
        p = int.from_bytes(data[o:o + step], "big" if big else "little")
        r, g, b = ((p & m) >> s for m, s in zip(masks, shifts))
        for test, total in zip(tests, sums):
            if test(r, g, b):
                total[0] += 1
                total[1] += x + 0.5
                total[2] += y + 0.5
print(" ".join("%d %.1f %.1f" % (n, sx / n if n else -1, sy / n if n else -1) for n, sx, sy in sums))
PY
}

# Shoots until two screenshots in a row show the same masks, other than the masks FROM (the
# picture before the input: one frame takes every press handed out before the mark, and the
# camera comes to rest); they stay in seen.
#   settled [FROM]
settled() {
  local before= _
  for _ in $(seq 120); do
    shot
    seen=$(masks)
    [ "$seen" = "$before" ] && [ "$seen" != "${1:-}" ] && return 0
    before=$seen
    kill -0 "$pid" 2>/dev/null || fail "the program ended before the picture settled"
  done
  fail "the picture did not settle: $seen"
}

# True when the points "x y" and "u v" lie at most D pixels apart.
within() {
  local -a a=($1) b=($2)
  awk -v x="${a[0]}" -v y="${a[1]}" -v u="${b[0]}" -v v="${b[1]}" -v d="$3" 'BEGIN { exit !((x - u) ^ 2 + (y - v) ^ 2 <= d * d) }'
}


if [ "${1:-}" = "--run" ]; then
  name=$2 exe=$3 data=$4 injector=$5 tmp=$6
  trap 'end_left "${pid:-}"' EXIT
  case $name in
  steps)
    copy_data
    sed -i 's/^startstate = .*/startstate = debug/' "$tmp/data/$(basename "$exe").def"
    {
      echo "0 wait still"
      presses 250
      echo "0 mark pressed250"
      echo "0 wait shot250"
      presses 250
      echo "0 mark pressed500"
      echo "0 wait shot500"
      presses 3500
      echo "0 mark pressed4000"
      echo "0 wait shot4000"
      echo "0 move 400 450"
      echo "0 wheel 1"
      echo "0 mark wheeled"
      echo "0 wait zoomed"
      echo "0 wheel -1"
      echo "0 mark unwheeled"
      echo "0 wait pad"
      echo "0 move @pad"
      echo "50 down left @pad"
      echo "50 up left @pad"
      presses 500
      echo "0 mark pressed4500"
    } >"$tmp/walker.steps"
    start_steps "$tmp/walker.steps"
    at_mark debug
    # The first frames of the scene show only the clear colour: shoot until the walker shows,
    # then until the camera has come behind it; nothing may move it then.
    wait_for 600 "the walker's orange" eval 'shot; first=$(masks); [ "${first%% *}" -gt 0 ]'
    settled
    read -r -a start <<<"$seen"
    for _ in 1 2; do
      shot
      read -r -a now <<<"$(masks)"
      within "${start[1]} ${start[2]}" "${now[1]} ${now[2]}" 1.5 ||
        fail "the orange moved from ${start[*]:0:3} to ${now[*]:0:3} while nothing was pressed"
    done
    touch "$tmp/still"
    # The camera behind the walker: its orange stays, the crates' blue passes by.
    read -r -a last <<<"${start[*]}"
    for steps in 250 500; do
      at_mark "pressed$steps"
      settled "${last[*]}"
      read -r -a now <<<"$seen"
      within "${start[1]} ${start[2]}" "${now[1]} ${now[2]}" 40 ||
        fail "after $steps steps the orange (count x y) is ${now[*]:0:3}, more than 40 pixels from ${start[*]:0:3}"
      [ "${now[3]}" -gt 0 ] || fail "after $steps steps no crate is seen"
      ! within "${last[4]} ${last[5]}" "${now[4]} ${now[5]}" 30 ||
        fail "after $steps steps the crates' blue (count x y) is ${now[*]:3:3}, within 30 pixels of ${last[*]:3:3}"
      last=("${now[@]}")
      touch "$tmp/shot$steps"
    done
    # At the way's end a wheel step in brings the view nearer.
    at_mark pressed4000
    settled "${last[*]}"
    read -r -a end <<<"$seen"
    touch "$tmp/shot4000"
    at_mark wheeled
    settled "${end[*]}"
    read -r -a near <<<"$seen"
    [ $((near[0] * 10)) -ge $((end[0] * 12)) ] ||
      fail "after a wheel step in the orange is ${near[0]} pixels, not grown from ${end[0]}"
    # Back to the way's distance (nearer, the walker's middle and the pad below its feet lie
    # farther apart on screen), a click on the pad walks the walker onto it.
    touch "$tmp/zoomed"
    at_mark unwheeled
    settled "${near[*]}"
    read -r -a back <<<"$seen"
    [ "${back[6]}" -gt 0 ] || fail "no green pad in the picture: ${back[*]}"
    printf '%.0f %.0f\n' "${back[7]}" "${back[8]}" >"$tmp/pad.tmp"
    mv "$tmp/pad.tmp" "$tmp/pad"
    at_mark pressed4500
    settled "${back[*]}"
    read -r -a on <<<"$seen"
    [ "${on[0]}" -gt 0 ] && [ "${on[6]}" -gt 0 ] || fail "after the click the walker or the pad is not seen: ${on[*]}"
    within "${on[1]} ${on[2]}" "${on[7]} ${on[8]}" 30 ||
      fail "500 steps after the click the walker (count x y) ${on[*]:0:3} is not on the pad ${on[*]:6:3}"
    no_gl_error
    terminated_cleanly
    ;;
  esac
  exit 0
fi

window_test "$@"
xvfb_runs "$0" steps
echo "the camera keeps behind the walker along its way, zooms in with the wheel, and a click on the pad walks the walker onto it: ok"
