/*
 * Checks the GUI element base class through Form and edit windows, along with the text, font and
 * error box helpers. Most window tests act through the element and then ask Windows for the
 * result, so a stored field and the native window cannot drift apart unnoticed. Setters are tried
 * on both sides of Create: before it they only fill fields, after it they must reach the window.
 * The installed callbacks are free functions that record into file-level variables, which outlive
 * a test and so have to be reset before the calls being measured.
 */
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "kestrix/gui/font_spec.h"
#include "kestrix/gui/form.h"
#include "kestrix/gui/gui_element.h"
#include "kestrix/gui/menus.h"
#include "kestrix/gui/show_error.h"
#include "kestrix/gui/text_conversion.h"
#include "tests/support/window_fixture.h"

using namespace Kestrix;
using VelmoTest::ClassNameOf;
using VelmoTest::ClientRectOf;
using VelmoTest::MakeForm;
using VelmoTest::ProgramInstance;
using VelmoTest::WindowTextOf;

namespace {

// One list for both recorders, so a test can compare the order of different callbacks and not just
// how often each ran.
std::vector<std::string> events;

void RecordLostFocus(GUIElement*) {
    events.push_back("lostFocus");
}
void RecordTextChanged(GUIElement*) {
    events.push_back("textChanged");
}

int createdCount = 0;
// Not reset by the test that reads it, so its value only means something together with a count of
// 1.
HWND createdWith = nullptr;
void RecordCreated(GUIElement*, HWND window) {
    ++createdCount;
    createdWith = window;
}

bool Refuse(GUIElement*) {
    return false;
}
bool Allow(GUIElement*) {
    return true;
}
bool RefuseChar(GUIElement*, int) {
    return false;
}
bool AllowChar(GUIElement*, int) {
    return true;
}

}  // namespace

TEST(TextConversion, WidensEachByteToTheCodeUnitOfTheSameValue) {
    std::string narrow("A\xE8\xFF\x01", 4);
    // Where char is signed, 0xE8 is -24 and a direct conversion would give 0xFFE8, so the widening
    // has to pass through an unsigned byte.
    std::wstring wide = Widen(narrow);
    ASSERT_EQ(wide.size(), 4u);
    EXPECT_EQ(wide[0], 0x41);
    EXPECT_EQ(wide[1], 0xE8);  // a sign byte read as signed would go negative
    EXPECT_EQ(wide[2], 0xFF);
    EXPECT_EQ(wide[3], 0x01);
    EXPECT_EQ(Narrow(wide), narrow);
}

TEST(TextConversion, NarrowingKeepsOnlyTheLowByte) {
    // The high byte is dropped without a replacement character: 0x20AC becomes 0xAC and 0x0141
    // becomes 0x41, a plain 'A'. Only code units up to 0xFF survive a round trip.
    std::wstring wide = {0x20AC, 0x0141, 0x00E0};
    EXPECT_EQ(Narrow(wide), std::string("\xAC\x41\xE0"));
}

TEST(FontSpec, NarrowConstructorWidensTheFaceAndClearsTheFlags) {
    FontSpec description("Lucida Console", 16);
    EXPECT_EQ(description.face, L"Lucida Console");
    EXPECT_EQ(description.height, 16);
    EXPECT_FALSE(description.bold || description.italic || description.underline ||
                 description.fixedPitch);
    // No GDI font exists yet; it is made by the first call to Handle().
    EXPECT_EQ(description.handle, nullptr);
    EXPECT_EQ(FontSpec().face, L"System");
}

TEST(FontSpec, MakesItsFontOnceFromTheDescription) {
    struct Case {
        const char* name;
        bool flags;
        LONG weight;
        BYTE pitch;
    };
    for (const Case& row : {Case{"plain", false, 400, DEFAULT_PITCH},
                            Case{"bold italic underlined fixed", true, 700, FIXED_PITCH}}) {
        SCOPED_TRACE(row.name);
        FontSpec description("Arial", -20);
        // The flags have to be set before the first Handle() call, because the font is made then
        // and the same one is handed out afterwards.
        description.bold = description.italic = description.underline = description.fixedPitch =
            row.flags;
        HFONT font = description.Handle();
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(description.Handle(), font);

        LOGFONTW look = {};
        // For a font, GetObjectW returns the number of bytes it stored, so the full structure size
        // shows that every field below was filled.
        ASSERT_EQ(GetObjectW(font, sizeof(look), &look), static_cast<int>(sizeof(look)));
        // A negative height asks for the character height without internal leading, so the sign
        // must come through unchanged.
        EXPECT_EQ(look.lfHeight, -20);
        EXPECT_EQ(look.lfWeight, row.weight);
        EXPECT_EQ(look.lfItalic != 0, row.flags);
        EXPECT_EQ(look.lfUnderline != 0, row.flags);
        EXPECT_EQ(look.lfStrikeOut, 0);
        EXPECT_EQ(look.lfCharSet, DEFAULT_CHARSET);
        EXPECT_EQ(look.lfOutPrecision, OUT_OUTLINE_PRECIS);
        EXPECT_EQ(look.lfQuality, CLEARTYPE_QUALITY);
        EXPECT_EQ(look.lfPitchAndFamily, row.pitch);
        EXPECT_EQ(std::wstring(look.lfFaceName), L"Arial");
    }
}

TEST(FontSpec, DestructionDeletesTheFont) {
    // Kept outside the block so that the handle value can still be queried after its FontSpec is
    // gone.
    HFONT font;
    {
        FontSpec description;
        font = description.Handle();
        ASSERT_NE(font, nullptr);
    }
    LOGFONTW look;
    // Zero means the handle no longer names a GDI object. The query follows at once, before
    // another object could be given the same handle value.
    EXPECT_EQ(GetObjectW(font, sizeof(look), &look), 0);
}

TEST(ShowError, HandsTextAndCaptionToTheHook) {
    VelmoTest::WindowErrorBoxCatcher catcher;
    ShowError("Immagini non trovate.", "Errore");
    // The list is static, so exactly one entry also requires that nothing is left in it from an
    // earlier catcher.
    ASSERT_EQ(VelmoTest::WindowErrorBoxCatcher::boxes.size(), 1u);
    EXPECT_EQ(VelmoTest::WindowErrorBoxCatcher::boxes[0].text, "Immagini non trovate.");
    EXPECT_EQ(VelmoTest::WindowErrorBoxCatcher::boxes[0].caption, "Errore");
}

TEST(ElementRegistry, ElementsJoinInConstructionOrderAndLeaveWhenDeleted) {
    auto first = std::make_unique<Form>(ProgramInstance());
    auto second = std::make_unique<Form>(ProgramInstance(), true);
    auto third = std::make_unique<Form>(ProgramInstance());
    // The whole registry is compared, so an element still alive from elsewhere would fail this.
    // None of the forms has a window, which shows that construction alone enters them.
    EXPECT_EQ(elementRegistry, (std::vector<GUIElement*>{first.get(), second.get(), third.get()}));
    // Deleting the middle one shows that removal closes the gap and keeps the order of the rest.
    second.reset();
    EXPECT_EQ(elementRegistry, (std::vector<GUIElement*>{first.get(), third.get()}));
}

TEST(ElementDefaults, CharAndClosingGoOnUnlessTheirCallbackSaysNo) {
    Form form(ProgramInstance());
    // The handlers are called directly on a form without a window; with no callback installed, the
    // answer is true.
    EXPECT_TRUE(form.HandleChar('a'));
    EXPECT_TRUE(form.HandleClosing());

    form.onChar = RefuseChar;
    form.onClosing = Refuse;
    EXPECT_FALSE(form.HandleChar('a'));
    EXPECT_FALSE(form.HandleClosing());

    form.onChar = AllowChar;
    form.onClosing = Allow;
    EXPECT_TRUE(form.HandleChar('a'));
    EXPECT_TRUE(form.HandleClosing());
}

TEST(ElementCreated, RaisesOnCreatedOnceAndNeverReplacesTheStoredHandle) {
    createdCount = 0;
    Form form(ProgramInstance());
    form.onCreated = RecordCreated;
    // Made-up handle values that serve only for comparison; no window stands behind them.
    HWND first = reinterpret_cast<HWND>(0x1234);
    form.HandleCreated(first);
    // A second report with another handle must change nothing: the count stays 1 and the stored
    // handle stays 0x1234.
    form.HandleCreated(reinterpret_cast<HWND>(0x5678));
    EXPECT_EQ(createdCount, 1);
    EXPECT_EQ(createdWith, first);
    EXPECT_EQ(form.hwnd, first);
    EXPECT_TRUE(form.createdFired);
}

TEST(ElementBeforeCreation, SettersOnlyStoreAndTheWindowIsMadeWithThem) {
    Form form(ProgramInstance());
    form.SetSize(300, 200);
    form.SetPosition(40, 60);
    form.SetText(std::string("Prova \xE8"));
    form.SetEnabled(false);
    EXPECT_EQ(form.hwnd, nullptr);
    EXPECT_FALSE(form.created);
    EXPECT_EQ(form.text, L"Prova \u00E8");

    form.Create();
    ASSERT_TRUE(IsWindow(form.hwnd));
    RECT outer;
    // The size given to SetSize is the outer one, caption and frame included, so it is compared
    // with the window rectangle and not the client area.
    GetWindowRect(form.hwnd, &outer);
    EXPECT_EQ(outer.left, 40);
    EXPECT_EQ(outer.top, 60);
    EXPECT_EQ(outer.right - outer.left, 300);
    EXPECT_EQ(outer.bottom - outer.top, 200);
    EXPECT_EQ(WindowTextOf(form.hwnd), L"Prova \u00E8");
    EXPECT_FALSE(IsWindowEnabled(form.hwnd));
}

TEST(ElementCreated, SettersReachTheWindow) {
    auto form = MakeForm();
    form->SetText(std::string("Velmoland \xE8"));
    EXPECT_EQ(WindowTextOf(form->hwnd), L"Velmoland \u00E8");
    form->SetEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(form->hwnd));
    form->SetEnabled(true);
    EXPECT_TRUE(IsWindowEnabled(form->hwnd));

    form->SetSize(350, 260);
    // Moving comes after sizing, so the checks below also prove that SetPosition leaves the new
    // 350 x 260 size alone.
    form->SetPosition(70, 80);
    RECT outer;
    GetWindowRect(form->hwnd, &outer);
    EXPECT_EQ(outer.left, 70);
    EXPECT_EQ(outer.top, 80);
    EXPECT_EQ(outer.right - outer.left, 350);
    EXPECT_EQ(outer.bottom - outer.top, 260);
}

TEST(ElementText, GetTextReadsTheWindowBack) {
    auto form = MakeForm();
    form->SetText(L"prima");
    // Goes past the element, whose text field still says "prima". GetText has to ask the window
    // and refresh the field.
    SetWindowTextW(form->hwnd, L"dopo \u00F9\u20AC");
    EXPECT_EQ(form->GetText(), L"dopo \u00F9\u20AC");
    EXPECT_EQ(form->text, L"dopo \u00F9\u20AC");
    EXPECT_EQ(form->GetTextNarrow(), std::string("dopo \xF9\xAC"));
    // An empty window text must replace the old one and not be taken for a failed read.
    SetWindowTextW(form->hwnd, L"");
    EXPECT_EQ(form->GetText(), L"");
}

TEST(ElementText, ChangeIsReportedAfterLostFocusOnlyWhenTheTextDiffers) {
    struct Case {
        const char* name;
        const wchar_t* typed;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> changed = {"lostFocus", "textChanged"};
    const std::vector<std::string> unchanged = {"lostFocus"};
    // "abc " differs from "abc" only by its last space, so a comparison that stops at the shorter
    // text would miss it.
    for (const Case& row : {Case{"typed", L"ciao", changed}, Case{"longer", L"abc ", changed},
                            Case{"restored", L"abc", unchanged}}) {
        SCOPED_TRACE(row.name);
        auto form = MakeForm();
        form->onLostFocus = RecordLostFocus;
        form->onTextChanged = RecordTextChanged;
        form->SetText(L"abc");
        form->HandleGotFocus();
        EXPECT_EQ(form->focusText, L"abc");
        // A passing text does not count: only the text at focus gain and the text at focus loss
        // are compared, so the "restored" row reports no change.
        SetWindowTextW(form->hwnd, L"something else");
        SetWindowTextW(form->hwnd, row.typed);
        // Emptied just before the call, so that anything recorded during the setup is left out.
        events.clear();
        form->HandleLostFocus();
        EXPECT_EQ(events, row.expected);
    }
}

TEST(ElementGeometry, ClientWidthStoresTheClientWidthOfAFramedWindow) {
    auto form = MakeForm(50, 50, 320, 240);
    int client = form->ClientWidth();
    EXPECT_EQ(client, ClientRectOf(form->hwnd).right);
    EXPECT_LT(client, 320);
    // The call has a side effect: it overwrites the stored width, which until now was the outer
    // 320, with the client width.
    EXPECT_EQ(form->width, client);

    Form unmade(ProgramInstance());
    // Without a window there is nothing to measure, and the default width of 100 comes back.
    EXPECT_EQ(unmade.ClientWidth(), 100);
}

TEST(ElementGeometry, FitClientAreaGivesThePlayingAreaAsClientArea) {
    for (bool withMenu : {false, true}) {
        SCOPED_TRACE(withMenu ? "with a menu bar" : "without a menu bar");
        auto form = MakeForm(200, 150, 320, 240);
        // Declared after the form, so item, menu and bar are destroyed before it, each ahead of
        // the object it was built on.
        MenuBar bar(form.get());
        Menu menu("&File", &bar);
        SubMenu item(&menu, "&Esci");
        // A menu bar takes its height from the client area, so the outer window has to be made
        // taller to leave the same 640 pixels.
        if (withMenu) bar.Create();
        form->FitClientArea();
        RECT client = ClientRectOf(form->hwnd);
        EXPECT_EQ(client.right, 800);
        EXPECT_EQ(client.bottom, 640);
    }

    Form unmade(ProgramInstance());
    // Without a window the call must leave the default 100 x 50 untouched.
    unmade.FitClientArea();
    EXPECT_EQ(unmade.width, 100);
    EXPECT_EQ(unmade.height, 50);
}

// Frames measured: Wine's default about 6 x 44, Windows 10's about 16 x 57
// (a taller caption and menu bar); a 1080p screen at 150 % is 1280 x 720
// with a work area of 672 above the taskbar.
TEST(ElementGeometry, FittedWindowStaysInsideTheWorkArea) {
    // clang-format off
    const struct {
        const char* name;
        // The starting point in screen coordinates, from which the window is moved left and up by
        // its frame.
        POINT corner;
        // What the frame adds in all to the 800 x 640 client area: 6 x 44 makes an outer window of
        // 806 x 684.
        SIZE frame;
        // Need not start at zero: a taskbar at the top or left, or a second monitor, shifts its
        // origin.
        RECT workArea;
        // In the first row left is 100 - 6 = 94 and top is 100 - 2 * 44 = 12, which puts right at
        // 94 + 806 = 900 and bottom at 12 + 684 = 696.
        RECT expected;
    } rows[] = {
        {"today's place where it fits",      {100, 100},  {6, 44},  {0, 0, 1280, 1024},   {94, 12, 900, 696}},
        {"caption no longer above the top",  {100, 100},  {16, 57}, {0, 0, 1920, 1040},   {84, 0, 900, 697}},
        {"taller than the work area",        {100, 100},  {16, 57}, {0, 0, 1280, 672},    {84, 0, 900, 697}},
        {"bottom kept above the taskbar",    {100, 100},  {6, 44},  {0, 0, 1280, 690},    {94, 6, 900, 690}},
        {"wider and taller than the screen", {100, 100},  {16, 57}, {0, 0, 800, 600},     {0, 0, 816, 697}},
        {"taskbar at the top",               {100, 100},  {6, 44},  {60, 40, 1280, 1024}, {94, 40, 900, 724}},
        {"monitor right of the primary",     {1380, 100}, {16, 57}, {1280, 0, 2560, 1024}, {1364, 0, 2180, 697}},
        {"right edge kept on the screen",    {1200, 100}, {6, 44},  {0, 0, 1280, 1024},   {474, 12, 1280, 696}},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // An overhang at the right or bottom pushes the window back, but the left and top limits
        // win. With a bottom limit of 690, top becomes 690 - 684 = 6. A window 816 wide on an 800
        // wide screen would start at -16, so it is held at 0 and overhangs on the right, keeping
        // its caption reachable.
        const RECT place =
            Kestrix::FittedWindowPlace(row.corner, row.frame, SIZE{800, 640}, row.workArea);
        EXPECT_EQ(place.left, row.expected.left);
        EXPECT_EQ(place.top, row.expected.top);
        EXPECT_EQ(place.right, row.expected.right);
        EXPECT_EQ(place.bottom, row.expected.bottom);
    }
}

TEST(ElementGeometry, ChildPositionIsInParentClientCoordinates) {
    auto form = MakeForm();
    VelmoTest::WindowEditProbe edit(form.get());
    edit.SetPosition(15, 25);
    edit.Create();
    // Spoils the stored fields, so the right answer can only come from the window, and GetPosition
    // must write it back.
    edit.x = edit.y = 0;
    POINT corner = edit.GetPosition();
    EXPECT_EQ(corner.x, 15);
    EXPECT_EQ(corner.y, 25);
    EXPECT_EQ(edit.x, 15);
    EXPECT_EQ(edit.y, 25);
}

TEST(ElementTooltip, NoTooltipWindowWithoutTooltipText) {
    auto form = MakeForm();
    // Resizing also updates the tooltip, as the next test shows, so it must not make one when
    // there is no text.
    form->SetSize(330, 250);
    EXPECT_EQ(form->tooltipWindow, nullptr);
}

TEST(ElementTooltip, ToolCoversTheClientAreaAndFollowsSetSize) {
    Form form(ProgramInstance());
    form.tooltip = "Suggerimento \xE8";
    form.Create();
    ASSERT_NE(form.tooltipWindow, nullptr);
    EXPECT_EQ(ClassNameOf(form.tooltipWindow), L"tooltips_class32");
    // A tooltip is a popup window, for which GetParent returns the owner.
    EXPECT_EQ(GetParent(form.tooltipWindow), form.hwnd);
    EXPECT_EQ(SendMessageW(form.tooltipWindow, TTM_GETTOOLCOUNT, 0, 0), 1);

    // Reads the tool at index 0. The control copies the text into the caller's buffer, and the
    // returned structure points there, so the buffer has to outlive it.
    auto readTool = [&](wchar_t* buffer) {
        TTTOOLINFOW tool = {};
        // The V1 size is accepted by version 5 of the common controls too, which rejects the
        // longer structure.
        tool.cbSize = TTTOOLINFOW_V1_SIZE;
        tool.lpszText = buffer;
        SendMessageW(form.tooltipWindow, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool));
        return tool;
    };
    wchar_t textBuffer[256] = {};
    TTTOOLINFOW tool = readTool(textBuffer);
    EXPECT_EQ(tool.hwnd, form.hwnd);
    EXPECT_EQ(tool.uId, reinterpret_cast<UINT_PTR>(form.hwnd));
    // With this flag the tooltip watches the window's mouse messages itself, so the form need not
    // relay them.
    EXPECT_TRUE(tool.uFlags & TTF_SUBCLASS);
    RECT client = ClientRectOf(form.hwnd);
    EXPECT_TRUE(EqualRect(&tool.rect, &client));
    EXPECT_EQ(std::wstring(textBuffer), L"Suggerimento \u00E8");

    form.tooltip = "Nuovo";
    // After this one call the tool must have both the new text and the new rectangle.
    form.SetSize(400, 300);
    wchar_t newBuffer[256] = {};
    tool = readTool(newBuffer);
    // Kept to prove that the client area really grew; otherwise a rectangle that was never updated
    // could still match.
    LONG oldClientWidth = client.right;
    client = ClientRectOf(form.hwnd);
    EXPECT_GT(client.right, oldClientWidth);
    EXPECT_TRUE(EqualRect(&tool.rect, &client));
    EXPECT_EQ(std::wstring(newBuffer), L"Nuovo");
}

TEST(ElementBackColor, PaintsTheClientAreaAndEveryLaterPaint) {
    const COLORREF green = RGB(0, 255, 0);
    auto form = MakeForm();
    auto pixel = [&]() {
        HDC dc = GetDC(form->hwnd);
        COLORREF value = GetPixel(dc, 20, 20);
        ReleaseDC(form->hwnd, dc);
        return value;
    };
    // Lets the first paint happen, so the pixel read next shows the window's normal background.
    VelmoTest::PumpMessages();
    EXPECT_EQ(pixel(), GetSysColor(COLOR_BTNFACE));

    form->SetBackColor(static_cast<int>(green));
    EXPECT_TRUE(form->backPainted);
    // Read without pumping messages, so SetBackColor itself has to paint at once.
    EXPECT_EQ(pixel(), green);

    // The class brush erases first; the paint must bring the colour back.
    InvalidateRect(form->hwnd, nullptr, TRUE);
    // Sends the pending paint straight to the window, without the message queue, so the pixel can
    // be read right after.
    UpdateWindow(form->hwnd);
    EXPECT_EQ(pixel(), green);
}

TEST(ElementBackColor, BeforeCreationOnlyStores) {
    Form form(ProgramInstance());
    form.SetBackColor(0x0000FF);
    EXPECT_EQ(form.backColor, 0x0000FF);
    // Stays false because there was no window to paint.
    EXPECT_FALSE(form.backPainted);
}
