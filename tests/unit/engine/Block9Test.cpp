#include "unit/engine/RunFixture.h"

namespace manad::test {
namespace {

using Block9 = RunFixture;

// The second field of every 9900 line, in order.
std::vector<std::string> listed(const std::vector<std::string>& all) {
    std::vector<std::string> codes;
    for (const auto& l : all) {
        if (l.rfind("9900|", 0) == 0) codes.push_back(l.substr(5, 4));
    }
    return codes;
}

TEST_F(Block9, PrivateCompanyOutsideOf2011IsBlocks0K9Only) {
    withInstallation();
    RunInputs in = inputs();
    in.option = 1;
    ASSERT_EQ(execute(in).outcome, Outcome::Success);
    const std::vector<std::string> expected = {
        kLine0000,     "0001|0",      kLine0050,     kLine0100,     "0990|5",       "K001|1",
        "K990|2",      "9001|0",      "9900|0000|1", "9900|0001|1", "9900|0050|1",  "9900|0100|1",
        "9900|0990|1", "9900|K001|1", "9900|K990|1", "9900|9001|1", "9900|9900|11", "9900|9990|1",
        "9900|9999|1", "9990|14",     "9999|21",
    };
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(observer.notices, std::vector<std::string>{"Esse arquivo é apenas para empresas privadas!"});
    EXPECT_EQ(observer.rows.size(), 11u);
    EXPECT_EQ(observer.runMaximum, 11u);
    EXPECT_EQ(observer.rows.at(8).lines, "11");  // 9900 shows N + 3
}

TEST_F(Block9, RegistersWithoutRowsAreListedWithZero) {
    RunInputs in = inputs();
    in.option = 1;
    execute(in);
    const std::vector<std::string> expected = {
        "0001|0",      kLine0100,     "0990|3",      "K001|1",      "K990|2",
        "9001|0",      "9900|0000|0", "9900|0001|1", "9900|0050|0", "9900|0100|1",
        "9900|0990|1", "9900|K001|1", "9900|K990|1", "9900|9001|1", "9900|9900|11",
        "9900|9990|1", "9900|9999|1", "9990|14",     "9999|19",
    };
    EXPECT_EQ(lines(), expected);
}

TEST_F(Block9, TwoAccountantLinesAreListedAsTwo) {
    db.on(kSql0000, installationRow());
    db.on(kSql0050, accountantRows({accountantRow("A", "1"), accountantRow("B", "2")}));
    RunInputs in = inputs();
    in.option = 1;
    execute(in);
    const auto all = lines();
    EXPECT_NE(std::find(all.begin(), all.end(), "9900|0050|2"), all.end());
    EXPECT_EQ(all.back(), "9999|22");
}

// The closing counts hold whatever the option: 9990 counts the lines that start with 9,
// 9999 the lines of the file.
TEST_F(Block9, ClosingCountsMatchTheFileForEveryOption) {
    withInstallation();
    for (const auto& [option, year] :
         std::vector<std::pair<int, std::string>>{{0, "2023"}, {1, "2011"}, {1, "2023"}, {2, "2023"}}) {
        RunInputs in = inputs();
        in.option = option;
        in.mexer = year;
        execute(in);
        const auto all = lines();
        ASSERT_GE(all.size(), 2u);
        const auto nines =
            std::count_if(all.begin(), all.end(), [](const std::string& l) { return l[0] == '9'; });
        EXPECT_EQ(all.back(), "9999|" + std::to_string(all.size())) << option << "/" << year;
        EXPECT_EQ(all[all.size() - 2], "9990|" + std::to_string(nines)) << option << "/" << year;
        // Each 9900 count is the number of lines of its register.
        for (const auto& l : all) {
            if (l.rfind("9900|", 0) != 0) continue;
            const std::string code = l.substr(5, 4);
            const auto count = std::count_if(all.begin(), all.end(),
                                             [&](const std::string& x) { return x.rfind(code, 0) == 0; });
            EXPECT_EQ(l, "9900|" + code + "|" + std::to_string(count)) << option << "/" << year;
        }
    }
}

TEST_F(Block9, BlockKOnlyForOptions0And1) {
    withInstallation();
    for (int option : {0, 1, 2}) {
        RunInputs in = inputs();
        in.option = option;
        execute(in);
        const auto codes = listed(lines());
        const bool hasK = std::find(codes.begin(), codes.end(), "K001") != codes.end();
        EXPECT_EQ(hasK, option != 2) << option;
    }
}

TEST_F(Block9, Option0ListsEveryRegisterOfItsLayout) {
    withInstallation();
    execute(inputs());
    const std::vector<std::string> expected = {"0000", "0001", "0050", "0100", "0990", "K001", "K990",
                                               "L001", "L050", "L100", "L150", "L200", "L250", "L350",
                                               "L400", "L450", "L500", "L550", "L600", "L650", "L700",
                                               "L750", "L990", "9001", "9900", "9990", "9999"};
    const auto all = lines();
    EXPECT_EQ(listed(all), expected);
    EXPECT_NE(std::find(all.begin(), all.end(), "9900|9900|27"), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), "9900|L050|0"), all.end());
}

TEST_F(Block9, Option2ListsEveryRegisterOfItsLayout) {
    withInstallation();
    RunInputs in = inputs();
    in.option = 2;
    execute(in);
    const std::vector<std::string> expected = {"0000", "0001", "0050", "0100", "0990", "L001", "L050",
                                               "L100", "L150", "L180", "L200", "L250", "L350", "L400",
                                               "L450", "L500", "L550", "L650", "L700", "L750", "L800",
                                               "L990", "9001", "9900", "9990", "9999"};
    const auto all = lines();
    EXPECT_EQ(listed(all), expected);
    EXPECT_NE(std::find(all.begin(), all.end(), "9900|9900|26"), all.end());
}

TEST_F(Block9, Option1In2011ListsBlockI) {
    withInstallation();
    RunInputs in = inputs();
    in.option = 1;
    in.mexer = "2011";
    execute(in);
    const std::vector<std::string> expected = {"0000", "0001", "0050", "0100", "0990", "I001", "I005",
                                               "I050", "I100", "I150", "I200", "I250", "I990", "K001",
                                               "K990", "9001", "9900", "9990", "9999"};
    EXPECT_EQ(listed(lines()), expected);
    EXPECT_EQ(observer.runMaximum, 19u);
}

}  // namespace
}  // namespace manad::test
