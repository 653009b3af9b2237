#include "cli/RelatorioCommand.h"

#include "cli/ErrorMessages.h"
#include "cli/ExitCodes.h"
#include "cli/OutputPaths.h"
#include "common/Cp1252.h"
#include "common/Utf8Path.h"
#include "data/config/SuiteConfig.h"
#include "front/SuiteDatabase.h"

#include <fmt/core.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace manad::cli {
namespace {

// The installation record's letterhead, as the window reads it when it prints.
InconsistencyLetterhead fromDatabase(const RelatorioOptions& o) {
    config::SuiteConfigOptions configOptions;
    configOptions.programFolder = o.configDir;
    const config::SuiteConfig suite(configOptions);
    std::vector<std::string> warnings;
    const connection::NetworkTimeouts timeouts = front::readNetworkTimeouts(suite, &warnings);
    printSettingsWarnings(warnings);
    const auto database = front::openSuiteDatabase(suite, o.banco, timeouts);
    const front::Installation installation = front::readInstallation(*database);
    const front::Letterhead record = front::readLetterhead(*database);
    return {common::cp1252ToUtf8(record.name), common::cp1252ToUtf8(record.address),
            common::cp1252ToUtf8(record.cnpj), common::cp1252ToUtf8(installation.mexer)};
}

bool validUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80           ? 1
                                   : (c >> 5) == 0x6  ? 2
                                   : (c >> 4) == 0xe  ? 3
                                   : (c >> 3) == 0x1e ? 4
                                                      : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

CLI::App* addRelatorioCommand(CLI::App& app, RelatorioOptions& o) {
    CLI::App* cmd = app.add_subcommand(
        "relatorio", "Grava em PDF o relatório de inconsistências de uma geração (o arquivo .erros.txt).");
    cmd->add_option("arquivo", o.arquivo, "Arquivo de inconsistências gravado pela geração")->required();
    cmd->add_option("--pdf", o.pdfPath, "Relatório PDF a gravar (A4)")->required();
    cmd->add_option("-c,--config", o.configDir,
                    "Pasta do TALU.INI, cuja base de dados dá o cabeçalho (padrão: a pasta do programa)");
    cmd->add_option("-b,--banco", o.banco, "Caminho da base de dados, em vez do indicado pelo TALU.INI");
    const auto given = [&o](const std::string&) { o.letterheadGiven = true; };
    cmd->add_option("--nome", o.nome,
                    "Nome da instalação no cabeçalho (com --nome, --endereco, --cnpj ou --exercicio, o "
                    "cabeçalho é o das opções e a base de dados não é aberta)")
        ->each(given);
    cmd->add_option("--endereco", o.endereco, "Endereço da instalação no cabeçalho")->each(given);
    cmd->add_option("--cnpj", o.cnpj, "CNPJ da instalação no cabeçalho")->each(given);
    cmd->add_option("--exercicio", o.exercicio, "Exercício no cabeçalho")->each(given);
    cmd->footer(
        "Códigos de saída:\n"
        "  0  relatório gravado\n"
        "  3  o relatório seria o próprio arquivo de inconsistências\n"
        "  5  o arquivo, a base de dados ou o relatório não pôde ser lido ou gravado");
    return cmd;
}

int runRelatorioCommand(const RelatorioOptions& o, const PdfWriters& pdf) {
    if (const auto clash = sameOutputFile({{"ARQUIVO", "do arquivo de inconsistências", o.arquivo},
                                           {"--pdf", "do relatório PDF", o.pdfPath}})) {
        fmt::print(stderr, "{}\n", *clash);
        return kExitRefused;
    }
    // A folder or a device is no log (and /dev/zero would never end).
    std::error_code ec;
    const auto status = std::filesystem::status(common::pathFromUtf8(o.arquivo), ec);
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        fmt::print(stderr, "Erro: \"{}\" não é um arquivo comum (é uma pasta, um dispositivo ou um pipe)\n",
                   o.arquivo);
        return kExitError;
    }
    std::ifstream in(common::pathFromUtf8(o.arquivo), std::ios::binary);
    std::string log;
    try {
        if (in) log.assign(std::istreambuf_iterator<char>(in), {});
    } catch (const std::ios_base::failure&) {
        in.setstate(std::ios::badbit);
    }
    if (!in.is_open() || in.bad()) {
        fmt::print(stderr, "Erro: não foi possível ler \"{}\"\n", o.arquivo);
        return kExitError;
    }
    // The window prints its list of lines; the file ends its last line.
    if (!log.empty() && log.back() == '\n') log.pop_back();

    InconsistencyLetterhead letterhead{o.nome, o.endereco, o.cnpj, o.exercicio};
    if (!o.letterheadGiven) {
        try {
            letterhead = fromDatabase(o);
        } catch (const front::DatabaseNotFound& e) {
            fmt::print(stderr, "Erro na Base de Dados: {}\n", e.what());
            return kExitError;
        } catch (...) {
            printError(stderr, suiteErrorMessage(std::current_exception()));
            return kExitError;
        }
    }
    // A run writes its log in UTF-8; one saved by an editor in Windows-1252 prints as well.
    if (!validUtf8(log)) log = common::cp1252ToUtf8(log);
    if (const std::string error = pdf.inconsistency(letterhead, log, o.pdfPath); !error.empty()) {
        fmt::print(stderr, "Erro: {}\n", error);
        return kExitError;
    }
    return kExitSuccess;
}

}  // namespace manad::cli
