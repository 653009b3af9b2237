#include "data/dm/Tdm.h"

namespace manad::dm {

Tdm::Tdm(MainDatabase mainDatabase, connection::DatabaseAccount account)
    : m_mainDatabase(std::move(mainDatabase)),
      m_profile(connection::dataModuleProfile(connection::mainConnectionProfile({}, {}, std::move(account)))),
      m_conexao([this] { return connect(); }),
      m_cadcli(std::make_unique<TCadCli>(m_conexao, -1)) {}

Tdm::~Tdm() {
    auto accessor = std::move(m_cadcli);
    try {
        accessor.reset();
    } catch (...) {
        // Going away anyway: an accessor that fails to clean up must not stop the rest.
    }
}

void Tdm::ConexaoBeforeConnect() {
    m_profile.database = m_mainDatabase ? m_mainDatabase() : std::string();
}

std::unique_ptr<fb::FirebirdDatabase> Tdm::connect() {
    ConexaoBeforeConnect();
    return std::make_unique<fb::FirebirdDatabase>(connection::connect(m_profile));
}

}  // namespace manad::dm
