#pragma once
// Remembers a run's inputs in "SRPPARAM.ini" (section "SRP") in the folder of path code "D".

#include "data/config/SuiteConfig.h"
#include "manad/Parameters.h"

namespace manad::cli {

class IniParameterStore : public ParameterStore {
public:
    // config must outlive the store.
    explicit IniParameterStore(const config::SuiteConfig& config) : m_config(config) {}

    // Writes EMPRESA, NOME, REFERENCIA, CAMINHO, IBGE (Windows-1252, as the suite's files
    // are). Throws the configuration's errors or std::runtime_error when it cannot write.
    void save(const RememberedParameters& parameters) override;

private:
    const config::SuiteConfig& m_config;
};

}  // namespace manad::cli
