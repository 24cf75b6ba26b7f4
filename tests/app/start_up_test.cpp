/*
 * Checks the program's start: where it finds its pictures, which path it takes as its own, what it
 * reports when the pictures are missing, and a whole run of the game until its window closes. The
 * fixture builds a small folder tree for each test, and the tests move the process's working
 * directory through it. That directory, the recorded error boxes, the main window handle and the
 * leaderboard source are shared by the whole process. The starting directory is therefore recorded
 * during static initialisation, before a test can move away from it, and the last test returns
 * there.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "app/start_up.h"
#include "data/score_file.h"
#include "kestrix/gui/form.h"
#include "kestrix/gui/text_conversion.h"
#include "tests/data/scratch_folder.h"
#include "tests/support/window_fixture.h"
#include "velmo/game_texts.h"

namespace {

using VelmoTest::ScratchFolder;
using VelmoTest::WindowErrorBoxCatcher;

const char* const noPicturesText =
    "Immagini non trovate.\nSe esegui il gioco da un archivio zip dovrai decomprimere tutto il "
    "contenuto "
    "in una cartella ed eseguire il gioco dalla cartella";

// "top" holds the picture folder and, beside it, a folder "exe"; "empty" has
// the picture folder neither inside nor above. "\u0416\u4E2D" holds a copy
// of the picture folder under a name outside every ANSI code page.
class StartUpTest : public ::testing::Test {
protected:
    ScratchFolder scratch{L"velmo_start"};
    WindowErrorBoxCatcher errorBoxes;

    void SetUp() override {
        // The list is static and outlives each fixture, so boxes from an earlier test would
        // otherwise be counted again.
        WindowErrorBoxCatcher::boxes.clear();
        scratch.MakeFolder(L"top");
        scratch.MakeFolder(L"top\\images_games");
        scratch.MakeFolder(L"top\\exe");
        scratch.MakeFolder(L"empty");
        scratch.MakeFolder(L"empty\\exe");
        scratch.MakeFolder(wideFolder);
        scratch.MakeFolder(std::wstring(wideFolder) + L"\\images_games");
        ASSERT_TRUE(scratch.WriteBytes(L"top\\images_games\\logo.bmp", "only its presence counts"));
        ASSERT_TRUE(scratch.WriteBytes(std::wstring(wideFolder) + L"\\images_games\\logo.bmp",
                                       "only its presence counts"));
    }

    static constexpr const wchar_t* wideFolder = L"\u0416\u4E2D";
};

// The program's own place counts only when neither place of the working
// folder holds the pictures; from there the same two places are tried.
TEST_F(StartUpTest, ThePictureFolderIsLookedForAboveThenInTheWorkingDirectoryThenByTheProgram) {
    // Each row gives the working directory, the program's path, and the result. The logo path is
    // relative to the directory left afterwards: started in "empty\exe" with the program in
    // "top\exe", the search moves to "top\exe" and answers with the folder above. A failed search
    // still fills in the plain path and leaves the directory alone.
    const struct {
        const wchar_t* start;
        const wchar_t* program;
        bool found;
        const char* logoPath;
        const wchar_t* workingAfter;
    } cases[] = {
        {L"top\\exe", L"empty\\Velmoland.exe", true, "..\\images_games\\logo.bmp", L"top\\exe"},
        {L"top", L"empty\\Velmoland.exe", true, "images_games\\logo.bmp", L"top"},
        {L"top", L"\u0416\u4E2D\\Velmoland.exe", true, "images_games\\logo.bmp", L"top"},
        {L"empty", L"empty\\exe\\Velmoland.exe", false, "images_games\\logo.bmp", L"empty"},
        {L"empty", L"top\\Velmoland.exe", true, "images_games\\logo.bmp", L"top"},
        {L"empty\\exe", L"top\\exe\\Velmoland.exe", true, "..\\images_games\\logo.bmp",
         L"top\\exe"},
        {L"empty", L"\u0416\u4E2D\\Velmoland.exe", true, "images_games\\logo.bmp", L"\u0416\u4E2D"},
    };
    for (const auto& row : cases) {
        // Entered anew for each row, since a search that succeeds beside the program changes the
        // working directory.
        ASSERT_TRUE(scratch.Enter(row.start));
        std::string logoPath;
        const std::wstring program = scratch.Path(row.program);
        EXPECT_EQ(Velmo::FindPictureFolder(logoPath, program), row.found)
            << Kestrix::Narrow(program);
        EXPECT_EQ(logoPath, row.logoPath) << Kestrix::Narrow(program);
        EXPECT_EQ(VelmoTest::CurrentDirectory(), scratch.Path(row.workingAfter))
            << Kestrix::Narrow(program);
    }
}

TEST(StartUp, TheProgramPathIsTheRunningProgramsOwn) {
    wchar_t expected[MAX_PATH] = {};
    ASSERT_NE(GetModuleFileNameW(nullptr, expected, MAX_PATH), 0u);
    EXPECT_EQ(Velmo::ProgramPath(), expected);
}

TEST_F(StartUpTest, WithoutPicturesTheProgramSaysSoAndEndsWithCodeOne) {
    ASSERT_TRUE(scratch.Enter(L"empty"));
    EXPECT_EQ(Velmo::RunVelmoland(GetModuleHandleW(nullptr)), 1);
    ASSERT_EQ(WindowErrorBoxCatcher::boxes.size(), 1u);
    EXPECT_EQ(WindowErrorBoxCatcher::boxes[0].text, noPicturesText);
    EXPECT_EQ(WindowErrorBoxCatcher::boxes[0].caption, "Errore");
    EXPECT_EQ(Kestrix::mainWindow, nullptr);
}

// The repository root, where the tests start and images_games lies.
const std::wstring startDirectory = VelmoTest::CurrentDirectory();

// These are globals because the timer callback and the leaderboard source are plain functions that
// carry no data of their own.
std::wstring leaderboardBase;
std::wstring seenTitle;
int timerTicks = 0;

std::wstring TestLocalAppData() {
    return leaderboardBase;
}

// Closes the game once its window is there, as the close box would.
void CALLBACK CloseTheGame(HWND, UINT, UINT_PTR timer, DWORD) {
    ++timerTicks;
    // The window may not exist yet on the first ticks; the timer then simply fires again.
    if (Kestrix::mainWindow != nullptr && IsWindow(Kestrix::mainWindow)) {
        wchar_t title[256] = {};
        GetWindowTextW(Kestrix::mainWindow, title, 256);
        seenTitle = title;
        KillTimer(nullptr, timer);
        // Posted rather than sent, so the close goes through the game's own message loop after
        // this callback has returned.
        PostMessageW(Kestrix::mainWindow, WM_CLOSE, 0, 0);
    } else if (timerTicks > 50) {
        // With ticks 200 ms apart this gives up after about ten seconds. The quit message keeps a
        // game without a window from blocking the tests, and its code 99 differs from the expected
        // 0.
        KillTimer(nullptr, timer);
        PostQuitMessage(99);
    }
}

TEST_F(StartUpTest, TheGameRunsUntilItsWindowIsClosed) {
    // Earlier tests may have left the process in another directory, and this run needs the real
    // pictures.
    ASSERT_TRUE(SetCurrentDirectoryW(startDirectory.c_str()));
    leaderboardBase = scratch.root;
    // Set before the run, so that the folder asked for through this source is the scratch folder
    // and not the user's own.
    Velmo::localAppDataSource = TestLocalAppData;
    // Without a window the timer belongs to this thread, and its callback runs when the message
    // loop inside RunVelmoland dispatches it. It must be started first because that call blocks.
    // Windows picks the timer's id and passes it to the callback, which needs it to stop the
    // timer.
    ASSERT_NE(SetTimer(nullptr, 0, 200, CloseTheGame), 0u);

    EXPECT_EQ(Velmo::RunVelmoland(GetModuleHandleW(nullptr)), 0);
    EXPECT_EQ(seenTitle, L"Velmoland " + Kestrix::Widen(Velmo::makerNotice));
    EXPECT_FALSE(IsWindow(Kestrix::mainWindow));
    EXPECT_TRUE(WindowErrorBoxCatcher::boxes.empty());
    // Puts the normal source back for whatever runs later in this process. The checks after the
    // run are expectations, so a failed one still reaches this line.
    Velmo::localAppDataSource = Velmo::ShellLocalAppData;
}

}  // namespace
