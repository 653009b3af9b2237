// General accounting: the audit court's chart of accounts, journal lines and the monthly
// trial balances computed from them, and the suite's own chart and journal.

#include "Calendar.h"
#include "Generation.h"
#include "Tables.h"

#include <array>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace manad::gendb {

namespace {

using db::Value;

// addAccount indexes this by the class digit minus 1, and it only ever sees classes 1 to 6. The
// class 7 branch in buildChart sets its own titles.
const char* const kClassTitles[] = {"ATIVO",
                                    "PASSIVO E PATRIMÔNIO LÍQUIDO",
                                    "VARIAÇÕES PATRIMONIAIS DIMINUTIVAS",
                                    "VARIAÇÕES PATRIMONIAIS AUMENTATIVAS",
                                    "CONTROLES DA APROVAÇÃO DO PLANEJAMENTO E ORÇAMENTO",
                                    "CONTROLES DA EXECUÇÃO DO PLANEJAMENTO E ORÇAMENTO"};

// Accounts the year-end routines post to, present whatever the chart's size.
const std::map<std::string, std::string> kKnownAccounts = {
    {"111101", "CAIXA"},
    {"111102", "BANCOS CONTA MOVIMENTO | BANCO DO BRASIL"},
    {"111103", "APLICAÇÕES \"RENDA FIXA\"\r\nCURTO PRAZO"},
    {"112101", "CRÉDITOS TRIBUTÁRIOS A RECEBER"},
    {"122101", "DÍVIDA ATIVA TRIBUTÁRIA"},
    {"211101", "FORNECEDORES E CONTAS A PAGAR"},
    {"231101", "PATRIMÔNIO SOCIAL E CAPITAL SOCIAL"},
    {"237101", "RESULTADOS ACUMULADOS"},
    {"351101", "TRANSFERÊNCIAS INTRAGOVERNAMENTAIS CONCEDIDAS"},
    {"361101", "DESVALORIZAÇÃO E PERDA DE ATIVOS"},
    {"391101", "APURAÇÃO DO RESULTADO DO EXERCÍCIO"},
    {"451101", "TRANSFERÊNCIAS INTRAGOVERNAMENTAIS RECEBIDAS"},
    {"461101", "GANHOS COM ALIENAÇÃO"},
    {"491101", "RESULTADO PATRIMONIAL DO EXERCÍCIO"},
};

// One chart node. levels holds the codes of the node and of every ancestor, class first, so its
// size is the node's depth.
struct Account {
    std::string balco;
    std::string title;
    bool analytic = false;
    std::string nature;               // "D", "C" or empty
    std::vector<std::string> levels;  // N1.. as far as the account's own level
};

// Builds the chart and writes it. Then it posts a journal while summing each analytic account's
// movements per unit and month, and derives the monthly balances from those sums.
class AccountingWriter {
public:
    explicit AccountingWriter(Generation& g) : m_g(g), m_rng(g.rng.fork(5)) {}

    // The order is required. m_totals is sized from the analytic list that buildChart fills, with
    // one Movement per unit and analytic account, grouped by unit. writeJournal must fill m_totals
    // before writeMonthlyBalances reads it.
    void run() {
        buildChart();
        writeChart();
        m_totals.assign(m_g.entities.size() * m_analytic.size(), {});
        writeJournal();
        writeMonthlyBalances();
    }

private:
    // Debits and credits of one account of one unit: the opening (index 0) and each month.
    struct Movement {
        // Slot 0 holds the opening lines (kind 1), and slots 1 to 12 hold the months.
        std::array<std::int64_t, 13> debit{};
        std::array<std::int64_t, 13> credit{};
    };

    // Adds an analytic code and its four ancestors, each a prefix padded with zeros: 123405 gives
    // 100000, 120000, 123000, 123400 and 123405. try_emplace skips codes already present, so
    // shared ancestors keep the fields set by whichever call created them.
    void addAccount(const std::string& analytic) {
        const std::string cls = analytic.substr(0, 1);
        const std::array<std::string, 5> codes = {cls + "00000", analytic.substr(0, 2) + "0000",
                                                  analytic.substr(0, 3) + "000", analytic.substr(0, 4) + "00",
                                                  analytic};
        // Classes 1, 3 and 5 have debit nature; every other class has credit nature.
        const std::string nature = (cls == "1" || cls == "3" || cls == "5") ? "D" : "C";
        for (std::size_t level = 0; level < codes.size(); ++level) {
            auto [it, fresh] = m_chart.try_emplace(codes[level]);
            if (!fresh) continue;
            Account& a = it->second;
            a.balco = codes[level];
            a.analytic = level == 4;
            a.nature = nature;
            // The codes up to and including this level.
            a.levels.assign(codes.begin(), codes.begin() + static_cast<long>(level) + 1);
            const auto known = kKnownAccounts.find(a.balco);
            if (known != kKnownAccounts.end())
                a.title = known->second;
            else if (level == 0)
                a.title = kClassTitles[std::stoi(cls) - 1];
            else if (a.analytic)
                a.title = "CONTA ANALÍTICA " + a.balco;
            else
                a.title = std::string(kClassTitles[std::stoi(cls) - 1]) + " - GRUPO " +
                          a.balco.substr(0, level + 1);
        }
    }

    // One nested loop per level: the class digit, three digits for levels 2 to 4, and a two-digit
    // account number zero-padded below 10, so 1, 1, 1, 1, 3 gives 111103. The level counts must
    // stay single-digit, and analyticPerGroup below 100, for codes to stay six characters long.
    void buildChart() {
        const Scale& s = m_g.scale;
        for (int cls = 1; cls <= 6; ++cls)
            for (int a = 1; a <= s.accountsLevel2; ++a)
                for (int b = 1; b <= s.accountsLevel3; ++b)
                    for (int c = 1; c <= s.accountsLevel4; ++c)
                        for (int d = 1; d <= s.analyticPerGroup; ++d) {
                            const std::string code = std::to_string(cls) + std::to_string(a) +
                                                     std::to_string(b) + std::to_string(c) +
                                                     (d < 10 ? "0" : "") + std::to_string(d);
                            addAccount(code);
                        }
        // This pass makes every known account exist even at a small scale. Their titles come from
        // kKnownAccounts whichever call creates them.
        for (const auto& [code, title] : kKnownAccounts) addAccount(code);
        if (s.cornerCases) {
            // An analytic account without nature and a legacy one whose code is short and
            // matches no level column.
            m_chart.at("311101").nature.clear();
            Account legacy;
            legacy.balco = "98765";
            legacy.title = "CONTA DESATIVADA (PLANO ANTIGO)";
            legacy.analytic = true;
            // The legacy account has no levels, so all ten level columns are written null for it.
            // emplace leaves an existing entry untouched.
            m_chart.emplace(legacy.balco, legacy);
            // A control branch ten levels deep, so that every level column is used.
            const std::vector<std::string> deep = {"700000", "710000", "711000", "711100", "711110",
                                                   "711111", "711112", "711113", "711114", "711115"};
            // Each deep account lists every code above it, so the tenth fills every level column.
            // Only that last account is analytic.
            for (std::size_t level = 0; level < deep.size(); ++level) {
                Account a;
                a.balco = deep[level];
                a.title = level == 0 ? "CONTROLES DEVEDORES"
                                     : "CONTROLE DE CONVÊNIOS - NÍVEL " + std::to_string(level + 1);
                a.analytic = level + 1 == deep.size();
                a.nature = "D";
                a.levels.assign(deep.begin(), deep.begin() + static_cast<long>(level) + 1);
                m_chart.emplace(a.balco, a);
            }
        }
        // m_chart is ordered by code, so analytic accounts get indices in code order. std::map
        // keeps element addresses stable, so the stored pointers remain valid.
        for (auto& [code, a] : m_chart)
            if (a.analytic) {
                m_index.emplace(code, static_cast<int>(m_analytic.size()));
                m_analytic.push_back(&a);
            }
    }

    void writeChart() {
        for (const auto& [code, a] : m_chart) {
            // Followed by ten level columns, taken from levels and null past the account's depth.
            std::vector<Value> row = {code, text(a.title), a.analytic ? "A" : "S", textOrNull(a.nature)};
            for (std::size_t n = 0; n < 10; ++n)
                row.push_back(n < a.levels.size() ? Value(a.levels[n]) : Value());
            m_g.sink.insert(tables::kConplaTce, row);
            // The suite's own tables are written only when the scale asks for the suite journal.
            // Titles are cut to 50 characters, and each analytic account is written once per
            // entity.
            if (!m_g.scale.suiteJournal) continue;
            m_g.sink.insert(tables::kConpla, {code, textCut(a.title, 50), textOrNull(a.nature)});
            if (a.analytic)
                for (const EntityPlan* e : m_g.entities)
                    m_g.sink.insert(tables::kConplaTalu,
                                    {code, e->code, textCut(a.title, 50), textOrNull(a.nature)});
        }
    }

    // Repeats random picks until the account's code starts with cls; 0 accepts any account. The
    // class must have at least one analytic account, or the loop never ends.
    const Account& randomAnalytic(char cls) {
        for (;;) {
            const Account* a = m_rng.pick(m_analytic);
            if (cls == 0 || a->balco[0] == cls) return *a;
        }
    }

    std::string historyOf(int ie) {
        static const char* const texts[] = {"PAGAMENTO DE FORNECEDORES CONF. ORDEM BANCÁRIA",
                                            "ARRECADAÇÃO DO DIA - GUIA Nº %N%",
                                            "TRANSFERÊNCIA ENTRE CONTAS | APLICAÇÃO",
                                            "APROPRIAÇÃO DA FOLHA DE PAGAMENTO",
                                            "RECONHECIMENTO DE \"CRÉDITOS A RECEBER\"\r\nREF. IPTU",
                                            "DEPRECIAÇÃO DO MÊS / BENS MÓVEIS",
                                            "ESTORNO DE LANÇAMENTO INDEVIDO - D'ÁVILA"};
        // Kind 1 gets the opening text and kinds 34 and above the closing text. Other kinds draw
        // one of the seven texts, and only that draw uses the random stream.
        std::string t = ie == 1    ? "ABERTURA DO EXERCÍCIO - SALDOS DO EXERCÍCIO ANTERIOR"
                        : ie >= 34 ? "ENCERRAMENTO DO EXERCÍCIO - APURAÇÃO DO RESULTADO"
                                   : texts[m_rng.between(0, 6)];
        const auto at = t.find("%N%");
        // The placeholder becomes a number from 1 to 99999.
        if (at != std::string::npos) t.replace(at, 3, std::to_string(m_rng.between(1, 99999)));
        if (m_rng.percent(2))
            t += " - HISTÓRICO COMPLEMENTAR: LANÇAMENTO EFETUADO CONFORME PROCESSO ADMINISTRATIVO, PARECER "
                 "JURÍDICO "
                 "E AUTORIZAÇÃO DO ORDENADOR DA DESPESA, COM DOCUMENTAÇÃO ARQUIVADA NA CONTABILIDADE";
        return t;
    }

    // Writes one line to the court's journal, and to the suite's when asked, then adds the amounts
    // to the account's movement. Codes absent from m_index, such as an empty code or a synthetic
    // account, still count toward m_lines but not toward any balance.
    void line(std::size_t unit, int day, const std::string& balco, std::int64_t debit, std::int64_t credit,
              int sequencia, int ie, const std::string& history, const ResourceLink* link) {
        const EntityPlan& e = *m_g.entities[unit];
        const Value grupo = link ? Value(link->grupo) : Value();
        const Value codigo = link ? Value(link->codigo) : Value();
        const Value account = balco.empty() ? Value() : Value(balco);
        m_g.sink.insert(tables::kCondiaTce, {e.code, m_g.day(day), account, grupo, codigo, money(debit),
                                             money(credit), sequencia, ie, text(history)});
        if (m_g.scale.suiteJournal)
            m_g.sink.insert(
                tables::kCondia,
                {sequencia, account, m_g.day(day), static_cast<int>(m_rng.between(1, 500)), money(debit),
                 money(credit), ie, textCut(history, 180), "N", grupo, codigo, 0, e.code});
        ++m_lines;
        const auto it = m_index.find(balco);
        if (it == m_index.end()) return;
        Movement& mv = m_totals[unit * m_analytic.size() + static_cast<std::size_t>(it->second)];
        // Opening lines go to slot 0 whatever their day. All others go to the month of their day,
        // which monthOf must give as 1 to 12.
        const std::size_t slot = ie == 1 ? 0 : static_cast<std::size_t>(m_g.monthOf(day));
        mv.debit[slot] += debit;
        mv.credit[slot] += credit;
    }

    // One balanced entry: a debit and one or two credits.
    void entry(std::size_t unit, int day, int ie, const Account& debitAccount, const Account& creditAccount,
               std::int64_t amount) {
        // Sequence numbers count per unit, and every line of one entry shares one number.
        const int seq = ++m_sequence[unit];
        const std::string history = historyOf(ie);
        // When percent(15) is true the entry has no resource link. Otherwise all its lines share
        // one picked link.
        const ResourceLink* link = m_rng.percent(15) ? nullptr : &m_rng.pick(resourceLinks());
        line(unit, day, debitAccount.balco, amount, 0, seq, ie, history, link);
        if (m_rng.percent(30) && amount > 1) {
            // The named credit account gets amount / 3 (integer division) and a random analytic
            // account of the same class gets the rest, so the entry still balances: 100 splits
            // into 33 and 67. An amount of 1 is never split.
            const std::int64_t part = amount / 3;
            line(unit, day, creditAccount.balco, 0, part, seq, ie, history, link);
            line(unit, day, randomAnalytic(creditAccount.balco[0]).balco, 0, amount - part, seq, ie, history,
                 link);
        } else {
            line(unit, day, creditAccount.balco, 0, amount, seq, ie, history, link);
        }
    }

    // Unit 0 when it is the only unit or when the even draw says so. Otherwise a uniform pick
    // among the other units.
    std::size_t pickUnit() {
        // The city hall keeps about half of the books.
        if (m_g.entities.size() == 1 || m_rng.percent(50)) return 0;
        return static_cast<std::size_t>(m_rng.between(1, static_cast<std::int64_t>(m_g.entities.size()) - 1));
    }

    void writeJournal() {
        m_sequence.assign(m_g.entities.size(), 0);
        // Days count from 0, where the opening entries go, so lastDay is the year's final day.
        const int lastDay = m_g.daysInYear() - 1;
        // Opening balances carried from the previous exercise.
        for (std::size_t u = 0; u < m_g.entities.size(); ++u)
            for (int k = 0; k < 5; ++k)
                entry(u, 0, 1, randomAnalytic('1'), randomAnalytic('2'), m_rng.between(100000, 90000000));
        // Year-end closing entries, kinds 34 to 36, and a few adjustments (33) during the year.
        const long closing = static_cast<long>(m_g.entities.size()) * 9;
        // The opening lines count too. Each entry writes 2 or 3 lines, so the target can be passed
        // by up to 2 before the closing lines are added.
        while (m_lines + closing < m_g.scale.journalLines) {
            const int roll = static_cast<int>(m_rng.between(0, 99));
            // Kind 2 for rolls 0 to 59, 3 to 10 for 60 to 79, 11 to 32 for 80 to 96, and 33 for 97
            // to 99.
            const int ie = roll < 60   ? 2
                           : roll < 80 ? static_cast<int>(m_rng.between(3, 10))
                           : roll < 97 ? static_cast<int>(m_rng.between(11, 32))
                                       : 33;
            const char debitClass = "123456"[m_rng.between(0, 5)];
            const char creditClass = "123456"[m_rng.between(0, 5)];
            entry(pickUnit(), static_cast<int>(m_rng.between(1, lastDay)), ie, randomAnalytic(debitClass),
                  randomAnalytic(creditClass), m_rng.between(10000, 50000000));
        }
        for (std::size_t u = 0; u < m_g.entities.size(); ++u) {
            // at() relies on buildChart having added every known account.
            entry(u, lastDay, 34, m_chart.at("122101"), m_chart.at("112101"), m_rng.between(10000, 9000000));
            entry(u, lastDay, 35, m_chart.at("391101"), m_chart.at("351101"), m_rng.between(10000, 9000000));
            entry(u, lastDay, 36, m_chart.at("491101"), m_chart.at("237101"), m_rng.between(10000, 9000000));
        }
        if (m_g.scale.cornerCases) {
            // A reversal posted as negative amounts, a line without account and one on the
            // legacy account.
            const int seq = ++m_sequence[0];
            // Both lines of the reversal share one sequence number. The negative amounts enter the
            // month's sums as they are, lowering the debit and credit totals.
            line(0, 100, "111101", -2000, 0, seq, 2, "ESTORNO POR VALOR NEGATIVO", nullptr);
            line(0, 100, "211101", 0, -2000, seq, 2, "ESTORNO POR VALOR NEGATIVO", nullptr);
            // An empty code writes a null account and stays out of the balances. This line has its
            // own sequence number and no matching credit.
            line(0, 101, "", 5000, 0, ++m_sequence[0], 2, "LINHA SEM CONTA", nullptr);
            // The legacy account is analytic, so it is in m_index and gets monthly balance rows.
            entry(0, 102, 2, m_chart.at("98765"), m_chart.at("211101"), 8000);
        }
    }

    // Writes twelve rows for each unit and analytic account, even accounts never posted to. Each
    // row holds the month's opening balance, its debits and credits, and the closing balance that
    // opens the next month. January opens with the kind 1 debits minus credits: 500 with 200 debit
    // and 50 credit gives 650 for February.
    void writeMonthlyBalances() {
        for (std::size_t u = 0; u < m_g.entities.size(); ++u)
            for (std::size_t a = 0; a < m_analytic.size(); ++a) {
                const Movement& mv = m_totals[u * m_analytic.size() + a];
                std::int64_t balance = mv.debit[0] - mv.credit[0];
                for (int month = 1; month <= 12; ++month) {
                    const std::int64_t next = balance + mv.debit[month] - mv.credit[month];
                    m_g.sink.insert(tables::kConplaTceMes,
                                    {month, m_g.entities[u]->code, m_analytic[a]->balco, money(balance),
                                     money(mv.debit[month]), money(mv.credit[month]), money(next)});
                    balance = next;
                }
            }
    }

    Generation& m_g;
    Random m_rng;
    std::map<std::string, Account> m_chart;
    // Analytic accounts in code order. Together with the unit, their positions, looked up through
    // m_index, address m_totals.
    std::vector<const Account*> m_analytic;
    std::unordered_map<std::string, int> m_index;
    std::vector<Movement> m_totals;
    std::vector<int> m_sequence;
    // Lines written so far, used by writeJournal to stop near scale.journalLines.
    long m_lines = 0;
};

}  // namespace

void writeAccounting(Generation& g) {
    AccountingWriter(g).run();
}

}  // namespace manad::gendb
