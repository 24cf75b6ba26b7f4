#include "data/score_file.h"

#include <windows.h>
#include <io.h>
#include <shlobj.h>

#include <algorithm>

#include "data/path_helpers.h"
#include "kestrix/gui/text_conversion.h"

namespace Velmo {

namespace {

const wchar_t* const leaderboardFileName = L"Classifica.txt";
const wchar_t* const stagingSuffix = L".tmp";
const size_t leaderboardLines = 10;
const size_t scoreDigits = 8;

size_t WriteWithRuntime(const void* data, size_t size, size_t count, FILE* stream) {
    return fwrite(data, size, count, stream);
}

// Byte-wise on unsigned bytes, a proper prefix counting as the smaller line.
bool ComesBefore(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

std::string ScoreText(int score) {
    std::string digits = std::to_string(score);
    if (digits.size() < scoreDigits) {
        digits.insert(0, scoreDigits - digits.size(), '0');
    }
    return digits.substr(digits.size() - scoreDigits);
}

// A full disk may take a short write without complaint, so every count is
// checked.
bool WriteAll(FILE* stream, const LeaderboardEntries& lines) {
    for (const std::string& line : lines) {
        const std::string record = line + '\n';
        if (leaderboardWriteHook(record.data(), 1, record.size(), stream) != record.size() ||
            ferror(stream)) {
            return false;
        }
    }
    return true;
}

// The bytes must be on the disk before the rename makes them the leaderboard.
bool Commit(FILE* stream) {
    return fflush(stream) == 0 && _commit(_fileno(stream)) == 0;
}

}  // namespace

LocalAppDataSource localAppDataSource = ShellLocalAppData;
LeaderboardWriteHook leaderboardWriteHook = WriteWithRuntime;

std::wstring ShellLocalAppData() {
    // Kept in UTF-16: a user folder with characters outside Latin-1 must not
    // turn into some other path.
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, folder))) {
        return std::wstring();
    }
    return folder;
}

std::string WithTrailingSlash(const std::string& path) {
    if (path.empty() || path.back() == '/' || path.back() == '\\') {
        return path;
    }
    return path + '\\';
}

std::wstring WithTrailingSlash(const std::wstring& path) {
    if (path.empty() || path.back() == L'/' || path.back() == L'\\') {
        return path;
    }
    return path + L'\\';
}

bool EnsureFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return true;
    }
    return CreateDirectoryW(path.c_str(), nullptr) != 0;
}

LeaderboardEntries ReadLines(TextFile& file) {
    file.error = false;
    file.notOpened = false;
    LeaderboardEntries lines;
    // Text mode: a CR LF pair comes back as LF, a lone CR stays in its line,
    // and Ctrl+Z ends the data. Bytes are taken one by one so that NUL and
    // 0xFF stay in the line.
    FILE* stream = _wfopen(file.path.c_str(), L"rt");
    if (stream == nullptr) {
        file.error = true;
        file.notOpened = true;
        return lines;
    }
    int ch = getc(stream);
    while (ch != EOF) {
        std::string line;
        while (ch != EOF && ch != '\n') {
            line.push_back(static_cast<char>(ch));
            ch = getc(stream);
        }
        lines.push_back(line);
        if (ch == '\n') {
            ch = getc(stream);
        }
    }
    fclose(stream);
    return lines;
}

bool WriteLines(TextFile& file, const LeaderboardEntries& lines) {
    file.error = false;
    file.notOpened = false;
    // The lines go to a file beside the old one, which is swapped in with one
    // rename once the new one is whole: a crash or a full disk halfway leaves
    // the old leaderboard as it was.
    const std::wstring staging = file.path + stagingSuffix;
    FILE* stream = _wfopen(staging.c_str(), L"wt");
    if (stream == nullptr) {
        file.error = true;
        file.notOpened = true;
        return false;
    }
    bool written = WriteAll(stream, lines) && Commit(stream);
    if (fclose(stream) != 0) {
        written = false;
    }
    if (written && !MoveFileExW(staging.c_str(), file.path.c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        // A folder or a locked file in the leaderboard's place.
        file.notOpened = true;
        written = false;
    }
    if (!written) {
        file.error = true;
        DeleteFileW(staging.c_str());
    }
    return written;
}

std::wstring ScoreFile::ScoreFolder(const std::string& folder) {
    const std::wstring first = WithTrailingSlash(localAppDataSource()) + Kestrix::Widen(folder);
    if (!PathExists(first) && !EnsureFolder(first)) {
        return std::wstring();
    }
    const std::wstring second = WithTrailingSlash(first) + L"Score";
    if (!PathExists(second) && !EnsureFolder(second)) {
        return std::wstring();
    }
    return WithTrailingSlash(second);
}

LeaderboardEntries ScoreFile::Load() {
    failed = false;
    const std::wstring folder = ScoreFolder(folderName);
    if (folder.empty()) {
        failed = true;
        return LeaderboardEntries();
    }
    TextFile file;
    file.path = folder + leaderboardFileName;
    if (!PathExists(file.path)) {
        return LeaderboardEntries();
    }
    return ReadLines(file);
}

bool ScoreFile::Save(LeaderboardEntries entries) {
    failed = false;
    std::sort(entries.begin(), entries.end(), ComesBefore);
    if (entries.size() > leaderboardLines) {
        entries.resize(leaderboardLines);
    }
    const std::wstring folder = ScoreFolder(folderName);
    if (folder.empty()) {
        failed = true;
        return false;
    }
    TextFile file;
    file.path = folder + leaderboardFileName;
    return WriteLines(file, entries);
}

bool ScoreFile::AddResult(int score, const std::string& entryText) {
    LeaderboardEntries entries = Load();
    if (failed) {
        return false;
    }
    entries.push_back(ScoreText(score) + " " + entryText);
    Save(entries);
    return !failed;
}

}  // namespace Velmo
