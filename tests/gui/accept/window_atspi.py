#!/usr/bin/python3
"""The main window read through the accessibility tree, as a screen reader reads it.

Not part of ctest: it needs a desktop session with its AT-SPI bus (Xvfb, D-Bus, at-spi2-core,
python3-pyatspi) and the atspi_drive library of the team's gui-accept tools, whose folder
GUI_ACCEPT names. Run it through that folder's run-under-atspi.sh:

    GUI_ACCEPT=/path/to/gui-accept $GUI_ACCEPT/run-under-atspi.sh /usr/bin/python3 \
        tests/gui/accept/window_atspi.py build/debug/src/app/manad-janela DEMO_FOLDER

DEMO_FOLDER is a demo installation of 2013 (manad-gendb --scale demo). Exit status 0 when every
check holds.
"""
import os
import sys
import time

sys.path.insert(0, os.environ.get("GUI_ACCEPT", "."))
import atspi_drive as ui  # noqa: E402

program, folder = sys.argv[1], sys.argv[2]
failures = []


def check(what, ok):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


proc, app = ui.launch([program, "--config", folder, "SRP", "SUPERVISOR"])
try:
    win = ui.find(app, "frame")
    panels = ui.status_texts(win)
    check("status bar reads what it shows: %s" % panels,
          panels[0] == "2013" and panels[-1] == "Usuário: SUPERVISOR")
    ui.click(win, "Gerar MANAD")
    ui.set_text(win, "Código", text="3")
    ui.set_text(win, "Código IBGE", text="3550308")
    ui.set_text(win, "Arquivo", text=os.path.join(folder, "atspi.txt"))
    for option in ui.find_all(win, "radio button"):
        if "COFIS" in option.name:
            ui.do_action(option, "Toggle")
    ui.click(win, "Gerar Arquivos")
    box = ui.find(app, pred=lambda a: a.getRoleName() in ("alert", "dialog"), showing=True, timeout=60)
    texts = [label.name for label in ui.find_all(box, "label")]
    check("closing box: %s" % texts, any("Com Erro" in t for t in texts))
    ui.click(box, "OK")
    time.sleep(0.5)

    named = {label.description: label.name for label in ui.find_all(win, "label") if label.description}
    check("entity name read as shown: %r" % named.get("Nome da entidade"),
          named.get("Nome da entidade", "").startswith("FUNDO"))
    for gauge in ui.find_all(win, "progress bar"):
        actions = []
        try:
            action = gauge.queryAction()
            actions = [action.getName(i) for i in range(action.nActions)]
        except NotImplementedError:
            pass
        text = gauge.queryText().getText(0, -1)
        check("gauge %s: text %r, no actions %s" % (gauge.name, text, actions), text.endswith("%") and not actions)
    tree = ui.find(win, "tree", "Arquivos gerados")
    states = {}
    for cell in ui.find_all(tree, "table cell"):
        if cell.description:
            states[cell.name[:4]] = cell.description
    check("row 0050 tells its errors: %r" % states.get("0050"), states.get("0050") == "Dados incorretos no arquivo")
    check("row 0000 tells its success: %r" % states.get("0000"), states.get("0000") == "Gerado com Sucesso")
finally:
    proc.terminate()
sys.exit(1 if failures else 0)
