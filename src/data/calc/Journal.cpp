/*
 * Stores journal lines in packed form and reads them back. Packer encodes an EntryRow's 18 fields
 * into m_scratch: a presence bitmask followed by variable-length integers and length-prefixed
 * texts. Journal::store copies those bytes into 1 MiB blocks and records each line's block and
 * offset. Unpacker decodes one line at such a position. append and read must visit the fields in
 * the same order, because the bitmask records a field only by its position in that order.
 * readEntryRow turns a result-set row into an EntryRow and reports amounts out of range with the
 * line named.
 */
#include "data/calc/Journal.h"

#include "data/calc/CalcDate.h"
#include "data/calc/CalcError.h"

#include <cstring>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <variant>

namespace manad::calc {

namespace {

constexpr std::size_t kBlockSize = std::size_t{1} << 20;
constexpr int kFieldCount = 18;
// 24 bits cover the 18 fields, so one bit per field always fits.
constexpr std::size_t kMaskBytes = 3;  // one bit per field present

// Appends the fields of one line to a byte string, in EntryRow's order, NULLs left out.
class Packer {
public:
    // The mask bytes are zeroed placeholders here; ~Packer fills them in once every field has set
    // its bit.
    explicit Packer(std::string& out) : m_out(out) { m_out.assign(kMaskBytes, '\0'); }
    ~Packer() {
        for (std::size_t i = 0; i < kMaskBytes; ++i) m_out[i] = static_cast<char>((m_mask >> (8 * i)) & 0xFF);
    }
    Packer(const Packer&) = delete;
    Packer& operator=(const Packer&) = delete;

    void integer(const std::optional<std::int64_t>& v) {
        // A NULL field still uses up its bit position; it just writes no bytes.
        if (present(v.has_value())) signedNumber(*v);
    }
    void timestamp(const std::optional<db::Timestamp>& v) {
        if (!present(v.has_value())) return;
        signedNumber(v->date.days);
        // A timestamp is stored as two numbers: the signed day count, then the fractions.
        unsignedNumber(v->fractions);
    }
    void text(const std::string* v) {
        if (!present(v != nullptr)) return;
        // The length prefix is what lets Unpacker find where the text ends and the next field
        // begins.
        unsignedNumber(v->size());
        m_out.append(*v);
    }
    void text(const std::optional<std::string>& v) { text(v ? &*v : nullptr); }

private:
    bool present(bool isPresent) {
        // Bit m_field is the field's position in call order, so the first call sets bit 0.
        if (isPresent) m_mask |= std::uint32_t{1} << m_field;
        ++m_field;
        return isPresent;
    }
    void unsignedNumber(std::uint64_t v) {
        // Each byte holds seven bits, lowest first, with the high bit meaning "more follows"; for
        // example, 300 is written as 0xAC 0x02, and anything below 128 takes one byte.
        while (v >= 0x80) {
            m_out.push_back(static_cast<char>((v & 0x7F) | 0x80));
            v >>= 7;
        }
        m_out.push_back(static_cast<char>(v));
    }
    // Small negative numbers stay short too (zigzag).
    void signedNumber(std::int64_t v) {
        // Zigzag encoding interleaves signs: 0 becomes 0, -1 becomes 1, 1 becomes 2 and -2 becomes
        // 3.
        unsignedNumber((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
    }

    std::string& m_out;
    std::uint32_t m_mask = 0;
    int m_field = 0;
};

// Reads back what Packer wrote.
class Unpacker {
public:
    explicit Unpacker(const char* in) : m_in(reinterpret_cast<const unsigned char*>(in)) {
        // The mask is read little-endian, the same byte order the Packer destructor wrote it in.
        for (std::size_t i = 0; i < kMaskBytes; ++i) m_mask |= std::uint32_t{m_in[i]} << (8 * i);
        m_in += kMaskBytes;
    }
    void integer(std::optional<std::int64_t>& v) {
        if (present()) {
            v = signedNumber();
        } else {
            v.reset();
        }
    }
    void timestamp(std::optional<db::Timestamp>& v) {
        if (!present()) {
            v.reset();
            return;
        }
        db::Timestamp t;
        t.date.days = static_cast<std::int32_t>(signedNumber());
        t.fractions = static_cast<std::uint32_t>(unsignedNumber());
        v = t;
    }
    void text(std::optional<std::string>& v) {
        if (!present()) {
            v.reset();
            return;
        }
        const std::size_t n = unsignedNumber();
        // Reusing an engaged optional keeps its string's capacity between lines.
        if (!v) v.emplace();
        v->assign(reinterpret_cast<const char*>(m_in), n);
        m_in += n;
    }

private:
    bool present() { return (m_mask >> m_field++) & 1U; }
    std::uint64_t unsignedNumber() {
        std::uint64_t v = 0;
        for (int shift = 0;; shift += 7) {
            const unsigned char b = *m_in++;
            v |= std::uint64_t{b & 0x7FU} << shift;
            if (b < 0x80) return v;
        }
    }
    std::int64_t signedNumber() {
        const std::uint64_t u = unsignedNumber();
        // This undoes the zigzag: u = 3 gives (3 >> 1) ^ -1 = -2.
        return static_cast<std::int64_t>(u >> 1) ^ -static_cast<std::int64_t>(u & 1);
    }

    const unsigned char* m_in;
    std::uint32_t m_mask = 0;
    int m_field = 0;
};

}  // namespace

void Journal::append(const EntryRow& r) {
    {
        // The block scope ends before store() so that ~Packer has already written the mask into
        // m_scratch.
        Packer p(m_scratch);
        p.integer(r.sequencia);
        p.text(r.balco);
        p.text(r.titco);
        p.timestamp(r.datae);
        p.integer(r.histo);
        p.integer(r.debit);
        p.integer(r.credi);
        p.integer(r.saldo);
        p.integer(r.ie);
        p.text(r.discri);
        p.text(r.imp);
        p.integer(r.seq);
        p.text(r.tipo);
        p.text(r.vingrupo);
        p.text(r.vincodigo);
        p.integer(r.automa);
        p.integer(r.empresa);
        p.text(r.tipoFinal);
    }
    store();
}

namespace {

// Names the line by what the user finds it with in the journal: its sequence, account and date.
std::string lineBeyondLimit(const db::ResultSet& rows, const std::vector<std::size_t>& at, const char* what) {
    // Reading the identifying columns can itself throw; in that case a generic description of the
    // line is used instead.
    std::string where;
    try {
        const auto sequencia = integerOf(rows.value(at[0]));
        const auto balco = textOf(rows.value(at[1]));
        const auto datae = timestampOf(rows.value(at[3]));
        where = " do lançamento " + (sequencia ? std::to_string(*sequencia) : std::string("sem sequência")) +
                " do diário (conta " + balco.value_or("sem conta") +
                (datae ? ", " + formatDayMonthYear(datae->date) : std::string()) + ")";
    } catch (const std::exception&) {
        where = " de um lançamento do diário";
    }
    return std::string(what) + where + " passa do maior valor que o cálculo de saldos comporta (" +
           moneyLimitText() + ", positivo ou negativo). Corrija o lançamento e calcule novamente.";
}

}  // namespace

void Journal::appendCurrent(const db::ResultSet& rows, const std::vector<std::size_t>& at) {
    // m_row is a member, so its strings keep their capacity from row to row.
    readEntryRow(rows, at, m_row);
    append(m_row);
}

void Journal::store() {
    const std::size_t n = m_scratch.size();
    // When the current block cannot hold the line, a new block is started; the unused tail of the
    // old one is left empty.
    if (m_blocks.empty() || m_blocks.back().capacity - m_blocks.back().used < n) {
        // A line longer than a block (texts longer than the suite's columns) gets one of its own.
        const std::size_t capacity = n > kBlockSize ? n : kBlockSize;
        m_blocks.push_back(Block{std::make_unique<char[]>(capacity), capacity, 0});
    }
    Block& b = m_blocks.back();
    std::memcpy(b.bytes.get() + b.used, m_scratch.data(), n);
    m_lines.push_back(
        Where{static_cast<std::uint32_t>(m_blocks.size() - 1), static_cast<std::uint32_t>(b.used)});
    b.used += n;
}

void Journal::read(std::size_t index, EntryRow& r) const {
    const Where w = m_lines[index];
    Unpacker u(m_blocks[w.block].bytes.get() + w.offset);
    u.integer(r.sequencia);
    u.text(r.balco);
    u.text(r.titco);
    u.timestamp(r.datae);
    u.integer(r.histo);
    u.integer(r.debit);
    u.integer(r.credi);
    u.integer(r.saldo);
    u.integer(r.ie);
    u.text(r.discri);
    u.text(r.imp);
    u.integer(r.seq);
    u.text(r.tipo);
    u.text(r.vingrupo);
    u.text(r.vincodigo);
    u.integer(r.automa);
    u.integer(r.empresa);
    u.text(r.tipoFinal);
}

void Journal::clear() {
    // Swapping with empty containers releases their capacity, which clear() alone would keep.
    std::vector<Block>().swap(m_blocks);
    std::vector<Where>().swap(m_lines);
    std::string().swap(m_scratch);
    m_row = EntryRow();
}

std::vector<std::size_t> journalColumns(const db::ResultSet& rows) {
    static const char* const names[kFieldCount] = {
        "SEQUENCIA", "BALCO", "TITCO", "DATAE", "HISTO",    "DEBIT",     "CREDI",  "SALDO",   "IE",
        "DISCRI",    "IMP",   "SEQ",   "TIPO",  "VINGRUPO", "VINCODIGO", "AUTOMA", "EMPRESA", "TIPO_FINAL"};
    std::vector<std::size_t> at;
    for (const char* name : names) at.push_back(rows.columnIndex(name));
    return at;
}

void readEntryRow(const db::ResultSet& rows, const std::vector<std::size_t>& at, EntryRow& r) {
    // Every index below is a fixed position in the EntryRow order, so a shorter vector would read
    // past its end.
    if (at.size() != kFieldCount) throw std::invalid_argument("colunas do diário incompletas");
    auto v = [&](int c) -> const db::Value& { return rows.value(at[static_cast<std::size_t>(c)]); };
    // Into the row's own strings: a million lines reuse one row's storage.
    auto text = [&](int c, std::optional<std::string>& out) {
        std::visit(
            [&](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                // A NULL resets the field, so no value is carried over from the previous row.
                if constexpr (std::is_same_v<T, db::Null>) {
                    out.reset();
                } else if constexpr (std::is_same_v<T, db::Text>) {
                    if (!out) out.emplace();
                    out->assign(x.bytes);
                } else if constexpr (std::is_same_v<T, std::int64_t>) {
                    // An integer column bound to a text field is kept as its decimal text.
                    out = std::to_string(x);
                } else {
                    throw std::invalid_argument("coluna de texto com valor de outro tipo");
                }
            },
            v(c).storage());
    };
    auto money = [&](int c, const char* what) {
        try {
            return toMoney(v(c));
        } catch (const MoneyOverflow&) {
            throw CalcError(lineBeyondLimit(rows, at, what));
        }
    };
    r.sequencia = integerOf(v(0));
    text(1, r.balco);
    text(2, r.titco);
    r.datae = timestampOf(v(3));
    r.histo = integerOf(v(4));
    r.debit = money(5, "O débito");
    r.credi = money(6, "O crédito");
    r.saldo = money(7, "O saldo");
    r.ie = integerOf(v(8));
    text(9, r.discri);
    text(10, r.imp);
    r.seq = integerOf(v(11));
    text(12, r.tipo);
    text(13, r.vingrupo);
    text(14, r.vincodigo);
    r.automa = integerOf(v(15));
    r.empresa = integerOf(v(16));
    text(17, r.tipoFinal);
}

Journal readJournal(db::ResultSet& rows) {
    const std::vector<std::size_t> at = journalColumns(rows);
    Journal journal;
    while (rows.next()) journal.appendCurrent(rows, at);
    return journal;
}

}  // namespace manad::calc
