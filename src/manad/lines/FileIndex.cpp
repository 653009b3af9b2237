#include "manad/lines/FileIndex.h"

#include "manad/lines/LineReader.h"

#include <fmt/core.h>

namespace manad::lines {
namespace {

std::string codeOf(std::string_view line) {
    return std::string(line.substr(0, std::min(line.find('|'), kMaxCode)));
}

}  // namespace

std::string FileIndex::headerField(int field) const {
    if (field < 1 || static_cast<std::size_t>(field) > header.size()) return {};
    return header[static_cast<std::size_t>(field - 1)];
}

std::uint64_t FileIndex::linesOf(const std::string& code) const {
    auto it = runs.find(code);
    if (it == runs.end()) return 0;
    std::uint64_t n = 0;
    for (const Run& r : it->second) n += r.lines;
    return n;
}

FileIndex indexFile(const std::filesystem::path& path, const std::function<void(std::string_view)>& onBytes) {
    FileIndex index;
    index.path = path;
    try {
        LineReader reader(path);
        if (onBytes) reader.onRead(onBytes);
        Line line;
        std::string previous;
        while (reader.next(line)) {
            ++index.lines;
            std::string code = codeOf(line.text);
            if (index.lines == 1) {
                if (code != "0000") {
                    throw NotManadFile(
                        fmt::format("\"{}\" não é um arquivo MANAD: a primeira linha não é um registro 0000",
                                    path.string()));
                }
                for (std::string_view f : splitFields(line.text)) index.header.emplace_back(f);
                index.family = index.headerField(15) == "004" ? Family::Cofis : Family::Srp;
            }
            auto [it, added] = index.runs.try_emplace(code);
            if (added) {
                if (index.codes.size() == FileIndex::kMaxRegisters) {
                    throw NotManadFile(fmt::format(
                        "\"{}\" não é um arquivo MANAD: mais de {} códigos de registro diferentes",
                        path.string(), FileIndex::kMaxRegisters));
                }
                index.codes.push_back(code);
            }
            if (code != previous || it->second.empty()) {
                it->second.push_back({line.offset, index.lines, 0});
                previous = code;
            }
            ++it->second.back().lines;
        }
    } catch (const NotManadFile&) {
        throw;
    } catch (const std::runtime_error& e) {
        throw NotManadFile(e.what());
    }
    if (index.lines == 0) {
        throw NotManadFile(fmt::format("\"{}\" não é um arquivo MANAD: o arquivo está vazio", path.string()));
    }
    return index;
}

}  // namespace manad::lines
