#pragma once
// SHA-256 (FIPS 180-4) and MD5 (RFC 1321) over bytes that arrive in pieces of any size, so that
// a file is hashed in the same pass that reads it. Our own, so that the command needs no
// cryptographic library on any platform it is built for. Neither is used for security: they
// name a file's exact bytes, as the tax authority's receipt does.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace manad::common {

// Lower-case hexadecimal of bytes ("9e107d9d…").
std::string hexDigest(const unsigned char* bytes, std::size_t size);

class Sha256 {
public:
    // Best: the processor's SHA extensions where it has them. Portable: the plain rounds
    // always (for the tests, which must check both on any machine).
    enum class Rounds { Best, Portable };

    explicit Sha256(Rounds rounds = Rounds::Best);
    // Whether this processor has the SHA extensions that Rounds::Best uses.
    static bool processorExtensions();
    // Adds bytes after those already added. Never throws.
    void update(std::string_view bytes);
    // The digest of every byte added; the object is spent afterwards (reset() to reuse it).
    std::array<unsigned char, 32> finish();
    void reset();
    // finish() as 64 hexadecimal digits.
    std::string hex();

private:
    void compress(const unsigned char* blocks, std::size_t count);

    std::array<std::uint32_t, 8> m_state{};
    std::array<unsigned char, 64> m_buffer{};
    std::size_t m_buffered = 0;
    std::uint64_t m_length = 0;  // bytes
    bool m_extensions = false;
};

class Md5 {
public:
    Md5();
    void update(std::string_view bytes);
    std::array<unsigned char, 16> finish();
    void reset();
    // finish() as 32 hexadecimal digits.
    std::string hex();

private:
    void compress(const unsigned char* blocks, std::size_t count);

    std::array<std::uint32_t, 4> m_state{};
    std::array<unsigned char, 64> m_buffer{};
    std::size_t m_buffered = 0;
    std::uint64_t m_length = 0;
};

}  // namespace manad::common
