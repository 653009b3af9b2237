/*
 * Turns a path code into a path by reading a copy of the TALU.INI settings. The Resolver fills in
 * the dependent defaults once, in its constructor. It then picks server mode when "Servidor" is
 * set and local mode otherwise, and each mode tests the capitalised code against its rows in
 * order. A row that names an exercise other than "Ano" parses the year only when it is reached, so
 * a bad "Ano" throws only for those rows. suiteRoot cuts a path after the marker and serves both
 * the defaults and the rows that point at the suite's root.
 */
#include "data/config/PathCodes.h"

#include "common/ConversionError.h"
#include "common/Text.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

namespace manad::config {

namespace {

constexpr std::string_view kRootMarker = "TALU_8";

// The suite's integers are 32-bit: blanks before an optional sign and digits, nothing after.
std::optional<std::int64_t> parseInteger(std::string_view text) {
    // Only spaces are skipped. Trailing blanks reach from_chars and fail the end check, so "12 "
    // is refused while " +12" gives 12.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    text.remove_prefix(i);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // A second '+' left after the one removed ("++5") is refused here. A '-' goes on to
    // from_chars, which accepts it for a signed type.
    if (text.empty() || text.front() == '+') return std::nullopt;
    std::int32_t value = 0;
    // Parsing into int32_t makes a value beyond 32 bits fail with result_out_of_range, so it is
    // refused like text.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool endsWith(std::string_view text, char c) {
    return !text.empty() && text.back() == c;
}

// root + sep + tail, without doubling a separator the root already ends with.
std::string underRoot(const std::string& root, char sep, std::string_view tail) {
    // For example, root "X:\TALU_8" with '\' and tail "TABDEF\" gives "X:\TALU_8\TABDEF\". Root
    // "X:\TALU_8\" gives the same result, since the separator is not added twice.
    std::string result = root;
    if (!endsWith(result, sep)) result += sep;
    result += tail;
    return result;
}

bool hasFdbExtension(std::string_view path) {
    std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return false;
    // Only the text from the last dot is compared, trimmed and in capitals. So "fotos.fdb "
    // counts, and a path with no dot never does.
    return common::inCapitals(common::trimmed(path.substr(dot))) == ".FDB";
}

class Resolver {
public:
    Resolver(const SuiteSettings& settings, std::string_view code, char localSeparator)
        : m_s(settings), m_code(code), m_upper(common::inCapitals(code)), m_local(localSeparator) {
        // The defaults depend on one another, so their order matters.
        if (common::trimmed(m_s.diretorioServidorTabdef).empty())
            m_s.diretorioServidorTabdef = m_s.diretorioServidor;
        if (common::trimmed(m_s.diretorioServidorFotos).empty())
            m_s.diretorioServidorFotos = m_s.diretorioServidor;
        // This must run after diretorioServidorTabdef is filled in, and it derives the TABDEF base
        // from the main database path's suite root.
        if (m_s.caminhoBaseDadosTabdef.empty()) m_s.caminhoBaseDadosTabdef = suiteRoot(m_s.caminhoBaseDados);
        if (m_s.servidorTabdef.empty()) m_s.servidorTabdef = m_s.servidor;
        // The comparison is exact, with no trimming or case folding: any other text, "linux"
        // included, gives the Windows separator for server-side paths.
        m_sep = m_s.soServidor == "LINUX" ? '/' : '\\';
    }

    PathResolution resolve() { return m_s.servidor.empty() ? localMode() : serverMode(); }

private:
    bool is(std::string_view code) const { return m_upper == code; }
    bool startsWith(std::string_view prefix) const { return m_upper.starts_with(prefix); }

    std::int64_t year() const {
        auto y = parseInteger(m_s.ano);
        if (!y)
            throw common::ConversionError(fmt::format(
                "O ano \"{}\" da chave \"Ano\" de TALU.INI não é um número inteiro válido.", m_s.ano));
        return *y;
    }

    // The number written after a two-letter code; 1 when none is.
    std::int64_t countAfterTwoLetters() const {
        // The suffix is taken from the code as given, not the capitalised copy, so its text shows
        // unchanged in the error message.
        std::string_view rest = std::string_view(m_code).substr(2);
        if (rest.empty()) return 1;
        auto k = parseInteger(rest);
        if (!k)
            throw common::ConversionError(fmt::format(
                "O número \"{}\" do código de caminho \"{}\" não é um número inteiro válido.", rest, m_code));
        return *k;
    }

    std::string yearFolder(std::int64_t y) const { return "ARQ" + std::to_string(y); }
    std::string exerciseFolder() const { return "ARQ" + m_s.ano; }

    static PathResolution plain(std::string path) { return {std::move(path), {}}; }
    static PathResolution created(std::string path) {
        PathResolution r{path, {}};
        r.foldersToCreate.push_back(std::move(path));
        return r;
    }

    // Paths on the shared folder W end with the workstation separator L. Paths handed to the
    // database server ("Servidor:" + Caminho_Base_Dados) use the server separator sep.
    PathResolution serverMode() const {
        const std::string& W = m_s.diretorioServidor;
        const std::string& S = m_s.servidor;
        const std::string& CB = m_s.caminhoBaseDados;
        const std::string& CF = m_s.caminhoBaseFotos;
        const char L = m_local;
        const char sep = m_sep;
        const std::string onServer = S + ":" + CB;
        // Caminho_Base_Fotos may name the photo database file itself. Otherwise the file is looked
        // for under its FOTOS folder.
        const std::string photosFile = hasFdbExtension(CF) ? CF : CF + "FOTOS" + sep + "TALUFOTOS.FDB";

        if (is("D")) return plain(W + exerciseFolder() + L);
        if (is("DF")) return plain(m_s.diretorioServidorFotos + "FOTOS" + L);
        if (is("B")) return plain(onServer + exerciseFolder() + sep);
        if (is("BF")) return plain(m_s.servidorFotos + ":" + photosFile);
        // For example, Ano "2024" with "DA" gives W + "ARQ2023" + L, and "DA3" gives ARQ2021.
        // Prefix rows come after the exact "D"/"DF" tests, so those never reach here.
        if (startsWith("DA")) return plain(W + yearFolder(year() - countAfterTwoLetters()) + L);
        // A number after "DS" and "BS" counts exercises forward, as the bare codes and "BP" do.
        if (startsWith("DS")) return plain(W + yearFolder(year() + countAfterTwoLetters()) + L);
        if (startsWith("BA")) return plain(onServer + yearFolder(year() - countAfterTwoLetters()) + sep);
        if (startsWith("BP")) return plain(onServer + yearFolder(year() + countAfterTwoLetters()) + sep);
        if (startsWith("BS")) return plain(onServer + yearFolder(year() + countAfterTwoLetters()) + sep);
        // This matches by prefix, so "B3A" and "B3A9" both step back three exercises and the
        // digits after them are ignored. Server mode reaches back five exercises here.
        for (int n = 2; n <= 5; ++n)
            if (startsWith(fmt::format("B{}A", n))) return plain(onServer + yearFolder(year() - n) + sep);
        if (is("TD"))
            return created(underRoot(suiteRoot(m_s.diretorioServidorTabdef), L, std::string("TABDEF") + L));
        if (is("TB"))
            return plain(underRoot(m_s.servidorTabdef + ":" + m_s.caminhoBaseDadosTabdef, sep,
                                   std::string("TABDEF") + sep));
        if (is("BK")) return plain(CB + exerciseFolder() + sep);
        if (is("BKF")) return plain(photosFile);
        if (is("BKA")) return plain(CB + yearFolder(year() - 1) + sep);
        if (is("BKT")) return plain(CB + exerciseFolder() + sep + "TEMP" + sep);
        const std::string backupOnShare = W + exerciseFolder() + L + "BCK" + L;
        const std::string tempOnShare = W + exerciseFolder() + L + "TEMP" + L;
        if (is("BKAD")) return created(backupOnShare);
        // This returns the database-side path under Caminho_Base_Dados, but creates the folder on
        // the share, W's backup folder.
        if (is("BKAB")) return {CB + exerciseFolder() + L + "BCK" + L, {backupOnShare}};
        if (is("AP")) return plain(W);
        if (is("TPD")) return created(tempOnShare);
        if (is("TPB")) return {CB + exerciseFolder() + L + "TEMP" + L, {tempOnShare}};
        if (is("DE")) return created(W + exerciseFolder() + L + "EXPORTA" + L);
        if (is("DI")) return created(W + exerciseFolder() + L + "IMPORTA" + L);
        if (is("RTM")) return created(W + "RTM" + L);
        if (is("EXE")) return plain(underRoot(suiteRoot(W), L, ""));
        // An unknown code in server mode yields empty text with nothing to create.
        return plain("");
    }

    PathResolution localMode() const {
        const std::string& CB = m_s.caminhoBaseDados;
        const char sep = m_sep;
        const std::string exercise = CB + exerciseFolder() + sep;

        if (is("B") || is("D") || is("BK")) return plain(exercise);
        if (startsWith("BA") || startsWith("DA"))
            return plain(CB + yearFolder(year() - countAfterTwoLetters()) + sep);
        // Local mode stops at four exercises back, so "B5A" falls through to the TABDEF default
        // below.
        for (int n = 2; n <= 4; ++n)
            if (startsWith(fmt::format("B{}A", n))) return plain(CB + yearFolder(year() - n) + sep);
        if (is("AP")) return plain(CB);
        if (is("BKAD") || is("BKAB")) return created(exercise + "BCK" + sep);
        if (is("TPB") || is("TPD")) return created(exercise + "TEMP" + sep);
        if (is("DE")) return created(exercise + "EXPORTA" + sep);
        if (is("DI")) return created(exercise + "IMPORTA" + sep);
        if (is("RTM")) return created(CB + "RTM" + sep);
        const std::string root = suiteRoot(CB);
        if (is("EXE")) return plain(underRoot(root, sep, ""));
        // Every code not matched above, unknown ones included, resolves to the TABDEF folder under
        // the suite root of Caminho_Base_Dados.
        return plain(underRoot(root, sep, std::string("TABDEF") + sep));
    }

    SuiteSettings m_s;
    std::string m_code;
    std::string m_upper;
    char m_local;
    char m_sep = '\\';
};

}  // namespace

std::string suiteRoot(std::string_view path) {
    std::string root;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // substr clips at the end of the path, so a tail shorter than the marker never matches.
        // For example, "c:\Talu_8\arq2024" gives "c:\TALU_8".
        if (common::inCapitals(path.substr(i, kRootMarker.size())) == kRootMarker) {
            root += kRootMarker;
            return root;
        }
        root += path[i];
    }
    return root;
}

PathResolution resolvePathCode(const SuiteSettings& settings, std::string_view code, char localSeparator) {
    // A fresh Resolver per call works on its own copy of the settings, so the defaults it fills in
    // never reach the caller's SuiteSettings.
    return Resolver(settings, code, localSeparator).resolve();
}

}  // namespace manad::config
