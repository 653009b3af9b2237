#include "data/calc/PacketLayouts.h"

#include "data/calc/CalcDate.h"

#include <fmt/format.h>

#include <iterator>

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

namespace {

// Each field into the record's own string, so that a record reused from row to row keeps its
// storage: a million rows then cost no allocation each.
void setText(std::optional<std::string>& out, const std::optional<std::string>& v) {
    if (!v) {
        out.reset();
    } else if (out) {
        out->assign(*v);
    } else {
        out.emplace(*v);
    }
}

template <typename T>
void setFormatted(std::optional<std::string>& out, const T& value) {
    if (!out) out.emplace();
    out->clear();
    fmt::format_to(std::back_inserter(*out), "{}", value);
}

void setInteger(std::optional<std::string>& out, const std::optional<std::int64_t>& v) {
    if (v) {
        setFormatted(out, *v);
    } else {
        out.reset();
    }
}

// As packetFloat: the shortest text that reads back exactly, 0 never "-0".
void setFloat(std::optional<std::string>& out, double value) {
    if (value == 0) {
        if (!out) out.emplace();
        out->assign("0");
    } else {
        setFormatted(out, value);
    }
}

void setFloat(std::optional<std::string>& out, const std::optional<std::int64_t>& v) {
    if (v) {
        setFloat(out, static_cast<double>(*v));
    } else {
        out.reset();
    }
}

void setMoney(std::optional<std::string>& out, const std::optional<Money>& v) {
    if (v) {
        setFloat(out, toDouble(*v));
    } else {
        out.reset();
    }
}

}  // namespace

void fillPacketRow(const EntryRow& r, PacketRow& out) {
    out.resize(entryFields().size());
    setFloat(out[0], r.sequencia);
    setText(out[1], r.balco);
    setText(out[2], r.titco);
    if (r.datae) {
        out[3] = formatPacketDateTime(*r.datae);
    } else {
        out[3].reset();
    }
    setInteger(out[4], r.histo);
    setMoney(out[5], r.debit);
    setMoney(out[6], r.credi);
    setMoney(out[7], r.saldo);
    setInteger(out[8], r.ie);
    setText(out[9], r.discri);
    setText(out[10], r.imp);
    setFloat(out[11], r.seq);
    setText(out[12], r.tipo);
    setText(out[13], r.vingrupo);
    setText(out[14], r.vincodigo);
    setInteger(out[15], r.automa);
    setInteger(out[16], r.empresa);
    setText(out[17], r.tipoFinal);
}

PacketRow toPacketRow(const EntryRow& r) {
    PacketRow row;
    fillPacketRow(r, row);
    return row;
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
