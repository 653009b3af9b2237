// Block L's cross-references: the codes of each commitment (L050) in their tables, and the
// commitment of each settlement, payment and accounting event in L050.
#include "manad/validator/collectors/Collectors.h"

#include <fmt/core.h>

#include <algorithm>
#include <unordered_map>

namespace manad::validator::collectors {
namespace {

// The codes L050 refers to, and the table register and field that declares each.
enum RefKind {
    RefEntity,
    RefUnit,
    RefFunction,
    RefSubFunction,
    RefProgramme,
    RefProject,
    RefElement,
    RefSupplier,
    kRefKinds
};
struct RefTable {
    std::string_view record;  // declaring register
    std::size_t field;        // its field holding the code (code = field 0)
    const char* what;         // the code's name in messages
    std::string_view solution;
};
constexpr std::array<RefTable, kRefKinds> kRefTables = {{
    {"L350", 2, "a entidade", "Cadastre a entidade no Cadastro de Entidades Contábeis"},
    {"L400", 3, "a unidade orçamentária",
     "Cadastre a unidade na Tabela de Órgãos e Unidades (poder diferente de 99)"},
    {"L450", 2, "a função", "Cadastre a função na Tabela de Funções"},
    {"L500", 2, "a sub-função", "Cadastre a sub-função na Tabela de Sub-Funções"},
    {"L550", 2, "o programa", "Cadastre o programa na Tabela de Programas"},
    {"L650", 2, "o projeto/atividade",
     "Cadastre o projeto/atividade, com nome, na Tabela de Projetos e Atividades"},
    {"L700", 2, "o elemento de despesa", "Cadastre o elemento na Tabela de Rubricas (Elementos de Despesa)"},
    {"L750", 2, "o fornecedor", "Corrija o fornecedor do empenho no Cadastro de Fornecedores"},
}};
// Fields of L050 holding each code, per layout (IN SRP 12/2006 has the sub-programme between).
constexpr std::array<std::size_t, kRefKinds> kL050Srp = {1, 2, 3, 4, 5, 7, 8, 15};
constexpr std::array<std::size_t, kRefKinds> kL050Cofis = {1, 2, 3, 4, 5, 6, 7, 13};

class BlockLReferences final : public Collector {
public:
    std::vector<std::string_view> codes() const override {
        std::vector<std::string_view> all = {"L050", "L100", "L150", "L180"};
        for (const RefTable& t : kRefTables) all.push_back(t.record);
        return all;
    }

    void record(Context& ctx) override {
        const auto fields = ctx.fields;
        const std::string_view code = fields[0];
        if (code == "L050") {
            const auto& at = ctx.cofis ? kL050Cofis : kL050Srp;
            m_commitments.insert(ctx.budget, keyOf(fields[ctx.cofis ? 9 : 11]));
            for (std::size_t k = 0; k < kRefKinds; ++k) {
                const std::string_view v = fields[at[k]];
                if (v.empty()) continue;
                auto& p = m_pending[k];
                const std::string key = keyOf(v);
                if (p.find(key) == nullptr && ctx.budget.take(key.size())) p.insert(key, ctx.lineNo);
            }
            return;
        }
        if (code == "L100" || code == "L150" || code == "L180") {
            if (!fields[1].empty() && !knownCommitment(fields[1])) {
                ctx.add(
                    Check::Commitment, 1,
                    fmt::format("empenho {} não está no L050 do arquivo (empenho de mês ou exercício "
                                "anterior?)",
                                shown(fields[1])),
                    "Confira o empenho no Cadastro de Empenhos; empenhos de meses ou exercícios anteriores "
                    "aparecem assim normalmente");
            }
            return;
        }
        for (std::size_t k = 0; k < kRefKinds; ++k) {
            if (code == kRefTables[k].record) {
                m_tables[k].insert(ctx.budget, keyOf(fields[kRefTables[k].field]));
                return;
            }
        }
    }

    void finish(Context& ctx) override {
        for (std::size_t k = 0; k < kRefKinds; ++k) {
            std::vector<std::pair<std::size_t, std::string>> missing;
            for (const auto& pending : m_pending[k]) {
                if (!m_tables[k].contains(pending.key)) missing.emplace_back(pending.value, pending.key);
            }
            std::sort(missing.begin(), missing.end());
            const Check check = k == RefSupplier ? Check::Supplier : Check::BudgetCode;
            for (const auto& [line, key] : missing) {
                ctx.addAt(check, line, "L050", (ctx.cofis ? kL050Cofis : kL050Srp)[k],
                          fmt::format("{} {} do empenho não está no registro {}", kRefTables[k].what,
                                      shown(key), kRefTables[k].record),
                          kRefTables[k].solution);
            }
        }
    }

private:
    // A commitment's settlements and payments follow one another, so the last one found is
    // asked again before the set is.
    bool knownCommitment(std::string_view code) {
        if (!m_lastFound.empty() && code == m_lastFound) return true;
        if (!m_commitments.contains(keyOf(code))) return false;
        m_lastFound.assign(code);
        return true;
    }

    KeySet m_commitments;
    std::string m_lastFound;  // as the file writes it
    std::array<KeySet, kRefKinds> m_tables;
    std::array<KeyTable<std::size_t>, kRefKinds> m_pending;  // code -> first line
};

}  // namespace

std::unique_ptr<Collector> makeBlockLReferences() {
    return std::make_unique<BlockLReferences>();
}

}  // namespace manad::validator::collectors
