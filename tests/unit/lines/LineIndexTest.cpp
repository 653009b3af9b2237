// The index the register viewer shows a file through: any text file, valid MANAD or not.
#include "manad/lines/LineIndex.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace manad::lines {
namespace {

namespace fs = std::filesystem;

class LineIndexTest : public ::testing::Test {
protected:
    fs::path write(const std::string& bytes) {
        const fs::path dir = fs::path(MANAD_BINARY_DIR) / "test-work" / "lines";
        fs::create_directories(dir);
        const fs::path path =
            dir / (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".txt");
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

// Two L050 runs apart, an unknown register, a line without a separator, LF alone, no end of line
// at the end.
const std::string kBroken =
    "0000|PREFEITURA|12345678000199||||SP||3550308|||1|01012013|31122013|004|61|2\r\n"
    "L050|1|a|Material\r\n"
    "L050|2|b|combustivel|extra\n"
    "XPTO|x\r\n"
    "L050|3|a|MATERIAL DE LIMPEZA\r\n"
    "sem separador";

TEST_F(LineIndexTest, RegistersInOrderOfFirstAppearanceWithTheirLinesAndWidestLine) {
    const LineIndex index = LineIndex::build(write(kBroken));
    EXPECT_EQ(index.lineCount(), 6u);
    ASSERT_EQ(index.registers().size(), 4u);
    const auto& l050 = index.registers()[1];
    EXPECT_EQ(l050.code, "L050");
    EXPECT_EQ(l050.lines, (std::vector<std::uint32_t>{1, 2, 4}));
    EXPECT_EQ(l050.maxFields, 5u);
    EXPECT_EQ(index.registers()[2].code, "XPTO");
    EXPECT_EQ(index.registers()[3].code, "sem separador");
    EXPECT_EQ(index.summary().family, Family::Cofis);
    EXPECT_EQ(index.summary().runs.at("L050").size(), 2u);
    EXPECT_EQ(index.line(2), "L050|2|b|combustivel|extra");
    EXPECT_EQ(index.line(5), "sem separador");
    EXPECT_EQ(index.line(6), "");
}

TEST_F(LineIndexTest, FindGoesBothWaysWithoutLetterCaseAndWrapsAround) {
    const LineIndex index = LineIndex::build(write(kBroken));
    const struct {
        std::string_view needle;
        std::size_t from;
        bool forward;
        std::optional<std::size_t> found;
    } cases[] = {
        {"material", 0, true, 1},  {"material", 1, true, 4},  {"material", 4, true, 1},
        {"material", 4, false, 1}, {"material", 1, false, 4}, {"nada disso", 0, true, std::nullopt},
        {"SEPARADOR", 5, true, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(index.find(c.needle, c.from, c.forward), c.found) << c.needle << " from " << c.from;
    }
}

TEST_F(LineIndexTest, FilterByAFieldEqualOrContaining) {
    const LineIndex index = LineIndex::build(write(kBroken));
    const auto& l050 = index.registers()[1];
    EXPECT_EQ(index.filter(l050, 3, "a", false), (std::vector<std::uint32_t>{1, 4}));
    EXPECT_EQ(index.filter(l050, 4, "mater", true), (std::vector<std::uint32_t>{1, 4}));
    EXPECT_EQ(index.filter(l050, 5, "extra", false), (std::vector<std::uint32_t>{2}));
    EXPECT_EQ(index.filter(l050, 9, "", false), (std::vector<std::uint32_t>{1, 2, 4}));
}

TEST_F(LineIndexTest, AnEmptyFileHasNoLines) {
    const LineIndex index = LineIndex::build(write(""));
    EXPECT_EQ(index.lineCount(), 0u);
    EXPECT_TRUE(index.registers().empty());
    EXPECT_EQ(index.find("x", 0, true), std::nullopt);
}

}  // namespace
}  // namespace manad::lines
