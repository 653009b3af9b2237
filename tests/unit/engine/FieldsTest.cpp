#include "common/DayNumber.h"
#include "manad/Calendar.h"
#include "manad/Fields.h"

#include <gtest/gtest.h>

#include <limits>

namespace manad {
namespace {

TEST(AmountFormat, ExactDecimalsRoundHalfAwayFromZero) {
    const struct {
        db::Decimal value;
        std::string expected;
    } cases[] = {
        {{150050, 2}, "1500,50"},   {{0, 2}, "0,00"},
        {{5, 1}, "0,50"},           {{-5, 3}, "-0,01"},
        {{-4, 3}, "0,00"},          {{-5, 2}, "-0,05"},
        {{12345, 4}, "1,23"},       {{12355, 4}, "1,24"},
        {{-12355, 4}, "-1,24"},     {{7, 0}, "7,00"},
        {{-150050, 2}, "-1500,50"}, {{999999999999999999, 2}, "9999999999999999,99"},
        {{1005, 3}, "1,01"},        {{-49, 4}, "0,00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatAmount(c.value), c.expected) << c.value.units << "e-" << c.value.scale;
}

TEST(AmountFormat, DoublesRoundFromTheirDecimalText) {
    const std::pair<double, std::string> cases[] = {
        {1000.5, "1000,50"}, {1.005, "1,01"},     {-1.005, "-1,01"},
        {0.0, "0,00"},       {-0.0, "0,00"},      {-0.004, "0,00"},
        {2.675, "2,68"},     {0.1 + 0.2, "0,30"}, {123456789.125, "123456789,13"},
        {-7.0, "-7,00"}};
    for (const auto& [v, expected] : cases) EXPECT_EQ(formatAmount(v), expected) << v;
}

TEST(AmountFormat, SeparatorIsASetting) {
    EXPECT_EQ(formatAmount(db::Decimal{150050, 2}, '.'), "1500.50");
    EXPECT_EQ(Amount(2.5).format('.'), "2.50");
}

TEST(Amount, SignAbsAndSums) {
    EXPECT_EQ(Amount(db::Decimal{-150, 2}).sign(), -1);
    EXPECT_EQ(Amount(db::Decimal{0, 2}).sign(), 0);
    EXPECT_EQ(Amount(db::Decimal{-150, 2}).abs().format(), "1,50");
    // The smallest 64-bit value has no 64-bit magnitude: a double, never an overflow.
    const Amount smallest = Amount(db::Decimal{std::numeric_limits<std::int64_t>::min(), 2}).abs();
    EXPECT_EQ(smallest.sign(), 1);
    EXPECT_EQ(smallest.format(), "92233720368547760,00");
    EXPECT_EQ((Amount(db::Decimal{150, 2}) + Amount(db::Decimal{-25, 1})).format(), "-1,00");
    EXPECT_TRUE((Amount(db::Decimal{1, 2}) + Amount(db::Decimal{2, 3})).isExact());
    EXPECT_FALSE((Amount(db::Decimal{1, 2}) + Amount(0.5)).isExact());
}

TEST(ValueConversions, AsTheSuiteDatasetsGiveThem) {
    EXPECT_EQ(valueText(db::Value{}), "");
    EXPECT_EQ(valueText(db::Value{std::int64_t{-42}}), "-42");
    EXPECT_EQ(valueText(db::Value{"SEM DENOMINA\xC7\xC3O"}), "SEM DENOMINA\xC7\xC3O");
    EXPECT_EQ(valueText(db::Value{db::Decimal{150050, 2}}), "1500,5");
    EXPECT_EQ(valueText(db::Value{db::Decimal{-5, 2}}), "-0,05");
    EXPECT_EQ(valueText(db::Value{db::Decimal{300, 2}}), "3");
    EXPECT_EQ(valueText(db::Value{db::Date{0}}), "30/12/1899");
}

TEST(ValueConversions, AmountsDatesAndWholeNumbers) {
    EXPECT_EQ(valueAmount(db::Value{}).format(), "0,00");
    EXPECT_EQ(valueAmount(db::Value{std::int64_t{3}}).format(), "3,00");
    EXPECT_THROW(valueAmount(db::Value{"abc"}), ConversionError);

    EXPECT_EQ(formatDDMMYYYY(valueDate(db::Value{})), "30121899");
    EXPECT_EQ(formatDDMMYYYY(valueDate(db::Value{db::Timestamp{common::toDayNumber({2024, 2, 29}), 5}})),
              "29022024");
    EXPECT_THROW(valueDate(db::Value{"2024-01-01"}), ConversionError);

    EXPECT_EQ(valueInteger(db::Value{"0102"}), 102);
    EXPECT_EQ(valueInteger(db::Value{db::Decimal{500, 2}}), 5);
    EXPECT_THROW(valueInteger(db::Value{"01A"}), ConversionError);
    EXPECT_THROW(valueInteger(db::Value{""}), ConversionError);
    EXPECT_THROW(valueInteger(db::Value{db::Decimal{550, 2}}), ConversionError);
}

TEST(Calendar, DayZeroAndFormats) {
    EXPECT_EQ(common::toDayNumber({1899, 12, 30}).days, 0);
    EXPECT_EQ(common::toDayNumber({1900, 1, 1}).days, 2);
    EXPECT_EQ(common::toCivil(db::Date{45000}), (common::CivilDate{2023, 3, 15}));
    const db::Date d = common::toDayNumber({2024, 1, 2});
    EXPECT_EQ(formatDDMMYYYY(d), "02012024");
    EXPECT_EQ(formatShortDate(d), "02/01/2024");
    EXPECT_EQ(formatSqlLiteral(d), "'02.01.2024'");
}

}  // namespace
}  // namespace manad
