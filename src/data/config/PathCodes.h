#pragma once
// The suite's path codes ("D", "B", "TD", ...) resolved from the values of TALU.INI.
// Pure: no file, environment or folder is touched here, so both separators can be tested
// on any machine. SuiteConfig reads the file and creates the folders around it.

#include <string>
#include <string_view>
#include <vector>

namespace manad::config {

// The keys of section "TALU" that the path codes use, as read (empty when missing).
struct SuiteSettings {
    std::string ano;                      // "Ano"
    std::string servidor;                 // "Servidor"
    std::string servidorFotos;            // "ServidorFOTOS"
    std::string servidorTabdef;           // "ServidorTABDEF"
    std::string soServidor;               // "SO_Servidor"
    std::string caminhoBaseDados;         // "Caminho_Base_Dados"
    std::string caminhoBaseFotos;         // "Caminho_Base_Fotos"
    std::string diretorioServidor;        // "Diretorio_Servidor"
    std::string caminhoBaseDadosTabdef;   // "Caminho_Base_Dados_TABDEF"
    std::string diretorioServidorTabdef;  // "Diretorio_Servidor_TABDEF"
    std::string diretorioServidorFotos;   // "Diretorio_Servidor_FOTOS"
};

// The path a code stands for and the folders to create (with their parents, when
// missing) before that path is handed out.
struct PathResolution {
    std::string path;
    std::vector<std::string> foldersToCreate;
};

// The suite root of a path: the path cut after the first "TALU_8" (letter case ignored,
// written back in capitals); a path without it is its own root. Never fails.
std::string suiteRoot(std::string_view path);

// Resolves a path code (letter case ignored) in server mode ("Servidor" not empty) or local
// mode. localSeparator is the workstation's separator ('\\' on Windows, '/' here). An unknown
// code gives empty text in server mode and the table-definitions folder in local mode.
// Throws manad::common::ConversionError when a row that computes a year meets an "Ano", or
// a number after the code, that is not an integer.
PathResolution resolvePathCode(const SuiteSettings& settings, std::string_view code, char localSeparator);

}  // namespace manad::config
