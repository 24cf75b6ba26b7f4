#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/score_file.h"
#include "kestrix/gui/text_conversion.h"
#include "tests/data/result_text.h"
#include "tests/data/scratch_folder.h"

namespace {

using Velmo::LeaderboardEntries;
using Velmo::ScoreFile;
using VelmoTest::Result;
using VelmoTest::ScratchFolder;

const wchar_t* const leaderboard = L"Velmoland\\Score\\Classifica.txt";
// Where saves before per-save staging names put their lines.
const wchar_t* const oldStaging = L"Velmoland\\Score\\Classifica.txt.tmp";

std::wstring localAppData;

// Five lines of results as the game writes them.
std::string FiveResults() {
    std::string lines;
    for (int score = 500; score >= 100; score -= 100) {
        lines += Result(score, "NAME", score / 100) + "\r\n";
    }
    return lines;
}

std::wstring TestLocalAppData() {
    return localAppData;
}

// The stand-in local application data folder has a Cyrillic letter in its
// name, as a user name outside Latin-1 would give.
class ScoreFileTest : public ::testing::Test {
protected:
    ScratchFolder base{L"velmo_score_\x0416"};
    ScoreFile store{"Velmoland"};
    const Velmo::LeaderboardWriteHook runtimeWrite = Velmo::leaderboardWriteHook;
    const Velmo::LeaderboardWaitHook runtimeWait = Velmo::leaderboardWaitHook;

    void SetUp() override {
        localAppData = base.root;
        Velmo::localAppDataSource = TestLocalAppData;
    }
    void TearDown() override {
        Velmo::localAppDataSource = Velmo::ShellLocalAppData;
        Velmo::leaderboardWriteHook = runtimeWrite;
        Velmo::leaderboardWaitHook = runtimeWait;
    }

    void Seed(const std::string& bytes) {
        base.MakeFolder(L"Velmoland");
        base.MakeFolder(L"Velmoland\\Score");
        ASSERT_TRUE(base.WriteBytes(leaderboard, bytes));
    }
    // Staging files beside the leaderboard, whatever their number.
    bool StagingLeft() const {
        WIN32_FIND_DATAW found;
        HANDLE search =
            FindFirstFileW(base.Path(L"Velmoland\\Score\\Classifica.txt*.tmp").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) {
            return false;
        }
        FindClose(search);
        return true;
    }
    LeaderboardEntries ReadFile(const std::wstring& path) {
        Velmo::TextFile file;
        file.path = path;
        return Velmo::ReadLines(file);
    }
};

TEST_F(ScoreFileTest, ScoreFolderIsMadeUnderTheWideLocalAppDataFolder) {
    EXPECT_EQ(store.ScoreFolder("Velmoland"), base.root + L"\\Velmoland\\Score\\");
    EXPECT_TRUE(base.IsFolder(L"Velmoland\\Score"));
    // Narrowing the base would have sent the file to a folder of another name.
    const std::wstring narrowed = Kestrix::Widen(Kestrix::Narrow(base.root));
    ASSERT_NE(narrowed, base.root);
    EXPECT_EQ(GetFileAttributesW(narrowed.c_str()), INVALID_FILE_ATTRIBUTES);

    ASSERT_TRUE(store.AddResult(350, "Anna         Level 2"));
    EXPECT_EQ(base.ReadBytes(leaderboard), "00000350 Anna         Level 2\r\n");
    EXPECT_EQ(store.Load(), LeaderboardEntries{"00000350 Anna         Level 2"});
}

TEST_F(ScoreFileTest, WithoutLocalAppDataTheFoldersAreMadeInTheCurrentDirectory) {
    localAppData.clear();
    ASSERT_TRUE(base.Enter(L""));
    EXPECT_EQ(store.ScoreFolder("Velmoland"), L"Velmoland\\Score\\");
    EXPECT_TRUE(base.IsFolder(L"Velmoland\\Score"));
}

TEST_F(ScoreFileTest, AFolderThatCannotBeMadeFailsWithoutWriting) {
    ASSERT_TRUE(base.WriteBytes(L"Velmoland", "a file where the folder should be"));
    EXPECT_EQ(store.ScoreFolder("Velmoland"), L"");

    EXPECT_TRUE(store.Load().empty());
    EXPECT_TRUE(store.failed);
    EXPECT_FALSE(store.AddResult(100, "x"));
    EXPECT_FALSE(store.Save({"00000100 x"}));
    EXPECT_TRUE(store.failed);
    EXPECT_EQ(base.ReadBytes(L"Velmoland"), "a file where the folder should be");
}

TEST_F(ScoreFileTest, ScoreTextIsTheLastEightDigitsZeroPadded) {
    const std::string entry = Result(0, "EVA", 1).substr(8);
    const struct {
        int score;
        const char* scoreText;
    } cases[] = {
        {0, "00000000"},
        {350, "00000350"},
        {12345678, "12345678"},
        {123456789, "23456789"},
        // The padding goes in front of the sign too, which makes no result:
        // no game ends below zero.
        {-5, nullptr},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.score);
        ASSERT_TRUE(store.Save({}));
        ASSERT_TRUE(store.AddResult(row.score, entry.substr(1)));
        EXPECT_EQ(store.Load(), row.scoreText == nullptr
                                    ? LeaderboardEntries()
                                    : LeaderboardEntries{row.scoreText + entry});
    }
}

// Results rank by their bytes, unsigned; a line of another form neither
// outranks them nor is written.
TEST_F(ScoreFileTest, SaveWritesTheResultsAloneDescendingByUnsignedBytes) {
    ASSERT_TRUE(store.Save({Result(100, "A", 1), Result(200, "B", 2), "Zeta by hand", "00000100",
                            Result(100, "Z", 1), "\xE9t\xE9", Result(99, "Q", 9),
                            Result(100, "\xC8VA", 1), Result(100, "A", 10)}));
    const LeaderboardEntries expected = {
        Result(200, "B", 2),  Result(100, "\xC8VA", 1),  // 0xC8 is above every ASCII byte
        Result(100, "Z", 1),                             // equal scores: Z before A
        Result(100, "A", 10),                            // a proper prefix is the smaller
        Result(100, "A", 1),  Result(99, "Q", 9),
    };
    EXPECT_EQ(store.Load(), expected);
    std::string written;
    for (const std::string& line : expected) {
        written += line + "\r\n";
    }
    EXPECT_EQ(base.ReadBytes(leaderboard), written);
}

TEST_F(ScoreFileTest, OnlyTheTenHighestAreKept) {
    LeaderboardEntries ten;
    for (int score = 100; score <= 1000; score += 100) {
        ten.push_back(Result(score, "P", 1));
    }
    ASSERT_TRUE(store.Save(ten));

    ASSERT_TRUE(store.AddResult(50, "LOW          Level 1"));
    LeaderboardEntries kept = store.Load();
    ASSERT_EQ(kept.size(), 10u);
    EXPECT_EQ(kept.back(), Result(100, "P", 1));

    ASSERT_TRUE(store.AddResult(550, "MID          Level 1"));
    kept = store.Load();
    ASSERT_EQ(kept.size(), 10u);
    EXPECT_EQ(kept[5], Result(550, "MID", 1));
    EXPECT_EQ(kept.back(), Result(200, "P", 1));
}

// Of a longer file only the ten best results are kept, best first; the next
// store writes back those with the new line.
TEST_F(ScoreFileTest, AFileOfFifteenLinesKeepsItsTenBestAndStoresBackTen) {
    std::string bytes;
    for (int line = 1; line <= 15; ++line) {
        bytes += Result(line % 2 == 0 ? 10 + line : 40 + line, "HAND", 1) + "\r\n";
    }
    Seed(bytes);
    const LeaderboardEntries read = store.Load();
    ASSERT_EQ(read.size(), 10u);
    EXPECT_EQ(read.front(), Result(55, "HAND", 1));
    EXPECT_EQ(read[1], Result(53, "HAND", 1));
    EXPECT_EQ(read.back(), Result(22, "HAND", 1));

    ASSERT_TRUE(store.AddResult(0, "NEW          Level 1"));
    const LeaderboardEntries kept = store.Load();
    EXPECT_EQ(kept, read);
}

// Files no game of ours wrote: damaged, saved by another program or edited
// by hand. Only their results show, best first, and a store keeps the
// player's result and writes back what the game would: results alone, best
// first, with Windows line ends.
TEST_F(ScoreFileTest, AStoreAfterAFileNoGameWroteKeepsTheResultAndWritesResultsOnly) {
    const LeaderboardEntries three = {Result(900, "CARLO", 5), Result(300, "BEA", 2),
                                      Result(100, "ANNA", 1)};
    std::string randomBytes;
    unsigned int state = 2024;
    for (int byte = 0; byte < 4096; ++byte) {
        state = state * 1103515245u + 12345u;
        randomBytes.push_back(static_cast<char>(state >> 16));
    }
    std::string nines;
    for (int line = 0; line < 5; ++line) {
        nines += std::string(100000, '9') + "\r\n";
    }
    // UTF-16 as Notepad saves it, mark and all.
    std::string utf16 = "\xFF\xFE";
    for (const std::string& line : three) {
        for (char byte : line + "\r\n") {
            utf16 += byte;
            utf16 += '\0';
        }
    }
    std::string handMade = "Zeta by hand\r\n\xE9t\xE9\r\n00000100\r\n";
    LeaderboardEntries tenResults;
    for (int score = 1000; score >= 100; score -= 100) {
        tenResults.push_back(Result(score, "P", 1));
        handMade += tenResults.back() + "\r\n";
    }
    handMade += "ZZZZZZZZ ABOVE        Level 9\r\n99999999 TOO LONG" + std::string(60, ' ') +
                " Level 1\r\n";
    const struct {
        const char* name;
        std::string bytes;
        // What the file holds of results, best first.
        LeaderboardEntries results;
    } cases[] = {
        {"4 KiB of random bytes", randomBytes, {}},
        {"lines of 100,000 nines", nines, {}},
        {"a line of nines with a level",
         "99999999 " + std::string(100000, '9') + " Level 9\r\n",
         {}},
        {"UTF-16 with its mark", utf16, {}},
        {"UTF-8 with its mark",
         "\xEF\xBB\xBF" + three[0] + "\r\n" + three[1] + "\r\n",
         {three[0], three[1]}},
        {"unsorted", three[2] + "\r\n" + three[0] + "\n" + three[1], three},
        {"hand-made lines above ten results", handMade, tenResults},
    };
    const std::string player = Result(450, "PLAYER", 3);
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Seed(row.bytes);
        EXPECT_EQ(store.Load(), row.results);

        ASSERT_TRUE(store.AddResult(450, player.substr(9)));
        EXPECT_EQ(store.notStored, Velmo::FileFailure::None);
        LeaderboardEntries kept = row.results;
        kept.push_back(player);
        std::sort(kept.rbegin(), kept.rend());
        kept.resize(std::min<size_t>(kept.size(), 10));
        std::string written;
        for (const std::string& line : kept) {
            written += line + "\r\n";
        }
        EXPECT_EQ(base.ReadBytes(leaderboard), written);
    }
}

// A file of SIZE bytes that begins with PIECE repeated over HEAD bytes and
// is sparse after them: nothing is written to the disk for its zeros, so a
// test can have gigabytes. A head longer than the reader's bound stands for
// a file that goes on so to its end.
bool MakeFile(const std::wstring& path, const std::string& piece, size_t head,
              unsigned long long size) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD returned = 0;
    DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
    std::string chunk;
    while (!piece.empty() && chunk.size() < (1u << 20)) {
        chunk += piece;
    }
    bool made = true;
    for (size_t done = 0; made && done < head;) {
        const DWORD part = static_cast<DWORD>(std::min(chunk.size(), head - done));
        DWORD written = 0;
        made = WriteFile(file, chunk.data(), part, &written, nullptr) && written == part;
        done += part;
    }
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(size);
    made = made && SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    return CloseHandle(file) && made;
}

// Files no game of ours writes, of sizes that would not fit in memory: each
// is read in bounded memory, keeps at most ten lines, and takes a new result.
TEST_F(ScoreFileTest, ALeaderboardOfAnySizeIsReadInBoundedMemory) {
    const unsigned long long megabyte = 1 << 20;
    const std::string realLine = Result(100, "RIGA", 1) + "\r\n";
    const struct {
        const char* name;
        std::string piece;
        size_t head;
        unsigned long long size;
        // The line kept ten times, or none kept when null: a line that the
        // bound cuts is not read, and empty lines are no results.
        const char* kept;
    } cases[] = {
        {"1 GB of zeros", "", 0, 1024 * megabyte, nullptr},
        {"5 GB, sparse", "", 0, 5120 * megabyte, nullptr},
        {"270 MB without a line feed", "x", 3 * megabyte, 270 * megabyte, nullptr},
        {"32 MB of line feeds", "\n", 3 * megabyte, 32 * megabyte, nullptr},
        {"16 MB of line feeds", "\n", 3 * megabyte, 16 * megabyte, nullptr},
        {"160 MB of zeros", "", 0, 160 * megabyte, nullptr},
        {"128 MB of real lines", realLine, 3 * megabyte, 128 * megabyte,
         "00000100 RIGA         Level 1"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Seed("");
        ASSERT_TRUE(MakeFile(base.Path(leaderboard), row.piece, row.head, row.size));
        const LeaderboardEntries read = store.Load();
        EXPECT_FALSE(store.unread);
        if (row.kept == nullptr) {
            EXPECT_EQ(read, LeaderboardEntries());
        } else {
            EXPECT_EQ(read, LeaderboardEntries(10, row.kept));
        }

        ASSERT_TRUE(store.AddResult(500, "NEW          Level 1"));
        LeaderboardEntries expected = {Result(500, "NEW", 1)};
        if (row.kept != nullptr) {
            expected.insert(expected.end(), 9, row.kept);
        }
        EXPECT_EQ(store.Load(), expected);
    }
}

TEST_F(ScoreFileTest, ReadLinesSplitsTheBytesAtLineEnds) {
    // clang-format off
    const struct {
        const char* name;
        std::string bytes;
        LeaderboardEntries lines;
    } cases[] = {
        {"empty file", "", {}},
        {"line ends", "a\r\nb\r\n", {"a", "b"}},
        {"last line without line end", "a\r\nb", {"a", "b"}},
        {"bare line feeds", "a\nb\n", {"a", "b"}},
        {"empty lines stay", "\r\n\r\nc\r\n", {"", "", "c"}},
        {"a lone CR stays in its line", "a\rb\r\nc\r", {"a\rb", "c\r"}},
        {"CR before a line end", "a\r\r\n", {"a\r"}},
        {"NUL and 0xFF are kept", std::string("a\0\xFF" "b\r\n\xFF\r\n", 9),
         {std::string("a\0\xFF" "b", 4), "\xFF"}},
        {"Ctrl+Z is a byte like any other", "a\r\nb\x1A" "c\r\nd\r\n\x1A", {"a", "b\x1A" "c", "d", "\x1A"}},
        {"a UTF-8 mark before the first line goes", "\xEF\xBB\xBF" "a\r\n\xEF\xBB\xBF" "b", {"a", "\xEF\xBB\xBF" "b"}},
        {"a UTF-16 mark stays", std::string("\xFF\xFE" "a\0\n\0", 6),
         {std::string("\xFF\xFE" "a\0", 4), std::string("\0", 1)}},
    };
    // clang-format on
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Seed(row.bytes);
        Velmo::TextFile file;
        file.path = base.Path(leaderboard);
        EXPECT_EQ(Velmo::ReadLines(file), row.lines);
        EXPECT_FALSE(file.error);
        EXPECT_FALSE(file.notOpened);
    }
}

// What a store writes back of a file it read, byte for byte; each row is the
// file before and the file after reading it and saving the lines again.
TEST_F(ScoreFileTest, AStoreWritesBackTheResultsItReadSortedWithWindowsLineEnds) {
    const std::string a = Result(100, "A", 1);
    const std::string b = Result(200, "B", 2);
    const std::string c = Result(300, "C", 3);
    std::string moreThanTen;
    std::string bestTen;
    for (int line = 1; line <= 12; ++line) {
        moreThanTen += Result(line, "X", 1) + "\n";
    }
    for (int line = 12; line >= 3; --line) {
        bestTen += Result(line, "X", 1) + "\r\n";
    }
    const std::string oddName = Result(100, "", 1).replace(9, 3, std::string("\0\xFF\x1A", 3));
    // clang-format off
    const struct {
        const char* name;
        std::string before;
        std::string after;
    } cases[] = {
        {"empty file", "", ""},
        {"CR LF", a + "\r\n" + c + "\r\n" + b + "\r\n", c + "\r\n" + b + "\r\n" + a + "\r\n"},
        {"bare LF", a + "\n" + b + "\n", b + "\r\n" + a + "\r\n"},
        {"no final line end", a + "\r\n" + b, b + "\r\n" + a + "\r\n"},
        {"a lone CR makes no result", a + "\rx\r\n" + b + "\r", ""},
        {"CR before CR LF", a + "\r\r\n" + b + "\r\n", b + "\r\n"},
        {"NUL, 0xFF and Ctrl+Z in the name", oddName + "\r\n" + a + "\r\n", a + "\r\n" + oddName + "\r\n"},
        {"empty lines", "\r\n" + a + "\r\n\r\n", a + "\r\n"},
        {"more than ten lines", moreThanTen, bestTen},
        // Ctrl+Z is a byte like any other: the lines after it stay.
        {"Ctrl+Z", a + "\r\n\x1A\r\n" + c + "\r\n", c + "\r\n" + a + "\r\n"},
    };
    // clang-format on
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Seed(row.before);
        const LeaderboardEntries lines = store.Load();
        ASSERT_FALSE(store.failed);
        ASSERT_TRUE(store.Save(lines));
        EXPECT_EQ(base.ReadBytes(leaderboard), row.after);
    }
}

TEST_F(ScoreFileTest, OddBytesInANameSurviveAStoreAndAnOverlongLineDoesNot) {
    const std::string longLine = "00000100 " + std::string(1 << 20, 'x') + " Level 1";
    const std::string oddBytes = Result(1, "", 1).replace(9, 4, std::string("\0\xFF\x80\r", 4));
    ASSERT_TRUE(store.Save({oddBytes, longLine}));
    EXPECT_EQ(store.Load(), LeaderboardEntries{oddBytes});
}

TEST_F(ScoreFileTest, MissingFileGivesAnEmptyLeaderboard) {
    EXPECT_TRUE(store.Load().empty());
    EXPECT_FALSE(store.failed);
    Velmo::TextFile file;
    file.path = base.Path(leaderboard);
    EXPECT_TRUE(Velmo::ReadLines(file).empty());
    EXPECT_TRUE(file.notOpened);
    EXPECT_TRUE(file.error);
}

TEST_F(ScoreFileTest, AFolderInPlaceOfTheFileIsNeitherReadNorReplaced) {
    base.MakeFolder(L"Velmoland");
    base.MakeFolder(L"Velmoland\\Score");
    base.MakeFolder(leaderboard);

    EXPECT_TRUE(store.Load().empty());
    EXPECT_FALSE(store.failed);
    EXPECT_FALSE(store.Save({"00000100 x"}));
    EXPECT_FALSE(store.failed);
    EXPECT_TRUE(store.AddResult(100, "x"));  // read and write errors are not its concern
    EXPECT_TRUE(base.IsFolder(leaderboard));
    EXPECT_FALSE(StagingLeft());
}

TEST_F(ScoreFileTest, AReadOnlyFileIsReadAndNeverLeftHalfWritten) {
    Seed(Result(100, "OLD", 1) + "\r\n");
    SetFileAttributesW(base.Path(leaderboard).c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(store.Load(), LeaderboardEntries{Result(100, "OLD", 1)});

    // Windows refuses to replace it; a process with every right may.
    const bool saved = store.Save({Result(200, "NEW", 1)});
    EXPECT_EQ(base.ReadBytes(leaderboard),
              (saved ? Result(200, "NEW", 1) : Result(100, "OLD", 1)) + "\r\n");
    EXPECT_FALSE(StagingLeft());
}

size_t FailingWrite(const void*, size_t, size_t, FILE*) {
    return 0;
}

// What a full disk may do: take part of the bytes and say so.
size_t ShortWrite(const void* data, size_t size, size_t count, FILE* stream) {
    return fwrite(data, size, count / 2, stream);
}

int writesLeft = 0;

size_t FailingThirdWrite(const void* data, size_t size, size_t count, FILE* stream) {
    return writesLeft-- > 0 ? fwrite(data, size, count, stream) : 0;
}

TEST_F(ScoreFileTest, AFailedWriteLeavesThePreviousLeaderboardWhole) {
    const struct {
        const char* name;
        Velmo::LeaderboardWriteHook write;
    } cases[] = {
        {"write fails", FailingWrite},
        {"short write", ShortWrite},
        {"third line fails", FailingThirdWrite},
    };
    const std::string previous = Result(300, "C", 1) + "\r\n" + Result(200, "B", 1) + "\r\n";
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Seed(previous);
        writesLeft = 2;
        Velmo::leaderboardWriteHook = row.write;
        EXPECT_FALSE(store.Save({Result(600, "F", 1), Result(500, "E", 1), Result(400, "D", 1)}));
        EXPECT_FALSE(store.failed);
        EXPECT_EQ(base.ReadBytes(leaderboard), previous);
        EXPECT_FALSE(StagingLeft());

        Velmo::TextFile file;
        file.path = base.Path(leaderboard);
        EXPECT_FALSE(Velmo::WriteLines(file, {"x"}));
        EXPECT_TRUE(file.error);
        EXPECT_FALSE(file.notOpened);
    }
}

// Whatever an earlier save left at a staging name, the next save stores its
// lines; a leftover that can be removed is, and nothing else.
TEST_F(ScoreFileTest, LeftoversAtStagingNamesNeitherBlockNorStay) {
    const std::wstring newStaging =
        L"Velmoland\\Score\\Classifica.txt." + std::to_wstring(GetCurrentProcessId()) + L"-1.tmp";
    const std::wstring otherGame = L"Velmoland\\Score\\Classifica.txt.4242-7.tmp";
    const struct {
        const char* name;
        const wchar_t* leftover;
        bool folder;
        bool locked;
        bool removed;
    } cases[] = {
        // First, while the first save's name is the one taken.
        {"locked file at the next name", newStaging.c_str(), false, true, false},
        {"file at the old name", oldStaging, false, false, true},
        {"folder at the old name", oldStaging, true, false, false},
        {"locked file at the old name", oldStaging, false, true, false},
        {"another game's leftover", otherGame.c_str(), false, false, true},
        // The user's own files stay, however alike their names.
        {"a copy of the user's", L"Velmoland\\Score\\Classifica.txt.backup copy.tmp", false, false,
         false},
        {"no process number", L"Velmoland\\Score\\Classifica.txt.-7.tmp", false, false, false},
        {"no count", L"Velmoland\\Score\\Classifica.txt.4242-.tmp", false, false, false},
        {"a letter in the count", L"Velmoland\\Score\\Classifica.txt.4242-7a.tmp", false, false,
         false},
        {"two suffixes", L"Velmoland\\Score\\Classifica.txt.tmp.tmp", false, false, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Seed(Result(100, "KEPT", 1) + "\r\n");
        HANDLE lock = INVALID_HANDLE_VALUE;
        if (row.folder) {
            ASSERT_TRUE(base.MakeFolder(row.leftover));
        } else {
            ASSERT_TRUE(base.WriteBytes(row.leftover, "99999999 left by a crash\r\n"));
        }
        if (row.locked) {
            lock = CreateFileW(base.Path(row.leftover).c_str(), GENERIC_READ, 0, nullptr,
                               OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(lock, INVALID_HANDLE_VALUE);
        }
        EXPECT_EQ(store.Load(), LeaderboardEntries{Result(100, "KEPT", 1)});

        EXPECT_TRUE(store.AddResult(50, "NEW          Level 1"));
        EXPECT_EQ(base.ReadBytes(leaderboard),
                  Result(100, "KEPT", 1) + "\r\n" + Result(50, "NEW", 1) + "\r\n");
        EXPECT_EQ(base.Exists(row.leftover), !row.removed);

        if (lock != INVALID_HANDLE_VALUE) {
            CloseHandle(lock);
        }
        if (row.folder) {
            RemoveDirectoryW(base.Path(row.leftover).c_str());
        } else {
            DeleteFileW(base.Path(row.leftover).c_str());
        }
        EXPECT_FALSE(StagingLeft());
    }
}

std::vector<unsigned long> pausesAsked;

void CountPause(unsigned long milliseconds) {
    pausesAsked.push_back(milliseconds);
}

// Only a file another program holds is worth waiting for, and not for long;
// once the waits are over the file is left as it was.
TEST_F(ScoreFileTest, AFileHeldByAnotherIsWaitedForABoundedTimeThenLeftAsItWas) {
    Velmo::leaderboardWaitHook = CountPause;
    const std::string fiveLines = FiveResults();
    Seed(fiveLines);
    HANDLE lock = CreateFileW(base.Path(leaderboard).c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    pausesAsked.clear();
    Velmo::TextFile file;
    file.path = base.Path(leaderboard);
    EXPECT_TRUE(Velmo::ReadLines(file).empty());
    EXPECT_TRUE(file.error);
    EXPECT_TRUE(file.notOpened);
    unsigned long waited = 0;
    for (unsigned long pause : pausesAsked) {
        waited += pause;
    }
    EXPECT_GE(pausesAsked.size(), 3u);
    EXPECT_GE(waited, 200u);
    EXPECT_LE(waited, 1000u);

    EXPECT_TRUE(store.Load().empty());
    EXPECT_TRUE(store.unread);
    EXPECT_FALSE(store.failed);
    EXPECT_TRUE(store.AddResult(600, "f"));
    CloseHandle(lock);
    EXPECT_EQ(base.ReadBytes(leaderboard), fiveLines);
    EXPECT_FALSE(StagingLeft());

    // No file, or a folder in its place, is no reason to wait.
    pausesAsked.clear();
    ASSERT_TRUE(DeleteFileW(base.Path(leaderboard).c_str()));
    EXPECT_TRUE(store.Load().empty());
    EXPECT_FALSE(store.unread);
    ASSERT_TRUE(base.MakeFolder(leaderboard));
    EXPECT_TRUE(store.Load().empty());
    EXPECT_TRUE(store.unread);
    EXPECT_TRUE(pausesAsked.empty());
    RemoveDirectoryW(base.Path(leaderboard).c_str());
}

// The handle another program holds on the leaderboard, let go of once the
// game has waited this long in all.
HANDLE otherProgram = INVALID_HANDLE_VALUE;
unsigned long holdFor = 0;
unsigned long waitedSoFar = 0;

void WaitAndLetGo(unsigned long milliseconds) {
    Sleep(milliseconds);
    waitedSoFar += milliseconds;
    if (otherProgram != INVALID_HANDLE_VALUE && waitedSoFar >= holdFor) {
        CloseHandle(otherProgram);
        otherProgram = INVALID_HANDLE_VALUE;
    }
}

// An indexer, a backup or a virus scan holding the file open while the game
// swaps in the new one: a handle that goes within the wait costs a pause,
// one held past it leaves the old file as it was.
TEST_F(ScoreFileTest, AFileOtherProgramsHoldOpenIsWaitedForAtTheRename) {
    Velmo::leaderboardWaitHook = WaitAndLetGo;
    const std::string fiveLines = FiveResults();
    const struct {
        const char* name;
        DWORD sharing;
    } shares[] = {
        {"read", FILE_SHARE_READ},
        {"read and write", FILE_SHARE_READ | FILE_SHARE_WRITE},
        {"read, write and delete", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE},
    };
    const struct {
        const char* name;
        unsigned long holdFor;
        bool stored;
    } holds[] = {
        {"let go after 100 ms", 100, true},
        {"held past the wait", 60000, false},
    };
    for (const auto& share : shares) {
        for (const auto& hold : holds) {
            SCOPED_TRACE(std::string(share.name) + ", " + hold.name);
            Seed(fiveLines);
            otherProgram = CreateFileW(base.Path(leaderboard).c_str(), GENERIC_READ, share.sharing,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(otherProgram, INVALID_HANDLE_VALUE);
            holdFor = hold.holdFor;
            waitedSoFar = 0;
            EXPECT_TRUE(store.AddResult(600, "F            Level 1"));
            EXPECT_EQ(store.notStored,
                      hold.stored ? Velmo::FileFailure::None : Velmo::FileFailure::FileInUse);
            if (otherProgram != INVALID_HANDLE_VALUE) {
                CloseHandle(otherProgram);
                otherProgram = INVALID_HANDLE_VALUE;
            }
            EXPECT_EQ(base.ReadBytes(leaderboard),
                      hold.stored ? Result(600, "F", 1) + "\r\n" + fiveLines : fiveLines);
            EXPECT_LE(waitedSoFar, 1000u);
            EXPECT_FALSE(StagingLeft());
        }
    }
}

TEST(ScoreFolderHelpers, WithTrailingSlash) {
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {{"", ""}, {"a", "a\\"}, {"a\\", "a\\"}, {"a/", "a/"}, {"C:", "C:\\"}};
    for (const auto& row : cases) {
        EXPECT_EQ(Velmo::WithTrailingSlash(std::string(row.path)), row.expected) << row.path;
        EXPECT_EQ(Velmo::WithTrailingSlash(Kestrix::Widen(row.path)), Kestrix::Widen(row.expected))
            << row.path;
    }
}

TEST(ScoreFolderHelpers, EnsureFolderMakesOneLevel) {
    ScratchFolder base(L"velmo_ensure");
    EXPECT_TRUE(Velmo::EnsureFolder(base.Path(L"one")));
    EXPECT_TRUE(Velmo::EnsureFolder(base.Path(L"one")));
    EXPECT_TRUE(base.IsFolder(L"one"));
    EXPECT_FALSE(Velmo::EnsureFolder(base.Path(L"missing\\two")));
    ASSERT_TRUE(base.WriteBytes(L"file", "x"));
    EXPECT_FALSE(Velmo::EnsureFolder(base.Path(L"file")));
}

}  // namespace
