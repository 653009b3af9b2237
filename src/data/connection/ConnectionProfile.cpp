#include "data/connection/ConnectionProfile.h"

#include "data/api/Value.h"

#include <fmt/format.h>

#include <charconv>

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
    s.connectTimeout = profile.timeouts.connect;
    s.receiveTimeout = profile.timeouts.receive;
    return s;
}

bool isUnicodeCharSet(std::string_view name) noexcept {
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return name == "UTF8" || name == "UNICODE_FSS";
}

namespace {

std::string defaultCharSet(fb::Connection& connection) {
    fb::Transaction transaction = connection.begin(fb::TransactionAccess::ReadOnly);
    fb::Statement statement =
        connection.prepare(transaction, "SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE");
    const std::vector<db::Value> row = statement.execute(transaction);
    if (row.empty()) return {};
    const auto* text = std::get_if<db::Text>(&row[0].storage());
    return text ? text->bytes : std::string();
}

}  // namespace

fb::Connection connect(const ConnectionProfile& profile) {
    auto library = fb::ClientLibrary::load(profile.clientLibrary);
    fb::ConnectionSettings settings = connectionSettings(profile);
    fb::Connection connection = fb::Connection::attach(library, settings);
    const bool windows1252Reader = profile.charSet.empty() || profile.charSet == "WIN1252";
    if (!windows1252Reader || !isUnicodeCharSet(defaultCharSet(connection))) return connection;
    // A Unicode database read without a character set would hand over its UTF-8 bytes as
    // they are, and refuse the Windows-1252 literals of our statements; read as WIN1252, the
    // server refuses any text holding a character Windows-1252 lacks.
    connection.close();
    settings.charSet = "UTF8";
    settings.windows1252Edge = true;
    return fb::Connection::attach(library, settings);
}

NetworkTimeouts networkTimeoutsFrom(
    const std::function<std::string(std::string_view, std::string_view)>& read,
    std::vector<std::string>* warnings) {
    NetworkTimeouts timeouts;
    const auto take = [&](std::string_view key, std::chrono::seconds& target) {
        std::string text = read("BANCO", key);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.erase(0, 1);
        if (text.empty()) return;
        long seconds = -1;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        if (error != std::errc() || end != text.data() + text.size() || seconds < 0 || seconds > 86400) {
            if (warnings)
                warnings->push_back(fmt::format(
                    "[BANCO] {}=\"{}\" não é um número de segundos de 0 a 86400; usado o padrão, {}.", key,
                    text, target.count()));
            return;
        }
        target = std::chrono::seconds(seconds);
    };
    take("TEMPO_CONEXAO", timeouts.connect);
    take("TEMPO_RESPOSTA", timeouts.receive);
    return timeouts;
}

}  // namespace manad::connection
