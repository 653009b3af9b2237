#pragma once
// The journal statement's rows held compactly: each line packed into one run of bytes (which
// fields are present, integers and amounts as variable-length numbers, the date as a day
// number, the texts with their lengths) in blocks of 1 MiB. A million lines take a fraction of
// what an object with a string per field takes, and growing never copies what is held.

#include "data/api/Database.h"
#include "data/calc/Accounts.h"
#include "data/calc/Rows.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace manad::calc {

class Journal {
public:
    // Appends one line. Never throws but std::bad_alloc.
    void append(const EntryRow& row);

    // Appends the current row of `rows`, the journal statement's columns at `columns` (in
    // EntryRow's field order). Throws std::invalid_argument for a value of an unexpected kind.
    void appendCurrent(const db::ResultSet& rows, const std::vector<std::size_t>& columns);

    std::size_t size() const { return m_lines.size(); }

    // Decodes line `index` (below size()) into `row`, reusing its strings' storage.
    void read(std::size_t index, EntryRow& row) const;

    // Calls f with every line in order; the row passed is reused from call to call.
    template <typename F>
    void forEach(F&& f) const {
        EntryRow row;
        for (std::size_t i = 0; i < m_lines.size(); ++i) {
            read(i, row);
            f(static_cast<const EntryRow&>(row));
        }
    }

    // Drops every line and gives the memory back.
    void clear();

private:
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t capacity = 0;
        std::size_t used = 0;
    };
    struct Where {
        std::uint32_t block;
        std::uint32_t offset;
    };
    void store();

    std::vector<Block> m_blocks;
    std::vector<Where> m_lines;
    std::string m_scratch;  // the line being packed
    EntryRow m_row;         // the line being read, before it is packed
};

// The entries dataset without a copy of the journal: the journal's lines (without the stored
// closing kinds 34 and 36 when asked), then the generated entries. Either part may be absent.
struct EntriesView {
    const Journal* journal = nullptr;
    bool withoutClosingKinds = false;
    const std::vector<EntryRow>* generated = nullptr;

    // Calls f with every row, in the dataset's order (a journal line's row is reused).
    template <typename F>
    void forEach(F&& f) const {
        if (journal)
            journal->forEach([&](const EntryRow& row) {
                if (!withoutClosingKinds || (row.ie != kEarlierClosingKind && row.ie != kOffsetKind)) f(row);
            });
        if (generated)
            for (const EntryRow& row : *generated) f(row);
    }
};

// Where the journal statement's columns are in `rows`, in EntryRow's field order.
std::vector<std::size_t> journalColumns(const db::ResultSet& rows);

// Decodes the current row of `rows` (its columns at `columns`, from journalColumns) into
// `row`, reusing its strings' storage. Throws CalcError for an amount past Money's range and
// std::invalid_argument for a value of an unexpected kind.
void readEntryRow(const db::ResultSet& rows, const std::vector<std::size_t>& columns, EntryRow& row);

// Reads every row of the journal statement. Throws db::DatabaseError, or std::invalid_argument
// when a column holds a value of an unexpected kind.
Journal readJournal(db::ResultSet& rows);

}  // namespace manad::calc
