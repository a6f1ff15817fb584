#!/usr/bin/env bash
# Runs a test program on a screen of its own with a real window manager: an X server (Xvfb) of the
# given size with openbox, which puts a frame with a title bar round each window as a desktop does.
#   tests/realscreen/under-openbox.sh WIDTHxHEIGHT PROGRAM [ARGUMENT ...]
# The program finds the screen in DISPLAY and draws on it through Qt's X11 platform (xcb).
set -euo pipefail
size=$1
shift
work=$(mktemp -d /tmp/davuvava-realscreen.XXXXXX)
pids=()
finish() {
  status=$?
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
  exit $status
}
trap finish EXIT
fail() { echo "under-openbox: $*" >&2; exit 1; }

# Xvfb picks a free display and names it on a pipe: other runs may hold the others.
exec 3< <(exec Xvfb -displayfd 1 -screen 0 "${size}x24" -dpi 96 -nolisten tcp 2>"$work/xvfb.log")
pids+=($!)
read -r -t 30 display <&3 || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$display
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for _ in $(seq 300); do wm_running && break; sleep 0.1; done
wm_running || fail "the window manager did not start"
export QT_QPA_PLATFORM=xcb
# In a sanitized build the X keyboard library gives strndup a text not ended within its buffer.
[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS=$ASAN_OPTIONS:strict_string_checks=0
"$@"
