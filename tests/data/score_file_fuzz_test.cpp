// Seeded files of every kind of line, read and stored by the game and by a
// model of the rule written here its own way: a result is what a regular
// expression of the game's line says, the file's lines are cut with find,
// and the ranking is the standard library's own order of strings. Every file
// goes through the game's reader in pieces of random size; one in so many is
// also written to disk, loaded and stored.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "data/leaderboard_lines.h"
#include "data/score_file.h"
#include "tests/data/result_text.h"
#include "tests/data/scratch_folder.h"
#include "tests/support/process_census.h"

namespace {

using Velmo::LeaderboardEntries;
using VelmoTest::Result;
using VelmoTest::ScratchFolder;
using VelmoTest::SeededDice;

const int files = 10000;
// A load and a store under Wine cost some milliseconds: one file in so many
// goes through them.
const int onDiskEvery = 20;

std::wstring fuzzBase;

std::wstring FuzzLocalAppData() {
    return fuzzBase;
}

bool ModelIsResult(const std::string& line) {
    static const std::regex form("[0-9]{8} [\\s\\S]{12,} Level [0-9]{1,10}");
    return line.size() <= 64 && std::regex_match(line, form);
}

// The file's lines: a line feed ends one, with the carriage return before
// it; a UTF-8 mark at the very start is no part of the first.
LeaderboardEntries ModelLines(std::string bytes) {
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        bytes.erase(0, 3);
    }
    LeaderboardEntries lines;
    size_t start = 0;
    for (size_t feed; (feed = bytes.find('\n', start)) != std::string::npos; start = feed + 1) {
        std::string line = bytes.substr(start, feed - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    if (start < bytes.size()) {
        lines.push_back(bytes.substr(start));
    }
    return lines;
}

// The game's reader, fed the bytes in pieces of random size.
LeaderboardEntries ReadInPieces(SeededDice& dice, const std::string& bytes) {
    Velmo::LineSplitter splitter;
    for (size_t at = 0; at < bytes.size();) {
        const size_t piece = std::min(bytes.size() - at, static_cast<size_t>(dice.Between(1, 40)));
        splitter.Add(bytes.data() + at, piece);
        at += piece;
    }
    return Velmo::RankedResults(splitter.Finish());
}

LeaderboardEntries ModelBoard(const LeaderboardEntries& lines) {
    LeaderboardEntries results;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(results), ModelIsResult);
    std::sort(results.begin(), results.end(), std::greater<std::string>());
    if (results.size() > 10) {
        results.resize(10);
    }
    return results;
}

std::string RandomBytes(SeededDice& dice, int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        bytes.push_back(static_cast<char>(dice.Below(256)));
    }
    return bytes;
}

std::string RandomName(SeededDice& dice) {
    static const char* const letters[] = {"A", "Z", "9", " ", "\xC8", "\xFF", "-", "\x1A", "\r"};
    std::string name;
    const int length = dice.Below(11);
    for (int i = 0; i < length; ++i) {
        name += dice.Pick(letters);
    }
    return name;
}

std::string GameLine(SeededDice& dice) {
    const int score = dice.Below(4) == 0 ? dice.Below(100) * 50 : dice.Below(100000000);
    const int level = dice.Below(3) == 0 ? dice.Between(1, 9) : dice.Below(0x7FFFFFFF) + 1;
    return Result(score, RandomName(dice), level);
}

// A line of the game's with one thing changed, which may or may not keep
// it a result.
std::string NearLine(SeededDice& dice) {
    std::string line = GameLine(dice);
    const size_t at = static_cast<size_t>(dice.Below(static_cast<int>(line.size())));
    switch (dice.Below(6)) {
    case 0:
        line[at] = static_cast<char>(dice.Below(256));
        break;
    case 1:
        line.erase(at, 1);
        break;
    case 2:
        line.insert(at, 1, dice.Below(2) == 0 ? ' ' : '9');
        break;
    case 3:
        line.insert(9, std::string(static_cast<size_t>(dice.Between(20, 40)), 'N'));
        break;
    case 4:
        line += std::string(static_cast<size_t>(dice.Between(1, 4)), '9');
        break;
    default:
        line.replace(line.find(" Level "), 7, dice.Below(2) == 0 ? " level " : " Level");
        break;
    }
    return line;
}

std::string AnyLine(SeededDice& dice) {
    switch (dice.Below(7)) {
    case 0:
    case 1:
        return GameLine(dice);
    case 2:
    case 3:
        return NearLine(dice);
    case 4:
        return std::string(static_cast<size_t>(dice.Between(1, 80)), '9');
    case 5:
        return "Zeta " + RandomName(dice);
    default:
        return RandomBytes(dice, dice.Below(60));
    }
}

std::string RandomFile(SeededDice& dice) {
    static const char* const lineEnds[] = {"\r\n", "\r\n", "\n", "\r\r\n", "\r"};
    std::string bytes;
    if (dice.Below(10) == 0) {
        bytes += dice.Below(2) == 0 ? "\xEF\xBB\xBF" : "\xFF\xFE";
    }
    const int lines = dice.Below(16);
    for (int line = 0; line < lines; ++line) {
        bytes += AnyLine(dice);
        if (line + 1 < lines || dice.Below(4) != 0) {
            bytes += dice.Pick(lineEnds);
        }
    }
    return bytes;
}

TEST(ScoreFileFuzz, LoadAndStoreAgreeWithAModelOfTheRuleOnTenThousandFiles) {
    ScratchFolder base(L"velmo_score_fuzz");
    fuzzBase = base.root;
    Velmo::localAppDataSource = FuzzLocalAppData;
    base.MakeFolder(L"Velmoland");
    base.MakeFolder(L"Velmoland\\Score");
    const std::wstring path = L"Velmoland\\Score\\Classifica.txt";
    Velmo::ScoreFile store("Velmoland");
    SeededDice dice(20261219);
    int readsDiffering = 0;
    int loadsDiffering = 0;
    int storesDiffering = 0;
    int withResults = 0;
    for (int file = 0; file < files; ++file) {
        const std::string bytes = RandomFile(dice);
        const LeaderboardEntries lines = ModelLines(bytes);
        const LeaderboardEntries expected = ModelBoard(lines);
        withResults += expected.empty() ? 0 : 1;
        if (ReadInPieces(dice, bytes) != expected && ++readsDiffering <= 3) {
            ADD_FAILURE() << "file " << file << " read otherwise than the model";
        }
        if (file % onDiskEvery != 0) {
            continue;
        }
        ASSERT_TRUE(base.WriteBytes(path, bytes));
        if (store.Load() != expected && ++loadsDiffering <= 3) {
            ADD_FAILURE() << "file " << file << " loaded otherwise than the model";
        }
        const std::string player = GameLine(dice);
        ASSERT_TRUE(store.AddResult(std::stoi(player.substr(0, 8)), player.substr(9)));
        LeaderboardEntries stored = lines;
        stored.push_back(player);
        std::string written;
        for (const std::string& line : ModelBoard(stored)) {
            written += line + "\r\n";
        }
        if (base.ReadBytes(path) != written && ++storesDiffering <= 3) {
            ADD_FAILURE() << "file " << file << " stored otherwise than the model";
        }
    }
    Velmo::localAppDataSource = Velmo::ShellLocalAppData;
    EXPECT_EQ(readsDiffering, 0);
    EXPECT_EQ(loadsDiffering, 0);
    EXPECT_EQ(storesDiffering, 0);
    // The files must be a mix: some hold results, some none.
    EXPECT_GT(withResults, files / 4);
    EXPECT_LT(withResults, files);
}

}  // namespace
