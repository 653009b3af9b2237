#pragma once
// Which database errors mean the attachment itself is gone (server down, link broken).

#include "data/api/DatabaseError.h"

namespace manad::dm {

// True when the error says the connection to the server is lost or cannot be made:
// a network failure code (335544721, 335544722, 335544726, 335544727, 335544741,
// 335544324, 335544648, 335544856) or the client's "Unable to complete network request" wording.
// Never throws.
bool isNetworkFailure(const db::DatabaseError& error) noexcept;

}  // namespace manad::dm
