#pragma once
// Runs a program as a child process and measures it: wall time, CPU time (user + system)
// and peak resident memory of the child alone.

#include <string>
#include <vector>

namespace manad::bench {

struct Measure {
    double wall = 0;     // seconds
    double cpu = 0;      // seconds, user + system
    double peakMiB = 0;  // maximum resident set
    int exitCode = 0;
};

// Runs argv[0] with its arguments, its standard output sent to `outputFile` ("" keeps it).
// Throws std::runtime_error when the program cannot be started.
Measure measure(const std::vector<std::string>& argv, const std::string& outputFile = {});

}  // namespace manad::bench
