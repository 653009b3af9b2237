// Block I: the accounts of I150, I200 and I250 in the chart of accounts (I050), the cost centres
// of I200 in I100, each I150 balance and each day of I200.
#include "manad/validator/collectors/Collectors.h"

#include "manad/validator/FieldFormats.h"

#include <fmt/core.h>

#include <map>
#include <unordered_map>

namespace manad::validator::collectors {
namespace {

using Sum = CentsSum;

class BlockIAccounts final : public Collector {
public:
    std::vector<std::string_view> codes() const override { return {"I050", "I100", "I150", "I200", "I250"}; }

    void record(Context& ctx) override {
        const std::string_view code = ctx.fields[0];
        if (code == "I050") {
            std::string account(ctx.fields[5]);
            if (const auto a = m_accounts.find(account); a != m_accounts.end()) {
                a->second = ctx.fields[3] == "A";
            } else if (ctx.budget.take(account.size())) {
                m_accounts.emplace(std::move(account), ctx.fields[3] == "A");
            } else {
                m_accountsFull = true;
            }
        } else if (code == "I100") {
            m_costCentres.insert(ctx.budget, ctx.fields[2]);
        } else {
            checkAccount(ctx, code == "I150" ? 1 : 2);
            if (code == "I150") checkBalance(ctx);
            if (code == "I200") entry(ctx);
        }
    }

    void finish(Context& ctx) override {
        for (const auto& [day, net] : m_dayNet) {
            if (net == 0) continue;
            ctx.addAt(Check::DayBalance, 0, "I200", 0,
                      fmt::format("lançamentos de {}: débitos e créditos diferem em {} ({})", shownDate(day),
                                  centsText(net < 0 ? -net : net, ctx.separator()),
                                  net > 0 ? "débitos maiores" : "créditos maiores"),
                      "Confira os lançamentos do dia no Módulo Diário/Razão");
        }
    }

private:
    void checkAccount(Context& ctx, std::size_t field) {
        if (m_accountsFull) return;
        const std::string account(ctx.fields[field]);
        const auto a = m_accounts.find(account);
        if (a == m_accounts.end()) {
            ctx.add(Check::Account, field,
                    fmt::format("conta {} não está no plano de contas (I050)", shown(account)),
                    "Corrija no Plano de Contas do Módulo Diário/Razão");
        } else if (!a->second) {
            ctx.add(Check::Account, field,
                    fmt::format("conta {} é sintética no plano de contas (I050)", shown(account)),
                    "Corrija no Plano de Contas do Módulo Diário/Razão: movimento só em conta analítica");
        }
    }

    void checkBalance(Context& ctx) {
        const auto fields = ctx.fields;
        const auto cents = [&](std::size_t i) { return parseCents(fields[i], ctx.separator(), false); };
        const auto open = cents(3), deb = cents(5), cred = cents(6), close = cents(7);
        const auto signOf = [&](std::size_t i) { return fields[i] == "D" ? 1 : fields[i] == "C" ? -1 : 0; };
        if (!(open && deb && cred && close && signOf(4) && signOf(8))) return;
        const std::int64_t opening = signOf(4) * *open, closing = signOf(8) * *close;
        // The amounts are written without sign: a month whose debits or credits summed
        // negative (a reversal posted as a negative amount) closes only with that sign back.
        const bool negativeMovement = opening - *deb - *cred == closing ||
                                      opening + *deb + *cred == closing || opening - *deb + *cred == closing;
        if (opening + *deb - *cred == closing) return;
        if (negativeMovement) {
            ctx.add(Check::NegativeMovement, 5,
                    fmt::format("saldo inicial {} {} + débitos {} - créditos {} só dá o saldo final {} {} "
                                "com débitos ou créditos negativos, que o arquivo grava sem sinal",
                                fields[3], fields[4], fields[5], fields[6], fields[7], fields[8]),
                    "Confira os estornos lançados com valor negativo no Módulo Diário/Razão");
        } else {
            ctx.add(Check::Balance, 7,
                    fmt::format("saldo inicial {} {} + débitos {} - créditos {} não dá o saldo final {} {}",
                                fields[3], fields[4], fields[5], fields[6], fields[7], fields[8]),
                    "Calcule ou Recalcule os Balancetes Mensais no Módulo Diário/Razão");
        }
    }

    void entry(Context& ctx) {
        const auto fields = ctx.fields;
        if (!fields[3].empty() && !m_costCentres.contains(fields[3])) {
            ctx.add(Check::CostCentre, 3,
                    fmt::format("centro de custo {} não está no I100", shown(fields[3])),
                    "Corrija o vínculo do lançamento no Módulo Diário/Razão ou no Cadastro de Vínculos");
        }
        const auto d = parseDate(fields[1]);
        const auto v = parseCents(fields[5], ctx.separator(), false);
        if (d && v && (fields[6] == "D" || fields[6] == "C") && (m_dayNet.count(*d) || ctx.budget.take(0))) {
            m_dayNet[*d] += fields[6] == "D" ? Sum{*v} : -Sum{*v};
        }
    }

    std::unordered_map<std::string, bool> m_accounts;  // I050: code -> analytic
    bool m_accountsFull = false;
    KeySet m_costCentres;
    std::map<std::int32_t, Sum> m_dayNet;  // I200: date -> debits - credits, in cents
};

}  // namespace

std::unique_ptr<Collector> makeBlockIAccounts() {
    return std::make_unique<BlockIAccounts>();
}

}  // namespace manad::validator::collectors
