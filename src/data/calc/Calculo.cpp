// The opening-transfer and closing entries of the result accounts.
#include "common/DayNumber.h"
#include "data/calc/Accounts.h"
#include "data/calc/CalcDate.h"
#include "data/calc/CalcError.h"
#include "data/calc/EntityFilter.h"
#include "data/calc/PacketLayouts.h"
#include "data/calc/Statements.h"
#include "data/calc/TdmMensal.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace manad::calc {

namespace {

constexpr const char* kDebit = "debit";
constexpr const char* kCredit = "credi";

// A sum past what the column's type holds: Firebird raises an arithmetic exception (integer
// overflow, SQLSTATE 22003) instead of giving a wider result.
bool sumOutOfRange(const db::DatabaseError& e) {
    constexpr long kIntegerOverflow = 335544779;
    return e.sqlState() == "22003" || e.iscCode() == kIntegerOverflow;
}

std::string beyondLimit(const std::string& what, const std::string& bound) {
    return what + " somam mais do que " + bound + ". Confira os valores dos lançamentos dessa conta.";
}

// Runs a sum statement, telling an overflow by the lines it sums (`what`, "Os lançamentos
// da conta ...") instead of the server's English text.
template <typename F>
auto summing(const std::string& what, F&& f) {
    try {
        return f();
    } catch (const db::DatabaseError& e) {
        // The server sums in the column's own type, NUMERIC(18,2).
        if (sumOutOfRange(e))
            throw CalcError(beyondLimit(what, "o banco de dados consegue somar (92.233.720.368.547.758,07)"));
        throw;
    } catch (const MoneyOverflow&) {
        throw CalcError(beyondLimit(what, "o cálculo de saldos comporta (" + moneyLimitText() + ")"));
    }
}

// Debit and credit sums of a two-column statement; NULL counts as 0.
std::pair<Money, Money> debitCredit(db::Database& database, const std::string& sql, const std::string& what) {
    return summing(what, [&]() -> std::pair<Money, Money> {
        auto rows = database.query(sql);
        if (!rows->next()) return {0, 0};
        return {toMoney(rows->value(rows->columnIndex("DEBIT"))).value_or(0),
                toMoney(rows->value(rows->columnIndex("CREDI"))).value_or(0)};
    });
}

Money singleSum(db::Database& database, const std::string& sql, const std::string& what) {
    return summing(what, [&]() -> Money {
        auto rows = database.query(sql);
        if (!rows->next()) return 0;
        return toMoney(rows->value(0)).value_or(0);
    });
}

std::string openingLines(const char* account) {
    return std::string("Os lançamentos de abertura (1º de janeiro) da conta ") + account;
}

std::string linesUntil(const char* side, const char* account, db::Date dta) {
    return std::string(side) + " da conta " + account + " até " + formatDayMonthYear(dta);
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
    });
}

}  // namespace

void TdmMensal::salva_condia(std::string_view balco, int histo, std::string_view tipo, int ie, Money valor,
                             db::Date Data) {
    EntryRow row;
    if (equalsNoCase(tipo, kDebit)) {
        row.debit = valor;
    } else if (equalsNoCase(tipo, kCredit)) {
        row.credi = valor;
    } else {
        throw std::invalid_argument("campo de valor desconhecido: " + std::string(tipo));
    }
    row.balco = std::string(balco);
    row.datae = db::Timestamp{Data, 0};
    row.histo = histo;
    row.ie = ie;
    row.imp = std::to_string(m_batch);
    row.seq = m_position;
    row.sequencia = 0;
    ++m_position;
    m_entries.push_back(std::move(row));
}

void TdmMensal::appendMarker(const char* title, db::Date dta) {
    EntryRow row;
    row.ie = kClosingKind;
    row.datae = db::Timestamp{dta, 0};
    row.titco = title;
    row.imp = std::to_string(m_batch);
    row.seq = m_position;
    row.sequencia = 0;
    ++m_position;
    m_entries.push_back(std::move(row));
}

int TdmMensal::CALCULO(std::string_view CodEmp, db::Date Dta, bool Encerramento) {
    try {
        OneMoment moment(*this);
        return calculo(CodEmp, Dta, Encerramento, false);
    } catch (const db::DatabaseError& e) {
        m_lastError = e.what();  // the moment could not be taken
        return -1;
    }
}

int TdmMensal::calculo(std::string_view codEmp, db::Date dta, bool encerramento, bool streamed) {
    m_lastError.clear();
    try {
        m_year = readExerciseYear();
        const db::Date d0 = common::toDayNumber({exerciseYearOf(m_year), 1, 1});
        const std::string filter = entityFilter(codEmp, m_year);

        const auto [d351, c351] = debitCredit(reading(), openingSumsStatement(kAccumulatedDeficit, filter),
                                              openingLines(kAccumulatedDeficit));
        const auto [d361, c361] = debitCredit(reading(), openingSumsStatement(kAccumulatedSurplus, filter),
                                              openingLines(kAccumulatedSurplus));
        Money a351 = summing(openingLines(kAccumulatedDeficit), [&] { return subtractMoney(d351, c351); });
        Money a361 = summing(openingLines(kAccumulatedSurplus), [&] { return subtractMoney(c361, d361); });

        // The entries dataset is the journal statement without the stored closing lines; the
        // caller that fetched it already holds its rows instead of a second fetch. Those rows
        // stay where they are: the dataset is a view of them plus the generated entries.
        if (!streamed) fetchJournal(dta, filter);
        m_entries.clear();
        m_entriesOpen = true;

        postOpeningTransfer(a351, a361, d0);
        if (encerramento) {
            // R: the period's result, debits less credits of the economic system's account.
            const std::string result = linesUntil("Os lançamentos", kEconomicResult, dta);
            const auto [d491, c491] = debitCredit(reading(), resultSumsStatement(dta, filter), result);
            const Money r = summing(result, [&] { return subtractMoney(d491, c491); });
            // The previous results and the period's are added and set against each other.
            summing(std::string("Os resultados das contas ") + kAccumulatedDeficit + ", " +
                        kAccumulatedSurplus + " e " + kEconomicResult,
                    [&] { postClosingEntries(a351, a361, r, dta); });
            postEconomicSystem(r, dta);
            postOffset(d0, dta, filter);
        }

        if (streamed) return 1;  // the caller writes the work file as the journal streams by
        DataPacketWriter work(m_folder / kWorkFileName, entryFields());
        m_workRows = 0;
        PacketRow record;
        entriesDataset().forEach([&](const EntryRow& row) {
            fillPacketRow(row, record);
            work.writeRow(record);
            ++m_workRows;
        });
        work.finish();
        return 1;
    } catch (const std::exception& e) {
        m_lastError = e.what();
        return -1;
    } catch (...) {
        m_lastError = "erro desconhecido";
        return -1;
    }
}

void TdmMensal::postOpeningTransfer(Money& a351, Money& a361, db::Date d0) {
    // The smaller of the previous results is carried into the transfer account on 1 January.
    auto post = [&](const char* account, const char* side, Money amount) {
        salva_condia(account, kTransferHistory, side, kOpeningKind, amount, d0);
    };
    if (a361 < a351) {
        if (a361 > 0) {
            post(kAccumulatedDeficit, kCredit, a361);
            post(kResultTransfer, kDebit, a361);
            post(kAccumulatedSurplus, kDebit, a361);
            post(kResultTransfer, kCredit, a361);
            a361 = 0;
        }
    } else if (a351 > 0) {
        post(kAccumulatedSurplus, kDebit, a351);
        post(kResultTransfer, kCredit, a351);
        post(kAccumulatedDeficit, kCredit, a351);
        post(kResultTransfer, kDebit, a351);
        a351 = 0;
    }
}

void TdmMensal::postClosingEntries(Money a351, Money a361, Money r, db::Date dta) {
    auto post = [&](const char* account, int histo, const char* side, Money amount) {
        salva_condia(account, histo, side, kClosingKind, amount, dta);
    };
    // The previous results close against each other through the transfer account.
    if (a361 < a351) {
        if (a361 > 0) {
            post(kAccumulatedSurplus, kTransferHistory, kDebit, a361);
            post(kResultTransfer, kTransferHistory, kCredit, a361);
            post(kAccumulatedDeficit, kTransferHistory, kCredit, a351);
            post(kResultTransfer, kTransferHistory, kDebit, a351);
            a351 = subtractMoney(a351, a361);
            post(kAccumulatedDeficit, kTransferHistory, kDebit, a351);
            post(kResultTransfer, kTransferHistory, kCredit, a351);
        }
        a361 = 0;
    } else {
        if (a351 > 0) {
            post(kAccumulatedDeficit, kTransferHistory, kCredit, a351);
            post(kResultTransfer, kTransferHistory, kDebit, a351);
            post(kAccumulatedSurplus, kTransferHistory, kDebit, a361);
            post(kResultTransfer, kTransferHistory, kCredit, a361);
            a361 = subtractMoney(a361, a351);
            post(kAccumulatedSurplus, kTransferHistory, kCredit, a361);
            post(kResultTransfer, kTransferHistory, kDebit, a361);
        }
        a351 = 0;
    }

    // The patrimonial system: the period's result (profit P or loss N) against what is left.
    const Money p = r >= 0 ? r : 0;
    const Money n = r < 0 ? negateMoney(r) : 0;
    m_batch = kPatrimonialBatch;
    appendMarker("SISTEMA PATRIMONIAL", dta);
    if (a361 > 0 && n != 0) {
        post(kResultTransfer, kTransferHistory, kDebit, n);
        post(kAccumulatedSurplus, 468, kCredit, n);
    }
    if (a351 != 0 && n != 0) {
        if (n < a351) {
            post(kResultTransfer, 496, kDebit, n);
            post(kAccumulatedDeficit, 467, kCredit, n);
        } else if (n > a351) {
            post(kResultTransfer, 465, kDebit, a351);
            const Money rest = subtractMoney(n, a351);
            post(kResultTransfer, kTransferHistory, kDebit, rest);
            post(kAccumulatedDeficit, 467, kCredit, a351);
            post(kAccumulatedSurplus, 482, kCredit, rest);
        }
    }
    if (a361 > 0 && p != 0) {
        if (p < a361) {
            post(kResultTransfer, 484, kCredit, p);
            post(kAccumulatedSurplus, 494, kDebit, p);
        } else if (p > a361) {
            post(kResultTransfer, 493, kCredit, a361);
            post(kAccumulatedSurplus, 495, kDebit, a361);
            const Money rest = subtractMoney(p, a361);
            post(kResultTransfer, 484, kCredit, rest);
            post(kAccumulatedDeficit, 482, kDebit, rest);
        }
    }
    if (a351 != 0 && p != 0) {
        post(kResultTransfer, 484, kCredit, p);
        post(kAccumulatedDeficit, 482, kDebit, p);
    }
    if (addMoney(a351, a361) == 0) {
        if (p != 0) {
            post(kResultTransfer, 484, kCredit, p);
            post(kAccumulatedDeficit, 482, kDebit, p);
        }
        if (n != 0) {
            post(kResultTransfer, kTransferHistory, kDebit, n);
            post(kAccumulatedSurplus, 468, kCredit, n);
        }
    }
}

void TdmMensal::postEconomicSystem(Money r, db::Date dta) {
    // The result account closes against the loss or, also for a result of 0, the profit.
    ++m_batch;
    appendMarker("SISTEMA ECONOMICO", dta);
    if (r < 0) {
        const Money loss =
            summing(linesUntil("Os lançamentos", kEconomicResult, dta), [&] { return negateMoney(r); });
        salva_condia(kEconomicResult, 469, kDebit, kClosingKind, loss, dta);
        salva_condia(kEconomicLoss, 470, kCredit, kClosingKind, loss, dta);
    } else {
        salva_condia(kEconomicResult, 492, kCredit, kClosingKind, r, dta);
        salva_condia(kEconomicProfit, 491, kDebit, kClosingKind, r, dta);
    }
}

void TdmMensal::postOffset(db::Date d0, db::Date dta, const std::string& filter) {
    // The smaller of the two sums offsets the other, dated 1 January.
    const Money c122 = singleSum(reading(), credits122Statement(dta, filter),
                                 linesUntil("Os créditos", kOffsetByCredits, dta));
    const Money d112 =
        singleSum(reading(), debits112Statement(dta, filter), linesUntil("Os débitos", kOffsetByDebits, dta));
    if (c122 == 0 || d112 == 0) return;
    if (d112 >= c122) {
        salva_condia(kOffsetByDebits, kOffsetHistory, kCredit, kOffsetKind, c122, d0);
        salva_condia(kOffsetByCredits, kOffsetHistory, kDebit, kOffsetKind, c122, d0);
    } else {
        salva_condia(kOffsetByCredits, kOffsetHistory, kDebit, kOffsetKind, d112, d0);
        salva_condia(kOffsetByDebits, kOffsetHistory, kCredit, kOffsetKind, d112, d0);
    }
}

}  // namespace manad::calc
