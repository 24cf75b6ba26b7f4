/*
 * Creates real child windows on a form and compares what the system reports about them with the
 * fields of the control objects. Fields are set first and Create turns them into a window; for a
 * text box, later changes to the fields reach the window through ApplyStyle. Timer ticks arrive as
 * messages, so those tests must pump the message loop. Owner-drawn buttons are painted into a
 * bitmap in memory, whose pixels are then searched for outline, caption and image.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "kestrix/gui/controls.h"
#include "kestrix/gui/drawing.h"
#include "tests/support/window_fixture.h"

using Kestrix::Button;
using Kestrix::GUIElement;
using Kestrix::Label;
using Kestrix::TextBox;
using Kestrix::Timer;
using VelmoTest::MakeForm;
using VelmoTest::PumpMessages;

namespace {

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
}

DWORD ExStyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
}

// Sends the characters straight to the window procedure, so neither focus nor a message loop is
// needed and the text is complete on return. The cast keeps characters above 127 from being
// sign-extended into a huge WPARAM.
void Type(HWND window, const std::string& keys) {
    for (char key : keys) SendMessageW(window, WM_CHAR, static_cast<unsigned char>(key), 0);
}

TEST(ControlWindows, ClassesStylesIdentifiersAndSubclassing) {
    auto form = MakeForm();
    // One control to build and the style bits its window must have. Every bit in an On mask has to
    // be present and every bit in an Off mask absent; bits in neither mask are not checked.
    struct Row {
        const char* name;
        std::function<GUIElement*(GUIElement*)> make;
        const wchar_t* windowClass;
        DWORD styleOn;
        DWORD styleOff;
        DWORD exStyleOn;
        DWORD exStyleOff;
    } rows[] = {
        {"push button", [](GUIElement* p) { return new Button(p, "OK"); }, L"Button",
         WS_CHILD | WS_VISIBLE | WS_TABSTOP, BS_OWNERDRAW | WS_DISABLED, 0, 0},
        {"owner-drawn disabled button",
         [](GUIElement* p) {
             auto* button = new Button(p, "OK");
             // The make functions only construct and set fields; the window comes later, from
             // Create in the loop below, which is why these values still count.
             button->ownerDrawn = true;
             button->enabled = false;
             return button;
         },
         L"Button", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW | WS_DISABLED, 0, 0, 0},
        {"plain label", [](GUIElement* p) { return new Label(p, "x"); }, L"Static",
         WS_CHILD | WS_VISIBLE | SS_NOTIFY, WS_BORDER | SS_RIGHT | SS_CENTER | WS_TABSTOP, 0,
         WS_EX_CLIENTEDGE},
        {"framed label aligned right over centre",
         [](GUIElement* p) {
             auto* label = new Label(p, "x");
             label->border = true;
             // Both alignments are asked for at once and right has to win: the row wants SS_RIGHT
             // set and SS_CENTER clear.
             label->alignRight = true;
             label->alignCenter = true;
             return label;
         },
         L"Static", WS_BORDER | SS_RIGHT, SS_CENTER, WS_EX_CLIENTEDGE, 0},
        {"centred label",
         [](GUIElement* p) {
             auto* label = new Label(p, "x");
             label->alignCenter = true;
             return label;
         },
         L"Static", SS_CENTER, SS_RIGHT, 0, 0},
        {"text box", [](GUIElement* p) { return new TextBox(p, "abc"); }, L"Edit",
         WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, ES_MULTILINE, WS_EX_CLIENTEDGE, 0},
        {"text box without border",
         [](GUIElement* p) {
             auto* box = new TextBox(p, "");
             box->border = false;
             return box;
         },
         L"Edit", WS_CHILD, WS_BORDER, 0, WS_EX_CLIENTEDGE},
        {"timer", [](GUIElement* p) { return new Timer(p); }, L"Static", WS_CHILD,
         WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, WS_EX_CLIENTEDGE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Owned by the loop body, so each control is gone before the next row starts and before
        // the form is destroyed.
        std::unique_ptr<GUIElement> control(row.make(form.get()));
        // Create takes the next number from this shared counter, so the new id must be exactly one
        // higher. The same number serves as the control identifier of the window.
        const unsigned int before = Kestrix::nextElementId;
        control->Create();
        ASSERT_NE(control->hwnd, nullptr);
        EXPECT_TRUE(control->created);
        EXPECT_EQ(control->id, before + 1);
        EXPECT_EQ(static_cast<unsigned int>(GetDlgCtrlID(control->hwnd)), control->id);
        EXPECT_EQ(GetParent(control->hwnd), form->hwnd);
        // Compared without regard to case, as Windows itself treats window class names.
        EXPECT_EQ(_wcsicmp(ClassOf(control->hwnd).c_str(), row.windowClass), 0);
        EXPECT_EQ(StyleOf(control->hwnd) & row.styleOn, row.styleOn);
        EXPECT_EQ(StyleOf(control->hwnd) & row.styleOff, 0u);
        EXPECT_EQ(ExStyleOf(control->hwnd) & row.exStyleOn, row.exStyleOn);
        EXPECT_EQ(ExStyleOf(control->hwnd) & row.exStyleOff, 0u);
        // The window must run the library's own procedure, with the one it replaced kept in
        // previousProc.
        EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(control->hwnd, GWLP_WNDPROC)),
                  &Kestrix::WindowProcedure);
        EXPECT_NE(control->previousProc, nullptr);

        // A second Create makes no second window.
        HWND first = control->hwnd;
        control->Create();
        EXPECT_EQ(control->hwnd, first);
        EXPECT_EQ(Kestrix::nextElementId, before + 1);
    }
}

TEST(ControlWindows, CreatedWithTheTextGeometryAndFontOfTheElement) {
    auto form = MakeForm();
    // Declared before the label, so it outlives the label that points to it.
    Kestrix::FontSpec font("Arial", 18);
    Label label(form.get(), "Inserisci il tuo nome:");
    label.SetPosition(7, 9);
    label.SetSize(140, 25);
    label.font = &font;
    label.Create();
    EXPECT_EQ(label.GetTextNarrow(), "Inserisci il tuo nome:");
    RECT place{};
    GetWindowRect(label.hwnd, &place);
    // Converts both corners of the rectangle from screen coordinates to the client area of the
    // form, the system in which SetPosition was given. A null source window stands for the screen.
    MapWindowPoints(nullptr, form->hwnd, reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.left, 7);
    EXPECT_EQ(place.top, 9);
    EXPECT_EQ(place.right - place.left, 140);
    EXPECT_EQ(place.bottom - place.top, 25);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(label.hwnd, WM_GETFONT, 0, 0)), font.Handle());
}

TEST(TextBoxStyle, BitsFollowTheFields) {
    // A change to a fresh text box with the bits that must then be on and off. The rows also
    // settle conflicts: upper case beats lower, right beats centre, and wordWrap counts only
    // together with multiline.
    struct Row {
        const char* name;
        std::function<void(TextBox&)> set;
        DWORD on;
        DWORD off;
    } rows[] = {
        {"defaults", [](TextBox&) {},
         WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
         WS_DISABLED | ES_MULTILINE | ES_READONLY | ES_UPPERCASE | ES_LOWERCASE | ES_NUMBER},
        {"multiline scrolls sideways", [](TextBox& b) { b.multiline = true; },
         ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | ES_AUTOHSCROLL, 0},
        {"multiline word wrap", [](TextBox& b) { b.multiline = b.wordWrap = true; },
         ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, ES_AUTOHSCROLL},
        {"word wrap alone means nothing", [](TextBox& b) { b.wordWrap = true; }, ES_AUTOHSCROLL,
         ES_MULTILINE},
        {"upper case wins over lower", [](TextBox& b) { b.upperCase = b.lowerCase = true; },
         ES_UPPERCASE, ES_LOWERCASE},
        {"lower case", [](TextBox& b) { b.lowerCase = true; }, ES_LOWERCASE, ES_UPPERCASE},
        {"right wins over centre", [](TextBox& b) { b.alignRight = b.alignCenter = true; },
         ES_RIGHT, ES_CENTER},
        {"centre", [](TextBox& b) { b.alignCenter = true; }, ES_CENTER, ES_RIGHT},
        {"the rest",
         [](TextBox& b) {
             b.horizontalScroll = b.verticalScroll = b.digitsOnly = b.readOnly = true;
             b.border = b.enabled = false;
         },
         WS_HSCROLL | WS_VSCROLL | ES_NUMBER | ES_READONLY | WS_DISABLED, WS_BORDER},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // StyleBits works from the fields alone, so neither a parent nor a window is needed here.
        TextBox box(nullptr, "");
        row.set(box);
        EXPECT_EQ(box.StyleBits() & row.on, row.on);
        EXPECT_EQ(box.StyleBits() & row.off, 0u);
    }
}

TEST(TextBoxInput, CapitalsAndLimitFromTheMomentOfCreation) {
    auto form = MakeForm();
    TextBox box(form.get(), "");
    box.maxLength = 10;
    box.upperCase = true;
    box.Create();
    EXPECT_EQ(SendMessageW(box.hwnd, EM_GETLIMITTEXT, 0, 0), 10);
    // Eleven letters against a limit of ten: the k is dropped, and the others arrive as capitals.
    Type(box.hwnd, "abcdefghijk");
    EXPECT_EQ(box.GetTextNarrow(), "ABCDEFGHIJ");
}

TEST(TextBoxInput, PasswordCharacterAtCreationAndAfterEachApplyStyle) {
    auto form = MakeForm();
    TextBox box(form.get(), "");
    box.password = true;
    box.Create();
    EXPECT_EQ(SendMessageW(box.hwnd, EM_GETPASSWORDCHAR, 0, 0), L'*');
    // Changing the field does not touch the existing window; ApplyStyle carries it over, in both
    // directions.
    box.password = false;
    box.ApplyStyle();
    EXPECT_EQ(SendMessageW(box.hwnd, EM_GETPASSWORDCHAR, 0, 0), 0);
    box.password = true;
    box.ApplyStyle();
    EXPECT_EQ(SendMessageW(box.hwnd, EM_GETPASSWORDCHAR, 0, 0), L'*');
}

TEST(TextBoxInput, ReadOnlyTakesEffectOnlyThroughApplyStyle) {
    auto form = MakeForm();
    TextBox box(form.get(), "");
    box.Create();
    box.readOnly = true;
    // The field is already true, but the window still accepts typing because its style bit has not
    // changed yet.
    Type(box.hwnd, "ab");
    EXPECT_EQ(box.GetTextNarrow(), "ab");
    EXPECT_EQ(StyleOf(box.hwnd) & ES_READONLY, 0u);

    box.ApplyStyle();
    EXPECT_EQ(StyleOf(box.hwnd) & ES_READONLY, static_cast<DWORD>(ES_READONLY));
    // An edit control with ES_READONLY ignores WM_CHAR, so the text stays as it was.
    Type(box.hwnd, "cd");
    EXPECT_EQ(box.GetTextNarrow(), "ab");

    box.readOnly = false;
    box.ApplyStyle();
    Type(box.hwnd, "e");
    // The caret was left behind "ab", so the letter typed after unlocking is appended.
    EXPECT_EQ(box.GetTextNarrow(), "abe");
}

// Counts calls of CountTick, which has no other place to keep them. A test must set it to zero
// before starting its timer.
int ticks = 0;

void CountTick(Timer*) {
    ++ticks;
}

TEST(TimerTicks, ReachTheFormWhileRunningAndStopWithIt) {
    auto form = MakeForm();
    Timer timer(form.get());
    timer.onTick = CountTick;
    ticks = 0;
    timer.Start();
    EXPECT_TRUE(timer.running);
    // The timer owns a window that is created but stays hidden.
    EXPECT_FALSE(IsWindowVisible(timer.hwnd));
    PumpMessages(150);
    EXPECT_GE(ticks, 2);

    timer.Stop();
    EXPECT_FALSE(timer.running);
    // WM_TIMER messages already in the queue survive the stopping of a timer. This short pump lets
    // them arrive before the count is taken, so that they are not mistaken for ticks of a running
    // timer.
    PumpMessages(20);
    const int stoppedAt = ticks;
    PumpMessages(100);
    EXPECT_EQ(ticks, stoppedAt);
}

TEST(TimerTicks, StartingTwiceKeepsOneTimerAndTheDestructorStopsIt) {
    auto form = MakeForm();
    auto timer = std::make_unique<Timer>(form.get());
    timer->interval = 30;
    timer->Start();
    // Kept in a local because the timer object is gone when KillTimer needs the number.
    const unsigned int id = timer->id;
    timer->Start();
    EXPECT_EQ(timer->id, id);
    timer.reset();
    // KillTimer succeeds only if such a timer exists, so a failure here proves that the destructor
    // had already removed it. It also shows that the second Start left no extra timer under this
    // id.
    EXPECT_FALSE(KillTimer(form->hwnd, id)) << "the timer was still set";
}

// An item of 80 x 30 painted into a memory context.
class OwnerDrawnButton : public ::testing::Test {
protected:
    // The bitmap is made compatible with the screen and not with the new memory context, which
    // starts with a one-pixel monochrome bitmap and would yield a monochrome surface. The two
    // colours set on the context are the ones the button is expected to paint with.
    void SetUp() override {
        form = MakeForm();
        button = std::make_unique<Button>(form.get(), "OK");
        button->ownerDrawn = true;
        button->Create();
        HDC screen = GetDC(nullptr);
        dc = CreateCompatibleDC(screen);
        surface = CreateCompatibleBitmap(screen, 80, 30);
        ReleaseDC(nullptr, screen);
        previous = SelectObject(dc, surface);
        SetTextColor(dc, RGB(0, 0, 160));
        SetBkColor(dc, RGB(200, 220, 240));
    }

    // A bitmap cannot be deleted while it is selected into a context, so the old one goes back in
    // first.
    void TearDown() override {
        SelectObject(dc, previous);
        DeleteObject(surface);
        DeleteDC(dc);
    }

    // Fills in the structure that the system sends with WM_DRAWITEM and calls the painting
    // directly. Only the state varies, so no message has to travel through the form.
    void Paint(UINT state) {
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_BUTTON;
        item.CtlID = button->id;
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = state;
        item.hwndItem = button->hwnd;
        item.hDC = dc;
        item.rcItem = RECT{0, 0, 80, 30};
        button->PaintOwnerDrawn(item);
    }

    // Columns between 1 and 78 on which some pixel has the colour.
    std::pair<int, int> ColumnsOf(COLORREF colour) {
        // Both ends stay -1 if the colour is not found. The outermost pixels are skipped because
        // the outline may have the same colour as the caption and would count as ink.
        int first = -1;
        int last = -1;
        for (int x = 1; x < 79; ++x)
            for (int y = 1; y < 29; ++y)
                if (GetPixel(dc, x, y) == colour) {
                    if (first < 0) first = x;
                    last = x;
                }
        return {first, last};
    }

    std::unique_ptr<Kestrix::Form> form;
    // Members are destroyed in reverse order, so the button goes before the form that is its
    // parent.
    std::unique_ptr<Button> button;
    HDC dc = nullptr;
    HBITMAP surface = nullptr;
    HGDIOBJ previous = nullptr;
};

TEST_F(OwnerDrawnButton, OutlineAndTextColoursFollowTheItemState) {
    const COLORREF text = RGB(0, 0, 160);
    // Expected colours for one item state. A pressed button gets the inverse of the text colour as
    // its outline: 0xFFFFFF minus 0xA00000 is 0x5FFFFF. The last row sets two states at once to
    // show that disabled takes precedence.
    struct Row {
        const char* name;
        UINT state;
        COLORREF outline;
        COLORREF textColour;
    } rows[] = {
        {"normal", 0, text, text},
        {"pressed", ODS_SELECTED, 0xFFFFFF - text, text},
        {"disabled wins over pressed", ODS_DISABLED | ODS_SELECTED, 0x696969, 0x969696},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Paint(row.state);
        EXPECT_EQ(GetPixel(dc, 0, 0), row.outline);
        // The last pixel of an 80 x 30 item is (79, 29), so the outline has to run along the inner
        // edge of the rectangle.
        EXPECT_EQ(GetPixel(dc, 79, 29), row.outline);
        EXPECT_EQ(GetPixel(dc, 3, 3), RGB(200, 220, 240)) << "background not filled";
        // Without an image the caption is centred.
        const std::pair<int, int> ink = ColumnsOf(row.textColour);
        ASSERT_GE(ink.first, 0) << "no caption drawn";
        // The middle of 80 columns is 40; three pixels of tolerance allow for uneven space around
        // the letters.
        EXPECT_NEAR((ink.first + ink.second) / 2, 40, 3);
    }
    // Painting in other colours must leave the text colour of the context as it was found.
    EXPECT_EQ(GetTextColor(dc), text);
}

TEST_F(OwnerDrawnButton, BitmapGoesLeftOfALeftAlignedCaption) {
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP image = CreateCompatibleBitmap(dc, 12, 10);
    HGDIOBJ old = SelectObject(memory, image);
    RECT all{0, 0, 12, 10};
    HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
    FillRect(memory, &all, green);
    DeleteObject(green);
    // A bitmap can be selected into only one context at a time, so it is released from this one
    // before the button draws it.
    SelectObject(memory, old);
    DeleteDC(memory);
    button->enabledBitmap = image;

    Kestrix::Drawing drawing(button.get());
    // The context is only lent to this drawing and belongs to the fixture, so it is taken out
    // again after each use.
    drawing.dc = dc;
    // The result is the width that the image takes from the caption. The 12-pixel bitmap occupies
    // columns 5 to 16 and the caption may begin at 20, which makes 12 plus 8 pixels of margin.
    EXPECT_EQ(button->DrawImage(drawing, RECT{0, 0, 80, 30}, false), 20);
    drawing.dc = nullptr;

    Paint(0);
    EXPECT_EQ(ColumnsOf(RGB(0, 200, 0)), std::make_pair(5, 16));
    // With a height of 10 in an item of 30, a centred image has its top row at (30 - 10) / 2 = 10.
    EXPECT_EQ(GetPixel(dc, 5, 10), RGB(0, 200, 0));
    const std::pair<int, int> ink = ColumnsOf(RGB(0, 0, 160));
    ASSERT_GE(ink.first, 0);
    EXPECT_GE(ink.first, 20);
    EXPECT_LE(ink.first, 24);

    // A disabled button without a disabled image shows none.
    button->enabled = false;
    drawing.dc = dc;
    // A width of 0 tells the caller that no room has to be left for an image.
    EXPECT_EQ(button->DrawImage(drawing, RECT{0, 0, 80, 30}, false), 0);
    drawing.dc = nullptr;
    Kestrix::ReleasePicture(image);
}

TEST_F(OwnerDrawnButton, IconTakesFortyPixels) {
    // A stock icon shared by the system, which must not be destroyed after use.
    button->enabledIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    Kestrix::Drawing drawing(button.get());
    // Called without a context as well: the width reported does not depend on whether anything can
    // be drawn.
    EXPECT_EQ(button->DrawImage(drawing, RECT{0, 0, 80, 30}, false), 40);
    drawing.dc = dc;
    Paint(0);
    EXPECT_EQ(button->DrawImage(drawing, RECT{0, 0, 80, 30}, false), 40);
    drawing.dc = nullptr;
}

}  // namespace
