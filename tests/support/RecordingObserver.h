/*
 * RecordingObserver stores each RunObserver callback in public members that tests read after a
 * run. runStarted empties the per-run lists, while starts and ends count every run over the
 * object's life, and end, runPosition and runMaximum keep the last values reported. Rows follow
 * the register order: registerStarted appends one, registerEnded overwrites it with the final
 * state, and registerRevised overwrites an earlier one by index. RecordingParameterStore keeps
 * each value passed to save, in order.
 */
#pragma once
// Keeps what a run reported, for assertions.

#include "manad/Observer.h"
#include "manad/Parameters.h"

#include <functional>
#include <string>
#include <vector>

namespace manad::test {

class RecordingObserver : public RunObserver {
public:
    void runStarted() override {
        rows.clear();
        log.clear();
        counters.clear();
        notices.clear();
        revised.clear();
        ++starts;
    }
    void registerStarted(const StatusRow& row) override {
        rows.push_back(row);
        // Called after the row is stored, so the hook sees it already in rows and can act in the
        // middle of a run.
        if (onRegisterStarted) onRegisterStarted(row);
    }
    void registerEnded(const StatusRow& row, const std::string& entry) override {
        // Overwrites the row the latest registerStarted appended rather than adding one, so rows
        // holds one entry per register.
        rows.back() = row;
        counters.push_back(entry);
    }
    void registerRevised(std::size_t index, const StatusRow& row) override {
        // An index past the rows is not applied to rows, but it is still recorded in revised.
        if (index < rows.size()) rows[index] = row;
        revised.push_back(index);
    }
    void logLinesAdded(const std::vector<std::string>& lines) override {
        log.insert(log.end(), lines.begin(), lines.end());
    }
    void runProgress(std::size_t pos, std::size_t max) override {
        runPosition = pos;
        runMaximum = max;
    }
    void notice(const std::string& text) override { notices.push_back(text); }
    void runEnded(const RunEnd& e) override {
        end = e;
        ++ends;
    }

    std::vector<StatusRow> rows;
    std::vector<std::string> log;
    std::vector<std::size_t> revised;  // the rows registerRevised changed, in order
    std::vector<std::string> counters;
    std::vector<std::string> notices;
    std::function<void(const StatusRow&)> onRegisterStarted;
    RunEnd end;
    int starts = 0;
    int ends = 0;
    std::size_t runPosition = 0;
    std::size_t runMaximum = 0;
};

class RecordingParameterStore : public ParameterStore {
public:
    void save(const RememberedParameters& p) override { saved.push_back(p); }
    std::vector<RememberedParameters> saved;
};

}  // namespace manad::test
