#pragma once
// The registers of each MANAD layout: their order, field count and the kind of every field.

#include "manad/validator/Report.h"

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace manad::validator {

// What a field must hold. Empty is allowed for Text, Digits, Cnpj, Cpf, FixedDigits and where
// a OneOf list holds "", unless the field is required.
enum class Kind {
    Text,           // anything
    Integer,        // a decimal count, not empty
    Digits,         // only 0-9, may be empty
    Date,           // ddmmyyyy, a real date
    PeriodDate,     // ddmmyyyy inside the period of 0000
    Year,           // yyyy, the exercise of the file
    MonthYear,      // mmyyyy of the exercise of the file
    Amount,         // #0.00 without sign (absolute values)
    Signed,         // #0.00 with an optional '-'
    SignedOrFixed,  // Signed, or the fixed text "0,00" whatever the separator
    DebitCredit,    // D or C
    OneOf,          // one of the listed values
    Cnpj,           // 14 digits whose check digits hold (a warning otherwise); may be empty
    Cpf,            // 11 digits, the same
    Municipality,   // the IBGE code of a municipality: 7 digits; a wrong check digit is a warning
    FixedDigits,    // exactly `length` digits (a CEP, a NIT); may be empty
};

struct FieldSpec {
    Kind kind = Kind::Text;
    std::vector<std::string_view> values;  // OneOf only
    bool required = false;                 // empty is an error whatever the kind allows
    std::size_t length = 0;                // FixedDigits only
    std::string_view label = {};           // what the field holds, for the messages ("CEP")
};

// Fields of which at least one must be filled when another field of the same line holds one
// of some values: L750's CNPJ or CPF for a supplier that is a person or a company. Fields count
// the register code as field 1.
struct Condition {
    std::size_t when;                      // the deciding field
    std::vector<std::string_view> values;  // its values that make the rule apply
    std::vector<std::size_t> anyOf;        // at least one of these fields is then filled
    std::string_view what;                 // what is missing, for the message
    Check check;                           // the finding it makes
};

// One register of a layout. rank orders the registers of the layout; block is the first
// character of the code. where: the solution of its findings, the place in the suite where
// its data is corrected.
struct RecordSpec {
    std::string_view code;
    std::vector<FieldSpec> fields;  // after the register code
    std::string_view where;
    int rank = 0;
    std::vector<Condition> conditions = {};
};

enum class LayoutId { SrpPublic, SrpPrivate, Cofis };

// The registers of a layout in file order. The two IN SRP 12/2006 layouts share 0000's
// version "003"; the validator tells them apart by the block that follows block 0.
const std::vector<RecordSpec>& recordsOf(LayoutId layout);

// The layout's name as the report shows it.
std::string_view layoutName(LayoutId layout);

// The layout as the window's "Arquivo" group names the file option that writes it, with the
// window's own spacing, for the summary a user compares with what they chose.
std::string_view layoutTitle(LayoutId layout);

}  // namespace manad::validator
