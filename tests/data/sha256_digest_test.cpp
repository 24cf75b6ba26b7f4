/*
 * Checks two SHA-256 implementations, the one under data and the asset generator's, first against
 * known digests and then against each other. The two helpers take the same byte string and give
 * comparable hex text, so a test can swap one for the other. The last test uses the first helper
 * to compare the compiled picture table with the picture files on disk.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/picture_digests.h"
#include "data/sha256_digest.h"
#include "tests/data/shipped_pictures.h"
#include "tools/assetgen/sha256.h"

namespace {

// A failed digest call is reported here without stopping the test; the caller's comparison still
// runs on whatever digest holds.
std::string SystemDigest(const std::string& bytes) {
    std::string digest;
    EXPECT_TRUE(Velmo::Sha256Digest(reinterpret_cast<const unsigned char*>(bytes.data()),
                                    bytes.size(), digest));
    return digest;
}

std::string GeneratorDigest(const std::string& bytes) {
    return AssetGen::Sha256Hex(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// The published test vectors, for the system's digest and the generator's.
TEST(Sha256Digest, TheSystemsAndTheGeneratorsGiveTheKnownDigests) {
    const struct {
        const char* name;
        std::string bytes;
        const char* digest;
    } cases[] = {
        {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"448 bits", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"896 bits",
         "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrl"
         "mnopqrsmnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {"a million a", std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SystemDigest(row.bytes), row.digest);
        EXPECT_EQ(GeneratorDigest(row.bytes), row.digest);
    }
}

// Every length around the padding's edges, where a home-made digest goes
// wrong first.
TEST(Sha256Digest, TheGeneratorAgreesWithTheSystemAtEveryLengthUpToThreeBlocks) {
    std::string bytes;
    // The byte is appended after the comparison, so bytes holds exactly length bytes here, from
    // empty up to 193. Padding needs at least 9 bytes, so 55 bytes still fit one block while 56
    // need a second.
    for (int length = 0; length <= 3 * 64 + 1; ++length) {
        EXPECT_EQ(GeneratorDigest(bytes), SystemDigest(bytes)) << length << " bytes";
        // The cast keeps the low eight bits: length 7 gives 270, stored as 14. As 37 is odd, no
        // value repeats within 256 steps, so misplaced bytes change the input.
        bytes.push_back(static_cast<char>(length * 37 + 11));
    }
}

// Fails when data/picture_digests.cpp was not made again after the
// pictures changed.
TEST(PictureDigests, CompiledTableMatchesTheShippedPictures) {
    std::set<std::string> names;
    for (const Velmo::PictureDigestEntry& entry : Velmo::pictureDigests) {
        SCOPED_TRACE(entry.fileName);
        names.insert(entry.fileName);
        // An unreadable picture comes back empty and so fails the comparisons with its entry.
        const std::string bytes = VelmoTest::ShippedPictureBytes(entry.fileName);
        EXPECT_EQ(bytes.size(), entry.size);
        EXPECT_EQ(SystemDigest(bytes), entry.sha256);
    }
    // The set drops repeated names, so a file listed twice makes it smaller than the count.
    EXPECT_EQ(names.size(), static_cast<size_t>(Velmo::pictureDigestCount));
}

}  // namespace
