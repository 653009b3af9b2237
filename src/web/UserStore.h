#pragma once
// The users of `manad servir`: a file beside MANAD.INI, one user a line, the password kept only
// as an Argon2id hash (libsodium's crypto_pwhash_str: the parameters and a random salt travel
// inside it). The file is the owner's alone (mode 0600) and is replaced whole on every change.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace manad::web {

// A change the store refuses (a bad name, a short password, a user that exists or not); the
// message is Portuguese.
struct UserError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class UserStore {
public:
    static constexpr std::size_t kMinPassword = 10;

    // The store of an installation: "MANAD.USUARIOS" in the folder of MANAD.INI.
    static std::filesystem::path fileIn(const std::filesystem::path& configFolder);

    explicit UserStore(std::filesystem::path file);

    // The users' names, in the order they were added. Throws std::runtime_error when the file
    // exists but cannot be read.
    std::vector<std::string> names() const;

    // Adds a user: a name of 1 to 32 letters, digits, '.', '_' or '-', not taken, and a password
    // of at least kMinPassword characters. Throws UserError, or std::runtime_error on a file error.
    void add(const std::string& name, const std::string& password);

    // Removes a user. Throws UserError when there is none of that name.
    void remove(const std::string& name);

    // Whether `password` is that user's. Takes the same time for a name that does not exist, so
    // that an attacker cannot learn the names. Never throws but bad_alloc.
    bool verify(const std::string& name, const std::string& password) const;

private:
    struct Entry {
        std::string name;
        std::string hash;
    };
    std::vector<Entry> read() const;
    void write(const std::vector<Entry>& entries) const;

    std::filesystem::path m_file;
};

}  // namespace manad::web
