#pragma once
#include <windows.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kestrix/gui/form.h"

namespace Velmo {

typedef std::map<std::string, HBITMAP> PictureCache;

// What the check of a picture file found, in the order its steps run: each
// step reads nothing until the ones before it passed.
enum class PictureVerdict {
    Intact,
    // No picture of the game's has that file name.
    UnknownName,
    Unreadable,
    // Its length is not the shipped picture's: nothing of it is read.
    WrongSize,
    WrongDigest,
    WrongChecksum,
    WrongHeader,
};

// Every picture is loaded through this (Kestrix::LoadPicture by default), so
// tests can have the system's loader refuse a picture that passed its check.
typedef HBITMAP (*PictureLoader)(const std::string& path);
extern PictureLoader pictureLoader;

// 32 upper-case hex digits; 32 zeros for a file that cannot be read.
std::string PictureChecksum(const std::string& path);
// The checksum shipped for a picture's file name, or empty text.
std::string ExpectedChecksum(const std::string& fileName);
// The picture kept for a path, under either folder place; null when none is.
const HBITMAP* CachedPicture(const PictureCache& cache, const std::string& path);
// Where a picture is read from: the path itself, or the folder inside when
// nothing lies there.
std::string PicturePlace(const std::string& path);

class Sha256Hash;
struct PictureDigestEntry;

// The check of the file at a place against the picture shipped under its
// name, a piece at a time, so the start screen can spread it over its idle
// ticks: the length, and the bytes read when it holds; the SHA-256 a slice
// of bytes a step; then the checksum and the headers.
class PictureCheckSteps {
public:
    explicit PictureCheckSteps(const std::string& place);
    ~PictureCheckSteps();
    PictureCheckSteps(const PictureCheckSteps&) = delete;
    PictureCheckSteps& operator=(const PictureCheckSteps&) = delete;

    // Does the next piece; true once the verdict is in.
    bool Step();
    PictureVerdict Verdict() const { return verdict; }

private:
    // True once the verdict is in.
    bool NextPiece();

    std::string place;
    const PictureDigestEntry* shipped = nullptr;
    std::string checksum;
    std::vector<unsigned char> bytes;
    std::unique_ptr<Sha256Hash> hash;
    std::size_t hashed = 0;
    bool done = false;
    PictureVerdict verdict = PictureVerdict::Intact;
};

// The whole check at once: its length, then its SHA-256, its checksum and
// its headers.
PictureVerdict CheckPicture(const std::string& place);
// Whether the file at the place is the picture shipped under its name.
bool PictureIntact(const std::string& place);
// Finds the picture in one of the two folder places, verifies it once and
// keeps it in the cache; a damaged picture, or one the system's loader
// refuses, is reported and closes the window, which then gets null for every
// picture not yet kept.
HBITMAP LoadVerifiedPicture(Kestrix::Form& gameWindow, PictureCache& cache,
                            const std::string& path);

}  // namespace Velmo
