#pragma once
// Errors of the suite configuration: a working folder that cannot be created.
// A year or code number that is not an integer throws manad::common::ConversionError.

#include <stdexcept>
#include <string>

namespace manad::config {

// A folder that a path code asks for neither exists nor could be created. The message is
// "Não é possível criar o diretório: " + the folder (UTF-8 text, the path's own bytes).
class FolderCreationError : public std::runtime_error {
public:
    FolderCreationError(const std::string& message, std::string folder)
        : std::runtime_error(message), m_folder(std::move(folder)) {}

    // The folder that could not be created, as the path code would have returned it.
    const std::string& folder() const { return m_folder; }

private:
    std::string m_folder;
};

}  // namespace manad::config
