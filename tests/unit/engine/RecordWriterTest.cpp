#include "manad/RecordWriter.h"

#include <gtest/gtest.h>

#include <sstream>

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

TEST(ArquivoMANAD, DiscardedLinesNeverReachTheStream) {
    std::ostringstream out;
    ArquivoMANAD file(out);
    file.writeLine("0001", {"0"});
    file.flush();
    file.writeLine("L050", {"x"});
    file.discardPending();
    file.flush();
    EXPECT_EQ(out.str(), "0001|0\r\n");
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
