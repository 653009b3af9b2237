#include "data/firebird/ClientLibrary.h"

#include "data/api/DatabaseError.h"

#include <fmt/format.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstring>

namespace manad::fb {

namespace {

#ifdef _WIN32
constexpr const char* kPlatformClient = "fbclient.dll";
#else
constexpr const char* kPlatformClient = "libfbclient.so.2";
#endif

using MasterEntry = Firebird::IMaster* (*)();

#ifdef _WIN32
std::wstring wide(const std::string& utf8) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

// The system's own text for the loader's error, in the user's language, as UTF-8.
std::string loaderReason(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string out;
    if (n > 0) {
        const int size =
            WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
        out.resize(static_cast<std::size_t>(size));
        WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(n), out.data(), size, nullptr, nullptr);
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' '))
            out.pop_back();
    }
    LocalFree(text);
    if (code == ERROR_MOD_NOT_FOUND) {
        return "o arquivo não foi encontrado na pasta do programa, na pasta do sistema nem no PATH" +
               (out.empty() ? std::string() : " (" + out + ")");
    }
    if (code == ERROR_BAD_EXE_FORMAT) {
        return "o arquivo não é uma biblioteca de 64 bits" + (out.empty() ? std::string() : " (" + out + ")");
    }
    return out.empty() ? fmt::format("erro {} do Windows", code) : out;
}

void* openLibrary(const std::string& fileName, std::string& why) {
    // A bare name is looked for as Windows looks for DLLs (the program's folder, the system's,
    // PATH): the suite's installation puts fbclient.dll beside its programs.
    HMODULE handle = LoadLibraryW(wide(fileName).c_str());
    if (!handle) why = loaderReason(GetLastError());
    return reinterpret_cast<void*>(handle);
}

void* entryPoint(void* handle, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}

void closeLibrary(void* handle) {
    FreeLibrary(static_cast<HMODULE>(handle));
}
#else
void* openLibrary(const std::string& fileName, std::string& why) {
    void* handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* text = dlerror();
        why = text ? text : "motivo desconhecido";
    }
    return handle;
}

void* entryPoint(void* handle, const char* name) {
    return dlsym(handle, name);
}

void closeLibrary(void* handle) {
    dlclose(handle);
}
#endif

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
    std::string why;
    void* handle = openLibrary(fileName, why);
    if (!handle) {
        throw db::DatabaseError(db::DatabaseError::Kind::ClientLibrary,
                                fmt::format("Não foi possível carregar a biblioteca cliente do Firebird "
                                            "\"{}\": {}",
                                            fileName, why));
    }
    auto entry = reinterpret_cast<MasterEntry>(entryPoint(handle, "fb_get_master_interface"));
    Firebird::IMaster* master = entry ? entry() : nullptr;
    if (!master) {
        closeLibrary(handle);
        throw db::DatabaseError(db::DatabaseError::Kind::ClientLibrary,
                                fmt::format("A biblioteca \"{}\" não é uma biblioteca cliente do Firebird 3 "
                                            "(falta fb_get_master_interface).",
                                            fileName));
    }
    // The status vector of Firebird 3 carries no SQLSTATE: the client derives it from the codes.
    auto sqlState = reinterpret_cast<SqlStateEntry>(entryPoint(handle, "fb_sqlstate"));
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
