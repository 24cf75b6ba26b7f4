#include "data/picture_check.h"

#include <cstdio>
#include <initializer_list>
#include <vector>

#include "data/expected_checksums.h"
#include "data/path_helpers.h"
#include "data/picture_checksum.h"
#include "data/picture_header.h"
#include "kestrix/gui/drawing.h"
#include "kestrix/gui/show_error.h"

namespace Velmo {

namespace {

// Read straight through, with no seek between reads: a level start reads
// its background's 500 KB here, and a seek before each small read cost more
// than the reading.
const size_t chunkBytes = 65536;

}  // namespace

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

bool PictureIntact(const std::string& place) {
    // Damage the checksum cannot see (two changes that cancel out) must not
    // reach the system's loader, which trusts the headers.
    return PictureChecksum(place) == ExpectedChecksum(FileNameOf(place)) &&
           PictureHeaderHolds(place);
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
        // A picture that passes but does not load is kept as null too: the
        // caller reports it, and checking it again would change nothing.
        const HBITMAP picture = Kestrix::LoadPicture(place);
        cache[place] = picture;
        return picture;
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
