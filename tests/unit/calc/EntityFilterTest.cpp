#include "data/calc/CalcError.h"
#include "data/calc/EntityFilter.h"

#include <gtest/gtest.h>

namespace manad::calc {
namespace {

TEST(EntityFilter, FilterOnlyForAnEntityFrom2007On) {
    struct Case {
        const char* codEmp;
        const char* mexer;
        const char* filter;
    };
    const Case cases[] = {
        {"", "2013", ""},
        {"00", "2013", ""},
        {"3", "2006", ""},
        {"3", "2007", " AND CONDIA.EMPRESA = '3'"},
        {"03", "2013", " AND CONDIA.EMPRESA = '03'"},  // spliced as typed
        {"0", "2013", " AND CONDIA.EMPRESA = '0'"},    // only "00" means every entity
        {"", "", ""},                                  // the year is not needed then
    };
    for (const Case& c : cases)
        EXPECT_EQ(entityFilter(c.codEmp, c.mexer), c.filter) << c.codEmp << " " << c.mexer;
}

TEST(EntityFilter, RefusesAnythingButAWholeNumber) {
    for (const char* bad : {"1' OR '1'='1", "1 ", "-1", "1.0", "abc", "2147483648", "12345678901"}) {
        try {
            entityFilter(bad, "2013");
            ADD_FAILURE() << bad;
        } catch (const CalcError& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("Código da entidade inválido: \"") + bad +
                          "\". Informe somente números (de 0 a 2147483647) ou deixe em branco.");
        }
    }
}

TEST(EntityFilter, TakesTheWholeRangeOfTheEntityColumn) {
    EXPECT_EQ(entityFilter("2147483647", "2013"), " AND CONDIA.EMPRESA = '2147483647'");
    EXPECT_EQ(entityFilter("1234567890", "2013"), " AND CONDIA.EMPRESA = '1234567890'");
}

TEST(EntityFilter, ExerciseYearThatIsNotANumber) {
    EXPECT_THROW(entityFilter("3", "ABCD"), CalcError);
    EXPECT_THROW(entityFilter("3", ""), CalcError);
}

}  // namespace
}  // namespace manad::calc
