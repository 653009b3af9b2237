#pragma once
// What the parts of the generator share while they fill one database.

#include "Catalog.h"
#include "Random.h"
#include "RowSink.h"
#include "Scale.h"

#include "data/api/Value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace manad::gendb {

// An expense allocation as the commitments need it.
struct Ficha {
    int ficha = 0;
    int empresa = 0;
    std::string funcao;
    std::string catec;
    bool extra = false;
    bool reserve = false;
};

struct Generation {
    Generation(RowSink& sink, const Scale& scale, int year, std::uint64_t seed)
        : sink(sink), scale(scale), year(year), rng(seed) {}

    RowSink& sink;
    const Scale& scale;
    int year;
    Random rng;

    std::vector<const EntityPlan*> entities;  // the first scale.entities plans
    std::vector<Ficha> fichas;
    std::vector<int> suppliers;              // CODIF of every supplier
    std::vector<std::vector<int>> accounts;  // payment accounts (DESCON) per entity index

    int daysInYear() const;
    // The date of a 0-based day of the exercise year (days past the end stay in the year).
    db::Date day(int dayOfYear) const;
    // The month (1..12) of a 0-based day of the exercise year.
    int monthOf(int dayOfYear) const;
};

// A UTF-8 text as the Windows-1252 bytes the database stores.
db::Value text(std::string_view utf8);
// An amount in cents as NUMERIC(18,2).
db::Value money(std::int64_t cents);
// A text value, NULL when empty.
db::Value textOrNull(std::string_view utf8);
// A text cut to the first `width` characters, as a column of that width stores it.
db::Value textCut(std::string_view utf8, std::size_t width);

// The parts, in the order they run (later parts use what earlier ones recorded).
void writeInstallation(Generation& g);
void writeClassification(Generation& g);
void writeSuppliers(Generation& g);
void writeExpense(Generation& g);
void writeRevenue(Generation& g);
void writeAccounting(Generation& g);

// Runs every part.
void generate(Generation& g);

}  // namespace manad::gendb
