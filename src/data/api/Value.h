#pragma once
// One column value of a database row, as the engine reads it: exact NUMERIC,
// dates as day numbers, text as the raw bytes the database stores (WIN1252).

#include "common/Date.h"

#include <cstdint>
#include <string>
#include <variant>

namespace manad::db {

// An exact decimal: units / 10^scale (NUMERIC(18,2) 1500.50 is {150050, 2}).
struct Decimal {
    std::int64_t units = 0;
    int scale = 0;
    friend bool operator==(const Decimal&, const Decimal&) = default;
};

// A calendar date as a day number; the value lives in common so the calendar there needs
// nothing of the data layer.
using Date = common::Date;

// A date and a time of day in 1/10000 s since midnight (Firebird's own precision).
struct Timestamp {
    Date date;
    std::uint32_t fractions = 0;
    friend bool operator==(const Timestamp&, const Timestamp&) = default;
};

struct Null {
    friend bool operator==(const Null&, const Null&) = default;
};

// Raw text bytes (one byte per character, Windows-1252).
struct Text {
    std::string bytes;
    friend bool operator==(const Text&, const Text&) = default;
};

class Value {
public:
    using Storage = std::variant<Null, std::int64_t, Decimal, double, Text, Date, Timestamp>;

    Value() = default;
    Value(Null) {}
    Value(std::int64_t v) : m_v(v) {}
    Value(int v) : m_v(static_cast<std::int64_t>(v)) {}
    Value(Decimal v) : m_v(v) {}
    Value(double v) : m_v(v) {}
    Value(Text v) : m_v(std::move(v)) {}
    Value(std::string bytes) : m_v(Text{std::move(bytes)}) {}
    Value(const char* bytes) : m_v(Text{bytes}) {}
    Value(Date v) : m_v(v) {}
    Value(Timestamp v) : m_v(v) {}

    bool isNull() const { return std::holds_alternative<Null>(m_v); }
    const Storage& storage() const { return m_v; }

    friend bool operator==(const Value&, const Value&) = default;

private:
    Storage m_v;
};

}  // namespace manad::db
