// SHA-256 and MD5 against the published test vectors (FIPS 180-4's examples, RFC 1321's test
// suite), whole and in pieces of every size, since a file reaches them in pieces that cut
// 64-byte blocks anywhere.
#include "common/Digest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using manad::common::Md5;
using manad::common::Sha256;

namespace {

struct Vector {
    std::string input;
    const char* sha256;  // nullptr: not one of the published SHA-256 vectors
    const char* md5;     // nullptr: not one of the published MD5 vectors
};

const std::string k56 = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
const std::string k112 =
    "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrst"
    "nopqrstu";
const std::string k80 = "12345678901234567890123456789012345678901234567890123456789012345678901234567890";

const Vector kVectors[] = {
    {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
     "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", nullptr, "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
     "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", nullptr, "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", nullptr, "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", nullptr,
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    // 56 bytes: the length no longer fits the block, padding takes a second one.
    {k56, "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1", nullptr},
    {k80, nullptr, "57edf4a22be3c955ac49da2e2107b67a"},
    {k112, "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1", nullptr},
    {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0",
     "7707d6ae4e027c70eea2a935c2296f21"},
};

template <typename Digest, typename... Args>
std::string inPieces(const std::string& input, std::size_t size, Args... args) {
    Digest digest(args...);
    for (std::size_t at = 0; at < input.size(); at += size)
        digest.update(std::string_view(input).substr(at, size));
    return digest.hex();
}

// The processor's SHA extensions where it has them, and the portable rounds always.
std::vector<Sha256::Rounds> shaRounds() {
    if (Sha256::processorExtensions()) return {Sha256::Rounds::Best, Sha256::Rounds::Portable};
    return {Sha256::Rounds::Portable};
}

}  // namespace

TEST(Digest, PublishedVectorsWhole) {
    for (const Vector& v : kVectors) {
        SCOPED_TRACE(v.input.substr(0, 20) + " (" + std::to_string(v.input.size()) + " bytes)");
        for (const Sha256::Rounds rounds : shaRounds()) {
            if (!v.sha256) break;
            Sha256 sha(rounds);
            sha.update(v.input);
            EXPECT_EQ(sha.hex(), v.sha256) << (rounds == Sha256::Rounds::Best ? "extensions" : "portable");
        }
        if (v.md5) {
            Md5 md5;
            md5.update(v.input);
            EXPECT_EQ(md5.hex(), v.md5);
        }
    }
}

TEST(Digest, PiecesOfEverySizeGiveTheSameDigest) {
    // Every piece size up to past two blocks, so that pieces end on, before and after each
    // block boundary and the buffered tail is both filled and skipped.
    for (const Vector& v : kVectors) {
        if (v.input.empty() || v.input.size() > 1000) continue;
        for (std::size_t size = 1; size <= v.input.size(); ++size) {
            SCOPED_TRACE(v.input.size());
            SCOPED_TRACE(size);
            for (const Sha256::Rounds rounds : shaRounds()) {
                if (v.sha256) {
                    ASSERT_EQ(inPieces<Sha256>(v.input, size, rounds), v.sha256);
                }
            }
            if (v.md5) {
                ASSERT_EQ(inPieces<Md5>(v.input, size), v.md5);
            }
        }
    }
}

TEST(Digest, EmptyPiecesChangeNothingAndResetStartsOver) {
    Sha256 sha;
    sha.update("");
    sha.update("ab");
    sha.update("");
    sha.update("c");
    EXPECT_EQ(sha.hex(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    sha.reset();
    EXPECT_EQ(sha.hex(), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");

    Md5 md5;
    md5.update("message ");
    md5.update("");
    md5.update("digest");
    EXPECT_EQ(md5.hex(), "f96b697d7cb7938d525a2f31aaf161d0");
    md5.reset();
    md5.update("a");
    EXPECT_EQ(md5.hex(), "0cc175b9c0f1b6a831c399e269772661");
}
