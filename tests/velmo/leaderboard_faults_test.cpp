// A game over at a bad moment for the leaderboard file: no line on disk is
// ever lost, the new result lands whenever it can, a result that does not is
// told to the player with its cause in a box of the game window, and the
// game goes on to a new one.
#include <windows.h>

#include <errno.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/velmo/velmo_fixture.h"

namespace {

// A stray Ctrl+Z byte in the second line: the three lines after it are as
// much the leaderboard as those before.
const std::vector<std::string> oldLeaderboard = {
    "00000900 CARLO        Level 5", "00000500 BEA\x1A         Level 3",
    "00000400 DORA         Level 3", "00000200 ELIA         Level 2",
    "00000100 ANNA         Level 1",
};

// Half of what is asked, as a full disk gives, with the runtime's word for it.
size_t WriteHalf(const void* data, size_t size, size_t count, FILE* stream) {
    const size_t written = fwrite(data, size, count / 2, stream);
    errno = ENOSPC;
    return written;
}

const char* const inUse =
    "Impossibile salvare il risultato nella classifica: il file \xE8 in uso da un altro programma.";

// The bytes of a file; empty when it cannot be read.
std::string BytesOf(const std::wstring& path) {
    std::string bytes;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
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

// The lines of a file the game wrote, each ended by CR LF.
std::vector<std::string> LinesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(bytes.substr(start, end - start));
    }
    if (start < bytes.size()) {
        lines.push_back(bytes.substr(start) + " <no line end>");
    }
    return lines;
}

class LeaderboardFaultTest;

// The test whose handle on the leaderboard the other program's stand-in
// lets go of at the chosen moment.
LeaderboardFaultTest* lettingGo = nullptr;

// Whether the new result reaches the file.
enum class NewLine {
    Never,
    // A read-only mark on a folder does not stop files being made in it,
    // and Wine lets a rename replace a read-only file.
    May,
    Must,
};

struct Fault {
    const char* name;
    void (*apply)(LeaderboardFaultTest& test);
    void (*lift)(LeaderboardFaultTest& test);
    NewLine newLine;
    // What the player is told when the new line is not stored.
    const char* told;
};

// Names the case in the test's listing.
void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

class LeaderboardFaultTest : public VelmoTest::VelmoFixture,
                             public ::testing::WithParamInterface<Fault> {
public:
    using VelmoFixture::LeaderboardPath;

    HANDLE lock = INVALID_HANDLE_VALUE;
    std::vector<HANDLE> stagingLocks;

    std::wstring ScoreFolder() const { return VelmoTest::leaderboardBase + L"\\Velmoland\\Score"; }
    // Where saves before per-save staging names put their lines.
    std::wstring OldStagingPath() const { return LeaderboardPath() + L".tmp"; }
    // The COUNTth staging name this process tries.
    std::wstring StagingPath(int count) const {
        return LeaderboardPath() + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
               std::to_wstring(count) + L".tmp";
    }

    // Staging files of the leaderboard's, whatever their number.
    std::vector<std::wstring> StagingFilesLeft() const {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((LeaderboardPath() + L"*.tmp").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                names.push_back(found.cFileName);
            } while (FindNextFileW(search, &found));
            FindClose(search);
        }
        return names;
    }

protected:
    const Velmo::LeaderboardWaitHook runtimeWait = Velmo::leaderboardWaitHook;

    void TearDown() override {
        for (Kestrix::GUIElement* element : Kestrix::deferredDeletes) {
            delete element;
        }
        Kestrix::deferredDeletes.clear();
        Velmo::leaderboardWriteHook = fwrite;
        Velmo::leaderboardWaitHook = runtimeWait;
        lettingGo = nullptr;
        if (lock != INVALID_HANDLE_VALUE) {
            CloseHandle(lock);
        }
        for (HANDLE staging : stagingLocks) {
            CloseHandle(staging);
        }
        VelmoFixture::TearDown();
    }

    // The last life lost and a name typed into the dialog with Enter.
    void FinishGameAs(const char* name) {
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

    void BackToStartScreen() {
        form->OnChar('x');
        ASSERT_EQ(form->state, Velmo::StartScreen);
    }
};

void LockLeaderboard(LeaderboardFaultTest& test) {
    test.lock = CreateFileW(test.LeaderboardPath().c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(test.lock, INVALID_HANDLE_VALUE);
}

// An indexer or a backup that reads the file and lets others read it too,
// for longer than the game waits.
void HoldOpenForReading(LeaderboardFaultTest& test) {
    test.lock = CreateFileW(test.LeaderboardPath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(test.lock, INVALID_HANDLE_VALUE);
}

void UnlockLeaderboard(LeaderboardFaultTest& test) {
    CloseHandle(test.lock);
    test.lock = INVALID_HANDLE_VALUE;
}

// The other program lets go of the file while the game waits to try again.
void LetGoAtTheFirstPause(unsigned long milliseconds) {
    if (lettingGo != nullptr) {
        UnlockLeaderboard(*lettingGo);
        lettingGo = nullptr;
    }
    Sleep(milliseconds);
}

void HoldUntilTheFirstPause(LeaderboardFaultTest& test) {
    LockLeaderboard(test);
    lettingGo = &test;
    Velmo::leaderboardWaitHook = LetGoAtTheFirstPause;
}

// Or it lets go only once the game writes, when the lines that could be read
// are all the game has.
size_t LetGoAtTheFirstWrite(const void* data, size_t size, size_t count, FILE* stream) {
    if (lettingGo != nullptr) {
        UnlockLeaderboard(*lettingGo);
        lettingGo = nullptr;
    }
    return fwrite(data, size, count, stream);
}

void HoldThroughTheRead(LeaderboardFaultTest& test) {
    LockLeaderboard(test);
    lettingGo = &test;
    Velmo::leaderboardWriteHook = LetGoAtTheFirstWrite;
}

void LetGoAfterTheStore(LeaderboardFaultTest& test) {
    if (lettingGo != nullptr) {
        UnlockLeaderboard(test);
        lettingGo = nullptr;
    }
}

void ExpectLetGo(LeaderboardFaultTest& test) {
    EXPECT_EQ(lettingGo, nullptr) << "the game never waited for the file";
    EXPECT_EQ(test.lock, INVALID_HANDLE_VALUE);
}

HANDLE HoldWithoutSharing(const std::wstring& path) {
    return CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

void FolderAtTheOldStagingName(LeaderboardFaultTest& test) {
    ASSERT_TRUE(CreateDirectoryW(test.OldStagingPath().c_str(), nullptr));
}

void OldStagingFolderGone(LeaderboardFaultTest& test) {
    ASSERT_TRUE(RemoveDirectoryW(test.OldStagingPath().c_str()));
}

void ReadOnlyFileAtTheOldStagingName(LeaderboardFaultTest& test) {
    HANDLE staging = HoldWithoutSharing(test.OldStagingPath());
    ASSERT_NE(staging, INVALID_HANDLE_VALUE);
    CloseHandle(staging);
    ASSERT_TRUE(SetFileAttributesW(test.OldStagingPath().c_str(), FILE_ATTRIBUTE_READONLY));
}

void OldStagingFileGone(LeaderboardFaultTest& test) {
    SetFileAttributesW(test.OldStagingPath().c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(test.OldStagingPath().c_str());
}

void LockedFileAtTheOldStagingName(LeaderboardFaultTest& test) {
    test.stagingLocks.push_back(HoldWithoutSharing(test.OldStagingPath()));
    ASSERT_NE(test.stagingLocks.back(), INVALID_HANDLE_VALUE);
}

// Every test runs in a process of its own, so its first saves try these.
void LockedFilesAtTheNextStagingNames(LeaderboardFaultTest& test) {
    for (int count = 1; count <= 8; ++count) {
        test.stagingLocks.push_back(HoldWithoutSharing(test.StagingPath(count)));
        ASSERT_NE(test.stagingLocks.back(), INVALID_HANDLE_VALUE);
    }
}

void StagingLocksGone(LeaderboardFaultTest& test) {
    for (HANDLE staging : test.stagingLocks) {
        CloseHandle(staging);
    }
    test.stagingLocks.clear();
    OldStagingFileGone(test);
    for (int count = 1; count <= 8; ++count) {
        DeleteFileW(test.StagingPath(count).c_str());
    }
}

void Nothing(LeaderboardFaultTest&) {}

void MarkFolderReadOnly(LeaderboardFaultTest& test) {
    ASSERT_TRUE(SetFileAttributesW(test.ScoreFolder().c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(SetFileAttributesW(test.LeaderboardPath().c_str(), FILE_ATTRIBUTE_READONLY));
}

void ClearReadOnly(LeaderboardFaultTest& test) {
    SetFileAttributesW(test.LeaderboardPath().c_str(), FILE_ATTRIBUTE_NORMAL);
    SetFileAttributesW(test.ScoreFolder().c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The score folder's place is taken by a plain file, which holds the old
// lines so that "whole" can still be checked there.
void FileInPlaceOfFolder(LeaderboardFaultTest& test) {
    const std::wstring aside = test.ScoreFolder() + L".aside";
    ASSERT_TRUE(MoveFileW(test.ScoreFolder().c_str(), aside.c_str()));
    ASSERT_TRUE(CopyFileW((aside + L"\\Classifica.txt").c_str(), test.ScoreFolder().c_str(), TRUE));
}

void FolderBack(LeaderboardFaultTest& test) {
    const std::wstring aside = test.ScoreFolder() + L".aside";
    EXPECT_EQ(BytesOf(test.ScoreFolder()), BytesOf(aside + L"\\Classifica.txt"))
        << "the file in the folder's place";
    ASSERT_TRUE(DeleteFileW(test.ScoreFolder().c_str()));
    ASSERT_TRUE(MoveFileW(aside.c_str(), test.ScoreFolder().c_str()));
}

void FolderInPlaceOfFile(LeaderboardFaultTest& test) {
    ASSERT_TRUE(
        MoveFileW(test.LeaderboardPath().c_str(), (test.ScoreFolder() + L"\\aside.txt").c_str()));
    ASSERT_TRUE(CreateDirectoryW(test.LeaderboardPath().c_str(), nullptr));
}

void FileBack(LeaderboardFaultTest& test) {
    ASSERT_TRUE(RemoveDirectoryW(test.LeaderboardPath().c_str()));
    ASSERT_TRUE(
        MoveFileW((test.ScoreFolder() + L"\\aside.txt").c_str(), test.LeaderboardPath().c_str()));
}

void DiskFull(LeaderboardFaultTest&) {
    Velmo::leaderboardWriteHook = WriteHalf;
}

void DiskFreed(LeaderboardFaultTest&) {
    Velmo::leaderboardWriteHook = fwrite;
}

std::vector<std::string> SortedWith(std::vector<std::string> lines, const std::string& line) {
    lines.push_back(line);
    std::sort(lines.begin(), lines.end(), std::greater<std::string>());
    return lines;
}

TEST_P(LeaderboardFaultTest, NoStoredLineIsEverLost) {
    const Fault& fault = GetParam();
    SeedLeaderboard(oldLeaderboard);
    const std::string oldBytes = BytesOf(LeaderboardPath());
    form->Init();
    ASSERT_EQ(form->leaderboard, oldLeaderboard);

    fault.apply(*this);
    ASSERT_FALSE(HasFatalFailure());
    FinishGameAs("eva");
    fault.lift(*this);
    ASSERT_FALSE(HasFatalFailure());

    const std::string storedBytes = BytesOf(LeaderboardPath());
    const std::vector<std::string> stored = LinesOf(storedBytes);
    const std::vector<std::string> withEva =
        SortedWith(oldLeaderboard, "00000000 EVA          Level 1");
    switch (fault.newLine) {
    case NewLine::Never:
        EXPECT_EQ(storedBytes, oldBytes);
        break;
    case NewLine::May:
        if (stored != oldLeaderboard) {
            EXPECT_EQ(stored, withEva);
        }
        break;
    case NewLine::Must:
        EXPECT_EQ(stored, withEva);
        break;
    }
    EXPECT_EQ(StagingFilesLeft(), std::vector<std::wstring>());
    if (stored == withEva) {
        EXPECT_TRUE(VelmoTest::errorBoxes.empty());
    } else {
        ASSERT_EQ(VelmoTest::errorBoxes.size(), 1u);
        EXPECT_EQ(VelmoTest::errorBoxes[0].text, fault.told);
        EXPECT_EQ(VelmoTest::errorBoxes[0].caption, "errore");
        EXPECT_EQ(VelmoTest::errorBoxes[0].owner, form->hwnd);
        VelmoTest::errorBoxes.clear();
    }

    // The game goes on, and once the fault is gone a result is stored again.
    BackToStartScreen();
    FinishGameAs("zoe");
    EXPECT_EQ(LinesOf(BytesOf(LeaderboardPath())),
              SortedWith(stored, "00000000 ZOE          Level 1"));
    EXPECT_EQ(StagingFilesLeft(), std::vector<std::wstring>());
    EXPECT_TRUE(VelmoTest::errorBoxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LeaderboardFaultTest,
    ::testing::Values(
        Fault{"StrayCtrlZInALine", Nothing, Nothing, NewLine::Must, nullptr},
        // Another program holds the file without sharing it: through the
        // whole store, through every try to read it, or until the first wait.
        Fault{"LockedByAnotherHandle", LockLeaderboard, UnlockLeaderboard, NewLine::Never, inUse},
        Fault{"HeldThroughTheRead", HoldThroughTheRead, LetGoAfterTheStore, NewLine::Never, inUse},
        Fault{"HeldUntilTheGameWaits", HoldUntilTheFirstPause, ExpectLetGo, NewLine::Must, nullptr},
        // Or it shares the file for reading, which stops only the rename.
        Fault{"HeldOpenForReading", HoldOpenForReading, UnlockLeaderboard, NewLine::Never, inUse},
        Fault{"ReadOnly", MarkFolderReadOnly, ClearReadOnly, NewLine::May,
              "Impossibile salvare il risultato nella classifica: il file \xE8 di sola lettura."},
        Fault{
            "FileInPlaceOfTheFolder", FileInPlaceOfFolder, FolderBack, NewLine::Never,
            "Impossibile salvare il risultato nella classifica: la cartella non \xE8 scrivibile."},
        Fault{"FolderInPlaceOfTheFile", FolderInPlaceOfFile, FileBack, NewLine::Never,
              "Impossibile salvare il risultato nella classifica: al posto del file c'\xE8 una "
              "cartella."},
        Fault{"DiskFull", DiskFull, DiskFreed, NewLine::Never,
              "Impossibile salvare il risultato nella classifica: il disco \xE8 pieno."},
        Fault{"FolderAtTheOldStagingName", FolderAtTheOldStagingName, OldStagingFolderGone,
              NewLine::Must, nullptr},
        Fault{"ReadOnlyFileAtTheOldStagingName", ReadOnlyFileAtTheOldStagingName,
              OldStagingFileGone, NewLine::Must, nullptr},
        Fault{"LockedFileAtTheOldStagingName", LockedFileAtTheOldStagingName, StagingLocksGone,
              NewLine::Must, nullptr},
        Fault{"LockedFilesAtTheNextStagingNames", LockedFilesAtTheNextStagingNames,
              StagingLocksGone, NewLine::Must, nullptr}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

}  // namespace
