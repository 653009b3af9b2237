#include "cli/TerminalObserver.h"

#include "cli/ErrorMessages.h"

#include <fmt/core.h>
#include <unistd.h>

namespace manad::cli {

TerminalObserver::TerminalObserver(std::FILE* out) : m_out(out), m_terminal(isatty(STDERR_FILENO) == 1) {}

void TerminalObserver::runStarted() {
    m_rows.clear();
    m_seconds.clear();
}

void TerminalObserver::registerStarted(const StatusRow& row) {
    m_rows.push_back(row);
    m_registerStart = std::chrono::steady_clock::now();
}

void TerminalObserver::registerEnded(const StatusRow& row, const std::string&) {
    clearProgress();
    m_rows.back() = row;
    m_seconds.resize(m_rows.size() - 1);
    m_seconds.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - m_registerStart).count());
    fmt::print(m_out, "{:<72} {:>8} linhas  {}  erros: {}  {}\n", row.caption, row.lines, row.date,
               row.errors, row.status);
    std::fflush(m_out);
}

void TerminalObserver::registerRevised(std::size_t index, const StatusRow& row) {
    if (index >= m_rows.size()) return;
    m_rows[index] = row;
    fmt::print(m_out, "{:<72} erros na validação: {}  {}\n", row.caption, row.errors, row.status);
    std::fflush(m_out);
}

void TerminalObserver::registerProgress(std::size_t position, std::size_t maximum) {
    // Only long registers are worth a progress line; short ones end before it would show.
    if (!m_terminal || position < 4096) return;
    if (maximum == 0) {
        fmt::print(stderr, "\r  {}: {} linhas lidas...",
                   m_rows.empty() ? "" : m_rows.back().caption.substr(0, 4), position);
    } else {
        fmt::print(stderr, "\r  {}: {}/{} linhas...",
                   m_rows.empty() ? "" : m_rows.back().caption.substr(0, 4), position, maximum);
    }
    std::fflush(stderr);
    m_progressShown = true;
}

void TerminalObserver::clearProgress() {
    if (!m_progressShown) return;
    fmt::print(stderr, "\r{:60}\r", "");
    m_progressShown = false;
}

void TerminalObserver::notice(const std::string& text) {
    clearProgress();
    fmt::print(m_out, "Atenção: {}\n", text);
}

void TerminalObserver::runEnded(const RunEnd& end) {
    clearProgress();
    m_end = end;
    if (end.outcome == Outcome::Failed) {
        printError(stderr, {end.title, end.message, end.icon});
        return;
    }
    std::string text = end.message;
    for (char& c : text) {
        if (c == '\r') c = '\n';
    }
    fmt::print(m_out, "{}\n", text);
    std::fflush(m_out);
}

}  // namespace manad::cli
