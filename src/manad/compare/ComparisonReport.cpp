/*
 * Renders a Comparison in two forms: a Portuguese text report and a single JSON object, both
 * UTF-8. Codes, field values and header data arrive in Windows-1252. The text converts them with
 * control characters escaped, while the JSON converts them plainly and leaves the escaping to
 * jsonQuoted. Warnings, notes, key names and shown keys are written unconverted in both forms.
 */
#include "manad/compare/ComparisonReport.h"

#include "common/Cp1252.h"
#include "common/JsonText.h"
#include "manad/compare/ShownDate.h"

#include <fmt/core.h>

namespace manad::compare {
namespace {

using common::cp1252ToPrintableUtf8;

// The label is padded to 8 columns and the second line is indented 8 spaces, so the details sit
// under the path.
std::string sideText(const char* label, const FileSide& s) {
    return fmt::format("{:<8}{}\n        {}, {} linha(s), {} a {}, CNPJ {}, {}\n", label, s.path.string(),
                       s.layout, s.lines, shownDate(s.start), shownDate(s.end), cp1252ToPrintableUtf8(s.cnpj),
                       cp1252ToPrintableUtf8(s.name));
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Chooses among three headings: no key known, no key names (one line per file), or the key names
// with a remark when lines may share a key.
std::string registerHeading(const RegisterDiff& r) {
    if (r.wholeLines)
        return fmt::format("Registro {} (sem chave conhecida: linhas comparadas inteiras)",
                           cp1252ToPrintableUtf8(r.code));
    if (r.keyNames.empty()) return fmt::format("Registro {}", cp1252ToPrintableUtf8(r.code));
    return fmt::format("Registro {} (chave: {}{})", cp1252ToPrintableUtf8(r.code), joined(r.keyNames),
                       r.shared ? "; linhas da mesma chave comparadas como multiconjunto" : "");
}

// Added and removed lines return from the switch with their whole text. A changed line falls out
// of the switch to one row per changed field, shown as before → after.
std::string changeText(const LineChange& c) {
    const std::string key = c.key.empty() ? std::string() : c.key + " ";
    switch (c.kind) {
        case LineChange::Kind::Added:
            return fmt::format("  incluída: {}(linha {})\n      {}\n", key, c.newLine,
                               cp1252ToPrintableUtf8(c.text));
        case LineChange::Kind::Removed:
            return fmt::format("  excluída: {}(linha {})\n      {}\n", key, c.oldLine,
                               cp1252ToPrintableUtf8(c.text));
        case LineChange::Kind::Changed:
            break;
    }
    std::string out = fmt::format("  alterada: {}(linha {} → linha {})\n", key, c.oldLine, c.newLine);
    for (const FieldChange& f : c.fields) {
        out += fmt::format("      campo {}{}: {} → {}\n", f.field, f.name.empty() ? "" : " (" + f.name + ")",
                           cp1252ToPrintableUtf8(f.before), cp1252ToPrintableUtf8(f.after));
    }
    return out;
}

// Doubled braces are literal braces in fmt. The header version is not written; the readable layout
// name appears in its place.
std::string sideJson(const FileSide& s) {
    using common::jsonQuoted;
    return fmt::format(
        "{{\"path\": {}, \"layout\": {}, \"lines\": {}, \"name\": {}, \"cnpj\": {}, \"start\": {}, \"end\": "
        "{}}}",
        jsonQuoted(s.path.string()), jsonQuoted(s.layout), s.lines, jsonQuoted(common::cp1252ToUtf8(s.name)),
        jsonQuoted(common::cp1252ToUtf8(s.cnpj)), jsonQuoted(common::cp1252ToUtf8(s.start)),
        jsonQuoted(common::cp1252ToUtf8(s.end)));
}

// Each item is converted from Windows-1252 only when cp1252 is set; every caller here passes
// false.
std::string stringsJson(const std::vector<std::string>& texts, bool cp1252) {
    std::string out = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        out += (i ? ", " : "") + common::jsonQuoted(cp1252 ? common::cp1252ToUtf8(texts[i]) : texts[i]);
    }
    return out + "]";
}

// Every change carries its kind, key and both line numbers, with 0 where a line does not exist.
// Added and removed changes end with their text, changed ones with a fields array.
std::string changeJson(const LineChange& c) {
    using common::cp1252ToUtf8;
    using common::jsonQuoted;
    const char* kind = c.kind == LineChange::Kind::Added     ? "added"
                       : c.kind == LineChange::Kind::Removed ? "removed"
                                                             : "changed";
    std::string out = fmt::format("{{\"kind\": \"{}\", \"key\": {}, \"oldLine\": {}, \"newLine\": {}", kind,
                                  jsonQuoted(c.key), c.oldLine, c.newLine);
    if (c.kind != LineChange::Kind::Changed)
        return out + fmt::format(", \"text\": {}}}", jsonQuoted(cp1252ToUtf8(c.text)));
    out += ", \"fields\": [";
    for (std::size_t i = 0; i < c.fields.size(); ++i) {
        const FieldChange& f = c.fields[i];
        out += fmt::format("{}{{\"field\": {}, \"name\": {}, \"old\": {}, \"new\": {}}}", i ? ", " : "",
                           f.field, jsonQuoted(f.name), jsonQuoted(cp1252ToUtf8(f.before)),
                           jsonQuoted(cp1252ToUtf8(f.after)));
    }
    return out + "]}";
}

}  // namespace

// Totals are summed while the count table is written, for use in the final result line.
std::string comparisonText(const Comparison& c) {
    std::string out = "Comparação de arquivos MANAD\n";
    out += sideText("Antigo:", c.older);
    out += sideText("Novo:", c.newer);
    for (const std::string& w : c.warnings) out += "\nAviso: " + w + "\n";

    // The code takes 9 columns and each count is right-aligned in 11, the same widths as the rows
    // below.
    out += fmt::format("\n{:<9}{:>11}{:>11}{:>11}{:>11}\n", "Registro", "Incluídas", "Excluídas", "Alteradas",
                       "Iguais");
    std::uint64_t added = 0, removed = 0, changed = 0;
    for (const RegisterDiff& r : c.registers) {
        out += fmt::format("{:<9}{:>11}{:>11}{:>11}{:>11}\n", cp1252ToPrintableUtf8(r.code), r.added,
                           r.removed, r.changed, r.equal);
        added += r.added;
        removed += r.removed;
        changed += r.changed;
    }
    for (const RegisterDiff& r : c.registers) {
        // A register appears below the table only when it differs or carries notes; other
        // registers show only in the counts.
        if (!r.differs() && r.notes.empty()) continue;
        out += "\n" + registerHeading(r) + "\n";
        for (const std::string& n : r.notes) out += "  observação: " + n + "\n";
        for (const LineChange& change : r.details) out += changeText(change);
        if (r.detailsLeftOut)
            out += fmt::format("  ... e mais {} diferença(s) não listada(s)\n", r.detailsLeftOut);
    }
    // equal() ignores notes, so files whose only findings are notes still end as equal.
    if (c.equal()) return out + "\nResultado: os arquivos são iguais.\n";
    return out +
           fmt::format(
               "\nResultado: os arquivos diferem: {} linha(s) incluída(s), {} excluída(s), {} alterada(s).\n",
               added, removed, changed);
}

std::string comparisonJson(const Comparison& c) {
    using common::jsonQuoted;
    std::string out = "{\n";
    out += "    \"older\": " + sideJson(c.older) + ",\n";
    out += "    \"newer\": " + sideJson(c.newer) + ",\n";
    out += fmt::format("    \"equal\": {},\n", c.equal() ? "true" : "false");
    out += "    \"warnings\": " + stringsJson(c.warnings, false) + ",\n";
    out += "    \"registers\": [";
    for (std::size_t i = 0; i < c.registers.size(); ++i) {
        const RegisterDiff& r = c.registers[i];
        // The separator is chosen by index so that no trailing comma appears and the output stays
        // valid JSON.
        out += i ? ",\n      " : "\n      ";
        out += fmt::format(
            "{{\"register\": {}, \"key\": {}, \"wholeLines\": {}, \"shared\": {}, \"added\": {}, "
            "\"removed\": {}, "
            "\"changed\": {}, \"equal\": {}, \"detailsLeftOut\": {}, \"notes\": {}, \"changes\": [",
            jsonQuoted(common::cp1252ToUtf8(r.code)), stringsJson(r.keyNames, false),
            r.wholeLines ? "true" : "false", r.shared ? "true" : "false", r.added, r.removed, r.changed,
            r.equal, r.detailsLeftOut, stringsJson(r.notes, false));
        // Each register's changes list holds only its kept details; detailsLeftOut tells how many
        // more were counted but not listed.
        for (std::size_t j = 0; j < r.details.size(); ++j) out += (j ? ", " : "") + changeJson(r.details[j]);
        out += "]}";
    }
    return out + "\n    ]\n}\n";
}

}  // namespace manad::compare
