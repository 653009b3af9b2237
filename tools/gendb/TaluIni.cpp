#include "TaluIni.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace manad::gendb {

void writeTaluIni(const std::filesystem::path& folder, int year, const std::filesystem::path& installation) {
    const std::filesystem::path file = folder / "TALU.INI";
    std::string base =
        std::filesystem::absolute(installation.empty() ? folder : installation).lexically_normal().string();
    const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    if (base.empty() || base.back() != separator) base += separator;

    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + file.string());
    // CR LF like the suite's own Windows tools write it; readers accept both.
    out << "[TALU]\r\n";
    out << "Ano=" << year << "\r\n";
    out << "Servidor=\r\n";
    if (separator == '/') out << "SO_Servidor=LINUX\r\n";
    out << "Caminho_Base_Dados=" << base << "\r\n";
    out << "Diretorio_Servidor=" << base << "\r\n";
    out << "DLL=\r\n";
    out << "TERMINAL_SERVICES=N\r\n";
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace manad::gendb
