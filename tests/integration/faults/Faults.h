#pragma once
// What the fault tests share: a private copy of the demo installation, the file a good run
// makes of it, a checksum of a database's user tables, and our command run as a child whose
// output the test reads as it comes.

#include "support/Command.h"

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace manad::test {

// The folder the faults_installation test fills (installation.sh).
std::filesystem::path faultsFolder();

// Every table of the database that is not the engine's own, with every row in the order the
// engine stores them, folded into one text: equal texts, equal data. Throws db::DatabaseError.
std::string userTablesChecksum(const std::filesystem::path& database);

// Every byte of a file. Empty when it cannot be read.
std::string fileBytes(const std::filesystem::path& path);

// The lines of the good run's file (CR LF kept).
std::vector<std::string> goodLines();

// Lines of a file, CR LF kept on each; a last piece without one is a line too.
std::vector<std::string> linesOf(const std::string& bytes);

// The manad command line with its program path, "generate" and the IBGE code.
std::string manadGenerate();

// One of our programs running as a child, its output and errors in a pipe the test reads.
class RunningCommand {
public:
    // Starts sh -c "exec <command>". Throws std::system_error when it cannot.
    explicit RunningCommand(const std::string& command);
    // Kills the child if it still runs; never throws.
    ~RunningCommand();
    RunningCommand(const RunningCommand&) = delete;
    RunningCommand& operator=(const RunningCommand&) = delete;

    // Reads output until a line starting with prefix has arrived; false at the end of the output.
    bool waitForLine(const std::string& prefix);

    // Fills the pipe, so that the child's next write waits until finish() reads it: the
    // child stops at its next line of output, whatever the machine's speed.
    void holdAtNextOutput();

    // Sends a signal to the child.
    void signal(int number) const;

    // Reads the rest of the output and waits for the child: its exit code (-1 when it did not
    // exit normally) and its whole output, without the filler holdAtNextOutput wrote.
    CommandResult finish();

private:
    bool scanFor(const std::string& prefix);

    pid_t m_pid = -1;
    int m_read = -1;
    int m_fill = -1;  // a write end kept by the test, to fill the pipe with
    std::string m_output;
    std::size_t m_scanned = 0;
    int m_exit = -1;
};

}  // namespace manad::test
