#pragma once
// Errors turned into the suite's Portuguese messages. Pure: no window, no connection.

#include "data/errors/ErrorDescription.h"

#include <optional>
#include <string_view>

namespace manad::errors {

// The message an error shows, or nullopt when it shows none (an access violation outside
// a debugger). Server errors whose code has no message of their own, and dataset errors
// without text, fall back to the general messages, so a failed operation always tells the
// user something. Never throws except std::bad_alloc.
std::optional<UserMessage> translateError(const ErrorDescription& error,
                                          const MessageSettings& settings = {});

// The message of a database-server error chosen by its numeric code (message is the
// error's own text, appended by some codes); nullopt for a code without a message.
std::optional<UserMessage> TrataErroIB(long code, std::string_view message,
                                       const MessageSettings& settings = {});

}  // namespace manad::errors
