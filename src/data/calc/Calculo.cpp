// The opening-transfer and closing entries of the result accounts.
#include "data/calc/CalcDate.h"
#include "common/DayNumber.h"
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

// Debit and credit sums of a two-column statement; NULL counts as 0.
std::pair<Money, Money> debitCredit(db::Database& database, const std::string& sql) {
    auto rows = database.query(sql);
    if (!rows->next()) return {0, 0};
    return {toMoney(rows->value(rows->columnIndex("DEBIT"))).value_or(0),
            toMoney(rows->value(rows->columnIndex("CREDI"))).value_or(0)};
}

Money singleSum(db::Database& database, const std::string& sql) {
    auto rows = database.query(sql);
    if (!rows->next()) return 0;
    return toMoney(rows->value(0)).value_or(0);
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
    row.ie = 35;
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

int TdmMensal::calculo(std::string_view codEmp, db::Date dta, bool encerramento, bool journalFetched) {
    m_lastError.clear();
    try {
        m_year = readExerciseYear();
        const db::Date d0 = common::toDayNumber({exerciseYearOf(m_year), 1, 1});
        const std::string filter = entityFilter(codEmp, m_year);

        const auto [d351, c351] = debitCredit(reading(), openingSumsStatement("351101", filter));
        const auto [d361, c361] = debitCredit(reading(), openingSumsStatement("361101", filter));
        Money a351 = d351 - c351;
        Money a361 = c361 - d361;

        // The entries dataset is the journal statement without the stored closing lines; the
        // caller that fetched it already holds its rows instead of a second fetch. Those rows
        // stay where they are: the dataset is a view of them plus the generated entries.
        if (!journalFetched) fetchJournal(dta, filter);
        m_entries.clear();
        m_entriesOpen = true;

        auto post = [&](const char* balco, int histo, const char* tipo, int ie, Money valor, db::Date data) {
            salva_condia(balco, histo, tipo, ie, valor, data);
        };

        // Opening transfer of the previous result into 391101.
        if (a361 < a351) {
            if (a361 > 0) {
                post("351101", 466, kCredit, 1, a361, d0);
                post("391101", 466, kDebit, 1, a361, d0);
                post("361101", 466, kDebit, 1, a361, d0);
                post("391101", 466, kCredit, 1, a361, d0);
                a361 = 0;
            }
        } else if (a351 > 0) {
            post("361101", 466, kDebit, 1, a351, d0);
            post("391101", 466, kCredit, 1, a351, d0);
            post("351101", 466, kCredit, 1, a351, d0);
            post("391101", 466, kDebit, 1, a351, d0);
            a351 = 0;
        }

        if (encerramento) {
            if (a361 < a351) {
                if (a361 > 0) {
                    post("361101", 466, kDebit, 35, a361, dta);
                    post("391101", 466, kCredit, 35, a361, dta);
                    post("351101", 466, kCredit, 35, a351, dta);
                    post("391101", 466, kDebit, 35, a351, dta);
                    a351 -= a361;
                    post("351101", 466, kDebit, 35, a351, dta);
                    post("391101", 466, kCredit, 35, a351, dta);
                }
                a361 = 0;
            } else {
                if (a351 > 0) {
                    post("351101", 466, kCredit, 35, a351, dta);
                    post("391101", 466, kDebit, 35, a351, dta);
                    post("361101", 466, kDebit, 35, a361, dta);
                    post("391101", 466, kCredit, 35, a361, dta);
                    a361 -= a351;
                    post("361101", 466, kCredit, 35, a361, dta);
                    post("391101", 466, kDebit, 35, a361, dta);
                }
                a351 = 0;
            }

            const auto [d491, c491] = debitCredit(reading(), resultSumsStatement(dta, filter));
            const Money r = d491 - c491;
            const Money p = r >= 0 ? r : 0;
            const Money n = r < 0 ? -r : 0;

            m_batch = 700;
            appendMarker("SISTEMA PATRIMONIAL", dta);
            if (a361 > 0 && n != 0) {
                post("391101", 466, kDebit, 35, n, dta);
                post("361101", 468, kCredit, 35, n, dta);
            }
            if (a351 != 0 && n != 0) {
                if (n < a351) {
                    post("391101", 496, kDebit, 35, n, dta);
                    post("351101", 467, kCredit, 35, n, dta);
                } else if (n > a351) {
                    post("391101", 465, kDebit, 35, a351, dta);
                    post("391101", 466, kDebit, 35, n - a351, dta);
                    post("351101", 467, kCredit, 35, a351, dta);
                    post("361101", 482, kCredit, 35, n - a351, dta);
                }
            }
            if (a361 > 0 && p != 0) {
                if (p < a361) {
                    post("391101", 484, kCredit, 35, p, dta);
                    post("361101", 494, kDebit, 35, p, dta);
                } else if (p > a361) {
                    post("391101", 493, kCredit, 35, a361, dta);
                    post("361101", 495, kDebit, 35, a361, dta);
                    post("391101", 484, kCredit, 35, p - a361, dta);
                    post("351101", 482, kDebit, 35, p - a361, dta);
                }
            }
            if (a351 != 0 && p != 0) {
                post("391101", 484, kCredit, 35, p, dta);
                post("351101", 482, kDebit, 35, p, dta);
            }
            if (a351 + a361 == 0) {
                if (p != 0) {
                    post("391101", 484, kCredit, 35, p, dta);
                    post("351101", 482, kDebit, 35, p, dta);
                }
                if (n != 0) {
                    post("391101", 466, kDebit, 35, n, dta);
                    post("361101", 468, kCredit, 35, n, dta);
                }
            }

            ++m_batch;
            appendMarker("SISTEMA ECONOMICO", dta);
            if (r < 0) {
                post("491101", 469, kDebit, 35, -r, dta);
                post("461101", 470, kCredit, 35, -r, dta);
            } else {
                post("491101", 492, kCredit, 35, r, dta);
                post("451101", 491, kDebit, 35, r, dta);
            }

            const Money c122 = singleSum(reading(), credits122Statement(dta, filter));
            const Money d112 = singleSum(reading(), debits112Statement(dta, filter));
            if (c122 != 0 && d112 != 0) {
                if (d112 >= c122) {
                    post("112101", 472, kCredit, 36, c122, d0);
                    post("122101", 472, kDebit, 36, c122, d0);
                } else {
                    post("122101", 472, kDebit, 36, d112, d0);
                    post("112101", 472, kCredit, 36, d112, d0);
                }
            }
        }

        DataPacketWriter work(m_folder / kWorkFileName, entryFields());
        entriesDataset().forEach([&](const EntryRow& row) { work.writeRow(toPacketRow(row)); });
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

}  // namespace manad::calc
