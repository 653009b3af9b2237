#pragma once
// The register-writer frame: the three shapes every register writer takes. A writer
// gives its description, its SQL text, its per-row checks and its fields; the frame
// does the rest (cancel test, status rows, entity condition, query, counting).

#include "data/api/Database.h"
#include "manad/Block.h"
#include "manad/Fields.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace manad {

class Run;

// One row of a data register's query and the line(s) being built from it.
class RegisterRow {
public:
    RegisterRow(Run& run, db::ResultSet& rows);

    // The run, for its splices and settings (Mexer, option, separator, ...).
    const Run& run() const { return m_run; }

    // --- Reading the row. Column names are matched without letter case; an unknown
    // column throws db::DatabaseError.
    const db::Value& value(std::string_view column);
    // As the suite's datasets give it (see valueText); NULL is "".
    std::string text(std::string_view column);
    // Digits only: TiraEspacos, then ApenasNumeros (CNPJ, CPF, CEP).
    std::string digits(std::string_view column);
    // "#0.00" with the run's decimal separator; NULL is 0; throws ConversionError for text.
    std::string amount(std::string_view column);
    // "#0.00" of the absolute value (ValorAbsoluto).
    std::string absAmount(std::string_view column);
    // "DDMMYYYY"; NULL is 30121899; throws ConversionError for a non-date.
    std::string date(std::string_view column);
    Amount amountOf(std::string_view column);
    db::Date dateOf(std::string_view column);
    // A whole number; throws ConversionError otherwise.
    std::int64_t integer(std::string_view column);

    // --- Building the line. The frame opened it with the register code.
    // Appends a field: the separator, then the Windows-1252 bytes as they are.
    RegisterRow& field(std::string_view bytes);
    // Appends count empty fields.
    RegisterRow& empty(int count = 1);
    // Appends an amount field ("#0.00", run's separator).
    RegisterRow& field(const Amount& value);
    // This row writes no line (or no further line after nextLine()).
    void skip() { m_skip = true; }
    // Ends the current line and opens another one for the same row.
    void nextLine();

    // Logs a problem and its solution (UTF-8) and marks the register WithErrors; the line
    // is written all the same.
    void problem(std::string_view problemText, std::string_view solutionText);

    // --- For the frame.
    void beginRow();
    // Closes the row's last line unless skipped; returns the lines it wrote.
    std::int32_t endRow();
    // Drops the row's unfinished line (its writer failed).
    void abandonRow();

private:
    std::size_t column(std::string_view name);

    Run& m_run;
    db::ResultSet& m_rows;
    std::string m_code;
    std::vector<std::pair<std::string, std::size_t>> m_columns;
    bool m_skip = false;
    std::int32_t m_lines = 0;
    std::uint64_t m_lineStart = 0;
};

// A register whose lines come from a query.
struct DataRegister {
    std::string_view description;        // "0050 - Tabela de Contabilistas" (UTF-8); code = first 4 chars
    Block block = Block::None;           // counter its lines go to
    std::string_view entityPrefix = {};  // " AND B.EMPRESA = ": the entity condition's prefix
    // UTF-8 SQL text with its splices, given the run and the entity condition
    // (Run::condicaoEntidade of entityPrefix: "" without an entity or a prefix).
    std::function<std::string(const Run&, const std::string& filtroEntidade)> sql;
    std::function<void(RegisterRow&)> row;  // checks and fields of one row
};

// Writes a data register: one line per row (unless the row skips), WithErrors when the
// query has no rows. Database, conversion and file errors propagate; the register's lines
// are then not written.
void writeDataRegister(Run& run, const DataRegister& reg);

// Runs one query (UTF-8 SQL) of a register begun with beginRegister and writes one line per
// row through rowFields; returns the rows read and leaves the status to the caller (a
// register of several queries decides once). A value the statement cannot convert (SQLSTATE
// class 22: a text past its cast, a code that is no number, a sum out of range) is logged
// as the register's inconsistency, with none of this query's lines, and 0 is returned; a
// row whose value is no number or date (common::ConversionError) is logged naming the row
// and skipped, and the rows after it are written.
// Other errors propagate as in writeDataRegister; lines of the register's earlier queries
// stay written.
std::size_t writeQueryRows(Run& run, Block block, const std::string& sqlUtf8,
                           const std::function<void(RegisterRow&)>& rowFields);

// Writes a register of constant fields (Windows-1252 bytes), one line, Written.
void writeFixedRegister(Run& run, std::string_view description, Block block,
                        std::initializer_list<std::string_view> fields);

// Writes a block-closing register: the line counted first, so the block count it carries
// includes itself.
void writeClosingRegister(Run& run, std::string_view description, Block block);

// For registers of their own shape (block 9): steps 1 to 3 of every frame. Returns
// false, having done nothing, when the run was cancelled.
bool beginRegister(Run& run, std::string_view description);

// Ends a register begun with beginRegister: flushes its lines and reports its status.
void endRegister(Run& run);

}  // namespace manad
