// The counts the file writes of itself: each block's closing register, 9900 per register,
// 9990 for block 9 and 9999 for the whole file.
#include "manad/validator/collectors/Collectors.h"

#include "common/Text.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>

namespace manad::validator::collectors {
namespace {

// A count as written, or the largest number when it has more digits than 64 bits hold: no file
// has that many lines, so such a count never matches and is reported, instead of wrapping
// round to a small number that might.
std::uint64_t number(std::string_view v) {
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t n = 0;
    for (char c : v) {
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (n > (kMax - digit) / 10) return kMax;
        n = n * 10 + digit;
    }
    return n;
}

bool isCount(std::string_view v) {
    return !v.empty() && common::allDigits(v);
}

class Counts final : public Collector {
public:
    // Distinct register codes counted and 9900 lines kept; a layout has about fifty registers,
    // so only a broken file reaches it, and its lines of further codes are unknown registers
    // already reported one by one.
    static constexpr std::size_t kMaxCodes = 1000;

    std::vector<std::string_view> codes() const override {
        return {"0990", "I990", "K990", "L990", "9900", "9990", "9999"};
    }

    void anyLine(Context& ctx, std::string_view code, int block) override {
        if (m_line9999 != 0 && ctx.lineNo == m_line9999 + 1) {
            ctx.add(Check::Order, 0, "linhas depois do registro 9999, que encerra o arquivo", kRegenerate);
        }
        // Every line counts, known or not, so that the totals of block 9 can be checked.
        auto it = m_codeCounts.find(code);
        if (it == m_codeCounts.end() && m_codeCounts.size() < kMaxCodes) {
            it = m_codeCounts.emplace(std::string(code), 0).first;
            m_firstSeen.push_back(it);
        }
        if (it != m_codeCounts.end()) ++it->second;
        if (block >= 0) ++m_blockLines[static_cast<std::size_t>(block)];
    }

    void record(Context& ctx) override {
        const auto fields = ctx.fields;
        const std::string_view code = fields[0];
        if (code == "9900") {
            if (!isCount(fields[2])) return;
            if (m_claims9900.size() >= kMaxCodes && !m_claims9900.count(fields[1])) return;
            const Claim claim{number(fields[2]), shown(fields[2]), ctx.lineNo};
            if (!m_claims9900.emplace(std::string(fields[1]), claim).second) {
                ctx.add(Check::Count9900, 1, fmt::format("segundo 9900 do registro {}", shown(fields[1])),
                        kRegenerate);
            }
        } else if (code == "9990") {
            if (isCount(fields[1])) m_claim9990 = Claim{number(fields[1]), shown(fields[1]), ctx.lineNo};
        } else if (code == "9999") {
            m_line9999 = ctx.lineNo;
            if (isCount(fields[1]) && number(fields[1]) != ctx.lineNo) {
                ctx.add(Check::Count9999, 1,
                        fmt::format("9999 informa {} linhas, o arquivo tem {} até ele", shown(fields[1]),
                                    ctx.lineNo),
                        kRegenerate);
            }
        } else {  // a block's closing register
            const auto b = static_cast<std::size_t>(blockOf(code[0]));
            if (isCount(fields[1]) && number(fields[1]) != m_blockLines[b]) {
                ctx.add(Check::BlockCount, 1,
                        fmt::format("{} informa {} linhas, o bloco {} tem {}", code, shown(fields[1]),
                                    code[0], m_blockLines[b]),
                        kRegenerate);
            }
        }
    }

    void finish(Context& ctx) override {
        for (const auto& [code, claim] : m_claims9900) {
            const auto it = m_codeCounts.find(code);
            const std::size_t actual = it == m_codeCounts.end() ? 0 : it->second;
            if (claim.count != actual) {
                ctx.addAt(Check::Count9900, claim.line, "9900", 2,
                          fmt::format("9900 informa {} linhas do registro {}, o arquivo tem {}", claim.text,
                                      shown(code), actual),
                          kRegenerate);
            }
        }
        for (const auto& [code, count] : m_codeCounts) {
            if (!m_claims9900.count(code) && ctx.blockSeen[B9]) {
                ctx.addAt(Check::Count9900, 0, {}, 0,
                          fmt::format("o registro {} ({} linhas) não tem sua linha 9900", shown(code), count),
                          kRegenerate);
            }
        }
        if (m_claim9990 && m_claim9990->count != m_blockLines[B9]) {
            ctx.addAt(
                Check::Count9990, m_claim9990->line, "9990", 1,
                fmt::format("9990 informa {} linhas, o bloco 9 tem {}", m_claim9990->text, m_blockLines[B9]),
                kRegenerate);
        }
        if (m_line9999 == 0 && ctx.blockSeen[B9]) {
            ctx.addAt(Check::Count9999, 0, {}, 0, "falta o registro 9999", kRegenerate);
        }
        static_assert(kBlocks == kBlockLetters.size());
        FileSummary& summary = ctx.summary();
        summary.recordLines.clear();
        for (const auto& it : m_firstSeen) summary.recordLines.emplace_back(shown(it->first), it->second);
        std::copy(m_blockLines.begin(), m_blockLines.end(), summary.blockLines.begin());
    }

private:
    struct Claim {
        std::uint64_t count;
        std::string text;  // as written, cut
        std::size_t line;
    };

    std::array<std::size_t, kBlocks> m_blockLines{};
    using CodeCounts = std::map<std::string, std::size_t, std::less<>>;
    CodeCounts m_codeCounts;
    std::vector<CodeCounts::iterator> m_firstSeen;  // for the summary, which lists codes in file order
    std::map<std::string, Claim, std::less<>> m_claims9900;
    std::optional<Claim> m_claim9990;
    std::size_t m_line9999 = 0;
};

}  // namespace

std::unique_ptr<Collector> makeCounts() {
    return std::make_unique<Counts>();
}

}  // namespace manad::validator::collectors
