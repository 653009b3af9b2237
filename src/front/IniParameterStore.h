#pragma once
// Remembers a run's inputs in "SRPPARAM.ini" (section "SRP") in the folder of path code "D",
// the one file both front ends read and write.

#include "data/config/SuiteConfig.h"
#include "manad/Parameters.h"

#include <optional>
#include <string>

namespace manad::front {

class IniParameterStore : public ParameterStore {
public:
    // config must outlive the store.
    explicit IniParameterStore(const config::SuiteConfig& config) : m_config(config) {}

    // Writes EMPRESA, NOME, REFERENCIA, CAMINHO, IBGE (Windows-1252, as the suite's files
    // are; a control character in a value, such as a line break, is written as a blank). Throws the
    // configuration's errors or std::runtime_error when it cannot write.
    void save(const RememberedParameters& parameters) override;

    // Reads the five keys (UTF-8); a missing file or key reads empty. Throws the
    // configuration's errors (a working folder that cannot be created).
    RememberedParameters load() const;

    // The window's payroll file whose block K goes into the run's file (key BLOCOK; empty:
    // none). Once set, save() writes it with the run's keys, so that it is remembered by the
    // runs that are accepted, as they are. The command never sets it: it names its payroll on
    // each run, and a run of the command must not make the window forget its own.
    void setPayrollFile(std::string path) { m_payrollFile = std::move(path); }
    std::string loadPayrollFile() const;

    // The file's path: the folder of path code "D" + "SRPPARAM.ini". Throws the
    // configuration's errors.
    std::string filePath() const;

private:
    const config::SuiteConfig& m_config;
    std::optional<std::string> m_payrollFile;
};

}  // namespace manad::front
