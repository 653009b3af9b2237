// Budget classification tables, resource links, supplier kinds and payment accounts.

#include "Generation.h"
#include "Tables.h"

#include <set>
#include <string>

namespace manad::gendb {

void writeClassification(Generation& g) {
    for (const EntityPlan* e : g.entities)
        for (const auto& o : e->orgaos) g.sink.insert(tables::kTabOrgao, {e->poder, o.orgao, text(o.nome)});
    // The contingency reserve sits in an organ of its own, which the organ tables leave out.
    g.sink.insert(tables::kTabOrgao, {"99", "99", text("RESERVA DE CONTINGÊNCIA")});

    std::set<std::string> programas;
    std::set<std::string> projetos;
    for (const auto& f : functionPlans()) {
        g.sink.insert(tables::kTabFuncao, {f.funcao, text(f.funcaoNome)});
        g.sink.insert(tables::kTabSubfuncao, {f.subfuncao, text(f.subfuncaoNome)});
        if (programas.insert(f.programa).second)
            g.sink.insert(tables::kTabPrograma, {f.programa, text(f.programaNome)});
        for (const auto& [code, nome] : f.projetosAtividades)
            if (projetos.insert(code).second) g.sink.insert(tables::kTabProjativ, {code, text(nome)});
    }
    if (g.scale.cornerCases) {
        // An old sub-function code that differs from a current one only by its leading zero,
        // an activity whose name is blanks and one without any name.
        g.sink.insert(tables::kTabSubfuncao, {"31", text("AÇÃO LEGISLATIVA (CÓDIGO ANTIGO)")});
        g.sink.insert(tables::kTabProjativ, {"2097", "   "});
        g.sink.insert(tables::kTabProjativ, {"2098", ""});
    }

    for (const auto& [catec, nome] : expenseElements())
        if (!nome.empty()) g.sink.insert(tables::kTabCatec, {catec, text(nome)});

    for (const auto& l : resourceLinks())
        g.sink.insert(tables::kVincodigo, {l.grupo, l.codigo, text(l.nome)});

    g.sink.insert(tables::kDesforTipo, {1, text("PESSOA JURÍDICA")});
    g.sink.insert(tables::kDesforTipo, {2, text("PESSOA FÍSICA")});
    g.sink.insert(tables::kDesforTipo, {3, text("ÓRGÃO PÚBLICO")});

    // Each entity pays from its cash and two bank accounts.
    int conta = 0;
    for (std::size_t i = 0; i < g.entities.size(); ++i) {
        const int empresa = g.entities[i]->code;
        std::vector<int> own;
        const char* names[] = {"CAIXA", "BANCO DO BRASIL - C/C 12.345-6 - MOVIMENTO",
                               "CAIXA ECONÔMICA FEDERAL - C/C 987-0 / APLICAÇÃO"};
        const char* codes[] = {"1.1.1.1.1.01.00", "1.1.1.1.1.19.01", "1.1.1.1.1.50.02"};
        for (int k = 0; k < 3; ++k) {
            ++conta;
            g.sink.insert(tables::kDescon, {conta, text(names[k]), codes[k], empresa});
            own.push_back(conta);
        }
        g.accounts.push_back(own);
    }
}

}  // namespace manad::gendb
