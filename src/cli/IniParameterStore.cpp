#include "cli/IniParameterStore.h"

#include "data/config/IniFile.h"
#include "manad/Encoding.h"

namespace manad::cli {

void IniParameterStore::save(const RememberedParameters& p) {
    config::IniFile ini(m_config.RetornaCaminho("D") + "SRPPARAM.ini");
    ini.writeString("SRP", "EMPRESA", toCp1252(p.empresa));
    ini.writeString("SRP", "NOME", toCp1252(p.nome));
    ini.writeString("SRP", "REFERENCIA", toCp1252(p.referencia));
    ini.writeString("SRP", "CAMINHO", toCp1252(p.caminho));
    ini.writeString("SRP", "IBGE", toCp1252(p.ibge));
    ini.save();
}

}  // namespace manad::cli
