#include "manad/Calendar.h"
#include "manad/Period.h"

#include <gtest/gtest.h>

namespace manad {
namespace {

TEST(Period, LiteralsPerReference) {
    const struct {
        std::string code, year, start, end, ini, fim;
    } cases[] = {
        {"00", "2023", "01/01/2023", "31/12/2023", "'01.01.2023'", "'31.12.2023'"},
        {"01", "2023", "02/01/2023", "31/01/2023", "'02.01.2023'", "'31.01.2023'"},
        {"02", "2024", "01/02/2024", "29/02/2024", "'01.02.2024'", "'29.02.2024'"},
        {"02", "2023", "01/02/2023", "28/02/2023", "'01.02.2023'", "'28.02.2023'"},
        {"04", "2023", "01/04/2023", "30/04/2023", "'01.04.2023'", "'30.04.2023'"},
        {"12", "2023", "01/12/2023", "31/12/2023", "'01.12.2023'", "'31.12.2023'"},
    };
    for (const auto& c : cases) {
        const ReferencePeriod p = periodOf(c.code, c.year);
        EXPECT_EQ(formatShortDate(p.dataInicial), c.start) << c.code;
        EXPECT_EQ(formatShortDate(p.dataFinal), c.end) << c.code;
        EXPECT_EQ(p.dataIniSQL, c.ini) << c.code;
        EXPECT_EQ(p.dataFimSQL, c.fim) << c.code;
    }
}

TEST(Period, SeparatorRowLeavesTheZeroDate) {
    const ReferencePeriod p = periodOf("--", "2023");
    EXPECT_EQ(p.kind, ReferencePeriod::Kind::Separator);
    EXPECT_EQ(formatShortDate(p.dataInicial), "30/12/1899");
    EXPECT_EQ(formatShortDate(p.dataFinal), "30/12/1899");
}

TEST(Period, RefusesYearsAndCodesItCannotRead) {
    for (const char* year : {"", "23", "20a3", "2023 ", "20233", "'; --"}) {
        EXPECT_THROW(periodOf("00", year), PeriodError) << year;
    }
    for (const char* code : {"13", "0", "ab", "", "1 "})
        EXPECT_THROW(periodOf(code, "2023"), PeriodError) << code;
}

}  // namespace
}  // namespace manad
