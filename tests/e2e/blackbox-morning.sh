#!/usr/bin/env bash
# A weigh master's morning with the built program as it ships, under an X server (Xvfb) with a
# window manager (openbox), on a fresh copy of the demo plant, used only through its windows:
#   ticket 10451 with the mouse (truck, customer, job and product picked in the drop-downs, Weigh
#   In, Weigh Out, Price & Preview, a price typed in the review window, Recalculate, Save and Print:
#   the first print's question, the printer chooser's test queue; a second Save and Print refused);
#   ticket 10452 with the keyboard alone (the truck typed, Alt+I, Alt+W, Tab to Save to Print
#   Later); Reprint a Ticket 10452; Exit.
# Judged only from outside: the printed PDFs' text (pdftotext), the sales rows in stfsales.dat and
# stfsales.log, window titles and message texts, the boxes as the accessibility bus shows them.
# Controls are found by their accessible names through AT-SPI (tests/e2e/blackbox-ui.py); keys and
# clicks go through the X server (xdotool), a click where the named control stands. Every wait is on
# a condition (a window shown, active or gone, a box showing a text, a PDF or a row written, the
# program ended), each with a generous timeout; never a fixed sleep.
#   tests/e2e/blackbox-morning.sh BUILD_DIR SOURCE_DIR   (under scripts/cups-pdf-queue, which gives
#   the run its print queues: the tickets print to "davuvava-pdf", into DAVUVAVA_PDF_DIR)
# A failure leaves a picture of the screen, the windows with their texts and the program's output
# in BUILD_DIR/Testing/e2e/blackbox-morning/, and says so.
set -euo pipefail
# The accessibility bus lives in a session bus of the run's own, ended with the run.
# Its socket goes into a runtime folder of the run's own, so that runs side by side (and other
# programs of the same user) never share one bus.
if [ -z "${BLACKBOX_SESSION:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d /tmp/davuvava-blackbox-runtime.XXXXXX)
  export XDG_RUNTIME_DIR
  status=0
  BLACKBOX_SESSION=1 dbus-run-session -- "$0" "$@" || status=$?
  rm -rf "$XDG_RUNTIME_DIR"
  exit $status
fi
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
ui=$source/tests/e2e/blackbox-ui.py
export BLACKBOX_UI_TIMEOUT=${BLACKBOX_UI_TIMEOUT:-60}

fail() { echo "blackbox-morning: $*" >&2; exit 1; }
[ -n "${CUPS_SERVER:-}" ] && [ -d "${DAVUVAVA_PDF_DIR:-}" ] ||
  fail "no print queue of the run: start it under scripts/cups-pdf-queue --run"

work=$(mktemp -d /tmp/davuvava-blackbox.XXXXXX)
artifacts=$build/Testing/e2e/blackbox-morning
rm -rf "$artifacts"
mkdir -p "$artifacts" "$work/home/.config"
cp -r "$source/demo" "$work/plant"
plant=$work/plant
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
unset QT_QPA_PLATFORM
pids=()
finish() {
  status=$?
  if [ $status -ne 0 ]; then
    if [ -n "${DISPLAY:-}" ]; then
      import -display "$DISPLAY" -window root "$artifacts/screen.png" 2>/dev/null || true
      { echo "X windows shown:"; xdotool search --onlyvisible --name . getwindowname %@ 2>&1
        echo "The program's windows and their texts:"; timeout 60 "$ui" windows 2>&1; } >"$artifacts/windows.txt" || true
    fi
    cp "$plant/stfsales.log" "$artifacts/" 2>/dev/null || true
    echo "blackbox-morning: failed; the screen (screen.png), the windows with their texts (windows.txt) and" \
      "the program's output (program-output.txt) are in $artifacts" >&2
    cat "$artifacts/windows.txt" >&2 2>/dev/null || true
    cat "$artifacts/program-output.txt" >&2 2>/dev/null || true
  else
    rm -rf "$artifacts"
  fi
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
  exit $status
}
trap finish EXIT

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
keys() { xdotool key --clearmodifiers --delay 40 "$@"; }
typed() { xdotool type --delay 40 "$1"; }

# An X server of its own: Xvfb picks a free display and names it on a pipe.
exec 3< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>"$work/xvfb.log")
pids+=($!)
read -r -t 30 display <&3 || fail "Xvfb did not start"
export DISPLAY=:$display
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
until_true 30 wm_running || fail "the window manager did not start"
# The accessibility bus is up before the program starts, which then shows its windows on it.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null ||
  fail "the accessibility bus did not start"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# In a sanitized build the X keyboard library (libxkbcommon-x11) gives strndup a text not ended
# within its buffer at start-up, as C allows; the strict string check would call that an overflow.
[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS=$ASAN_OPTIONS:strict_string_checks=0
# The program as scripts/run starts it: in the plant folder, no arguments.
(cd "$plant" && exec "$build/src/davuvava") >"$artifacts/program-output.txt" 2>&1 &
program=$!
pids+=($program)

main=DAVUVAVA review='DAVUVAVA - Review and Print' chooser='Ticket Printer Settings'
"$ui" active "$main" || fail "the ticketing window did not show"
# A window is brought to the front as a click on its frame would; a printed ticket's form stays
# shown in front of the window that printed it.
to_front() {
  local id
  id=$(xdotool search --onlyvisible --name "^ ?$1\$" | head -1)
  [ -n "$id" ] || fail "no window \"$1\" to bring to the front"
  xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
  "$ui" active "filler:$1"
}
# Picks an entry in a list's drop-down with the mouse; the list then shows it.
pick() {
  "$ui" click "$main" 'combo box' "$1" arrow
  "$ui" click "$main" 'list item' "$2"
  "$ui" expect "$main" 'combo box' "$1" "$2"
}
# The PDF of a ticket printed since the mark, once it is whole.
mark=$work/mark
pdf_of() { find "$DAVUVAVA_PDF_DIR" -maxdepth 1 -name "$1*.pdf" -newer "$mark" | head -1; }
pdf_done() { local f; f=$(pdf_of "$1"); [ -n "$f" ] && pdftotext "$f" - >/dev/null 2>&1; }
pdf_text() { until_true 90 pdf_done "$1" || fail "no PDF of $1 printed in $DAVUVAVA_PDF_DIR"; pdftotext -layout "$(pdf_of "$1")" -; }
holds() { LC_ALL=C grep -Eq "$2" <<<"$1" || fail "$3 does not hold /$2/: $1"; }
touch "$mark"

# ---- Ticket 10451 with the mouse: truck 103, customer CASH (level 1), job J0001, CSAND at 12.50 ----
"$ui" expect "$main" label 'Ticket number' 10451
pick Truck '103 *'
pick Customer 'CASH *'
pick Job 'J0001 *'
pick Product 'CSAND *'
# The demo plant's scale gives 23500 lb tare at Weigh In and 79540 lb gross at Weigh Out.
"$ui" click "$main" 'push button' 'Weigh In'
"$ui" expect "$main" text Tare 23500
"$ui" click "$main" 'push button' 'Weigh Out'
"$ui" expect "$main" text Gross 79540
"$ui" expect "$main" text Net 56040 # 79540 - 23500
"$ui" wait "$main" 'push button' 'Price & Preview' enabled
"$ui" click "$main" 'push button' 'Price & Preview'
"$ui" active "$review" || fail "Price & Preview did not open the review window"
"$ui" expect "$review" text Price 1250
# A price typed over the box (cents, below the product's cash price), then Recalculate. The demo
# plant takes a typed price only with its letter: I, freight included.
"$ui" focus "$review" text Price
keys ctrl+a
typed '1100 I'
"$ui" click "$review" 'push button' Recalculate
"$ui" expect "$review" text Price '1100 I'
"$ui" expect "$review" text 'Material Sales' 30822 # 56040 lb x 11.00 / 2000 = 308.22
"$ui" expect "$review" text 'Sales Tax' 1849       # 6 % of 308.22 = 18.4932
"$ui" expect "$review" text Total 32671            # 308.22 + 18.49
"$ui" active "filler:$review" || fail "Recalculate did more than work the money out"
"$ui" click "$review" 'push button' 'Save and Print'
# The first print ever of the ticket's layout asks for its printer: the run's PDF queue.
"$ui" active "alert:$main" || fail "the first print did not ask for its printer"
"$ui" says "alert:$main" 'This is the first time printing with this ticket, please set default printer to be used.'
"$ui" click "alert:$main" 'push button' OK
"$ui" gone "alert:$main"
"$ui" active "$chooser" || fail "the printer chooser did not show"
"$ui" click "$chooser" 'combo box' '*' arrow
"$ui" click "$chooser" 'list item' davuvava-pdf
"$ui" expect "$chooser" 'combo box' '*' davuvava-pdf
"$ui" click "$chooser" 'push button' OK
"$ui" gone "$chooser"
first=$(pdf_text Ticket10451)
# A saved ticket is not saved or printed again.
to_front "$review"
"$ui" click "$review" 'push button' 'Save and Print'
"$ui" active "alert:Review and Print" || fail "a second Save and Print of 10451 was not refused"
"$ui" says "alert:Review and Print" 'Ticket 10451 is saved already: it was not saved or printed again.*'
"$ui" click "alert:Review and Print" 'push button' OK
"$ui" gone "alert:Review and Print"
"$ui" active "$review"
"$ui" click "$review" 'push button' Cancel
"$ui" gone "$review"
to_front "$main"
"$ui" click "$main" 'push button' 'Clear Screen'
"$ui" expect "$main" label 'Ticket number' 10452

# ---- Ticket 10452 with the keyboard alone: truck 104 brings CITYW, job W3002 and CSAND (11.50) ----
"$ui" focus "$main" 'combo box' Truck
typed 104
keys Return
"$ui" expect "$main" 'combo box' Customer 'CITYW *'
"$ui" expect "$main" 'combo box' Job 'W3002 *'
"$ui" expect "$main" 'combo box' Product 'CSAND *'
keys alt+i
"$ui" expect "$main" text Tare 23500
keys alt+w
"$ui" expect "$main" text Gross 79540
"$ui" expect "$main" text Net 56040
# The weighing is over once the ticket can be priced: the keys that follow reach the window.
"$ui" wait "$main" 'push button' 'Price & Preview' enabled
# Save to Print Later prices the ticket and saves it without printing.
"$ui" focus "$main" 'push button' 'Save to Print Later (cF4)'
keys space
saved() { grep -q '^A|.*10452' "$plant/stfsales.log" 2>/dev/null; }
until_true 60 saved || fail "Save to Print Later did not save ticket 10452 (no row in stfsales.log)"
"$ui" active "filler:$main" || fail "Save to Print Later left a window open"
keys alt+c
"$ui" expect "$main" label 'Ticket number' 10453

# ---- Reprint a Ticket prints 10452 as it was saved ----
# The truck list keeps the focus until a truck is chosen, so the button is clicked.
"$ui" click "$main" 'push button' 'Reprint a Ticket'
"$ui" active 'dialog:Reprint a Ticket' || fail "Reprint a Ticket did not ask for the ticket"
"$ui" says 'dialog:Reprint a Ticket' 'Enter Ticket to Reprint'
"$ui" focus 'dialog:Reprint a Ticket' text 'Enter Ticket to Reprint'
typed 10452
keys Return
"$ui" gone 'dialog:Reprint a Ticket'
reprinted=$(pdf_text Ticket10452)

# ---- Exit ----
to_front "$main"
keys alt+e
program_ended() { ! kill -0 "$program" 2>/dev/null; }
until_true 60 program_ended || fail "Exit did not end the program"
wait "$program" || fail "the program ended with status $?"

# ---- The printed tickets ----
holds "$first" 'Ticket No: +10451' "the PDF of 10451"
holds "$first" 'Truck: +103$' "the PDF of 10451"
holds "$first" 'Customer: +CASH SALES$' "the PDF of 10451"
holds "$first" 'Net: +56,040 +28\.02' "the PDF of 10451"       # 56040 lb / 2000 = 28.02 tons
holds "$first" 'Price: +11\.00$' "the PDF of 10451"
holds "$first" 'Material: +308\.22$' "the PDF of 10451"        # 56040 lb x 11.00 / 2000
holds "$first" 'Tax: +18\.49$' "the PDF of 10451"              # 6 % of 308.22 = 18.4932
holds "$first" 'Total: +326\.71$' "the PDF of 10451"           # 308.22 + 18.49
holds "$reprinted" 'Ticket No: +10452' "the reprint of 10452"
holds "$reprinted" 'Truck: +104$' "the reprint of 10452"
holds "$reprinted" 'Customer: +CITY OF GRANITE FALLS$' "the reprint of 10452"
holds "$reprinted" 'Job: +PARK TRAILS$' "the reprint of 10452"
holds "$reprinted" 'Product: +CONCRETE SAND +TONS$' "the reprint of 10452"
holds "$reprinted" 'Net: +56,040 +28\.02' "the reprint of 10452"
holds "$reprinted" 'Price: +11\.50$' "the reprint of 10452"
holds "$reprinted" 'Material: +322\.23$' "the reprint of 10452"   # 56040 lb x 11.50 / 2000 = 322.23
holds "$reprinted" 'Tax: +0\.00$' "the reprint of 10452"          # CITYW pays no sales tax
holds "$reprinted" 'Total: +322\.23$' "the reprint of 10452"

# ---- The saved rows: the sales file and its log, in the order saved ----
rows=$(tr -d '\r' <"$plant/stfsales.dat")
row10451=$(grep -E '^ *[0-9]+10451 ' <<<"$rows") || fail "stfsales.dat holds no row of ticket 10451: $rows"
row10452=$(grep -E '^ *[0-9]+10452 ' <<<"$rows") || fail "stfsales.dat holds no row of ticket 10452: $rows"
holds "$row10451" ' CASH +CSAND ' "the sales row of 10451"
holds "$row10451" '0001100' "the sales row of 10451"           # price 11.00 in cents
holds "$row10451" '00018490030822' "the sales row of 10451"    # tax 18.49, then material 308.22
holds "$row10451" '0+32671 ' "the sales row of 10451"          # total 326.71
holds "$row10452" ' CITYW +CSAND ' "the sales row of 10452"
holds "$row10452" '0001150' "the sales row of 10452"           # price 11.50
holds "$row10452" '00000000032223' "the sales row of 10452"    # no tax, material 322.23
holds "$row10452" '0+32223 ' "the sales row of 10452"          # total 322.23
# The log's added rows ("A|"), their fields apart (the log parts them with a vertical tab).
added=$(grep '^A|' "$plant/stfsales.log" | tr '\013' ';') || fail "stfsales.log holds no added row"
[ "$(wc -l <<<"$added")" -eq 2 ] || fail "stfsales.log should hold the two tickets added, not: $added"
holds "$(sed -n 1p <<<"$added")" ';10451;CASH;;CSAND;.*;1100;Y; ;1849;30822;.*;32671;' "the first row added in stfsales.log"
holds "$(sed -n 2p <<<"$added")" ';10452;CITYW;;CSAND;.*;1150;; ;0;32223;.*;32223;' "the second row added in stfsales.log"
echo "blackbox-morning: tickets 10451 (mouse) and 10452 (keyboard) priced, printed, saved, reprinted and logged through the built program"
