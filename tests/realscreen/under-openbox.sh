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
stop_all() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  pids=()
}
finish() {
  status=$?
  stop_all
  rm -rf "$work"
  exit $status
}
trap finish EXIT
fail() { echo "under-openbox: $*" >&2; exit 1; }

answers() { xwininfo -root >/dev/null 2>&1; }
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
# Waits up to `seconds` for the check to hold.
await() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < end)) || return 1
    sleep 0.1
  done
}

# The X server and the window manager on it; false (the logs of the try kept in $work/try-N) when
# either does not come up.
start_screen() {
  local try=$1
  mkdir -p "$work/try-$try"
  # Xvfb picks a free display and names it on a pipe: other runs may hold the others.
  exec 3< <(exec Xvfb -displayfd 1 -screen 0 "${size}x24" -dpi 96 -nolisten tcp 2>"$work/try-$try/xvfb.log")
  pids+=($!)
  local display
  read -r -t 30 display <&3 || { echo "Xvfb named no display" >>"$work/try-$try/xvfb.log"; return 1; }
  export DISPLAY=:$display
  # The window manager is started only on a display that answers.
  await 30 answers || { echo "display :$display does not answer" >>"$work/try-$try/xvfb.log"; return 1; }
  keep_wm "$work/try-$try/openbox.log" &
  pids+=($!)
  await 30 wm_running
}

# The window manager, started again whenever it ends, except while a test holds it back to show
# windows before they are framed (the file named in DAVUVAVA_WM_HOLD stands meanwhile).
export DAVUVAVA_WM_HOLD=$work/wm-held
keep_wm() {
  local wm=
  trap '[ -z "$wm" ] || kill "$wm" 2>/dev/null; exit 0' TERM
  while :; do
    openbox >>"$1" 2>&1 &
    wm=$!
    wait "$wm" || true
    sleep 0.1
    while [ -e "$DAVUVAVA_WM_HOLD" ]; do sleep 0.1; done
  done
}

started=false
for try in 1 2 3; do
  if start_screen "$try"; then
    started=true
    break
  fi
  stop_all
done
if ! $started; then
  for log in "$work"/try-*/*.log; do
    echo "---- ${log#"$work"/}" >&2
    cat "$log" >&2
  done
  fail "the X server or the window manager did not start in three tries"
fi
export QT_QPA_PLATFORM=xcb
# In a sanitized build the X keyboard library gives strndup a text not ended within its buffer.
[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS=$ASAN_OPTIONS:strict_string_checks=0
"$@"
