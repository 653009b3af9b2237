// The check of the file a run has just written: the validator's errors become the run's
// inconsistencies, its warnings a final section of the log, and the registers whose lines
// hold errors say so in their status rows.
#include "manad/Run.h"
#include "manad/validator/LogLines.h"
#include "manad/validator/Validator.h"

#include <map>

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
    reviseStatusRows();
}

void Run::reviseStatusRows() {
    // The errors of each register's lines, as kept in the report (each check keeps its first
    // findings only, so a register with thousands counts those kept).
    std::map<std::string, std::size_t> errorsOf;
    for (const validator::Finding& finding : m_validation.findings) {
        if (finding.severity() == validator::Severity::Error && !finding.record.empty())
            ++errorsOf[finding.record];
    }
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        StatusRow& row = m_rows[i];
        const auto found = errorsOf.find(row.caption.substr(0, 4));
        if (found == errorsOf.end()) continue;
        const std::size_t own = row.errors == "1" ? 1 : 0;
        row.errors = std::to_string(own + found->second);
        row.status = "COM ERROS!";
        row.imageIndex = static_cast<int>(RegisterStatus::WithErrors);
        m_observer.registerRevised(i, row);
    }
}

void Run::logValidationWarnings() {
    if (auto lines = validator::warningSection(m_validation); !lines.empty()) appendLog(std::move(lines));
}

}  // namespace manad
