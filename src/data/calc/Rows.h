#pragma once
// The rows of the calculator: a journal line or generated entry as its fields (the journal
// itself is held packed, Journal.h), and account balances.

#include "data/api/Database.h"
#include "data/calc/Money.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace manad::calc {

// One journal line or generated entry; the columns of the journal statement. Text is
// Windows-1252 bytes; an empty optional is NULL.
struct EntryRow {
    std::optional<std::int64_t> sequencia;
    std::optional<std::string> balco;
    std::optional<std::string> titco;
    std::optional<db::Timestamp> datae;
    std::optional<std::int64_t> histo;
    std::optional<Money> debit;
    std::optional<Money> credi;
    std::optional<Money> saldo;
    std::optional<std::int64_t> ie;
    std::optional<std::string> discri;
    std::optional<std::string> imp;
    std::optional<std::int64_t> seq;
    std::optional<std::string> tipo;
    std::optional<std::string> vingrupo;
    std::optional<std::string> vincodigo;
    std::optional<std::int64_t> automa;
    std::optional<std::int64_t> empresa;
    std::optional<std::string> tipoFinal;
};

// One account of the chart for one entity, with its opening, movement and closing amounts.
struct BalanceRow {
    std::optional<std::string> ordem;
    std::string balco;
    std::optional<std::string> nomeConta;
    std::optional<std::string> dc;
    std::optional<std::string> tip;
    std::optional<std::int64_t> empresa;
    Money devant = 0;
    Money creant = 0;
    Money devmov = 0;
    Money cremov = 0;
    Money devsal = 0;
    Money cresal = 0;
    std::string grupo = "  ";
};

// Reads every row of the accounts statement. Throws db::DatabaseError, or
// std::invalid_argument when a column holds a value of an unexpected kind.
std::vector<BalanceRow> readBalanceRows(db::ResultSet& rows);

// A column as text (numbers in decimal), as a whole number, or as a date and time; NULL
// gives nullopt. Throw std::invalid_argument for values that cannot be converted.
std::optional<std::string> textOf(const db::Value& value);
std::optional<std::int64_t> integerOf(const db::Value& value);
std::optional<db::Timestamp> timestampOf(const db::Value& value);

}  // namespace manad::calc
