#include "data/firebird/ScriptSplitter.h"

#include <cctype>
#include <sstream>

namespace manad::fb {

namespace {

bool isSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The statement's first words as written, comments dropped.
std::vector<std::string> leadingWords(std::string_view text, std::size_t count) {
    std::vector<std::string> words;
    std::string word;
    std::size_t i = 0;
    auto flush = [&] {
        if (!word.empty()) words.push_back(word), word.clear();
    };
    while (i < text.size() && words.size() < count) {
        if (text.compare(i, 2, "--") == 0) {
            flush();
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (text.compare(i, 2, "/*") == 0) {
            flush();
            const auto end = text.find("*/", i + 2);
            i = end == std::string_view::npos ? text.size() : end + 2;
        } else if (isSpace(text[i])) {
            flush();
            ++i;
        } else {
            word += text[i++];
        }
    }
    flush();
    return words;
}

ScriptStatement::Kind classify(std::vector<std::string> w) {
    using Kind = ScriptStatement::Kind;
    for (auto& word : w) word = upper(word);
    if (w.empty()) return Kind::Setting;
    const bool alone = w.size() == 1 || (w.size() == 2 && w[1] == "WORK");
    if (w[0] == "COMMIT" && (alone || w[1] == "RETAIN")) return Kind::Commit;
    if (w[0] == "ROLLBACK" && alone) return Kind::Rollback;
    if (w[0] == "CONNECT" || (w[0] == "CREATE" && w.size() > 1 && (w[1] == "DATABASE" || w[1] == "SCHEMA")))
        return Kind::Refused;
    if (w[0] == "SET" && w.size() > 1) {
        static const char* const settings[] = {"SQL",     "NAMES",         "AUTODDL",     "ECHO",
                                               "STATS",   "PLAN",          "COUNT",       "LIST",
                                               "HEADING", "BAIL",          "WARNINGS",    "BLOB",
                                               "TIME",    "WIDTH",         "ROWCOUNT",    "PLANONLY",
                                               "EXPLAIN", "SQLDA_DISPLAY", "BLOBDISPLAY", "PER_TABLE_STATS",
                                               "WNG",     "MAXROWS"};
        for (const char* s : settings)
            if (w[1] == s) return Kind::Setting;
    }
    return Kind::Sql;
}

bool onlyCommentsAndSpace(std::string_view text) {
    return leadingWords(text, 1).empty();
}

}  // namespace

std::vector<ScriptStatement> splitScript(std::string_view script) {
    std::vector<ScriptStatement> out;
    std::string terminator = ";";
    std::size_t start = 0;
    int line = 1;
    int startLine = 1;
    bool seenWord = false;
    std::size_t i = 0;

    auto finish = [&](std::size_t end) {
        std::string_view raw = script.substr(start, end - start);
        if (!onlyCommentsAndSpace(raw)) {
            const auto words = leadingWords(raw, 3);
            if (words.size() >= 2 && upper(words[0]) == "SET" && upper(words[1]) == "TERM") {
                if (words.size() == 3) terminator = words[2];
            } else {
                std::size_t b = 0, e = raw.size();
                while (b < e && isSpace(raw[b])) ++b;
                while (e > b && isSpace(raw[e - 1])) --e;
                out.push_back({classify(words), std::string(raw.substr(b, e - b)), startLine});
            }
        }
        seenWord = false;
    };

    while (i < script.size()) {
        const char c = script[i];
        if (script.compare(i, 2, "--") == 0) {
            while (i < script.size() && script[i] != '\n') ++i;
            continue;
        }
        if (script.compare(i, 2, "/*") == 0) {
            const auto end = script.find("*/", i + 2);
            const std::size_t stop = end == std::string_view::npos ? script.size() : end + 2;
            for (; i < stop; ++i)
                if (script[i] == '\n') ++line;
            continue;
        }
        if (c == '\n') {
            ++line;
            ++i;
            continue;
        }
        if (isSpace(c)) {
            ++i;
            continue;
        }
        if (!seenWord) {
            seenWord = true;
            startLine = line;
        }
        if (c == '\'' || c == '"') {
            // A doubled quote stays inside the literal; the loop simply reopens it.
            ++i;
            while (i < script.size() && script[i] != c) {
                if (script[i] == '\n') ++line;
                ++i;
            }
            if (i < script.size()) ++i;
            continue;
        }
        if (script.compare(i, terminator.size(), terminator) == 0) {
            const std::size_t ending = terminator.size();  // SET TERM may change it in finish
            finish(i);
            i += ending;
            start = i;
            continue;
        }
        ++i;
    }
    if (start < script.size()) finish(script.size());
    return out;
}

}  // namespace manad::fb
