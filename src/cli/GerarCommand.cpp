#include "cli/GerarCommand.h"

#include "cli/ErrorMessages.h"
#include "cli/ExitCodes.h"
#include "cli/JsonSummary.h"
#include "cli/OutputPaths.h"
#include "cli/PayrollBlockK.h"
#include "cli/SqlLog.h"
#include "cli/TerminalObserver.h"
#include "common/SystemError.h"
#include "common/Utf8Path.h"
#include "data/config/SuiteConfig.h"
#include "front/FileOptions.h"
#include "front/IniParameterStore.h"
#include "front/InstallationSettings.h"
#include "front/ReferenceRows.h"
#include "front/SuiteDatabase.h"
#include "front/SuiteFiles.h"
#include "manad/Encoding.h"
#include "manad/Run.h"
#include "manad/SettingsFile.h"
#include "manad/Text.h"
#include "manad/lines/FileIndex.h"
#include "manad/merge/BlockKMerge.h"

#include <fmt/core.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>

namespace manad::cli {

namespace {

using namespace manad::front;

std::string_view optionOf(Focus focus) {
    switch (focus) {
        case Focus::Reference:
            return "--referencia";
        case Focus::IbgeCode:
            return "--ibge";
        case Focus::OutputFile:
            return "--saida";
        case Focus::Entity:
            return "--empresa";
        case Focus::None:
            return "";
    }
    return "";
}

std::string logPathFor(const GerarOptions& o) {
    if (!o.logPath.empty()) return o.logPath;
    std::filesystem::path p = common::pathFromUtf8(o.saida);
    p.replace_extension(".erros.txt");
    return common::utf8Of(p);
}

// Writes a file that comes after the run; a failure is a warning on standard error, since
// the run's own outcome (the MANAD file) stands. Returns whether it was written.
bool writeText(const std::string& path, const std::string& text, std::string_view what) {
    if (path == "-") {
        fmt::print("{}", text);
        return true;
    }
    try {
        writeWholeFile(path, text);
        return true;
    } catch (const IoError& e) {
        fmt::print(stderr, "Aviso: não foi possível gravar {} \"{}\": {}\n", what, path,
                   common::motivoDoSistema(e.errorCode() ? e.errorCode() : EIO));
        return false;
    }
}

// The files a run of the command writes, the default log included.
std::vector<CommandOutput> outputsOf(const GerarOptions& o) {
    return {{"-s", "do arquivo MANAD", o.saida},
            {"-l", "do arquivo de inconsistências", logPathFor(o)},
            {"-j", "do resumo JSON", o.jsonPath},
            {"--sql-log", "do registro de SQL", o.sqlLogPath}};
}

// What must hold before a run with --bloco-k touches anything: a layout with block K, a
// payroll file that is none of the run's outputs, is a MANAD file, and whose block K has no
// errors (unless --forcar-bloco-k). The exit code of a refusal, nullopt when the run may go.
std::optional<int> refusePayroll(const GerarOptions& o) {
    if (o.blocoK.empty()) return std::nullopt;
    if (o.option == 2) {
        fmt::print(
            stderr,
            "Recusado: o arquivo da opção 2 (COFIS 34/2012) não tem bloco K; --bloco-k vale para as opções 0 "
            "e 1.\n");
        return kExitRefused;
    }
    std::vector<CommandOutput> files = outputsOf(o);
    files.push_back({"--bloco-k", "do arquivo da folha de pagamento", o.blocoK});
    if (const auto clash = sameOutputFile(files)) {
        fmt::print(stderr, "{}\n", *clash);
        return kExitRefused;
    }
    try {
        if (printPayrollFindings(o.blocoK) && !o.forcarBlocoK) {
            fmt::print(stderr, "{}\n", payrollRefusal("--forcar-bloco-k"));
            return kExitRefused;
        }
    } catch (const lines::NotManadFile& e) {
        fmt::print(stderr, "Recusado: {}\n", e.what());
        return kExitRefused;
    }
    return std::nullopt;
}

// Puts the payroll's block K into the file the run wrote, when the run wrote a whole file.
// Returns the run's exit code, or the merge's when it fails or finds errors.
int mergePayroll(const GerarOptions& o, int code, std::FILE* out) {
    if (code != kExitSuccess && code != kExitWithErrors && code != kExitNothingExported) {
        fmt::print(out, "O bloco K da folha não foi juntado: a geração não terminou.\n");
        return code;
    }
    try {
        const std::size_t errors = mergeIntoWritten(o.saida, o.blocoK, out);
        return errors && code == kExitSuccess ? kExitWithErrors : code;
    } catch (const merge::MergeRefused& e) {
        fmt::print(stderr, "Recusado: {}\nO arquivo {} ficou como foi gerado, sem o bloco K da folha.\n",
                   e.what(), o.saida);
        return kExitRefused;
    } catch (const std::exception& e) {
        fmt::print(stderr, "Erro ao juntar o bloco K da folha: {}\nO arquivo {} ficou como foi gerado.\n",
                   e.what(), o.saida);
        return kExitError;
    }
}

// Tells an error the way the suite does: its translated caption and text.
int reportError(const std::exception_ptr& error) {
    printError(stderr, suiteErrorMessage(error));
    return kExitError;
}

int generate(const GerarOptions& o, CancelOnInterrupt& interrupt) {
    const bool jsonToStdout = o.jsonPath == "-";
    std::FILE* out = jsonToStdout ? stderr : stdout;
    // Before anything is touched: one file must never replace another of the same run.
    if (const auto clash = sameOutputFile(outputsOf(o))) {
        fmt::print(stderr, "{}\n", *clash);
        return kExitRefused;
    }
    if (const std::optional<int> refused = refusePayroll(o)) return *refused;

    config::SuiteConfigOptions configOptions;
    configOptions.programFolder = o.configDir;
    config::SuiteConfig suite(configOptions);

    std::unique_ptr<db::Database> database;
    std::string databasePath;
    Installation installation;
    std::vector<std::string> warnings;
    const connection::NetworkTimeouts timeouts = readNetworkTimeouts(suite, &warnings);
    printSettingsWarnings(warnings);
    try {
        database = openSuiteDatabase(suite, o.banco, timeouts, &databasePath);
        installation = readInstallation(*database);
    } catch (const DatabaseNotFound& e) {
        fmt::print(stderr, "Erro na Base de Dados: {}\n", e.what());
        return kExitError;
    }
    fmt::print(out, "manad {} - Gerador de Arquivos - SRP\nExercício: {}  Instalação: {}  Usuário: {}\n",
               VersaoExe(), fromCp1252(installation.mexer), fromCp1252(installation.name), o.usuario);

    RunInputs inputs;
    inputs.option = o.option;
    inputs.referencia = referenceRow(o.referencia);
    inputs.ibge = o.ibge;
    inputs.caminho = o.saida;
    inputs.empresa = o.empresa;
    inputs.nome = o.nome;
    inputs.mexer = fromCp1252(installation.mexer);
    inputs.protectedFiles = suiteFiles(suite, databasePath);
    // The MANAD file's own refusal is the run's (it names the option to correct).
    std::vector<CommandOutput> others = outputsOf(o);
    others.erase(others.begin());
    if (const auto clash = protectedOutput(others, inputs.protectedFiles)) {
        fmt::print(stderr, "{}\n", *clash);
        return kExitRefused;
    }

    // The software house of 0100 and the decimal separator, beside TALU.INI when present.
    warnings.clear();
    EngineSettings settings = installationSettings(suite, &warnings);
    printSettingsWarnings(warnings);

    TerminalObserver observer(out);
    IniParameterStore parameters(suite);
    std::unique_ptr<SqlLog> sqlLog;
    if (!o.sqlLogPath.empty()) sqlLog = std::make_unique<SqlLog>(*database, o.sqlLogPath);
    Run run(sqlLog ? static_cast<db::Database&>(*sqlLog) : *database, observer, parameters, settings);
    interrupt.watch([&run] { run.interrupt(); });
    if (interrupt.interrupted()) run.requestCancel();

    Summary summary;
    summary.file = o.saida;
    int code = kExitError;
    try {
        summary.end = run.execute(inputs);
        code = exitCodeOf(summary.end.outcome);
        if (summary.end.outcome == Outcome::Refused && summary.end.focus != Focus::None) {
            fmt::print(out, "(corrija {})\n", optionOf(summary.end.focus));
        }
    } catch (...) {
        // The observer has told the translated message; the summary carries it too.
        interrupt.watch({});
        summary.end = observer.lastEnd();
        code = kExitError;
    }
    interrupt.watch({});

    if (!run.validation().clean()) {
        fmt::print(out, "Validação do arquivo: {} erro(s), {} aviso(s)\n", run.validation().errors(),
                   run.validation().warnings());
    }
    if (!o.blocoK.empty()) code = mergePayroll(o, code, out);
    if (run.counters().houveErro || run.validation().warnings()) {
        summary.logFile = logPathFor(o);
        std::string text;
        for (const auto& line : run.log()) text += line + "\n";
        if (writeText(summary.logFile, text, "o arquivo de inconsistências")) {
            fmt::print(out, "Inconsistências em: {}\n", summary.logFile);
        } else {
            summary.logFile.clear();
        }
    }
    if (!o.jsonPath.empty()) {
        summary.exitCode = code;
        summary.rows = observer.rows();
        summary.seconds = observer.seconds();
        summary.counters = run.counters();
        summary.log = run.log();
        summary.validation = run.validation();
        writeText(o.jsonPath, toJson(summary), "o resumo JSON");
    }
    return code;
}

}  // namespace

CLI::App* addGerarCommand(CLI::App& app, GerarOptions& o) {
    // "generate" was the subcommand's first name; scripts that use it keep working.
    CLI::App* gen = app.add_subcommand("gerar", "Gera um arquivo MANAD e o valida.")->alias("generate");
    gen->add_option("-o,--opcao", o.option,
                    fmt::format("Arquivo: 0{}; 1{}; 2{}", kFileOptionLabels[0], kFileOptionLabels[1],
                                kFileOptionLabels[2]))
        ->default_val(0)
        ->type_name("0|1|2")
        ->check(CLI::Range(0, 2).description(""));
    gen->add_option("-r,--referencia", o.referencia,
                    "Referência: 00 o ano inteiro, 01 a 12 um mês (janeiro começa no dia 2)")
        ->default_val("00");
    gen->add_option("-i,--ibge", o.ibge, "Código IBGE do município (7 dígitos), gravado no registro 0000");
    gen->add_option("-e,--empresa", o.empresa,
                    "Código da entidade contábil (somente números); em branco, a própria instalação");
    gen->add_option("-n,--nome", o.nome, "Nome da entidade, apenas lembrado no SRPPARAM.ini");
    gen->add_option("-s,--saida", o.saida,
                    "Caminho do arquivo MANAD a gravar (um arquivo existente é substituído)");
    gen->add_option(
        "-c,--config", o.configDir,
        "Pasta do TALU.INI (padrão: a pasta do programa). Um MANAD.INI na mesma pasta pode trazer "
        "[MANAD] SEPARADOR_DECIMAL e [SOFTWARE_HOUSE] NOME, CNPJ, CPF, FONE, EMAIL do registro 0100");
    gen->add_option("-b,--banco", o.banco, "Caminho da base de dados, em vez do indicado pelo TALU.INI");
    gen->add_option("-u,--usuario", o.usuario, "Nome do usuário, mostrado no cabeçalho");
    gen->add_option(
        "-l,--log", o.logPath,
        "Arquivo das inconsistências (padrão: ao lado do arquivo MANAD, com a extensão .erros.txt)");
    gen->add_option(
        "-j,--json", o.jsonPath,
        "Grava um resumo em JSON (linhas de status, contagens, resultado); - para a saída padrão");

    gen->add_option("--sql-log", o.sqlLogPath,
                    "Grava em ARQUIVO cada comando SQL enviado à base de dados, na ordem, terminado por "
                    "\";\" (para o administrador da base ou para medir a busca)")
        ->type_name("ARQUIVO");
    gen->add_option(
           "--bloco-k", o.blocoK,
           "Arquivo MANAD da folha de pagamento: o bloco K dele entra no arquivo gerado (opções 0 e 1), "
           "como faz \"manad juntar\"")
        ->type_name("FOLHA");
    gen->add_flag("--forcar-bloco-k", o.forcarBlocoK,
                  "Junta o bloco K da folha mesmo quando ele tem erros (que são listados)");
    return gen;
}

int runGerarCommand(const GerarOptions& options, CancelOnInterrupt& interrupt) {
    try {
        return generate(options, interrupt);
    } catch (...) {
        return reportError(std::current_exception());
    }
}

}  // namespace manad::cli
