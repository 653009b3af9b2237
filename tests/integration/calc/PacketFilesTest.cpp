// The result files read back as XML data packets: field lists, values and what is left
// on disk.
#include "CalcFixture.h"
#include "common/DayNumber.h"

#include "data/calc/CalcDate.h"

#include <fstream>
#include <sstream>

namespace manad::calc {
namespace {

// SQL for one test database. It holds an entity row, a CONPLA account and a CONPLA_TALU title for
// entity 4 that contains quotes, an ampersand and accented letters. It also holds one February
// journal line of entity 4 with every column filled, so each result file gets exactly one row
// whose values must survive XML escaping.
const char* const kScenario = R"(
INSERT INTO CADCLI (DB, EMPRESA, CLNT1, MEXER) VALUES (1, 1, 'PREFEITURA', '2013');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('111101', 'CAIXA', 'D');
INSERT INTO CONPLA_TALU (BALCO, EMPRESA, TITCO, D_C) VALUES ('111101', 4, 'CAIXA DA AUTARQUIA "SÃO JOÃO" & CIA', 'D');
INSERT INTO CONDIA (SEQUENCIA, BALCO, TITCO, DATAE, HISTO, DEBIT, CREDI, SALDO, IE, DISCRI, IMP, SEQ, TIPO,
                    VINGRUPO, VINCODIGO, AUTOMA, EMPRESA, TIPO_FINAL)
  VALUES (42, '111101', 'CAIXA', '2013-02-15', 17, 1234.56, 0, 10.10, 2, 'ARRECADAÇÃO <DIA> 15', 3, 8, 'N',
          '001', '002', 1, 4, 'F');
)";

// Renders a field as "name:type:width", with ":required" added only when the flag is set, e.g.
// "DEVANT:r8:0:required" or "BALCO:string:6". The type name is taken from the array by the enum's
// integer value, so the array's order must follow the order of FieldType's values.
std::string fieldText(const PacketField& f) {
    static const char* const types[] = {"string", "fixed-string", "i4", "r8", "date", "dateTime"};
    return f.name + ":" + types[static_cast<int>(f.type)] + ":" + std::to_string(f.width) +
           (f.required ? ":required" : "");
}

// One text per field, in the packet's own order, so comparing vectors checks the set of fields and
// their order together.
std::vector<std::string> fieldTexts(const DataPacket& p) {
    std::vector<std::string> out;
    for (const PacketField& f : p.fields) out.push_back(fieldText(f));
    return out;
}

// Adds nothing to CalcFixture: each test still gets its own scratch folder, emptied before and
// removed after.
class PacketFiles : public CalcFixture {};

TEST_F(PacketFiles, BalancesAndEntriesReadBack) {
    test::TestDatabase db(kScenario);
    TdmMensal calc(db.database(), folder());
    // Entity "4" over 1 to 28 February without closing, so only the scenario's one journal line
    // falls in the period.
    const SaldosResult result = calc.GeraSaldosMensais("4", common::toDayNumber({2013, 2, 1}),
                                                       common::toDayNumber({2013, 2, 28}), false);
    // Both result paths lie in the scratch folder, and no file is left under the name without
    // "_file".
    EXPECT_EQ(result.balancesFile, folder() / "manad_saldos_mensais_file.xml");
    EXPECT_EQ(result.entriesFile, folder() / "manad_lancamento_contabil.xml");
    EXPECT_FALSE(std::filesystem::exists(folder() / "manad_saldos_mensais.xml"));

    const DataPacket balances = readDataPacket(result.balancesFile);
    // Numeric fields carry width 0; GRUPO is the only fixed-width string and, like the six
    // amounts, is required.
    const std::vector<std::string> balanceFields = {"ORDEM:string:6",
                                                    "BALCO:string:6",
                                                    "NOME_CONTA:string:50",
                                                    "D_C:string:1",
                                                    "TIP:string:6",
                                                    "EMPRESA:i4:0",
                                                    "DEVANT:r8:0:required",
                                                    "CREANT:r8:0:required",
                                                    "DEVMOV:r8:0:required",
                                                    "CREMOV:r8:0:required",
                                                    "DEVSAL:r8:0:required",
                                                    "CRESAL:r8:0:required",
                                                    "GRUPO:fixed-string:2:required"};
    EXPECT_EQ(fieldTexts(balances), balanceFields);
    // ASSERT rather than EXPECT, so that rows[0] below is never read from an empty vector.
    ASSERT_EQ(balances.rows.size(), 1u);
    // NOME_CONTA comes from the CONPLA_TALU title of entity 4, not from CONPLA's "CAIXA", and its
    // quotes and ampersand read back unchanged. The 1234.56 debit appears as both the month's
    // movement and the final debit balance, with no opening amounts. GRUPO is two blanks, filling
    // its fixed width of 2.
    const std::map<std::string, std::string> balanceRow = {
        {"ORDEM", "1"},  {"BALCO", "111101"},   {"NOME_CONTA", "CAIXA DA AUTARQUIA \"SÃO JOÃO\" & CIA"},
        {"D_C", "D"},    {"TIP", "1"},          {"EMPRESA", "4"},
        {"DEVANT", "0"}, {"CREANT", "0"},       {"DEVMOV", "1234.56"},
        {"CREMOV", "0"}, {"DEVSAL", "1234.56"}, {"CRESAL", "0"},
        {"GRUPO", "  "}};
    EXPECT_EQ(balances.rows[0], balanceRow);

    const DataPacket entries = readDataPacket(result.entriesFile);
    const std::vector<std::string> entryFields = {"SEQUENCIA:r8:0:required",
                                                  "BALCO:string:6",
                                                  "TITCO:string:30",
                                                  "DATAE:dateTime:0",
                                                  "HISTO:i4:0",
                                                  "DEBIT:r8:0",
                                                  "CREDI:r8:0",
                                                  "SALDO:r8:0",
                                                  "IE:i4:0",
                                                  "DISCRI:string:180",
                                                  "IMP:string:3",
                                                  "SEQ:r8:0",
                                                  "TIPO:string:1",
                                                  "VINGRUPO:string:3",
                                                  "VINCODIGO:string:3",
                                                  "AUTOMA:i4:0",
                                                  "EMPRESA:i4:0",
                                                  "TIPO_FINAL:string:2"};
    EXPECT_EQ(fieldTexts(entries), entryFields);
    // ASSERT keeps rows[0] below valid.
    ASSERT_EQ(entries.rows.size(), 1u);
    // A zero credit beside a positive debit reads as NULL and is left out of the row.
    const std::map<std::string, std::string> entryRow = {{"SEQUENCIA", "42"},
                                                         {"BALCO", "111101"},
                                                         {"TITCO", "CAIXA"},
                                                         {"DATAE", "20130215T00:00:00000"},
                                                         {"HISTO", "17"},
                                                         {"DEBIT", "1234.56"},
                                                         {"SALDO", "10.1"},
                                                         {"IE", "2"},
                                                         {"DISCRI", "ARRECADAÇÃO <DIA> 15"},
                                                         {"IMP", "3"},
                                                         {"SEQ", "8"},
                                                         {"TIPO", "N"},
                                                         {"VINGRUPO", "001"},
                                                         {"VINCODIGO", "002"},
                                                         {"AUTOMA", "1"},
                                                         {"EMPRESA", "4"},
                                                         {"TIPO_FINAL", "F"}};
    // SALDO was stored as 10.10 and reads back as "10.1"; CREDI has no key because a NULL value is
    // written as no attribute at all.
    EXPECT_EQ(entries.rows[0], entryRow);
}

TEST_F(PacketFiles, PacketLayout) {
    // The envelope the suite's datasets read: declaration, DATAPACKET 2.0, METADATA with
    // FIELDS and PARAMS, then ROWDATA.
    const std::filesystem::path file = folder() / "p.xml";
    // Two fields: an optional string of width 3 and a required float. Only the first gets a WIDTH
    // attribute in the expected text, as the second's width is 0.
    DataPacketWriter writer(file, {{"A", FieldType::String, 3, false}, {"B", FieldType::Float, 0, true}});
    writer.writeRow({std::string("x\xE7"), std::string("1.5")});
    // A null value is left out of its ROW, which is why the second row has only B.
    writer.writeRow({std::nullopt, std::string("0")});
    // The file is read only after finish(), since the expected text ends with the closing ROWDATA
    // and DATAPACKET tags.
    writer.finish();
    // Read in binary so that the comparison covers every byte, including the multi-byte form of
    // the first value.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Note the two blanks after the declaration, the empty PARAMS element, and that required
    // appears only on B.
    EXPECT_EQ(text.str(),
              "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
              "<FIELD attrname=\"A\" fieldtype=\"string\" WIDTH=\"3\"/>"
              "<FIELD attrname=\"B\" fieldtype=\"r8\" required=\"true\"/></FIELDS><PARAMS/></METADATA>"
              "<ROWDATA><ROW A=\"x\xC3\xA7\" B=\"1.5\"/><ROW B=\"0\"/></ROWDATA></DATAPACKET>");
}

TEST_F(PacketFiles, NoCharacterThatXmlForbids) {
    // C0 controls other than tab, CR and LF have no place in XML 1.0, not even as references:
    // they are left out. The three that XML allows are kept as references.
    const std::filesystem::path file = folder() / "c.xml";
    // A width of 20 is more than the 13 bytes written, so the result cannot be cut short by the
    // width.
    DataPacketWriter writer(file, {{"A", FieldType::String, 20, false}});
    // The literal is split after each hex escape so that the next letter is not read as part of
    // the escape. The explicit length of 13 keeps the embedded NUL byte, which a plain C-string
    // constructor would treat as the end of the text.
    writer.writeRow(
        {std::string("a\x01"
                     "b\x1F"
                     "c\x00"
                     "d\te\rf\ng",
                     13)});
    writer.finish();
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Bytes 0x01, 0x1F and 0x00 are dropped outright, while tab, CR and LF become the numeric
    // references 9, 13 and 10.
    EXPECT_NE(text.str().find("<ROW A=\"abcd&#9;e&#13;f&#10;g\"/>"), std::string::npos) << text.str();
    // Reading the file back turns the three references into tab, CR and LF again, and the dropped
    // bytes stay gone.
    EXPECT_EQ(readDataPacket(file).rows.at(0).at("A"), "abcd\te\rf\ng");
}

}  // namespace
}  // namespace manad::calc
