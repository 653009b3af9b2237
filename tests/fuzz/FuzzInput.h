#pragma once
// What every fuzz target shares: the bytes libFuzzer hands over, read as a few numbers and
// texts, and a check that stops the run loudly when a property of the code does not hold.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace manad::fuzz {

// Reads an input front to back; past its end every number reads 0 and every text "".
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : m_rest(reinterpret_cast<const char*>(data), size) {}

    std::uint8_t byte() {
        if (m_rest.empty()) return 0;
        const auto b = static_cast<std::uint8_t>(m_rest.front());
        m_rest.remove_prefix(1);
        return b;
    }

    std::int64_t int64() {
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v = (v << 8) | byte();
        return static_cast<std::int64_t>(v);
    }

    // Text up to the next NUL byte (which is consumed), or the rest of the input.
    std::string text() {
        const std::size_t end = m_rest.find('\0');
        std::string t(m_rest.substr(0, end));
        m_rest.remove_prefix(end == std::string_view::npos ? m_rest.size() : end + 1);
        return t;
    }

    std::string rest() {
        std::string t(m_rest);
        m_rest = {};
        return t;
    }

private:
    std::string_view m_rest;
};

// Stops the process with a message naming the property that failed, so libFuzzer saves the
// input and the replay test fails.
[[noreturn]] inline void failed(const char* property, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property does not hold: %s\n", file, line, property);
    std::abort();
}

}  // namespace manad::fuzz

#define FUZZ_CHECK(condition) ((condition) ? (void)0 : ::manad::fuzz::failed(#condition, __FILE__, __LINE__))
