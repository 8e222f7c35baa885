#!/usr/bin/python3
# Drives the running program as a screen-reader user does: every control is found on the
# accessibility bus by its name and pressed through its accessible action, text goes in as key
# presses, and every message must reach the bus. Started by scripts/a11y-smoke, which sets up the
# window, the bus, the keyring and the stand-in backend.
#
#   a11y_smoke.py listen EVENTS_FILE         records the bus's events, one JSON line each
#   a11y_smoke.py drive EVENTS_FILE OUT_DIR  the run; answers 0 when every check held
import json
import os
import sqlite3
import ssl
import subprocess
import sys
import time
import urllib.request

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "a11y"))
from atspi_drive import (actions_of, events_since, first, keys, listen, named, names_shown, press, program,  # noqa: E402
                         screenshot, shown_alert, wait_for, walk)

STEP_WAIT = 25.0


def log(*words):
    print("[a11y-smoke]", *words, flush=True)


def find(name, action=None, starts=False, wait=STEP_WAIT):
    return wait_for(named(name, action=action, prefix=starts), wait)


def top_dialog(title, wait=STEP_WAIT):
    """The last shown dialog of that name: popups are laid over the window in the order they open."""
    def last():
        found = None
        for node in walk(program()):
            try:
                if node.getRole() == pyatspi.ROLE_DIALOG and node.name == title:
                    found = node
            except Exception:
                continue
        return found
    deadline = time.time() + wait
    while True:
        found = last()
        if found is not None or time.time() > deadline:
            return found
        time.sleep(0.3)


def in_dialog(node, title):
    """Whether node lies in a dialog of that name."""
    try:
        while node is not None:
            if node.getRole() == pyatspi.ROLE_DIALOG and node.name == title:
                return True
            node = node.parent
    except Exception:
        pass
    return False


# --- the run ------------------------------------------------------------------------------

class Run:
    def __init__(self, events_file, out_dir):
        self.events_file = events_file
        self.out_dir = out_dir
        self.failures = []
        self.shots = 0
        self.base_url = os.environ["TIDEWATCH_BASE_URL"]
        self.context = ssl.create_default_context(cafile=os.environ["TIDEWATCH_CA_FILE"])

    def check(self, held, what):
        log(("ok   " if held else "FAIL ") + what)
        if not held:
            self.failures.append(what)
            self.shot("failed")
        return held

    def shot(self, label):
        self.shots += 1
        path = os.path.join(self.out_dir, "%02d-%s.png" % (self.shots, label.replace(" ", "_").replace("/", "_")))
        screenshot(path)
        log("screenshot", path)

    def control(self, method, what, body=None):
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(self.base_url + "__control/" + what, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(request, context=self.context, timeout=15) as answer:
            return json.loads(answer.read() or b"{}")

    def fault(self, endpoint, **fields):
        fields["endpoint"] = endpoint
        self.control("POST", "faults", fields)

    def clear_faults(self):
        self.control("DELETE", "faults")

    def act(self, name, action="Press", starts=False):
        node = find(name, action=action, starts=starts)
        if not self.check(node is not None, "a control '%s' offers %s" % (name, action)):
            log("shown:", names_shown())
            raise SystemExit(1)
        press(node, action)
        time.sleep(0.4)
        return node

    def act_in(self, dialog_title, name, action="Press"):
        dialog = top_dialog(dialog_title)
        control = first(named(name, action=action), dialog) if dialog is not None else None
        if not self.check(control is not None, "the dialog '%s' offers '%s'" % (dialog_title, name)):
            log("shown:", names_shown())
            raise SystemExit(1)
        press(control, action)
        time.sleep(0.4)

    def type_into(self, name, text):
        field = find(name, action="SetFocus")
        if not self.check(field is not None, "a field '%s'" % name):
            log("shown:", names_shown())
            raise SystemExit(1)
        press(field, "SetFocus")
        time.sleep(0.3)
        subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+a", "BackSpace"], check=False)
        if text:
            keys(text, 40)
        time.sleep(0.3)

    def key(self, *names):
        subprocess.run(["xdotool", "key", *names], check=False)
        time.sleep(0.5)

    def events_since(self, since):
        return events_since(self.events_file, since)

    def told(self, message, since, what):
        """The message shows in the window and reached the bus as a showing alert."""
        node = find(message, wait=STEP_WAIT)
        shown = node is not None
        self.shot(what)
        # A dialog is named by its title and tells its texts (a result's line among them) as its
        # description.
        on_bus = any(shown_alert(e, ("alert", "notification", "dialog")) and
                     (e.get("name") == message or message in e.get("description", ""))
                     for e in self.events_since(since))
        self.check(shown, "%s: '%s' shows" % (what, message))
        self.check(on_bus, "%s: '%s' announced on the bus" % (what, message))

    def alerted(self, since, what, wait=STEP_WAIT):
        """A snack bar showed in the window and reached the bus; its text is logged. The progress
        overlays, alerts too, end in "..." and do not count."""
        deadline = time.time() + wait
        alerts = []
        while not alerts and time.time() < deadline:
            alerts = [e["name"] for e in self.events_since(since)
                      if shown_alert(e) and not e.get("name", "").endswith("...")]
            time.sleep(0.3)
        self.shot(what)
        self.check(bool(alerts), "%s: told and announced (%s)" % (what, " | ".join(alerts)))
        return alerts

    def wait_gone(self, name, wait=15.0):
        deadline = time.time() + wait
        while time.time() < deadline:
            if find(name, wait=0) is None:
                return True
            time.sleep(0.5)
        return False

    # The credential step with each hostile answer, then the whole registration and the login.
    def register_and_login(self):
        self.act("SIM")
        # Each failed check is told by the red snack bar; a refused password by the dialog.
        hostile = [
            ("server error", {"status": 500, "times": 1}),
            ("malformed JSON", {"body": "malformed", "times": 1}),
            ("wrongly typed field", {"body": "wrongtype", "times": 1}),
            ("body cut short", {"cut": "half", "times": 1}),
            ("refused as invalid credentials", {"status": 401, "statusmessage": "err.invalid_credentials", "times": 1}),
        ]
        self.type_into("Nome do utilizador", "demo")
        self.type_into("Senha de acesso", "Demo#2026")
        for label, fault in hostile:
            self.wait_gone("Aconteceu um erro")
            self.fault("verifyCredentials", **fault)
            since = time.time()
            self.act("AUTORIZAR APP")
            self.told("Aconteceu um erro", since, "credential check, " + label)
        self.clear_faults()
        self.type_into("Senha de acesso", "Wrong#2026")
        since = time.time()
        self.act("AUTORIZAR APP")
        self.told("Credenciais inválidas", since, "credential check, wrong password")
        # The dialog is left with Escape, as a keyboard user does.
        self.key("Escape")
        self.check(self.wait_gone("Credenciais inválidas"), "the invalid-credentials dialog closes on Escape")
        self.type_into("Senha de acesso", "Demo#2026")
        self.wait_gone("Aconteceu um erro")
        self.act("AUTORIZAR APP")
        self.act("Via SMS", action="Toggle")
        self.act("ENVIAR CÓDIGO")
        code = ""
        deadline = time.time() + STEP_WAIT
        while not code and time.time() < deadline:
            code = self.control("GET", "lastCode").get("code", "")
            time.sleep(0.3)
        self.check(bool(code), "the stand-in sent a one-time code")
        self.type_into("Código de autenticação 1", code)
        self.act("AUTENTICAR")
        self.type_into("PIN", "1234")
        self.type_into("Confirme o PIN", "1234")
        self.act("AUTORIZAR APP")
        self.check(find("Olá", starts=True) is not None, "the login greets the user")
        self.type_into("PIN", "1234")
        self.act("ACEDER")
        # The first sign-in runs the sync pass; its overlay goes, then the shell's tabs show.
        self.check(find("PESSOAIS", action="Press", wait=90) is not None, "the shell shows its tabs")
        self.wait_gone("A sincronizar...", wait=120)
        self.shot("shell")

    # The side menu's document management: every offered document imported.
    def import_documents(self):
        self.act("Menu")
        self.shot("side menu")
        self.act("Gestão de documentos")
        self.shot("hub")
        log("hub shows:", names_shown())
        # A synchronisation whose first call fails says so.
        self.fault("*", status=500, times=1)
        since = time.time()
        self.act("SINCRONIZAR")
        self.alerted(since, "synchronisation refused by the backend")
        self.clear_faults()
        self.wait_gone("A sincronizar...", wait=60)
        self.act("IMPORTAR DOCUMENTOS")
        time.sleep(3)
        log("import list shows:", names_shown())
        self.act("Selecionar todos", action="Toggle") if find("Selecionar todos", action="Toggle", wait=5) else self.act(
            "Selecionar todos")
        self.shot("import ticked")
        since = time.time()
        self.act("IMPORTAR TODOS")
        self.told("Documento(s) importado(s) com sucesso", since, "import")
        log("after import:", names_shown())
        # The documents shared with the user: a rejection refused at its second call is told.
        self.wait_gone("Documento(s) importado(s) com sucesso")
        self.act("PARTILHA DE DOCUMENTOS")
        self.act("Selecionar todos")
        self.fault("rejectDocumentShare", status=409, after=1, times=1)
        since = time.time()
        self.act("REJEITAR TODOS")
        self.told("Documento(s) não rejeitados", since, "rejection refused by the backend")
        self.clear_faults()
        # Back from the hub: the side menu is found open again, and alone is read there.
        self.key("Escape")
        time.sleep(1)
        self.shot("back from hub")
        self.check(find("Gestão de documentos", action="Press", wait=5) is not None, "the side menu shows again")
        self.check(find("PESSOAIS", wait=1) is None, "the tabs under the side menu are not read as showing")
        self.key("Escape")
        time.sleep(1)
        self.check(find("Gestão de documentos", wait=1) is None, "Escape closes the side menu")

    def close_options(self):
        self.key("Escape")
        if not self.check(self.wait_gone("PDF", wait=5), "Escape closes the options"):
            self.act("Fechar")

    # From the Personal tab, with no mouse: a document's card, its options, its PDF; then a tick and
    # a share by NIF up to the Confirm PIN.
    def personal_tab(self):
        self.act("PESSOAIS")
        row = wait_for(lambda node: {"Press", "Toggle"} <= actions_of(node).keys(), STEP_WAIT)
        if not self.check(row is not None, "the Personal tab lists a document row with Press and Toggle"):
            log("shown:", names_shown())
            return
        title = row.name
        log("document row:", title)
        press(row)
        self.check(find("Opções", action="Press") is not None, "Press on the row opens its card")
        self.shot("card")
        self.act("Opções")
        self.check(find("PDF", action="Press") is not None, "the card's options show")
        self.shot("options")
        self.close_options()
        # The update of one document: nothing newer (yellow), then a refused check (red).
        self.act("Opções")
        since = time.time()
        self.act("Atualizar")
        self.alerted(since, "update with nothing newer")
        self.wait_gone("Este documento já se encontra na versão mais recente", wait=10)
        self.fault("*", status=500, times=1)
        self.act("Opções")
        since = time.time()
        self.act("Atualizar")
        self.alerted(since, "update refused by the backend")
        self.clear_faults()
        self.act("Opções")
        self.act("PDF")
        time.sleep(2)
        self.shot("pdf")
        self.check(find("Voltar", action="Press", wait=10) is not None or find("Fechar", action="Press", wait=1) is not None,
                   "the PDF viewer shows")
        self.key("Escape")
        time.sleep(0.5)
        self.close_options()
        # Back on the list: the card's back step.
        self.key("Escape")
        time.sleep(1)
        row = find(title, action="Toggle")
        if not self.check(row is not None, "back on the list, the row is there again"):
            log("shown:", names_shown())
            return
        press(row, "Toggle")
        time.sleep(0.5)
        self.check(row.getState().contains(pyatspi.STATE_CHECKED), "Toggle ticks the row")
        self.shot("ticked")
        # The bar of the ticked documents takes the tab bar's place.
        self.act("PARTILHAR")
        self.shot("share sheet")
        self.act("Adicionar utilizador")
        self.type_into("NIF", "198765436")
        self.shot("nif typed")
        self.act("PARTILHAR (1)")
        self.shot("confirmation")
        # Under the dialog nothing is read as showing: the bar's own "PARTILHAR" is not offered.
        offered = [node for node in walk(program()) if named("PARTILHAR", action="Press")(node)]
        self.check(len(offered) == 1 and in_dialog(offered[0], "Confirmação"),
                   "under the confirmation only its own 'PARTILHAR' is offered (%d offered)" % len(offered))
        self.act_in("Confirmação", "PARTILHAR")
        self.act_in("Atenção", "PERMITIR")
        self.shot("confirm pin")
        self.check(find("Confirmar PIN", starts=True) is not None or find("PIN", action="SetFocus") is not None,
                   "the share reaches the Confirm PIN")
        self.type_into("PIN", "1234")
        since = time.time()
        self.act("AVANÇAR")
        self.check(find("Fechar", action="Press", wait=STEP_WAIT) is not None, "the share's results show")
        self.shot("share results")
        self.act("Fechar")
        self.delete_refused(title)
        self.share_refused(title)

    # A removal that the database refuses (held by another writer past its wait) is told, and the
    # document stays.
    def delete_refused(self, title):
        self.wait_gone("Partilha bem sucedida", wait=5)
        row = find(title, action="Press")
        if not self.check(row is not None, "the row is there for its removal"):
            log("shown:", names_shown())
            return
        press(row)
        self.act("Opções")
        self.act("Eliminar")
        database = os.path.join(os.environ["HOME"], ".local", "share", "tidewatch", "tidewatch18.db")
        holder = sqlite3.connect(database, timeout=5, isolation_level=None)
        holder.execute("BEGIN EXCLUSIVE")
        try:
            since = time.time()
            self.act_in("Confirmação", "REMOVER")
            self.told("Documento(s) não removido(s)", since, "removal refused by the database")
        finally:
            holder.execute("ROLLBACK")
            holder.close()
        self.close_options()
        self.key("Escape")
        time.sleep(1)
        self.check(find(title, action="Toggle") is not None, "the document refused its removal is still listed")

    # A share that the backend refuses is told in the results, in red.
    def share_refused(self, title):
        row = find(title, action="Toggle")
        if not self.check(row is not None, "the row is there for a second share"):
            log("shown:", names_shown())
            return
        if not row.getState().contains(pyatspi.STATE_CHECKED):
            press(row, "Toggle")
            time.sleep(0.5)
        self.act("PARTILHAR")
        self.act("Adicionar utilizador")
        self.type_into("NIF", "123456789")
        self.act("PARTILHAR (", starts=True)
        self.act_in("Confirmação", "PARTILHAR")
        if top_dialog("Atenção", wait=3) is not None:
            self.act_in("Atenção", "PERMITIR")
        self.type_into("PIN", "1234")
        self.fault("createDocumentShare", status=500)
        since = time.time()
        self.act("AVANÇAR")
        self.told("Tentativa de partilha falhada", since, "share refused by the backend")
        self.clear_faults()
        self.act("Fechar")


def drive(events_file, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    run = Run(events_file, out_dir)
    deadline = time.time() + 60
    while program() is None and time.time() < deadline:
        time.sleep(0.5)
    if not run.check(program() is not None, "the program is on the accessibility bus"):
        return 1
    try:
        run.register_and_login()
        run.import_documents()
        run.personal_tab()
    except SystemExit:
        pass
    log("failures:", len(run.failures))
    for failure in run.failures:
        log("  ", failure)
    return 1 if run.failures else 0


if __name__ == "__main__":
    if len(sys.argv) >= 3 and sys.argv[1] == "listen":
        listen(sys.argv[2])
    elif len(sys.argv) >= 4 and sys.argv[1] == "drive":
        sys.exit(drive(sys.argv[2], sys.argv[3]))
    else:
        print(__doc__ or "a11y_smoke.py listen FILE | drive FILE OUT_DIR", file=sys.stderr)
        sys.exit(2)
