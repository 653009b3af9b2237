/*
 * Compares two indexed MANAD files one register code at a time, in an order that merges the codes
 * of both files. For each code, RegisterComparer reads the older file's lines into per-key chains
 * and first pairs each newer line with an identical older line of the same key. It then pairs the
 * leftover newer lines with the first unused older line of their key and compares those pairs
 * field by field; older lines still unused at the end are the removed ones. Only keys, hashes and
 * offsets are kept, and lines are reread from their offsets when they must be shown. compareFiles
 * also checks the two headers and reports read errors as NotManadFile.
 */
#include "manad/compare/Comparison.h"

#include "common/Cp1252.h"
#include "manad/compare/RegisterKeys.h"
#include "manad/compare/ShownDate.h"
#include "manad/lines/LineReader.h"

#include <fmt/core.h>

#include <algorithm>
#include <unordered_map>

namespace manad::compare {
namespace {

using common::cp1252ToPrintableUtf8;

using lines::indexFile;
using lines::Line;
using lines::LineReader;
using lines::Run;
using lines::splitFields;

// Separates key values; no byte of a MANAD field can be it (the validator flags control
// characters), and a line whose key fields are missing gets a key of its own kind.
constexpr char kKeySeparator = '\x1f';
// Prefixing the whole line with this byte keeps such a line apart from every key built from
// fields, so it can only pair with a line of the same text that also lacks its key fields.
constexpr char kMissingKey = '\x1e';
// Once a register has this many notes, note drops further ones without counting them.
constexpr std::size_t kNotesPerRegister = 20;

// An older line of the register; the lines of one key are chained in file order.
struct Entry {
    // Hash of the whole line, compared with a newer line's hash to find an identical line without
    // rereading it.
    std::uint64_t hash = 0;
    std::uint64_t offset = 0;
    std::uint64_t line = 0;
    std::uint32_t next = 0;  // the next entry of the same key + 1; 0 ends the chain
    // Set once a newer line is paired with this entry; entries still unset at the end are reported
    // as removed.
    bool used = false;
};

// The first and last entries of a key's chain (indexes into the entries).
struct Chain {
    // Unlike Entry::next, these are plain 0-based indexes; firstOf adds one to follow the 1-based
    // links.
    std::uint32_t first = 0;
    std::uint32_t last = 0;
};

// A newer line with no identical older line of its key. It is kept by key and offset so that
// pairPending can reread it after every newer line has had its chance at an exact match.
struct Pending {
    std::string key;
    std::uint64_t offset = 0;
    std::uint64_t line = 0;
};

// Header field 15 selects the layout: "004" is COFIS, and "003" is IN SRP, told apart by whether
// the file has L001 or I001 lines. Any other value is shown as it stands.
std::string layoutName(const FileIndex& f) {
    const std::string version = f.headerField(15);
    if (version == "004") return "COFIS 34/2012";
    if (version != "003") return fmt::format("desconhecido (versão \"{}\")", version);
    if (f.runs.count("L001")) return "IN SRP 12/2006 - Órgãos Públicos";
    if (f.runs.count("I001")) return "IN SRP 12/2006 - Empresa em Geral";
    return "IN SRP 12/2006";
}

// The initializers follow FileSide's member order: name, CNPJ, start, end and version are header
// fields 2, 3, 13, 14 and 15.
FileSide sideOf(const FileIndex& f) {
    return {f.path,           layoutName(f),     f.lines,           f.headerField(2),
            f.headerField(3), f.headerField(13), f.headerField(14), f.headerField(15)};
}

std::vector<std::string> headerWarnings(const FileSide& o, const FileSide& n) {
    std::vector<std::string> w;
    if (o.cnpj != n.cnpj) {
        w.push_back(
            fmt::format("Os arquivos são de entidades diferentes (CNPJ {} e {}): a comparação continua.",
                        cp1252ToPrintableUtf8(o.cnpj), cp1252ToPrintableUtf8(n.cnpj)));
    }
    if (o.start != n.start || o.end != n.end) {
        w.push_back(
            fmt::format("Os arquivos cobrem períodos diferentes ({} a {} e {} a {}): a comparação continua.",
                        shownDate(o.start), shownDate(o.end), shownDate(n.start), shownDate(n.end)));
    }
    if (o.version != n.version) {
        w.push_back(fmt::format(
            "Os arquivos têm leiautes diferentes ({} e {}): só os campos que os dois leiautes têm são "
            "comparados.",
            cp1252ToPrintableUtf8(o.version), cp1252ToPrintableUtf8(n.version)));
    }
    return w;
}

// Codes in file order: the older file's, with the newer file's own ones placed after the code
// that precedes them there.
std::vector<std::string> codesInOrder(const FileIndex& o, const FileIndex& n) {
    // Starts from the older order; after is the position just past the last shared code seen so
    // far in the newer file. With older A, B, C and newer A, X, C, Y: A sets after to 1, X goes in
    // at 1 (A, X, B, C) and after becomes 2, C found at index 3 sets after to 4, and Y is appended
    // to give A, X, B, C, Y.
    std::vector<std::string> codes = o.codes;
    std::size_t after = 0;
    for (const std::string& code : n.codes) {
        auto it = std::find(codes.begin(), codes.end(), code);
        if (it != codes.end()) {
            after = static_cast<std::size_t>(it - codes.begin()) + 1;
        } else {
            // Each new code goes in after the one placed before it, so a run of new codes keeps
            // its newer-file order.
            codes.insert(codes.begin() + static_cast<std::ptrdiff_t>(std::min(after, codes.size())), code);
            ++after;
        }
    }
    return codes;
}

// One comparer serves every code: each compare call clears the previous code's state and reuses
// the two open readers.
class RegisterComparer {
public:
    RegisterComparer(const FileIndex& older, const FileIndex& newer, const Options& options)
        : m_older(older),
          m_newer(newer),
          m_oldReader(older.path),
          m_newReader(newer.path),
          m_options(options) {}

    // The newer file's key table is preferred; when neither family has one for the code, lines are
    // compared whole. The four steps must run in this order, because pairPending and listRemoved
    // depend on the used flags set by the steps before them.
    RegisterDiff compare(const std::string& code) {
        m_oldKey = registerKey(m_older.family, code);
        m_newKey = registerKey(m_newer.family, code);
        RegisterDiff diff;
        diff.code = code;
        const RegisterKey* k = m_newKey ? m_newKey : m_oldKey;
        diff.wholeLines = k == nullptr;
        diff.shared = k && k->shared;
        if (k) {
            for (int f : k->key) diff.keyNames.emplace_back(fieldName(k, f));
        }
        m_groups.clear();
        m_entries.clear();
        m_pending.clear();
        loadOlder(code, diff);
        matchNewer(code, diff);
        pairPending(diff);
        listRemoved(diff);
        return diff;
    }

private:
    // With no table the key is the whole line, so only identical lines share it. Otherwise the key
    // is each key field (1-based, the register code being field 1) followed by kKeySeparator: key
    // fields 2 and 3 holding 123 and 01 give 123, separator, 01, separator.
    std::string keyOf(const RegisterKey* k, std::string_view text,
                      const std::vector<std::string_view>& fields, const char* side, std::uint64_t line,
                      RegisterDiff& diff) {
        if (!k) return std::string(text);
        std::string key;
        for (int f : k->key) {
            if (static_cast<std::size_t>(f) > fields.size()) {
                note(diff, fmt::format("arquivo {}, linha {}: o campo {} ({}) da chave não existe; a linha é "
                                       "comparada inteira",
                                       side, line, f, fieldName(k, f)));
                return kMissingKey + std::string(text);
            }
            key += fields[static_cast<std::size_t>(f - 1)];
            key += kKeySeparator;
        }
        return key;
    }

    // The first unused entry of a key's chain that `wanted` accepts, or null.
    template <typename Wanted>
    Entry* firstOf(const Chain& chain, Wanted wanted) {
        // Links are 1-based so that 0 can end the chain, and following them walks the key's lines
        // in file order.
        for (std::uint32_t i = chain.first + 1; i != 0; i = m_entries[i - 1].next) {
            Entry& e = m_entries[i - 1];
            if (!e.used && wanted(e)) return &e;
        }
        return nullptr;
    }

    void note(RegisterDiff& diff, std::string text) {
        if (diff.notes.size() < kNotesPerRegister) diff.notes.push_back(std::move(text));
    }

    void noteCut(RegisterDiff& diff, const char* side, std::uint64_t line) {
        note(diff, fmt::format("arquivo {}, linha {}: linha com mais de {} bytes; só o início é mostrado",
                               side, line, LineReader::kMaxLine));
    }

    // A code's lines may lie in several runs of the file, and the summed line count sizes both
    // containers up front. Each line is appended as an entry and linked to the end of its key's
    // chain, or starts a new chain. A run stops early if the reader has no more lines.
    void loadOlder(const std::string& code, RegisterDiff& diff) {
        auto it = m_older.runs.find(code);
        if (it == m_older.runs.end()) return;
        std::uint64_t lines = 0;
        for (const Run& run : it->second) lines += run.lines;
        m_groups.reserve(lines);
        m_entries.reserve(lines);
        Line line;
        for (const Run& run : it->second) {
            m_oldReader.seek(run.begin);
            for (std::uint64_t i = 0; i < run.lines && m_oldReader.next(line); ++i) {
                if (line.cut) noteCut(diff, "antigo", run.firstLine + i);
                // m_fields holds views into line.text, so it is valid only until the next read.
                splitFields(line.text, m_fields);
                std::string key = keyOf(m_oldKey, line.text, m_fields, "antigo", run.firstLine + i, diff);
                const auto index = static_cast<std::uint32_t>(m_entries.size());
                m_entries.push_back({line.hash, line.offset, run.firstLine + i});
                const auto [chain, added] = m_groups.try_emplace(std::move(key), Chain{index, index});
                if (!added) {
                    // next stores the new entry's index plus one, keeping 0 free to mark the
                    // chain's end.
                    m_entries[chain->second.last].next = index + 1;
                    chain->second.last = index;
                }
            }
        }
    }

    // This pass covers the whole register before any pairing by order, so identical lines of a
    // shared key are paired with each other first. Each newer line that finds an unused older line
    // with the same hash counts as equal; every other newer line is pended.
    void matchNewer(const std::string& code, RegisterDiff& diff) {
        auto it = m_newer.runs.find(code);
        if (it == m_newer.runs.end()) return;
        // When the two files use different key tables, the hash pass is skipped and every newer
        // line goes to pairPending for a field-by-field comparison.
        const bool sameTable = m_oldKey == m_newKey;
        Line line;
        for (const Run& run : it->second) {
            m_newReader.seek(run.begin);
            for (std::uint64_t i = 0; i < run.lines && m_newReader.next(line); ++i) {
                const std::uint64_t number = run.firstLine + i;
                if (line.cut) noteCut(diff, "novo", number);
                splitFields(line.text, m_fields);
                std::string key = keyOf(m_newKey, line.text, m_fields, "novo", number, diff);
                auto group = m_groups.find(key);
                if (sameTable && group != m_groups.end()) {
                    Entry* same = firstOf(group->second, [&](const Entry& e) { return e.hash == line.hash; });
                    if (same) {
                        same->used = true;
                        ++diff.equal;
                        continue;
                    }
                }
                m_pending.push_back({std::move(key), line.offset, number});
            }
        }
    }

    // Key fields the line lacks are left out, and a field without a name is shown as "campo N".
    std::string shownKey(const RegisterKey* k, const std::vector<std::string_view>& fields) const {
        if (!k) return {};
        std::string out;
        for (int f : k->key) {
            if (static_cast<std::size_t>(f) > fields.size()) continue;
            const std::string_view name = fieldName(k, f);
            out += fmt::format("{}{}={}", out.empty() ? "" : ", ",
                               name.empty() ? fmt::format("campo {}", f) : std::string(name),
                               cp1252ToPrintableUtf8(fields[static_cast<std::size_t>(f - 1)]));
        }
        return out;
    }

    // With one shared table, or when either side has none, fields are compared by position from
    // field 2 on. A field that only one line has counts as changed even when it is empty: before
    // with 5 fields and after with 6, the sixth empty, reports field 6 going from empty to empty.
    std::vector<FieldChange> fieldChanges(const std::vector<std::string_view>& before,
                                          const std::vector<std::string_view>& after) const {
        std::vector<FieldChange> changes;
        if (m_oldKey == m_newKey || !m_oldKey || !m_newKey) {
            const std::size_t count = std::max(before.size(), after.size());
            for (std::size_t i = 1; i < count; ++i) {
                const std::string_view b = i < before.size() ? before[i] : std::string_view();
                const std::string_view a = i < after.size() ? after[i] : std::string_view();
                if (a == b && (i < before.size()) == (i < after.size())) continue;
                const int field = static_cast<int>(i + 1);
                changes.push_back(
                    {field, std::string(fieldName(m_newKey, field)), std::string(b), std::string(a)});
            }
            return changes;
        }
        // Two layouts: only the fields both name are compared.
        for (std::size_t j = 1; j < after.size(); ++j) {
            const int field = static_cast<int>(j + 1);
            const std::string_view name = fieldName(m_newKey, field);
            if (name.empty()) continue;
            int oldField = 0;
            for (std::size_t i = 0; i < m_oldKey->names.size() && !oldField; ++i) {
                // names[0] is field 2, since field 1 is the register code; hence i + 2.
                if (m_oldKey->names[i] == name) oldField = static_cast<int>(i + 2);
            }
            if (!oldField || static_cast<std::size_t>(oldField) > before.size()) continue;
            const std::string_view b = before[static_cast<std::size_t>(oldField - 1)];
            if (b != after[j])
                changes.push_back({field, std::string(name), std::string(b), std::string(after[j])});
        }
        return changes;
    }

    // The counts grow for every line. Only the listed details stop at the limit, and the rest are
    // counted in detailsLeftOut.
    bool keepDetail(RegisterDiff& diff) {
        if (diff.details.size() < m_options.detailsPerRegister) return true;
        ++diff.detailsLeftOut;
        return false;
    }

    // Pairs each pended newer line, in file order, with the first unused older line of its key. A
    // pair whose compared fields all agree counts as equal, for example when the lines differ only
    // in fields that the two layouts do not both name.
    void pairPending(RegisterDiff& diff) {
        for (const Pending& p : m_pending) {
            // The line is reread by its offset because m_fields no longer holds it.
            const std::string after = m_newReader.lineAt(p.offset);
            const auto afterFields = splitFields(after);
            Entry* partner = nullptr;
            if (auto group = m_groups.find(p.key); group != m_groups.end()) {
                partner = firstOf(group->second, [](const Entry&) { return true; });
            }
            if (!partner) {
                ++diff.added;
                if (keepDetail(diff)) {
                    diff.details.push_back(
                        {LineChange::Kind::Added, shownKey(m_newKey, afterFields), 0, p.line, after, {}});
                }
                continue;
            }
            partner->used = true;
            const std::string before = m_oldReader.lineAt(partner->offset);
            std::vector<FieldChange> changes = fieldChanges(splitFields(before), afterFields);
            if (changes.empty()) {
                ++diff.equal;
                continue;
            }
            ++diff.changed;
            if (keepDetail(diff)) {
                diff.details.push_back({LineChange::Kind::Changed,
                                        shownKey(m_newKey, afterFields),
                                        partner->line,
                                        p.line,
                                        {},
                                        std::move(changes)});
            }
        }
    }

    // Every older line that no newer line took is reported as removed, in older-file order.
    void listRemoved(RegisterDiff& diff) {
        // The entries are in file order.
        for (const Entry& entry : m_entries) {
            if (entry.used) continue;
            const Entry* e = &entry;
            ++diff.removed;
            if (!keepDetail(diff)) continue;
            std::string before = m_oldReader.lineAt(e->offset);
            std::string key = shownKey(m_oldKey, splitFields(before));
            diff.details.push_back(
                {LineChange::Kind::Removed, std::move(key), e->line, 0, std::move(before), {}});
        }
    }

    const FileIndex& m_older;
    const FileIndex& m_newer;
    LineReader m_oldReader;
    LineReader m_newReader;
    const Options& m_options;
    const RegisterKey* m_oldKey = nullptr;
    const RegisterKey* m_newKey = nullptr;
    std::unordered_map<std::string, Chain> m_groups;
    std::vector<Entry> m_entries;
    std::vector<Pending> m_pending;
    std::vector<std::string_view> m_fields;  // the line being read, split
};

}  // namespace

// Notes alone do not make the files differ.
bool Comparison::equal() const {
    return std::none_of(registers.begin(), registers.end(),
                        [](const RegisterDiff& r) { return r.differs(); });
}

Comparison compareFiles(const std::filesystem::path& older, const std::filesystem::path& newer,
                        const Options& options) {
    const FileIndex o = indexFile(older);
    const FileIndex n = indexFile(newer);
    Comparison result;
    result.older = sideOf(o);
    result.newer = sideOf(n);
    result.warnings = headerWarnings(result.older, result.newer);
    // Runtime errors raised while comparing are rethrown as NotManadFile with the same message. A
    // NotManadFile is caught first so that it passes on as it is rather than being wrapped again.
    try {
        RegisterComparer comparer(o, n, options);
        for (const std::string& code : codesInOrder(o, n)) result.registers.push_back(comparer.compare(code));
    } catch (const NotManadFile&) {
        throw;
    } catch (const std::runtime_error& e) {
        throw NotManadFile(e.what());
    }
    return result;
}

}  // namespace manad::compare
