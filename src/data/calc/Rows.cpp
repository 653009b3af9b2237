#include "data/calc/Rows.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <type_traits>

namespace manad::calc {

std::optional<std::string> textOf(const db::Value& value) {
    return std::visit(
        [](const auto& v) -> std::optional<std::string> {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, db::Null>) {
                return std::nullopt;
            } else if constexpr (std::is_same_v<T, db::Text>) {
                return v.bytes;
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return std::to_string(v);
            } else {
                throw std::invalid_argument("coluna de texto com valor de outro tipo");
            }
        },
        value.storage());
}

std::optional<std::int64_t> integerOf(const db::Value& value) {
    return std::visit(
        [](const auto& v) -> std::optional<std::int64_t> {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, db::Null>) {
                return std::nullopt;
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return v;
            } else if constexpr (std::is_same_v<T, double>) {
                return static_cast<std::int64_t>(std::llround(v));
            } else if constexpr (std::is_same_v<T, db::Decimal>) {
                std::int64_t units = v.units;
                for (int s = v.scale; s > 0; --s) units /= 10;
                return units;
            } else if constexpr (std::is_same_v<T, db::Text>) {
                std::int64_t n = 0;
                const auto& b = v.bytes;
                const auto [ptr, ec] = std::from_chars(b.data(), b.data() + b.size(), n);
                if (b.empty() || ec != std::errc() || ptr != b.data() + b.size())
                    throw std::invalid_argument("valor não numérico: \"" + b + "\"");
                return n;
            } else {
                throw std::invalid_argument("coluna numérica com valor de outro tipo");
            }
        },
        value.storage());
}

std::optional<db::Timestamp> timestampOf(const db::Value& value) {
    return std::visit(
        [](const auto& v) -> std::optional<db::Timestamp> {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, db::Null>) {
                return std::nullopt;
            } else if constexpr (std::is_same_v<T, db::Date>) {
                return db::Timestamp{v, 0};
            } else if constexpr (std::is_same_v<T, db::Timestamp>) {
                return v;
            } else {
                throw std::invalid_argument("coluna de data com valor de outro tipo");
            }
        },
        value.storage());
}

std::vector<EntryRow> readEntryRows(db::ResultSet& rows) {
    enum Col {
        Sequencia,
        Balco,
        Titco,
        Datae,
        Histo,
        Debit,
        Credi,
        Saldo,
        Ie,
        Discri,
        Imp,
        Seq,
        Tipo,
        Vingrupo,
        Vincodigo,
        Automa,
        Empresa,
        TipoFinal,
        Count
    };
    static const char* const names[Count] = {
        "SEQUENCIA", "BALCO", "TITCO", "DATAE", "HISTO",    "DEBIT",     "CREDI",  "SALDO",   "IE",
        "DISCRI",    "IMP",   "SEQ",   "TIPO",  "VINGRUPO", "VINCODIGO", "AUTOMA", "EMPRESA", "TIPO_FINAL"};
    std::size_t at[Count];
    for (int c = 0; c < Count; ++c) at[c] = rows.columnIndex(names[c]);
    std::vector<EntryRow> out;
    while (rows.next()) {
        auto v = [&](Col c) -> const db::Value& { return rows.value(at[c]); };
        EntryRow r;
        r.sequencia = integerOf(v(Sequencia));
        r.balco = textOf(v(Balco));
        r.titco = textOf(v(Titco));
        r.datae = timestampOf(v(Datae));
        r.histo = integerOf(v(Histo));
        r.debit = toMoney(v(Debit));
        r.credi = toMoney(v(Credi));
        r.saldo = toMoney(v(Saldo));
        r.ie = integerOf(v(Ie));
        r.discri = textOf(v(Discri));
        r.imp = textOf(v(Imp));
        r.seq = integerOf(v(Seq));
        r.tipo = textOf(v(Tipo));
        r.vingrupo = textOf(v(Vingrupo));
        r.vincodigo = textOf(v(Vincodigo));
        r.automa = integerOf(v(Automa));
        r.empresa = integerOf(v(Empresa));
        r.tipoFinal = textOf(v(TipoFinal));
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<BalanceRow> readBalanceRows(db::ResultSet& rows) {
    // The second part of the union has unnamed columns: positions are what both parts share.
    std::vector<BalanceRow> out;
    while (rows.next()) {
        BalanceRow r;
        r.ordem = textOf(rows.value(0));
        r.balco = textOf(rows.value(1)).value_or("");
        r.nomeConta = textOf(rows.value(2));
        r.dc = textOf(rows.value(3));
        r.tip = textOf(rows.value(4));
        r.empresa = integerOf(rows.value(5));
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace manad::calc
