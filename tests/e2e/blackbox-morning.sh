#!/usr/bin/env bash
# The built program as it ships, under an X server (Xvfb) with a window manager (openbox), used
# only through the keyboard as xdotool types it: a weigh master's ticket on a fresh copy of the
# demo plant, typed truck, Weigh In, Weigh Out, Price & Preview, Save and Print, the first print's
# question, the printer chooser's "PDF file..." and the file dialog, Exit. Judged by the printed
# PDF's text and the sales table's edit log. Every wait is on a condition (a window shown or gone,
# a file written, the program ended), never a fixed sleep.
#   tests/e2e/blackbox-morning.sh BUILD_DIR SOURCE_DIR   (under scripts/cups-pdf-queue, so that the
#   chooser lists the run's own print queues)
# A failure leaves a picture of the screen and the program's output in BUILD_DIR/Testing/e2e/.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)

work=$(mktemp -d /tmp/davuvava-blackbox.XXXXXX)
artifacts=$build/Testing/e2e/blackbox-morning
rm -rf "$artifacts"
mkdir -p "$artifacts" "$work/home/.config"
cp -r "$source/demo" "$work/plant"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
unset QT_QPA_PLATFORM
pids=()
finish() {
  status=$?
  if [ $status -ne 0 ]; then
    if command -v import >/dev/null; then import -display "$DISPLAY" -window root "$artifacts/screen.png" 2>/dev/null || true; fi
    xdotool search --onlyvisible --name '.' getwindowname %@ >"$artifacts/windows.txt" 2>/dev/null || true
    echo "blackbox-morning: failed; the screen and the program's output are in $artifacts" >&2
    cat "$artifacts/program-output.txt" >&2 || true
  else
    rm -rf "$artifacts"
  fi
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
  exit $status
}
trap finish EXIT
fail() { echo "blackbox-morning: $*" >&2; exit 1; }

# Waits (at most $1 seconds) until the command that follows succeeds.
until_true() {
  local limit=$(($1 * 10)) n=0
  shift
  until "$@"; do
    n=$((n + 1))
    [ $n -lt $limit ] || return 1
    sleep 0.1
  done
}

# An X server of its own: Xvfb picks a free display and names it on a pipe.
exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>"$work/xvfb.log")
read -r -t 20 display <&3 || fail "Xvfb did not start"
pids+=($!)
export DISPLAY=:$display
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
wm_running() { xdotool search --class openbox >/dev/null 2>&1 || xdotool getactivewindow >/dev/null 2>&1; }
until_true 20 wm_running || fail "the window manager did not start"

# The program as scripts/run starts it: in the plant folder, no arguments.
(cd "$work/plant" && exec "$build/src/davuvava") >"$artifacts/program-output.txt" 2>&1 &
pids+=($!)
program=$!

# Windows are found by their titles; a title several windows share (the program's message boxes
# say "DAVUVAVA" as the ticketing window does) is told apart by the windows seen before.
window_ids() { xdotool search --onlyvisible --name "$1" 2>/dev/null | sort; }
unknown_window() { [ -n "$(comm -13 <(echo "$2") <(window_ids "$1") | head -1)" ]; }
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
new_window() { # new_window TITLE_REGEX KNOWN_IDS -> the id of a window of that title not known, made active
  local id
  until_true 20 unknown_window "$1" "$2" || return 1
  id=$(comm -13 <(echo "$2") <(window_ids "$1") | head -1)
  xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
  until_true 10 is_active "$id" || return 1
  echo "$id"
}
not_shown() { ! window_ids . | grep -qx "$1"; }
gone() { until_true 20 not_shown "$1"; }
keys() { xdotool key --clearmodifiers --delay 30 "$@"; }

main=$(new_window '^DAVUVAVA$' '') || fail "the ticketing window did not show"
# Ticket 10451: truck 104 typed in the truck list; it brings CITYW, job W3002 and CSAND.
xdotool type --delay 30 '104'
keys Return
keys alt+i
keys alt+w
keys alt+p
review=$(new_window 'Review and Print$' '') || fail "Price & Preview did not open the review window"
# Save and Print: the last buttons of the review window are Save and Print, then Cancel.
keys shift+Tab shift+Tab space
known=$(printf '%s\n%s' "$main" "$review")
box=$(new_window '^DAVUVAVA$' "$known") || fail "the first print did not ask for its printer"
keys Return
gone "$box" || fail "the message box did not close"
chooser=$(new_window '^Ticket Printer Settings$' '') || fail "the printer chooser did not show"
# The chooser's last entry, "PDF file...", prints into a PDF file named in the file dialog.
keys End Return
dialog=$(new_window '^Print tickets into the PDF file$' '') || fail "PDF file... did not ask for the file"
mkdir -p "$work/tickets"
pdf=$work/tickets/morning.pdf
xdotool type --delay 20 "$pdf"
keys Return
gone "$dialog" || fail "the file dialog did not close"
gone "$chooser" || fail "the printer chooser did not close"
pdf_done() { [ -s "$pdf" ] && pdftotext "$pdf" - >/dev/null 2>&1; }
until_true 60 pdf_done || fail "no PDF of ticket 10451 in $pdf"
text=$(pdftotext -layout "$pdf" -)
grep -Eq 'Ticket No: +10451' <<<"$text" || fail "the PDF does not show ticket 10451: $text"
grep -Eq 'Truck: +104$' <<<"$text" || fail "the PDF does not show truck 104: $text"
grep -Eq 'Net: +56,040' <<<"$text" || fail "the PDF does not show 56,040 lb net: $text"

# Escape leaves nothing behind; Exit writes the edit logs and ends the program.
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
until_true 10 is_active "$main" || fail "the ticketing window cannot be activated"
keys alt+e
program_ended() { ! kill -0 "$program" 2>/dev/null; }
until_true 30 program_ended || fail "Exit did not end the program"
grep -q '^A|.*10451' "$work/plant/stfsales.log" || fail "the sales log holds no ticket 10451"
echo "blackbox-morning: ticket 10451 weighed, printed to PDF and logged through the built program"
