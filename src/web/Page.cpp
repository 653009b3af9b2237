#include "web/Page.h"

namespace manad::web {

// The pages carry no script or style of their own (the content security policy allows only the
// service's files), and no text from a request: nothing a visitor sends is ever echoed back.
const char* const kLoginPage = R"(<!DOCTYPE html>
<html lang="pt-BR">
<head>
<meta charset="utf-8">
<title>Gerador de Arquivos - SRP</title>
<link rel="stylesheet" href="/estilo.css">
</head>
<body>
<header><h1>Gerador de Arquivos - Secretaria da Receita Previdenciária</h1></header>
<main>
<form class="entrada" method="post" action="/entrar">
<h2>Entrar</h2>
<p><label for="usuario">Usuário:</label> <input id="usuario" name="usuario" autocomplete="username" required autofocus></p>
<p><label for="senha">Senha:</label> <input id="senha" name="senha" type="password" autocomplete="current-password" required></p>
<p><button type="submit">Entrar</button></p>
</form>
</main>
</body>
</html>
)";

const char* const kAppPage = R"(<!DOCTYPE html>
<html lang="pt-BR">
<head>
<meta charset="utf-8">
<title>Gerador de Arquivos - SRP</title>
<link rel="stylesheet" href="/estilo.css">
<script src="/pagina.js" defer></script>
</head>
<body>
<header><h1>Gerador de Arquivos - Secretaria da Receita Previdenciária</h1>
<p class="usuario">Usuário: <span id="usuario"></span> <button id="sair" type="button">Sair</button></p></header>
<main>
<section aria-labelledby="titulo-validar">
<h2 id="titulo-validar">Validar Arquivo</h2>
<p><label for="arquivo">Arquivo MANAD:</label> <input id="arquivo" type="file" accept=".txt,.TXT,text/plain">
<button id="validar" type="button">Validar Arquivo</button></p>
<div id="resultado" role="status" aria-live="polite"></div>
<table id="ocorrencias" hidden>
<caption>Ocorrências da validação</caption>
<thead><tr><th scope="col">Gravidade</th><th scope="col">Linha</th><th scope="col">Registro</th><th scope="col">Campo</th><th scope="col">Mensagem</th><th scope="col">Solução</th></tr></thead>
<tbody></tbody>
</table>
</section>
</main>
</body>
</html>
)";

const char* const kScript = R"(// The page's behaviour: every request that changes something carries the session's CSRF token.
"use strict";
let csrf = "";

async function session() {
  const answer = await fetch("/api/sessao", {credentials: "same-origin"});
  if (answer.status === 401) { location.href = "/"; return; }
  const s = await answer.json();
  csrf = s.csrf;
  document.getElementById("usuario").textContent = s.usuario;
}

function cell(row, text) {
  const td = document.createElement("td");
  td.textContent = text;
  row.appendChild(td);
}

async function validate() {
  const input = document.getElementById("arquivo");
  const status = document.getElementById("resultado");
  const table = document.getElementById("ocorrencias");
  if (!input.files.length) { status.textContent = "Escolha o arquivo MANAD a validar."; return; }
  status.textContent = "Validando o arquivo...";
  table.hidden = true;
  const answer = await fetch("/api/validar", {
    method: "POST", credentials: "same-origin",
    headers: {"X-CSRF-Token": csrf, "Content-Type": "application/octet-stream"},
    body: input.files[0]});
  if (answer.status === 413) { status.textContent = "O arquivo é grande demais para ser enviado."; return; }
  if (!answer.ok) { status.textContent = "A validação falhou (" + answer.status + ")."; return; }
  const r = await answer.json();
  status.textContent = r.layout + ": " + r.lines + " linha(s), " + r.errors + " erro(s), " + r.warnings + " aviso(s).";
  const body = table.querySelector("tbody");
  body.replaceChildren();
  for (const f of r.findings) {
    const row = document.createElement("tr");
    cell(row, f.severity === "error" ? "Erro" : "Aviso");
    cell(row, f.line);
    cell(row, f.register);
    cell(row, f.field || "");
    cell(row, f.message);
    cell(row, f.solution);
    body.appendChild(row);
  }
  table.hidden = r.findings.length === 0;
}

async function logout() {
  await fetch("/sair", {method: "POST", credentials: "same-origin", headers: {"X-CSRF-Token": csrf}});
  location.href = "/";
}

document.addEventListener("DOMContentLoaded", () => {
  document.getElementById("validar").addEventListener("click", validate);
  document.getElementById("sair").addEventListener("click", logout);
  session();
});
)";

const char* const kStyle = R"(body { font-family: Tahoma, Verdana, sans-serif; font-size: 10pt; margin: 0; background: #ece9d8; }
header { background: linear-gradient(to right, #162e68, #5c84c8); color: white; padding: 8px 16px; }
header h1 { font-size: 12pt; margin: 0; }
.usuario { margin: 4px 0 0; }
main { padding: 16px; }
section, form.entrada { background: white; border: 1px solid #8a8a8a; padding: 12px 16px; max-width: 72em; }
h2 { font-size: 11pt; color: #1c3f94; margin-top: 0; }
label { display: inline-block; min-width: 7em; }
table { border-collapse: collapse; margin-top: 12px; }
th, td { border: 1px solid #b0b0b0; padding: 2px 6px; text-align: left; vertical-align: top; }
:focus { outline: 2px solid #1c3f94; }
)";

}  // namespace manad::web
