#include "data/score_file.h"

#include <windows.h>
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <shlobj.h>

#include <atomic>
#include <utility>

#include "data/leaderboard_lines.h"
#include "data/path_helpers.h"
#include "kestrix/gui/text_conversion.h"

namespace Velmo {

namespace {

const wchar_t* const leaderboardFileName = L"Classifica.txt";
const wchar_t* const stagingSuffix = L".tmp";
const size_t scoreDigits = 8;
// No leaderboard of ours comes near this many bytes: ten lines of some forty,
// or a few more edited by hand. Whatever lies after it is never read, so a
// file of any size costs one short read.
const size_t readBound = 2 << 20;

// Another program's handle on the file (an indexer, a backup, a virus scan)
// usually goes within milliseconds; the pauses double and add up to about
// half a second, so a file held for good costs one slow store and no more.
// The read, the staging file's creation and the rename each wait so.
const unsigned long retryPauses[] = {2, 4, 8, 16, 32, 64, 128, 256};
const size_t retryPauseCount = sizeof retryPauses / sizeof retryPauses[0];

// So many names are tried for the staging file before a save gives up.
const int stagingNameTries = 16;

// Counts the staging names this process has tried, so that each save gets
// a name of its own; written only by OpenStaging, from any thread.
std::atomic<unsigned long> stagingNamesTried(0);

// A game whose turn at the file lasts longer than this is stuck; the next
// store goes on without it rather than lose its result.
const DWORD turnWaitMilliseconds = 5000;

size_t WriteWithRuntime(const void* data, size_t size, size_t count, FILE* stream) {
    return fwrite(data, size, count, stream);
}

void WaitWithSleep(unsigned long milliseconds) {
    Sleep(milliseconds);
}

bool EndsWith(const std::wstring& text, const std::wstring& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// What a handle of another program that shares the file too little gives.
bool IsSharingFailure(DWORD failure) {
    return failure == ERROR_SHARING_VIOLATION || failure == ERROR_LOCK_VIOLATION;
}

// The lines of the file, or false when it cannot be opened or read. A file
// another program holds without sharing it is tried again for a while.
// Reading stops after readBound bytes; a line cut there is dropped.
bool ReadBoundedLines(const std::wstring& path, LeaderboardEntries& lines, bool& opened,
                      DWORD& failure) {
    for (size_t pause = 0;; ++pause) {
        lines.clear();
        LineSplitter splitter;
        bool cut = false;
        failure = ERROR_SUCCESS;
        HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        opened = handle != INVALID_HANDLE_VALUE;
        if (!opened) {
            failure = GetLastError();
        } else {
            char buffer[8192];
            size_t total = 0;
            while (!cut) {
                DWORD read = 0;
                if (!ReadFile(handle, buffer, sizeof buffer, &read, nullptr)) {
                    failure = GetLastError();
                    break;
                }
                if (read == 0) {
                    break;
                }
                size_t taken = read;
                if (taken > readBound - total) {
                    taken = readBound - total;
                    cut = true;
                }
                splitter.Add(buffer, taken);
                total += taken;
            }
            CloseHandle(handle);
        }
        if (opened && failure == ERROR_SUCCESS) {
            // The line the bound cut is not whole: it goes.
            lines = cut ? splitter.Kept() : splitter.Finish();
            return true;
        }
        if (!IsSharingFailure(failure) || pause == retryPauseCount) {
            return false;
        }
        leaderboardWaitHook(retryPauses[pause]);
    }
}

bool AllDigits(const std::wstring& text) {
    return !text.empty() && text.find_first_not_of(L"0123456789") == std::wstring::npos;
}

// Whether a name in the folder is one that a save of this game gives its
// staging file: "<file>.tmp" of older versions or "<file>.<process>-<count>.tmp".
// A file of the user's that merely ends the same way is not.
bool IsStagingName(const std::wstring& name, const std::wstring& fileName) {
    const std::wstring suffix = stagingSuffix;
    if (name == fileName + suffix) {
        return true;
    }
    const std::wstring start = fileName + L".";
    if (name.size() <= start.size() + suffix.size() || name.compare(0, start.size(), start) != 0 ||
        !EndsWith(name, suffix)) {
        return false;
    }
    const std::wstring middle =
        name.substr(start.size(), name.size() - start.size() - suffix.size());
    const size_t dash = middle.find(L'-');
    return dash != std::wstring::npos && AllDigits(middle.substr(0, dash)) &&
           AllDigits(middle.substr(dash + 1));
}

// Staging files of earlier saves that never got their rename. A staging file
// that another game is still writing is open without delete sharing, so it
// stays.
void RemoveStaleStaging(const std::wstring& path) {
    const std::wstring folder = DirectoryOf(path);
    const std::wstring fileName = path.substr(folder.size());
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((path + L"*" + stagingSuffix).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
            IsStagingName(found.cFileName, fileName)) {
            DeleteFileW((folder + found.cFileName).c_str());
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// What a handle of another program on a file gives one that wants to write,
// rename or replace it.
bool MayBeHeldByAnother(DWORD failure) {
    return IsSharingFailure(failure) || failure == ERROR_ACCESS_DENIED;
}

bool IsDiskFull(DWORD failure) {
    return failure == ERROR_DISK_FULL || failure == ERROR_HANDLE_DISK_FULL;
}

// Why no staging file could be made: a folder that refuses new files, or is
// no folder at all, is the usual cause.
FileFailure StagingFailure(DWORD failure) {
    if (IsDiskFull(failure)) {
        return FileFailure::DiskFull;
    }
    if (IsSharingFailure(failure)) {
        return FileFailure::FileInUse;
    }
    if (failure == ERROR_ACCESS_DENIED || failure == ERROR_WRITE_PROTECT ||
        failure == ERROR_PATH_NOT_FOUND || failure == ERROR_DIRECTORY ||
        failure == ERROR_FILE_NOT_FOUND) {
        return FileFailure::FolderNotWritable;
    }
    return FileFailure::Other;
}

// What stands at the leaderboard's place, when that explains a failure.
FileFailure PlaceFailure(const std::wstring& path, FileFailure otherwise) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return otherwise;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return FileFailure::FolderInPlaceOfFile;
    }
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return FileFailure::FileReadOnly;
    }
    return otherwise;
}

// Swaps the staging file in. A handle of another program on the old file
// makes the rename fail until it goes; a folder or a read-only file in the
// leaderboard's place is no reason to wait.
bool RenameIntoPlace(const std::wstring& staging, const std::wstring& path, DWORD& failure) {
    for (size_t pause = 0;; ++pause) {
        if (MoveFileExW(staging.c_str(), path.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return true;
        }
        failure = GetLastError();
        const DWORD attributes = GetFileAttributesW(path.c_str());
        const bool lasting =
            attributes != INVALID_FILE_ATTRIBUTES &&
            (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0;
        if (lasting || !MayBeHeldByAnother(failure) || pause == retryPauseCount) {
            return false;
        }
        leaderboardWaitHook(retryPauses[pause]);
    }
}

// A new staging file beside the leaderboard, under a name no other save
// uses: the rename stays within one folder, and whatever sits at one name
// (a folder, a file nobody may open) only makes the next name be tried.
FILE* OpenStaging(const std::wstring& path, std::wstring& staging, DWORD& failure) {
    size_t pause = 0;
    failure = ERROR_FILE_EXISTS;
    for (int tries = 0; tries < stagingNameTries; ++tries) {
        staging = path + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
                  std::to_wstring(++stagingNamesTried) + stagingSuffix;
        HANDLE handle = CreateFileW(staging.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            failure = GetLastError();
            if (failure == ERROR_FILE_EXISTS || failure == ERROR_ALREADY_EXISTS) {
                continue;
            }
            // A scanner may hold the new file for a moment, or the folder
            // refuses it for good: the next name after a pause.
            if (MayBeHeldByAnother(failure) && pause < retryPauseCount) {
                leaderboardWaitHook(retryPauses[pause++]);
                continue;
            }
            break;
        }
        const int descriptor =
            _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_TEXT);
        if (descriptor == -1) {
            CloseHandle(handle);
            break;
        }
        FILE* stream = _fdopen(descriptor, "wt");
        if (stream == nullptr) {
            _close(descriptor);
            break;
        }
        return stream;
    }
    staging.clear();
    return nullptr;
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

// A store reads the file, adds a line and writes it back: two games storing
// at once take turns, so that the second reads what the first wrote. The
// turn is a mutex in the session's namespace named after the file, which a
// game that ends in its turn gives up with its process.
class StoreTurn {
public:
    explicit StoreTurn(const std::wstring& path) {
        mutex = CreateMutexW(nullptr, FALSE, MutexName(path).c_str());
        if (mutex != nullptr) {
            const DWORD waited = WaitForSingleObject(mutex, turnWaitMilliseconds);
            owned = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
        }
    }
    ~StoreTurn() {
        if (owned) {
            ReleaseMutex(mutex);
        }
        if (mutex != nullptr) {
            CloseHandle(mutex);
        }
    }
    StoreTurn(const StoreTurn&) = delete;
    StoreTurn& operator=(const StoreTurn&) = delete;

private:
    // One name for every spelling of the path: whole, in capitals, and
    // hashed, since a mutex name may not hold a backslash.
    static std::wstring MutexName(const std::wstring& path) {
        wchar_t full[MAX_PATH * 2] = {};
        const DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH * 2, full, nullptr);
        std::wstring name = length > 0 && length < MAX_PATH * 2 ? std::wstring(full) : path;
        if (!name.empty()) {
            CharUpperBuffW(&name[0], static_cast<DWORD>(name.size()));
        }
        unsigned long long hash = 14695981039346656037ull;
        for (wchar_t unit : name) {
            hash = (hash ^ static_cast<unsigned long long>(unit)) * 1099511628211ull;
        }
        wchar_t text[17] = {};
        static const wchar_t hexDigits[] = L"0123456789ABCDEF";
        for (int digit = 15; digit >= 0; --digit, hash >>= 4) {
            text[digit] = hexDigits[hash & 0x0F];
        }
        return std::wstring(L"Local\\Velmoland.Classifica.") + text;
    }

    HANDLE mutex = nullptr;
    bool owned = false;
};

}  // namespace

std::string ScoreText(int score) {
    std::string digits = std::to_string(score);
    if (digits.size() < scoreDigits) {
        digits.insert(0, scoreDigits - digits.size(), '0');
    }
    return digits.substr(digits.size() - scoreDigits);
}

LocalAppDataSource localAppDataSource = ShellLocalAppData;
LeaderboardWriteHook leaderboardWriteHook = WriteWithRuntime;
LeaderboardWaitHook leaderboardWaitHook = WaitWithSleep;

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
    // Read as bytes, not in the runtime's text mode, where a Ctrl+Z byte
    // would end the data and every line after it would be lost.
    file.failure = FileFailure::None;
    LeaderboardEntries lines;
    bool opened = false;
    DWORD failure = ERROR_SUCCESS;
    if (!ReadBoundedLines(file.path, lines, opened, failure)) {
        file.error = true;
        file.notOpened = !opened;
        file.failure = IsSharingFailure(failure) ? FileFailure::FileInUse
                                                 : PlaceFailure(file.path, FileFailure::Other);
        return LeaderboardEntries();
    }
    return lines;
}

bool WriteLines(TextFile& file, const LeaderboardEntries& lines) {
    file.error = false;
    file.notOpened = false;
    file.failure = FileFailure::None;
    // The lines go to a file beside the old one, which is swapped in with one
    // rename once the new one is whole: a crash or a full disk halfway leaves
    // the old leaderboard as it was.
    RemoveStaleStaging(file.path);
    std::wstring staging;
    DWORD failure = ERROR_SUCCESS;
    FILE* stream = OpenStaging(file.path, staging, failure);
    if (stream == nullptr) {
        file.error = true;
        file.notOpened = true;
        file.failure = StagingFailure(failure);
        return false;
    }
    // The runtime sets ENOSPC on a write that the full disk refused.
    errno = 0;
    bool written = WriteAll(stream, lines) && Commit(stream);
    if (fclose(stream) != 0) {
        written = false;
    }
    if (!written) {
        file.failure = errno == ENOSPC || IsDiskFull(GetLastError()) ? FileFailure::DiskFull
                                                                     : FileFailure::Other;
    } else if (!RenameIntoPlace(staging, file.path, failure)) {
        // A folder or a locked file in the leaderboard's place.
        file.notOpened = true;
        written = false;
        file.failure = PlaceFailure(file.path, MayBeHeldByAnother(failure) ? FileFailure::FileInUse
                                               : IsDiskFull(failure)       ? FileFailure::DiskFull
                                                                           : FileFailure::Other);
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
    unread = false;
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
    // Only results are shown, numbered by their rank, so in that order.
    LeaderboardEntries lines = RankedResults(ReadLines(file));
    unread = file.error;
    fileFailure = file.failure;
    return lines;
}

bool ScoreFile::Save(LeaderboardEntries entries) {
    failed = false;
    // The file the game writes holds results alone, whatever it was given.
    entries = RankedResults(std::move(entries));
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
    const bool written = WriteLines(file, entries);
    fileFailure = file.failure;
    return written;
}

bool ScoreFile::AddResult(int score, const std::string& entryText) {
    const StoreTurn turn(ScoreFolder(folderName) + leaderboardFileName);
    notStored = FileFailure::None;
    fileFailure = FileFailure::None;
    LeaderboardEntries entries = Load();
    if (failed) {
        notStored = FileFailure::FolderNotWritable;
        return false;
    }
    // Saving now would put one line in place of all those that could not be
    // read; the file is left as it is, as after a failed write.
    if (unread) {
        notStored = fileFailure;
        return true;
    }
    entries.push_back(ScoreText(score) + " " + entryText);
    Save(entries);
    notStored = failed ? FileFailure::FolderNotWritable : fileFailure;
    return !failed;
}

}  // namespace Velmo
