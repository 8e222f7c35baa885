"""The accessibility-bus helpers of the real-window drivers (scripts/a11y_smoke.py,
tools/road/road.py): the program is read as a screen reader reads it, only what shows, and every
control is run through its accessible action; text goes in as key presses (xdotool)."""
import json
import subprocess
import time

import pyatspi

# The bus gives up on the program's answer after 0.8 s by default; a sanitizer build on a busy
# machine can take longer over a press, and a late answer is not a program gone.
pyatspi.setTimeout(20000, 30000)

# The names the program is listed under on the bus: its binary's, or its application name.
PROGRAM_NAMES = ("tidewatch", "Keelbook")


def program():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        child = desktop.getChildAtIndex(index)
        if child is not None and child.name in PROGRAM_NAMES:
            return child
    return None


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def walk(node):
    """The showing nodes under node, depth first; what is not showing is not read, nor its children."""
    if node is None:
        return
    stack = [node]
    while stack:
        current = stack.pop()
        try:
            count = current.childCount
        except Exception:
            continue
        for index in reversed(range(count)):
            try:
                child = current.getChildAtIndex(index)
            except Exception:
                continue
            if child is not None and showing(child):
                yield child
                stack.append(child)


def actions_of(node):
    """The node's accessible actions, by name, with their index."""
    try:
        action = node.queryAction()
    except NotImplementedError:
        return {}
    return {action.getName(i): i for i in range(action.nActions)}


def named(name, action=None, roles=None, prefix=False):
    """A match for a node of that name (or starting so), with that action and one of those role names."""
    def match(node):
        shown = node.name or ""
        if (not shown.startswith(name)) if prefix else shown != name:
            return False
        if roles and node.getRoleName() not in roles:
            return False
        return action is None or action in actions_of(node)
    return match


def first(match, root=None):
    """The first showing node under root (the program by default) that matches; a node that goes
    away while it is read is passed over."""
    for node in walk(program() if root is None else root):
        try:
            if match(node):
                return node
        except Exception:
            continue
    return None


def wait_for(match, timeout, interval=0.3, root=None):
    """The first matching node once one shows, or None after timeout; the tree is read at least once."""
    deadline = time.time() + timeout
    while True:
        node = first(match, root)
        if node is not None or time.time() > deadline:
            return node
        time.sleep(interval)


def press(node, action="Press"):
    node.queryAction().doAction(actions_of(node)[action])


def keys(text, delay):
    """Types text into whatever has the focus, a key every delay milliseconds."""
    subprocess.run(["xdotool", "type", "--delay", str(delay), text], check=True)


def names_shown():
    names = []
    for node in walk(program()):
        try:
            if node.name:
                names.append("%s [%s]" % (node.name, node.getRoleName()))
        except Exception:
            pass
    return names


def screenshot(path):
    subprocess.run(["import", "-window", "root", path], check=False)


# --- announcements ------------------------------------------------------------------------

ANNOUNCED = ("object:state-changed:showing", "object:announcement", "object:property-change:accessible-name",
             "window:create", "object:children-changed:add")


def listen(events_file):
    """Records the bus's events, one JSON line each, until killed."""
    out = open(events_file, "a", buffering=1)

    def on_event(event):
        try:
            source = event.source
            out.write(json.dumps({"t": time.time(), "type": event.type, "name": source.name if source else "",
                                  "description": source.description if source else "",
                                  "role": source.getRoleName() if source else "", "detail1": event.detail1,
                                  "any": str(event.any_data) if event.any_data is not None else ""}) + "\n")
        except Exception as error:  # a source gone meanwhile: the event is still noted
            out.write(json.dumps({"t": time.time(), "type": event.type, "error": str(error)}) + "\n")

    pyatspi.Registry.registerEventListener(on_event, *ANNOUNCED)
    pyatspi.Registry.start()


def events_since(events_file, since):
    found = []
    with open(events_file) as lines:
        for line in lines:
            try:
                event = json.loads(line)
            except ValueError:
                continue
            if event.get("t", 0) >= since:
                found.append(event)
    return found


def shown_alert(event, roles=("alert", "notification")):
    """An event of a node of those roles coming to show: how a message is told to the screen reader."""
    return (event["type"].startswith("object:state-changed:showing") and event.get("detail1") == 1 and
            event.get("role") in roles)
