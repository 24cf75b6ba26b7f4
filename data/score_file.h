#pragma once
#include <string>
#include <vector>

namespace Velmo {

typedef std::vector<std::string> LeaderboardEntries;

// Whole-file line input and output.
struct TextFile {
    bool error = false;
    bool notOpened = false;
    std::wstring path;
};

LeaderboardEntries ReadLines(TextFile& file);
bool WriteLines(TextFile& file, const LeaderboardEntries& lines);
bool EnsureFolder(const std::wstring& path);
std::string WithTrailingSlash(const std::string& path);
std::wstring WithTrailingSlash(const std::wstring& path);

// The leaderboard file "Classifica.txt" in <local app data>\<folder>\Score.
class ScoreFile {
public:
    explicit ScoreFile(const std::string& folder) : folderName(folder) {}

    std::string folderName;
    bool failed = false;

    std::wstring ScoreFolder(const std::string& folder);
    LeaderboardEntries Load();
    bool Save(LeaderboardEntries entries);
    bool AddResult(int score, const std::string& entryText);
};

}  // namespace Velmo
