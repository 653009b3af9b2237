#include "data/firebird/ClientLibrary.h"

#include "data/api/DatabaseError.h"

#include <dlfcn.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace manad::fb {

namespace {

constexpr const char* kPlatformClient = "libfbclient.so.2";

using MasterEntry = Firebird::IMaster* (*)();

bool isWindowsClientName(std::string_view name) {
    const auto slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    constexpr std::string_view windowsName = "fbclient.dll";
    return name.size() == windowsName.size() &&
           std::equal(name.begin(), name.end(), windowsName.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

std::string ClientLibrary::platformFileName(std::string_view configured) {
    if (configured.empty() || isWindowsClientName(configured)) return kPlatformClient;
    return std::string(configured);
}

std::shared_ptr<ClientLibrary> ClientLibrary::load(std::string_view configured) {
    std::string fileName = platformFileName(configured);
    void* handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        throw db::DatabaseError(db::DatabaseError::Kind::ClientLibrary,
                                fmt::format("Não foi possível carregar a biblioteca cliente do Firebird "
                                            "\"{}\": {}",
                                            fileName, why ? why : "motivo desconhecido"));
    }
    auto entry = reinterpret_cast<MasterEntry>(dlsym(handle, "fb_get_master_interface"));
    Firebird::IMaster* master = entry ? entry() : nullptr;
    if (!master) {
        dlclose(handle);
        throw db::DatabaseError(db::DatabaseError::Kind::ClientLibrary,
                                fmt::format("A biblioteca \"{}\" não é uma biblioteca cliente do Firebird 3 "
                                            "(falta fb_get_master_interface).",
                                            fileName));
    }
    // The status vector of Firebird 3 carries no SQLSTATE: the client derives it from the codes.
    auto sqlState = reinterpret_cast<SqlStateEntry>(dlsym(handle, "fb_sqlstate"));
    return std::shared_ptr<ClientLibrary>(new ClientLibrary(std::move(fileName), handle, master, sqlState));
}

ClientLibrary::ClientLibrary(std::string fileName, void* handle, Firebird::IMaster* master,
                             SqlStateEntry sqlState)
    : m_fileName(std::move(fileName)), m_handle(handle), m_master(master), m_sqlState(sqlState) {}

std::string ClientLibrary::sqlState(const std::intptr_t* statusVector) const {
    if (!m_sqlState || !statusVector) return {};
    char state[6] = {};
    m_sqlState(state, statusVector);
    return std::string(state, ::strnlen(state, 5));
}

// The library is never unloaded: the Firebird client keeps threads and exit handlers
// of its own, which would run in unmapped code after a dlclose.
ClientLibrary::~ClientLibrary() = default;

}  // namespace manad::fb
