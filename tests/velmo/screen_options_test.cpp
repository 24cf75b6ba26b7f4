// Opzioni's window sizes and full screen, and what the next start does with
// them. The tests' screen is 2560 x 2048 at 96 DPI: zooms 1 to 3 fit it.
#include <string>

#include "tests/velmo/velmo_fixture.h"

namespace {

class ScreenOptionsTest : public VelmoTest::VelmoFixture {
protected:
    void Choose(Kestrix::SubMenu* item) {
        SendMessageW(form->hwnd, WM_COMMAND, MAKEWPARAM(item->id, 0), 0);
    }

    static std::wstring Label(const Kestrix::SubMenu* item) {
        wchar_t label[80] = {};
        GetMenuStringW(item->ParentMenuHandle(), item->id, label, 80, MF_BYCOMMAND);
        return label;
    }

    // GetMenuState gives all bits set for an item it cannot find, so a missing item would look
    // both checked and greyed. The checks that expect a clear flag catch that case.
    static UINT State(const Kestrix::SubMenu* item) {
        return GetMenuState(item->ParentMenuHandle(), item->id, MF_BYCOMMAND);
    }

    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    SIZE Client() {
        RECT client = {};
        GetClientRect(form->hwnd, &client);
        return SIZE{client.right, client.bottom};
    }

    // The game closed and started again, as a player's next start.
    void StartAgain() {
        // The old window goes before the new one is made, so pointers and references into it, such
        // as its menu items, must be fetched again from form afterwards.
        delete form;
        VelmoTest::PumpMessages();
        form = new VelmoTest::FormUnderTest(GetModuleHandleW(nullptr), "Velmoland test");
    }
};

TEST_F(ScreenOptionsTest, OpzioniOffersEverySizeAndGreysThoseThatDoNotFit) {
    const VelmoTest::FormUnderTest::ScreenMenu& menu = form->screenMenu;
    // Both lookups go by position from 0: the second menu of the bar, then the second item in it.
    HMENU options = GetSubMenu(GetMenu(form->hwnd), 1);
    wchar_t label[80] = {};
    GetMenuStringW(options, 1, label, 80, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(label), L"&Dimensione finestra");
    EXPECT_EQ(Label(menu.fullScreen), L"&Schermo intero\tAlt+Invio, F11");
    const wchar_t* const sizes[] = {L"1\xD7 (800 \xD7 640)", L"2\xD7 (1600 \xD7 1280)",
                                    L"3\xD7 (2400 \xD7 1920)", L"4\xD7 (3200 \xD7 2560)",
                                    L"5\xD7 (4000 \xD7 3200)"};
    ASSERT_EQ(menu.zooms.size(), 5u);
    for (size_t i = 0; i < menu.zooms.size(); ++i) {
        EXPECT_EQ(Label(menu.zooms[i]), sizes[i]);
        // Index 3 is zoom 4, 3200 x 2560, which is more than the screen's 2560 x 2048. Zoom 3, at
        // 2400 x 1920, still fits and must stay available.
        EXPECT_EQ((State(menu.zooms[i]) & MF_GRAYED) != 0, i >= 3) << "zoom " << i + 1;
        EXPECT_EQ((State(menu.zooms[i]) & MF_CHECKED) != 0, i == 0) << "zoom " << i + 1;
    }
    EXPECT_EQ(Label(menu.wholePixels), L"Schermo intero a &pixel interi");
    EXPECT_EQ(Label(menu.fillHeight), L"Schermo intero a tutta &altezza");
    EXPECT_NE(State(menu.wholePixels) & MF_CHECKED, 0u) << "whole pixels are the default";
    EXPECT_EQ(State(menu.fullScreen) & MF_CHECKED, 0u);
}

TEST_F(ScreenOptionsTest, AChosenSizeIsTheNextStartsSize) {
    Choose(form->screenMenu.zooms[1]);
    EXPECT_EQ(Client().cx, 1600);
    EXPECT_EQ(Client().cy, 1280);
    EXPECT_NE(State(form->screenMenu.zooms[1]) & MF_CHECKED, 0u);
    EXPECT_EQ(State(form->screenMenu.zooms[0]) & MF_CHECKED, 0u);
    // Picks how full screen will fill the display while the game is still in its window; the check
    // after the restart makes sure this alone does not switch to full screen.
    Choose(form->screenMenu.fillHeight);
    StartAgain();
    EXPECT_EQ(form->Mode().zoom, 2);
    EXPECT_EQ(Client().cx, 1600);
    EXPECT_EQ(form->Mode().way, Kestrix::FullScreenWay::FillHeight);
    EXPECT_FALSE(form->Mode().fullScreen);

    SendMessageW(form->hwnd, WM_KEYDOWN, VK_F11, 0);
    ASSERT_TRUE(form->Mode().fullScreen);
    StartAgain();
    EXPECT_TRUE(form->Mode().fullScreen) << "the full screen is kept too";
    // A full-screen window has no menu bar, so GetMenu returns null.
    EXPECT_EQ(GetMenu(form->hwnd), nullptr);
    // Leaving full screen has to bring back zoom 2 (800 x 2 = 1600), which shows that the stored
    // zoom survived a start that never displayed it.
    form->SetFullScreen(false);
    EXPECT_EQ(Client().cx, 1600) << "and the window's zoom under it";
    EXPECT_TRUE(VelmoTest::errorBoxes.empty());
}

TEST_F(ScreenOptionsTest, AStoredSizeThatNoLongerFitsOrMakesNoSenseFallsBack) {
    // Each row is a raw registry value: its type, its bytes held in a DWORD, and how many of them
    // are written. In the text row, 0x32 lies in memory as 32 00 00 00, which is the wide string
    // "2" with its terminator: a zoom that would fit, but of the wrong type. The last row writes
    // only two of a DWORD's four bytes.
    const struct {
        const char* name;
        DWORD type;
        DWORD zoom;
        DWORD size;
    } cases[] = {
        {"too big for this screen", REG_DWORD, 4, 4},
        {"no zoom", REG_DWORD, 0, 4},
        {"far out of range", REG_DWORD, 77, 4},
        {"text, not a number", REG_SZ, 0x32, 4},
        {"cut short", REG_DWORD, 2, 2},
    };
    for (const auto& row : cases) {
        userSettings.PutRaw(L"WindowZoom", row.type, &row.zoom, row.size);
        // Text in place of a number, four bytes with the terminator, so full screen must stay off
        // although the text reads 1.
        userSettings.PutRaw(L"FullScreen", REG_SZ, L"1", 4);
        StartAgain();
        // The zoom in use and the remembered choice must agree; the next line then pins both to 1.
        EXPECT_EQ(form->Mode().zoom, form->ChosenWindowZoom()) << row.name;
        EXPECT_EQ(form->Mode().zoom, 1) << row.name;
        EXPECT_EQ(Client().cx, 800) << row.name;
        EXPECT_FALSE(form->Mode().fullScreen) << row.name;
    }
    EXPECT_TRUE(VelmoTest::errorBoxes.empty()) << "never a message";
}

}  // namespace
