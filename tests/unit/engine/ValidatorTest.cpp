// The MANAD file validator on two small files written by hand, and on broken copies of them.
#include "manad/validator/FieldFormats.h"
#include "manad/validator/LogLines.h"
#include "manad/validator/Validator.h"
#include "unit/engine/ValidatorFiles.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <sstream>

namespace manad::validator {
namespace {

using test_files::check;
using test_files::joined;

std::string findingsText(const Report& report) {
    std::string text;
    for (const auto& f : report.findings) text += "\n  " + placeOf(f) + ": " + f.message;
    return text;
}

// COFIS 34/2012, exercise 2013: one commitment with its settlement and payment, and every
// table its codes need. Block L: 16 lines; 9900 lists 23 registers (L800 ran without rows).
const std::string kPublic = joined({
    "0000|PREFEITURA TESTE|11222333000181||||SP||3550308|||1|01012013|31122013|004|61|2",
    "0001|0",
    "0050|MARIA CONTADORA|11222333000181|52998224725|SP123456|01012013|31122013|RUA A|||CENTRO|01234567|SP|||"
    "1133334444||",
    "0100|QUORVANE SISTEMAS|Analista Programador|01012007||11222333000181|52998224725|11 3456 7890|11 3456 "
    "7890|suporte@quorvane.example",
    "0990|5",
    "L001|0",
    "L050|1|0102|04|122|0001|2001|339030|01100|15|10032013|1500,00|O|7|MATERIAL DE CONSUMO",
    "L100|15|1|20032013|1500,00|D|MATERIAL DE CONSUMO",
    "L150|15|1|25032013|1500,00|D|MATERIAL DE CONSUMO|0",
    "L180|15|EV01|1|111101|D|1500,00",
    "L200|2013|4171000000|1|500,00|01100|IMPOSTO|A|4",
    "L250|2013|1|0102|04|122|0001|2001|00|339030|000000|1500,00|1500,00",
    "L350|2013|1|PREFEITURA TESTE",
    "L400|2013|1|102|GABINETE|01|11222333000181",
    "L450|2013|4|ADMINISTRACAO",
    "L500|2013|122|ADMINISTRACAO GERAL",
    "L550|2013|0001|GESTAO",
    "L650|2013|2001|MANUTENCAO|02",
    "L700|2013|339030|MATERIAL DE CONSUMO|A|5",
    "L750|2013|7|PAPELARIA|2|11222333000181|||RUA B||SP|01234567",
    "L990|16",
    "9001|0",
    "9900|0000|1",
    "9900|0001|1",
    "9900|0050|1",
    "9900|0100|1",
    "9900|0990|1",
    "9900|L001|1",
    "9900|L050|1",
    "9900|L100|1",
    "9900|L150|1",
    "9900|L180|1",
    "9900|L200|1",
    "9900|L250|1",
    "9900|L350|1",
    "9900|L400|1",
    "9900|L450|1",
    "9900|L500|1",
    "9900|L550|1",
    "9900|L650|1",
    "9900|L700|1",
    "9900|L750|1",
    "9900|L800|0",
    "9900|L990|1",
    "9900|9001|1",
    "9900|9900|26",
    "9900|9990|1",
    "9900|9999|1",
    "9990|29",
    "9999|50",
});

// IN SRP 12/2006 private company, exercise 2011: block I with balances that add up and one
// entry whose day balances and which is the whole movement of its two accounts' month.
const std::string kPrivate = joined({
    "0000|EMPRESA TESTE|11222333000181||||SP||3550308|||1|01012011|31122011|003|61|2",
    "0001|0",
    "0050|MARIA CONTADORA|11222333000181|52998224725|SP123456|01012011|31122011|RUA A|||CENTRO|01234567|SP|||"
    "1133334444||",
    "0100|QUORVANE SISTEMAS|Analista Programador|01012007||11222333000181|52998224725|11 3456 7890|11 3456 "
    "7890|suporte@quorvane.example",
    "0990|5",
    "I001|0",
    "I005|G|111101",
    "I050|01012011|1|S|1|1||ATIVO",
    "I050|01012011|1|A|2|111101|1|CAIXA",
    "I050|01012011|2|A|2|211101|2|FORNECEDORES",
    "I100|01012011|01100|RECURSOS ORDINARIOS",
    "I150|111101|012011|100,00|D|50,00|0,00|150,00|D",
    "I150|211101|012011|100,00|C|0,00|50,00|150,00|C",
    "I200|10012011|111101|01100||50,00|D|1|1|N|COMPRA",
    "I200|10012011|211101|||50,00|C|1|1|N|COMPRA",
    "I250|122011|111101|120,00|D",
    "I990|12",
    "K001|1",
    "K990|2",
    "9001|0",
    "9900|0000|1",
    "9900|0001|1",
    "9900|0050|1",
    "9900|0100|1",
    "9900|0990|1",
    "9900|I001|1",
    "9900|I005|1",
    "9900|I050|3",
    "9900|I100|1",
    "9900|I150|2",
    "9900|I200|2",
    "9900|I250|1",
    "9900|I990|1",
    "9900|K001|1",
    "9900|K990|1",
    "9900|9001|1",
    "9900|9900|19",
    "9900|9990|1",
    "9900|9999|1",
    "9990|22",
    "9999|41",
});

// IN SRP 12/2006 public body, exercise 2013: block K empty, block L with one budget unit.
const std::string kSrpPublic = joined({
    "0000|PREFEITURA TESTE|11222333000181||||SP||3550308|||1|01012013|31122013|003|61|2",
    "0001|0",
    "0050|MARIA CONTADORA|11222333000181|52998224725|SP123456|01012013|31122013|RUA A|||CENTRO|01234567|SP|||"
    "1133334444||",
    "0100|QUORVANE SISTEMAS|Analista Programador|01012007||11222333000181|52998224725|11 3456 7890|11 3456 "
    "7890|suporte@quorvane.example",
    "0990|5",
    "K001|1",
    "K990|2",
    "L001|0",
    "L400|2013|1|102|GABINETE|01|11222333000181",
    "L990|3",
    "9001|0",
    "9900|0000|1",
    "9900|0001|1",
    "9900|0050|1",
    "9900|0100|1",
    "9900|0990|1",
    "9900|K001|1",
    "9900|K990|1",
    "9900|L001|1",
    "9900|L400|1",
    "9900|L990|1",
    "9900|9001|1",
    "9900|9900|14",
    "9900|9990|1",
    "9900|9999|1",
    "9990|17",
    "9999|27",
});

// kPrivate with a payroll's block K, as manad juntar writes it: one worker, workplace and
// rubric, the worker's bases of January 2011 and one item of them.
std::string withPayroll() {
    std::string bytes = kPrivate;
    const auto put = [&](const std::string& from, const std::string& to) {
        bytes.replace(bytes.find(from), from.size(), to);
    };
    put("K001|1\r\nK990|2\r\n",
        joined({
            "K001|0",
            "K050|11222333000181|01012011|1001|52998224725|12345678901||MARIA DA SILVA||||1|||",
            "K100|01012011|01|11222333000181|SECRETARIA|11222333000181",
            "K150|11222333000181|01012011|0001|SALARIO BASE",
            "K250|11222333000181|1|01|1001|012011|31012011|123456|01|||||",
            "K300|11222333000181|1|01|1001|012011|0001|2500,00|P|1|1",
            "K990|7",
        }));
    put("9900|K001|1\r\n",
        joined({"9900|K001|1", "9900|K050|1", "9900|K100|1", "9900|K150|1", "9900|K250|1", "9900|K300|1"}));
    put("9900|9900|19", "9900|9900|24");
    put("9990|22", "9990|27");
    put("9999|41", "9999|51");
    return bytes;
}
const std::string kPayroll = withPayroll();

TEST(Validator, TheHandWrittenFilesAreClean) {
    for (const std::string* file : {&kPublic, &kPrivate, &kPayroll, &kSrpPublic}) {
        const Report r = check(*file);
        EXPECT_TRUE(r.clean()) << (r.findings.empty()
                                       ? ""
                                       : placeOf(r.findings[0]) + ": " + r.findings[0].message);
    }
    EXPECT_EQ(check(kPublic).layout, "COFIS 34/2012 - Órgãos Públicos");
    EXPECT_EQ(check(kPrivate).layout, "IN SRP 12/2006 - Empresa em Geral");
    EXPECT_EQ(check(kSrpPublic).layout, "IN SRP 12/2006 - Órgãos Públicos");
    EXPECT_EQ(check(kPrivate).lines, 41u);
}

// Lines cut anywhere between two pieces are read as whole lines.
TEST(Validator, PiecesOfAnySizeGiveTheSameReport) {
    Validator v;
    for (char c : kPrivate) v.feed(std::string_view(&c, 1));
    const Report r = v.finish();
    EXPECT_TRUE(r.clean());
    EXPECT_EQ(r.lines, 41u);
}

struct Broken {
    const char* name;
    const std::string* file;
    std::string from;  // first occurrence replaced
    std::string to;
    Check check;
    std::size_t line;
    int field;  // the register code is field 1
    // The variant's only finding. A few structural faults also upset the order or the counts of
    // what follows them, and are found among others.
    bool alone = true;
};

void PrintTo(const Broken& b, std::ostream* os) {
    *os << b.name;
}

class BrokenFile : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenFile, HasTheRightFinding) {
    const Broken& b = GetParam();
    std::string bytes = *b.file;
    const std::size_t at = bytes.find(b.from);
    ASSERT_NE(at, std::string::npos) << b.from;
    bytes.replace(at, b.from.size(), b.to);
    const Report r = check(bytes);
    bool found = false;
    std::string seen;
    for (const Finding& f : r.findings) {
        seen += fmt::format("\n  {} [{}] {}", placeOf(f), checkName(f.check), f.message);
        if (f.check == b.check && f.line == b.line && f.field == b.field) found = true;
    }
    EXPECT_TRUE(found) << "found:" << seen;
    if (b.alone) {
        EXPECT_EQ(r.errors() + r.warnings(), 1u) << seen;
    }
    const bool warning = severityOf(b.check) == Severity::Warning;
    EXPECT_EQ(r.errors() == 0, warning) << seen;
}

const Broken kBroken[] = {
    {"MissingField", &kPublic, "|D|MATERIAL DE CONSUMO\r\nL150", "|D\r\nL150", Check::FieldCount, 8, 0},
    {"ExtraField", &kPublic, "L001|0", "L001|0|", Check::FieldCount, 6, 0},
    {"BlockCount", &kPublic, "L990|16", "L990|15", Check::BlockCount, 21, 2},
    {"Count9900", &kPublic, "9900|L050|1", "9900|L050|2", Check::Count9900, 29, 3},
    {"Count9900ForAbsentRegister", &kPublic, "9900|L800|0", "9900|L800|1", Check::Count9900, 43, 3},
    {"RegisterWithout9900", &kPublic, "9900|L750|1\r\n", "", Check::Count9900, 0, 0, false},
    {"Count9990", &kPublic, "9990|29", "9990|28", Check::Count9990, 49, 2},
    {"Count9999", &kPublic, "9999|50", "9999|51", Check::Count9999, 50, 2},
    {"BadDate", &kPublic, "10032013", "31022013", Check::Date, 7, 11},
    {"DateOutsideThePeriod", &kPublic, "20032013", "20032012", Check::PeriodDate, 8, 4},
    {"AmountWithOneDecimal", &kPublic, "|1500,00|D|MATERIAL", "|1500,0|D|MATERIAL", Check::Amount, 8, 5},
    {"AmountWithTheOtherSeparator", &kPublic, "500,00|01100", "500.00|01100", Check::Amount, 11, 5},
    {"NegativeAbsoluteAmount", &kPublic, "|1500,00|D|MATERIAL", "|-1500,00|D|MATERIAL", Check::Amount, 8, 5},
    {"Indicator", &kPublic, "|D|MATERIAL", "|X|MATERIAL", Check::Indicator, 8, 6},
    {"ValueOutOfList", &kPublic, "|1500,00|O|7|", "|1500,00|R|7|", Check::Value, 7, 13},
    {"NotNumeric", &kPublic, "L100|15|1|", "L100|15|A|", Check::Numeric, 8, 3},
    // The payment is then another commitment's, and L180 no longer pairs with it.
    {"UnknownCommitment", &kPublic, "L150|15|", "L150|16|", Check::Commitment, 9, 2, false},
    {"FunctionWithoutTable", &kPublic, "L450|2013|4|", "L450|2013|5|", Check::BudgetCode, 7, 4},
    {"UnitWithoutTable", &kPublic, "L400|2013|1|102|", "L400|2013|1|103|", Check::BudgetCode, 7, 3},
    {"ElementWithoutTable", &kPublic, "L700|2013|339030|", "L700|2013|339039|", Check::BudgetCode, 7, 8},
    {"SupplierWithoutL750", &kPublic, "L750|2013|7|", "L750|2013|8|", Check::Supplier, 7, 14},
    {"RegisterOutOfOrder", &kPublic, "L550|2013|0001|GESTAO", "L350|2013|0001|GESTAO", Check::Order, 17, 0,
     false},
    {"UnknownRegister", &kPublic, "L350|2013|1|", "L351|2013|1|", Check::UnknownRecord, 13, 0, false},
    {"RegisterOfAnotherLayout", &kPublic, "L180|15|", "L600|15|", Check::UnknownRecord, 10, 0, false},
    {"UnknownVersion", &kPublic, "|004|61|2", "|005|61|2", Check::Version, 1, 15, false},
    {"BlockWithoutClosing", &kPublic, "L990|16\r\n", "", Check::BlockFrame, 0, 0, false},
    {"BlockWithoutOpening", &kPublic, "L001|0\r\n", "", Check::BlockFrame, 6, 0, false},
    {"YearOfAnotherExercise", &kPublic, "L350|2013", "L350|2012", Check::Year, 13, 2},
    {"ByteOutsideWindows1252", &kPublic, "PAPELARIA", "PAPEL\x81RIA", Check::Byte, 20, 0},
    {"LineEndWithoutCr", &kPublic, "L001|0\r\n", "L001|0\n", Check::LineEnd, 6, 0},
    {"CrAlone", &kPublic, "GABINETE", "GABI\rNETE", Check::LineEnd, 14, 0},
    {"LastLineWithoutCrLf", &kPublic, "9999|50\r\n", "9999|50", Check::LineEnd, 50, 0},
    {"CnpjCheckDigit", &kPublic, "11222333000181", "11222333000182", Check::TaxNumber, 1, 3},
    {"CpfCheckDigit", &kPublic, "52998224725", "52998224726", Check::TaxNumber, 3, 4},
    // 0000 field 9, the municipality's IBGE code: seven digits, whose last checks the six before.
    {"MunicipalityNotDigits", &kPublic, "||3550308|", "||ABC|", Check::Municipality, 1, 9},
    {"MunicipalityEmpty", &kPublic, "||3550308|", "|||", Check::Municipality, 1, 9},
    {"MunicipalitySixDigits", &kPublic, "||3550308|", "||355030|", Check::Municipality, 1, 9},
    {"MunicipalityCheckDigit", &kPublic, "||3550308|", "||3550309|", Check::MunicipalityDigit, 1, 9},
    {"I150BalancesDoNotAddUp", &kPrivate, "150,00|D\r\nI150", "151,00|D\r\nI150", Check::Balance, 12, 8},
    // 100 D - 50 - 30: the month's debits summed negative, written without their sign.
    {"I150NegativeDebits", &kPrivate, "150,00|D\r\nI150", "50,00|D\r\nI150", Check::NegativeMovement, 12, 6},
    {"MonthDebitsOtherThanTheEntries", &kPrivate, "|50,00|0,00|150,00|D", "|60,00|0,00|160,00|D",
     Check::MonthMovement, 12, 6},
    {"MonthCreditsOtherThanTheEntries", &kPrivate, "|0,00|50,00|150,00|C", "|0,00|40,00|140,00|C",
     Check::MonthMovement, 13, 7},
    {"PaymentOtherAmountInL180", &kPublic, "111101|D|1500,00", "111101|D|1400,00", Check::Payment, 10, 7},
    // One payment number changed in L180: the L180 line has no L150, and the L150 no L180.
    {"PaymentOnlyInL180", &kPublic, "L180|15|EV01|1|", "L180|15|EV01|2|", Check::Payment, 10, 4, false},
    {"PaymentOnlyInL150", &kPublic, "L180|15|EV01|1|", "L180|15|EV01|2|", Check::Payment, 9, 3, false},
    // The account's month then differs from its I150 too.
    {"I200DayDoesNotBalance", &kPrivate, "50,00|C|", "40,00|C|", Check::DayBalance, 0, 0, false},
    {"AccountNotAnalytic", &kPrivate, "I250|122011|111101", "I250|122011|1", Check::Account, 16, 3},
    // The I150 of 311101 then has credits that no I200 entry of 311101 carries.
    {"AccountNotInChart", &kPrivate, "I150|211101", "I150|311101", Check::Account, 13, 2, false},
    {"CostCentreNotInI100", &kPrivate, "|01100||50,00", "|01200||50,00", Check::CostCentre, 14, 4},
    {"MonthOutOfRange", &kPrivate, "I150|111101|012011", "I150|111101|132011", Check::Year, 12, 3},
    {"BlockIInAPublicFile", &kPublic, "L001|0", "I001|0", Check::UnknownRecord, 6, 0, false},
    // Re-encoded to UTF-8: found whatever the letters ("Ç" is C3 87, both defined in Windows-1252).
    {"Utf8File", &kPublic, "PAPELARIA", "PAPELARIA \xc3\x87", Check::Encoding, 20, 0},
    {"Utf8FileWithFourByteLetters", &kPublic, "GABINETE", "GABINETE \xf0\x9f\x98\x80", Check::Encoding, 14,
     0},
    // Block K: K300 against its K250 and the codes it names.
    {"PayrollItemWithoutBases", &kPayroll, "K250|11222333000181|1|01|1001|", "K250|11222333000181|1|01|1002|",
     Check::PayrollBase, 23, 0},
    {"PayrollTypeOtherThanItsBases", &kPayroll, "K300|11222333000181|1|", "K300|11222333000181|2|",
     Check::PayrollType, 23, 3},
    {"PayrollWorkerWithoutK050", &kPayroll, "|01012011|1001|", "|01012011|1002|", Check::PayrollCode, 23, 5},
    {"PayrollWorkplaceWithoutK100", &kPayroll, "K100|01012011|01|", "K100|01012011|02|", Check::PayrollCode,
     23, 4},
    {"PayrollRubricWithoutK150", &kPayroll, "|01012011|0001|", "|01012011|0002|", Check::PayrollCode, 23, 7},
    {"PayrollRubricKind", &kPayroll, "|2500,00|P|", "|2500,00|X|", Check::Value, 23, 9},
    {"PayrollInAnotherEmployersK050", &kPayroll, "K050|11222333000181|", "K050|11222333000262|",
     Check::PayrollCode, 23, 5},
    // Counts past 64 bits: 2^64 + n must not pass as n.
    {"BlockCountPast64Bits", &kPublic, "L990|16", "L990|18446744073709551632", Check::BlockCount, 21, 2},
    {"Count9900Past64Bits", &kPublic, "9900|L050|1", "9900|L050|18446744073709551617", Check::Count9900, 29,
     3},
    {"Count9990Past64Bits", &kPublic, "9990|29", "9990|18446744073709551645", Check::Count9990, 49, 2},
    {"Count9999Past64Bits", &kPublic, "9999|50", "9999|18446744073709551666", Check::Count9999, 50, 2},
    {"AmountPastItsField", &kPublic, "|1500,00|D|MATERIAL", "|12345678901234567,00|D|MATERIAL", Check::Amount,
     8, 5},
    // Numbers of a fixed count of digits: a wrong count is an error, a wrong check digit a warning.
    {"CnpjThirteenDigits", &kPublic, "|11222333000181||||SP", "|1122233300018||||SP", Check::FieldLength, 1,
     3},
    {"CnpjFifteenDigits", &kPublic, "|01|11222333000181", "|01|112223330001810", Check::FieldLength, 14, 7},
    {"CpfTenDigits", &kPublic, "|52998224725|SP123456", "|5299822472|SP123456", Check::FieldLength, 3, 4},
    {"CepSevenDigits", &kPublic, "|CENTRO|01234567|", "|CENTRO|0123456|", Check::FieldLength, 3, 12},
    {"CepWithDash", &kPublic, "|CENTRO|01234567|", "|CENTRO|01234-567|", Check::Numeric, 3, 12},
    {"SupplierCepNineDigits", &kPublic, "||SP|01234567\r\n", "||SP|012345678\r\n", Check::FieldLength, 20,
     12},
    {"SupplierNitTenDigits", &kPublic, "|||RUA B|", "||1234567890|RUA B|", Check::FieldLength, 20, 8},
    // Fields the layout requires.
    {"BudgetUnitWithoutCnpj", &kPublic, "|GABINETE|01|11222333000181", "|GABINETE|01|", Check::Required, 14,
     7},
    {"CompanySupplierWithoutCnpj", &kPublic, "|PAPELARIA|2|11222333000181|", "|PAPELARIA|2||",
     Check::SupplierTaxNumber, 20, 6},
    // Closed lists of 0000 and of the IN SRP 12/2006 budget unit.
    {"BookkeepingIndicator", &kPublic, "||1|01012013", "||3|01012013", Check::Value, 1, 12},
    {"FilePurpose", &kPublic, "|004|61|2", "|004|63|2", Check::Value, 1, 16},
    {"BudgetUnitKind", &kSrpPublic, "|GABINETE|01|", "|GABINETE|13|", Check::Value, 9, 6},
};

// L750: a person (kind 1) needs its CPF, a company (kind 2) its CNPJ; another kind (0, or none
// given) needs neither.
TEST(Validator, APersonNeedsItsCpfAndACompanyItsCnpj) {
    struct Case {
        const char* kind;
        const char* cnpj;
        const char* cpf;
        bool missing;
    };
    const Case cases[] = {
        {"2", "11222333000181", "", false},
        {"1", "", "52998224725", false},
        {"2", "", "", true},
        {"1", "", "", true},
        {"2", "", "52998224725", true},
        {"1", "11222333000181", "", true},
        {"0", "", "", false},
        {"", "", "", false},
    };
    const std::string line = "L750|2013|7|PAPELARIA|2|11222333000181|||RUA B||SP|01234567";
    for (const Case& c : cases) {
        std::string bytes = kPublic;
        bytes.replace(
            bytes.find(line), line.size(),
            fmt::format("L750|2013|7|PAPELARIA|{}|{}|{}||RUA B||SP|01234567", c.kind, c.cnpj, c.cpf));
        const Report r = check(bytes);
        EXPECT_EQ(r.counts[static_cast<std::size_t>(Check::SupplierTaxNumber)], c.missing ? 1u : 0u)
            << "kind " << c.kind << findingsText(r);
        EXPECT_EQ(r.errors() + r.warnings(), c.missing ? 1u : 0u) << "kind " << c.kind << findingsText(r);
    }
}

// A line past any register's length: one finding, counted under its code and otherwise
// skipped, whether it ends the file or not and however its bytes arrive.
TEST(Validator, ALineLongerThanAnyRegisterIsOneFinding) {
    const std::string longLine = "L350|2013|1|" + std::string(3 * Validator::kMaxLineBytes, '|');
    std::string middle = kPublic;
    middle.replace(middle.find("L350|2013|1|PREFEITURA TESTE"), 28, longLine);
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t lines;
        std::size_t longAt;
        bool countedInItsRegister;  // the file's 9900 of L350 counts the long line
    };
    const Case cases[] = {
        {"in the middle", middle, 50, 13, true},
        {"last, without CR LF", kPublic + longLine, 51, 51, false},
        {"alone", longLine, 1, 1, true},
    };
    for (const Case& c : cases) {
        for (std::size_t piece : {std::size_t{1} << 20, std::size_t{4097}, std::size_t{1}}) {
            SCOPED_TRACE(fmt::format("{}, pieces of {}", c.name, piece));
            Validator v;
            for (std::size_t at = 0; at < c.bytes.size(); at += piece) {
                v.feed(std::string_view(c.bytes).substr(at, piece));
            }
            const Report r = v.finish();
            EXPECT_EQ(r.lines, c.lines);
            EXPECT_EQ(r.counts[static_cast<std::size_t>(Check::LineLength)], 1u) << findingsText(r);
            EXPECT_EQ(r.counts[static_cast<std::size_t>(Check::Count9900)], c.countedInItsRegister ? 0u : 1u)
                << findingsText(r);
            for (const Finding& f : r.findings) {
                if (f.check == Check::LineLength) {
                    EXPECT_EQ(f.line, c.longAt);
                    EXPECT_EQ(f.record, "L350");
                }
            }
        }
    }
}

// Eleven entries of the largest amount on one day: the day's sum is past 64 bits and still exact.
TEST(Validator, DaySumsPast64Bits) {
    std::string bytes = kPrivate;
    std::string entries;
    for (int i = 0; i < 11; ++i)
        entries += "I200|10012011|111101|01100||9999999999999999,99|D|1|1|N|COMPRA\r\n";
    bytes.insert(bytes.find("I250|"), entries);
    const Report r = check(bytes);
    std::vector<std::string> days;
    for (const Finding& f : r.findings) {
        if (f.check == Check::DayBalance) days.push_back(f.message);
    }
    EXPECT_THAT(days, ::testing::ElementsAre("lançamentos de 10/01/2011: débitos e créditos diferem em "
                                             "109999999999999999,89 (débitos maiores)"))
        << findingsText(r);
}

// Windows-1252 letters that happen to stand next to each other are not taken for UTF-8, nor is a
// file that mixes both.
TEST(Validator, Windows1252LettersAreNotUtf8) {
    for (const char* text : {"\xc7\xc3O \xc9", "\xc3\x87 \xc9"}) {
        std::string bytes = kPublic;
        bytes.replace(bytes.find("PAPELARIA"), 9, text);
        const Report r = check(bytes);
        EXPECT_EQ(r.counts[static_cast<std::size_t>(Check::Encoding)], 0u) << text << findingsText(r);
    }
}

// A finding keeps a short piece of a long value, not the value.
TEST(Validator, FindingsKeepShortValues) {
    std::string bytes = kPublic;
    bytes.replace(bytes.find("10032013"), 8, std::string(5000, '9'));
    const Report r = check(bytes);
    ASSERT_EQ(r.counts[static_cast<std::size_t>(Check::Date)], 1u) << findingsText(r);
    for (const Finding& f : r.findings) {
        if (f.check != Check::Date) continue;
        EXPECT_LT(f.message.size(), 200u) << f.message;
        EXPECT_THAT(f.message, ::testing::HasSubstr("9999…\" não é uma data"));
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, BrokenFile, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FieldFormats, TaxNumbersAndDates) {
    EXPECT_TRUE(validCnpj("11222333000181"));
    EXPECT_FALSE(validCnpj("11111111111111"));
    EXPECT_TRUE(validCpf("52998224725"));
    EXPECT_FALSE(validCpf("5299822472"));
    // Capitals' codes from the IBGE table: São Paulo, Rio de Janeiro, Brasília, Belo Horizonte,
    // Florianópolis, Fortaleza, Goiânia.
    for (const char* code : {"3550308", "3304557", "5300108", "3106200", "4205407", "2304400", "5208707"}) {
        EXPECT_TRUE(validMunicipality(code)) << code;
    }
    EXPECT_FALSE(validMunicipality("3550309"));
    EXPECT_FALSE(validMunicipality("355030"));
    EXPECT_FALSE(validMunicipality("35503O8"));
    EXPECT_EQ(parseDate("29022012"), 20120229);
    EXPECT_EQ(parseDate("29022013"), std::nullopt);
    EXPECT_EQ(parseDate("30121899"), 18991230);
    EXPECT_EQ(parseCents("-0,05", ',', true), -5);
    EXPECT_EQ(parseCents(",05", ',', true), std::nullopt);
}

// What a report prints cannot drive a terminal: control characters come out escaped.
TEST(LogLines, PrintableEscapesControlCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        {"\x1b[2J\x1b[H", "\\x1B[2J\\x1B[H"},          // clear the screen
        {"\x1b]0;TITULO\x07", "\\x1B]0;TITULO\\x07"},  // set the window's title
        {"\xc2\x9b"
         "2J",
         "\\u009B2J"},                             // C1 CSI, as UTF-8
        {"L\r050\x7f", "L\\x0D050\\x7F"},          // CR, DEL
        {"AÇÃO € \xc2\xa0|", "AÇÃO € \xc2\xa0|"},  // letters, no-break space: as they are
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(printable(in), out);
}

// Errors become problem/solution pairs; warnings a section that ends the log.
TEST(LogLines, ErrorsAsPairsWarningsAsSection) {
    std::string bytes = kPrivate;
    EXPECT_TRUE(errorPairs(check(bytes)).empty());
    EXPECT_TRUE(warningSection(check(bytes)).empty());

    bytes.replace(bytes.find("50,00|C|"), 8, "40,00|C|");
    bytes.replace(bytes.find("|01100||"), 8, "|01200||");
    const Report r = check(bytes);
    EXPECT_THAT(errorPairs(r),
                ::testing::ElementsAre(::testing::Pair(
                    "Arquivo MANAD, linha 14, registro I200, campo 4: centro de custo 01200 não está no I100",
                    "Corrija o vínculo do lançamento no Módulo Diário/Razão ou no Cadastro de Vínculos")));
    EXPECT_THAT(
        warningSection(r),
        ::testing::ElementsAre(
            "====================== AVISOS DA VALIDACAO DO ARQUIVO =============", "",
            "Arquivo MANAD, registro I200: lançamentos de 10/01/2011: débitos e créditos diferem em "
            "10,00 (débitos maiores)",
            "    Confira os lançamentos do dia no Módulo Diário/Razão",
            "Arquivo MANAD, linha 13, registro I150, campo 7: conta 211101 em 01/2011: créditos do mês "
            "50,00 no I150, os lançamentos do I200 somam 40,00",
            "    Calcule ou Recalcule os Balancetes Mensais no Módulo Diário/Razão e confira os estornos "
            "lançados com valor negativo, que o I200 grava sem sinal",
            "", "====================== FIM DOS AVISOS ============================="));
}

// A January file starts on the 2nd: its I150 carries the movement of the 1st, which no I200
// line of the file does, so that month is not reconciled.
TEST(Validator, AMonthThatStartsBeforeThePeriodIsNotReconciled) {
    std::string bytes = kPrivate;
    bytes.replace(bytes.find("01012011|31122011|003"), 21, "02012011|31012011|003");
    bytes.replace(bytes.find("|50,00|0,00|150,00|D"), 20, "|60,00|0,00|160,00|D");
    for (const Finding& f : check(bytes).findings) EXPECT_NE(f.check, Check::MonthMovement) << f.message;
}

}  // namespace
}  // namespace manad::validator
