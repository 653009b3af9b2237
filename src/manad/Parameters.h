#pragma once
// The parameters a run remembers for the next session ("SRPPARAM.ini", section "SRP").

#include <string>

namespace manad {

// Values as the user typed them, UTF-8. Written under the keys EMPRESA, NOME,
// REFERENCIA, CAMINHO, IBGE, in that order.
struct RememberedParameters {
    std::string empresa;
    std::string nome;
    std::string referencia;
    std::string caminho;
    std::string ibge;
};

// Where a front end keeps them; the run calls save() once its inputs are accepted.
class ParameterStore {
public:
    virtual ~ParameterStore() = default;
    // Stores the five values; throws on a failure, which ends the run before the file is created.
    virtual void save(const RememberedParameters& parameters) = 0;
};

// A store that keeps nothing, for callers that remember nothing.
class NoParameterStore : public ParameterStore {
public:
    void save(const RememberedParameters&) override {}
};

}  // namespace manad
