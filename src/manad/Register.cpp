#include "manad/Register.h"

#include "common/ConversionError.h"
#include "data/api/DatabaseError.h"
#include "manad/Encoding.h"
#include "manad/Run.h"
#include "manad/Text.h"

#include <strings.h>

#include <string>

namespace manad {

RegisterRow::RegisterRow(Run& run, db::ResultSet& rows)
    : m_run(run), m_rows(rows), m_code(run.codigoRegistro()) {}

std::size_t RegisterRow::column(std::string_view name) {
    // Writers ask for the same few columns on every row: remember where they are.
    for (const auto& [n, index] : m_columns) {
        if (n.size() == name.size() && strncasecmp(n.data(), name.data(), n.size()) == 0) return index;
    }
    const std::size_t index = m_rows.columnIndex(name);
    m_columns.emplace_back(std::string(name), index);
    return index;
}

const db::Value& RegisterRow::value(std::string_view name) {
    return m_rows.value(column(name));
}

std::string RegisterRow::text(std::string_view name) {
    return valueText(value(name), m_run.settings().decimalSeparator);
}

std::string RegisterRow::digits(std::string_view name) {
    return ApenasNumeros(TiraEspacos(text(name)));
}

std::string RegisterRow::amount(std::string_view name) {
    return amountOf(name).format(m_run.settings().decimalSeparator);
}

std::string RegisterRow::absAmount(std::string_view name) {
    return amountOf(name).abs().format(m_run.settings().decimalSeparator);
}

std::string RegisterRow::date(std::string_view name) {
    return formatDDMMYYYY(dateOf(name));
}

Amount RegisterRow::amountOf(std::string_view name) {
    return valueAmount(value(name));
}

db::Date RegisterRow::dateOf(std::string_view name) {
    return valueDate(value(name));
}

std::int64_t RegisterRow::integer(std::string_view name) {
    return valueInteger(value(name));
}

RegisterRow& RegisterRow::field(std::string_view bytes) {
    m_run.arquivo().field(bytes);
    return *this;
}

RegisterRow& RegisterRow::field(const Amount& amount) {
    return field(amount.format(m_run.settings().decimalSeparator));
}

RegisterRow& RegisterRow::empty(int count) {
    for (int i = 0; i < count; ++i) m_run.arquivo().field({});
    return *this;
}

void RegisterRow::problem(std::string_view problemText, std::string_view solutionText) {
    m_run.ESCREVE_ERRO(problemText, LogKind::Problem);
    m_run.ESCREVE_ERRO(solutionText, LogKind::Solution);
    m_run.setStatusRegistro(RegisterStatus::WithErrors);
}

void RegisterRow::beginRow() {
    m_skip = false;
    m_lines = 0;
    m_lineStart = m_run.arquivo().position();
    m_run.arquivo().beginLine(m_code);
}

void RegisterRow::nextLine() {
    if (m_skip) {
        m_run.arquivo().cutBack(m_lineStart);
    } else {
        m_run.arquivo().endLine();
        ++m_lines;
    }
    m_skip = false;
    m_lineStart = m_run.arquivo().position();
    m_run.arquivo().beginLine(m_code);
}

std::int32_t RegisterRow::endRow() {
    if (m_skip) {
        m_run.arquivo().cutBack(m_lineStart);
    } else {
        m_run.arquivo().endLine();
        ++m_lines;
    }
    return m_lines;
}

void RegisterRow::abandonRow() {
    m_run.arquivo().cutBack(m_lineStart);
}

namespace {

// A value of the database the statement cannot turn into the type it asks for (a text
// longer than its cast, a code that is no number, a sum past NUMERIC(18,2)): SQLSTATE
// class 22. The server's own words, in English, say nothing to the user; null otherwise.
const char* dataExceptionReason(const db::DatabaseError& e) {
    const std::string& state = e.sqlState();
    if (state.size() != 5 || state.compare(0, 2, "22") != 0) return nullptr;
    if (state == "22001") return "um texto maior que o tamanho pedido pela consulta";
    if (state == "22003") return "um número ou uma soma fora do intervalo que a consulta comporta";
    if (state == "22018") return "um código que não é um número válido";
    return "um valor que a consulta não consegue converter";
}

// Tells the register's data exception as an inconsistency: the register keeps none of its
// query's lines, and the run goes on with the next one.
void logDataException(Run& run, const char* reason) {
    run.ESCREVE_ERRO("Registro " + run.codigoRegistro() + ": o banco de dados tem " + reason +
                         "; as linhas do registro não foram gravadas",
                     LogKind::Problem);
    run.ESCREVE_ERRO("Corrija o valor no cadastro de origem e gere o arquivo novamente", LogKind::Solution);
    run.setStatusRegistro(RegisterStatus::WithErrors);
}

}  // namespace

bool beginRegister(Run& run, std::string_view description) {
    if (run.cancelRequested()) return false;
    run.setDescricaoRegistro(description);
    run.ESCREVE_ESTATUS(RegisterStatus::InProgress);
    return true;
}

void endRegister(Run& run) {
    run.arquivo().flush();
    run.ESCREVE_ESTATUS(run.statusRegistro());
}

std::size_t writeQueryRows(Run& run, Block block, const std::string& sqlUtf8,
                           const std::function<void(RegisterRow&)>& rowFields) {
    const std::string sql = toCp1252(sqlUtf8);
    ArquivoMANAD& file = run.arquivo();
    // Earlier queries of the same register keep their lines when a later one fails. The
    // lines stream to the file as they are formatted, so a failure cuts the file back here.
    const std::uint64_t queryStart = file.position();

    std::size_t rows = 0;
    std::int32_t lines = 0;
    std::unique_ptr<db::ResultSet> result;
    try {
        result = run.database().query(sql);
    } catch (const db::DatabaseError& e) {
        const char* reason = dataExceptionReason(e);
        if (!reason) throw;
        logDataException(run, reason);
        return 0;
    }
    RegisterRow row(run, *result);
    for (;;) {
        try {
            if (!result->next()) break;
        } catch (...) {
            // The rows were not all read, so none of this query's lines stay. The database's
            // error is what the user must see, even if the cut itself failed.
            bool cut = true;
            try {
                file.cutBack(queryStart);
            } catch (...) {
                cut = false;
            }
            try {
                throw;
            } catch (const db::DatabaseError& e) {
                const char* reason = dataExceptionReason(e);
                if (!reason || !cut) throw;
                logDataException(run, reason);
                return 0;
            }
        }
        ++rows;
        row.beginRow();
        try {
            rowFields(row);
        } catch (const common::ConversionError& e) {
            // A value that is no number or date (a text code read as a number): the row is
            // the register's inconsistency, and the rows after it are written.
            row.abandonRow();
            run.ESCREVE_ERRO("Registro " + run.codigoRegistro() + ", linha " + std::to_string(rows) +
                                 " da consulta: " + e.what() + "; a linha não foi gravada",
                             LogKind::Problem);
            run.ESCREVE_ERRO("Corrija o valor no cadastro de origem e gere o arquivo novamente",
                             LogKind::Solution);
            run.setStatusRegistro(RegisterStatus::WithErrors);
            continue;
        } catch (...) {
            // A row that cannot be formatted ends the register after the rows before it.
            row.abandonRow();
            run.CONTA_LINHA(block, lines);
            file.flush();
            throw;
        }
        lines += row.endRow();
        if (rows % 4096 == 0) run.registerProgress(rows, 0);
    }

    if (rows > 0) run.markHouveDados();
    run.CONTA_LINHA(block, lines);
    run.registerProgress(static_cast<std::size_t>(lines), rows);
    return rows;
}

void writeDataRegister(Run& run, const DataRegister& reg) {
    if (!beginRegister(run, reg.description)) return;
    const std::string sql = reg.sql(run, run.condicaoEntidade(reg.entityPrefix));
    if (writeQueryRows(run, reg.block, sql, reg.row) == 0) run.setStatusRegistro(RegisterStatus::WithErrors);
    endRegister(run);
}

void writeFixedRegister(Run& run, std::string_view description, Block block,
                        std::initializer_list<std::string_view> fields) {
    if (!beginRegister(run, description)) return;
    run.arquivo().writeLine(run.codigoRegistro(), fields);
    run.CONTA_LINHA(block);
    endRegister(run);
}

void writeClosingRegister(Run& run, std::string_view description, Block block) {
    if (!beginRegister(run, description)) return;
    run.CONTA_LINHA(block);
    run.arquivo().writeLine(run.codigoRegistro(), {std::to_string(run.counter(block))});
    endRegister(run);
}

}  // namespace manad
