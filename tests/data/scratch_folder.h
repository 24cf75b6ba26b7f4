/*
 * Gives a test a folder on disk tied to the life of a ScratchFolder object: the constructor makes
 * it and the destructor deletes it through RemoveTree. The file helpers take names relative to
 * root and build full paths with Path, so they do not depend on the working directory. Failures
 * come back as false or as empty bytes, not as exceptions.
 */
#pragma once
// A fresh folder of the test's own under the temporary folder, removed with
// everything in it when the test ends.
#include <windows.h>

#include <cstdio>
#include <string>

namespace VelmoTest {

inline std::wstring CurrentDirectory() {
    wchar_t current[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, current);
    return current;
}

// Works depth first, because RemoveDirectoryW takes only an empty folder. A folder that does not
// exist passes through without effect.
inline void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            // Following these two entries would recurse into this same folder or into its parent.
            if (name == L"." || name == L"..") {
                continue;
            }
            const std::wstring inner = folder + L"\\" + name;
            // DeleteFileW refuses a read-only file. The folder check below uses the attributes
            // found earlier, so this reset does not disturb it.
            SetFileAttributesW(inner.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(inner);
            } else {
                DeleteFileW(inner.c_str());
            }
        } while (FindNextFileW(search, &found));
        // An open search handle would keep the folder from being removed.
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

class ScratchFolder {
public:
    explicit ScratchFolder(const std::wstring& label) {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        // The temporary path already ends in a backslash. Label "a", process 12 and tick count
        // 3400 give "a_12_3400".
        root = std::wstring(temp) + label + L"_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
               std::to_wstring(GetTickCount());
        RemoveTree(root);
        CreateDirectoryW(root.c_str(), nullptr);
    }
    ~ScratchFolder() {
        // The working directory may be inside; a folder in use is not removed.
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        SetCurrentDirectoryW(temp);
        RemoveTree(root);
    }
    // A copy would delete the folder while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Without a trailing backslash.
    std::wstring root;

    std::wstring Path(const std::wstring& relative) const { return root + L"\\" + relative; }

    bool MakeFolder(const std::wstring& relative) const {
        return CreateDirectoryW(Path(relative).c_str(), nullptr) != 0;
    }

    bool WriteBytes(const std::wstring& relative, const std::string& bytes) const {
        FILE* file = _wfopen(Path(relative).c_str(), L"wb");
        if (file == nullptr) {
            return false;
        }
        const bool whole = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        // fclose comes first so that the file is closed even after a short write; flushing what is
        // still buffered can fail here too.
        return fclose(file) == 0 && whole;
    }

    // Empty for a missing file.
    std::string ReadBytes(const std::wstring& relative) const {
        std::string bytes;
        FILE* file = _wfopen(Path(relative).c_str(), L"rb");
        if (file == nullptr) {
            return bytes;
        }
        int ch;
        // ch is an int so that a 0xFF byte stays distinct from EOF.
        while ((ch = getc(file)) != EOF) {
            bytes.push_back(static_cast<char>(ch));
        }
        fclose(file);
        return bytes;
    }

    bool Exists(const std::wstring& relative) const {
        return GetFileAttributesW(Path(relative).c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    bool IsFolder(const std::wstring& relative) const {
        const DWORD attributes = GetFileAttributesW(Path(relative).c_str());
        // INVALID_FILE_ATTRIBUTES has every bit set, so without this check a missing path would
        // pass as a folder.
        return attributes != INVALID_FILE_ATTRIBUTES &&
               (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    }

    bool Enter(const std::wstring& relative) const {
        return SetCurrentDirectoryW(Path(relative).c_str()) != 0;
    }
};

}  // namespace VelmoTest
