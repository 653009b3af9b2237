#include "manad/RecordWriter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace manad {
namespace {

TEST(ArquivoMANAD, LinesAreFieldsJoinedByTheSeparatorEachEndingInCrLf) {
    std::ostringstream out;
    ArquivoMANAD file(out);
    file.writeLine("0001", {"0"});
    file.writeLine("0050", {"A", "", "", "B", ""});
    file.writeLine("9999", {"3"});
    EXPECT_EQ(out.str(), "");  // nothing reaches the stream before a flush
    file.flush();
    EXPECT_EQ(out.str(), "0001|0\r\n0050|A|||B|\r\n9999|3\r\n");
}

TEST(ArquivoMANAD, BytesGoOutAsGiven) {
    std::ostringstream out;
    ArquivoMANAD file(out);
    file.beginLine("0000");
    file.field("PREFEITURA DE S\xC3O JO\xC3O");  // Windows-1252 "SÃO JOÃO"
    file.field("R. \"A\", 10 - fundos/2");
    file.endLine();
    file.flush();
    EXPECT_EQ(out.str(), "0000|PREFEITURA DE S\xC3O JO\xC3O|R. \"A\", 10 - fundos/2\r\n");
}

// A name such as PAPELARIA | MATRIZ would otherwise add a field to the record, and an
// address typed on two lines would split it in two.
TEST(ArquivoMANAD, AFieldNeverBreaksTheLineFormat) {
    std::ostringstream out;
    ArquivoMANAD file(out);
    file.writeLine("L750", {"PAPELARIA | MATRIZ", "RUA A\r\nSALA 2", "LINHA\nUNICA", ""});
    file.flush();
    EXPECT_EQ(out.str(), "L750|PAPELARIA  MATRIZ|RUA A SALA 2|LINHAUNICA|\r\n");
}

// Control characters from the database (an address with a TAB, a description with an
// escape sequence or a NUL) have no use in the layout: spacing ones become a blank, the
// rest go. Bytes of Windows-1252 letters at and above 0x80 stay.
TEST(ArquivoMANAD, AFieldCarriesNoControlCharacter) {
    const struct {
        std::string given;
        std::string written;
    } cases[] = {
        {std::string("RUA A\0B", 7), "RUA AB"},
        {"RUA\tDAS FLORES", "RUA DAS FLORES"},
        {"FOLHA\f2\v3", "FOLHA 2 3"},
        {"\x1B[2JLIMPA\x1B]0;TITULO\x07", "[2JLIMPA]0;TITULO"},
        {"APAGA\x7F", "APAGA"},
        {"\x01\x1F", ""},
        {"S\xC3O \x80 \xFF", "S\xC3O \x80 \xFF"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        ArquivoMANAD file(out);
        file.writeLine("L750", {c.given});
        file.flush();
        EXPECT_EQ(out.str(), "L750|" + c.written + "\r\n") << c.written;
    }
}

TEST(ArquivoMANAD, LinesCutBackWhileBufferedNeverReachTheStream) {
    std::ostringstream out;
    ArquivoMANAD file(out);
    file.writeLine("0001", {"0"});
    file.flush();
    const std::uint64_t start = file.position();
    EXPECT_EQ(start, 8u);
    file.writeLine("L050", {"x"});
    file.cutBack(start);
    file.writeLine("L990", {"2"});
    file.flush();
    EXPECT_EQ(out.str(), "0001|0\r\nL990|2\r\n");
}

// A buffer of 16 bytes: every line goes to the stream at its end, so a cut reaches the stream.
TEST(ArquivoMANAD, AFullBufferGoesToTheStreamAndCanBeCutBackThere) {
    std::ostringstream out;
    std::vector<std::uint64_t> cuts;
    ArquivoMANAD file(
        out, '|',
        [&](std::uint64_t size) {
            cuts.push_back(size);
            out.str(out.str().substr(0, size));
            out.seekp(0, std::ios::end);
        },
        16);
    file.writeLine("0001", {"0"});
    file.writeLine("L050", {"um campo longo"});
    EXPECT_EQ(out.str(), "0001|0\r\nL050|um campo longo\r\n");  // no flush yet
    file.cutBack(8);
    file.writeLine("L990", {"2"});
    file.flush();
    EXPECT_EQ(out.str(), "0001|0\r\nL990|2\r\n");
    EXPECT_EQ(cuts, (std::vector<std::uint64_t>{8}));
    EXPECT_EQ(file.position(), 16u);
}

TEST(ArquivoMANAD, CuttingWrittenBytesWithoutAWayToDoItIsRefused) {
    std::ostringstream out;
    ArquivoMANAD file(out);
    file.writeLine("0001", {"0"});
    file.flush();
    EXPECT_THROW(file.cutBack(0), std::logic_error);
}

TEST(ArquivoMANAD, AFailingStreamRaisesAnIoError) {
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    ArquivoMANAD file(out);
    file.writeLine("0001", {"0"});
    EXPECT_THROW(file.flush(), IoError);
}

}  // namespace
}  // namespace manad
