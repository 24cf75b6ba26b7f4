#pragma once
// A real game window in the test process, driven by a clock of the test's
// own. The clock stands still unless the test moves it, so the window's real
// 20 ms timer measures 0 ms and changes nothing; the test calls Tick itself.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "data/score_file.h"
#include "kestrix/game/time_stamp.h"
#include "kestrix/gui/form.h"
#include "tests/support/gdi_counter.h"
#include "tests/support/scratch_user_settings.h"
#include "tests/support/window_fixture.h"
#include "tests/velmo/form_under_test.h"

namespace VelmoTest {

// The game's clock in the test, in its 100 ns units: it moves only when the
// test advances it.
inline ULONGLONG fakeClock = 0;

// An arbitrary start: ten hours after the machine started.
inline void StartFakeClock() {
    fakeClock = 36000ULL * 10000000ULL;
}

inline ULONGLONG FakeMonotonicClock() {
    return fakeClock;
}

inline void AdvanceClock(long long milliseconds) {
    fakeClock += static_cast<ULONGLONG>(milliseconds * 10000);
}

// Below one millisecond, for ticks that measure nothing.
inline void AdvanceClockMicroseconds(long long microseconds) {
    fakeClock += static_cast<ULONGLONG>(microseconds * 10);
}

// The error boxes the game asked for in this test, caught by the fixture.
inline std::vector<WindowErrorBox>& errorBoxes = WindowErrorBoxCatcher::boxes;

// The repository root holds images_games/; the test programs live three
// folders below it in the build tree.
inline std::wstring RepositoryRoot() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring root = path;
    for (int level = 0; level < 4; ++level) {
        size_t slash = root.find_last_of(L"\\/");
        if (slash == std::wstring::npos) {
            return L"";
        }
        root.erase(slash);
    }
    return root;
}

inline bool PicturesFolderIn(const std::wstring& folder) {
    DWORD attributes = GetFileAttributesW((folder + L"\\images_games").c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

inline std::wstring leaderboardBase;

inline std::wstring TestLocalAppData() {
    return leaderboardBase;
}

// A pixel of a picture file of images_games/, read with the system's own
// loader; CLR_INVALID when the file cannot be loaded.
inline COLORREF PicturePixel(const std::string& fileName, int x, int y) {
    const std::wstring path = L"images_games\\" + std::wstring(fileName.begin(), fileName.end());
    HBITMAP picture = static_cast<HBITMAP>(LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                                                      LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!picture) {
        return CLR_INVALID;
    }
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(memory, picture);
    COLORREF pixel = GetPixel(memory, x, y);
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(picture);
    return pixel;
}

// The process's GDI objects, not counting the pictures of the game's cache,
// which fills as pictures are first shown, nor what the drawing keeps with
// each of them, nor the copy of what the pause panel covers while it shows,
// nor the pictures a zoomed window keeps for its copies.
inline int GdiObjectsBesideCachedPictures(const VelmoTest::FormUnderTest& game) {
    int objects = CountGdiObjects() - game.screen.KeptObjects();
    if (game.pauseUnderlay != nullptr) {
        objects -= 1 + Kestrix::KeptPictureObjects(game.pauseUnderlay);
    }
    for (const auto& cached : game.pictureCache) {
        objects -= 1 + Kestrix::KeptPictureObjects(cached.second);
    }
    return objects;
}

inline bool AlwaysInFront(HWND) {
    return true;
}

class VelmoFixture : public ::testing::Test {
protected:
    // The player's settings of this test alone, none stored at first: the
    // window's remembered size is the test's own, never the prefix's.
    ScratchUserSettings userSettings;
    VelmoTest::FormUnderTest* form = nullptr;
    WindowErrorBoxCatcher errorBoxCatcher;

    void SetUp() override {
        StartFakeClock();
        Kestrix::monotonicClockSource = FakeMonotonicClock;
        // Other test processes' windows come and go in front of this one;
        // the game sees itself in front unless a test says otherwise.
        Kestrix::windowInFrontSource = AlwaysInFront;
        wchar_t current[MAX_PATH] = {};
        GetCurrentDirectoryW(MAX_PATH, current);
        if (!PicturesFolderIn(current)) {
            std::wstring root = RepositoryRoot();
            if (PicturesFolderIn(root)) {
                SetCurrentDirectoryW(root.c_str());
            }
        }
        RedirectLeaderboard();
        form = new VelmoTest::FormUnderTest(GameInstance(), "Velmoland test");
    }

    // The module whose resources the window uses.
    virtual HINSTANCE GameInstance() { return GetModuleHandleW(nullptr); }

    void TearDown() override {
        // Name dialogs put aside by a second game over.
        for (Kestrix::GUIElement* element : Kestrix::deferredDeletes) {
            delete element;
        }
        Kestrix::deferredDeletes.clear();
        delete form;
        form = nullptr;
        PumpMessages();
        // The game window was the main window; no loop here waits for its quit.
        MSG quit;
        PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }

    // A fresh folder of this test process's own stands in for the local
    // application data, so parallel tests never share a leaderboard.
    void RedirectLeaderboard() {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        leaderboardBase =
            std::wstring(temp) + L"velmo_fixture_" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(leaderboardBase.c_str(), nullptr);
        DeleteFileW(LeaderboardPath().c_str());
        Velmo::localAppDataSource = TestLocalAppData;
    }

    // Writes the leaderboard file before the window reads it.
    void SeedLeaderboard(const std::vector<std::string>& lines) {
        CreateDirectoryW((leaderboardBase + L"\\Velmoland").c_str(), nullptr);
        CreateDirectoryW((leaderboardBase + L"\\Velmoland\\Score").c_str(), nullptr);
        FILE* file = _wfopen(LeaderboardPath().c_str(), L"w");
        ASSERT_NE(file, nullptr);
        for (const std::string& line : lines) {
            fputs(line.c_str(), file);
            fputs("\n", file);
        }
        fclose(file);
    }

    std::vector<std::string> ReadLeaderboard() const {
        std::vector<std::string> lines;
        FILE* file = _wfopen(LeaderboardPath().c_str(), L"r");
        if (!file) {
            return lines;
        }
        char buffer[256];
        while (fgets(buffer, sizeof buffer, file)) {
            std::string line = buffer;
            if (!line.empty() && line.back() == '\n') {
                line.pop_back();
            }
            lines.push_back(line);
        }
        fclose(file);
        return lines;
    }

    // The leaderboard file the game reads and writes in this test.
    std::wstring LeaderboardPath() const {
        return leaderboardBase + L"\\Velmoland\\Score\\Classifica.txt";
    }

    void Advance(long long milliseconds) { AdvanceClock(milliseconds); }
    void TickNow() { form->Tick(); }
    void AdvanceAndTick(long long milliseconds) {
        Advance(milliseconds);
        TickNow();
    }

    void StartGame() { form->OnChar('G'); }
    void Press(int key) { form->keys[key] = 1; }
    void Release(int key) { form->keys[key] = 0; }

    COLORREF BufferPixel(int x, int y) const { return GetPixel(form->bufferDrawing->dc, x, y); }
};

}  // namespace VelmoTest
