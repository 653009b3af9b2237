#include "common/Digest.h"

#include <algorithm>
#include <cstring>

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define MANAD_SHA_EXTENSIONS 1
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace manad::common {
namespace {

constexpr std::uint32_t rotr(std::uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

constexpr std::uint32_t rotl(std::uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

std::uint32_t loadBig(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::uint32_t loadLittle(const unsigned char* p) {
    return std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
}

constexpr std::array<std::uint32_t, 64> kSha256Rounds = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr std::array<std::uint32_t, 8> kSha256Initial = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                         0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// Per round: the additive constant (floor(2^32 |sin(i + 1)|)) and the left rotation.
constexpr std::array<std::uint32_t, 64> kMd5Rounds = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};
constexpr std::array<int, 16> kMd5Shifts = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

constexpr std::array<std::uint32_t, 4> kMd5Initial = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};

// Both digests pad the same way: 0x80, zeros up to 56 bytes of the last block, the length in
// bits in 8 bytes (big-endian for SHA-256, little-endian for MD5).
template <typename Compress>
void pad(std::array<unsigned char, 64>& buffer, std::size_t buffered, std::uint64_t length, bool bigEndian,
         Compress compress) {
    buffer[buffered++] = 0x80;
    if (buffered > 56) {
        std::memset(buffer.data() + buffered, 0, 64 - buffered);
        compress(buffer.data());
        buffered = 0;
    }
    std::memset(buffer.data() + buffered, 0, 56 - buffered);
    const std::uint64_t bits = length * 8;
    for (int i = 0; i < 8; ++i) {
        const int shift = bigEndian ? 56 - 8 * i : 8 * i;
        buffer[56 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(bits >> shift);
    }
    compress(buffer.data());
}

// Feeds whole blocks straight from the input and keeps the rest for the next call.
template <typename Compress>
void absorb(std::array<unsigned char, 64>& buffer, std::size_t& buffered, std::string_view bytes,
            Compress compress) {
    auto p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
    if (buffered) {
        const std::size_t take = std::min(n, 64 - buffered);
        std::memcpy(buffer.data() + buffered, p, take);
        buffered += take;
        p += take;
        n -= take;
        if (buffered < 64) return;
        compress(buffer.data(), 1);
        buffered = 0;
    }
    if (n >= 64) {
        compress(p, n / 64);
        p += n / 64 * 64;
        n %= 64;
    }
    if (n) std::memcpy(buffer.data(), p, n);
    buffered = n;
}

#ifdef MANAD_SHA_EXTENSIONS
// The processor's SHA extensions hash about five times faster than the portable rounds: the
// validator hashes every byte it reads, and without them the digests would cost as much as
// the checks themselves. Chosen at run time, so one build runs on every x86 machine.
bool shaExtensions() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
    const bool ssse3 = (c & (1u << 9)) != 0, sse41 = (c & (1u << 19)) != 0;
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
    return ssse3 && sse41 && (b & (1u << 29)) != 0;
}

// state as A..H. The instructions keep it as the halves ABEF and CDGH; the message schedule
// runs four words at a time, each vector computed one step before it is needed.
__attribute__((target("sha,sse4.1,ssse3"))) void compressWithShaExtensions(
    std::array<std::uint32_t, 8>& state, const unsigned char* blocks, std::size_t count) {
    const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    __m128i cdab = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[0])), 0xB1);
    __m128i efgh = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[4])), 0x1B);
    __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);
    for (; count; --count, blocks += 64) {
        const __m128i abefBefore = abef, cdghBefore = cdgh;
        __m128i w[4];
        for (int k = 0; k < 16; ++k) {
            if (k < 4) {
                w[k] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16 * k)),
                                        byteSwap);
            }
            __m128i msg = _mm_add_epi32(
                w[k % 4],
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(&kSha256Rounds[std::size_t(4 * k)])));
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, msg);
            if (k >= 3 && k <= 14) {
                // w[k+1] from its first half (msg1 of w[k-3], w[k-2], kept in its slot) and w[k-1], w[k].
                const __m128i middle = _mm_alignr_epi8(w[k % 4], w[(k + 3) % 4], 4);
                w[(k + 1) % 4] = _mm_sha256msg2_epu32(_mm_add_epi32(w[(k + 1) % 4], middle), w[k % 4]);
            }
            msg = _mm_shuffle_epi32(msg, 0x0E);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, msg);
            if (k >= 1 && k <= 12) w[(k + 3) % 4] = _mm_sha256msg1_epu32(w[(k + 3) % 4], w[k % 4]);
        }
        abef = _mm_add_epi32(abef, abefBefore);
        cdgh = _mm_add_epi32(cdgh, cdghBefore);
    }
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[0]), _mm_blend_epi16(feba, dchg, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[4]), _mm_alignr_epi8(dchg, feba, 8));
}

const bool kShaExtensions = shaExtensions();
#endif

}  // namespace

std::string hexDigest(const unsigned char* bytes, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(size * 2, '0');
    for (std::size_t i = 0; i < size; ++i) {
        out[2 * i] = kDigits[bytes[i] >> 4];
        out[2 * i + 1] = kDigits[bytes[i] & 15];
    }
    return out;
}

Sha256::Sha256(Rounds rounds) : m_extensions(rounds == Rounds::Best && processorExtensions()) {
    reset();
}

bool Sha256::processorExtensions() {
#ifdef MANAD_SHA_EXTENSIONS
    return kShaExtensions;
#else
    return false;
#endif
}

void Sha256::reset() {
    m_state = kSha256Initial;
    m_buffered = 0;
    m_length = 0;
}

void Sha256::compress(const unsigned char* blocks, std::size_t count) {
#ifdef MANAD_SHA_EXTENSIONS
    if (m_extensions) {
        compressWithShaExtensions(m_state, blocks, count);
        return;
    }
#endif
    std::uint32_t w[64];
    for (; count; --count, blocks += 64) {
        for (int i = 0; i < 16; ++i) w[i] = loadBig(blocks + 4 * i);
        for (int i = 16; i < 64; ++i) {
            const std::uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        std::uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
        std::uint32_t e = m_state[4], f = m_state[5], g = m_state[6], h = m_state[7];
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t s1 = rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25);
            const std::uint32_t ch = (e & f) ^ (~e & g);
            const std::uint32_t t1 = h + s1 + ch + kSha256Rounds[static_cast<std::size_t>(i)] + w[i];
            const std::uint32_t s0 = rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22);
            const std::uint32_t maj = (a & b) ^ (a & c) ^ (b & c);
            const std::uint32_t t2 = s0 + maj;
            h = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        m_state[0] += a;
        m_state[1] += b;
        m_state[2] += c;
        m_state[3] += d;
        m_state[4] += e;
        m_state[5] += f;
        m_state[6] += g;
        m_state[7] += h;
    }
}

void Sha256::update(std::string_view bytes) {
    m_length += bytes.size();
    absorb(m_buffer, m_buffered, bytes, [this](const unsigned char* p, std::size_t n) { compress(p, n); });
}

std::array<unsigned char, 32> Sha256::finish() {
    pad(m_buffer, m_buffered, m_length, true, [this](const unsigned char* p) { compress(p, 1); });
    std::array<unsigned char, 32> digest{};
    for (std::size_t i = 0; i < 8; ++i) {
        for (std::size_t j = 0; j < 4; ++j)
            digest[4 * i + j] = static_cast<unsigned char>(m_state[i] >> (24 - 8 * j));
    }
    return digest;
}

std::string Sha256::hex() {
    const auto digest = finish();
    return hexDigest(digest.data(), digest.size());
}

Md5::Md5() {
    reset();
}

void Md5::reset() {
    m_state = kMd5Initial;
    m_buffered = 0;
    m_length = 0;
}

void Md5::compress(const unsigned char* blocks, std::size_t count) {
    std::uint32_t x[16];
    for (; count; --count, blocks += 64) {
        for (int i = 0; i < 16; ++i) x[i] = loadLittle(blocks + 4 * i);
        std::uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
        // Four rounds of sixteen steps; one loop each keeps the round's function out of the
        // steps' branches.
        const auto step = [&](std::uint32_t f, int i, int k) {
            const std::uint32_t sum = a + f + kMd5Rounds[static_cast<std::size_t>(i)] + x[k];
            a = d;
            d = c;
            c = b;
            b += rotl(sum, kMd5Shifts[static_cast<std::size_t>(i / 16 * 4 + i % 4)]);
        };
        // F and G in their equivalent forms with one operation less; unrolled, so that the
        // word indices and rotations become constants.
#pragma GCC unroll 16
        for (int i = 0; i < 16; ++i) step(d ^ (b & (c ^ d)), i, i);
#pragma GCC unroll 16
        for (int i = 16; i < 32; ++i) step(c ^ (d & (b ^ c)), i, (5 * i + 1) % 16);
#pragma GCC unroll 16
        for (int i = 32; i < 48; ++i) step(b ^ c ^ d, i, (3 * i + 5) % 16);
#pragma GCC unroll 16
        for (int i = 48; i < 64; ++i) step(c ^ (b | ~d), i, (7 * i) % 16);
        m_state[0] += a;
        m_state[1] += b;
        m_state[2] += c;
        m_state[3] += d;
    }
}

void Md5::update(std::string_view bytes) {
    m_length += bytes.size();
    absorb(m_buffer, m_buffered, bytes, [this](const unsigned char* p, std::size_t n) { compress(p, n); });
}

std::array<unsigned char, 16> Md5::finish() {
    pad(m_buffer, m_buffered, m_length, false, [this](const unsigned char* p) { compress(p, 1); });
    std::array<unsigned char, 16> digest{};
    for (std::size_t i = 0; i < 4; ++i) {
        for (std::size_t j = 0; j < 4; ++j)
            digest[4 * i + j] = static_cast<unsigned char>(m_state[i] >> (8 * j));
    }
    return digest;
}

std::string Md5::hex() {
    const auto digest = finish();
    return hexDigest(digest.data(), digest.size());
}

}  // namespace manad::common
