#pragma once
// The monthly balance calculator: opening, movement and closing balances of every account
// for one entity and period, plus the opening-transfer and closing entries, left in XML
// data-packet files. It only reads the database.

#include "data/api/Database.h"
#include "data/calc/BalanceSums.h"
#include "data/calc/Journal.h"
#include "data/calc/Money.h"
#include "data/calc/Rows.h"
#include "data/calc/WaitBox.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace manad::calc {

inline constexpr const char* kBalancesFileName = "manad_saldos_mensais_file.xml";
inline constexpr const char* kEntriesFileName = "manad_lancamento_contabil.xml";
inline constexpr const char* kWorkFileName = "manad_saldos_mensais.xml";

// What one GeraSaldosMensais call left behind.
struct SaldosResult {
    int calculo = 1;           // CALCULO's result: 1, or -1 when the generated entries are missing
    std::string calculoError;  // why CALCULO failed (UTF-8 or the database's text), when it did
    std::filesystem::path balancesFile;
    std::filesystem::path entriesFile;
    std::size_t balanceRows = 0;
    std::size_t entryRows = 0;
};

class TdmMensal {
public:
    // Reads through `database`; writes its files into `folder` (the program's folder when the
    // caller has no other); reports its wait box to `waitBox` when given. Each call of
    // GeraSaldosMensais or CALCULO reads one moment of the database (db::Database::snapshot).
    TdmMensal(db::Database& database, std::filesystem::path folder, WaitBoxCallback waitBox = {});

    // Computes the balances of entity `CodEmp` (empty or "00": every entity) for the period
    // dmDtIni..dmDtFim and writes the balances and entries files; `Encerramento` adds the
    // closing entries. Throws CalcError for a refused entity code, a folder or file that
    // cannot be written or an unreadable exercise year, db::DatabaseError for the database.
    // A failure of CALCULO is not thrown: the result's `calculo` is -1.
    SaldosResult GeraSaldosMensais(std::string_view CodEmp, db::Date dmDtIni, db::Date dmDtFim,
                                   bool Encerramento);

    // Fills the entries dataset with the journal up to `Dta` and the generated entries and
    // saves the work file. Returns 1, or -1 when anything failed (never throws; the reason
    // is in lastError()).
    int CALCULO(std::string_view CodEmp, db::Date Dta, bool Encerramento);

    // Appends one generated entry with the batch and position counters. `tipo` names the
    // amount field, "debit" or "credi" in any letter case; throws std::invalid_argument otherwise.
    void salva_condia(std::string_view balco, int histo, std::string_view tipo, int ie, Money valor,
                      db::Date Data);

    // The entries the last CALCULO generated (the entries dataset is the journal's lines
    // followed by these; the journal is not copied).
    const std::vector<EntryRow>& entries() const { return m_entries; }

    // The counters that live from call to call.
    std::int64_t positionCounter() const { return m_position; }
    int batchCounter() const { return m_batch; }
    const std::string& exerciseYear() const { return m_year; }

    // The message of the error CALCULO swallowed last; empty when it completed.
    const std::string& lastError() const { return m_lastError; }

private:
    // Holds one snapshot of the database for the statements of one call (the outermost one
    // takes it). Throws db::DatabaseError.
    class OneMoment {
    public:
        explicit OneMoment(TdmMensal& calculator);
        ~OneMoment();
        OneMoment(const OneMoment&) = delete;
        OneMoment& operator=(const OneMoment&) = delete;

    private:
        TdmMensal& m_calculator;
        bool m_owner = false;
    };
    // The database as this call reads it: its moment, when one is held.
    db::Database& reading();

    // CALCULO itself; `streamed`: the journal is neither fetched nor written to the work
    // file here, the caller streams it (streamEntries) once the generated entries are known.
    int calculo(std::string_view codEmp, db::Date dta, bool encerramento, bool streamed);
    // Streams the journal lines of the entries dataset, then the generated entries, into the
    // work file and `totals`, holding one line at a time. Returns false when the work file
    // could not be written (the reason in m_lastError: CALCULO has then failed). The
    // journal's own errors are thrown, with no work file left; an overflow of the totals is
    // thrown once the work file is complete.
    bool streamEntries(db::Date end, const std::string& filter, BalanceTotals& totals);
    // Calls f with every row of the journal statement (one row reused), until f returns false.
    void forEachJournalLine(db::Date end, const std::string& filter,
                            const std::function<bool(const EntryRow&)>& f);
    // The parts of the closing, in the order they append their entries. a351 and a361 are the
    // previous results (deficit and surplus), r the period's economic result.
    void postOpeningTransfer(Money& a351, Money& a361, db::Date d0);
    void postClosingEntries(Money a351, Money a361, Money r, db::Date dta);
    void postEconomicSystem(Money r, db::Date dta);
    void postOffset(db::Date d0, db::Date dta, const std::string& filter);
    EntriesView entriesDataset() const;
    void appendMarker(const char* title, db::Date dta);
    void fetchJournal(db::Date end, const std::string& filter);
    std::string readExerciseYear();
    std::vector<BalanceRow> fetchAccounts(db::Database& database, const std::string& filter);

    db::Database& m_db;
    std::unique_ptr<db::Database> m_moment;
    std::filesystem::path m_folder;
    WaitBoxCallback m_waitBox;

    std::int64_t m_position = 0;
    int m_batch = 0;
    std::string m_year;
    Journal m_journal;                // the journal statement's rows of the current call
    std::vector<EntryRow> m_entries;  // generated entries
    bool m_entriesOpen = false;       // CALCULO has built the entries dataset
    std::size_t m_workRows = 0;       // rows of the work file CALCULO saved last
    std::string m_lastError;
};

}  // namespace manad::calc
