#pragma once
// Checks a MANAD file in one pass: line format, register order and counts, field formats and
// the cross-references between registers. Pure: no database, no Qt.

#include "manad/validator/Layouts.h"
#include "manad/validator/Report.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace manad::validator {

struct Options {
    // The file's decimal separator; '\0' takes the one of the file's first amount.
    char decimalSeparator = '\0';
    // Set from any thread to stop validate() and validateFile(), which then throw Cancelled
    // before their next piece of 1 MiB.
    const std::atomic<bool>* cancel = nullptr;
};

// A validation stopped through Options::cancel: there is no report.
struct Cancelled : std::runtime_error {
    Cancelled() : std::runtime_error("Validação cancelada") {}
};

// Feed the file's bytes in pieces of any size, then finish(). Memory stays under a fixed bound
// whatever the bytes (docs/validator.md): a line is held only while it is read and only up to
// kMaxLineBytes, the collectors' sets share one budget, findings keep short values.
// The checks of registers against each other live in collectors (Collector.h).
class Validator {
public:
    // No register of the layouts comes near it (the longest has 24 fields); a longer line is
    // one finding, counted under its code and not checked.
    static constexpr std::size_t kMaxLineBytes = 8192;

    explicit Validator(Options options = {});
    ~Validator();
    Validator(const Validator&) = delete;
    Validator& operator=(const Validator&) = delete;

    // Reads more bytes of the file. Never throws but bad_alloc.
    void feed(std::string_view bytes);
    // Ends the file and runs the checks that need all of it. Call once.
    Report finish();

private:
    struct State;
    std::unique_ptr<State> m;
};

// Validates a stream from its current position to its end. Throws Cancelled when told to stop.
Report validate(std::istream& in, Options options = {});

// Validates a file; throws std::runtime_error with a Portuguese message when it cannot be read
// or is not a regular file (a device, a pipe or a folder).
Report validateFile(const std::filesystem::path& path, Options options = {});

}  // namespace manad::validator
