#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace Velmo {

typedef std::vector<std::string> LeaderboardEntries;

// Whole-file line input and output. `error` is set by a failed open, read or
// write, `notOpened` by a failed open alone.
struct TextFile {
    bool error = false;
    bool notOpened = false;
    std::wstring path;
};

// Of the file's first 2 MiB, the ten lines that come first in the list's
// order, in the order the file has them; a line the bound cuts is not read.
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

// The pauses between tries to read a leaderboard that another program holds
// open go through this (Sleep by default), so tests can let go of the file
// at a chosen try.
typedef void (*LeaderboardWaitHook)(unsigned long milliseconds);
extern LeaderboardWaitHook leaderboardWaitHook;

// The leaderboard file "Classifica.txt" in <local app data>\<folder>\Score.
class ScoreFile {
public:
    explicit ScoreFile(const std::string& folder) : folderName(folder) {}

    std::string folderName;
    bool failed = false;
    // Set by Load when the file is there but its lines could not be read.
    bool unread = false;

    std::wstring ScoreFolder(const std::string& folder);
    LeaderboardEntries Load();
    bool Save(LeaderboardEntries entries);
    bool AddResult(int score, const std::string& entryText);
};

}  // namespace Velmo
