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
<section aria-labelledby="titulo-gerar">
<h2 id="titulo-gerar">Gerar Arquivo MANAD</h2>
<form id="formulario">
<p><label for="referencia">Referência:</label> <select id="referencia" name="referencia"></select></p>
<p><label for="ibge">Código IBGE:</label> <input id="ibge" name="ibge" inputmode="numeric" maxlength="7" size="9"></p>
<p><label for="empresa">Entidade:</label> <input id="empresa" name="empresa" inputmode="numeric" size="11">
<button id="pesquisar" type="button" aria-haspopup="dialog" aria-label="Pesquisar entidade" title="Pesquisar entidade">...</button>
<span id="nome" class="nome" aria-live="polite"></span></p>
<fieldset id="opcoes"><legend>Arquivo</legend></fieldset>
<p><button id="gerar" type="submit">Gerar Arquivos</button> <button id="cancelar" type="button" disabled>Cancelar</button></p>
</form>
<p><label for="total">Geral:</label> <progress id="total" max="1" value="0"></progress>
<label for="parte">Registro:</label> <progress id="parte" max="1" value="0"></progress></p>
<div id="situacao" role="status" aria-live="polite"></div>
<ul id="avisos" class="avisos" aria-live="polite" aria-label="Avisos"></ul>
<table id="registros" hidden>
<caption>Registros gerados</caption>
<thead><tr><th scope="col">Situação</th><th scope="col">Registro</th><th scope="col">Linhas</th><th scope="col">Data</th><th scope="col">Erros</th><th scope="col">Observação</th></tr></thead>
<tbody></tbody>
</table>
<p id="baixar" hidden><button id="visualizar" type="button" aria-controls="erros">Visualizar Erros</button>
<a id="baixar-manad" href="#" download>Baixar o arquivo MANAD</a>
<a id="baixar-erros" href="#" download>Baixar o arquivo de inconsistências</a>
<a id="baixar-relatorio" href="#" download>Baixar o relatório de inconsistências (PDF)</a></p>
<div id="erros" hidden>
<h3 id="titulo-erros">Relação de Erros da Exportação</h3>
<pre id="erros-texto" tabindex="0" aria-labelledby="titulo-erros"></pre>
</div>
</section>
<section aria-labelledby="titulo-validar">
<h2 id="titulo-validar">Validar Arquivo</h2>
<p><label for="arquivo">Arquivo MANAD:</label> <input id="arquivo" type="file" accept=".txt,.TXT,text/plain">
<button id="validar" type="button">Validar Arquivo</button>
<button id="validar-pdf" type="button" hidden>Baixar o relatório (PDF)</button></p>
<div id="resultado" role="status" aria-live="polite"></div>
<table id="ocorrencias" hidden>
<caption>Ocorrências da validação</caption>
<thead><tr><th scope="col">Gravidade</th><th scope="col">Linha</th><th scope="col">Registro</th><th scope="col">Campo</th><th scope="col">Mensagem</th><th scope="col">Solução</th></tr></thead>
<tbody></tbody>
</table>
</section>
<dialog id="pesquisa" aria-labelledby="titulo-pesquisa">
<h2 id="titulo-pesquisa">Pesquisa de Empresas</h2>
<p><label for="filtro">Procurar:</label> <input id="filtro" type="search" autocomplete="off"></p>
<p><select id="empresas" size="12" aria-label="Empresas"></select></p>
<p><button id="pesquisa-ok" type="button">Ok</button> <button id="pesquisa-cancela" type="button">Cancela</button></p>
</dialog>
</main>
</body>
</html>
)";

const char* const kScript =
    R"(// The page's behaviour: every request that changes something carries the session's CSRF token.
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

let validationSummary = "";

async function validate() {
  const input = document.getElementById("arquivo");
  const status = document.getElementById("resultado");
  const table = document.getElementById("ocorrencias");
  if (!input.files.length) { status.textContent = "Escolha o arquivo MANAD a validar."; return; }
  status.textContent = "Validando o arquivo...";
  table.hidden = true;
  document.getElementById("validar-pdf").hidden = true;
  const answer = await fetch("/api/validar", {
    method: "POST", credentials: "same-origin",
    headers: {"X-CSRF-Token": csrf, "Content-Type": "application/octet-stream"},
    body: input.files[0]});
  if (answer.status === 413) { status.textContent = "O arquivo é grande demais para ser enviado."; return; }
  if (!answer.ok) { status.textContent = "A validação falhou (" + answer.status + ")."; return; }
  const r = await answer.json();
  validationSummary = r.layout + ": " + r.lines + " linha(s), " + r.errors + " erro(s), " + r.warnings + " aviso(s).";
  status.textContent = validationSummary;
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
  document.getElementById("validar-pdf").hidden = false;
}

// The validator's reports in PDF: the file goes up again (the service keeps no upload) and
// comes back as the report, saved under the file's own name.
async function validationPdf() {
  const input = document.getElementById("arquivo");
  const status = document.getElementById("resultado");
  if (!input.files.length) { status.textContent = "Escolha o arquivo MANAD a validar."; return; }
  const file = input.files[0];
  status.textContent = validationSummary + " Gerando o relatório PDF...";
  const answer = await fetch("/api/validar/pdf", {
    method: "POST", credentials: "same-origin",
    headers: {"X-CSRF-Token": csrf, "Content-Type": "application/octet-stream",
              "X-Nome-Arquivo": encodeURIComponent(file.name)},
    body: file});
  if (answer.status === 413) { status.textContent = "O arquivo é grande demais para ser enviado."; return; }
  if (!answer.ok) {
    const r = await answer.json().catch(() => ({}));
    status.textContent = validationSummary + " " + (r.erro || "Não foi possível gerar o relatório PDF (" + answer.status + ").");
    return;
  }
  const link = document.createElement("a");
  link.href = URL.createObjectURL(await answer.blob());
  link.download = file.name.replace(/\.[^.]*$/, "") + ".validacao.pdf";
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  status.textContent = validationSummary + " Relatório PDF gerado: " + link.download + ".";
}

// The status list as the window shows it: an image per state, told in words too.
const states = ["Nenhum registro encontrado", "Gerado", "Em andamento", "Com erros"];
let runId = "";
let lastRows = -1;

function option(select, value, text) {
  const o = document.createElement("option");
  o.value = value;
  o.textContent = text;
  select.appendChild(o);
  return o;
}

async function remembered() {
  const p = await (await fetch("/api/parametros", {credentials: "same-origin"})).json();
  const select = document.getElementById("referencia");
  p.referencias.forEach((row, i) => {
    const code = i === 0 ? "00" : i === 1 ? "--" : String(i - 1).padStart(2, "0");
    const o = option(select, code, row);
    if (i === 1) o.disabled = true;
    if (row === p.referencia) o.selected = true;
  });
  document.getElementById("ibge").value = p.ibge;
  document.getElementById("empresa").value = p.empresa;
  document.getElementById("nome").textContent = p.nome;
  const set = document.getElementById("opcoes");
  p.opcoes.forEach((text, i) => {
    const label = document.createElement("label");
    const radio = document.createElement("input");
    radio.type = "radio";
    radio.name = "opcao";
    radio.value = String(i);
    radio.checked = i === 0;
    label.appendChild(radio);
    label.appendChild(document.createTextNode(text));
    set.appendChild(label);
  });
}

// The entity search as the window's: a code not found opens it; the list comes by name.
let entities = null;
let shown = [];

function folded(text) {
  return text.normalize("NFD").replace(/[\u0300-\u036f]/g, "").toLowerCase();
}

function listEntities(filter) {
  const list = document.getElementById("empresas");
  const wanted = folded(filter.trim());
  shown = entities.filter(e => !wanted || folded(e.nome).includes(wanted) || e.empresa.startsWith(wanted));
  list.replaceChildren();
  for (const e of shown) option(list, e.empresa, e.empresa + " - " + e.nome);
  if (shown.length) list.selectedIndex = 0;
}

async function openSearch() {
  const status = document.getElementById("situacao");
  if (!entities) {
    const answer = await fetch("/api/empresas", {credentials: "same-origin"});
    const r = await answer.json();
    if (!answer.ok) { status.textContent = r.erro; return; }
    entities = r.empresas;
  }
  document.getElementById("filtro").value = "";
  listEntities("");
  document.getElementById("pesquisa").showModal();
  document.getElementById("empresas").focus();
}

function closeSearch(choose) {
  const list = document.getElementById("empresas");
  if (choose && list.selectedIndex >= 0) {
    const e = shown[list.selectedIndex];
    document.getElementById("empresa").value = e.empresa;
    document.getElementById("nome").textContent = e.nome;
  }
  document.getElementById("pesquisa").close();
  document.getElementById("empresa").focus();
}

async function lookUpEntity() {
  const code = document.getElementById("empresa").value.trim();
  const name = document.getElementById("nome");
  name.textContent = "";
  if (!code) return;
  if (/^[0-9]{1,18}$/.test(code)) {
    const answer = await fetch("/api/empresas/" + code, {credentials: "same-origin"});
    const r = await answer.json();
    if (answer.ok) { name.textContent = r.nome; return; }
    if (answer.status !== 404) { document.getElementById("situacao").textContent = r.erro; return; }
  }
  openSearch();
}

function showRun(r) {
  document.getElementById("total").max = Math.max(r.total.maximo, 1);
  document.getElementById("total").value = r.total.posicao;
  document.getElementById("parte").max = Math.max(r.registro.maximo, 1);
  document.getElementById("parte").value = r.registro.posicao;
  const table = document.getElementById("registros");
  const body = table.querySelector("tbody");
  body.replaceChildren();
  for (const l of r.linhas) {
    const row = document.createElement("tr");
    const state = document.createElement("td");
    state.className = "estado estado" + l.imagem;
    state.textContent = states[l.imagem] || "";
    row.appendChild(state);
    cell(row, l.descricao);
    cell(row, l.linhas);
    cell(row, l.data);
    cell(row, l.erros);
    cell(row, l.situacao);
    body.appendChild(row);
  }
  table.hidden = r.linhas.length === 0;
  const notices = document.getElementById("avisos");
  if (notices.children.length !== r.avisos.length) {
    notices.replaceChildren();
    for (const text of r.avisos) {
      const item = document.createElement("li");
      item.textContent = text;
      notices.appendChild(item);
    }
  }
  const status = document.getElementById("situacao");
  if (r.andamento) {
    if (r.linhas.length !== lastRows) {
      status.textContent = r.linhas.length ? "Gerando: " + r.linhas[r.linhas.length - 1].descricao
                                           : "Gerando o arquivo...";
    }
    lastRows = r.linhas.length;
    return;
  }
  let text = r.fim ? r.fim.titulo + ": " + r.fim.mensagem : "";
  if (r.validacao && (r.validacao.erros || r.validacao.avisos)) {
    text += " Validação do arquivo: " + r.validacao.erros + " erro(s), " + r.validacao.avisos + " aviso(s).";
  }
  status.textContent = text;
  const links = document.getElementById("baixar");
  const manad = document.getElementById("baixar-manad");
  const log = document.getElementById("baixar-erros");
  const report = document.getElementById("baixar-relatorio");
  manad.hidden = !r.arquivos.includes("manad");
  manad.href = "/api/execucoes/" + r.id + "/manad";
  log.hidden = !r.arquivos.includes("erros");
  log.href = "/api/execucoes/" + r.id + "/erros";
  report.hidden = !r.arquivos.includes("relatorio");
  report.href = "/api/execucoes/" + r.id + "/relatorio";
  document.getElementById("visualizar").hidden = log.hidden;
  links.hidden = manad.hidden && log.hidden && report.hidden;
  document.getElementById("gerar").disabled = false;
  document.getElementById("cancelar").disabled = true;
  if (r.fim && r.fim.campo) document.getElementById(r.fim.campo).focus();
}

// "Visualizar Erros", as in the window: the run's log on the page, the report in PDF beside it.
async function showLog() {
  const box = document.getElementById("erros");
  const text = document.getElementById("erros-texto");
  const answer = await fetch(document.getElementById("baixar-erros").href, {credentials: "same-origin"});
  text.textContent = answer.ok ? await answer.text() : "Não foi possível ler o arquivo de inconsistências.";
  box.hidden = false;
  text.focus();
}

async function follow() {
  const answer = await fetch("/api/execucoes/" + runId, {credentials: "same-origin"});
  if (!answer.ok) { document.getElementById("situacao").textContent = "A execução não foi encontrada."; return; }
  const r = await answer.json();
  showRun(r);
  if (r.andamento) setTimeout(follow, 500);
}

async function generate(event) {
  event.preventDefault();
  const form = new URLSearchParams(new FormData(document.getElementById("formulario")));
  form.set("nome", document.getElementById("nome").textContent);
  const status = document.getElementById("situacao");
  const answer = await fetch("/api/gerar", {
    method: "POST", credentials: "same-origin",
    headers: {"X-CSRF-Token": csrf, "Content-Type": "application/x-www-form-urlencoded"},
    body: form});
  const r = await answer.json();
  if (!answer.ok) { status.textContent = r.erro; return; }
  runId = r.id;
  lastRows = -1;
  document.getElementById("avisos").replaceChildren();
  document.getElementById("baixar").hidden = true;
  document.getElementById("erros").hidden = true;
  document.getElementById("gerar").disabled = true;
  document.getElementById("cancelar").disabled = false;
  status.textContent = "Gerando o arquivo...";
  follow();
}

async function cancelRun() {
  if (!runId) return;
  await fetch("/api/execucoes/" + runId + "/cancelar",
              {method: "POST", credentials: "same-origin", headers: {"X-CSRF-Token": csrf}});
}

async function logout() {
  await fetch("/sair", {method: "POST", credentials: "same-origin", headers: {"X-CSRF-Token": csrf}});
  location.href = "/";
}

document.addEventListener("DOMContentLoaded", () => {
  document.getElementById("validar").addEventListener("click", validate);
  document.getElementById("validar-pdf").addEventListener("click", validationPdf);
  document.getElementById("visualizar").addEventListener("click", showLog);
  document.getElementById("sair").addEventListener("click", logout);
  document.getElementById("formulario").addEventListener("submit", generate);
  document.getElementById("cancelar").addEventListener("click", cancelRun);
  document.getElementById("empresa").addEventListener("change", lookUpEntity);
  document.getElementById("pesquisar").addEventListener("click", openSearch);
  const filter = document.getElementById("filtro");
  filter.addEventListener("input", e => listEntities(e.target.value));
  filter.addEventListener("keydown", e => {
    if (e.key === "Enter") { e.preventDefault(); closeSearch(true); }
    if (e.key === "ArrowDown") { e.preventDefault(); document.getElementById("empresas").focus(); }
  });
  const list = document.getElementById("empresas");
  list.addEventListener("dblclick", () => closeSearch(true));
  list.addEventListener("keydown", e => { if (e.key === "Enter") { e.preventDefault(); closeSearch(true); } });
  document.getElementById("pesquisa-ok").addEventListener("click", () => closeSearch(true));
  document.getElementById("pesquisa-cancela").addEventListener("click", () => closeSearch(false));
  document.getElementById("pesquisa").addEventListener("cancel", e => { e.preventDefault(); closeSearch(false); });
  session().then(remembered);
});
)";

const char* const kStyle =
    R"(body { font-family: Tahoma, Verdana, sans-serif; font-size: 10pt; margin: 0; background: #ece9d8; }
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
section + section { margin-top: 16px; }
fieldset { border: 1px solid #8a8a8a; max-width: 44em; }
fieldset label { display: block; min-width: 0; }
.nome { color: navy; }
dialog { background: white; border: 1px solid #8a8a8a; padding: 12px 16px; }
dialog select { width: 36em; }
.avisos { color: #8a4b00; }
progress { width: 20em; }
progress + label { margin-left: 1.5em; }
#baixar a, #baixar button { margin-right: 1.5em; }
h3 { font-size: 10pt; color: #1c3f94; margin: 12px 0 4px; }
pre { font-family: "Courier New", "Liberation Mono", monospace; font-size: 9pt; max-height: 24em; overflow: auto;
      border: 1px solid #b0b0b0; padding: 4px 6px; margin: 0; white-space: pre-wrap; }
.estado::before { display: inline-block; width: 1em; margin-right: 4px; font-weight: bold; }
.estado0::before { content: "\2013"; color: #8a8a8a; }
.estado1::before { content: "\2713"; color: #1a7f1a; }
.estado2::before { content: "\25B6"; color: #1c3f94; }
.estado3::before { content: "\2717"; color: #b00000; }
)";

}  // namespace manad::web
