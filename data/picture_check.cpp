#include "data/picture_check.h"

#include <cstdio>
#include <initializer_list>

#include "data/expected_checksums.h"
#include "data/path_helpers.h"
#include "data/picture_checksum.h"
#include "data/picture_header.h"
#include "kestrix/gui/drawing.h"
#include "kestrix/gui/show_error.h"

namespace Velmo {

namespace {

const long chunkBytes = 10240;

}  // namespace

std::string PictureChecksum(const std::string& path) {
    PictureChecksumAccumulator checksum;
    FILE* stream = fopen(path.c_str(), "rb");
    if (stream != nullptr) {
        unsigned char chunk[chunkBytes];
        long offset = 0;
        for (;;) {
            if (fseek(stream, offset, SEEK_SET) != 0) {
                break;
            }
            const size_t got = fread(chunk, 1, sizeof chunk, stream);
            checksum.Add(chunk, got, static_cast<size_t>(offset));
            offset += static_cast<long>(got);
            if (got < sizeof chunk) {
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

HBITMAP LoadVerifiedPicture(Kestrix::Form& gameWindow, PictureCache& cache,
                            const std::string& path) {
    const std::string inside = pictureFolderInside + FileNameOf(path);
    // A picture kept from either place is handed out at once: every sprite
    // of a level asks for its sheet, and looking for the file again would
    // cost a call to the file system each time.
    for (const std::string* kept : {&path, &inside}) {
        const PictureCache::const_iterator cached = cache.find(*kept);
        if (cached != cache.end()) {
            return cached->second;
        }
    }
    // A window that a refused picture has closed checks nothing more: a level
    // start asks for the tile sheet once for each tile, and every further box
    // would come up after the window's end.
    if (!gameWindow.created) {
        return nullptr;
    }
    // The second place is not tested: a picture missing there too fails its
    // checksum below.
    const std::string& place = PathExists(path) ? path : inside;
    // Damage the checksum cannot see (two changes that cancel out) must not
    // reach the system's loader, which trusts the headers.
    if (PictureChecksum(place) == ExpectedChecksum(FileNameOf(place)) &&
        PictureHeaderHolds(place)) {
        // A picture that passes but does not load is kept as null too: the
        // caller reports it, and checking it again would change nothing.
        const HBITMAP picture = Kestrix::LoadPicture(place);
        cache[place] = picture;
        return picture;
    }
    Kestrix::ShowError("Immagine corrotta o dannegiata. Ripristinare la cartella immagine",
                       "errore");
    if (gameWindow.hwnd != nullptr) {
        SendMessageW(gameWindow.hwnd, WM_CLOSE, 0, 0);
    }
    gameWindow.created = false;
    return nullptr;
}

}  // namespace Velmo
