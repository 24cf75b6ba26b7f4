#pragma once
// The pictures the game ships, in images_games/ of the repository.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "kestrix/gui/text_conversion.h"
#include "tests/data/scratch_folder.h"

namespace VelmoTest {

// Taken before any test moves elsewhere.
inline const std::wstring startDirectory = CurrentDirectory();

// The tests start in the repository root; REPO_ROOT is the way in from elsewhere.
inline std::wstring ShippedPictures() {
    std::wstring root = startDirectory;
    const char* fromEnvironment = std::getenv("REPO_ROOT");
    if (GetFileAttributesW((root + L"\\images_games").c_str()) == INVALID_FILE_ATTRIBUTES &&
        fromEnvironment != nullptr) {
        root = L"Z:" + Kestrix::Widen(fromEnvironment);
        for (wchar_t& unit : root) {
            if (unit == L'/') {
                unit = L'\\';
            }
        }
    }
    return root + L"\\images_games\\";
}

// The bytes of a shipped picture; empty when it cannot be read.
inline std::string ShippedPictureBytes(const std::string& fileName) {
    std::string bytes;
    FILE* file = _wfopen((ShippedPictures() + Kestrix::Widen(fileName)).c_str(), L"rb");
    if (file != nullptr) {
        char chunk[65536];
        for (size_t got; (got = fread(chunk, 1, sizeof chunk, file)) > 0;) {
            bytes.append(chunk, got);
        }
        fclose(file);
    }
    return bytes;
}

}  // namespace VelmoTest
