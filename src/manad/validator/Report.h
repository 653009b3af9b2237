#pragma once
// What the validator found in a MANAD file: findings with their place and the count of each kind.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace manad::validator {

enum class Severity { Error, Warning };

// The kinds of finding, one per check; docs/validator.md lists what each reads.
enum class Check {
    LineEnd,            // a line not ended by CR LF, a CR or LF alone
    Byte,               // a byte that Windows-1252 does not define
    Version,            // 0000 names no known layout
    UnknownRecord,      // a register code the layout does not have
    FieldCount,         // a line with more or fewer fields than its register
    Order,              // a register out of the layout's order
    BlockFrame,         // a block without its opening or closing register, or a block the layout lacks
    BlockCount,         // 0990, I990, K990, L990 against the block's lines
    Count9900,          // a 9900 count against the register's lines
    Count9990,          // 9990 against the lines of block 9
    Count9999,          // 9999 against the file's lines
    Date,               // not a ddmmyyyy date
    PeriodDate,         // a movement date outside the period of 0000
    Year,               // an exercise year or month-year other than the file's
    Amount,             // not an amount with the file's decimal separator and two decimals
    Indicator,          // a debit/credit indicator other than D or C
    Value,              // a field outside its register's list of values
    Numeric,            // a numeric-only field with other characters
    TaxNumber,          // a CNPJ or CPF whose check digits are wrong (warning)
    Commitment,         // L100, L150, L180 of a commitment absent from L050 (warning)
    BudgetCode,         // an L050 code absent from its table (L350 to L700)
    Supplier,           // an L050 supplier absent from L750
    Account,            // an I150, I200, I250 account that is not an analytic account of I050
    CostCentre,         // an I200 cost centre absent from I100
    Balance,            // an I150 line whose balances do not add up
    DayBalance,         // an I200 day whose debits and credits differ (warning)
    NegativeMovement,   // an I150 line that closes only with a negative debit or credit sum (warning)
    LineLength,         // a line longer than any register of the layout can be
    Encoding,           // a file written in UTF-8, where the layout has one byte per letter
    PayrollBase,        // a K300 without the K250 of its key
    PayrollType,        // a K300 whose payroll type is not its K250's
    PayrollCode,        // a K300 worker, workplace or rubric absent from K050, K100, K150
    Municipality,       // a municipality code that is not 7 digits
    MunicipalityDigit,  // a municipality code whose check digit is wrong (warning)
    FieldLength,        // a CNPJ, CPF, CEP or NIT of another number of digits than the layout's
    Required,           // a field the layout requires left empty
    SupplierTaxNumber,  // an L750 person or company without CNPJ nor CPF (warning)
    MonthMovement,      // an I150 month's debits or credits other than its I200 entries' sums (warning)
    Payment,            // a COFIS payment of L150 without its L180 line, or with another amount (warning)
};
inline constexpr std::size_t kCheckCount = static_cast<std::size_t>(Check::Payment) + 1;

// Errors make the authority reject the file; warnings may be legitimate.
Severity severityOf(Check check);

// A short Portuguese name of the check ("data inválida"), for the count per kind.
const char* checkName(Check check);

// One finding. line is 1-based (0 for the file as a whole); field counts the register code
// as field 1 (0 for the whole line). Texts are UTF-8.
struct Finding {
    Check check = Check::LineEnd;
    std::size_t line = 0;
    std::string record;  // register code as read ("" when the line has none)
    int field = 0;
    std::string message;   // what is wrong, without the place
    std::string solution;  // where to correct it

    Severity severity() const { return severityOf(check); }
    bool operator==(const Finding&) const = default;
};

// What the file is and says of itself, for the summary an auditor reads first. Texts are UTF-8.
struct FileSummary {
    // The layout as the window's "Arquivo" group names it ("" when the file has no line).
    std::string layoutTitle;
    // 0000: the entity's name (field 2), its CNPJ (field 3) and the period (fields 13 and 14,
    // ddmmyyyy as written); empty when the first line is not a 0000 with its 17 fields.
    std::string entity;
    std::string cnpj;
    std::string periodStart;
    std::string periodEnd;
    // Lines per register code in the order of each code's first line, every line counted,
    // known register or not (as 9900 counts them), up to the validator's bound on codes.
    std::vector<std::pair<std::string, std::size_t>> recordLines;
    // Lines per block, in the order 0, I, K, L, 9; a line of no block is in none.
    std::array<std::size_t, 5> blockLines{};
    std::uint64_t bytes = 0;
    // Of the file's bytes exactly as read, in lower-case hexadecimal.
    std::string sha256;
    std::string md5;

    bool operator==(const FileSummary&) const = default;
};

// The letters of the blocks in FileSummary::blockLines.
inline constexpr std::array<char, 5> kBlockLetters = {'0', 'I', 'K', 'L', '9'};

// The findings of one file. Each check keeps at most kKeptPerCheck findings (the count goes
// on), so a broken file of a million lines does not fill memory.
struct Report {
    static constexpr std::size_t kKeptPerCheck = 200;

    std::vector<Finding> findings;  // in the order found, end-of-file checks last
    std::array<std::size_t, kCheckCount> counts{};
    std::size_t lines = 0;
    std::string layout;  // "IN SRP 12/2006", "COFIS 34/2012" or "" when unknown
    FileSummary summary;

    std::size_t errors() const;
    std::size_t warnings() const;
    bool clean() const { return errors() == 0 && warnings() == 0; }
    // The conclusion of the summary: errors mean the file must be corrected before delivery.
    std::string verdict() const;
    // Stores a finding (or only counts it past the limit). Never throws but bad_alloc.
    void add(Finding finding);

    bool operator==(const Report&) const = default;
};

}  // namespace manad::validator
