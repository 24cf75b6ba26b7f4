#include "data/path_helpers.h"

#include <windows.h>

namespace Velmo {

std::string DirectoryOf(const std::string& path) {
    std::string folder = path;
    for (char& ch : folder) {
        if (ch == '/') {
            ch = '\\';
        }
    }
    size_t cut = folder.find_last_of('\\');
    if (cut == std::string::npos) {
        cut = folder.find_last_of(':');
    }
    if (cut == std::string::npos) {
        return std::string();
    }
    folder.resize(cut + 1);
    return folder;
}

std::string FileNameOf(const std::string& path) {
    // The folder part only swaps separators, so its length cuts the original.
    return path.substr(DirectoryOf(path).size());
}

bool PathExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool PathExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace Velmo
