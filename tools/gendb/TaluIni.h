#pragma once
// The suite configuration file that makes a folder a local installation.

#include <filesystem>

namespace manad::gendb {

// Writes `folder`/TALU.INI, section TALU, for a local installation whose exercise `year`
// lives in `folder`/ARQ<year>/: Ano, Caminho_Base_Dados (the absolute folder with a
// trailing separator) and, off Windows, SO_Servidor=LINUX so that paths take "/".
// `installation`, when given, is the folder holding ARQ<year>/ instead of `folder` (a
// configuration of its own for an installation elsewhere). Throws std::runtime_error when
// the file cannot be written.
void writeTaluIni(const std::filesystem::path& folder, int year,
                  const std::filesystem::path& installation = {});

}  // namespace manad::gendb
