#include "front/IniParameterStore.h"

#include "data/config/IniFile.h"
#include "manad/Encoding.h"

namespace manad::front {

namespace {

// A value as the file keeps it: one line of Windows-1252 text. A line break in a typed name
// would start a key of its own, so every control character becomes a blank.
std::string storable(const std::string& utf8) {
    std::string value = toCp1252(utf8);
    for (char& c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) c = ' ';
    }
    return value;
}

}  // namespace

std::string IniParameterStore::filePath() const {
    return m_config.RetornaCaminho("D") + "SRPPARAM.ini";
}

void IniParameterStore::save(const RememberedParameters& p) {
    config::IniFile ini(filePath());
    ini.writeString("SRP", "EMPRESA", storable(p.empresa));
    ini.writeString("SRP", "NOME", storable(p.nome));
    ini.writeString("SRP", "REFERENCIA", storable(p.referencia));
    ini.writeString("SRP", "CAMINHO", storable(p.caminho));
    ini.writeString("SRP", "IBGE", storable(p.ibge));
    if (m_payrollFile) ini.writeString("SRP", "BLOCOK", storable(*m_payrollFile));
    ini.save();
}

RememberedParameters IniParameterStore::load() const {
    const config::IniFile ini(filePath());
    RememberedParameters p;
    p.empresa = fromCp1252(ini.readString("SRP", "EMPRESA"));
    p.nome = fromCp1252(ini.readString("SRP", "NOME"));
    p.referencia = fromCp1252(ini.readString("SRP", "REFERENCIA"));
    p.caminho = fromCp1252(ini.readString("SRP", "CAMINHO"));
    p.ibge = fromCp1252(ini.readString("SRP", "IBGE"));
    return p;
}

std::string IniParameterStore::loadPayrollFile() const {
    return fromCp1252(config::IniFile(filePath()).readString("SRP", "BLOCOK"));
}

}  // namespace manad::front
