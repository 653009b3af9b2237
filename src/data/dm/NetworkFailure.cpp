#include "data/dm/NetworkFailure.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace manad::dm {

namespace {

// isc_network_error, isc_net_connect_err, isc_net_read_err, isc_net_write_err,
// isc_lost_db_connection, isc_bad_db_handle, isc_conn_lost, isc_att_shutdown.
constexpr std::array<long, 8> kNetworkCodes = {335544721, 335544722, 335544726, 335544727,
                                               335544741, 335544324, 335544648, 335544856};

bool containsIgnoringCase(std::string_view text, std::string_view word) {
    const auto it = std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return it != text.end();
}

}  // namespace

bool isNetworkFailure(const db::DatabaseError& error) noexcept {
    if (error.kind() != db::DatabaseError::Kind::Server) return false;
    if (std::find(kNetworkCodes.begin(), kNetworkCodes.end(), error.iscCode()) != kNetworkCodes.end())
        return true;
    // The first code of a status vector is sometimes a generic one with the network
    // failure further down; the client's wording still names it.
    return containsIgnoringCase(error.what(), "unable to complete network request") ||
           containsIgnoringCase(error.what(), "connection lost to database") ||
           containsIgnoringCase(error.what(), "connection shutdown");
}

}  // namespace manad::dm
