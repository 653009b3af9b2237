// The MANAD validator on any bytes: it never crashes or hangs, the pieces the bytes arrive in
// change nothing of its report, and the report's counts agree with each other and the bytes.
#include "FuzzInput.h"

#include "manad/validator/ReportJson.h"
#include "manad/validator/ReportText.h"
#include "manad/validator/Validator.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

using namespace manad::validator;

Report inPieces(std::string_view bytes, std::size_t size) {
    Validator v;
    for (std::size_t at = 0; at < bytes.size(); at += size) v.feed(bytes.substr(at, size));
    return v.finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Validator whole;
    whole.feed(bytes);
    const Report r = whole.finish();

    // The same report whatever the pieces: one byte at a time, and a size that cuts lines and
    // the digests' 64-byte blocks at places that vary with the input. Compared as reports,
    // every member, rather than as their JSON: the JSON of three reports was a fifth of the time.
    FUZZ_CHECK(inPieces(bytes, 1) == r);
    FUZZ_CHECK(inPieces(bytes, size % 61 + 2) == r);

    // Lines: every LF ends one, and bytes after the last LF make one more.
    const auto lfs = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    FUZZ_CHECK(r.lines == lfs + (!bytes.empty() && bytes.back() != '\n' ? 1 : 0));
    FUZZ_CHECK(r.summary.bytes == size);
    std::size_t perRecord = 0;
    for (const auto& [code, lines] : r.summary.recordLines) {
        FUZZ_CHECK(lines > 0);
        perRecord += lines;
    }
    FUZZ_CHECK(perRecord <= r.lines);
    std::size_t perBlock = 0;
    for (const std::size_t lines : r.summary.blockLines) perBlock += lines;
    FUZZ_CHECK(perBlock <= r.lines);
    FUZZ_CHECK(r.summary.sha256.size() == 64 && r.summary.md5.size() == 32);

    // Findings: each kind keeps up to its limit and counts the rest; errors and warnings add up.
    std::size_t counted = 0;
    for (std::size_t i = 0; i < kCheckCount; ++i) {
        const auto check = static_cast<Check>(i);
        const auto kept = static_cast<std::size_t>(std::count_if(
            r.findings.begin(), r.findings.end(), [check](const Finding& f) { return f.check == check; }));
        FUZZ_CHECK(kept == std::min(r.counts[i], Report::kKeptPerCheck));
        counted += r.counts[i];
    }
    FUZZ_CHECK(counted == r.errors() + r.warnings());
    FUZZ_CHECK(r.clean() == (counted == 0));
    for (const Finding& f : r.findings) {
        FUZZ_CHECK(f.line <= r.lines);
        FUZZ_CHECK(!f.message.empty() && !f.solution.empty());
    }
    // A clean file has at least the frame every layout has: 0000, 0990, 9001, 9999.
    if (r.clean()) FUZZ_CHECK(r.lines >= 4 && !r.summary.layoutTitle.empty());

    // Both reports are built from any report without fault.
    FUZZ_CHECK(!validationJson(r).empty());
    FUZZ_CHECK(!reportText(r, "fuzz.txt").empty());
    return 0;
}
