/*
 * Converts db::Value to and from the raw bytes of Firebird message buffers. decodeColumn reads one
 * column at the offsets its Column gives, checking the null indicator first. For parameters,
 * shapeFor picks the type each value is sent as, and encodeParam writes the value into a buffer
 * laid out with that shape, so the two must be called with the same shape. Text blobs go through
 * readBlob and writeBlob, which use the BlobContext's status, attachment and transaction and move
 * the bytes in 32768-byte segments. Dates shift by kFirebirdDayOfSuiteDayZero in opposite
 * directions, so a round trip keeps the day.
 */
#include "data/firebird/ValueCodec.h"

#include "data/api/DatabaseError.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

namespace manad::fb::detail {

namespace {

// Copies the bytes instead of casting the pointer, so an offset that is not aligned for T is read
// without undefined behaviour; store below does the same for writes.
template <typename T>
T load(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void store(unsigned char* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

// Appends segments until the blob reports no more data. RESULT_SEGMENT means the chunk filled
// before the segment ended, and the rest comes on the next call, so it counts as data just like
// RESULT_OK.
std::string readBlob(ISC_QUAD id, const BlobContext& ctx) {
    Handle<Firebird::IBlob> blob(
        ctx.attachment->openBlob(ctx.status.get(), ctx.transaction, &id, 0, nullptr));
    ctx.status.check();
    std::string bytes;
    unsigned char chunk[32768];
    for (;;) {
        unsigned got = 0;
        const int rc = blob->getSegment(ctx.status.get(), sizeof chunk, chunk, &got);
        if (rc == Firebird::IStatus::RESULT_NO_DATA) break;
        if (rc != Firebird::IStatus::RESULT_OK && rc != Firebird::IStatus::RESULT_SEGMENT) {
            // The text is taken before check(), because check() resets the status; when the status
            // holds no error, this text goes into the Usage error thrown next.
            std::string why = ctx.status.message();
            ctx.status.check();
            throw usage(why);
        }
        bytes.append(reinterpret_cast<const char*>(chunk), got);
    }
    blob->close(ctx.status.get());
    if (!ctx.status.failed()) blob.forget();  // a successful close releases the object
    ctx.status.check();
    return bytes;
}

// createBlob fills in the id that the caller stores in the parameter. Pieces are at most 32768
// bytes, so 70000 bytes go as 32768, 32768 and 4464, and an empty string writes no segment at all.
ISC_QUAD writeBlob(const std::string& bytes, const BlobContext& ctx) {
    ISC_QUAD id{};
    Handle<Firebird::IBlob> blob(
        ctx.attachment->createBlob(ctx.status.get(), ctx.transaction, &id, 0, nullptr));
    ctx.status.check();
    std::size_t done = 0;
    while (done < bytes.size()) {
        const unsigned piece = static_cast<unsigned>(std::min<std::size_t>(bytes.size() - done, 32768));
        blob->putSegment(ctx.status.get(), piece, bytes.data() + done);
        ctx.status.check();
        done += piece;
    }
    blob->close(ctx.status.get());
    if (!ctx.status.failed()) blob.forget();  // a successful close releases the object
    ctx.status.check();
    return id;
}

db::Value scaled(std::int64_t units, const Column& column) {
    // Integer types carry sub-type 1 (NUMERIC) or 2 (DECIMAL) when declared exact, even
    // with scale 0; plain SMALLINT/INTEGER/BIGINT and counts read as whole numbers.
    if (column.scale == 0 && column.subType == 0) return db::Value(units);
    // With a scale of -2 and units 12345, this gives Decimal{12345, 2}, that is 123.45.
    return db::Value(db::Decimal{units, -column.scale});
}

bool isTextType(unsigned type) {
    return type == SQL_TEXT || type == SQL_VARYING;
}

}  // namespace

// The indicator is a short at nullOffset, and any non-zero value means NULL; the data bytes are
// not read then.
db::Value decodeColumn(const Column& column, const unsigned char* message, const BlobContext& blobs) {
    if (load<short>(message + column.nullOffset) != 0) return db::Value(db::Null{});
    const unsigned char* p = message + column.offset;
    switch (column.type) {
        case SQL_TEXT:
            // A CHAR copies its whole declared length, including the server's padding.
            return db::Value(db::Text{std::string(reinterpret_cast<const char*>(p), column.length)});
        case SQL_VARYING: {
            // A VARCHAR holds a 2-byte byte count followed by that many bytes.
            const auto size = load<std::uint16_t>(p);
            return db::Value(db::Text{std::string(reinterpret_cast<const char*>(p + 2), size)});
        }
        case SQL_SHORT:
            return scaled(load<std::int16_t>(p), column);
        case SQL_LONG:
            return scaled(load<std::int32_t>(p), column);
        case SQL_INT64:
            return scaled(load<std::int64_t>(p), column);
        case SQL_FLOAT:
            return db::Value(static_cast<double>(load<float>(p)));
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return db::Value(load<double>(p));
        case SQL_TYPE_DATE:
            // Firebird day 15018 becomes suite day 0, the reverse of the shift in encodeParam.
            return db::Value(db::Date{load<ISC_DATE>(p) - kFirebirdDayOfSuiteDayZero});
        case SQL_TYPE_TIME:
            // A time of day alone sits on day 0, as a time-only date-time does in the suite.
            return db::Value(db::Timestamp{db::Date{0}, load<ISC_TIME>(p)});
        case SQL_TIMESTAMP: {
            const auto ts = load<ISC_TIMESTAMP>(p);
            return db::Value(
                db::Timestamp{db::Date{ts.timestamp_date - kFirebirdDayOfSuiteDayZero}, ts.timestamp_time});
        }
        case SQL_BLOB:
            // Every blob comes back as Text, whatever its sub-type.
            return db::Value(db::Text{readBlob(load<ISC_QUAD>(p), blobs)});
        case SQL_BOOLEAN:
            // A boolean comes back as the integer 0 or 1. This is the same int64 form that
            // shapeFor turns back into a boolean for a BOOLEAN parameter.
            return db::Value(static_cast<std::int64_t>(load<FB_BOOLEAN>(p) ? 1 : 0));
        case SQL_NULL:
            return db::Value(db::Null{});
        default:
            // Any other type throws a Usage error instead of returning a value.
            throw usage(fmt::format("Coluna \"{}\" de tipo {} não suportado.", column.name, column.type));
    }
}

// Starts from the declared column with scale and sub-type cleared, so that only the fields each
// case sets differ from the declaration.
Column shapeFor(const Column& declared, const db::Value& value) {
    Column shape = declared;
    shape.scale = 0;
    shape.subType = 0;
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, db::Null>) {
                // NULL keeps the declared shape untouched, scale and sub-type included, since only
                // the indicator is written.
                shape = declared;
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                // An integer for a BOOLEAN parameter is sent as a boolean; any other integer is
                // sent as BIGINT.
                if (declared.type == SQL_BOOLEAN) {
                    shape.type = SQL_BOOLEAN;
                    shape.length = 1;
                } else {
                    shape.type = SQL_INT64;
                    shape.length = 8;
                }
            } else if constexpr (std::is_same_v<T, db::Decimal>) {
                shape.type = SQL_INT64;
                shape.length = 8;
                // Decimal{12345, 2} is sent as INT64 units 12345 with scale -2, and the server
                // rescales it to the declared type.
                shape.scale = -v.scale;
            } else if constexpr (std::is_same_v<T, double>) {
                shape.type = SQL_DOUBLE;
                shape.length = 8;
            } else if constexpr (std::is_same_v<T, db::Text>) {
                if (declared.type == SQL_BLOB) {
                    // Text for a blob keeps the declared blob shape, and encodeParam writes a new
                    // blob for it.
                    shape = declared;
                } else {
                    // A stable length keeps the coerced layout cached across a batch of rows.
                    const unsigned declaredLength = isTextType(declared.type) ? declared.length : 0;
                    unsigned length =
                        std::max<unsigned>(declaredLength, static_cast<unsigned>(v.bytes.size()));
                    length = std::max(length, 1u);
                    // For a non-text column the length is rounded up to a multiple of 64: 1 to 64
                    // bytes give 64 and 70 bytes give 128. The length is never below 1, even for
                    // an empty string.
                    if (!isTextType(declared.type)) length = (length + 63) / 64 * 64;
                    shape.type = SQL_VARYING;
                    shape.length = length;
                    // The declared character set is kept only for text columns; any other column
                    // sends the text with character set 0.
                    shape.charSet = isTextType(declared.type) ? declared.charSet : 0;
                }
            } else if constexpr (std::is_same_v<T, db::Date>) {
                shape.type = SQL_TYPE_DATE;
                shape.length = sizeof(ISC_DATE);
            } else if constexpr (std::is_same_v<T, db::Timestamp>) {
                shape.type = SQL_TIMESTAMP;
                shape.length = sizeof(ISC_TIMESTAMP);
            }
        },
        value.storage());
    return shape;
}

void encodeParam(const Column& shaped, const db::Value& value, unsigned char* message,
                 const BlobContext& blobs) {
    unsigned char* p = message + shaped.offset;
    // NULL writes only the indicator -1 and leaves the data bytes as they were.
    if (value.isNull()) {
        store<short>(message + shaped.nullOffset, -1);
        return;
    }
    store<short>(message + shaped.nullOffset, 0);
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int64_t>) {
                if (shaped.type == SQL_BOOLEAN)
                    store<FB_BOOLEAN>(p, v ? FB_TRUE : FB_FALSE);
                else
                    store<std::int64_t>(p, v);
            } else if constexpr (std::is_same_v<T, db::Decimal>) {
                store<std::int64_t>(p, v.units);
            } else if constexpr (std::is_same_v<T, double>) {
                store<double>(p, v);
            } else if constexpr (std::is_same_v<T, db::Text>) {
                if (shaped.type == SQL_BLOB) {
                    store<ISC_QUAD>(p, writeBlob(v.bytes, blobs));
                } else {
                    // The 2-byte count limits text to 0xFFFF bytes, and the shape limits it to
                    // shaped.length; text past either limit throws before anything is written.
                    if (v.bytes.size() > shaped.length || v.bytes.size() > 0xFFFF)
                        throw usage(fmt::format("Texto longo demais para o parâmetro {}.", shaped.name));
                    store<std::uint16_t>(p, static_cast<std::uint16_t>(v.bytes.size()));
                    std::memcpy(p + 2, v.bytes.data(), v.bytes.size());
                }
            } else if constexpr (std::is_same_v<T, db::Date>) {
                // Suite day 0 is stored as Firebird day 15018.
                store<ISC_DATE>(p, v.days + kFirebirdDayOfSuiteDayZero);
            } else if constexpr (std::is_same_v<T, db::Timestamp>) {
                ISC_TIMESTAMP ts{v.date.days + kFirebirdDayOfSuiteDayZero, v.fractions};
                store<ISC_TIMESTAMP>(p, ts);
            }
        },
        value.storage());
}

}  // namespace manad::fb::detail
