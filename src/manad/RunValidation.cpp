// The check of the file a run has just written: the validator's errors become the run's
// inconsistencies, its warnings a final section of the log.
#include "manad/Run.h"
#include "manad/validator/LogLines.h"
#include "manad/validator/Validator.h"

namespace manad {

void Run::validateWrittenFile() {
    if (!m_layout.wholeFile) return;
    validator::Options options;
    options.decimalSeparator = m_settings.decimalSeparator;
    // The bytes this run wrote, read back through the handle it holds: the path may name
    // another file by now.
    validator::Validator checker(options);
    m_output->readBack([&checker](std::string_view bytes) { checker.feed(bytes); });
    m_validation = checker.finish();
    for (const auto& [problem, solution] : validator::errorPairs(m_validation)) {
        ESCREVE_ERRO(problem, LogKind::Problem);
        ESCREVE_ERRO(solution, LogKind::Solution);
    }
}

void Run::logValidationWarnings() {
    if (auto lines = validator::warningSection(m_validation); !lines.empty()) appendLog(std::move(lines));
}

}  // namespace manad
