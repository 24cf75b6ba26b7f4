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
// Finds the picture in one of the two folder places, verifies it once and
// keeps it in the cache; a damaged picture is reported and closes the window,
// which then gets null for every picture not yet kept.
HBITMAP LoadVerifiedPicture(Kestrix::Form& gameWindow, PictureCache& cache,
                            const std::string& path);

}  // namespace Velmo
