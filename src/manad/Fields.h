#pragma once
// Field formats of the file and the conversions of database values into them.

#include "common/ConversionError.h"
#include "data/api/Value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace manad {

// A value of a column that cannot be read in the form a writer asked for (text where
// an amount or a whole number is needed). The error translation knows it; it ends the run.
using ConversionError = common::ConversionError;

// An amount: exact when it comes from NUMERIC or integer columns, a double otherwise.
class Amount {
public:
    Amount() = default;
    Amount(db::Decimal exact) : m_v(exact) {}
    Amount(double approx) : m_v(approx) {}

    bool isExact() const { return std::holds_alternative<db::Decimal>(m_v); }
    // -1, 0 or 1. Never throws.
    int sign() const;
    // The amount without its sign (ValorAbsoluto). Never throws.
    Amount abs() const;
    // Sum, exact when both are exact (scales aligned), a double otherwise. Never throws.
    Amount operator+(const Amount& other) const;
    // Nearest double. Never throws.
    double toDouble() const;
    // "#0.00": rounded half away from zero to two places, a leading '-' only when the
    // rounded value is not zero, no thousands separator. Never throws.
    std::string format(char decimalSeparator = ',') const;

private:
    std::variant<db::Decimal, double> m_v = db::Decimal{};
};

// The debit/credit indicator of a balance or an amount: "C" below zero, "D" otherwise (zero
// included). Never throws.
std::string_view indicadorDebitoCredito(const Amount& amount);

// "#0.00" of an exact decimal. Never throws.
std::string formatAmount(db::Decimal value, char decimalSeparator = ',');

// "#0.00" of a double, rounded from its 15 significant digits so 1.005 gives 1,01. Never throws.
std::string formatAmount(double value, char decimalSeparator = ',');

// A column as text as the suite's datasets give it: integers in decimal, text bytes as
// stored, NULL as "", decimals without trailing zeros, dates "dd/mm/yyyy". Never throws.
std::string valueText(const db::Value& value, char decimalSeparator = ',');

// A column as an amount: NULL reads 0; text or dates throw ConversionError.
Amount valueAmount(const db::Value& value);

// A column as a date: NULL reads day 0 (30/12/1899); other kinds throw ConversionError.
db::Date valueDate(const db::Value& value);

// A column as a whole number: integers, decimals without fraction, or text holding an
// optionally signed number (leading blanks allowed). Anything else throws ConversionError.
std::int64_t valueInteger(const db::Value& value);

}  // namespace manad
