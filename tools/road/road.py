#!/usr/bin/python3
"""Walks the program's main roads through the accessibility bus, as a screen-reader user would:
every control is found by its accessible name among the showing ones and run through its
accessible action; text goes in as key presses (xdotool) into the focused field, and a row with no
action of its own is tapped with the mouse at the place the bus gives for it.

Run by tools/road/run_roads.sh inside the session it prepares; the road's steps are printed."""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "a11y"))
from atspi_drive import actions_of, keys as type_keys, named, press, screenshot, walk  # noqa: E402
from atspi_drive import wait_for as first_showing  # noqa: E402

STEP_WAIT = float(os.environ.get("ROAD_STEP_WAIT", "60"))
CODE_FILE = os.environ["ROAD_CODE_FILE"]


class RoadError(Exception):
    pass


def say(text):
    print(f"[road {time.strftime('%H:%M:%S')}] {text}", flush=True)


def find(match, what, timeout=STEP_WAIT):
    node = first_showing(match, timeout, interval=0.2)
    if node is None:
        raise RoadError(f"not found: {what}")
    return node


def act(name, actions=("Press", "Toggle"), **kwargs):
    """Runs the first of the actions that the showing control of that name offers."""
    def match(node):
        return named(name, **kwargs)(node) and any(a in actions_of(node) for a in actions)
    node = find(match, f"control '{name}'")
    offered = actions_of(node)
    action = next(a for a in actions if a in offered)
    say(f"{action} '{node.name}'")
    press(node, action)
    return node


def click(name, **kwargs):
    """A tap on the showing control of that name, for what has no accessible action of its own."""
    node = find(named(name, **kwargs), f"'{name}' to tap")
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    say(f"taps '{node.name}'")
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1"],
                   check=True)
    return node


def wait_for(name, prefix=False, timeout=STEP_WAIT):
    node = find(named(name, prefix=prefix), f"'{name}' showing", timeout)
    say(f"shows '{node.name}'")
    return node


def keys(text):
    type_keys(text, 30)


def type_into(name, text):
    node = find(named(name, "SetFocus", roles=("text", "password text")), f"field '{name}'")
    press(node, "SetFocus")
    deadline = time.time() + 10
    while not node.getState().contains(pyatspi.STATE_FOCUSED):
        if time.time() > deadline:
            raise RoadError(f"field '{name}' took no focus")
        time.sleep(0.1)
    # The bus may tell of the focus before the window has moved it: keys typed at once can land
    # in the field before.
    time.sleep(0.3)
    say(f"types into '{name}'")
    keys(text)


def one_time_code(previous):
    deadline = time.time() + STEP_WAIT
    while time.time() < deadline:
        try:
            with open(CODE_FILE) as f:
                code = f.read().strip()
            if code and code != previous:
                return code
        except OSError:
            pass
        time.sleep(0.2)
    raise RoadError("no one-time code")


def register_and_login():
    act("SIM")
    type_into("Nome do utilizador", "demo")
    type_into("Senha de acesso", "Demo#2026")
    act("AUTORIZAR APP")
    act("Via SMS")
    act("ENVIAR CÓDIGO")
    type_into("Código de autenticação 1", "")
    keys(one_time_code(None))
    act("AUTENTICAR")
    type_into("Confirme o PIN", "1234")
    type_into("PIN", "1234")
    act("AUTORIZAR APP")
    wait_for("Olá ", prefix=True)
    type_into("PIN", "1234")
    act("ACEDER")
    # The sync pass ends with its snack bar, success or not; the menu waits for it.
    wait_for("Pedido(s) ", prefix=True)


def open_hub():
    # The menu offers its press only once the sync pass has released input.
    act("Menu")
    act("Gestão de documentos")
    wait_for("IMPORTAR DOCUMENTOS")


def import_all():
    act("IMPORTAR DOCUMENTOS")
    act("Selecionar todos")
    act("IMPORTAR TODOS")
    # The import ends back on the hub.
    wait_for("SINCRONIZAR")
    act("Voltar")
    act("Fechar o menu")


def browse_and_open_pdf():
    act("PESSOAIS")
    click("Cédula Marítima", roles=("list item",))
    act("Opções")
    act("PDF")
    wait_for("Página 1")
    # Back out again: the viewer, the options sheet, the card.
    within = find(named("pdf", roles=("dialog",)), "the PDF viewer")
    back = next(node for node in walk(within) if node.name == "Voltar")
    say("Press 'Voltar' of the viewer")
    press(back)
    act("Fechar")
    act("Voltar")
    wait_for("Meus documentos")


ROADS = {
    "register": register_and_login,
    "hub": open_hub,
    "import": import_all,
    "pdf": browse_and_open_pdf,
}


def main(names):
    find(lambda node: True, "the program's window")
    for name in names:
        say(f"road {name}")
        ROADS[name]()
    say("done")


if __name__ == "__main__":
    try:
        main(sys.argv[1:])
    except GLib.GError as error:
        say(f"FAILED: the program is gone ({error.message})")
        sys.exit(4)
    except RoadError as error:
        say(f"FAILED: {error}")
        # What the window showed when the road stopped.
        if os.environ.get("ROAD_RUN_DIR"):
            screenshot(os.path.join(os.environ["ROAD_RUN_DIR"], "failed.png"))
        sys.exit(3)
