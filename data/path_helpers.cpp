#include "data/path_helpers.h"

#include <windows.h>

namespace Velmo {

namespace {

// One rule for narrow and UTF-16 paths: the program's own path stays UTF-16.
template <typename Text>
Text FolderPart(const Text& path) {
    using Char = typename Text::value_type;
    Text folder = path;
    for (Char& ch : folder) {
        if (ch == Char('/')) {
            ch = Char('\\');
        }
    }
    size_t cut = folder.find_last_of(Char('\\'));
    if (cut == Text::npos) {
        cut = folder.find_last_of(Char(':'));
    }
    if (cut == Text::npos) {
        return Text();
    }
    folder.resize(cut + 1);
    return folder;
}

}  // namespace

std::string DirectoryOf(const std::string& path) {
    return FolderPart(path);
}

std::wstring DirectoryOf(const std::wstring& path) {
    return FolderPart(path);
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
