#include "data/calc/PacketLayouts.h"

#include "data/calc/CalcDate.h"

namespace manad::calc {

namespace {

std::optional<std::string> integerText(const std::optional<std::int64_t>& v) {
    if (!v) return std::nullopt;
    return std::to_string(*v);
}

std::optional<std::string> floatText(const std::optional<std::int64_t>& v) {
    if (!v) return std::nullopt;
    return packetFloat(static_cast<double>(*v));
}

std::optional<std::string> moneyText(const std::optional<Money>& v) {
    if (!v) return std::nullopt;
    return packetFloat(toDouble(*v));
}

}  // namespace

// The suite's own widths, which its journal and charts share: account 6, titles 30 in the
// journal and 50 in the charts, history 180, batch 3.
const std::vector<PacketField>& entryFields() {
    static const std::vector<PacketField> fields = {
        {"SEQUENCIA", FieldType::Float, 0, true},   {"BALCO", FieldType::String, 6, false},
        {"TITCO", FieldType::String, 30, false},    {"DATAE", FieldType::DateTime, 0, false},
        {"HISTO", FieldType::Integer, 0, false},    {"DEBIT", FieldType::Float, 0, false},
        {"CREDI", FieldType::Float, 0, false},      {"SALDO", FieldType::Float, 0, false},
        {"IE", FieldType::Integer, 0, false},       {"DISCRI", FieldType::String, 180, false},
        {"IMP", FieldType::String, 3, false},       {"SEQ", FieldType::Float, 0, false},
        {"TIPO", FieldType::String, 1, false},      {"VINGRUPO", FieldType::String, 3, false},
        {"VINCODIGO", FieldType::String, 3, false}, {"AUTOMA", FieldType::Integer, 0, false},
        {"EMPRESA", FieldType::Integer, 0, false},  {"TIPO_FINAL", FieldType::String, 2, false},
    };
    return fields;
}

const std::vector<PacketField>& balanceFields() {
    static const std::vector<PacketField> fields = {
        {"ORDEM", FieldType::String, 6, false},       {"BALCO", FieldType::String, 6, false},
        {"NOME_CONTA", FieldType::String, 50, false}, {"D_C", FieldType::String, 1, false},
        {"TIP", FieldType::String, 6, false},         {"EMPRESA", FieldType::Integer, 0, false},
        {"DEVANT", FieldType::Float, 0, true},        {"CREANT", FieldType::Float, 0, true},
        {"DEVMOV", FieldType::Float, 0, true},        {"CREMOV", FieldType::Float, 0, true},
        {"DEVSAL", FieldType::Float, 0, true},        {"CRESAL", FieldType::Float, 0, true},
        {"GRUPO", FieldType::FixedString, 2, true},
    };
    return fields;
}

PacketRow toPacketRow(const EntryRow& r) {
    std::optional<std::string> datae;
    if (r.datae) datae = formatPacketDateTime(*r.datae);
    return {floatText(r.sequencia),
            r.balco,
            r.titco,
            datae,
            integerText(r.histo),
            moneyText(r.debit),
            moneyText(r.credi),
            moneyText(r.saldo),
            integerText(r.ie),
            r.discri,
            r.imp,
            floatText(r.seq),
            r.tipo,
            r.vingrupo,
            r.vincodigo,
            integerText(r.automa),
            integerText(r.empresa),
            r.tipoFinal};
}

PacketRow toPacketRow(const BalanceRow& r) {
    return {r.ordem,
            r.balco,
            r.nomeConta,
            r.dc,
            r.tip,
            integerText(r.empresa),
            packetFloat(toDouble(r.devant)),
            packetFloat(toDouble(r.creant)),
            packetFloat(toDouble(r.devmov)),
            packetFloat(toDouble(r.cremov)),
            packetFloat(toDouble(r.devsal)),
            packetFloat(toDouble(r.cresal)),
            r.grupo};
}

}  // namespace manad::calc
