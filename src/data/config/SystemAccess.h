#pragma once
// The effects the configuration needs (environment, files, folders), behind an interface
// so that tests can observe folder creation and make it fail.

#include <optional>
#include <string>
#include <string_view>

namespace manad::config {

class SystemAccess {
public:
    virtual ~SystemAccess() = default;

    // Value of an environment variable; empty text when it is not set.
    virtual std::string environmentVariable(std::string_view name) const = 0;

    // Path of the file named fileName in folder (folder ends with a separator), its name
    // compared without letter case; nullopt when there is none.
    virtual std::optional<std::string> findFile(const std::string& folder,
                                                std::string_view fileName) const = 0;

    // Whether a folder exists.
    virtual bool folderExists(const std::string& folder) const = 0;

    // Creates a folder and its missing parents; false when it does not exist afterwards.
    virtual bool createFolders(const std::string& folder) = 0;

    // Copies a file, never overwriting the target; false on any failure.
    virtual bool copyFileNoOverwrite(const std::string& from, const std::string& to) = 0;

    // Full path of the running executable; empty when it cannot be found.
    virtual std::string executablePath() const = 0;
};

// The real machine: process environment and std::filesystem.
class LocalSystem : public SystemAccess {
public:
    std::string environmentVariable(std::string_view name) const override;
    std::optional<std::string> findFile(const std::string& folder, std::string_view fileName) const override;
    bool folderExists(const std::string& folder) const override;
    bool createFolders(const std::string& folder) override;
    bool copyFileNoOverwrite(const std::string& from, const std::string& to) override;
    std::string executablePath() const override;
};

}  // namespace manad::config
