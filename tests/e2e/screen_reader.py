#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# A screen reader's view of the running program, through the desktop's accessibility bus
# (AT-SPI) with python3-pyatspi, as Orca reads it. Used by screen_reader.sh:
#   screen_reader.py panel                 the panel's controls, each named with its role
#   screen_reader.py tempo                 prints the tempo counter's value
#   screen_reader.py set-tempo N           sets it through the value interface
#   screen_reader.py press NAME            does the first action of the shown control NAME
#   screen_reader.py window TITLE          waits until a window of that name is shown
#   screen_reader.py names                 every shown control of every window has a name
# Exits 1 with a line on stderr when what it looks for is not so.
import sys
import time

import pyatspi

INTERACTIVE = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_SLIDER,
    pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT,
    pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_LIST,
    pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TABLE,
}

# The panel's controls outside the trainer, as the issue names them: label and role.
PANEL = [
    ("BPM", "spin button"), ("Volume", "slider"), ("Help", "push button"),
    ("Tuplet", "spin button"), ("Meter", "spin button"), ("Sound", "spin button"),
    ("Half", "push button"), ("Double", "push button"), ("Volume down", "push button"),
    ("Volume up", "push button"), ("Tempo up 1", "push button"),
    ("Tempo down 1", "push button"), ("Tempo up 5", "push button"),
    ("Tempo down 5", "push button"), ("Tempo up 10", "push button"),
    ("Tempo down 10", "push button"), ("TAP", "push button"),
    ("Tutor off", "radio button"), ("Tutor on", "radio button"),
    ("Tutor settings", "radio button"), ("A440", "radio button"), ("Auto", "radio button"),
    ("Start", "radio button"), ("Stop", "radio button"), ("Visual", "push button"),
    ("Off", "push button"),
]


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def application():
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == "orvalin":
                return app
        time.sleep(0.1)
    fail("the program is not on the accessibility bus")


def shown(obj):
    return obj.getState().contains(pyatspi.STATE_SHOWING)


def windows(app):
    return [w for w in app if w is not None]


def panel(app):
    for _ in range(50):
        for window in windows(app):
            if window.name == "Orvalin" and window.childCount > 20:
                return window
        time.sleep(0.1)
    fail("no panel window named Orvalin with its controls")


def control(app, name):
    for child in panel(app):
        if child is not None and child.name == name and shown(child):
            return child
    fail("no shown control named " + name)


def walk(obj, depth=0):
    yield obj
    if depth > 30:
        return
    for child in obj:
        if child is not None:
            yield from walk(child, depth + 1)


def main(args):
    app = application()
    command = args[0]
    if command == "panel":
        found = [(c.name, c.getRoleName()) for c in panel(app) if c is not None and shown(c)]
        for name, role in PANEL:
            if (name, role) not in found:
                fail("the panel has no %s named %s; it has %s" % (role, name, found))
        print("panel: %d controls named with their roles" % len(found))
    elif command == "tempo":
        print(int(control(app, "BPM").queryValue().currentValue))
    elif command == "set-tempo":
        control(app, "BPM").queryValue().currentValue = float(args[1])
    elif command == "press":
        action = control(app, args[1]).queryAction()
        if action.nActions < 1:
            fail(args[1] + " has no action")
        action.doAction(0)
    elif command == "window":
        for _ in range(100):
            if any(w.name == args[1] and shown(w) for w in windows(app)):
                return
            time.sleep(0.1)
        fail("no window named " + args[1] + " is shown")
    elif command == "names":
        unnamed = []
        count = 0
        for window in windows(app):
            if not shown(window):
                continue
            for obj in walk(window):
                if obj.getRole() in INTERACTIVE and shown(obj):
                    count += 1
                    if not obj.name:
                        unnamed.append("%s in %s" % (obj.getRoleName(), window.name))
        if unnamed:
            fail("unnamed controls: " + ", ".join(unnamed))
        print("names: %d controls, every one named" % count)
    else:
        fail("unknown command " + command)


if __name__ == "__main__":
    main(sys.argv[1:])
