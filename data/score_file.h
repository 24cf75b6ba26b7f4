#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "data/leaderboard_lines.h"

namespace Velmo {

// Why the file could not be read or written, in terms a player can act on.
enum class FileFailure {
    None,
    FolderNotWritable,
    DiskFull,
    // Another program holds it open past the wait.
    FileInUse,
    FolderInPlaceOfFile,
    FileReadOnly,
    Other,
};

// Whole-file line input and output. `error` is set by a failed open, read or
// write, `notOpened` by a failed open alone, `failure` with either.
struct TextFile {
    bool error = false;
    bool notOpened = false;
    FileFailure failure = FileFailure::None;
    std::wstring path;
};

// Of the file's first 2 MiB, the ten lines that rank first (results before
// every other line, IsResultLine), in the order the file has them; a line
// the bound cuts is not read, nor a UTF-8 mark before the first.
LeaderboardEntries ReadLines(TextFile& file);
bool WriteLines(TextFile& file, const LeaderboardEntries& lines);
bool EnsureFolder(const std::wstring& path);
std::string WithTrailingSlash(const std::string& path);
std::wstring WithTrailingSlash(const std::wstring& path);

// Where the leaderboard folder lives: the shell's per-user local application
// data folder, or empty text. Tests point it at a folder of their own.
typedef std::wstring (*LocalAppDataSource)();
std::wstring ShellLocalAppData();
extern LocalAppDataSource localAppDataSource;

// Every byte of the leaderboard goes out through this (fwrite by default),
// so tests can make a write fail or come up short.
typedef size_t (*LeaderboardWriteHook)(const void* data, size_t size, size_t count, FILE* stream);
extern LeaderboardWriteHook leaderboardWriteHook;

// The pauses between tries to read, stage or rename a leaderboard that
// another program holds open go through this (Sleep by default), so tests
// can let go of the file at a chosen try.
typedef void (*LeaderboardWaitHook)(unsigned long milliseconds);
extern LeaderboardWaitHook leaderboardWaitHook;

// A score as the leaderboard stores it: eight digits, zero-filled.
std::string ScoreText(int score);

// The leaderboard file "Classifica.txt" in <local app data>\<folder>\Score.
class ScoreFile {
public:
    explicit ScoreFile(const std::string& folder) : folderName(folder) {}

    std::string folderName;
    bool failed = false;
    // Set by Load when the file is there but its lines could not be read.
    bool unread = false;
    // Why the last AddResult left the file without the new line (the folder
    // missing, the file unread or a failed write); None once it is stored.
    FileFailure notStored = FileFailure::None;

    std::wstring ScoreFolder(const std::string& folder);
    // The results of the file, best first; no other line.
    LeaderboardEntries Load();
    // Writes the ten best results of the entries, best first; no other line.
    bool Save(LeaderboardEntries entries);
    bool AddResult(int score, const std::string& entryText);

private:
    // Of the last read or write of the file.
    FileFailure fileFailure = FileFailure::None;
};

}  // namespace Velmo
