/*
 * Tests what stands between a picture file and the game's window: the XOR checksum and its
 * compiled table, the verdict on a file's size and digest, and the loader that caches a good
 * picture or shows one error box and closes the window. The files are mostly shipped pictures
 * copied to a scratch folder with chosen bytes changed. The loader tests work from inside that
 * folder, because they ask for pictures by relative path. They share a counter of closings and a
 * static list of error boxes, both reset before a new case.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/expected_checksums.h"
#include "data/picture_check.h"
#include "kestrix/gui/drawing.h"
#include "kestrix/gui/text_conversion.h"
#include "tests/data/scratch_folder.h"
#include "tests/data/shipped_pictures.h"
#include "tests/support/window_fixture.h"

namespace {

using VelmoTest::ScratchFolder;
using VelmoTest::ShippedPictures;

const char* const pictureNames[] = {
    "logo.bmp",   "sfondopre1.bmp", "money.bmp",    "tiles.bmp",      "player.bmp",
    "ape.bmp",    "replay.bmp",     "livello.bmp",  "sfondopre2.bmp", "sfondopre3.bmp",
    "sfondo.bmp", "sfondo2.bmp",    "sfondo3.bmp",  "fire.bmp",       "sfondo4.bmp",
    "ufo.bmp",    "sfondo5.bmp",    "gameover.bmp",
};
const char* const damagedText =
    "Immagine corrotta o danneggiata. Ripristinare la cartella immagine";

// Each call writes the same file name anew, so one folder serves for many checksums. The write is
// checked with EXPECT_TRUE because the ASSERT macros return without a value and cannot stand in a
// function that returns a string.
std::string ChecksumOf(const ScratchFolder& folder, const std::string& bytes) {
    EXPECT_TRUE(folder.WriteBytes(L"file", bytes));
    return Velmo::PictureChecksum(Kestrix::Narrow(folder.Path(L"file")));
}

// The checksum is sixteen bytes written as 32 hexadecimal digits, with byte i of the file XORed
// into accumulator byte i % 16. The bytes of abc, 61 62 63, therefore fill the first three places
// and leave thirteen zeros.
TEST(PictureChecksum, XorsEveryByteIntoItsPlaceModuloSixteen) {
    ScratchFolder folder(L"velmo_checksum");
    EXPECT_EQ(ChecksumOf(folder, "abc"), "61626300000000000000000000000000");
    // The 17th byte meets the first in accumulator byte 0.
    EXPECT_EQ(ChecksumOf(folder, std::string("\x0F") + std::string(15, '\0') + "\xF0"),
              "FF000000000000000000000000000000");

    // The first byte is 0x11 and the last 0xA5, zeros between: the last byte
    // is lost if the reader drops the chunk that holds it.
    const struct {
        size_t size;
        const char* checksum;
    } sizes[] = {
        {1, "A5000000000000000000000000000000"},     {16, "110000000000000000000000000000A5"},
        {10239, "1100000000000000000000000000A500"}, {10240, "110000000000000000000000000000A5"},
        {10241, "B4000000000000000000000000000000"}, {20481, "B4000000000000000000000000000000"},
    };
    // The last byte lands in place (size - 1) % 16: for 10239 that is 14, for 10240 it is 15, and
    // for 10241 it is 0, where 0x11 ^ 0xA5 gives B4. With size 1 the second assignment overwrites
    // the first, so A5 stands alone.
    for (const auto& row : sizes) {
        std::string bytes(row.size, '\0');
        bytes[0] = '\x11';
        bytes[row.size - 1] = '\xA5';
        EXPECT_EQ(ChecksumOf(folder, bytes), row.checksum) << row.size << " bytes";
    }
}

TEST(PictureChecksum, NothingToReadGivesThirtyTwoZeros) {
    ScratchFolder folder(L"velmo_checksum");
    const std::string zeros(32, '0');
    EXPECT_EQ(ChecksumOf(folder, ""), zeros);
    EXPECT_EQ(Velmo::PictureChecksum(Kestrix::Narrow(folder.Path(L"missing.bmp"))), zeros);
    EXPECT_EQ(Velmo::PictureChecksum(Kestrix::Narrow(folder.root)), zeros);
}

TEST(PictureChecksum, TrailingZerosChangeNothingAndEveryFlippedBitShows) {
    ScratchFolder folder(L"velmo_checksum");
    // 10278 bytes, past the 10240 mark and not a multiple of 16, so the last group of sixteen is
    // only partly filled. The factor 131 is odd, so any 256 bytes in a row all differ.
    std::string bytes(10241 + 37, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * 131 + 7);
    }
    const std::string original = ChecksumOf(folder, bytes);
    EXPECT_EQ(ChecksumOf(folder, bytes + std::string(16, '\0')), original);

    // Both sides of a 16-byte edge and of the 10240 edge, and the very end. A single flipped bit
    // changes the same bit of one accumulator byte, and no other change is there to cancel it.
    const size_t places[] = {0, 15, 16, 10239, 10240, 10241, bytes.size() - 1};
    for (size_t place : places) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = bytes;
            flipped[place] = static_cast<char>(flipped[place] ^ (1 << bit));
            EXPECT_NE(ChecksumOf(folder, flipped), original) << "byte " << place << " bit " << bit;
        }
    }
}

TEST(ExpectedChecksum, KnowsExactlyTheEighteenPictureNames) {
    for (const char* name : pictureNames) {
        const std::string checksum = Velmo::ExpectedChecksum(name);
        EXPECT_EQ(checksum.size(), 32u) << name;
        EXPECT_EQ(checksum.find_first_not_of("0123456789ABCDEF"), std::string::npos) << name;
    }
    const char* const strangers[] = {
        "", "Logo.bmp", "logo.BMP", "logo.bmp ", "logo", "images_games\\logo.bmp", "other.bmp"};
    for (const char* name : strangers) {
        EXPECT_EQ(Velmo::ExpectedChecksum(name), "") << name;
    }
}

// Fails when data/expected_checksums.cpp was not made again after the
// pictures changed.
TEST(ExpectedChecksum, CompiledTableMatchesTheShippedPictures) {
    const std::wstring folder = ShippedPictures();
    ASSERT_NE(GetFileAttributesW(folder.c_str()), INVALID_FILE_ATTRIBUTES)
        << "no images_games folder at " << Kestrix::Narrow(folder);
    std::set<std::string> names;
    for (const Velmo::PictureChecksumEntry& entry : Velmo::expectedChecksums) {
        names.insert(entry.fileName);
        EXPECT_EQ(Velmo::PictureChecksum(Kestrix::Narrow(folder) + entry.fileName), entry.checksum)
            << entry.fileName << " changed since the table was made";
    }
    EXPECT_EQ(names, std::set<std::string>(std::begin(pictureNames), std::end(pictureNames)));
}

// A copy of the shipped picture with its bytes changed, its header made to
// declare a picture of WIDTH x HEIGHT (0: as it is) and the file set to the
// length those declare, sparse: nothing is written for the rest.
bool MakeVariant(const ScratchFolder& folder, const std::wstring& place, const char* picture,
                 const std::function<void(std::string&)>& change, long width = 0, long height = 0) {
    std::string bytes = VelmoTest::ShippedPictureBytes(picture);
    change(bytes);
    unsigned long long length = bytes.size();
    if (width != 0) {
        const auto put = [&bytes](size_t at, unsigned long value) {
            for (size_t i = 0; i < 4; ++i) {
                bytes[at + i] = static_cast<char>(value >> (8 * i));
            }
        };
        const unsigned long offset =
            static_cast<unsigned char>(bytes[10]) | static_cast<unsigned char>(bytes[11]) << 8;
        // A row of 8-bit pixels is padded to a multiple of four bytes: width 0x40000001 gives rows
        // of 1073741828 bytes, and three of them make about 3 GB. The arithmetic is done in 64
        // bits because 65536 x 65537 is 4295032832, more than 32 bits hold.
        const unsigned long long rowBytes =
            (static_cast<unsigned long long>(width) * 8 + 31) / 32 * 4;
        length = offset + rowBytes * static_cast<unsigned long long>(height);
        // The header field has 32 bits, so for 65536 x 65537 only the low part stays, 65536 plus
        // the offset, while the file itself gets the full length.
        put(2, static_cast<unsigned long>(length));
        put(18, static_cast<unsigned long>(width));
        put(22, static_cast<unsigned long>(height));
        // The image size may be 0 for an uncompressed picture, so no old size from the shipped
        // header contradicts the new width and height.
        put(34, 0);
    }
    if (!folder.WriteBytes(place, bytes)) {
        return false;
    }
    HANDLE file = CreateFileW(folder.Path(place).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD returned = 0;
    // Marked sparse before it is lengthened, so that the gigabytes added by SetEndOfFile take no
    // disk space where the file system supports this.
    DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(length);
    const bool made = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    return CloseHandle(file) && made;
}

// Each kind of damage is refused by the first check that can see it: the
// length before a byte is read, then the digest. What the checksum cannot
// see (changes that cancel out, zeros appended) and headers made to lie
// with the checksum kept never get past these two.
TEST(CheckPicture, EachDamageIsRefusedByTheFirstCheckThatSeesIt) {
    using Velmo::PictureVerdict;
    ScratchFolder folder(L"velmo_verdicts");
    const auto same = [](std::string&) {};
    // 64 bytes XORed with one value: each of the 16 lanes sees it 4 times.
    const auto streak = [](std::string& bytes) {
        for (size_t at = 40000; at < 40064; ++at) {
            bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
        }
    };
    const auto zeros = [](std::string& bytes) { bytes.append(16, '\0'); };
    const auto cut = [](std::string& bytes) { bytes.pop_back(); };
    // A palette of one colour, the checksum kept by the same change 16 bytes on.
    const auto palette = [](std::string& bytes) {
        // Offset 46 is the number of colours used. 46 and 62 both leave 14 when divided by 16, so
        // the two flips meet in one accumulator byte and cancel.
        bytes[46] = static_cast<char>(bytes[46] ^ 0x01);
        bytes[62] = static_cast<char>(bytes[62] ^ 0x01);
    };
    const struct {
        const char* name;
        const char* picture;
        const wchar_t* place;
        std::function<void(std::string&)> change;
        long width;
        long height;
        PictureVerdict verdict;
    } cases[] = {
        {"as shipped", "logo.bmp", L"logo.bmp", same, 0, 0, PictureVerdict::Intact},
        {"a streak the checksum cancels", "logo.bmp", L"logo.bmp", streak, 0, 0,
         PictureVerdict::WrongDigest},
        {"a palette that lies, the checksum kept", "logo.bmp", L"logo.bmp", palette, 0, 0,
         PictureVerdict::WrongDigest},
        {"16 zeros appended", "logo.bmp", L"logo.bmp", zeros, 0, 0, PictureVerdict::WrongSize},
        {"its last byte cut", "ufo.bmp", L"ufo.bmp", cut, 0, 0, PictureVerdict::WrongSize},
        {"65536 x 65537, 4 GB sparse", "logo.bmp", L"logo.bmp", same, 65536, 65537,
         PictureVerdict::WrongSize},
        {"width 0x7FFFFFFF, 2 GB sparse", "sfondo.bmp", L"sfondo.bmp", same, 0x7FFFFFFF, 1,
         PictureVerdict::WrongSize},
        {"width 0x40000001, 3 GB sparse", "livello.bmp", L"livello.bmp", same, 0x40000001, 3,
         PictureVerdict::WrongSize},
        {"another picture under its name", "ape.bmp", L"ufo.bmp", same, 0, 0,
         PictureVerdict::WrongSize},
        {"a name not of the game's", "ufo.bmp", L"other.bmp", same, 0, 0,
         PictureVerdict::UnknownName},
    };
    // The place is the name a file is judged under, the picture is where its bytes come from:
    // ape.bmp stored as ufo.bmp is measured against the size expected for ufo.bmp.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(MakeVariant(folder, row.place, row.picture, row.change, row.width, row.height));
        EXPECT_EQ(Velmo::CheckPicture(Kestrix::Narrow(folder.Path(row.place))), row.verdict);
        EXPECT_EQ(Velmo::PictureIntact(Kestrix::Narrow(folder.Path(row.place))),
                  row.verdict == PictureVerdict::Intact);
        // Removed at once, as some of these files are gigabytes long and the checks after the loop
        // need ufo.bmp to be gone.
        DeleteFileW(folder.Path(row.place).c_str());
    }
    EXPECT_EQ(Velmo::CheckPicture(Kestrix::Narrow(folder.Path(L"ufo.bmp"))),
              PictureVerdict::Unreadable);
    ASSERT_TRUE(folder.MakeFolder(L"ufo.bmp"));
    EXPECT_EQ(Velmo::CheckPicture(Kestrix::Narrow(folder.Path(L"ufo.bmp"))),
              PictureVerdict::Unreadable);
}

int closings = 0;

bool CountClosing(Kestrix::GUIElement*) {
    ++closings;
    return true;
}

// The working directory is run\ with a picture folder above it and one
// inside it, as the two places of the game.
class LoadVerifiedPictureTest : public ::testing::Test {
protected:
    ScratchFolder scratch{L"velmo_pictures"};
    VelmoTest::WindowErrorBoxCatcher errorBoxes;
    std::unique_ptr<Kestrix::Form> window;
    Velmo::PictureCache cache;

    // The list of boxes is static and outlives a test, so it is emptied here along with the
    // counter. The folders are made before Enter makes run the working directory. From then on
    // ..\images_games means the folder beside run, and images_games the one inside it.
    void SetUp() override {
        closings = 0;
        VelmoTest::WindowErrorBoxCatcher::boxes.clear();
        scratch.MakeFolder(L"images_games");
        scratch.MakeFolder(L"run");
        scratch.MakeFolder(L"run\\images_games");
        ASSERT_NE(GetFileAttributesW((ShippedPictures() + L"ufo.bmp").c_str()),
                  INVALID_FILE_ATTRIBUTES);
        OpenWindow();
        ASSERT_TRUE(scratch.Enter(L"run"));
    }
    void TearDown() override {
        for (const auto& entry : cache) {
            if (entry.second != nullptr) {
                DeleteObject(entry.second);
            }
        }
    }

    void OpenWindow() {
        window = VelmoTest::MakeForm();
        window->onClosing = CountClosing;
    }
    // Copies the shipped flying saucer to a place under the scratch folder.
    void PlacePicture(const std::wstring& place) {
        ASSERT_TRUE(CopyFileW((ShippedPictures() + L"ufo.bmp").c_str(), scratch.Path(place).c_str(),
                              FALSE));
    }
    // One bit in the middle changes, which leaves the size as it was but alters the checksum. The
    // file must exist and hold at least one byte.
    void Damage(const std::wstring& place) {
        std::string bytes = scratch.ReadBytes(place);
        bytes[bytes.size() / 2] ^= 0x01;
        ASSERT_TRUE(scratch.WriteBytes(place, bytes));
    }
    // The number of boxes is the total since the list was last cleared, not what one call showed,
    // so passing 1 again after a second request proves that it added none. It has to be at least
    // 1, since back() is undefined on an empty list; the ASSERT leaves before that if the count
    // differs.
    void ExpectRefused(HBITMAP picture, size_t boxes) {
        EXPECT_EQ(picture, nullptr);
        EXPECT_TRUE(cache.empty());
        ASSERT_EQ(VelmoTest::WindowErrorBoxCatcher::boxes.size(), boxes);
        EXPECT_EQ(VelmoTest::WindowErrorBoxCatcher::boxes.back().text, damagedText);
        EXPECT_EQ(VelmoTest::WindowErrorBoxCatcher::boxes.back().caption, "errore");
        EXPECT_EQ(closings, 1);
        EXPECT_FALSE(IsWindow(window->hwnd));
        EXPECT_FALSE(window->created);
    }
};

TEST_F(LoadVerifiedPictureTest, AVerifiedPictureIsServedFromTheCacheEvenIfTheFileChanges) {
    PlacePicture(L"images_games\\ufo.bmp");
    const HBITMAP picture = Velmo::LoadVerifiedPicture(*window, cache, "..\\images_games\\ufo.bmp");
    ASSERT_NE(picture, nullptr);
    BITMAP info = {};
    EXPECT_NE(GetObjectW(picture, sizeof info, &info), 0);
    ASSERT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.begin()->first, "..\\images_games\\ufo.bmp");

    // The file no longer matches its checksum, so getting the same handle back means that the
    // picture came from the cache and not from the disk.
    Damage(L"images_games\\ufo.bmp");
    EXPECT_EQ(Velmo::LoadVerifiedPicture(*window, cache, "..\\images_games\\ufo.bmp"), picture);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_TRUE(VelmoTest::WindowErrorBoxCatcher::boxes.empty());
    EXPECT_EQ(closings, 0);
    EXPECT_TRUE(window->created);
}

TEST_F(LoadVerifiedPictureTest, APictureOnlyInTheWorkingDirectoryIsVerifiedThere) {
    PlacePicture(L"run\\images_games\\ufo.bmp");
    const HBITMAP picture = Velmo::LoadVerifiedPicture(*window, cache, "..\\images_games\\ufo.bmp");
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(cache.size(), 1u);
    // The key is the path where the picture was found, not the one asked for. The same request
    // must still be served from the cache the second time, so a lookup by the requested path alone
    // would not do.
    EXPECT_EQ(cache.begin()->first, "images_games\\ufo.bmp");
    EXPECT_EQ(Velmo::LoadVerifiedPicture(*window, cache, "..\\images_games\\ufo.bmp"), picture);
    EXPECT_TRUE(VelmoTest::WindowErrorBoxCatcher::boxes.empty());
}

TEST_F(LoadVerifiedPictureTest, ARefusedPictureIsReportedOnceAndClosesTheWindow) {
    const struct {
        const char* name;
        const wchar_t* place;
        bool damaged;
        const char* request;
    } cases[] = {
        {"damaged", L"images_games\\ufo.bmp", true, "..\\images_games\\ufo.bmp"},
        {"missing in both places", nullptr, false, "..\\images_games\\ufo.bmp"},
        {"renamed to another picture", L"images_games\\ape.bmp", false,
         "..\\images_games\\ape.bmp"},
        {"name not in the table", L"run\\images_games\\other.bmp", false,
         "..\\images_games\\other.bmp"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        OpenWindow();
        VelmoTest::WindowErrorBoxCatcher::boxes.clear();
        closings = 0;
        // A null place puts no file anywhere. What is copied is always ufo.bmp: stored as ape.bmp
        // it has a known name with the wrong contents, stored as other.bmp an unknown name.
        if (row.place != nullptr) {
            PlacePicture(row.place);
            if (row.damaged) {
                Damage(row.place);
            }
        }
        ExpectRefused(Velmo::LoadVerifiedPicture(*window, cache, row.request), 1);
        // Nothing was kept, and the closed window asks for no second look.
        ExpectRefused(Velmo::LoadVerifiedPicture(*window, cache, row.request), 1);
        // A file left by one case could be found by the next, such as the one that expects the
        // picture to be missing in both places.
        if (row.place != nullptr) {
            DeleteFileW(scratch.Path(row.place).c_str());
        }
    }
}

HBITMAP RefusingLoader(const std::string&) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
}

// A picture that passes every check but that the system's loader still
// refuses cannot be shown: one box, the window closed, nothing kept, as for
// a damaged one, and no second look when it is asked for again.
TEST_F(LoadVerifiedPictureTest, APictureTheSystemsLoaderRefusesEndsAsADamagedOne) {
    PlacePicture(L"images_games\\ufo.bmp");
    Velmo::pictureLoader = RefusingLoader;
    const HBITMAP picture = Velmo::LoadVerifiedPicture(*window, cache, "..\\images_games\\ufo.bmp");
    const HBITMAP again = Velmo::LoadVerifiedPicture(*window, cache, "..\\images_games\\ufo.bmp");
    // The loader pointer is shared by the whole program, so the real one is put back before the
    // checks and later tests load pictures as usual.
    Velmo::pictureLoader = Kestrix::LoadPicture;
    ExpectRefused(picture, 1);
    ExpectRefused(again, 1);
}

// Damage the checksum cannot see: the same bit changed in two bytes a
// multiple of 16 apart cancels out. Each of these headers once took the
// system's loader past the end of the file.
TEST_F(LoadVerifiedPictureTest, AHeaderThatLiesIsRefusedThoughTheChecksumHolds) {
    const struct {
        const char* name;
        const char* picture;
        // Pairs of a file offset and the bits to flip there. Bytes 10 to 13 hold the offset of the
        // pixels, 1078 in logo.bmp: bit 0 of byte 12 adds 65536 and gives 66614, and bit 6 of byte
        // 11 adds 16384 and gives 17462. Bit 6 of byte 13 stands for 1 GB.
        std::vector<std::pair<size_t, unsigned char>> flips;
        // The file's length set to 32 MB, and the width changed to match.
        bool longerFile;
    } cases[] = {
        {"pixels at 66614", "logo.bmp", {{12, 0x01}, {76, 0x01}}, false},
        {"pixels at 17462", "logo.bmp", {{11, 0x40}, {59, 0x40}}, false},
        {"pixels past 1 GB", "tiles.bmp", {{13, 0x40}, {61, 0x40}}, false},
        {"a file of 32 MB", "ape.bmp", {}, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        OpenWindow();
        VelmoTest::WindowErrorBoxCatcher::boxes.clear();
        closings = 0;
        const std::wstring place = L"images_games\\" + Kestrix::Widen(row.picture);
        ASSERT_TRUE(CopyFileW((ShippedPictures() + Kestrix::Widen(row.picture)).c_str(),
                              scratch.Path(place).c_str(), FALSE));
        std::string bytes = scratch.ReadBytes(place);
        for (const auto& flip : row.flips) {
            bytes[flip.first] = static_cast<char>(bytes[flip.first] ^ flip.second);
        }
        if (row.longerFile) {
            // 33554432, least significant byte first. Bytes 2 to 5 hold the file length and 18 to
            // 21 the width, 16 further on, so applying the same difference to both leaves the
            // checksum as it was. Only the header says 32 MB; the file keeps its size.
            const unsigned char length[4] = {0x00, 0x00, 0x00, 0x02};
            for (size_t at = 0; at < 4; ++at) {
                const char change = static_cast<char>(bytes[2 + at] ^ length[at]);
                bytes[2 + at] = static_cast<char>(bytes[2 + at] ^ change);
                bytes[18 + at] = static_cast<char>(bytes[18 + at] ^ change);
            }
        }
        ASSERT_TRUE(scratch.WriteBytes(place, bytes));
        // If the checksum had changed, the refusal below would not show that anything beyond it
        // was looked at.
        ASSERT_EQ(Velmo::PictureChecksum(Kestrix::Narrow(scratch.Path(place))),
                  Velmo::ExpectedChecksum(row.picture));

        ExpectRefused(Velmo::LoadVerifiedPicture(*window, cache,
                                                 std::string("..\\images_games\\") + row.picture),
                      1);
        DeleteFileW(scratch.Path(place).c_str());
    }
}

}  // namespace
