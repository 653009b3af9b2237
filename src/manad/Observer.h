#pragma once
// What a run reports to whoever shows it (the window, the command line, tests).
// Calls come from the thread that runs Run::execute, in the order things happen.

#include <cstddef>
#include <string>
#include <vector>

namespace manad {

// How a run ended.
enum class Outcome {
    Success,          // "Arquivos Gerados Com Sucesso!"
    WithErrors,       // inconsistencies were logged
    NothingExported,  // no register found data
    Cancelled,        // "Operação Cancelada!!"
    Refused,          // an input was refused before the file was touched
    Failed,           // an error (database, file) ended the run
};

// The input that a refusal asks the user to correct; each front shows it as its own control
// or option.
enum class Focus { None, Reference, IbgeCode, OutputFile, Entity };

enum class MessageIcon { None, Information, Warning, Error };

// The closing message of a run and the control to focus. Texts are UTF-8.
struct RunEnd {
    Outcome outcome = Outcome::Success;
    std::string message;
    std::string title;  // caption of the message box
    MessageIcon icon = MessageIcon::Information;
    Focus focus = Focus::None;
};

// One row of the status list. caption is the register's description (UTF-8).
struct StatusRow {
    std::string caption;
    int imageIndex = 2;  // 0 none found, 1 written, 2 being written, 3 errors or no rows
    bool finished = false;
    std::string lines;  // the sub-items, empty until the register ends
    std::string date;   // "dd/mm/yyyy"
    std::string
        errors;  // "0" or "1" when it ends; after the file's validation, plus the errors found in its lines
    std::string status;  // "" or "COM ERROS!"
};

class RunObserver {
public:
    virtual ~RunObserver() = default;

    // A run starts: the status list, the counter list and the log are cleared.
    virtual void runStarted() {}
    // A register starts: a status row with the description and image 2.
    virtual void registerStarted(const StatusRow& row) { (void)row; }
    // A register ended: its finished status row and the counter entry ("0050" + lines).
    virtual void registerEnded(const StatusRow& row, const std::string& counterEntry) {
        (void)row;
        (void)counterEntry;
    }
    // Lines were appended to the inconsistency log (UTF-8, in order).
    virtual void logLinesAdded(const std::vector<std::string>& lines) { (void)lines; }
    // Progress of the current register; maximum 0 while its rows are still being read.
    virtual void registerProgress(std::size_t position, std::size_t maximum) {
        (void)position;
        (void)maximum;
    }
    // Finished registers of the run against the run's register count.
    virtual void runProgress(std::size_t position, std::size_t maximum) {
        (void)position;
        (void)maximum;
    }
    // A finished register's row changed after the run validated its file: the errors the
    // validator found in that register's lines are added to the row's, and it is marked
    // with errors. index counts the run's status rows from 0, in the order they started.
    virtual void registerRevised(std::size_t index, const StatusRow& row) {
        (void)index;
        (void)row;
    }
    // A warning shown during the run, which goes on after it (title "Atenção").
    virtual void notice(const std::string& text) { (void)text; }
    // The run is over, on every way out: show the message, then restore the idle state
    // (gauges at 0, status caption empty).
    virtual void runEnded(const RunEnd& end) { (void)end; }
};

}  // namespace manad
