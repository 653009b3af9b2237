// The error translation on any message of any kind and code: the pieces it cuts out of a
// server's or a library's message never read past the message.
#include "FuzzInput.h"
#include "common/Text.h"

#include "data/errors/MessageCutting.h"
#include "data/errors/TranslateError.h"

#include <string>

namespace errors = manad::errors;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    manad::fuzz::FuzzInput in(data, size);
    const auto kind = static_cast<errors::ErrorKind>(in.byte() % 6);
    // Codes near the ones the translation knows (3352xxxxx) as often as any other.
    const std::int64_t raw = in.int64();
    const long code =
        (raw & 1) ? 335544000L + static_cast<long>((raw >> 1) % 2000) : static_cast<long>(raw >> 1);
    const std::int64_t index = in.int64() % 1000;
    const std::int64_t count = in.int64() % 1000;
    const std::string message = in.rest();

    errors::translateError({kind, code, message, (raw & 2) != 0});
    errors::TrataErroIB(code, message);

    const std::string piece = errors::detail::copy(message, index, count);
    FUZZ_CHECK(piece.size() <= message.size());
    FUZZ_CHECK(count <= 0 || piece.size() <= static_cast<std::size_t>(count));
    FUZZ_CHECK(message.find(piece) != std::string::npos);
    const std::string until = errors::detail::copyUntil(message, index, ';');
    FUZZ_CHECK(until.find(';') == std::string::npos && message.find(until) != std::string::npos);
    const std::size_t at = errors::detail::pos(piece, message);
    FUZZ_CHECK(at <= message.size() + 1);
    FUZZ_CHECK(manad::common::inCapitals(message).size() == message.size());
    FUZZ_CHECK(manad::common::trimmed(message).size() <= message.size());
    return 0;
}
