#include "front/IniParameterStore.h"

#include "data/config/IniFile.h"
#include "manad/Encoding.h"

namespace manad::front {

std::string IniParameterStore::filePath() const {
    return m_config.RetornaCaminho("D") + "SRPPARAM.ini";
}

void IniParameterStore::save(const RememberedParameters& p) {
    config::IniFile ini(filePath());
    ini.writeString("SRP", "EMPRESA", toCp1252(p.empresa));
    ini.writeString("SRP", "NOME", toCp1252(p.nome));
    ini.writeString("SRP", "REFERENCIA", toCp1252(p.referencia));
    ini.writeString("SRP", "CAMINHO", toCp1252(p.caminho));
    ini.writeString("SRP", "IBGE", toCp1252(p.ibge));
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

}  // namespace manad::front
