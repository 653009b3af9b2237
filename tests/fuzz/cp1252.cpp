// The Windows-1252 and UTF-8 converters on any bytes: round trips and the three policies.
#include "FuzzInput.h"

#include "common/Cp1252.h"

#include <stdexcept>
#include <string>

using manad::common::Cp1252Policy;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // Every Windows-1252 text survives the trip through UTF-8, byte for byte.
    const std::string utf8 = manad::common::cp1252ToUtf8(bytes);
    FUZZ_CHECK(manad::common::utf8ToCp1252(utf8, Cp1252Policy::Lenient) == bytes);
    FUZZ_CHECK(manad::common::utf8ToCp1252(utf8, Cp1252Policy::Replace) == bytes);
    FUZZ_CHECK(utf8.size() >= bytes.size() && utf8.size() <= 3 * bytes.size());

    // The same bytes read as UTF-8: never more bytes out than in, and Strict either agrees
    // with Replace or refuses.
    const std::string lenient = manad::common::utf8ToCp1252(bytes, Cp1252Policy::Lenient);
    const std::string replaced = manad::common::utf8ToCp1252(bytes, Cp1252Policy::Replace);
    FUZZ_CHECK(lenient.size() <= bytes.size() && replaced.size() <= bytes.size());
    try {
        FUZZ_CHECK(manad::common::utf8ToCp1252(bytes, Cp1252Policy::Strict) == replaced);
    } catch (const std::invalid_argument&) {
    }
    for (const char c : bytes) {
        std::string one;
        manad::common::appendCp1252AsUtf8(one, c);
        FUZZ_CHECK(!one.empty() && manad::common::cp1252CodePoint(c) != 0xFFFD);
    }
    return 0;
}
