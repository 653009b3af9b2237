#pragma once
// The Firebird client library, loaded at run time by file name so that the suite's
// "DLL" setting decides which client the program talks through.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Firebird {
class IMaster;
}

namespace manad::fb {

class ClientLibrary {
public:
    // The file name the platform loads for a configured name: empty and the Windows
    // client name "fbclient.dll" (any letter case, any folder) give the platform's own
    // client library; every other name is used as given.
    static std::string platformFileName(std::string_view configured);

    // Loads the library (see platformFileName) and takes its master interface. Throws
    // db::DatabaseError of kind ClientLibrary when the file cannot be loaded or is not
    // a Firebird 3 client (no fb_get_master_interface).
    static std::shared_ptr<ClientLibrary> load(std::string_view configured = {});

    ClientLibrary(const ClientLibrary&) = delete;
    ClientLibrary& operator=(const ClientLibrary&) = delete;
    ~ClientLibrary();

    // The library's master interface; never null.
    Firebird::IMaster* master() const { return m_master; }

    // The file name actually loaded.
    const std::string& fileName() const { return m_fileName; }

    // The SQLSTATE the client library derives from a status vector; empty when it offers
    // none. Never throws.
    std::string sqlState(const std::intptr_t* statusVector) const;

private:
    using SqlStateEntry = void (*)(char*, const std::intptr_t*);
    ClientLibrary(std::string fileName, void* handle, Firebird::IMaster* master, SqlStateEntry sqlState);

    std::string m_fileName;
    void* m_handle;
    Firebird::IMaster* m_master;
    SqlStateEntry m_sqlState;
};

}  // namespace manad::fb
