#include "manad/validator/ReportJson.h"

#include "common/JsonText.h"

#include <fmt/core.h>

namespace manad::validator {

std::string validationJson(const Report& r) {
    std::string out = "{\n";
    out += fmt::format("    \"layout\": {},\n", common::jsonQuoted(r.layout));
    out += fmt::format("    \"lines\": {},\n", r.lines);
    out += fmt::format("    \"errors\": {},\n", r.errors());
    out += fmt::format("    \"warnings\": {},\n", r.warnings());
    out += "    \"counts\": {";
    bool first = true;
    for (std::size_t i = 0; i < kCheckCount; ++i) {
        if (!r.counts[i]) continue;
        out += fmt::format("{}{}: {}", first ? "" : ", ",
                           common::jsonQuoted(checkName(static_cast<Check>(i))), r.counts[i]);
        first = false;
    }
    out += "},\n";
    const FileSummary& s = r.summary;
    out += "    \"summary\": {";
    out += fmt::format(
        "\"layoutTitle\": {}, \"entity\": {}, \"cnpj\": {}, \"periodStart\": {}, \"periodEnd\": {}, ",
        common::jsonQuoted(s.layoutTitle), common::jsonQuoted(s.entity), common::jsonQuoted(s.cnpj),
        common::jsonQuoted(s.periodStart), common::jsonQuoted(s.periodEnd));
    out +=
        fmt::format("\"bytes\": {}, \"sha256\": {}, \"md5\": {}, \"verdict\": {},\n", s.bytes,
                    common::jsonQuoted(s.sha256), common::jsonQuoted(s.md5), common::jsonQuoted(r.verdict()));
    out += "        \"blockLines\": {";
    bool firstBlock = true;
    for (std::size_t b = 0; b < s.blockLines.size(); ++b) {
        if (!s.blockLines[b]) continue;
        out += fmt::format("{}\"{}\": {}", firstBlock ? "" : ", ", kBlockLetters[b], s.blockLines[b]);
        firstBlock = false;
    }
    // An array, not an object: the file's order of registers is part of what it tells.
    out += "},\n        \"recordLines\": [";
    for (std::size_t i = 0; i < s.recordLines.size(); ++i) {
        out += fmt::format("{}{{\"register\": {}, \"lines\": {}}}", i ? ", " : "",
                           common::jsonQuoted(s.recordLines[i].first), s.recordLines[i].second);
    }
    out += "]},\n    \"findings\": [";
    for (std::size_t i = 0; i < r.findings.size(); ++i) {
        const Finding& f = r.findings[i];
        out += i ? ",\n      " : "\n      ";
        out += fmt::format(
            "{{\"severity\": {}, \"kind\": {}, \"line\": {}, \"register\": {}, \"field\": {}, "
            "\"message\": {}, \"solution\": {}}}",
            common::jsonQuoted(f.severity() == Severity::Error ? "error" : "warning"),
            common::jsonQuoted(checkName(f.check)), f.line, common::jsonQuoted(f.record), f.field,
            common::jsonQuoted(f.message), common::jsonQuoted(f.solution));
    }
    out += r.findings.empty() ? "]\n  }" : "\n    ]\n  }";
    return out;
}

}  // namespace manad::validator
