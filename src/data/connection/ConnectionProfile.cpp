#include "data/connection/ConnectionProfile.h"

namespace manad::connection {

ConnectionProfile mainConnectionProfile(std::string database, std::string clientLibrary,
                                        DatabaseAccount account) {
    ConnectionProfile p;
    p.database = std::move(database);
    p.clientLibrary = std::move(clientLibrary);
    p.account = std::move(account);
    return p;
}

ConnectionProfile dataModuleProfile(const ConnectionProfile& main) {
    ConnectionProfile p;
    p.database = main.database;
    p.account = main.account;
    p.charSet = "WIN1252";
    return p;
}

ConnectionProfile testProfile(std::string database, std::string clientLibrary, DatabaseAccount account) {
    return mainConnectionProfile(std::move(database), std::move(clientLibrary), std::move(account));
}

fb::ConnectionSettings connectionSettings(const ConnectionProfile& profile) {
    fb::ConnectionSettings s;
    s.database = profile.database;
    s.user = profile.account.user;
    s.password = profile.account.password;
    s.charSet = profile.charSet;
    s.dialect = profile.dialect;
    return s;
}

fb::Connection connect(const ConnectionProfile& profile) {
    return fb::Connection::attach(fb::ClientLibrary::load(profile.clientLibrary),
                                  connectionSettings(profile));
}

}  // namespace manad::connection
