// The validator's summary (what the file is and holds, its digests, the verdict) and the two
// reports as text, on small files written by hand.
#include "manad/validator/ReportJson.h"
#include "manad/validator/ReportText.h"
#include "manad/validator/Validator.h"
#include "unit/engine/ValidatorFiles.h"

#include "common/Digest.h"

#include <gmock/gmock.h>

#include <sstream>

namespace manad::validator {
namespace {

using test_files::check;
using test_files::joined;

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

// IN SRP 12/2006, public body, March 2013: 0000 names the entity with Windows-1252 letters
// (0xC3 Ã, 0xC9 É); block K empty, block L with one table line.
const std::string kFile = joined({
    "0000|PREFEITURA DE S\xC3O JOS\xC9|11222333000181||||SP||3550308|||1|01032013|31032013|003|61|2",
    "0001|0",
    "0990|3",
    "K001|1",
    "K990|2",
    "L001|0",
    "L600|2013|00|GERAL",
    "L990|3",
    "9001|0",
    "9900|0000|1",
    "9900|0001|1",
    "9900|0990|1",
    "9900|K001|1",
    "9900|K990|1",
    "9900|L001|1",
    "9900|L600|1",
    "9900|L990|1",
    "9900|9001|1",
    "9900|9900|12",
    "9900|9990|1",
    "9900|9999|1",
    "9990|15",
    "9999|23",
});

// Hashes the whole file in a single update and returns the hex digest, which is the reference that
// the validator's own summary digest must match.
std::string sha256Of(const std::string& bytes) {
    common::Sha256 sha;
    sha.update(bytes);
    return sha.hex();
}

TEST(ValidationSummary, TellsWhatTheFileIsAndHolds) {
    // The ASSERT stops the test on the first finding and prints its message, so the summary checks
    // below only run on a file with no findings.
    const Report r = check(kFile);
    ASSERT_TRUE(r.clean()) << (r.findings.empty() ? "" : r.findings[0].message);
    const FileSummary& s = r.summary;
    EXPECT_EQ(s.layoutTitle, "(IN SRP 12/2006) - Sistema Orçamentário e Financeiro dos Órgãos Públicos");
    // The 0xC3 and 0xC9 bytes of the file come back as the letters Ã and É, written the way this
    // source writes them.
    EXPECT_EQ(s.entity, "PREFEITURA DE SÃO JOSÉ");
    EXPECT_EQ(s.cnpj, "11222333000181");
    EXPECT_EQ(s.periodStart, "01032013");
    EXPECT_EQ(s.periodEnd, "31032013");
    // The byte count includes every CR LF that joined added.
    EXPECT_EQ(s.bytes, kFile.size());
    // The entries are 3 lines of block 0, then 0, 2 for K, 3 for L and 15 for 9, which sum to the
    // file's 23 lines; the text and JSON reports below leave out the 0 entry.
    EXPECT_THAT(s.blockLines, ElementsAre(3, 0, 2, 3, 15));
    // Pairs follow the order in which each code first appears, and 9900 is counted once per line.
    EXPECT_THAT(s.recordLines,
                ElementsAre(Pair("0000", 1), Pair("0001", 1), Pair("0990", 1), Pair("K001", 1),
                            Pair("K990", 1), Pair("L001", 1), Pair("L600", 1), Pair("L990", 1),
                            Pair("9001", 1), Pair("9900", 12), Pair("9990", 1), Pair("9999", 1)));
    EXPECT_EQ(s.sha256, sha256Of(kFile));
    EXPECT_EQ(r.verdict(), "O arquivo não tem erros nem avisos.");
}

TEST(ValidationSummary, DigestsAndCountsDoNotDependOnThePieces) {
    const Report whole = check(kFile);
    // Pieces of 7 bytes split CR LF pairs in varying places, while 64 and 65 land on and just past
    // the 64-byte block that SHA-256 and MD5 work in.
    for (std::size_t size : {std::size_t{1}, std::size_t{7}, std::size_t{64}, std::size_t{65}}) {
        Validator v;
        // substr clamps the last piece to whatever bytes remain.
        for (std::size_t at = 0; at < kFile.size(); at += size)
            v.feed(std::string_view(kFile).substr(at, size));
        const Report r = v.finish();
        EXPECT_EQ(r.summary.sha256, whole.summary.sha256) << size;
        EXPECT_EQ(r.summary.md5, whole.summary.md5) << size;
        EXPECT_EQ(r.summary.recordLines, whole.summary.recordLines) << size;
        // Comparing the JSON checks the whole report, findings included, not only the fields
        // above.
        EXPECT_EQ(validationJson(r), validationJson(whole)) << size;
    }
}

TEST(ValidationSummary, OfBrokenAndEmptyFiles) {
    // An unknown register is counted under its code, as 9900 would have to count it.
    std::string stray = kFile;
    // The stray line goes after L990 and before 9001, so it sits between blocks L and 9, and no
    // 9900 line lists it.
    stray.insert(stray.find("9001|0"), "X9Z|1\r\n");
    const Report r = check(stray);
    EXPECT_THAT(r.summary.recordLines, ::testing::Contains(Pair("X9Z", 1)));
    EXPECT_THAT(r.summary.blockLines, ElementsAre(3, 0, 2, 3, 15));  // a line of no block is in none
    // The stray line yields errors, so the verdict is the one for errors, whatever warnings come
    // with them.
    EXPECT_EQ(r.verdict(), "O arquivo tem erros: corrija-os e gere o arquivo novamente antes de entregá-lo.");

    // A header without its 17 fields names nothing, and the summary says so instead of guessing.
    std::string shortHeader = kFile;
    // Only the first line is replaced and its CR LF is kept, leaving a 0000 of three fields.
    shortHeader.replace(0, shortHeader.find("\r\n"), "0000|PREFEITURA|11222333000181");
    EXPECT_EQ(check(shortHeader).summary.entity, "");
    // summaryText prints "-" for each value the header does not give.
    EXPECT_THAT(summaryText(check(shortHeader), "x.txt"),
                HasSubstr("  Entidade: -\n  CNPJ:     -\n  Período:  -\n"));

    // An empty input still gets a summary, with digests but no layout and no record counts.
    const Report empty = check("");
    EXPECT_EQ(empty.summary.sha256, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(empty.summary.md5, "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(empty.summary.layoutTitle, "");
    EXPECT_TRUE(empty.summary.recordLines.empty());
}

TEST(ValidationSummary, VerdictOfWarningsOnly) {
    std::string file = kFile;
    file.replace(file.find("11222333000181"), 14, "11222333000182");  // the CNPJ's last check digit
    const Report r = check(file);
    // These ASSERTs stop the test if the changed digit caused anything other than one warning.
    ASSERT_EQ(r.errors(), 0u);
    ASSERT_EQ(r.warnings(), 1u);
    EXPECT_EQ(r.verdict(), "O arquivo não tem erros, somente avisos: confira-os antes de entregá-lo.");
}

TEST(ValidationReports, SummaryTextThenMessages) {
    std::string file = kFile;
    file.replace(file.find("L990|3"), 6, "L990|4");
    // The path is only used for the report's first line.
    const std::string text = reportText(check(file), "/tmp/manad.txt");
    EXPECT_THAT(
        text,
        HasSubstr("Arquivo: /tmp/manad.txt\nLeiaute: IN SRP 12/2006 - Órgãos Públicos  Linhas: 23\n"
                  "\nRESUMO DA VALIDAÇÃO\n"
                  "  Leiaute:  (IN SRP 12/2006) - Sistema Orçamentário e Financeiro dos Órgãos Públicos\n"
                  "  Entidade: PREFEITURA DE SÃO JOSÉ\n"
                  "  CNPJ:     11222333000181\n"
                  "  Período:  01/03/2013 a 31/03/2013\n"));
    // Blocks appear in file order, and a block with no lines is left out.
    EXPECT_THAT(text, HasSubstr("  Linhas por bloco:\n    Bloco 0           3\n    Bloco K           2\n"
                                "    Bloco L           3\n    Bloco 9          15\n"));
    EXPECT_THAT(text, HasSubstr("    L600              1\n"));
    // The total appears twice: here in the summary, just before the verdict, and again at the very
    // end.
    EXPECT_THAT(text, HasSubstr("\n  Total: 1 erro(s), 0 aviso(s)\n  Resultado: O arquivo tem erros"));
    // The messages follow the summary, as validar printed them before it had one.
    const std::size_t messages =
        text.find("\nRegistro L990\n  ERRO  linha 8, campo 2: L990 informa 4 linhas, o bloco L tem 3\n");
    ASSERT_NE(messages, std::string::npos) << text;
    // The summary must come before the messages.
    EXPECT_LT(text.find("Resultado:"), messages);
    EXPECT_THAT(text, ::testing::EndsWith("\nTotal: 1 erro(s), 0 aviso(s)\n"));
}

TEST(ValidationReports, JsonKeepsItsKeysAndAddsTheSummary) {
    const std::string json = validationJson(check(kFile));
    // These keys and values are expected for a clean file: empty counts and findings, and zero
    // errors and warnings.
    for (const char* key : {"\"layout\": ", "\"lines\": 23", "\"errors\": 0", "\"warnings\": 0",
                            "\"counts\": {}", "\"findings\": []"}) {
        EXPECT_THAT(json, HasSubstr(key));
    }
    EXPECT_THAT(json, HasSubstr("\"entity\": \"PREFEITURA DE SÃO JOSÉ\""));
    // Block lines are keyed by the block's letter, and the block with no lines is left out, as in
    // the text report.
    EXPECT_THAT(json, HasSubstr("\"blockLines\": {\"0\": 3, \"K\": 2, \"L\": 3, \"9\": 15}"));
    // Record counts are written as objects pairing the register code with its line count.
    EXPECT_THAT(json, HasSubstr("{\"register\": \"9900\", \"lines\": 12}"));
    EXPECT_THAT(json, HasSubstr("\"sha256\": \"" + sha256Of(kFile) + "\""));
}

}  // namespace
}  // namespace manad::validator
