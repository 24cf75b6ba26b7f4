/*
 * Drives the dialog that asks for the player's name, opened over a real owner window. The fixture
 * makes a new owner and dialog for each test; a test then types, clicks, closes or deletes, and
 * reads the stored name, the count of destroy callbacks and the owner's state. However the dialog
 * ends, the owner must be enabled again and lose its companion link. The stored name and the
 * counter are globals that outlive a test, so a test sets the ones it checks first. The last suite
 * repeats the layout check of the result line with several font sizes.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "kestrix/gui/form_name_player.h"
#include "tests/support/window_fixture.h"

using Kestrix::FormNamePlayer;
using Kestrix::GUIElement;
using Kestrix::playerName;
using VelmoTest::MakeForm;
using VelmoTest::PumpMessages;

namespace {

int destroyedDialogs = 0;

void CountDestroy(GUIElement*) {
    ++destroyedDialogs;
}

// The game window and the dialog it opens at game over.
class NameDialog : public ::testing::Test {
protected:
    void SetUp() override {
        // The owner has to exist first, since the dialog is built on it and disables it.
        owner = MakeForm(40, 40, 400, 300);
        dialog = Open();
    }

    // The constructor alone brings up the window; no Create call is needed. The destroy callback
    // is set before the dialog is handed out, so any later end is counted.
    std::unique_ptr<FormNamePlayer> Open() {
        auto opened =
            std::make_unique<FormNamePlayer>(owner.get(), GetModuleHandleW(nullptr), "Classifica");
        opened->SetPrompt("Inserisci il tuo nome:");
        opened->onDestroy = CountDestroy;
        return opened;
    }

    // Typed characters arrive as posted messages, as from the keyboard.
    void Type(HWND window, const std::string& keys) {
        // The cast keeps a byte above 0x7F from being sign-extended into the message parameter.
        // Posting only queues the keys; they are handled while the messages are pumped.
        for (char key : keys) PostMessageW(window, WM_CHAR, static_cast<unsigned char>(key), 0);
        PumpMessages(30);
    }

    // Asks Windows about the handle and not the element's created flag, which the tests check
    // separately.
    bool Open(const FormNamePlayer& form) const { return IsWindow(form.hwnd) != FALSE; }

    RECT PlaceOf(const GUIElement& control) {
        RECT place{};
        GetWindowRect(control.hwnd, &place);
        // GetWindowRect answers in screen coordinates. Mapping the rectangle as two points turns
        // it into the dialog's client coordinates, so the layout checks do not depend on where the
        // dialog stands.
        MapWindowPoints(nullptr, dialog->hwnd, reinterpret_cast<POINT*>(&place), 2);
        return place;
    }

    // Declared before the dialog, so it is destroyed after it and is still there when an open
    // dialog frees its owner.
    std::unique_ptr<Kestrix::Form> owner;
    std::unique_ptr<FormNamePlayer> dialog;
};

TEST_F(NameDialog, OpensOverADisabledOwnerWithItsThreeControls) {
    ASSERT_TRUE(Open(*dialog));
    EXPECT_TRUE(dialog->created);
    EXPECT_EQ(dialog->GetTextNarrow(), "Classifica");
    RECT outer{};
    GetWindowRect(dialog->hwnd, &outer);
    EXPECT_GE(outer.right - outer.left, 250);
    EXPECT_GE(outer.bottom - outer.top, 150);
    const DWORD style = static_cast<DWORD>(GetWindowLongW(dialog->hwnd, GWL_STYLE));
    EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0u);
    EXPECT_EQ(GetWindowLongW(dialog->hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);

    // Disabling the owner is what makes the dialog modal, and the window and the element's own
    // flag must agree about it.
    EXPECT_FALSE(IsWindowEnabled(owner->hwnd));
    EXPECT_FALSE(owner->enabled);
    EXPECT_EQ(owner->companion, dialog.get());

    // The prompt's row, then the box with OK beside it, all inside the
    // dialog, at least as large as the 96-DPI layout was.
    RECT client{};
    GetClientRect(dialog->hwnd, &client);
    const RECT prompt = PlaceOf(*dialog->promptLabel);
    const RECT box = PlaceOf(*dialog->nameBox);
    const RECT ok = PlaceOf(*dialog->okButton);
    for (const RECT& place : {prompt, box, ok}) {
        EXPECT_GE(place.left, 5);
        EXPECT_GE(place.top, 5);
        EXPECT_LE(place.right, client.right - 5);
        EXPECT_LE(place.bottom, client.bottom - 5);
        EXPECT_GE(place.bottom - place.top, 25);
    }
    EXPECT_EQ(box.left, prompt.left);
    // Lower bounds, not exact places, so a layout enlarged for a bigger font or higher DPI also
    // passes.
    EXPECT_GE(box.top, prompt.bottom + 5);
    EXPECT_EQ(ok.top, box.top);
    EXPECT_GE(ok.left, box.right + 10);
    EXPECT_GE(box.right - box.left, 115);
    EXPECT_GE(ok.right - ok.left, 80);
    EXPECT_GE(prompt.right - prompt.left, 240);
    for (GUIElement* control :
         {static_cast<GUIElement*>(dialog->promptLabel), static_cast<GUIElement*>(dialog->nameBox),
          static_cast<GUIElement*>(dialog->okButton)}) {
        EXPECT_EQ(GetParent(control->hwnd), dialog->hwnd);
    }
    EXPECT_EQ(dialog->promptLabel->GetTextNarrow(), "Inserisci il tuo nome:");
    EXPECT_EQ(dialog->okButton->GetTextNarrow(), "OK");
    EXPECT_EQ(SendMessageW(dialog->nameBox->hwnd, EM_GETLIMITTEXT, 0, 0), 10);
}

// The longest name, ten of the widest letter, is seen whole in the box, its
// first letter unscrolled and its last inside the box's text area, and a
// capital's accent stays inside the box's height.
TEST_F(NameDialog, TheLongestNameIsSeenWholeInTheBox) {
    HWND box = dialog->nameBox->hwnd;
    SetWindowTextW(box, L"WWWWWWWWWW");
    // Puts the caret after the tenth letter, where typing the name would leave it.
    SendMessageW(box, EM_SETSEL, 10, 10);
    PumpMessages(10);
    RECT text{};
    SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
    HDC dc = GetDC(box);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(box, WM_GETFONT, 0, 0));
    // A device context does not carry the control's font, so it is selected here for measuring. A
    // null answer to WM_GETFONT means the control draws with the system font.
    HGDIOBJ previous = SelectObject(dc, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
    SIZE letter{};
    GetTextExtentPoint32W(dc, L"W", 1, &letter);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // The old font goes back before the context is released, so the control's font does not stay
    // selected in it.
    SelectObject(dc, previous);
    ReleaseDC(box, dc);
    const LRESULT first = SendMessageW(box, EM_POSFROMCHAR, 0, 0);
    // Indexes start at 0, so 9 is the tenth letter. The answer is that letter's left edge, which
    // is why its width is added below.
    const LRESULT last = SendMessageW(box, EM_POSFROMCHAR, 9, 0);
    // The coordinate is a packed 16-bit value that turns negative when the text has scrolled left,
    // hence the cast to short.
    EXPECT_GE(static_cast<short>(LOWORD(first)), text.left) << "the name scrolled";
    EXPECT_LE(static_cast<short>(LOWORD(last)) + letter.cx, text.right) << "the last W is cut";
    RECT outer{};
    GetClientRect(box, &outer);
    EXPECT_GE(outer.bottom - outer.top, metrics.tmHeight + 2) << "an accent would touch the edge";
}

TEST_F(NameDialog, ConfirmedNameIsStoredInCapitalsAndTheOwnerIsFreed) {
    struct Row {
        const char* name;
        std::string typed;
        // Takes the dialog as an argument because each row after the first runs on a newly opened
        // one.
        std::function<void(FormNamePlayer&)> confirm;
        std::string stored;
    } rows[] = {
        {"Enter in the box", "abc", [this](FormNamePlayer& d) { Type(d.nameBox->hwnd, "\r"); },
         "ABC"},
        {"OK button", "Zoe 7!",
         [](FormNamePlayer& d) { SendMessageW(d.okButton->hwnd, BM_CLICK, 0, 0); }, "ZOE 7!"},
        {"Enter to the dialog itself", "bo", [this](FormNamePlayer& d) { Type(d.hwnd, "\r"); },
         "BO"},
        {"eleventh character refused", "abcdefghijk",
         [this](FormNamePlayer& d) { Type(d.nameBox->hwnd, "\r"); }, "ABCDEFGHIJ"},
    };
    bool first = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The first row uses the dialog from SetUp; a confirmed dialog is closed, so later rows
        // need another. The counter is zeroed after this, so replacing the old object cannot add
        // to it.
        if (!first) dialog = Open();
        first = false;
        // A marker value, so that a confirmation that stores nothing is noticed.
        playerName = "PRIMA";
        destroyedDialogs = 0;
        Type(dialog->nameBox->hwnd, row.typed);
        row.confirm(*dialog);
        PumpMessages(10);

        // Only letters change: "Zoe 7!" becomes "ZOE 7!". Of the eleven characters "abcdefghijk"
        // the box takes ten, so the k is missing from the stored name.
        EXPECT_EQ(playerName, row.stored);
        EXPECT_FALSE(Open(*dialog));
        EXPECT_FALSE(dialog->created);
        EXPECT_EQ(destroyedDialogs, 1);
        EXPECT_TRUE(IsWindowEnabled(owner->hwnd));
        EXPECT_EQ(owner->companion, nullptr);
    }
}

TEST_F(NameDialog, AnEmptyNameIsRefusedAndTheDialogStays) {
    playerName = "PRIMA";
    destroyedDialogs = 0;
    // The button and the Enter key are both tried, since each must refuse an empty box.
    SendMessageW(dialog->okButton->hwnd, BM_CLICK, 0, 0);
    Type(dialog->nameBox->hwnd, "\r");
    PumpMessages(10);
    EXPECT_TRUE(Open(*dialog));
    EXPECT_TRUE(dialog->created);
    EXPECT_EQ(playerName, "PRIMA");
    EXPECT_EQ(destroyedDialogs, 0);
    EXPECT_FALSE(IsWindowEnabled(owner->hwnd));
    // The swallowed Enter never reached the box.
    EXPECT_EQ(dialog->nameBox->GetTextNarrow(), "");
}

TEST_F(NameDialog, CloseBoxKeepsTheLastNameAndStillReportsTheEnd) {
    playerName = "PRIMA";
    destroyedDialogs = 0;
    // Typed but not confirmed, so closing has to throw it away and leave the earlier name.
    Type(dialog->nameBox->hwnd, "xyz");
    SendMessageW(dialog->hwnd, WM_CLOSE, 0, 0);
    PumpMessages(10);
    EXPECT_FALSE(Open(*dialog));
    EXPECT_EQ(playerName, "PRIMA");
    // The callback reports the end of the dialog, not a confirmed name, so it also runs here.
    EXPECT_EQ(destroyedDialogs, 1);
    EXPECT_TRUE(IsWindowEnabled(owner->hwnd));
    EXPECT_TRUE(owner->enabled);
    EXPECT_EQ(owner->companion, nullptr);
}

TEST_F(NameDialog, DeletingAnOpenDialogClosesItAndFreesTheOwner) {
    destroyedDialogs = 0;
    // Copied because the element that holds the handle is gone after the reset.
    const HWND window = dialog->hwnd;
    dialog.reset();
    EXPECT_FALSE(IsWindow(window));
    // No messages are pumped in between, so the window's end, the callback and the freeing of the
    // owner must all happen inside the deletion.
    EXPECT_EQ(destroyedDialogs, 1);
    EXPECT_TRUE(IsWindowEnabled(owner->hwnd));
    EXPECT_EQ(owner->companion, nullptr);
}

}  // namespace

namespace {

// The system's font, and larger ones as higher DPI settings give them.
class NameDialogResult : public NameDialog, public ::testing::WithParamInterface<int> {
protected:
    // The size of the text in the font the label draws with.
    SIZE TextSize(const Kestrix::Label& label, const std::wstring& text) {
        HDC context = GetDC(label.hwnd);
        HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(label.hwnd, WM_GETFONT, 0, 0));
        HGDIOBJ previous =
            SelectObject(context, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
        SIZE size{};
        GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(context, previous);
        ReleaseDC(label.hwnd, context);
        return size;
    }
};

TEST_P(NameDialogResult, TheResultLineFitsAboveTheOthersInItsFont) {
    const std::wstring line = L"Punteggio: 12345650 \u2014 Livello 123";
    // Taken before the result line exists, to show later that the prompt only moved down.
    const RECT promptBefore = PlaceOf(*dialog->promptLabel);
    dialog->SetResult(line);
    ASSERT_NE(dialog->resultLabel, nullptr);
    HFONT larger = nullptr;
    if (GetParam() > 0) {
        // A negative height sets the character height in pixels. A parameter of 0 skips this and
        // keeps the label's own font.
        larger = CreateFontW(-GetParam(), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH, L"Tahoma");
        SendMessageW(dialog->resultLabel->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(larger), TRUE);
        // The new font alone does not lay out the dialog again. The second call, with the same
        // text, has to measure in the larger font and move the controls.
        dialog->SetResult(line);
    }
    wchar_t shown[64] = {};
    // Read as wide text because the dash, U+2014, would not survive narrowing to one byte.
    GetWindowTextW(dialog->resultLabel->hwnd, shown, 64);
    EXPECT_EQ(std::wstring(shown), line);

    const SIZE text = TextSize(*dialog->resultLabel, line);
    const RECT result = PlaceOf(*dialog->resultLabel);
    RECT client{};
    GetClientRect(dialog->hwnd, &client);
    EXPECT_GE(result.left, 0);
    EXPECT_GE(result.top, 0);
    EXPECT_LE(result.right, client.right);
    EXPECT_GE(result.right - result.left, text.cx) << "the line is cut at the right";
    EXPECT_GE(result.bottom - result.top, text.cy) << "the line is cut at the bottom";

    // The others keep their order, each below the line, all inside the dialog.
    const RECT prompt = PlaceOf(*dialog->promptLabel);
    EXPECT_GE(prompt.top, result.bottom);
    EXPECT_EQ(prompt.left, promptBefore.left);
    // The prompt keeps its left edge and height; the added line may only push it down.
    EXPECT_EQ(prompt.bottom - prompt.top, promptBefore.bottom - promptBefore.top);
    for (const GUIElement* control :
         {static_cast<GUIElement*>(dialog->nameBox), static_cast<GUIElement*>(dialog->okButton)}) {
        const RECT place = PlaceOf(*control);
        EXPECT_GE(place.top, prompt.bottom);
        EXPECT_LE(place.bottom, client.bottom);
        EXPECT_LE(place.right, client.right);
    }
    // WM_SETFONT does not hand over ownership, so the test deletes the font itself, and only once
    // the label that draws with it is gone.
    dialog.reset();
    if (larger != nullptr) DeleteObject(larger);
}

INSTANTIATE_TEST_SUITE_P(Fonts, NameDialogResult, ::testing::Values(0, 20, 32, 48));

}  // namespace
