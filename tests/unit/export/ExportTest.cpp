// A hand-written MANAD file exported to XLSX, read back by another reader (openpyxl), and to CSV,
// read back as bytes: sheets, headings, an amount, a date and a code with its leading zero.
#include "export/Export.h"
#include "manad/lines/FileIndex.h"
#include "support/Command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace manad::exporter {
namespace {

namespace fs = std::filesystem;

// A header, two L050 rows and closing counts; 9999's 13 is the number of lines. The second L050
// row has the date 30121899 and a negative amount, and the first has a history containing a
// semicolon and quotes.
const std::vector<std::string> kFile = {
    "0000|PREFEITURA DE EXEMPLO|12345678000199||||SP||3550308|||1|01012013|31122013|003|61|2",
    "0001|0",
    "0990|3",
    "K001|1",
    "K990|2",
    "L001|0",
    "L050|1|0102|04|122|0001|0|2001|339030|01000||123|15012013|1500,50|D|55|MATERIAL; \"A\"",
    "L050|1|0102|04|122|0001|0|2001|339030|01000||124|30121899|-0,05|C|56|SEM DATA",
    "L990|4",
    "9001|0",
    "9900|L050|2",
    "9990|3",
    "9999|13",
};

class Export : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets its own folder, named after it under the build tree. The folder is wiped
        // and recreated so that files from an earlier run don't count in
        // RefusalsLeaveNothingBehind.
        m_dir = fs::path(MANAD_BINARY_DIR) / "test-work" / "export" /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_manad = m_dir / "manad.txt";
        // Binary mode keeps the CRLF line ends exactly as written.
        std::ofstream out(m_manad, std::ios::binary);
        for (const std::string& l : kFile) out << l << "\r\n";
    }

    // Reads the whole file as bytes, with no newline translation.
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path m_dir, m_manad;
};

TEST_F(Export, AWorkbookReadBackByAnotherReader) {
    const fs::path xlsx = m_dir / "manad.xlsx";
    ExportOptions only;
    only.registers = {"L050", "0000"};
    const ExportResult r = exportXlsx(m_manad, xlsx, only);
    EXPECT_EQ(r.sheets, 2u);
    // Rows count data lines across the chosen sheets: one 0000 line and two L050 lines give 3.
    EXPECT_EQ(r.rows, 3u);
    const auto dump =
        test::runCommand("/usr/bin/python3 " +
                         test::shellQuoted(fs::path(MANAD_SOURCE_DIR) / "tests/unit/export/read_xlsx.py") +
                         " " + test::shellQuoted(xlsx.string()));
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    // Dates such as 01012013 become real dates shown as dd/mm/yyyy, and 1500,50 becomes the number
    // 1500.5 with a #,##0.00 format. Codes stay text with their leading zeros, and 30121899 stays
    // text in the workbook. The header row is frozen, and the filter covers the header and the
    // data rows.
    EXPECT_EQ(
        dump.output,
        "== 0000 freeze=A2 filter=A1:Q2\n"
        "'registro' | 'nome' | 'CNPJ' | 'campo 4' | 'campo 5' | 'campo 6' | 'UF' | 'campo 8' | "
        "'código do município' | 'campo 10' | 'campo 11' | 'indicador' | 'data inicial' | 'data final' | "
        "'versão do leiaute' | 'finalidade' | 'indicador'\n"
        "'0000' | 'PREFEITURA DE EXEMPLO' | '12345678000199' |  |  |  | 'SP' |  | '3550308' |  |  | '1' | "
        "datetime.datetime(2013, 1, 1, 0, 0)@dd/mm/yyyy | datetime.datetime(2013, 12, 31, 0, 0)@dd/mm/yyyy | "
        "'003' | '61' | '2'\n"
        "== L050 freeze=A2 filter=A1:Q3\n"
        "'registro' | 'entidade' | 'unidade' | 'função' | 'subfunção' | 'programa' | 'subprograma' | "
        "'projeto/atividade' | 'elemento' | 'vínculo' | 'campo 11' | 'empenho' | 'data' | 'valor' | 'D/C' | "
        "'fornecedor' | 'histórico'\n"
        "'L050' | '1' | '0102' | '04' | '122' | '0001' | '0' | '2001' | '339030' | '01000' |  | '123' | "
        "datetime.datetime(2013, 1, 15, 0, 0)@dd/mm/yyyy | 1500.5@#,##0.00 | 'D' | '55' | 'MATERIAL; \"A\"'\n"
        "'L050' | '1' | '0102' | '04' | '122' | '0001' | '0' | '2001' | '339030' | '01000' |  | '124' | "
        "'30121899' | -0.05@#,##0.00 | 'C' | '56' | 'SEM DATA'\n")
        << dump.output;
}

TEST_F(Export, CsvFilesForExcelInBrazilianPortuguese) {
    const fs::path folder = m_dir / "csv";
    const ExportResult r = exportCsv(m_manad, folder);
    // One file for each distinct register in kFile; the two L050 lines share one file, giving 12.
    EXPECT_EQ(r.sheets, 12u);
    // Fields are separated by semicolons and lines end in CRLF. Fields made only of digits are
    // written as ="..." so a spreadsheet keeps their leading zeros. Dates become dd/mm/yyyy,
    // 30121899 included, and amounts keep their comma. The history with a semicolon is quoted,
    // with its inner quotes doubled. The heading bytes are compared exactly.
    EXPECT_EQ(
        read(folder / "L050.csv"),
        "registro;entidade;unidade;fun\xE7\xE3o;subfun\xE7\xE3o;programa;subprograma;projeto/atividade;"
        "elemento;v\xEDnculo;campo 11;empenho;data;valor;D/C;fornecedor;hist\xF3rico\r\n"
        "L050;=\"1\";=\"0102\";=\"04\";=\"122\";=\"0001\";=\"0\";=\"2001\";=\"339030\";=\"01000\";;=\"123\";"
        "15/01/2013;1500,50;D;=\"55\";\"MATERIAL; \"\"A\"\"\"\r\n"
        "L050;=\"1\";=\"0102\";=\"04\";=\"122\";=\"0001\";=\"0\";=\"2001\";=\"339030\";=\"01000\";;=\"124\";"
        "30/12/1899;-0,05;C;=\"56\";SEM DATA\r\n");
    EXPECT_EQ(read(folder / "9999.csv"), "registro;quantidade de linhas\r\n=\"9999\";=\"13\"\r\n");
}

TEST_F(Export, RefusalsLeaveNothingBehind) {
    ExportOptions missing;
    missing.registers = {"L050", "L999"};
    // L999 does not occur in the file, so the export is refused.
    EXPECT_THROW(exportXlsx(m_manad, m_dir / "a.xlsx", missing), ExportRefused);
    // Writing the export over the source file itself is refused.
    EXPECT_THROW(exportXlsx(m_manad, m_manad), ExportRefused);
    const fs::path notManad = m_dir / "planilha.csv";
    std::ofstream(notManad) << "a;b\n";
    // A file that does not read as MANAD is rejected with the reader's own exception instead of
    // ExportRefused.
    EXPECT_THROW(exportXlsx(notManad, m_dir / "b.xlsx"), lines::NotManadFile);
    // Only manad.txt and planilha.csv may remain, so no refused export leaves a partial output
    // file.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 2);
    // The source still begins with its 0000 line, showing that the refusal to overwrite it left it
    // intact.
    EXPECT_EQ(read(m_manad).substr(0, 4), "0000");
}

}  // namespace
}  // namespace manad::exporter
