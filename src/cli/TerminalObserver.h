#pragma once
// Shows a run on the terminal: one line per finished register, a progress line for
// long registers when stderr is a terminal, notices and the closing message (an error's
// on stderr).

#include "manad/Observer.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace manad::cli {

class TerminalObserver : public RunObserver {
public:
    // Writes status rows and messages to out; progress goes to stderr when it is a terminal.
    explicit TerminalObserver(std::FILE* out);

    void runStarted() override;
    void registerStarted(const StatusRow& row) override;
    void registerEnded(const StatusRow& row, const std::string& counterEntry) override;
    void registerProgress(std::size_t position, std::size_t maximum) override;
    void registerRevised(std::size_t index, const StatusRow& row) override;
    void notice(const std::string& text) override;
    void runEnded(const RunEnd& end) override;

    // The status rows of the run, for the JSON summary.
    const std::vector<StatusRow>& rows() const { return m_rows; }
    // How the last run ended, as it was told (an error's translated message included).
    const RunEnd& lastEnd() const { return m_end; }
    // Seconds each finished register took, from its start to its end, in the order of rows().
    const std::vector<double>& seconds() const { return m_seconds; }

private:
    void clearProgress();

    std::FILE* m_out;
    bool m_progressShown = false;
    bool m_terminal = false;
    std::vector<StatusRow> m_rows;
    RunEnd m_end;
    std::vector<double> m_seconds;
    std::chrono::steady_clock::time_point m_registerStart;
};

}  // namespace manad::cli
