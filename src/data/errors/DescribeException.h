#pragma once
// Our own layers' exceptions mapped onto the kinds the error translation knows.

#include "data/errors/ErrorDescription.h"

#include <exception>

namespace manad::errors {

// Describes an exception: manad::db::DatabaseError by its kind (server errors keep their
// ISC code, and Firebird's "-" line prefixes are dropped so its wording reaches the same
// messages), ConversionError as a conversion error, ValidationError as a dataset error
// (its own text is shown), anything else (file errors, folder creation, ...) as Other.
// Messages that are not valid UTF-8 are read as Windows-1252. Never throws but bad_alloc.
ErrorDescription describeException(const std::exception& error);

// As above for any exception; one that is no std::exception is Other with a generic text.
ErrorDescription describeException(const std::exception_ptr& error);

}  // namespace manad::errors
