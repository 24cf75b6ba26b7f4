// A game over whose result cannot be stored: the leaderboard on disk stays
// whole, nothing is shown, and the game goes on to a new one.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/velmo/velmo_fixture.h"

namespace {

const std::vector<std::string> oldLeaderboard = {
    "00000900 CARLO        Level 5",
    "00000400 BEA          Level 3",
    "00000100 ANNA         Level 1",
};

// Half of what is asked, as a full disk gives.
size_t WriteHalf(const void* data, size_t size, size_t count, FILE* stream)
{
    return fwrite(data, size, count / 2, stream);
}

bool FileExists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The bytes of a file; empty when it cannot be read.
std::string BytesOf(const std::wstring& path)
{
    std::string bytes;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return bytes;
    }
    char buffer[512];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) {
        bytes.append(buffer, read);
    }
    CloseHandle(file);
    return bytes;
}

class LeaderboardFaultTest;

struct Fault {
    const char* name;
    void (*apply)(LeaderboardFaultTest& test);
    void (*lift)(LeaderboardFaultTest& test);
    // Whether the new result may reach the file all the same: a read-only
    // mark on a folder does not stop files being made in it, and Wine lets
    // a rename replace a read-only file.
    bool newLineMayLand;
};

// Names the case in the test's listing.
void PrintTo(const Fault& fault, std::ostream* out)
{
    *out << fault.name;
}

class LeaderboardFaultTest : public VelmoTest::VelmoFixture, public ::testing::WithParamInterface<Fault> {
public:
    using VelmoFixture::LeaderboardPath;

    HANDLE lock = INVALID_HANDLE_VALUE;

    std::wstring ScoreFolder() const { return VelmoTest::leaderboardBase + L"\\Velmoland\\Score"; }
    std::wstring StagingPath() const { return LeaderboardPath() + L".tmp"; }

protected:
    void TearDown() override
    {
        for (Kestrix::GUIElement* element : Kestrix::deferredDeletes) {
            delete element;
        }
        Kestrix::deferredDeletes.clear();
        Velmo::leaderboardWriteHook = fwrite;
        VelmoFixture::TearDown();
    }

    // The last life lost and a name typed into the dialog with Enter.
    void FinishGameAs(const char* name)
    {
        StartGame();
        ASSERT_EQ(form->state, Velmo::Playing);
        form->lives = 1;
        form->LoseLife();
        ASSERT_EQ(form->state, Velmo::NameEntry);
        HWND box = form->nameDialog->nameBox->hwnd;
        for (const char* ch = name; *ch; ++ch) {
            PostMessageW(box, WM_CHAR, static_cast<unsigned char>(*ch), 1);
        }
        PostMessageW(box, WM_CHAR, '\r', 1);
        VelmoTest::PumpMessages();
        ASSERT_EQ(form->state, Velmo::Finished);
    }

    void BackToStartScreen()
    {
        form->OnChar('x');
        ASSERT_EQ(form->state, Velmo::StartScreen);
    }
};

void LockLeaderboard(LeaderboardFaultTest& test)
{
    test.lock = CreateFileW(test.LeaderboardPath().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(test.lock, INVALID_HANDLE_VALUE);
}

void UnlockLeaderboard(LeaderboardFaultTest& test)
{
    CloseHandle(test.lock);
    test.lock = INVALID_HANDLE_VALUE;
}

void MarkFolderReadOnly(LeaderboardFaultTest& test)
{
    ASSERT_TRUE(SetFileAttributesW(test.ScoreFolder().c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(SetFileAttributesW(test.LeaderboardPath().c_str(), FILE_ATTRIBUTE_READONLY));
}

void ClearReadOnly(LeaderboardFaultTest& test)
{
    SetFileAttributesW(test.LeaderboardPath().c_str(), FILE_ATTRIBUTE_NORMAL);
    SetFileAttributesW(test.ScoreFolder().c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The score folder's place is taken by a plain file, which holds the old
// lines so that "whole" can still be checked there.
void FileInPlaceOfFolder(LeaderboardFaultTest& test)
{
    const std::wstring aside = test.ScoreFolder() + L".aside";
    ASSERT_TRUE(MoveFileW(test.ScoreFolder().c_str(), aside.c_str()));
    ASSERT_TRUE(CopyFileW((aside + L"\\Classifica.txt").c_str(), test.ScoreFolder().c_str(), TRUE));
}

void FolderBack(LeaderboardFaultTest& test)
{
    const std::wstring aside = test.ScoreFolder() + L".aside";
    EXPECT_EQ(BytesOf(test.ScoreFolder()), BytesOf(aside + L"\\Classifica.txt")) << "the file in the folder's place";
    ASSERT_TRUE(DeleteFileW(test.ScoreFolder().c_str()));
    ASSERT_TRUE(MoveFileW(aside.c_str(), test.ScoreFolder().c_str()));
}

void FolderInPlaceOfFile(LeaderboardFaultTest& test)
{
    ASSERT_TRUE(MoveFileW(test.LeaderboardPath().c_str(), (test.ScoreFolder() + L"\\aside.txt").c_str()));
    ASSERT_TRUE(CreateDirectoryW(test.LeaderboardPath().c_str(), nullptr));
}

void FileBack(LeaderboardFaultTest& test)
{
    ASSERT_TRUE(RemoveDirectoryW(test.LeaderboardPath().c_str()));
    ASSERT_TRUE(MoveFileW((test.ScoreFolder() + L"\\aside.txt").c_str(), test.LeaderboardPath().c_str()));
}

void DiskFull(LeaderboardFaultTest&)
{
    Velmo::leaderboardWriteHook = WriteHalf;
}

void DiskFreed(LeaderboardFaultTest&)
{
    Velmo::leaderboardWriteHook = fwrite;
}

std::vector<std::string> SortedWith(std::vector<std::string> lines, const std::string& line)
{
    lines.push_back(line);
    std::sort(lines.begin(), lines.end(), std::greater<std::string>());
    return lines;
}

TEST_P(LeaderboardFaultTest, ResultThatCannotBeStoredLeavesTheOldLeaderboardWhole)
{
    const Fault& fault = GetParam();
    SeedLeaderboard(oldLeaderboard);
    form->Init();
    ASSERT_EQ(form->leaderboard, oldLeaderboard);

    fault.apply(*this);
    ASSERT_FALSE(HasFatalFailure());
    FinishGameAs("eva");
    fault.lift(*this);
    ASSERT_FALSE(HasFatalFailure());

    const std::vector<std::string> stored = ReadLeaderboard();
    if (fault.newLineMayLand && stored != oldLeaderboard) {
        EXPECT_EQ(stored, SortedWith(oldLeaderboard, "00000000 EVA          Level 1"));
    } else {
        EXPECT_EQ(stored, oldLeaderboard);
    }
    EXPECT_FALSE(FileExists(StagingPath()));
    EXPECT_TRUE(VelmoTest::errorBoxes.empty());

    // The game goes on, and once the fault is gone a result is stored again.
    BackToStartScreen();
    FinishGameAs("zoe");
    EXPECT_EQ(ReadLeaderboard(), SortedWith(stored, "00000000 ZOE          Level 1"));
}

INSTANTIATE_TEST_SUITE_P(Faults, LeaderboardFaultTest,
                         ::testing::Values(Fault{"LockedByAnotherHandle", LockLeaderboard, UnlockLeaderboard, false},
                                           Fault{"ReadOnly", MarkFolderReadOnly, ClearReadOnly, true},
                                           Fault{"FileInPlaceOfTheFolder", FileInPlaceOfFolder, FolderBack, false},
                                           Fault{"FolderInPlaceOfTheFile", FolderInPlaceOfFile, FileBack, false},
                                           Fault{"DiskFull", DiskFull, DiskFreed, false}),
                         [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

}  // namespace
