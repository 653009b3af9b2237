// Block K, the payroll: every item (K300) has the bases (K250) of the same employer, payroll
// type, workplace, worker and competence, and names a worker, workplace and rubric the block
// declares. The declaring registers come before K300 in the layout's order, so each item is
// checked as it is read and nothing of it is kept.
#include "manad/validator/collectors/Collectors.h"

#include <fmt/core.h>

#include <unordered_map>

namespace manad::validator::collectors {
namespace {

constexpr std::string_view kFolha =
    "Corrija no sistema de folha de pagamento e gere o arquivo da folha de novo (manad juntar)";

// Fields of K250 and K300 (the code is field 0): employer, payroll type, workplace, worker,
// competence; K300's rubric.
enum : std::size_t { kEmployer = 1, kType = 2, kWorkplace = 3, kWorker = 4, kCompetence = 5, kRubric = 6 };

std::string joined(std::initializer_list<std::string_view> parts) {
    std::string key;
    for (std::string_view p : parts) {
        key.append(p);
        key += '|';  // never inside a field
    }
    return key;
}

class BlockKPayroll final : public Collector {
public:
    std::vector<std::string_view> codes() const override { return {"K050", "K100", "K150", "K250", "K300"}; }

    void record(Context& ctx) override {
        const auto f = ctx.fields;
        const std::string_view code = f[0];
        if (code == "K050") {
            m_workers.insert(ctx.budget, joined({f[1], f[3]}));  // employer, worker
        } else if (code == "K100") {
            m_workplaces.insert(ctx.budget, joined({f[3], f[2]}));  // employer, workplace
        } else if (code == "K150") {
            m_rubrics.insert(ctx.budget, joined({f[1], f[3]}));  // employer, rubric
        } else if (code == "K250") {
            m_bases.insert(ctx.budget,
                           joined({f[kEmployer], f[kType], f[kWorkplace], f[kWorker], f[kCompetence]}));
            std::string sheet = joined({f[kEmployer], f[kWorkplace], f[kWorker], f[kCompetence]});
            if (!m_typeOf.count(sheet) && ctx.budget.take(sheet.size() + f[kType].size())) {
                m_typeOf.emplace(std::move(sheet), std::string(f[kType]));
            }
        } else {
            item(ctx);
        }
    }

private:
    void item(Context& ctx) {
        const auto f = ctx.fields;
        if (!m_bases.contains(joined({f[kEmployer], f[kType], f[kWorkplace], f[kWorker], f[kCompetence]}))) {
            const auto other =
                m_typeOf.find(joined({f[kEmployer], f[kWorkplace], f[kWorker], f[kCompetence]}));
            if (other != m_typeOf.end()) {
                ctx.add(Check::PayrollType, kType,
                        fmt::format(
                            "tipo de folha {}, o K250 do trabalhador {} na competência {} tem o tipo {}",
                            shown(f[kType]), shown(f[kWorker]), shown(f[kCompetence]), shown(other->second)),
                        kFolha);
            } else {
                ctx.add(
                    Check::PayrollBase, 0,
                    fmt::format("item da folha sem o K250 do empregador {}, tipo de folha {}, lotação {}, "
                                "trabalhador {} e competência {}",
                                shown(f[kEmployer]), shown(f[kType]), shown(f[kWorkplace]), shown(f[kWorker]),
                                shown(f[kCompetence])),
                    kFolha);
            }
        }
        if (!m_workers.contains(joined({f[kEmployer], f[kWorker]}))) {
            ctx.add(Check::PayrollCode, kWorker,
                    fmt::format("trabalhador {} não está no K050 do empregador {}", shown(f[kWorker]),
                                shown(f[kEmployer])),
                    kFolha);
        }
        if (!m_workplaces.contains(joined({f[kEmployer], f[kWorkplace]}))) {
            ctx.add(Check::PayrollCode, kWorkplace,
                    fmt::format("lotação {} não está no K100 do empregador {}", shown(f[kWorkplace]),
                                shown(f[kEmployer])),
                    kFolha);
        }
        if (!m_rubrics.contains(joined({f[kEmployer], f[kRubric]}))) {
            ctx.add(Check::PayrollCode, kRubric,
                    fmt::format("rubrica {} não está no K150 do empregador {}", shown(f[kRubric]),
                                shown(f[kEmployer])),
                    kFolha);
        }
    }

    KeySet m_workers, m_workplaces, m_rubrics, m_bases;
    std::unordered_map<std::string, std::string> m_typeOf;  // employer|workplace|worker|competence -> type
};

}  // namespace

std::unique_ptr<Collector> makeBlockKPayroll() {
    return std::make_unique<BlockKPayroll>();
}

}  // namespace manad::validator::collectors
