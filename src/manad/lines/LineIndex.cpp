#include "manad/lines/LineIndex.h"

#include "common/Text.h"
#include "manad/lines/LineReader.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>

namespace manad::lines {
namespace {

char folded(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool holds(std::string_view text, std::string_view needle) {
    if (needle.empty()) return true;
    return std::search(text.begin(), text.end(), needle.begin(), needle.end(),
                       [](char a, char b) { return folded(a) == folded(b); }) != text.end();
}

}  // namespace

LineIndex LineIndex::build(const std::filesystem::path& path) {
    LineIndex index;
    index.m_summary.path = path;
    std::map<std::string, std::size_t> position;
    try {
        LineReader reader(path);
        Line line;
        std::string previous;
        while (reader.next(line)) {
            const auto n = static_cast<std::uint32_t>(index.m_offsets.size());
            index.m_offsets.push_back(line.offset);
            std::string code(line.text.substr(0, std::min(line.text.find('|'), kMaxCode)));
            if (n == 0) {
                for (std::string_view f : splitFields(line.text)) index.m_summary.header.emplace_back(f);
                index.m_summary.family =
                    index.m_summary.headerField(15) == "004" ? Family::Cofis : Family::Srp;
            }
            auto [at, added] = position.try_emplace(code, index.m_registers.size());
            if (added) {
                if (index.m_registers.size() == FileIndex::kMaxRegisters) {
                    throw NotManadFile(fmt::format("\"{}\" tem mais de {} códigos de registro diferentes",
                                                   path.string(), FileIndex::kMaxRegisters));
                }
                index.m_registers.push_back({code, {}, 0});
                index.m_summary.codes.push_back(code);
            }
            Register& reg = index.m_registers[at->second];
            reg.lines.push_back(n);
            reg.maxFields = std::max<std::size_t>(
                reg.maxFields,
                static_cast<std::size_t>(std::count(line.text.begin(), line.text.end(), '|')) + 1);
            auto& runs = index.m_summary.runs[code];
            if (code != previous || runs.empty()) {
                runs.push_back({line.offset, n + 1ull, 0});
                previous = code;
            }
            ++runs.back().lines;
        }
    } catch (const NotManadFile&) {
        throw;
    } catch (const std::runtime_error& e) {
        throw NotManadFile(e.what());
    }
    index.m_summary.lines = index.m_offsets.size();
    index.m_lookup = std::make_shared<const LineReader>(path);
    return index;
}

std::string LineIndex::line(std::size_t n) const {
    if (n >= m_offsets.size()) return {};
    return m_lookup->lineAt(m_offsets[n]);
}

std::optional<std::size_t> LineIndex::find(std::string_view needle, std::size_t from, bool forward) const {
    const std::size_t count = m_offsets.size();
    if (count == 0) return std::nullopt;
    LineReader reader(m_summary.path);
    if (forward) {
        // One sequential pass from the line after `from` to the end, then from the start.
        for (int pass = 0; pass < 2; ++pass) {
            const std::size_t start = pass == 0 ? from + 1 : 0;
            const std::size_t stop = pass == 0 ? count : std::min(from + 1, count);
            if (start >= stop) continue;
            reader.seek(m_offsets[start]);
            Line line;
            for (std::size_t n = start; n < stop && reader.next(line); ++n) {
                if (holds(line.text, needle)) return n;
            }
        }
        return std::nullopt;
    }
    for (std::size_t step = 1; step <= count; ++step) {
        const std::size_t n = (from + count - step % count) % count;
        if (holds(m_lookup->lineAt(m_offsets[n]), needle)) return n;
    }
    return std::nullopt;
}

std::vector<std::uint32_t> LineIndex::filter(const Register& reg, int field, std::string_view value,
                                             bool contains) const {
    std::vector<std::uint32_t> kept;
    LineReader reader(m_summary.path);
    Line line;
    std::uint32_t expected = UINT32_MAX;
    for (std::uint32_t n : reg.lines) {
        // A register's lines are mostly consecutive: read on without seeking while they are.
        if (n != expected) reader.seek(m_offsets[n]);
        if (!reader.next(line)) break;
        expected = n + 1;
        const auto fields = splitFields(line.text);
        const std::string_view f = field >= 1 && static_cast<std::size_t>(field) <= fields.size()
                                       ? fields[static_cast<std::size_t>(field - 1)]
                                       : std::string_view();
        if (contains ? holds(f, value) : f == value) kept.push_back(n);
    }
    return kept;
}

}  // namespace manad::lines
