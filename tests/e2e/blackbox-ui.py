#!/usr/bin/python3
# The black-box run's eyes and hands on the program's windows: finds a control by its role and its
# accessible name through the accessibility bus (AT-SPI), reads what it shows, waits for it, moves
# the keyboard focus to it with Tab, or clicks it with the mouse where the control stands now (keys
# and clicks are xdotool's, through the X server). Nothing here knows a pixel position.
#   blackbox-ui.py active  WINDOW                       waits until the window is the active one
#   blackbox-ui.py gone    WINDOW                       waits until no window of that title is shown
#   blackbox-ui.py wait    WINDOW ROLE NAME [enabled]   waits until the control is shown (and enabled)
#   blackbox-ui.py expect  WINDOW ROLE NAME TEXT        waits until the control shows TEXT
#   blackbox-ui.py focus   WINDOW ROLE NAME             Tab until the control has the keyboard focus
#   blackbox-ui.py click   WINDOW ROLE NAME [arrow]     a mouse click on the middle of the control (on
#                                                       a list's drop-down arrow, at its right end)
#   blackbox-ui.py says    WINDOW TEXT                  waits until a label of the window shows TEXT
#   blackbox-ui.py windows                              prints each shown window and its label texts
# WINDOW is a window's title, "ROLE:TITLE" to tell a message box ("alert:DAVUVAVA") from the
# window of the same title; among several shown, the active one is taken. ROLE is an AT-SPI role
# name ("push button", "text", "combo box", "list item", "label"). NAME is the control's name or
# description; TEXT and NAME are compared with each run of blanks as one blank, and one ending in
# "*" matches what begins so. Each wait ends after BLACKBOX_UI_TIMEOUT seconds (60 unless set) with
# what it saw last and status 1.
import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

TIMEOUT = float(os.environ.get("BLACKBOX_UI_TIMEOUT", "60"))
PROGRAM = os.environ.get("BLACKBOX_UI_APP", "DAVUVAVA")


def plain(text):
    return " ".join((text or "").split())


def matches(text, wanted):
    text, wanted = plain(text), plain(wanted)
    return text.startswith(wanted[:-1]) if wanted.endswith("*") else text == wanted


def has(obj, state):
    return obj.get_state_set().contains(state)


def program():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == PROGRAM:
            app.set_cache_mask(Atspi.Cache.NONE)  # every question goes to the program
            return app
    return None


def windows():
    app = program()
    if app is None:
        return []
    shown = (app.get_child_at_index(i) for i in range(app.get_child_count()))
    return [top for top in shown if top is not None and has(top, Atspi.StateType.SHOWING)]


def window(which):
    role, _, title = which.rpartition(":")
    shown = [top for top in windows() if matches(top.get_name(), title) and (not role or top.get_role_name() == role)]
    active = [top for top in shown if has(top, Atspi.StateType.ACTIVE)]
    return (active or shown or [None])[0]


def shown_descendants(obj):
    """The controls shown in obj: a hidden one (a closed drop-down) hides what it holds."""
    for i in range(obj.get_child_count()):
        child = obj.get_child_at_index(i)
        if child is None or not has(child, Atspi.StateType.SHOWING):
            continue
        yield child
        yield from shown_descendants(child)


def named(obj, name):
    # A list is named by its entry; its description says which list it is.
    return matches(obj.get_name(), name) or matches(obj.get_description(), name)


def find(which, role, name):
    top = window(which)
    if top is None:
        return None
    return next((obj for obj in shown_descendants(top) if obj.get_role_name() == role and named(obj, name)), None)


def focused(which):
    """The control of the window that has the keyboard focus; the box of a list stands for the list."""
    top = window(which)
    if top is None:
        return None
    for obj in shown_descendants(top):
        if has(obj, Atspi.StateType.FOCUSED):
            return obj
    return None


def shown_text(obj):
    """The text a control shows; a list shows the text of its box."""
    if obj.get_role_name() == "combo box":
        box = next((child for child in shown_descendants(obj) if child.get_role_name() == "text"), None)
        return shown_text(box) if box is not None else obj.get_name()
    if "Text" in obj.get_interfaces():
        return Atspi.Text.get_text(obj, 0, Atspi.Text.get_character_count(obj))
    return obj.get_name()


def until(condition, failure):
    """Waits until condition() gives something; failure() says what was seen instead."""
    end = time.monotonic() + TIMEOUT
    while True:
        try:
            found = condition()
        except Exception:  # a window closing while it is read
            found = None
        if found:
            return found
        if time.monotonic() > end:
            sys.exit(f"blackbox-ui: {failure()} (waited {TIMEOUT:.0f} s)")
        time.sleep(0.1)


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


def describe(which, role, name):
    return f'the {role} "{name}" of the window "{which}"'


def print_windows():
    if program() is None:
        print(f"{PROGRAM} is not on the accessibility bus")
    for top in windows():
        state = " (active)" if has(top, Atspi.StateType.ACTIVE) else ""
        print(f'{top.get_role_name()} "{plain(top.get_name())}"{state}')
        for obj in shown_descendants(top):
            if obj.get_role_name() == "label" and plain(obj.get_name()):
                print(f"    {plain(obj.get_name())}")


def main(argv):
    command = argv[0]
    if command == "windows":
        print_windows()
        return
    which = argv[1]
    if command == "active":
        until(lambda: (lambda top: top and has(top, Atspi.StateType.ACTIVE))(window(which)),
              lambda: f'the window "{which}" is not the active one')
        return
    if command == "gone":
        until(lambda: window(which) is None, lambda: f'the window "{which}" is still shown')
        return
    if command == "says":
        wanted, said = argv[2], [[]]

        def says():
            said[0] = [plain(obj.get_name()) for obj in shown_descendants(window(which))
                       if obj.get_role_name() == "label" and plain(obj.get_name())]
            return any(matches(text, wanted) for text in said[0])
        until(says, lambda: f'the window "{which}" does not say "{wanted}"; it says: ' + " | ".join(said[0]))
        return
    role, name = argv[2], argv[3]
    what = describe(which, role, name)
    if command == "wait":
        enabled = argv[4:] == ["enabled"]
        until(lambda: (lambda obj: obj and (not enabled or has(obj, Atspi.StateType.ENABLED)))(find(which, role, name)),
              lambda: f"{what} is not shown" + (" enabled" if enabled else ""))
    elif command == "expect":
        wanted, last = argv[4], ["(not shown)"]

        def shows():
            obj = find(which, role, name)
            if obj is not None:
                last[0] = plain(shown_text(obj))
            return obj is not None and matches(last[0], wanted)
        until(shows, lambda: f'{what} shows "{last[0]}", not "{wanted}"')
    elif command == "focus":
        for _ in range(80):
            now = until(lambda: focused(which), lambda: f'nothing of the window "{which}" has the keyboard focus')
            if now.get_role_name() == role and named(now, name):
                return
            if now.get_role_name() == "text" and now.get_parent().get_role_name() == "combo box" \
                    and role == "combo box" and named(now.get_parent(), name):
                return
            key("Tab")
            until(lambda: (lambda obj: obj and obj != now)(focused(which)),
                  lambda: f'Tab does not move the focus from the {now.get_role_name()} "{plain(now.get_name())}"')
        sys.exit(f"blackbox-ui: Tab never brings the focus to {what}")
    elif command == "click":
        # Where the control stands once it stands still: a window just shown may still be moved
        # into place by the window manager.
        last = [None]

        def standing():
            obj = find(which, role, name)
            if obj is None:
                return None
            box = Atspi.Component.get_extents(obj, Atspi.CoordType.SCREEN)
            now = (box.x, box.y, box.width, box.height)
            still, last[0] = now == last[0] and box.width > 0 and box.height > 0, now
            return box if still else None
        box = until(standing, lambda: f"{what} is not shown" if last[0] is None else f"{what} does not stand still")
        # A list opens its drop-down at its arrow, the right end of the list.
        arrow = argv[4:] == ["arrow"]
        x = box.x + box.width - min(8, box.width // 2) if arrow else box.x + box.width // 2
        subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(box.y + box.height // 2), "click", "1"],
                       check=True)
    else:
        sys.exit(f"blackbox-ui: no command {command}")


if __name__ == "__main__":
    main(sys.argv[1:])
