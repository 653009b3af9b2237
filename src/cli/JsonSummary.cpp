#include "cli/JsonSummary.h"

#include "common/JsonText.h"

#include <fmt/core.h>

namespace manad::cli {
namespace {

using common::jsonQuoted;

std::string_view outcomeName(Outcome o) {
    switch (o) {
        case Outcome::Success:
            return "success";
        case Outcome::WithErrors:
            return "withErrors";
        case Outcome::NothingExported:
            return "nothingExported";
        case Outcome::Refused:
            return "refused";
        case Outcome::Cancelled:
            return "cancelled";
        case Outcome::Failed:
            return "failed";
    }
    return "failed";
}

}  // namespace

std::string toJson(const Summary& s) {
    std::string out = "{\n";
    out += fmt::format("  \"outcome\": {},\n", jsonQuoted(outcomeName(s.end.outcome)));
    out += fmt::format("  \"exitCode\": {},\n", s.exitCode);
    out += fmt::format("  \"message\": {},\n", jsonQuoted(s.end.message));
    out += fmt::format("  \"file\": {},\n", jsonQuoted(s.file));
    out += fmt::format("  \"logFile\": {},\n", s.logFile.empty() ? "null" : jsonQuoted(s.logFile));
    out += fmt::format("  \"lines\": {},\n", s.counters.qtdTotal);
    out += fmt::format("  \"dataFound\": {},\n", s.counters.houveDados ? "true" : "false");
    out += fmt::format("  \"inconsistencies\": {},\n", s.counters.houveErro ? "true" : "false");
    out += "  \"blocks\": {";
    for (std::size_t b = 0; b < kBlockCount; ++b) {
        out += fmt::format("{}{}: {}", b ? ", " : "", jsonQuoted(counterKey(static_cast<Block>(b))),
                           s.counters.blocks[b]);
    }
    out += "},\n";
    out += "  \"registers\": [";
    for (std::size_t i = 0; i < s.rows.size(); ++i) {
        const StatusRow& r = s.rows[i];
        out += i ? ",\n    " : "\n    ";
        out += fmt::format(
            "{{\"register\": {}, \"description\": {}, \"lines\": {}, \"date\": {}, \"errors\": {}, "
            "\"status\": {}, "
            "\"image\": {}, \"seconds\": {}}}",
            jsonQuoted(r.caption.substr(0, 4)), jsonQuoted(r.caption), r.lines.empty() ? "null" : r.lines,
            jsonQuoted(r.date), r.errors.empty() ? "null" : r.errors, jsonQuoted(r.status), r.imageIndex,
            i < s.seconds.size() ? fmt::format("{:.3f}", s.seconds[i]) : "null");
    }
    out += s.rows.empty() ? "],\n" : "\n  ],\n";
    out += "  \"log\": [";
    for (std::size_t i = 0; i < s.log.size(); ++i) out += (i ? ", " : "") + jsonQuoted(s.log[i]);
    out += "],\n";
    out += "  \"validation\": " + validationJson(s.validation) + "\n}\n";
    return out;
}

}  // namespace manad::cli
