#pragma once
#include <windows.h>
#include <map>
#include <string>

#include "kestrix/gui/form.h"

namespace Velmo {

typedef std::map<std::string, HBITMAP> PictureCache;

// 32 upper-case hex digits; 32 zeros for a file that cannot be read.
std::string PictureChecksum(const std::string& path);
// The checksum shipped for a picture's file name, or empty text.
std::string ExpectedChecksum(const std::string& fileName);
// The picture kept for a path, under either folder place; null when none is.
const HBITMAP* CachedPicture(const PictureCache& cache, const std::string& path);
// Where a picture is read from: the path itself, or the folder inside when
// nothing lies there.
std::string PicturePlace(const std::string& path);
// Whether the file at the place is the picture shipped under its name.
bool PictureIntact(const std::string& place);
// Finds the picture in one of the two folder places, verifies it once and
// keeps it in the cache; a damaged picture is reported and closes the window,
// which then gets null for every picture not yet kept.
HBITMAP LoadVerifiedPicture(Kestrix::Form& gameWindow, PictureCache& cache,
                            const std::string& path);

}  // namespace Velmo
