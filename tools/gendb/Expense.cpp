// The expense budget: allocations and their changes, commitments with reinforcements and
// annulments, settlements and payments in instalments.

#include "Generation.h"
#include "Tables.h"

#include <algorithm>
#include <string>
#include <vector>

namespace manad::gendb {

namespace {

using db::Value;

const char* const kMonths[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                               "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// The element of a dotted expense code: 4.4.90.51.00 gives 51.
std::string elementOf(const std::string& catec) {
    std::size_t at = 0;
    for (int dots = 0; dots < 3 && at != std::string::npos; ++dots) at = catec.find('.', at + 1);
    return at == std::string::npos ? std::string() : catec.substr(at + 1, 2);
}

std::string historyFor(Random& rng, const std::string& catec, int month, int year) {
    std::string t;
    if (catec.starts_with("3.1.90.11"))
        t = "FOLHA DE PAGAMENTO DO MÊS DE %MES%/%ANO% - SERVIDORES EFETIVOS";
    else if (catec.starts_with("3.1.90.13"))
        t = "OBRIGAÇÕES PATRONAIS - INSS REF. %MES%/%ANO%";
    else if (catec.starts_with("3.3.90.30"))
        t = "AQUISIÇÃO DE MATERIAL DE CONSUMO CONF. NF %N% / PROCESSO %P%/%ANO%";
    else if (catec.starts_with("3.3.90.36"))
        t = "PRESTAÇÃO DE SERVIÇOS POR PESSOA FÍSICA - RPA Nº %N%";
    else if (catec.starts_with("3.3.90.39"))
        t = "CONTRATAÇÃO DE EMPRESA P/ SERVIÇOS DE \"LIMPEZA E CONSERVAÇÃO\" - CONTRATO %P%/%ANO%";
    else if (catec.starts_with("4.4.90.51"))
        t = "EXECUÇÃO DE OBRA CONF. CONTRATO %P%/%ANO%\r\nMEDIÇÃO Nº %N% - ENGENHEIRO RESPONSÁVEL: D'ÁVILA";
    else if (catec.starts_with("4.4.90.52"))
        t = "AQUISIÇÃO DE EQUIPAMENTOS | MOBILIÁRIO - PREGÃO %P%/%ANO%";
    else if (catec.starts_with("3.3.90.01"))
        t = "APOSENTADORIAS E PENSÕES - COMPETÊNCIA %MES%/%ANO%";
    else if (catec.starts_with("3.3.50.43"))
        t = "SUBVENÇÃO SOCIAL À ENTIDADE 'LAR SÃO VICENTE DE PAULO'";
    else
        t = "RESERVA DE DOTAÇÃO - PROCESSO %P%/%ANO%";
    t = replaceAll(t, "%MES%", kMonths[month - 1]);
    t = replaceAll(t, "%ANO%", std::to_string(year));
    t = replaceAll(t, "%N%", std::to_string(rng.between(100, 99999)));
    return replaceAll(t, "%P%", std::to_string(rng.between(1, 999)));
}

std::int64_t amountFor(Random& rng, const std::string& catec) {
    if (catec.starts_with("4.4.90.51")) return rng.between(5000000, 80000000);
    if (catec.starts_with("3.1.90.11") || catec.starts_with("3.3.90.01"))
        return rng.between(2000000, 30000000);
    return rng.between(20000, 3000000);
}

// Splits a positive amount into `parts` positive amounts (each at least one cent when possible).
std::vector<std::int64_t> split(Random& rng, std::int64_t total, int parts) {
    std::vector<std::int64_t> out;
    std::int64_t left = total;
    for (int i = parts; i > 1 && left > i; --i) {
        const std::int64_t share = std::max<std::int64_t>(1, left * rng.between(30, 70) / 100 / (i - 1));
        out.push_back(share);
        left -= share;
    }
    out.push_back(left);
    return out;
}

class ExpenseWriter {
public:
    explicit ExpenseWriter(Generation& g) : m_g(g), m_rng(g.rng.fork(3)) {}

    void run() {
        writeAllocations();
        const int lastDay = m_g.daysInYear() - 1;
        for (int i = 0; i < m_g.scale.commitments; ++i) {
            const Ficha& f = pickFicha();
            commitment(f, static_cast<int>(m_rng.between(0, lastDay - 10)));
        }
        if (m_g.scale.cornerCases) cornerCases();
    }

private:
    struct Commitment {
        int pkemp = 0;
        int nempg = 0;
        int ficha = 0;
        int empresaIndex = 0;
        std::string catec;
        std::string grupo;
        std::string codigo;
        int codif = 0;
        std::string tpem;
        int day = 0;
    };

    void writeAllocations() {
        int altId = 0;
        for (std::size_t ei = 0; ei < m_g.entities.size(); ++ei) {
            const EntityPlan& e = *m_g.entities[ei];
            for (const auto& o : e.orgaos) {
                const FunctionPlan& plan = functionPlan(o.funcao);
                for (int k = 0; k < m_g.scale.fichasPerOrgan; ++k)
                    allocation(e, ei, e.poder, o.orgao, plan, false, altId);
            }
            // Extra-budgetary allocations: deposits and retentions the registers leave out.
            allocation(e, ei, e.poder, e.orgaos.front().orgao, functionPlan(e.orgaos.front().funcao), true,
                       altId);
        }
        allocation(*m_g.entities.front(), 0, "99", "99", functionPlan("99"), false, altId);
    }

    void allocation(const EntityPlan& e, std::size_t entityIndex, const std::string& poder,
                    const std::string& orgao, const FunctionPlan& plan, bool extra, int& altId) {
        const int ficha = static_cast<int>(m_g.fichas.size()) + 1;
        const auto& [projativ, nomeProjativ] = m_rng.pick(plan.projetosAtividades);
        const std::string catec = m_rng.pick(plan.catecs);
        const int roll = static_cast<int>(m_rng.between(0, 99));
        const char* especial = roll < 60 ? "SU" : roll < 75 ? "ES" : roll < 85 ? "EX" : roll < 95 ? "" : "es";
        const int tipo = projativ[0] == '1' ? 1 : projativ[0] == '2' ? 2 : 3;
        const std::int64_t dotac = m_rng.between(1000000, 200000000);
        m_g.sink.insert(tables::kDesdis,
                        {ficha, e.code, poder, orgao, plan.funcao, plan.subfuncao, plan.programa, projativ,
                         "0000", catec, textOrNull(especial), extra ? "S" : "N", tipo, money(dotac)});
        const bool reserve = std::string(plan.funcao) == "99";
        m_g.fichas.push_back({ficha, static_cast<int>(entityIndex), plan.funcao, catec, extra, reserve});
        const int changes = static_cast<int>(m_rng.between(0, 3));
        for (int c = 0; c < changes; ++c) {
            const bool supplement = reserve || m_rng.percent(65);
            const std::int64_t value = dotac * m_rng.between(2, 25) / 100;
            m_g.sink.insert(
                tables::kDesalt,
                {++altId, ficha, m_g.day(static_cast<int>(m_rng.between(20, 350))),
                 money(reserve      ? -value
                       : supplement ? value
                                    : -value),
                 "LEI " + std::to_string(m_rng.between(1000, 3999)) + "/" + std::to_string(m_g.year)});
        }
    }

    const Ficha& pickFicha() {
        for (;;) {
            const Ficha& f = m_rng.pick(m_g.fichas);
            if (f.reserve) continue;
            // Extra-budgetary allocations carry few commitments.
            if (f.extra && !m_rng.percent(10)) continue;
            return f;
        }
    }

    int pickSupplier() {
        // With corner cases the last supplier is kept for extra-budgetary commitments only.
        const int count = static_cast<int>(m_g.suppliers.size()) - (m_g.scale.cornerCases ? 1 : 0);
        return m_g.suppliers[static_cast<std::size_t>(m_rng.between(0, count - 1))];
    }

    void commitment(const Ficha& f, int day) {
        Commitment c;
        c.pkemp = ++m_pkemp;
        c.nempg = ++m_nempg;
        c.ficha = f.ficha;
        c.empresaIndex = f.empresa;
        c.catec = f.catec;
        if (c.catec == "3.3.90.30.00") {
            const int r = static_cast<int>(m_rng.between(0, 99));
            if (r < 15)
                c.catec = "3.3.90.30.01";
            else if (r < 20)
                c.catec = "3.3.90.30.02";
        }
        const ResourceLink& link = resourceLinkFor(f.funcao, m_rng.percent(20));
        c.grupo = link.grupo;
        c.codigo = link.codigo;
        c.codif = pickSupplier();
        const int roll = static_cast<int>(m_rng.between(0, 99));
        c.tpem = roll < 3 ? "RD" : roll < 60 ? "O" : roll < 85 ? "G" : "E";
        c.day = day;
        const std::int64_t value = amountFor(m_rng, c.catec);
        row(c, c.pkemp, db::Value(), day, value, historyFor(m_rng, c.catec, m_g.monthOf(day), m_g.year));
        if (c.tpem == "RD") return;  // a reserve is never settled

        std::int64_t net = value;
        int lastDay = day;
        if (m_rng.percent(8)) {
            const std::int64_t more = value * m_rng.between(5, 30) / 100;
            lastDay = laterDay(lastDay, 30);
            row(c, ++m_pkemp, c.pkemp, lastDay, more,
                "REFORÇO DO EMPENHO Nº " + std::to_string(c.nempg) + "/" + std::to_string(m_g.year));
            net += more;
        }
        if (m_rng.percent(15)) {
            const std::int64_t less = m_rng.percent(20) ? net : net * m_rng.between(10, 90) / 100;
            lastDay = laterDay(lastDay, 60);
            row(c, ++m_pkemp, c.pkemp, lastDay, -less,
                "ANULAÇÃO DO EMPENHO Nº " + std::to_string(c.nempg) + "/" + std::to_string(m_g.year) +
                    " - SALDO NÃO UTILIZADO");
            net -= less;
        }
        if (net > 0 && m_rng.percent(85)) settle(c, net, lastDay);
    }

    int laterDay(int day, int within) {
        return std::min(m_g.daysInYear() - 1, day + static_cast<int>(m_rng.between(1, within)));
    }

    void row(const Commitment& c, int pkemp, const db::Value& pkempa, int day, std::int64_t cents,
             const std::string& history) {
        m_g.sink.insert(tables::kDespes, {pkemp, c.nempg, pkempa, c.ficha, c.catec, c.grupo, c.codigo,
                                          m_g.day(day), money(cents), c.codif, text(history), text(c.tpem),
                                          c.tpem == "O"   ? "101"
                                          : c.tpem == "G" ? "102"
                                                          : "103",
                                          elementOf(c.catec)});
    }

    void settle(const Commitment& c, std::int64_t net, int day) {
        const bool whole = c.tpem == "O";
        const int count = whole ? 1 : static_cast<int>(m_rng.between(1, 3));
        const std::int64_t settled = whole ? net : net * m_rng.between(70, 100) / 100;
        int numsub = 0;
        for (std::int64_t part : split(m_rng, settled, count)) {
            day = laterDay(day, 25);
            ++numsub;
            m_g.sink.insert(tables::kDesliq, {++m_pkliq, c.pkemp, numsub, m_g.day(day), money(part),
                                              text("LIQUIDAÇÃO CONF. NOTA FISCAL Nº " +
                                                   std::to_string(m_rng.between(100, 99999)))});
            if (m_rng.percent(2)) {
                // A settlement reversed after an error in the invoice; nothing of it is paid.
                m_g.sink.insert(tables::kDesliq, {++m_pkliq, c.pkemp, ++numsub, m_g.day(laterDay(day, 10)),
                                                  money(-part), text("ESTORNO DE LIQUIDAÇÃO")});
                continue;
            }
            if (m_rng.percent(90)) pay(c, part, day);
        }
    }

    void pay(const Commitment& c, std::int64_t amount, int day) {
        const int roll = static_cast<int>(m_rng.between(0, 99));
        const int instalments = roll < 55 ? 1 : roll < 85 ? 2 : 3;
        const auto& accounts = m_g.accounts[static_cast<std::size_t>(c.empresaIndex)];
        int numsub = 0;
        for (std::int64_t part : split(m_rng, amount, instalments)) {
            day = laterDay(day, 20);
            const int conta = accounts[static_cast<std::size_t>(m_rng.between(0, 2))];
            m_g.sink.insert(tables::kRateioPagamento,
                            {++m_paymentId, c.pkemp, c.nempg, ++numsub, m_g.day(day), money(part), conta});
            if (m_rng.percent(2))
                m_g.sink.insert(tables::kRateioPagamento, {++m_paymentId, c.pkemp, c.nempg, numsub,
                                                           m_g.day(laterDay(day, 5)), money(-part), conta});
        }
    }

    // Rows whose shape the block L registers treat specially, on top of the random ones.
    void cornerCases() {
        const Ficha* normal = nullptr;
        const Ficha* extra = nullptr;
        for (const Ficha& f : m_g.fichas) {
            if (!normal && !f.extra && !f.reserve && f.empresa == 0) normal = &f;
            if (!extra && f.extra) extra = &f;
        }
        Commitment c;
        c.ficha = normal->ficha;
        c.empresaIndex = 0;
        c.catec = normal->catec;
        c.grupo = "001";
        c.codigo = "100";
        c.codif = m_g.suppliers.front();
        const auto add = [&](const char* tpem, int day, std::int64_t cents, const std::string& history) {
            c.pkemp = ++m_pkemp;
            c.nempg = ++m_nempg;
            c.tpem = tpem;
            row(c, c.pkemp, db::Value(), day, cents, history);
            return c;
        };
        // Kinds written out in full, in small letters, unknown, empty and missing.
        add("GLOBAL", 40, 150000, "EMPENHO GLOBAL - CONTRATO 12/" + std::to_string(m_g.year));
        add("g", 41, 250000, "empenho com tipo em minúscula");
        add("X", 42, 350000, "EMPENHO DE TIPO DESCONHECIDO");
        add("", 43, 450000, "EMPENHO SEM TIPO");
        // Missing kind: a commitment only the reserve-blind queries see.
        c.pkemp = ++m_pkemp;
        c.nempg = ++m_nempg;
        c.tpem.clear();
        m_g.sink.insert(
            tables::kDespes,
            {c.pkemp, c.nempg, db::Value(), c.ficha, c.catec, c.grupo, c.codigo, m_g.day(44), money(550000),
             c.codif, text("EMPENHO SEM TIPO (NULO)"), db::Value(), "101", elementOf(c.catec)});
        // Annulled beyond its amount: the commitment's situation is negative.
        Commitment over = add("O", 60, 100000, "EMPENHO ANULADO ALÉM DO VALOR");
        row(over, ++m_pkemp, over.pkemp, 61, -120000, "ANULAÇÃO INDEVIDA - A CORRIGIR");
        // A zero row and an annulment that points to no commitment.
        Commitment zero = add("O", 70, 0, "EMPENHO DE VALOR ZERO");
        (void)zero;
        add("O", 71, -30000, "ANULAÇÃO AVULSA SEM EMPENHO DE ORIGEM");
        // A payment of zero and a reversed instalment without instalment number.
        Commitment paid = add("O", 80, 500000, "EMPENHO PAGO COM ESTORNO");
        m_g.sink.insert(tables::kDesliq,
                        {++m_pkliq, paid.pkemp, 1, m_g.day(81), money(500000), text("LIQUIDAÇÃO")});
        m_g.sink.insert(tables::kRateioPagamento,
                        {++m_paymentId, paid.pkemp, paid.nempg, 1, m_g.day(82), money(500000), 1});
        m_g.sink.insert(tables::kRateioPagamento,
                        {++m_paymentId, paid.pkemp, paid.nempg, db::Value(), m_g.day(83), money(-500000), 1});
        m_g.sink.insert(tables::kRateioPagamento,
                        {++m_paymentId, paid.pkemp, paid.nempg, 2, m_g.day(84), money(0), 1});
        // The supplier kept aside works only for an extra-budgetary allocation.
        c.ficha = extra->ficha;
        c.catec = extra->catec;
        c.codif = m_g.suppliers.back();
        add("O", 90, 77700, "RETENÇÃO DE ISS - REPASSE");
    }

    Generation& m_g;
    Random m_rng;
    int m_pkemp = 0;
    int m_nempg = 0;
    int m_pkliq = 0;
    int m_paymentId = 0;
};

}  // namespace

void writeExpense(Generation& g) {
    ExpenseWriter(g).run();
}

}  // namespace manad::gendb
