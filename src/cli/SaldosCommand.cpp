#include "cli/SaldosCommand.h"

#include "cli/ErrorMessages.h"
#include "cli/ExitCodes.h"
#include "common/DayNumber.h"
#include "common/Text.h"
#include "data/calc/CalcDate.h"
#include "data/calc/CalcError.h"
#include "data/calc/EntityFilter.h"
#include "data/calc/TdmMensal.h"
#include "data/config/SuiteConfig.h"
#include "data/config/SystemAccess.h"
#include "data/errors/DescribeException.h"
#include "data/errors/TranslateError.h"
#include "front/SuiteDatabase.h"

#include <fmt/core.h>

#include <cstdio>
#include <filesystem>
#include <optional>

namespace manad::cli {

namespace {

using front::DatabaseNotFound;
using front::openSuiteDatabase;
using front::readNetworkTimeouts;

namespace fs = std::filesystem;

fs::path programFolder() {
    const std::string exe = config::LocalSystem().executablePath();
    return exe.empty() ? fs::current_path() : fs::path(exe).parent_path();
}

// Shows the wait box as lines: its text once, then the gauge every tenth of the way.
class WaitBoxPrinter {
public:
    void operator()(const calc::WaitBox& box) {
        if (box.closed) return;
        if (!m_shown) {
            std::string text = box.caption;
            for (char& c : text)
                if (c == '\r') c = '\n';
            fmt::print("{}\n", text);
            std::fflush(stdout);
            m_shown = true;
        }
        if (box.maximum <= 1) return;
        const std::size_t tenth = box.position * 10 / box.maximum;
        if (tenth == m_lastTenth) return;
        m_lastTenth = tenth;
        fmt::print("  contas: {}/{} ({}%)\n", box.position, box.maximum, tenth * 10);
        // A box shows at once, also when the output goes to a pipe or a log.
        std::fflush(stdout);
    }

private:
    bool m_shown = false;
    std::size_t m_lastTenth = 0;
};

int printError(const std::exception_ptr& error) {
    const errors::ErrorDescription description = errors::describeException(error);
    const auto message = errors::translateError(description);
    std::string text = message ? message->text : description.message;
    for (char& c : text)
        if (c == '\r') c = '\n';
    fmt::print(stderr, "{}: {}\n", message ? message->caption : "Erro", text);
    return kExitError;
}

std::optional<db::Date> dateOption(const std::string& text, const char* what) {
    const auto date = calc::parseDayMonthYear(text);
    if (!date) fmt::print(stderr, "Data {} inválida: \"{}\". Use dd/mm/aaaa.\n", what, text);
    return date;
}

}  // namespace

CLI::App* addSaldosCommand(CLI::App& app, SaldosOptions& o) {
    CLI::App* cmd = app.add_subcommand(
        "saldos", "Calcula os saldos mensais das contas e os lançamentos de abertura e encerramento.");
    cmd->add_option("-e,--empresa", o.empresa,
                    "Código da entidade contábil (somente números); em branco ou 00, todas as entidades");
    cmd->add_option("--inicio", o.inicio, "Data inicial do período (dd/mm/aaaa)")->required();
    cmd->add_option("--fim", o.fim, "Data final do período (dd/mm/aaaa)")->required();
    cmd->add_flag("--encerramento", o.encerramento, "Gera também os lançamentos de encerramento");
    cmd->add_option("-p,--pasta", o.pasta,
                    "Pasta onde os arquivos XML são gravados (padrão: a pasta do programa)");
    cmd->add_option("-c,--config", o.configDir, "Pasta do TALU.INI (padrão: a pasta do programa)");
    cmd->add_option("-b,--banco", o.banco, "Caminho da base de dados, em vez do indicado pelo TALU.INI");
    cmd->footer(
        "Arquivos gravados: manad_saldos_mensais_file.xml (saldos) e manad_lancamento_contabil.xml "
        "(lançamentos).\n"
        "Códigos de saída:\n"
        "  0  saldos calculados\n"
        "  3  parâmetro recusado (nenhum arquivo foi alterado)\n"
        "  4  cálculo cancelado (Ctrl-C: a consulta em andamento é interrompida; um segundo Ctrl-C sai\n"
        "     já); os arquivos podem ter ficado incompletos\n"
        "  5  erro de base de dados, de configuração ou de gravação\n"
        "  6  arquivos gravados, mas sem os lançamentos de abertura e encerramento\n"
        " 64  linha de comando inválida");
    return cmd;
}

int runSaldosCommand(const SaldosOptions& o, CancelOnInterrupt& interrupt) {
    const auto cancelled = [] {
        fmt::print(stderr, "Operação Cancelada!!\n");
        return kExitCancelled;
    };
    try {
        const auto inicio = dateOption(o.inicio, "inicial");
        const auto fim = dateOption(o.fim, "final");
        if (!inicio || !fim) return kExitRefused;
        if (fim->days < inicio->days) {
            fmt::print(stderr, "A data final ({}) é anterior à data inicial ({}).\n", o.fim, o.inicio);
            return kExitRefused;
        }
        try {
            calc::checkEntityCode(o.empresa);
        } catch (const calc::CalcError& e) {
            fmt::print(stderr, "{}\n", e.what());
            return kExitRefused;
        }

        config::SuiteConfigOptions configOptions;
        configOptions.programFolder = o.configDir;
        const config::SuiteConfig suite(configOptions);
        std::unique_ptr<db::Database> database;
        std::vector<std::string> warnings;
        const connection::NetworkTimeouts timeouts = readNetworkTimeouts(suite, &warnings);
        printSettingsWarnings(warnings);
        try {
            database = openSuiteDatabase(suite, o.banco, timeouts);
        } catch (const DatabaseNotFound& e) {
            fmt::print(stderr, "Erro na Base de Dados: {}\n", e.what());
            return kExitError;
        }

        // The database holds one exercise: a period of another year would give all-zero
        // balances under a success.
        // A year that is no number is the calculator's to tell (its entries need it).
        std::optional<int> exercise;
        try {
            exercise = calc::exerciseYearOf(common::trimmed(front::readInstallation(*database).mexer));
        } catch (const calc::CalcError&) {
        }
        if (const int year = exercise.value_or(0);
            exercise && (common::toCivil(*inicio).year != year || common::toCivil(*fim).year != year)) {
            fmt::print(stderr,
                       "O período de {} a {} está fora do exercício {} da base de dados! Informe datas "
                       "de {}.\n",
                       o.inicio, o.fim, year, year);
            return kExitRefused;
        }

        const fs::path folder = o.pasta.empty() ? programFolder() : fs::path(o.pasta);
        WaitBoxPrinter printer;
        calc::TdmMensal calculator(*database, folder, std::ref(printer));
        std::optional<calc::SaldosResult> done;
        try {
            // The statement waiting on the server is what a Ctrl-C ends; the calculator then
            // fails, or (for the entries) reports it as its own error, and is told cancelled.
            const CancelOnInterrupt::Watch watch(interrupt, [&database] { database->interrupt(); });
            if (interrupt.interrupted()) return cancelled();
            done = calculator.GeraSaldosMensais(o.empresa, *inicio, *fim, o.encerramento);
        } catch (...) {
            if (interrupt.interrupted()) return cancelled();
            throw;
        }
        if (interrupt.interrupted()) return cancelled();
        const calc::SaldosResult& result = *done;
        fmt::print("Saldos: {} ({} contas)\n", result.balancesFile.string(), result.balanceRows);
        fmt::print("Lançamentos: {} ({} linhas)\n", result.entriesFile.string(), result.entryRows);
        if (result.calculo != 1) {
            fmt::print(
                stderr,
                "Atenção: os lançamentos de abertura e de encerramento não foram gerados ({}).\n"
                "Os saldos foram calculados só com as linhas do diário e o arquivo de lançamentos está "
                "incompleto.\n",
                result.calculoError);
            return kExitEntriesMissing;
        }
        return kExitSuccess;
    } catch (const calc::CalcError& e) {
        fmt::print(stderr, "Erro: {}\n", e.what());
        return kExitError;
    } catch (...) {
        return printError(std::current_exception());
    }
}

}  // namespace manad::cli
