#!/usr/bin/python3
"""The web page in a real browser: Debian's Chromium, headless, driven through ChromeDriver's
W3C WebDriver protocol (plain JSON over HTTP, so nothing beyond Python's own library).

A user logs in, finds the entity through the search, runs option 0 for March on a demo
installation, watches the status rows arrive, and downloads the MANAD file, which must be the
one `manad gerar` writes with the same inputs, byte for byte. On the way: every control the
page shows has an accessible name.

Usage: web_page.py --manad PATH --gendb PATH --work FOLDER
"""

import argparse
import json
import os
import shutil
import socket
import subprocess
import sys
import time
import urllib.error
import urllib.request

PASSWORD = "uma senha bem longa"
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_until(what, probe, timeout=60.0, every=0.1):
    """The first true value of probe(), or a failure naming what was awaited."""
    end = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(every)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Browser:
    """One WebDriver session: the few commands a user's actions need."""

    def __init__(self, driver_port, download_folder, profile_folder):
        self.base = f"http://127.0.0.1:{driver_port}"
        wait_until("chromedriver", self._ready, timeout=30)
        capabilities = {
            "browserName": "chrome",
            "goog:chromeOptions": {
                "binary": CHROMIUM,
                # Root (the CI's user) cannot use Chromium's sandbox; the page is our own.
                "args": ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                         "--lang=pt-BR", "--window-size=1100,900", f"--user-data-dir={profile_folder}"],
                "prefs": {"download.default_directory": download_folder,
                          "download.prompt_for_download": False},
            },
        }
        self.session = self._call("POST", "/session", {"capabilities": {"alwaysMatch": capabilities}})["sessionId"]

    def _ready(self):
        try:
            return self._call("GET", "/status")["ready"]
        except (OSError, Failure):
            return False

    def _call(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=120) as answer:
                return json.load(answer)["value"]
        except urllib.error.HTTPError as e:
            raise Failure(f"{method} {path}: {e.read().decode(errors='replace')}")

    def _session(self, method, path, body=None):
        return self._call(method, f"/session/{self.session}{path}", body)

    def go(self, url):
        self._session("POST", "/url", {"url": url})

    def element(self, css):
        found = self._session("POST", "/element", {"using": "css selector", "value": css})
        return next(iter(found.values()))

    def click(self, css):
        self._session("POST", f"/element/{self.element(css)}/click", {})

    def type(self, css, text):
        """Types into the field as a user does (after emptying it); "\ue004" is Tab, "\ue007" Enter."""
        element = self.element(css)
        self._session("POST", f"/element/{element}/clear", {})
        self._session("POST", f"/element/{element}/value", {"text": text})

    def keys(self, css, text):
        self._session("POST", f"/element/{self.element(css)}/value", {"text": text})

    def script(self, body, *args):
        return self._session("POST", "/execute/sync", {"script": body, "args": list(args)})

    def text(self, css):
        return self.script("return document.querySelector(arguments[0]).textContent", css)

    def quit(self):
        try:
            self._session("DELETE", "")
        except (OSError, Failure):
            pass


# Every control the page shows has a name a screen reader can say: its label, its
# aria-label or its text.
UNNAMED_CONTROLS = """
const unnamed = [];
for (const c of document.querySelectorAll("input, select, button, progress, a[href]")) {
  if (c.closest("[hidden]") || c.closest("dialog:not([open])")) continue;
  const label = (c.labels && c.labels.length) ? c.labels[0].textContent.trim() : "";
  if (!label && !c.getAttribute("aria-label") && !c.textContent.trim()) unnamed.push(c.outerHTML);
}
return unnamed;
"""


def run(command, allowed=(0,), **kwargs):
    result = subprocess.run(command, capture_output=True, text=True, **kwargs)
    check(result.returncode in allowed,
          f"{' '.join(command)} gave {result.returncode}:\n{result.stdout}{result.stderr}")
    return result


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--manad", required=True)
    parser.add_argument("--gendb", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()

    for program in (CHROMIUM, CHROMEDRIVER):
        check(os.access(program, os.X_OK), f"{program} is missing: scripts/setup installs it")

    work = os.path.abspath(args.work)
    shutil.rmtree(work, ignore_errors=True)
    installation = os.path.join(work, "instalacao")
    downloads = os.path.join(work, "downloads")
    os.makedirs(installation)
    os.makedirs(downloads)
    run([args.gendb, "--year", "2023", "--scale", "demo", "--replace", "--folder", installation])
    run([args.manad, "usuario", "-c", installation, "adicionar", "maria"], input=PASSWORD + "\n")

    service = subprocess.Popen([args.manad, "servir", "-c", installation, "--porta", "0"],
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    driver_port = free_port()
    driver = subprocess.Popen([CHROMEDRIVER, f"--port={driver_port}"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    browser = None
    try:
        started = service.stdout.readline()
        check(started.startswith("Atendendo em http://127.0.0.1:"), f"manad servir said: {started}")
        page = started.split()[2]
        browser = Browser(driver_port, downloads, os.path.join(work, "perfil"))

        browser.go(page)
        browser.type("#usuario", "maria")
        browser.type("#senha", PASSWORD)
        browser.click("button[type=submit]")
        wait_until("the form", lambda: browser.script("return document.querySelectorAll('#opcoes input').length"))
        check(browser.text("#usuario") == "maria", "the page does not name its user")

        # A code that no entity has opens the search, as the window's field does.
        browser.type("#empresa", "77\ue004")
        wait_until("the entity search", lambda: browser.script("return document.getElementById('pesquisa').open"))
        unnamed = browser.script(UNNAMED_CONTROLS)
        check(not unnamed, f"controls without a name: {unnamed}")
        browser.type("#filtro", "prefeitura\ue007")
        wait_until("the entity's name", lambda: browser.text("#nome"))
        check(browser.script("return document.getElementById('empresa').value") == "1", "the search took another code")
        check(browser.text("#nome") == "PREFEITURA MUNICIPAL DE SÃO JOÃO DO ITAPEMA", browser.text("#nome"))
        check(browser.script("return document.activeElement.id") == "empresa", "focus did not return to the field")

        browser.type("#ibge", "3550308")
        browser.click('#referencia option[value="03"]')
        browser.click("#gerar")

        # The status rows as the page shows them while the run goes, until the downloads appear.
        seen = []

        def finished():
            state = browser.script(
                "return [document.querySelectorAll('#registros tbody tr').length,"
                " document.getElementById('situacao').textContent,"
                " !document.getElementById('baixar').hidden]")
            if not seen or seen[-1][:2] != state[:2]:
                seen.append(state)
            return state[2]

        wait_until("the end of the run", finished, timeout=600)
        rows = browser.script(
            "return [...document.querySelectorAll('#registros tbody tr')].map(r => r.innerText)")
        check(any("L050 - Empenho de Despesas" in r and "Gerado" in r for r in rows), f"status rows: {rows}")
        check(all(count <= len(rows) for count, _, _ in seen), f"rows went back: {seen}")
        check("Arquivos Gerados Com Sucesso!" in seen[-1][1], f"closing message: {seen[-1][1]}")
        check(not browser.script(UNNAMED_CONTROLS), "a control of the finished page has no name")

        browser.click("#baixar-manad")
        downloaded = os.path.join(downloads, "MANAD-2023-03.txt")
        wait_until("the download", lambda: os.path.exists(downloaded) and not any(
            name.endswith(".crdownload") for name in os.listdir(downloads)))
    finally:
        if browser:
            browser.quit()
        driver.terminate()
        service.terminate()
        ended = service.wait(timeout=120)
        driver.wait(timeout=60)
    # SIGTERM ends the service as Ctrl-C does: cleanly, or a sanitizer said why not.
    check(ended == 0, f"manad servir ended with {ended}:\n{service.stdout.read()}")

    by_command = os.path.join(work, "pelo-comando.txt")
    run([args.manad, "gerar", "-c", installation, "-o", "0", "-r", "03", "-i", "3550308", "-e", "1",
         "-s", by_command], allowed=(0, 1))
    with open(downloaded, "rb") as a, open(by_command, "rb") as b:
        check(a.read() == b.read(), "the downloaded file differs from the command's")
    print(f"ok: {len(rows)} status rows, {len(seen)} states seen while the run went")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        sys.exit(1)
