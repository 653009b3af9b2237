#include "cli/ValidarCommand.h"
#include "common/Utf8Path.h"

#include "cli/ExitCodes.h"
#include "cli/JsonSummary.h"
#include "manad/validator/ReportJson.h"
#include "manad/validator/ReportText.h"
#include "manad/validator/Validator.h"

#include <fmt/core.h>

#include <atomic>
#include <fstream>
#include <iostream>

namespace manad::cli {
namespace {

using namespace validator;

const std::string& shownName(const ValidarOptions& o) {
    return o.nome.empty() ? o.arquivo : o.nome;
}

void printReport(const ValidarOptions& o, const Report& r, std::FILE* out) {
    // Codes and values come from the file: printed as they are, an escape sequence among them
    // would drive the terminal. reportText escapes them; the JSON escapes them on its own.
    fmt::print(out, "{}", reportText(r, shownName(o)));
}

}  // namespace

CLI::App* addValidarCommand(CLI::App& app, ValidarOptions& o) {
    CLI::App* cmd = app.add_subcommand("validar", "Valida um arquivo MANAD (deste ou de outro programa).");
    cmd->add_option("arquivo", o.arquivo, "Arquivo MANAD a validar; - para a entrada padrão")->required();
    cmd->add_option("--nome", o.nome, "Nome do arquivo nos relatórios (padrão: ARQUIVO)");
    cmd->add_option("-j,--json", o.jsonPath, "Grava o resultado em JSON; - para a saída padrão");
#ifdef MANAD_CLI_PDF
    cmd->add_option("--pdf", o.pdfPath, "Grava o resumo e as mensagens em PDF (A4)");
#endif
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

int runValidarCommand(const ValidarOptions& o, CancelOnInterrupt& interrupt, const PdfWriters* pdf) {
    Options options;
    if (!o.separador.empty()) options.decimalSeparator = o.separador.front();
    // A validation writes nothing until it ends: the first signal stops it at once.
    std::atomic<bool> stop{false};
    options.cancel = &stop;
    Report report;
    try {
        CancelOnInterrupt::Watch watch(interrupt, [&stop] { stop.store(true); });
        report = o.arquivo == "-" ? validate(std::cin, options)
                                  : validateFile(common::pathFromUtf8(o.arquivo), options);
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
    if (!o.pdfPath.empty()) {
        const std::string error = pdf && pdf->validation ? pdf->validation(report, shownName(o), o.pdfPath)
                                                         : "este programa não grava relatórios PDF";
        if (!error.empty()) {
            fmt::print(stderr, "Erro: {}\n", error);
            return kExitError;
        }
    }
    return report.errors() ? 2 : report.warnings() ? 1 : 0;
}

}  // namespace manad::cli
