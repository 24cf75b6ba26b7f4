/*
 * Checks the window from outside, through the Windows calls that read its menu, client size and
 * icons, and compares the answers with the form's own fields. Menu items are chosen by sending the
 * command message a real click would cause. The icon tests use a second fixture, which maps the
 * built game as a resource file and hands it to the form as its instance, so that module has to
 * outlive the window.
 */
#include <string>

#include "tests/velmo/velmo_fixture.h"

namespace {

class GameMenuTest : public VelmoTest::VelmoFixture {
protected:
    void Choose(Kestrix::SubMenu* item) {
        // A menu choice has 0 in the high word and no control handle. SendMessageW returns once
        // the window has handled it, so the effect can be checked at once.
        SendMessageW(form->hwnd, WM_COMMAND, MAKEWPARAM(item->id, 0), 0);
    }

    std::wstring MenuLabel(HMENU menu, int position) {
        wchar_t label[64] = {};
        // The ampersands of the access keys stay in the text. If the item is missing the label
        // comes back empty.
        GetMenuStringW(menu, position, label, 64, MF_BYPOSITION);
        return label;
    }
};

TEST_F(GameMenuTest, ConstructedWindowHasItsMenuSizeAndStartScreen) {
    HMENU bar = GetMenu(form->hwnd);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar, form->menuBar->menuHandle);
    ASSERT_EQ(GetMenuItemCount(bar), 3);
    EXPECT_EQ(MenuLabel(bar, 0), L"&File");
    EXPECT_EQ(MenuLabel(bar, 1), L"&Opzioni");
    EXPECT_EQ(MenuLabel(bar, 2), L"&?");
    EXPECT_EQ(MenuLabel(GetSubMenu(bar, 0), 0), L"&Esci");
    EXPECT_EQ(MenuLabel(GetSubMenu(bar, 1), 0), L"&Abilita Joystick");
    EXPECT_EQ(MenuLabel(GetSubMenu(bar, 2), 0), L"&Home");
    // For an unknown item GetMenuState gives all bits set, so a wrong id fails here too.
    EXPECT_EQ(GetMenuState(GetSubMenu(bar, 1), form->itemJoystick->id, MF_BYCOMMAND) & MF_CHECKED,
              0u);

    RECT client;
    GetClientRect(form->hwnd, &client);
    EXPECT_EQ(client.right, 800);
    EXPECT_EQ(client.bottom, 640);

    EXPECT_EQ(form->state, Velmo::StartScreen);
    EXPECT_GT(form->lineHeight, 0);
    EXPECT_EQ(form->background, form->LoadVerifiedPicture("..\\images_games\\logo.bmp"));
    EXPECT_TRUE(VelmoTest::errorBoxes.empty());
}

TEST_F(GameMenuTest, JoystickItemChosenTwiceIsOffAgain) {
    HMENU options = form->itemJoystick->ParentMenuHandle();
    Choose(form->itemJoystick);
    EXPECT_TRUE(form->joystickEnabled);
    // Compared whole, not masked: the item must be checked and also not greyed.
    EXPECT_EQ(GetMenuState(options, form->itemJoystick->id, MF_BYCOMMAND),
              static_cast<UINT>(MF_CHECKED));
    Choose(form->itemJoystick);
    EXPECT_FALSE(form->joystickEnabled);
    EXPECT_EQ(GetMenuState(options, form->itemJoystick->id, MF_BYCOMMAND) & MF_CHECKED, 0u);
}

TEST_F(GameMenuTest, ExitClosesTheWindowAndStopsTheTimer) {
    // Kept apart from the form, to ask about the window after it has closed.
    HWND window = form->hwnd;
    Choose(form->itemExit);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(form->created);
    ASSERT_NE(form->timer, nullptr);
    EXPECT_FALSE(form->timer->running);
    MSG message;
    EXPECT_FALSE(PeekMessageW(&message, window, WM_TIMER, WM_TIMER, PM_NOREMOVE));
}

TEST_F(GameMenuTest, FailedShellOpenIsReportedToTheCallerOnly) {
    EXPECT_FALSE(Velmo::OpenWithShell("Z:\\velmoland-missing\\nothing-here.txt"));
    EXPECT_TRUE(VelmoTest::errorBoxes.empty());
    EXPECT_TRUE(IsWindow(form->hwnd));
}

}  // namespace

// The test program has no resources of its own: the window and the dialog
// take theirs from the built game, mapped as a resource file.
class ProgramIconTest : public VelmoTest::VelmoFixture {
protected:
    // Owned by this fixture; null until the form's instance is asked for, or if loading failed.
    HMODULE game = nullptr;

    // The build names the game's place on the building machine; a path of the
    // Linux side reaches the program through Wine's drive for "/".
    static std::wstring BuiltGame() {
        // The empty wide literal joined in front makes the whole path wide.
        std::wstring path = L"" VELMO_BUILT_GAME;
        for (wchar_t& ch : path) {
            if (ch == L'/') ch = L'\\';
        }
        // Slashes are already turned, so "/build/game.exe" arrives as "\build\game.exe" and
        // becomes "Z:\build\game.exe"; a path with a drive letter stays as it is.
        return path.size() > 1 && path[0] == L'\\' ? L"Z:" + path : path;
    }

    HINSTANCE GameInstance() override {
        const std::wstring exe = BuiltGame();
        // Mapped for its resources alone: none of the game's code runs.
        game = LoadLibraryExW(exe.c_str(), nullptr,
                              LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        return game;
    }

    void TearDown() override {
        // The window goes first, while the module its icons came from is still mapped.
        VelmoFixture::TearDown();
        if (game) {
            FreeLibrary(game);
        }
    }
};

TEST_F(ProgramIconTest, WindowAndNameDialogShowTheProgramIcon) {
    // The game holds no other icon: a wrong identifier would load none.
    ASSERT_NE(game, nullptr);
    ASSERT_NE(form->hwnd, nullptr);
    HICON windowIcon = reinterpret_cast<HICON>(SendMessageW(form->hwnd, WM_GETICON, ICON_SMALL, 0));
    EXPECT_NE(windowIcon, nullptr);
    EXPECT_EQ(windowIcon, form->smallIcon);
    StartGame();
    // Set after StartGame, which resets the lives to 3. Losing the last one opens the name dialog.
    form->lives = 1;
    form->LoseLife();
    ASSERT_NE(form->nameDialog, nullptr);
    HICON dialogIcon =
        reinterpret_cast<HICON>(SendMessageW(form->nameDialog->hwnd, WM_GETICON, ICON_SMALL, 0));
    EXPECT_NE(dialogIcon, nullptr);
    EXPECT_EQ(dialogIcon, form->nameDialog->smallIcon);
}
