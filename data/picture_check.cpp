#include "data/picture_check.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <vector>

#include "data/expected_checksums.h"
#include "data/path_helpers.h"
#include "data/picture_checksum.h"
#include "data/picture_digests.h"
#include "data/picture_header.h"
#include "data/sha256_digest.h"
#include "kestrix/gui/drawing.h"
#include "kestrix/gui/show_error.h"
#include "kestrix/gui/text_conversion.h"

namespace Velmo {

namespace {

// Read straight through, with no seek between reads: a level start reads
// its background's 500 KB here, and a seek before each small read cost more
// than the reading.
const size_t chunkBytes = 65536;

// So many bytes go into the SHA-256 at one step: under Wine its 0.7 ms or
// so leave an idle tick of the start screen short.
const size_t digestSliceBytes = 65536;

const PictureDigestEntry* ShippedDigest(const std::string& fileName) {
    for (const PictureDigestEntry& entry : pictureDigests) {
        if (fileName == entry.fileName) {
            return &entry;
        }
    }
    return nullptr;
}

// The file's bytes when its length is the given one, read through the handle
// that told the length; false, with nothing read, when it is not.
bool ReadExactly(const std::string& place, unsigned long size, std::vector<unsigned char>& bytes,
                 bool& opened) {
    HANDLE file = CreateFileW(Kestrix::Widen(place).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    opened = file != INVALID_HANDLE_VALUE;
    if (!opened) {
        return false;
    }
    LARGE_INTEGER length = {};
    bool whole =
        GetFileSizeEx(file, &length) && static_cast<unsigned long long>(length.QuadPart) == size;
    if (whole) {
        // One byte more than there should be: a file that grew since shows.
        bytes.resize(static_cast<size_t>(size) + 1);
        size_t got = 0;
        for (DWORD read = 1; whole && read > 0 && got < bytes.size(); got += read) {
            whole = ReadFile(file, bytes.data() + got, static_cast<DWORD>(bytes.size() - got),
                             &read, nullptr) != 0;
        }
        whole = whole && got == size;
        bytes.resize(size);
    }
    CloseHandle(file);
    return whole;
}

}  // namespace

PictureLoader pictureLoader = Kestrix::LoadPicture;

std::string PictureChecksum(const std::string& path) {
    PictureChecksumAccumulator checksum;
    FILE* stream = fopen(path.c_str(), "rb");
    if (stream != nullptr) {
        std::vector<unsigned char> chunk(chunkBytes);
        size_t offset = 0;
        for (;;) {
            const size_t got = fread(chunk.data(), 1, chunk.size(), stream);
            checksum.Add(chunk.data(), got, offset);
            offset += got;
            if (got < chunk.size()) {
                break;
            }
        }
        fclose(stream);
    }
    return checksum.Text();
}

std::string ExpectedChecksum(const std::string& fileName) {
    for (const PictureChecksumEntry& entry : expectedChecksums) {
        if (fileName == entry.fileName) {
            return entry.checksum;
        }
    }
    return std::string();
}

const HBITMAP* CachedPicture(const PictureCache& cache, const std::string& path) {
    // A picture kept from either place is handed out at once: every sprite
    // of a level asks for its sheet, and looking for the file again would
    // cost a call to the file system each time.
    const std::string inside = pictureFolderInside + FileNameOf(path);
    for (const std::string* kept : {&path, &inside}) {
        const PictureCache::const_iterator cached = cache.find(*kept);
        if (cached != cache.end()) {
            return &cached->second;
        }
    }
    return nullptr;
}

std::string PicturePlace(const std::string& path) {
    // The second place is not tested: a picture missing there too fails its
    // check.
    return PathExists(path) ? path : pictureFolderInside + FileNameOf(path);
}

PictureCheckSteps::PictureCheckSteps(const std::string& path) : place(path) {}

PictureCheckSteps::~PictureCheckSteps() = default;

bool PictureCheckSteps::Step() {
    if (!done) {
        done = NextPiece();
    }
    return done;
}

bool PictureCheckSteps::NextPiece() {
    if (hash == nullptr) {
        const std::string fileName = FileNameOf(place);
        shipped = ShippedDigest(fileName);
        checksum = ExpectedChecksum(fileName);
        if (shipped == nullptr || checksum.empty()) {
            verdict = PictureVerdict::UnknownName;
            return true;
        }
        // The length comes first: a file of gigabytes costs no more to
        // refuse than one of a few bytes.
        bool opened = false;
        if (!ReadExactly(place, shipped->size, bytes, opened)) {
            verdict = opened ? PictureVerdict::WrongSize : PictureVerdict::Unreadable;
            return true;
        }
        hash = std::make_unique<Sha256Hash>();
        return false;
    }
    // Damage the checksum cannot see (changes that cancel out, bytes of zero
    // appended) must not reach the system's loader, which trusts the headers.
    if (hashed < bytes.size()) {
        const std::size_t slice = std::min(bytes.size() - hashed, digestSliceBytes);
        if (!hash->Add(bytes.data() + hashed, slice)) {
            verdict = PictureVerdict::WrongDigest;
            return true;
        }
        hashed += slice;
        return false;
    }
    std::string digest;
    if (!hash->Finish(digest) || digest != shipped->sha256) {
        verdict = PictureVerdict::WrongDigest;
        return true;
    }
    PictureChecksumAccumulator accumulator;
    accumulator.Add(bytes.data(), bytes.size(), 0);
    if (accumulator.Text() != checksum) {
        verdict = PictureVerdict::WrongChecksum;
    } else if (!PictureHeaderFits(bytes.data(), std::min(bytes.size(), pictureHeadBytes),
                                  bytes.size())) {
        verdict = PictureVerdict::WrongHeader;
    }
    return true;
}

PictureVerdict CheckPicture(const std::string& place) {
    PictureCheckSteps check(place);
    while (!check.Step()) {
    }
    return check.Verdict();
}

bool PictureIntact(const std::string& place) {
    return CheckPicture(place) == PictureVerdict::Intact;
}

HBITMAP LoadVerifiedPicture(Kestrix::Form& gameWindow, PictureCache& cache,
                            const std::string& path) {
    if (const HBITMAP* cached = CachedPicture(cache, path)) {
        return *cached;
    }
    // A window that a refused picture has closed checks nothing more: a level
    // start asks for the tile sheet once for each tile, and every further box
    // would come up after the window's end.
    if (!gameWindow.created) {
        return nullptr;
    }
    const std::string place = PicturePlace(path);
    if (PictureIntact(place)) {
        const HBITMAP picture = pictureLoader(place);
        if (picture != nullptr) {
            cache[place] = picture;
            return picture;
        }
        // What the system's loader refuses cannot be shown, however well it
        // passed: for the player it is as damaged as any other picture.
    }
    Kestrix::ShowError("Immagine corrotta o danneggiata. Ripristinare la cartella immagine",
                       "errore");
    if (gameWindow.hwnd != nullptr) {
        SendMessageW(gameWindow.hwnd, WM_CLOSE, 0, 0);
    }
    gameWindow.created = false;
    return nullptr;
}

}  // namespace Velmo
