// The revenue budget: the classification tree, revenue allocations and what they collected.

#include "Calendar.h"
#include "Generation.h"
#include "Tables.h"

#include <set>
#include <string>
#include <vector>

namespace manad::gendb {

namespace {

// A revenue code of eight or nine levels and the names its levels take: levels 1 and 2 from
// the fixed top of the tree, 3 to 5 the group, 6 to 8 the revenue, 9 its detail.
struct RevenueCode {
    // Dotted levels, eight or nine of them; each dot-separated prefix is a node of the
    // classification tree.
    const char* code;
    const char* group;
    const char* name;
    // May be null, and then level 9 takes the name.
    const char* detail;
};

// The positions matter: revenuePlanOf and kExtraBudgetCode refer to entries by index.
const std::vector<RevenueCode>& revenueCodes() {
    static const std::vector<RevenueCode> codes = {
        {"1.1.1.2.0.02.00.00", "IMPOSTOS SOBRE O PATRIMÔNIO E A RENDA",
         "IMPOSTO SOBRE A PROPRIEDADE PREDIAL E TERRITORIAL URBANA - IPTU", nullptr},
        {"1.1.1.3.0.05.00.00.01", "IMPOSTOS SOBRE A PRODUÇÃO E A CIRCULAÇÃO",
         "IMPOSTO SOBRE SERVIÇOS DE QUALQUER NATUREZA - ISSQN", "ISSQN - PRINCIPAL"},
        {"1.1.1.2.0.04.31.00.01", "IMPOSTOS SOBRE O PATRIMÔNIO E A RENDA",
         "IMPOSTO DE RENDA RETIDO NAS FONTES - TRABALHO", "IRRF - PRINCIPAL"},
        {"1.1.2.1.0.01.00.00", "TAXAS", "TAXA DE FISCALIZAÇÃO DE LOCALIZAÇÃO E FUNCIONAMENTO", nullptr},
        {"1.3.2.5.0.00.01.00.02", "RECEITA DE VALORES MOBILIÁRIOS", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS",
         "RENDIMENTOS DE APLICAÇÃO | FUNDO \"RENDA FIXA\""},
        {"1.7.2.1.0.01.02.00.01", "TRANSFERÊNCIAS DA UNIÃO",
         "COTA-PARTE DO FUNDO DE PARTICIPAÇÃO DOS MUNICÍPIOS - FPM", "FPM - COTA MENSAL"},
        {"1.7.2.2.0.01.00.00.01", "TRANSFERÊNCIAS DOS ESTADOS", "COTA-PARTE DO ICMS", "ICMS - PRINCIPAL"},
        {"1.7.2.4.0.01.00.00.02", "TRANSFERÊNCIAS MULTIGOVERNAMENTAIS", "TRANSFERÊNCIAS DO FUNDEB",
         "FUNDEB - COMPLEMENTAÇÃO DA UNIÃO"},
        {"1.7.2.1.3.03.00.00", "TRANSFERÊNCIAS DO SUS", "ATENÇÃO BÁSICA - PAB FIXO", nullptr},
        {"1.6.0.0.1.30.00.00", "RECEITA DE SERVIÇOS", "TARIFA DE ÁGUA E ESGOTO", nullptr},
        {"1.2.1.0.0.29.00.00.01", "CONTRIBUIÇÕES SOCIAIS", "CONTRIBUIÇÃO DO SERVIDOR AO RPPS",
         "CONTRIBUIÇÃO DO SERVIDOR ATIVO / CIVIL"},
        {"1.9.1.1.0.38.00.00", "MULTAS E JUROS DE MORA", "MULTAS E JUROS DE MORA DO IPTU", nullptr},
        {"2.4.2.1.0.01.00.00", "TRANSFERÊNCIAS DE CAPITAL", "TRANSFERÊNCIAS DE CONVÊNIOS DA UNIÃO", nullptr},
        {"1.9.2.2.0.99.00.00", "RETENÇÕES", "RETENÇÕES DE TERCEIROS (EXTRAORÇAMENTÁRIA)", nullptr},
    };
    return codes;
}

// The last entry, the retentions code; its allocation is flagged "S" in the RECDIS row, and random
// padding never picks it because it draws from 0 to codeCount - 2.
constexpr int kExtraBudgetCode = 13;

// Index into revenueCodes(), negative for the entity's alternative resource link.
std::vector<int> revenuePlanOf(int entity) {
    // Entity 1, the city hall, gets the fixed list, and other entities get their own fund's code
    // plus 4; every list is later padded and closed with the extra-budget code.
    switch (entity) {
        case 1:
            return {0, 1, 2, 3, 5, -5, 6, -6, 7, 11, 12};
        case 2:
            return {4};
        case 3:
            return {8, 4};
        case 4:
            return {9, 4};
        case 5:
            return {10, 4};
        default:
            return {4, 12};
    }
}

// Cuts at each dot and at the end: "1.1.2" gives "1", "1.1", "1.1.2", so element n-1 is level n.
std::vector<std::string> prefixes(const std::string& code) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i <= code.size(); ++i)
        if (i == code.size() || code[i] == '.') out.push_back(code.substr(0, i));
    return out;
}

// Levels 1 and 2 are named from the prefix alone, so every code under "1" shares the same level-1
// name.
std::string levelName(const RevenueCode& c, std::size_t level, const std::string& prefix) {
    if (level == 1) return prefix == "1" ? "RECEITAS CORRENTES" : "RECEITAS DE CAPITAL";
    if (level == 2) return "ORIGEM " + prefix;
    if (level <= 5) return c.group;
    if (level <= 8) return c.name;
    return c.detail ? c.detail : c.name;
}

}  // namespace

void writeRevenue(Generation& g) {
    Random rng = g.rng.fork(4);
    // Codes share ancestors such as "1" and "1.1"; the set keeps each node to one row, and
    // shortest prefixes come first, so parents are written before children.
    std::set<std::string> written;
    for (const auto& c : revenueCodes()) {
        const auto levels = prefixes(c.code);
        for (std::size_t n = 1; n <= levels.size(); ++n)
            if (written.insert(levels[n - 1]).second)
                g.sink.insert(tables::kTabReceita, {levels[n - 1], text(levelName(c, n, levels[n - 1]))});
    }

    // Numbering runs on across entities rather than restarting, so each RECDIS row gets its own
    // ficha number.
    int ficha = 0;
    int collectionId = 0;
    const int codeCount = static_cast<int>(revenueCodes().size());
    for (const EntityPlan* e : g.entities) {
        std::vector<int> plan = revenuePlanOf(e->code);
        // Pads the fixed plan with random codes up to revenueFichasPerEntity; about 30 percent
        // take the alternative resource link.
        while (static_cast<int>(plan.size()) < g.scale.revenueFichasPerEntity) {
            const int pick = static_cast<int>(rng.between(0, codeCount - 2));
            plan.push_back(rng.percent(30) ? -pick : pick);
        }
        // Appended after padding, so each entity gets one extra-budget allocation beyond the
        // scale's count.
        plan.push_back(kExtraBudgetCode);
        // Needs at least one orgao per entity; the first one's function chooses the resource link.
        const std::string funcao = e->orgaos.front().funcao;
        for (std::size_t k = 0; k < plan.size(); ++k) {
            const int index = plan[k] < 0 ? -plan[k] : plan[k];
            const RevenueCode& code = revenueCodes()[static_cast<std::size_t>(index)];
            const ResourceLink& link = resourceLinkFor(funcao, plan[k] < 0);
            // In cents: from 100,000.00 to 50,000,000.00.
            const std::int64_t estimate = rng.between(10000000, 5000000000);
            ++ficha;
            g.sink.insert(tables::kRecdis, {ficha, e->code, code.code, link.grupo, link.codigo,
                                            index == kExtraBudgetCode ? "S" : "N", money(estimate)});
            // The city hall's capital transfer collected nothing this year.
            if (e->code == 1 && index == 12 && k < revenuePlanOf(1).size()) continue;
            // The skip above is limited by k to the fixed plan's entry, so a padded pick of code
            // 12 still collects.
            for (int month = 1; month <= 12; ++month) {
                // Each month collects with a 75 percent chance, one to three times.
                if (!rng.percent(75)) continue;
                const int count = static_cast<int>(rng.between(1, 3));
                for (int i = 0; i < count; ++i) {
                    const int day = static_cast<int>(rng.between(1, daysInMonth(g.year, month)));
                    // A twelfth of the estimate, scaled by 50 to 150 percent and split over the
                    // count: estimate 1,200,000 cents, factor 120, count 3 gives 40,000 cents
                    // each.
                    std::int64_t value = estimate / 12 * rng.between(50, 150) / 100 / count;
                    // The refund is a negative tenth, so 40,000 becomes -4,000.
                    if (rng.percent(3)) value = -value / 10;  // a refund
                    g.sink.insert(tables::kReclan,
                                  {++collectionId, ficha, makeDate(g.year, month, day), money(value),
                                   text(value < 0 ? "RESTITUIÇÃO DE RECEITA" : "ARRECADAÇÃO")});
                }
            }
            // Only the first allocation of each entity gets this entry, and it draws its id from
            // the same running counter.
            if (g.scale.cornerCases && k == 0)
                // Booked on the last day of the previous exercise: outside every period of this one.
                g.sink.insert(tables::kReclan, {++collectionId, ficha, makeDate(g.year - 1, 12, 31),
                                                money(123456), text("ARRECADAÇÃO DO EXERCÍCIO ANTERIOR")});
        }
    }
}

}  // namespace manad::gendb
