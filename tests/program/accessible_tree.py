#!/usr/bin/python3
"""Reads one window of a running program from the accessibility bus, as a
screen reader does, and checks what a blind user would hear of it.

    accessible_tree.py TITLE [--row LIST TEXT]...

TITLE is the window's name exactly (its title). Every object the keyboard can
reach must have a name that is not blank and the role of a control; no name
anywhere may be only blanks, nor keep the blanks that pad a caption on
screen (a menu item's "E&xit       " reads "Exit"). With --row, the list named LIST must hold a row
whose name is TEXT. Exits 0 when all holds, 1 with the faults otherwise.
"""
import sys
import time

import pyatspi

# Roles that tell a user nothing about what a control does.
UNFIT_ROLES = {
    pyatspi.ROLE_FILLER, pyatspi.ROLE_PANEL, pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_INVALID,
    pyatspi.ROLE_REDUNDANT_OBJECT, pyatspi.ROLE_EXTENDED,
}
# Controls named by a caption, which the windows may pad with blanks on screen.
# (A label's text may be a message, read as it is written.)
CAPTION_ROLES = {
    pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_MENU, pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_PUSH_BUTTON,
    pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_LINK, pyatspi.ROLE_PAGE_TAB,
}
WINDOW_ROLES = {pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_WINDOW, pyatspi.ROLE_ALERT}
MOST_OBJECTS = 3000


def find_window(title, seconds=15):
    limit = time.monotonic() + seconds
    while time.monotonic() < limit:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None:
                continue
            for i in range(min(app.childCount, 50)):
                window = app.getChildAtIndex(i)
                if window is not None and window.name == title:
                    return window
        time.sleep(0.3)
    return None


def describe(obj):
    return f"{obj.getRoleName()} \"{obj.name}\""


def walk(root):
    """Every object below root, root included, at most MOST_OBJECTS."""
    seen = 0
    stack = [root]
    while stack and seen < MOST_OBJECTS:
        obj = stack.pop()
        if obj is None:
            continue
        seen += 1
        yield obj
        count = obj.childCount
        stack.extend(obj.getChildAtIndex(i) for i in reversed(range(min(count, 500))))


def main(argv):
    if not argv:
        print(__doc__)
        return 2
    title, rows = argv[0], []
    rest = argv[1:]
    while rest:
        if rest[0] != "--row" or len(rest) < 3:
            print(__doc__)
            return 2
        rows.append((rest[1], rest[2]))
        rest = rest[3:]

    window = find_window(title)
    if window is None:
        print(f"no window named '{title}' on the accessibility bus")
        return 1
    faults = []
    if window.getRole() not in WINDOW_ROLES:
        faults.append(f"the window reads as {describe(window)}")
    focusable = 0
    lists = {}
    for obj in walk(window):
        name = obj.name or ""
        if name and not name.strip():
            faults.append(f"named only by blanks: {obj.getRoleName()} ({len(name)} blanks)")
        elif name != name.strip() and obj.getRole() in CAPTION_ROLES:
            faults.append(f"read with its padding blanks: {describe(obj)}")
        states = obj.getState()
        if obj.getRole() == pyatspi.ROLE_LIST and name:
            lists[name] = obj
        if not (states.contains(pyatspi.STATE_FOCUSABLE) and states.contains(pyatspi.STATE_SHOWING)
                and states.contains(pyatspi.STATE_SENSITIVE)):
            continue
        focusable += 1
        # A cell of a table may be blank: it is read as such, with its row.
        if not name.strip() and obj.getRole() not in (pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_TREE_ITEM):
            faults.append(f"no name: {describe(obj)}")
        if obj.getRole() in UNFIT_ROLES:
            faults.append(f"no control's role: {describe(obj)}")
    if focusable == 0:
        faults.append("nothing in the window can take the keyboard focus")
    for list_name, text in rows:
        found = lists.get(list_name)
        if found is None:
            faults.append(f"no list named '{list_name}'")
            continue
        names = [item.name for item in walk(found) if item.getRole() != pyatspi.ROLE_LIST]
        if text not in names:
            faults.append(f"the list '{list_name}' has no row '{text}': {names[:10]}")
    for fault in faults:
        print(f"{title}: {fault}")
    print(f"{title}: {focusable} objects take the focus, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
