#include "cli/ValidarCommand.h"
#include "common/Utf8Path.h"

#include "cli/ExitCodes.h"
#include "cli/JsonSummary.h"
#include "manad/validator/LogLines.h"
#include "manad/validator/Validator.h"

#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>

namespace manad::cli {
namespace {

using namespace validator;

void printReport(const ValidarOptions& o, const Report& r, std::FILE* out) {
    // Codes and values come from the file: printed as they are, an escape sequence among them
    // would drive the terminal. The JSON escapes them on its own.
    fmt::print(out, "Arquivo: {}\nLeiaute: {}  Linhas: {}\n", printable(o.arquivo),
               r.layout.empty() ? "-" : r.layout, r.lines);
    if (r.clean()) {
        fmt::print(out, "\nNenhum problema encontrado.\n");
        return;
    }
    // Grouped by register in file order of first appearance; findings of the whole file last.
    std::vector<std::string> order;
    std::map<std::string, std::vector<const Finding*>> byRecord;
    for (const Finding& f : r.findings) {
        const std::string key = f.record.empty() ? "(arquivo)" : f.record;
        auto [it, added] = byRecord.try_emplace(key);
        if (added) order.push_back(key);
        it->second.push_back(&f);
    }
    if (auto whole = std::find(order.begin(), order.end(), "(arquivo)"); whole != order.end()) {
        std::rotate(whole, whole + 1, order.end());
    }
    for (const std::string& key : order) {
        fmt::print(out, "\nRegistro {}\n", printable(key));
        for (const Finding* f : byRecord[key]) {
            std::string place;
            if (f->line) place += fmt::format("linha {}", f->line);
            if (f->field) place += fmt::format("{}campo {}", place.empty() ? "" : ", ", f->field);
            fmt::print(out, "  {} {}{}{}\n", f->severity() == Severity::Error ? "ERRO " : "AVISO", place,
                       place.empty() ? "" : ": ", printable(f->message));
            fmt::print(out, "        Solução: {}\n", printable(f->solution));
        }
    }
    fmt::print(out, "\nOcorrências por tipo:\n");
    for (std::size_t i = 0; i < kCheckCount; ++i) {
        if (!r.counts[i]) continue;
        const Check check = static_cast<Check>(i);
        const std::size_t hidden =
            r.counts[i] > Report::kKeptPerCheck ? r.counts[i] - Report::kKeptPerCheck : 0;
        fmt::print(out, "  {:>8}  {} ({}){}\n", r.counts[i], checkName(check),
                   severityOf(check) == Severity::Error ? "erro" : "aviso",
                   hidden ? fmt::format(", {} não listadas", hidden) : std::string());
    }
    fmt::print(out, "\nTotal: {} erro(s), {} aviso(s)\n", r.errors(), r.warnings());
}

}  // namespace

CLI::App* addValidarCommand(CLI::App& app, ValidarOptions& o) {
    CLI::App* cmd = app.add_subcommand("validar", "Valida um arquivo MANAD (deste ou de outro programa).");
    cmd->add_option("arquivo", o.arquivo, "Arquivo MANAD a validar")->required();
    cmd->add_option("-j,--json", o.jsonPath, "Grava o resultado em JSON; - para a saída padrão");
    cmd->add_option("-d,--separador-decimal", o.separador,
                    "Separador decimal dos valores (padrão: o do primeiro valor do arquivo)")
        ->check(CLI::IsMember({",", "."}));
    cmd->footer(
        "Códigos de saída:\n"
        "  0  nenhum problema\n"
        "  1  somente avisos\n"
        "  2  erros que impedem a entrega do arquivo\n"
        "  3  o resumo JSON seria o próprio arquivo validado\n"
        "  4  validação cancelada (Ctrl-C)\n"
        "  5  o arquivo não pôde ser lido");
    return cmd;
}

int runValidarCommand(const ValidarOptions& o, CancelOnInterrupt& interrupt) {
    Options options;
    if (!o.separador.empty()) options.decimalSeparator = o.separador.front();
    // A validation writes nothing until it ends: the first signal stops it at once.
    std::atomic<bool> stop{false};
    options.cancel = &stop;
    Report report;
    try {
        CancelOnInterrupt::Watch watch(interrupt, [&stop] { stop.store(true); });
        report = validateFile(common::pathFromUtf8(o.arquivo), options);
    } catch (const Cancelled&) {
        fmt::print(stderr, "Validação cancelada.\n");
        return kExitCancelled;
    } catch (const std::exception& e) {
        fmt::print(stderr, "Erro: {}\n", e.what());
        return kExitError;
    }
    const bool jsonToStdout = o.jsonPath == "-";
    printReport(o, report, jsonToStdout ? stderr : stdout);
    if (!o.jsonPath.empty()) {
        const std::string json = validationJson(report) + "\n";
        if (jsonToStdout) {
            fmt::print("{}", json);
        } else {
            std::ofstream f(common::pathFromUtf8(o.jsonPath), std::ios::binary | std::ios::trunc);
            f << json;
            if (!f.flush()) {
                fmt::print(stderr, "Erro: não foi possível gravar \"{}\"\n", o.jsonPath);
                return kExitError;
            }
        }
    }
    return report.errors() ? 2 : report.warnings() ? 1 : 0;
}

}  // namespace manad::cli
