#pragma once
// Internal: db::Value to and from Firebird message buffers.

#include "data/api/DatabaseError.h"
#include "data/api/Value.h"
#include "data/firebird/SharedState.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace manad::fb::detail {

// Firebird counts days from 17 November 1858, the suite from 30 December 1899.
constexpr std::int32_t kFirebirdDayOfSuiteDayZero = 15018;

// A fault of the calling code (an unknown column, a value of another type): an error of kind Usage.
inline db::DatabaseError usage(std::string message) {
    return db::DatabaseError(db::DatabaseError::Kind::Usage, std::move(message));
}

// What a blob column or parameter needs to be read or written.
struct BlobContext {
    Status& status;
    Firebird::IAttachment* attachment;
    Firebird::ITransaction* transaction;
};

// Reads one column of an output message. Throws db::DatabaseError.
db::Value decodeColumn(const Column& column, const unsigned char* message, const BlobContext& blobs);

// The type a parameter is sent as for a value: the value's own type, so that the server
// does the conversion to the declared type (text to NUMERIC, scaled integers, ...).
Column shapeFor(const Column& declared, const db::Value& value);

// Writes one parameter into an input message laid out with the column's shape.
// Throws db::DatabaseError.
void encodeParam(const Column& shaped, const db::Value& value, unsigned char* message,
                 const BlobContext& blobs);

}  // namespace manad::fb::detail
