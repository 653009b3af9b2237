#include "data/calc/TdmMensal.h"

#include "data/calc/AccountBalances.h"
#include "data/calc/BalanceSums.h"
#include "data/calc/CalcDate.h"
#include "data/calc/CalcError.h"
#include "data/calc/EntityFilter.h"
#include "data/calc/PacketLayouts.h"
#include "data/calc/Statements.h"

#include <exception>
#include <optional>
#include <system_error>

namespace manad::calc {

namespace fs = std::filesystem;

namespace {

void savePacket(const fs::path& path, const std::vector<PacketField>& fields,
                const std::vector<BalanceRow>& rows) {
    DataPacketWriter writer(path, fields);
    for (const BalanceRow& row : rows) writer.writeRow(toPacketRow(row));
    writer.finish();
}

// Returns the number of rows written.
std::size_t savePacket(const fs::path& path, const std::vector<PacketField>& fields,
                       const EntriesView& rows) {
    DataPacketWriter writer(path, fields);
    std::size_t count = 0;
    PacketRow record;
    rows.forEach([&](const EntryRow& row) {
        fillPacketRow(row, record);
        writer.writeRow(record);
        ++count;
    });
    writer.finish();
    return count;
}

void removeIfPresent(const fs::path& path) {
    // A file that is not there, or cannot go, is left as it is: the next write reports it.
    std::error_code ignored;
    fs::remove(path, ignored);
}

// Closes the wait box however the work ends.
class WaitBoxGuard {
public:
    explicit WaitBoxGuard(const WaitBoxCallback& callback) : m_callback(callback) { show(0, 1); }
    ~WaitBoxGuard() {
        if (!m_callback) return;
        try {
            m_callback(WaitBox{kWaitBoxCaption, 0, 1, true});
        } catch (...) {
            // A display that fails while closing must not hide the work's own outcome.
        }
    }
    void show(std::size_t position, std::size_t maximum) {
        if (m_callback) m_callback(WaitBox{kWaitBoxCaption, position, maximum, false});
    }

private:
    const WaitBoxCallback& m_callback;
};

}  // namespace

TdmMensal::TdmMensal(db::Database& database, fs::path folder, WaitBoxCallback waitBox)
    : m_db(database), m_folder(std::move(folder)), m_waitBox(std::move(waitBox)) {}

TdmMensal::OneMoment::OneMoment(TdmMensal& calculator) : m_calculator(calculator) {
    if (!m_calculator.m_moment) {
        m_calculator.m_moment = m_calculator.m_db.snapshot();
        m_owner = true;
    }
}

TdmMensal::OneMoment::~OneMoment() {
    if (m_owner) m_calculator.m_moment.reset();
}

db::Database& TdmMensal::reading() {
    return m_moment ? *m_moment : m_db;
}

std::string TdmMensal::readExerciseYear() {
    auto rows = reading().query(kExerciseYearStatement);
    if (!rows->next()) return {};
    return textOf(rows->value(0)).value_or("");
}

void TdmMensal::forEachJournalLine(db::Date end, const std::string& filter,
                                   const std::function<bool(const EntryRow&)>& f) {
    try {
        auto rows = reading().query(journalStatement(end, filter));
        const std::vector<std::size_t> at = journalColumns(*rows);
        EntryRow row;
        while (rows->next()) {
            readEntryRow(*rows, at, row);
            if (!f(row)) return;
        }
    } catch (const db::DatabaseError& e) {
        // The statement turns a negative amount into its opposite; the column's most negative
        // value has none in its type (integer overflow, SQLSTATE 22003).
        if (e.sqlState() != "22003") throw;
        throw CalcError(
            "Um débito ou crédito do diário até " + formatDayMonthYear(end) +
            " é negativo demais para ser lançado do outro lado (menor que -92.233.720.368.547.758,07)"
            ". Confira os lançamentos negativos.");
    }
}

void TdmMensal::fetchJournal(db::Date end, const std::string& filter) {
    m_journal.clear();
    try {
        forEachJournalLine(end, filter, [&](const EntryRow& row) {
            m_journal.append(row);
            return true;
        });
    } catch (...) {
        m_journal.clear();  // half a journal must never pass for the whole
        throw;
    }
}

bool TdmMensal::streamEntries(db::Date end, const std::string& filter, BalanceTotals& totals) {
    const fs::path workFile = m_folder / kWorkFileName;
    // An overflow of the totals ends the call only once the work file is whole, as when the
    // balances were totalled after it; the journal's own errors come first.
    std::exception_ptr totalsError;
    auto count = [&](const EntryRow& row) {
        if (totalsError) return;
        try {
            totals.add(row);
        } catch (const CalcError&) {
            totalsError = std::current_exception();
        }
    };
    try {
        std::optional<DataPacketWriter> work;
        try {
            work.emplace(workFile, entryFields());
        } catch (const std::exception& e) {
            m_lastError = e.what();
            return false;
        }
        m_workRows = 0;
        bool written = true;
        PacketRow record;
        auto write = [&](const EntryRow& row) {
            try {
                fillPacketRow(row, record);
                work->writeRow(record);
                ++m_workRows;
                count(row);
            } catch (const std::exception& e) {
                m_lastError = e.what();
                written = false;
            }
            return written;
        };
        forEachJournalLine(end, filter, [&](const EntryRow& row) {
            if (row.ie == kEarlierClosingKind || row.ie == kOffsetKind) return true;
            return write(row);
        });
        for (const EntryRow& row : m_entries)
            if (!written || !write(row)) return false;
        if (!written) return false;
        try {
            work->finish();
        } catch (const std::exception& e) {
            m_lastError = e.what();
            return false;
        }
    } catch (...) {
        // The journal could not be read: the call ends without a work file, as it did when
        // the journal was read before anything was written.
        removeIfPresent(workFile);
        throw;
    }
    if (totalsError) std::rethrow_exception(totalsError);
    return true;
}

EntriesView TdmMensal::entriesDataset() const {
    return {m_entriesOpen ? &m_journal : nullptr, true, &m_entries};
}

std::vector<BalanceRow> TdmMensal::fetchAccounts(db::Database& database, const std::string& filter) {
    auto rows = database.query(accountsStatement(filter));
    return readBalanceRows(*rows);
}

SaldosResult TdmMensal::GeraSaldosMensais(std::string_view CodEmp, db::Date dmDtIni, db::Date dmDtFim,
                                          bool Encerramento) {
    // A previous call that failed after CALCULO left its entries here; a call that fails
    // before its own CALCULO has filled them must not write those into its entries file.
    m_entries.clear();
    m_entriesOpen = false;
    m_journal.clear();
    WaitBoxGuard box(m_waitBox);
    checkEntityCode(CodEmp);
    // Every statement of the call reads one moment of the database, so an entry posted while
    // it runs is in the journal, the sums and the accounts alike, or in none of them.
    OneMoment moment(*this);
    std::error_code ec;
    if (!fs::is_directory(m_folder, ec))
        throw CalcError("A pasta \"" + m_folder.string() +
                        "\", onde os arquivos dos saldos mensais são gravados, não existe.");

    // The installation record is read each call: the exercise can change between calls.
    const std::string filter = entityFilter(CodEmp, readExerciseYear());

    const fs::path balancesFile = m_folder / kBalancesFileName;
    const fs::path entriesFile = m_folder / kEntriesFileName;
    const fs::path workFile = m_folder / kWorkFileName;
    removeIfPresent(balancesFile);
    removeIfPresent(workFile);

    // CALCULO's entries need the server's sums, not the journal: they are generated first,
    // and the journal then passes once, line by line, into the work file and the totals of
    // the balances, never held whole. The entries dataset is the journal's rows plus the
    // generated ones; the work file is written once, by that pass, or with the plain journal
    // lines when CALCULO fails, as it would then have been left.
    m_position = 1;
    SaldosResult result;
    result.calculo = calculo(CodEmp, dmDtFim, Encerramento, true);
    std::optional<BalanceTotals> totals;
    if (result.calculo == 1) {
        totals.emplace(dmDtIni, dmDtFim);
        if (!streamEntries(dmDtFim, filter, *totals)) result.calculo = -1;
    }
    result.calculoError = result.calculo == 1 ? std::string() : m_lastError;
    // The balances are taken from what the work file holds: the entries when CALCULO saved
    // them, the plain journal lines otherwise (held then: the entries file reads them again).
    std::optional<BalanceSums> sums;
    if (result.calculo == 1) {
        sums.emplace(std::move(*totals));
    } else {
        fetchJournal(dmDtFim, filter);
        const EntriesView plainJournal{&m_journal, false, nullptr};
        savePacket(workFile, entryFields(), plainJournal);
        sums.emplace(plainJournal, dmDtIni, dmDtFim);
    }
    totals.reset();
    // In the call's moment too: an attachment of its own would read another moment (Firebird
    // 3 shares no snapshot between attachments), so the accounts come after the journal.
    std::vector<BalanceRow> accounts = fetchAccounts(reading(), filter);
    std::size_t lastShown = 0;
    const std::vector<BalanceRow> balances =
        computeBalances(std::move(accounts), *sums, [&](std::size_t position, std::size_t count) {
            // Every row would flood the display; a hundredth of the work is enough.
            if (position == count || position - lastShown >= count / 100 + 1) {
                lastShown = position;
                box.show(position, count);
            }
        });

    savePacket(balancesFile, balanceFields(), balances);
    std::size_t entryRows = 0;
    std::error_code renamed;
    if (result.calculo == 1) {
        // The work file CALCULO saved is the entries dataset as it stands, byte for byte: it
        // becomes the entries file instead of the same million rows formatted a second time.
        fs::rename(workFile, entriesFile, renamed);
        if (renamed) {
            std::error_code copied;
            fs::copy_file(workFile, entriesFile, fs::copy_options::overwrite_existing, copied);
            if (copied)
                throw CalcError("Não foi possível gravar o arquivo \"" + entriesFile.string() +
                                "\". Verifique se a pasta existe e se há permissão de escrita.");
        }
        entryRows = m_workRows;
    } else {
        entryRows = savePacket(entriesFile, entryFields(), entriesDataset());
    }
    result.balancesFile = balancesFile;
    result.entriesFile = entriesFile;
    result.balanceRows = balances.size();
    result.entryRows = entryRows;
    m_entries.clear();
    m_entriesOpen = false;
    m_journal.clear();
    removeIfPresent(workFile);
    return result;
}

}  // namespace manad::calc
