// The packed journal gives back every field as it went in: NULL apart from empty text and
// from 0, negative and large numbers, dates before day 0 and with a time, every byte value.
#include "data/calc/Journal.h"

#include <gtest/gtest.h>

#include <limits>

namespace manad::calc {
namespace {

bool sameRow(const EntryRow& a, const EntryRow& b) {
    return a.sequencia == b.sequencia && a.balco == b.balco && a.titco == b.titco && a.datae == b.datae &&
           a.histo == b.histo && a.debit == b.debit && a.credi == b.credi && a.saldo == b.saldo &&
           a.ie == b.ie && a.discri == b.discri && a.imp == b.imp && a.seq == b.seq && a.tipo == b.tipo &&
           a.vingrupo == b.vingrupo && a.vincodigo == b.vincodigo && a.automa == b.automa &&
           a.empresa == b.empresa && a.tipoFinal == b.tipoFinal;
}

std::vector<EntryRow> sampleRows() {
    std::vector<EntryRow> rows(5);
    // Every field NULL.
    EntryRow& full = rows[1];
    full.sequencia = 1234567;
    full.balco = "351101";
    full.titco = "";
    full.datae = db::Timestamp{db::Date{41639}, 863999999};
    full.histo = 466;
    full.debit = 150050000;
    full.credi = 0;
    full.saldo = -1;
    full.ie = 35;
    full.discri = std::string("Pagamento \xe0 vista\t\x01\n", 20) + std::string(1, '\0') + "fim";
    full.imp = "700";
    full.seq = std::numeric_limits<std::int64_t>::max();
    full.tipo = "N";
    full.vingrupo = "001";
    full.vincodigo = " ";
    full.automa = 0;
    full.empresa = -7;
    full.tipoFinal = "\xff\x80";
    EntryRow& extremes = rows[2];
    extremes.sequencia = std::numeric_limits<std::int64_t>::min();
    extremes.datae = db::Timestamp{db::Date{-693593}, 0};
    extremes.debit = std::numeric_limits<Money>::max();
    extremes.credi = std::numeric_limits<Money>::min();
    extremes.empresa = 0;
    rows[3].balco = std::string(4000, 'x');  // longer than any column
    rows[4].imp = "";
    return rows;
}

TEST(Journal, GivesBackEveryFieldAsItWentIn) {
    Journal journal;
    const std::vector<EntryRow> rows = sampleRows();
    for (const EntryRow& r : rows) journal.append(r);
    ASSERT_EQ(journal.size(), rows.size());
    EntryRow out;
    // Read out of order into one reused row: nothing of a previous line may stay behind.
    for (std::size_t i : {1, 0, 2, 4, 3, 1}) {
        journal.read(i, out);
        EXPECT_TRUE(sameRow(out, rows[i])) << "line " << i;
    }
}

TEST(Journal, LinesAcrossManyBlocksAndALineLargerThanABlock) {
    Journal journal;
    EntryRow r;
    r.discri = std::string(170, 'd');
    const int count = 20000;  // several blocks of 1 MiB
    for (int i = 0; i < count; ++i) {
        r.sequencia = i;
        r.balco = std::to_string(100000 + i % 997);
        journal.append(r);
        if (i == count / 2) {
            EntryRow huge;
            huge.discri = std::string(3 << 20, 'h');
            journal.append(huge);
        }
    }
    ASSERT_EQ(journal.size(), static_cast<std::size_t>(count + 1));
    std::size_t i = 0;
    int expected = 0;
    journal.forEach([&](const EntryRow& row) {
        if (i == static_cast<std::size_t>(count / 2 + 1)) {
            EXPECT_EQ(row.discri->size(), std::size_t{3} << 20);
            EXPECT_FALSE(row.sequencia);
        } else {
            EXPECT_EQ(row.sequencia, expected);
            EXPECT_EQ(row.balco, std::to_string(100000 + expected % 997));
            EXPECT_EQ(row.discri, r.discri);
            ++expected;
        }
        ++i;
    });
    journal.clear();
    EXPECT_EQ(journal.size(), 0u);
}

TEST(Journal, EntriesViewLeavesOutTheStoredClosingKindsOnlyWhenAsked) {
    Journal journal;
    for (int ie : {1, 34, 35, 36, 2}) {
        EntryRow r;
        r.ie = ie;
        journal.append(r);
    }
    std::vector<EntryRow> generated(1);
    generated[0].ie = 36;
    auto kinds = [&](bool without) {
        std::vector<std::int64_t> out;
        EntriesView{&journal, without, &generated}.forEach([&](const EntryRow& r) { out.push_back(*r.ie); });
        return out;
    };
    EXPECT_EQ(kinds(false), (std::vector<std::int64_t>{1, 34, 35, 36, 2, 36}));
    EXPECT_EQ(kinds(true), (std::vector<std::int64_t>{1, 35, 2, 36}));
}

}  // namespace
}  // namespace manad::calc
