#pragma once
// The validator's register checks, one collector per job. The validator's loop reads each line,
// checks its shape and its fields, and hands it to the collectors that asked for its register
// code; at the end of the file every collector runs the checks that need all of it.
// docs/validator.md tells how to add one.

#include "manad/validator/KeyTable.h"
#include "manad/validator/Report.h"

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace manad::validator {

// Blocks by the first character of the code.
enum BlockIndex { B0, BI, BK, BL, B9, kBlocks };
int blockOf(char c);

inline constexpr std::string_view kRegenerate =
    "Gere o arquivo novamente; se o erro voltar, informe o suporte do Gerador de Arquivos - SRP";

// The room every collector's sets share. An entry is charged its key's bytes and a fixed
// overhead (a node of a hash table with its string, generously); once the room is spent every
// set stops growing and the checks that would need the missing entries are skipped, so that
// what a file makes the validator hold has one bound whatever the file.
class Budget {
public:
    static constexpr std::size_t kBytes = std::size_t{256} << 20;
    static constexpr std::size_t kEntryOverhead = 96;

    // Room for one more entry with a key of keyBytes; false once the room is spent, and ever after.
    bool take(std::size_t keyBytes) {
        const std::size_t n = keyBytes + kEntryOverhead;
        if (m_spent || n > kBytes - m_used) {
            m_spent = true;
            return false;
        }
        m_used += n;
        return true;
    }
    bool spent() const { return m_spent; }

private:
    std::size_t m_used = 0;
    bool m_spent = false;
};

// What the collectors read of the file so far, and where they report.
class Context {
public:
    explicit Context(Report& report) : m_report(report) {}

    // The file's layout is COFIS 34/2012 (0000 field 15 is 004).
    bool cofis = false;
    // The file's decimal separator, or '\0' before its first amount.
    char decimal = '\0';
    // Blocks that have a line of a register known to the layout.
    std::array<bool, kBlocks> blockSeen{};
    // The current line: its number (1-based) and its fields, the code first.
    std::size_t lineNo = 0;
    std::span<const std::string_view> fields;
    Budget budget;

    char separator() const { return decimal == '\0' ? ',' : decimal; }

    // What the summary report tells of the file; the counts collector fills its lines.
    FileSummary& summary() { return m_report.summary; }

    // A finding on the current line; field counts from 1 after the code (0: the whole line).
    void add(Check check, std::size_t field, std::string message, std::string_view solution);
    // A finding elsewhere (line 0: the whole file).
    void addAt(Check check, std::size_t line, std::string_view record, std::size_t field, std::string message,
               std::string_view solution);

private:
    Report& m_report;
};

class Collector {
public:
    virtual ~Collector() = default;
    // The register codes whose lines reach record(): lines of a register of the layout with its
    // number of fields. Empty: all such lines.
    virtual std::vector<std::string_view> codes() const = 0;
    // Every line, before any check, whatever its code (block: BlockIndex, or -1).
    virtual void anyLine(Context&, std::string_view /*code*/, int /*block*/) {}
    // A line of one of codes(), after its fields were checked. ctx.fields[0] is the code.
    virtual void record(Context& ctx) = 0;
    // The end of the file.
    virtual void finish(Context&) {}
};

// Every collector, in the order their end-of-file findings appear.
std::vector<std::unique_ptr<Collector>> makeCollectors();

// File bytes shown in a UTF-8 message, cut at kShownBytes bytes ("…" marks the cut): a finding
// keeps no more of a hostile value than that.
inline constexpr std::size_t kShownBytes = 64;
std::string shown(std::string_view bytes);
std::string quotedValue(std::string_view v);
// yyyymmdd as dd/mm/yyyy.
std::string shownDate(std::int32_t d);

// Sums of a file's amounts: an amount holds up to 18 digits of cents and a sum may add
// millions of them, past what 64 bits hold.
__extension__ typedef __int128 CentsSum;
// Cents as the file writes an amount ("1234,56" with the separator), "-" before a negative one.
std::string centsText(CentsSum cents, char separator);

// Codes compare as numbers when they are numbers: L050 writes "0102", L400 writes 102.
std::string keyOf(std::string_view code);

// A set of codes that stops growing once the budget is spent; from then on, lookups answer
// "present" (a check against it finds nothing rather than something false).
class KeySet {
public:
    void insert(Budget& budget, std::string_view key);
    bool contains(std::string_view key) const { return m_full || m_keys.find(key) != nullptr; }

private:
    KeyTable<bool> m_keys;
    bool m_full = false;
};

}  // namespace manad::validator
