#pragma once
// The fixed made-up municipality the generated databases describe: its entities, budget
// functions and their programmes, expense elements and resource links.

#include <string>
#include <utility>
#include <vector>

namespace manad::gendb {

// A budget organ of an entity and the budget function its allocations serve.
struct OrganPlan {
    const char* orgao;
    const char* nome;
    const char* funcao;
};

struct EntityPlan {
    int code;
    const char* nome;
    int tipo;  // TABEMPRESA.TIPO
    const char* poder;
    std::vector<OrganPlan> orgaos;
};

struct FunctionPlan {
    const char* funcao;
    const char* funcaoNome;
    const char* subfuncao;
    const char* subfuncaoNome;
    const char* programa;
    const char* programaNome;
    std::vector<std::pair<std::string, std::string>> projetosAtividades;  // code, name
    std::vector<std::string> catecs;
};

struct ResourceLink {
    const char* grupo;
    const char* codigo;
    const char* nome;
};

// Ten entities; the city hall (1) comes first and a database uses the first n.
const std::vector<EntityPlan>& entityPlans();
const std::vector<FunctionPlan>& functionPlans();
const FunctionPlan& functionPlan(const std::string& funcao);
// Expense elements and their names; an empty name means the element has no TABCATEC row.
const std::vector<std::pair<std::string, std::string>>& expenseElements();
const std::vector<ResourceLink>& resourceLinks();
// The resource link commitments of a budget function are paid from.
const ResourceLink& resourceLinkFor(const std::string& funcao, bool alternative);

}  // namespace manad::gendb
