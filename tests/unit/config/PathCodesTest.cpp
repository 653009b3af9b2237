// Path codes resolved from hand-written TALU.INI values, both separators.

#include "common/ConversionError.h"
#include "data/config/PathCodes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using manad::config::PathResolution;
using manad::config::resolvePathCode;
using manad::config::suiteRoot;
using manad::config::SuiteSettings;

namespace {

struct Case {
    std::string code;
    std::string path;
    std::vector<std::string> created;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.code;
}

// A Windows network: workstation share S:\Sis\talu_8\, server-side folder C:\Dados\TALU_8\.
SuiteSettings windowsServer() {
    SuiteSettings s;
    s.ano = "2013";
    s.servidor = "SRV";
    s.servidorFotos = "FOTOSRV";
    s.soServidor = "WINDOWS";
    s.caminhoBaseDados = R"(C:\Dados\TALU_8\)";
    s.caminhoBaseFotos = R"(C:\Fotos\)";
    s.diretorioServidor = R"(S:\Sis\talu_8\)";
    return s;
}

class ServerModeRows : public testing::TestWithParam<Case> {};

TEST_P(ServerModeRows, ResolveOnAWindowsServer) {
    const Case& c = GetParam();
    PathResolution r = resolvePathCode(windowsServer(), c.code, '\\');
    EXPECT_EQ(r.path, c.path);
    EXPECT_EQ(r.foldersToCreate, c.created);
}

INSTANTIATE_TEST_SUITE_P(
    AllRows, ServerModeRows,
    testing::Values(
        Case{"D", R"(S:\Sis\talu_8\ARQ2013\)", {}}, Case{"DF", R"(S:\Sis\talu_8\FOTOS\)", {}},
        Case{"B", R"(SRV:C:\Dados\TALU_8\ARQ2013\)", {}},
        Case{"BF", R"(FOTOSRV:C:\Fotos\FOTOS\TALUFOTOS.FDB)", {}},
        Case{"DA", R"(S:\Sis\talu_8\ARQ2012\)", {}}, Case{"DA3", R"(S:\Sis\talu_8\ARQ2010\)", {}},
        Case{"da", R"(S:\Sis\talu_8\ARQ2012\)", {}}, Case{"DS", R"(S:\Sis\talu_8\ARQ2014\)", {}},
        Case{"DS2", R"(S:\Sis\talu_8\ARQ2015\)", {}}, Case{"BA", R"(SRV:C:\Dados\TALU_8\ARQ2012\)", {}},
        Case{"BA2", R"(SRV:C:\Dados\TALU_8\ARQ2011\)", {}}, Case{"BP", R"(SRV:C:\Dados\TALU_8\ARQ2014\)", {}},
        Case{"BP3", R"(SRV:C:\Dados\TALU_8\ARQ2016\)", {}}, Case{"BS", R"(SRV:C:\Dados\TALU_8\ARQ2014\)", {}},
        Case{"BS2", R"(SRV:C:\Dados\TALU_8\ARQ2015\)", {}},
        Case{"B2A", R"(SRV:C:\Dados\TALU_8\ARQ2011\)", {}},
        Case{"B2A7", R"(SRV:C:\Dados\TALU_8\ARQ2011\)", {}},
        Case{"B3A", R"(SRV:C:\Dados\TALU_8\ARQ2010\)", {}},
        Case{"B4A", R"(SRV:C:\Dados\TALU_8\ARQ2009\)", {}},
        Case{"b5a", R"(SRV:C:\Dados\TALU_8\ARQ2008\)", {}},
        Case{"TD", R"(S:\Sis\TALU_8\TABDEF\)", {R"(S:\Sis\TALU_8\TABDEF\)"}},
        Case{"TB", R"(SRV:C:\Dados\TALU_8\TABDEF\)", {}}, Case{"BK", R"(C:\Dados\TALU_8\ARQ2013\)", {}},
        Case{"BKF", R"(C:\Fotos\FOTOS\TALUFOTOS.FDB)", {}}, Case{"BKA", R"(C:\Dados\TALU_8\ARQ2012\)", {}},
        Case{"BKT", R"(C:\Dados\TALU_8\ARQ2013\TEMP\)", {}},
        Case{"BKAD", R"(S:\Sis\talu_8\ARQ2013\BCK\)", {R"(S:\Sis\talu_8\ARQ2013\BCK\)"}},
        Case{"BKAB", R"(C:\Dados\TALU_8\ARQ2013\BCK\)", {R"(S:\Sis\talu_8\ARQ2013\BCK\)"}},
        Case{"AP", R"(S:\Sis\talu_8\)", {}},
        Case{"TPD", R"(S:\Sis\talu_8\ARQ2013\TEMP\)", {R"(S:\Sis\talu_8\ARQ2013\TEMP\)"}},
        Case{"TPB", R"(C:\Dados\TALU_8\ARQ2013\TEMP\)", {R"(S:\Sis\talu_8\ARQ2013\TEMP\)"}},
        Case{"DE", R"(S:\Sis\talu_8\ARQ2013\EXPORTA\)", {R"(S:\Sis\talu_8\ARQ2013\EXPORTA\)"}},
        Case{"DI", R"(S:\Sis\talu_8\ARQ2013\IMPORTA\)", {R"(S:\Sis\talu_8\ARQ2013\IMPORTA\)"}},
        Case{"RTM", R"(S:\Sis\talu_8\RTM\)", {R"(S:\Sis\talu_8\RTM\)"}}, Case{"EXE", R"(S:\Sis\TALU_8\)", {}},
        Case{"XYZ", "", {}}));

// Local mode: the databases are reached through C:\Sistemas\talu_8\Dados\.
SuiteSettings windowsLocal() {
    SuiteSettings s;
    s.ano = "2013";
    s.caminhoBaseDados = R"(C:\Sistemas\talu_8\Dados\)";
    s.diretorioServidor = R"(S:\ignored\)";
    return s;
}

class LocalModeRows : public testing::TestWithParam<Case> {};

TEST_P(LocalModeRows, ResolveUnderTheDatabaseFolder) {
    const Case& c = GetParam();
    PathResolution r = resolvePathCode(windowsLocal(), c.code, '\\');
    EXPECT_EQ(r.path, c.path);
    EXPECT_EQ(r.foldersToCreate, c.created);
}

const std::string kBase = R"(C:\Sistemas\talu_8\Dados\)";
const std::string kTabdef = R"(C:\Sistemas\TALU_8\TABDEF\)";

INSTANTIATE_TEST_SUITE_P(
    AllRows, LocalModeRows,
    testing::Values(Case{"B", kBase + R"(ARQ2013\)", {}}, Case{"D", kBase + R"(ARQ2013\)", {}},
                    Case{"BK", kBase + R"(ARQ2013\)", {}}, Case{"BA", kBase + R"(ARQ2012\)", {}},
                    Case{"DA", kBase + R"(ARQ2012\)", {}}, Case{"DA2", kBase + R"(ARQ2011\)", {}},
                    Case{"ba3", kBase + R"(ARQ2010\)", {}}, Case{"B2A", kBase + R"(ARQ2011\)", {}},
                    Case{"B3A9", kBase + R"(ARQ2010\)", {}}, Case{"B4A", kBase + R"(ARQ2009\)", {}},
                    Case{"AP", kBase, {}},
                    Case{"BKAD", kBase + R"(ARQ2013\BCK\)", {kBase + R"(ARQ2013\BCK\)"}},
                    Case{"BKAB", kBase + R"(ARQ2013\BCK\)", {kBase + R"(ARQ2013\BCK\)"}},
                    Case{"TPB", kBase + R"(ARQ2013\TEMP\)", {kBase + R"(ARQ2013\TEMP\)"}},
                    Case{"TPD", kBase + R"(ARQ2013\TEMP\)", {kBase + R"(ARQ2013\TEMP\)"}},
                    Case{"DE", kBase + R"(ARQ2013\EXPORTA\)", {kBase + R"(ARQ2013\EXPORTA\)"}},
                    Case{"DI", kBase + R"(ARQ2013\IMPORTA\)", {kBase + R"(ARQ2013\IMPORTA\)"}},
                    Case{"RTM", kBase + R"(RTM\)", {kBase + R"(RTM\)"}},
                    Case{"EXE", R"(C:\Sistemas\TALU_8\)", {}},
                    // Every other code is the table-definitions folder, never created.
                    Case{"TD", kTabdef, {}}, Case{"TB", kTabdef, {}}, Case{"DF", kTabdef, {}},
                    Case{"BF", kTabdef, {}}, Case{"DS", kTabdef, {}}, Case{"BS", kTabdef, {}},
                    Case{"BP", kTabdef, {}}, Case{"B5A", kTabdef, {}}, Case{"BKF", kTabdef, {}},
                    Case{"BKA", kTabdef, {}}, Case{"BKT", kTabdef, {}}, Case{"XYZ", kTabdef, {}}));

TEST(PathCodes, LinuxServerUsesSlashAfterTheHost) {
    SuiteSettings s;
    s.servidor = "H";
    s.soServidor = "LINUX";
    s.caminhoBaseDados = "/dados/TALU_8/";
    s.diretorioServidor = "/mnt/talu_8/";
    s.ano = "2013";
    EXPECT_EQ(resolvePathCode(s, "B", '/').path, "H:/dados/TALU_8/ARQ2013/");
    EXPECT_EQ(resolvePathCode(s, "BA", '/').path, "H:/dados/TALU_8/ARQ2012/");
    EXPECT_EQ(resolvePathCode(s, "BKT", '/').path, "/dados/TALU_8/ARQ2013/TEMP/");
    EXPECT_EQ(resolvePathCode(s, "TB", '/').path, "H:/dados/TALU_8/TABDEF/");
    // The workstation side follows the local separator.
    EXPECT_EQ(resolvePathCode(s, "D", '/').path, "/mnt/talu_8/ARQ2013/");
    EXPECT_EQ(resolvePathCode(s, "TD", '/').path, "/mnt/TALU_8/TABDEF/");
    EXPECT_EQ(resolvePathCode(s, "EXE", '/').path, "/mnt/TALU_8/");
    EXPECT_EQ(resolvePathCode(s, "BKAB", '/').foldersToCreate,
              std::vector<std::string>{"/mnt/talu_8/ARQ2013/BCK/"});
}

TEST(PathCodes, OnlyLinuxInCapitalsChangesTheServerSeparator) {
    SuiteSettings s;
    s.servidor = "H";
    s.caminhoBaseDados = "/dados/TALU_8/";
    s.ano = "2013";
    for (const char* os : {"linux", "LINUX ", " LINUX", "Linux", "WINDOWS", ""}) {
        s.soServidor = os;
        EXPECT_EQ(resolvePathCode(s, "B", '/').path, "H:/dados/TALU_8/ARQ2013\\") << '"' << os << '"';
    }
}

TEST(PathCodes, LocalModeWithLinuxSeparators) {
    SuiteSettings s;
    s.soServidor = "LINUX";
    s.caminhoBaseDados = "/srv/talu_8/dados/";
    s.ano = "2020";
    EXPECT_EQ(resolvePathCode(s, "D", '/').path, "/srv/talu_8/dados/ARQ2020/");
    EXPECT_EQ(resolvePathCode(s, "DA", '/').path, "/srv/talu_8/dados/ARQ2019/");
    EXPECT_EQ(resolvePathCode(s, "TD", '/').path, "/srv/TALU_8/TABDEF/");
    EXPECT_EQ(resolvePathCode(s, "EXE", '/').path, "/srv/TALU_8/");
}

TEST(PathCodes, NoConfigurationAtAllIsLocalModeUnderArq) {
    const SuiteSettings nothing;
    EXPECT_EQ(resolvePathCode(nothing, "D", '/').path, "ARQ\\");
    EXPECT_EQ(resolvePathCode(nothing, "B", '/').path, "ARQ\\");
    EXPECT_EQ(resolvePathCode(nothing, "D", '\\').path, "ARQ\\");
}

TEST(PathCodes, RootEndingWithSeparatorIsNotDoubled) {
    SuiteSettings s;
    s.caminhoBaseDados = R"(D:\Base\)";  // no TALU_8: the whole path is the root
    s.ano = "2013";
    EXPECT_EQ(resolvePathCode(s, "TD", '\\').path, R"(D:\Base\TABDEF\)");
    EXPECT_EQ(resolvePathCode(s, "EXE", '\\').path, R"(D:\Base\)");

    SuiteSettings server = windowsServer();
    server.diretorioServidor = R"(S:\Suite\)";
    server.caminhoBaseDadosTabdef = R"(C:\Defs\)";
    EXPECT_EQ(resolvePathCode(server, "TD", '\\').path, R"(S:\Suite\TABDEF\)");
    EXPECT_EQ(resolvePathCode(server, "EXE", '\\').path, R"(S:\Suite\)");
    EXPECT_EQ(resolvePathCode(server, "TB", '\\').path, R"(SRV:C:\Defs\TABDEF\)");
}

TEST(PathCodes, SuiteRootCutsAtTheFirstTalu8) {
    struct RootCase {
        std::string path, root;
    };
    const RootCase cases[] = {
        {R"(C:\Sistemas\talu_8\Dados\)", R"(C:\Sistemas\TALU_8)"},
        {R"(C:\Sistemas\Talu_8)", R"(C:\Sistemas\TALU_8)"},
        {R"(C:\A\TALU_80\B\)", R"(C:\A\TALU_8)"},
        {R"(C:\talu_8\x\TALU_8\y)", R"(C:\TALU_8)"},
        {R"(C:\Sistemas\TALU_7\)", R"(C:\Sistemas\TALU_7\)"},
        {R"(C:\Sistemas\TALU_)", R"(C:\Sistemas\TALU_)"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(suiteRoot(c.path), c.root) << c.path;
}

TEST(PathCodes, DefaultsFillEmptyAndBlankValues) {
    SuiteSettings s = windowsServer();
    // Blank (only spaces) takes the default for the two workstation folders...
    s.diretorioServidorTabdef = "   ";
    s.diretorioServidorFotos = " ";
    EXPECT_EQ(resolvePathCode(s, "TD", '\\').path, R"(S:\Sis\TALU_8\TABDEF\)");
    EXPECT_EQ(resolvePathCode(s, "DF", '\\').path, R"(S:\Sis\talu_8\FOTOS\)");
    // ...and set values win.
    s.diretorioServidorTabdef = R"(T:\Defs\talu_8\x\)";
    s.diretorioServidorFotos = R"(F:\Fotos\)";
    EXPECT_EQ(resolvePathCode(s, "TD", '\\').path, R"(T:\Defs\TALU_8\TABDEF\)");
    EXPECT_EQ(resolvePathCode(s, "DF", '\\').path, R"(F:\Fotos\FOTOS\)");

    // ServidorTABDEF and Caminho_Base_Dados_TABDEF take theirs only when empty, not when blank.
    s.servidorTabdef = "TABSRV";
    s.caminhoBaseDadosTabdef = "/defs";
    EXPECT_EQ(resolvePathCode(s, "TB", '\\').path, R"(TABSRV:/defs\TABDEF\)");
    s.servidorTabdef = " ";
    s.caminhoBaseDadosTabdef = " ";
    EXPECT_EQ(resolvePathCode(s, "TB", '\\').path, R"( : \TABDEF\)");
}

TEST(PathCodes, PhotoDatabaseGivenAsAFile) {
    SuiteSettings s = windowsServer();
    s.caminhoBaseFotos = R"(C:\Fotos\Fotos.fdb )";
    EXPECT_EQ(resolvePathCode(s, "BF", '\\').path, R"(FOTOSRV:C:\Fotos\Fotos.fdb )");
    EXPECT_EQ(resolvePathCode(s, "BKF", '\\').path, R"(C:\Fotos\Fotos.fdb )");
    s.caminhoBaseFotos = R"(C:\Fotos.fdb\)";
    EXPECT_EQ(resolvePathCode(s, "BKF", '\\').path, R"(C:\Fotos.fdb\FOTOS\TALUFOTOS.FDB)");
}

TEST(PathCodes, NonIntegerYearFailsOnlyWhereAYearIsComputed) {
    SuiteSettings s = windowsServer();
    s.ano = "20x3";
    // Rows that use the year as text never convert it.
    EXPECT_EQ(resolvePathCode(s, "D", '\\').path, R"(S:\Sis\talu_8\ARQ20x3\)");
    EXPECT_EQ(resolvePathCode(s, "B", '\\').path, R"(SRV:C:\Dados\TALU_8\ARQ20x3\)");
    for (const char* code : {"DA", "BA", "BP", "DS", "BS", "B2A", "B5A", "BKA"}) {
        try {
            resolvePathCode(s, code, '\\');
            ADD_FAILURE() << code << " did not fail";
        } catch (const manad::common::ConversionError& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr("\"20x3\"")) << code;
        }
    }
    s.ano = "";
    EXPECT_THROW(resolvePathCode(s, "DA", '\\'), manad::common::ConversionError);
    s.ano = "99999999999";  // beyond the suite's 32-bit integers
    EXPECT_THROW(resolvePathCode(s, "DA", '\\'), manad::common::ConversionError);
}

TEST(PathCodes, NonIntegerNumberAfterTheCodeIsNamed) {
    SuiteSettings s = windowsServer();
    try {
        resolvePathCode(s, "DAx", '\\');
        FAIL() << "DAx did not fail";
    } catch (const manad::common::ConversionError& e) {
        EXPECT_STREQ(e.what(), "O número \"x\" do código de caminho \"DAx\" não é um número inteiro válido.");
    }
    // A negative number goes the other way.
    EXPECT_EQ(resolvePathCode(s, "DA-1", '\\').path, R"(S:\Sis\talu_8\ARQ2014\)");
}

}  // namespace
