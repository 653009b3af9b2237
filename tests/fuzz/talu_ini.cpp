// A TALU.INI of any bytes read the suite's way, then every path code resolved from it with
// both separators; a value written back is read back unchanged.
#include "FuzzInput.h"

#include "common/ConversionError.h"
#include "data/config/IniFile.h"
#include "data/config/PathCodes.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace config = manad::config;

// The path is built once per process, on the first call, from the process id, so fuzzing processes
// running at the same time each write their own file and every run reuses it.
const std::filesystem::path& scratchFile() {
    static const std::filesystem::path p =
        std::filesystem::temp_directory_path() / ("manad-fuzz-talu-" + std::to_string(::getpid()) + ".ini");
    return p;
}

// Each code is resolved with both separators; a ConversionError counts as a refusal and is
// swallowed, so only a crash or any other exception fails the run. The list also holds a lowercase
// code, codes with extra characters and the empty string.
void resolveAll(const config::SuiteSettings& settings, const std::string& extraCode) {
    static const char* const codes[] = {"AP",   "ARQ",  "B",   "BA",   "BCK", "BF",   "BK", "BKA",
                                        "BKAB", "BKAD", "BKF", "BKT",  "BP",  "BS",   "D",  "DA",
                                        "DE",   "DF",   "DI",  "DS",   "EXE", "RTM",  "TB", "TD",
                                        "TEMP", "TPB",  "TPD", "ds12", "B3",  "BS-1", ""};
    for (const char separator : {'/', '\\'}) {
        for (const char* code : codes) {
            try {
                config::resolvePathCode(settings, code, separator);
            } catch (const manad::common::ConversionError&) {
            }
        }
        try {
            config::resolvePathCode(settings, extraCode, separator);
        } catch (const manad::common::ConversionError&) {
        }
    }
}

}  // namespace

// The first text of the input is the extra path code; every remaining byte becomes the INI file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    manad::fuzz::FuzzInput in(data, size);
    const std::string code = in.text();
    const std::string content = in.rest();
    {
        // The inner scope closes the stream, so the bytes are on disk before IniFile opens the
        // same file.
        std::ofstream f(scratchFile(), std::ios::binary | std::ios::trunc);
        f.write(content.data(), static_cast<std::streamsize>(content.size()));
    }
    config::IniFile ini(scratchFile().string());
    // Every setting is read from the TALU section, whatever the file holds, so missing or
    // malformed keys reach the resolver too.
    const auto read = [&](const char* key) { return ini.readString("TALU", key); };
    config::SuiteSettings settings{read("Ano"),
                                   read("Servidor"),
                                   read("ServidorFOTOS"),
                                   read("ServidorTABDEF"),
                                   read("SO_Servidor"),
                                   read("Caminho_Base_Dados"),
                                   read("Caminho_Base_Fotos"),
                                   read("Diretorio_Servidor"),
                                   read("Caminho_Base_Dados_TABDEF"),
                                   read("Diretorio_Servidor_TABDEF"),
                                   read("Diretorio_Servidor_FOTOS")};
    resolveAll(settings, code);
    // The suite root is cut from the database path and may never come out longer than it.
    FUZZ_CHECK(config::suiteRoot(settings.caminhoBaseDados).size() <= settings.caminhoBaseDados.size());

    // A plain value written in place survives the file's other content.
    const std::string year = "2013";
    // The section and key are written in lower case and read back as "TALU" and "Ano", so the
    // check expects lookups to ignore case.
    ini.writeString("talu", "ano", year);
    ini.save();
    FUZZ_CHECK(config::IniFile(scratchFile().string()).readString("TALU", "Ano") == year);
    std::filesystem::remove(scratchFile());
    return 0;
}
