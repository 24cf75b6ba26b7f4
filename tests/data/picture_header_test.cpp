/*
 * Tests the check of a bitmap's headers against the length of its file. The shipped pictures must
 * pass it. A small picture built in memory then has one header field at a time set to a false
 * value, and each such copy must be refused, while the forms a writer may properly use are
 * accepted. The last test goes through files on disk, where one that is missing or empty must
 * fail.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "data/expected_checksums.h"
#include "data/picture_header.h"
#include "kestrix/gui/text_conversion.h"
#include "tests/data/scratch_folder.h"
#include "tests/data/shipped_pictures.h"

namespace {

TEST(PictureHeader, EveryShippedPictureHolds) {
    for (const Velmo::PictureChecksumEntry& entry : Velmo::expectedChecksums) {
        EXPECT_TRUE(Velmo::PictureHeaderHolds(Kestrix::Narrow(VelmoTest::ShippedPictures()) +
                                              entry.fileName))
            << entry.fileName;
    }
}

// Least significant byte first, as bitmap headers store their numbers. The four bytes from the
// given place must already exist, since the string is not lengthened.
void PutLong(std::string& bytes, size_t at, unsigned long value) {
    for (int shift = 0; shift < 32; shift += 8, ++at) {
        bytes[at] = static_cast<char>((value >> shift) & 0xFF);
    }
}

void PutWord(std::string& bytes, size_t at, unsigned long value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// A whole 8-bit picture of 10 x 3 with its 256 colours: rows of 12 bytes.
std::string EightBitPicture() {
    // 1114 bytes: 14 of file header, 40 of info header, 1024 of palette and 36 of pixels, since a
    // row of ten one-byte pixels is padded to 12.
    std::string bytes(14 + 40 + 1024 + 36, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLong(bytes, 2, static_cast<unsigned long>(bytes.size()));
    PutLong(bytes, 10, 14 + 40 + 1024);
    PutLong(bytes, 14, 40);
    PutLong(bytes, 18, 10);
    PutLong(bytes, 22, 3);
    PutWord(bytes, 26, 1);
    PutWord(bytes, 28, 8);
    return bytes;
}

bool Fits(const std::string& bytes, unsigned long long length) {
    // At most pictureHeadBytes are handed over and the file's length is passed separately, so a
    // test can claim a length that the bytes do not have.
    return Velmo::PictureHeaderFits(
        reinterpret_cast<const unsigned char*>(bytes.data()),
        bytes.size() < Velmo::pictureHeadBytes ? bytes.size() : Velmo::pictureHeadBytes, length);
}

// Each header field the loader trusts, made to lie in turn.
TEST(PictureHeader, EachFieldThatLiesIsCaught) {
    const std::string whole = EightBitPicture();
    ASSERT_TRUE(Fits(whole, whole.size()));
    const struct {
        const char* name;
        size_t at;
        unsigned long value;
        bool word;
    } lies[] = {
        {"not BM", 0, 'X', true},
        {"longer than the file", 2, 1 << 25, false},
        {"pixels past the end", 10, 14 + 40 + 1024 + 1, false},
        {"pixels over the palette", 10, 14 + 40 + 1020, false},
        {"unknown info header size", 14, 41, false},
        {"a longer info header over the palette", 14, 124, false},
        {"no width", 18, 0, false},
        {"negative width", 18, 0xFFFFFFF6ul, false},
        {"wider than the pixels", 18, 11 * 4, false},
        {"no height", 22, 0, false},
        {"taller than the pixels", 22, 4, false},
        {"two planes", 26, 2, true},
        {"seven bits", 28, 7, true},
        {"a JPEG inside", 30, BI_JPEG, false},
        {"run length of the wrong depth", 30, BI_RLE4, false},
        {"more colours than the depth has", 46, 257, false},
    };
    // Several values lie just past a limit. Pixels at 1079 would end at 1115 in a file of 1114
    // bytes, and a height of 4 needs 48 bytes where 36 are left. An info header of 124 bytes would
    // end the palette at 1162, beyond the start of the pixels at 1078.
    for (const auto& lie : lies) {
        std::string bytes = whole;
        if (lie.word) {
            PutWord(bytes, lie.at, lie.value);
        } else {
            PutLong(bytes, lie.at, lie.value);
        }
        EXPECT_FALSE(Fits(bytes, bytes.size())) << lie.name;
    }

    // What a writer may leave out, and a top-down picture.
    std::string bytes = whole;
    PutLong(bytes, 2, 0);
    EXPECT_TRUE(Fits(bytes, bytes.size())) << "no file length";
    bytes = whole;
    // This is -3 in 32 bits: a negative height means that the rows are stored from the top down,
    // whereas a negative width is among the lies above.
    PutLong(bytes, 22, 0xFFFFFFFDul);
    EXPECT_TRUE(Fits(bytes, bytes.size())) << "top-down";
    EXPECT_FALSE(Fits(whole, whole.size() - 1)) << "one byte short";
    EXPECT_FALSE(Fits(whole.substr(0, 20), 20)) << "headers cut";
}

TEST(PictureHeader, AFileThatCannotBeReadDoesNotHold) {
    VelmoTest::ScratchFolder folder(L"velmo_header");
    EXPECT_FALSE(Velmo::PictureHeaderHolds(Kestrix::Narrow(folder.Path(L"missing.bmp"))));
    ASSERT_TRUE(folder.WriteBytes(L"empty.bmp", ""));
    EXPECT_FALSE(Velmo::PictureHeaderHolds(Kestrix::Narrow(folder.Path(L"empty.bmp"))));
    ASSERT_TRUE(folder.WriteBytes(L"whole.bmp", EightBitPicture()));
    EXPECT_TRUE(Velmo::PictureHeaderHolds(Kestrix::Narrow(folder.Path(L"whole.bmp"))));
}

}  // namespace
