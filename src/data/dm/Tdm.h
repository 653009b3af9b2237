#pragma once
// The database data module: a second connection to the exercise's database, idle until
// the application's error handler reopens it after a network failure, and the
// installation-record accessor made on it.

#include "data/connection/ConnectionProfile.h"
#include "data/dm/ReconnectingDatabase.h"
#include "data/dm/TCadCli.h"

#include <functional>
#include <memory>
#include <string>

namespace manad::dm {

class Tdm {
public:
    // The main connection's database path as it stands at the moment of a connect.
    using MainDatabase = std::function<std::string()>;

    // DataModuleCreate: the connection stays closed and the accessor is made on it with
    // database number -1, so nothing touches the database here. Never throws but bad_alloc.
    explicit Tdm(MainDatabase mainDatabase, connection::DatabaseAccount account = {});
    Tdm(const Tdm&) = delete;
    Tdm& operator=(const Tdm&) = delete;
    // DataModuleDestroy: frees the accessor (quietly), then the connection.
    ~Tdm();

    // The data module's connection: WIN1252 (a Unicode database is read through UTF8 and
    // converted to Windows-1252, as the main connection does), dialect 3, read committed
    // waiting on locks, the platform's client library; its database is copied from the main
    // connection before every connect.
    ReconnectingDatabase& Conexao() { return m_conexao; }

    // The installation-record accessor; null once the module is being destroyed.
    TCadCli* cadcli() { return m_cadcli.get(); }

    // The settings of the last connect (or of the next one, before any). Never throws.
    const connection::ConnectionProfile& profile() const { return m_profile; }

private:
    // Before every connect: the main connection's database becomes this connection's.
    void ConexaoBeforeConnect();
    std::unique_ptr<fb::FirebirdDatabase> connect();

    MainDatabase m_mainDatabase;
    connection::ConnectionProfile m_profile;
    ReconnectingDatabase m_conexao;
    std::unique_ptr<TCadCli> m_cadcli;
};

}  // namespace manad::dm
