// A seeded storm of the messages the window procedure handles, with
// parameters of the right shape, sent to the game window, the name dialog
// and its controls. The game must survive it and leave no GDI object or
// window behind.
//
// Not sent: WM_CREATE and WM_DESTROY, which would run the creation and
// destruction of a window that lives on (no window receives them twice);
// WM_CLOSE goes to the dialog once, at the very end, as the player's close.
// The menu commands "&Home" (it would open a browser) and "&Esci" (it closes
// the game window) are never sent, by their own identifiers or by chance.
#include <windows.h>
#include <windowsx.h>

#include <cstdint>
#include <vector>

#include "tests/support/process_census.h"
#include "tests/velmo/velmo_fixture.h"

namespace {

using VelmoTest::SeededDice;

const UINT handledMessages[] = {
    WM_MOVE,          WM_SIZE,           WM_ACTIVATE,  WM_SETFOCUS,      WM_KILLFOCUS,
    WM_PAINT,         WM_SHOWWINDOW,     WM_SETCURSOR, WM_DRAWITEM,      WM_KEYDOWN,
    WM_KEYUP,         WM_CHAR,           WM_COMMAND,   WM_TIMER,         WM_CTLCOLOREDIT,
    WM_CTLCOLORBTN,   WM_CTLCOLORSTATIC, WM_MOUSEMOVE, WM_LBUTTONDOWN,   WM_LBUTTONUP,
    WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,    WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_MOUSEHOVER,
    WM_MOUSELEAVE,    WM_HOTKEY,
};

const int hitCodes[] = {HTERROR,   HTTRANSPARENT, HTNOWHERE, HTCLIENT,
                        HTCAPTION, HTSYSMENU,     HTCLOSE,   HTBORDER};
const UINT drawKinds[] = {ODT_BUTTON, ODT_BUTTON, ODT_STATIC, ODT_MENU, ODT_LISTBOX};

int ThreadWindows() {
    return VelmoTest::TakeProcessCensus().windows;
}

class MessageFuzzTest : public VelmoTest::VelmoFixture {
protected:
    HDC scratch = nullptr;
    HGDIOBJ scratchPrevious = nullptr;
    int dialogsOpened = 0;
    Kestrix::FormNamePlayer* lastDialog = nullptr;

    void SetUp() override {
        VelmoFixture::SetUp();
        // A real context for WM_DRAWITEM and WM_CTLCOLOR*, with a bitmap to
        // draw on.
        scratch = CreateCompatibleDC(nullptr);
        scratchPrevious = SelectObject(scratch, CreateBitmap(120, 40, 1, 32, nullptr));
    }

    void TearDown() override {
        DeleteObject(SelectObject(scratch, scratchPrevious));
        DeleteDC(scratch);
        for (Kestrix::GUIElement* element : Kestrix::deferredDeletes) {
            delete element;
        }
        Kestrix::deferredDeletes.clear();
        VelmoFixture::TearDown();
    }

    Kestrix::FormNamePlayer* LiveDialog() const {
        Kestrix::FormNamePlayer* dialog = form->nameDialog;
        return dialog && IsWindow(dialog->hwnd) ? dialog : nullptr;
    }

    void OpenDialog() {
        form->state = Velmo::Playing;
        form->lives = 1;
        form->LoseLife();
    }

    void NoteDialog() {
        if (form->nameDialog && form->nameDialog != lastDialog) {
            lastDialog = form->nameDialog;
            ++dialogsOpened;
        }
    }

    // The game window, or the dialog or one of its controls while it is open.
    HWND Target(SeededDice& dice) {
        Kestrix::FormNamePlayer* dialog = LiveDialog();
        if (!dialog) {
            return form->hwnd;
        }
        const HWND choices[] = {form->hwnd, dialog->hwnd, dialog->nameBox->hwnd,
                                dialog->okButton->hwnd, dialog->promptLabel->hwnd};
        return dice.Pick(choices);
    }

    LPARAM Point(SeededDice& dice) {
        const int x = dice.Between(-20, 820);
        const int y = dice.Between(-20, 660);
        return MAKELPARAM(x, y);
    }

    void SendWithPoint(SeededDice& dice, HWND target, UINT message) {
        const LPARAM point = Point(dice);
        const int keys = dice.Below(4);
        SendMessageW(target, message, keys, point);
    }

    // Where the system would take a right click at this point of the target:
    // the hit test of its top-level window, as the default processing of the
    // click's WM_CONTEXTMENU does it.
    static bool OnCaption(HWND target, LPARAM point) {
        POINT at = {GET_X_LPARAM(point), GET_Y_LPARAM(point)};
        ClientToScreen(target, &at);
        const LRESULT hit =
            DefWindowProcW(GetAncestor(target, GA_ROOT), WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
        return hit == HTCAPTION || hit == HTSYSMENU;
    }

    bool Forbidden(unsigned int id) const {
        return id == form->itemExit->id || id == form->itemHome->id;
    }

    void SendCommand(SeededDice& dice, HWND target) {
        Kestrix::FormNamePlayer* dialog = LiveDialog();
        const int kind = dice.Below(4);
        if (kind == 0) {
            SendMessageW(target, WM_COMMAND, MAKEWPARAM(form->itemJoystick->id, 0), 0);
        } else if (kind == 1 || !dialog) {
            unsigned int id = static_cast<unsigned int>(dice.Below(0x10000));
            if (!Forbidden(id)) {
                SendMessageW(target, WM_COMMAND, MAKEWPARAM(id, dice.Below(2)), 0);
            }
        } else {
            // A notification of a control: OK pressed, or the box changed.
            const HWND controls[] = {dialog->okButton->hwnd, dialog->nameBox->hwnd};
            const HWND control = dice.Pick(controls);
            const WORD codes[] = {BN_CLICKED, EN_CHANGE, EN_SETFOCUS, EN_KILLFOCUS, EN_MAXTEXT};
            SendMessageW(dialog->hwnd, WM_COMMAND,
                         MAKEWPARAM(GetDlgCtrlID(control), dice.Pick(codes)),
                         reinterpret_cast<LPARAM>(control));
        }
    }

    void SendDrawItem(SeededDice& dice, HWND target) {
        Kestrix::FormNamePlayer* dialog = LiveDialog();
        DRAWITEMSTRUCT item = {};
        item.CtlType = dice.Pick(drawKinds);
        item.itemAction = 1u << dice.Below(3);
        item.itemState = static_cast<UINT>(dice.Below(0x200));
        item.hwndItem = dialog ? dialog->okButton->hwnd : form->hwnd;
        item.hDC = scratch;
        item.rcItem = {0, 0, dice.Between(0, 120), dice.Between(0, 40)};
        const unsigned int id =
            dialog && dice.Below(2) ? dialog->okButton->id : static_cast<unsigned int>(dice.Next());
        item.CtlID = id;
        SendMessageW(target, WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&item));
    }

    void SendOne(SeededDice& dice) {
        const HWND target = Target(dice);
        const UINT message = dice.Pick(handledMessages);
        switch (message) {
        case WM_MOVE:
        case WM_SIZE: {
            const int width = dice.Between(0, 1000);
            const int height = dice.Between(0, 800);
            const int kind = dice.Below(5);
            SendMessageW(target, message, kind, MAKELPARAM(width, height));
            break;
        }
        case WM_ACTIVATE: {
            const int activation = dice.Below(3);
            const int minimized = dice.Below(2);
            SendMessageW(target, message, MAKEWPARAM(activation, minimized), 0);
            break;
        }
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            SendMessageW(target, message, reinterpret_cast<WPARAM>(Target(dice)), 0);
            break;
        case WM_PAINT:
        case WM_MOUSEHOVER:
        case WM_MOUSELEAVE:
            SendMessageW(target, message, 0, message == WM_MOUSEHOVER ? Point(dice) : 0);
            break;
        case WM_SHOWWINDOW: {
            const int status = dice.Below(4);
            const int shown = dice.Below(2);
            SendMessageW(target, message, shown, status);
            break;
        }
        case WM_SETCURSOR:
            SendMessageW(target, message, reinterpret_cast<WPARAM>(target),
                         MAKELPARAM(dice.Pick(hitCodes), WM_MOUSEMOVE));
            break;
        case WM_DRAWITEM:
            SendDrawItem(dice, target);
            break;
        case WM_KEYDOWN:
        case WM_KEYUP:
            // Key codes past 255 must not reach past the key table.
            SendMessageW(target, message,
                         dice.Below(8) ? dice.Below(256) : dice.Between(256, 0xFFFF), 1);
            break;
        case WM_CHAR:
            SendMessageW(target, message,
                         dice.Below(8) ? dice.Between(0, 255) : dice.Between(256, 0xFFFF), 1);
            break;
        case WM_COMMAND:
            SendCommand(dice, target);
            break;
        case WM_TIMER:
            if (dice.Below(4)) {
                // The real timer, with time gone by, so the game moves on.
                Advance(20);
                SendMessageW(form->hwnd, message, form->timer->id, 0);
            } else {
                SendMessageW(target, message, dice.Next(), 0);
            }
            break;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORSTATIC:
            SendMessageW(target, message, reinterpret_cast<WPARAM>(scratch),
                         reinterpret_cast<LPARAM>(Target(dice)));
            break;
        case WM_HOTKEY: {
            const int modifiers = dice.Below(16);
            const int key = dice.Below(256);
            const int id = dice.Between(0, 4);
            SendMessageW(target, message, id, MAKELPARAM(modifiers, key));
            break;
        }
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK: {
            // The system's edit control answers a right click with its context
            // menu, a modal loop that would wait for a person.
            if (LiveDialog() && target == LiveDialog()->nameBox->hwnd) {
                break;
            }
            const LPARAM point = Point(dice);
            const int keys = dice.Below(4);
            // So does the system for a right click let go over a caption: the
            // window's system menu. The dialog has no menu bar, so a point
            // just above its client area is on its caption.
            if (message == WM_RBUTTONUP && OnCaption(target, point)) {
                break;
            }
            SendMessageW(target, message, keys, point);
            break;
        }
        default:
            SendWithPoint(dice, target, message);
            break;
        }
    }

    void Storm(std::uint32_t seed, int messages) {
        SeededDice dice(seed);
        OpenDialog();
        NoteDialog();
        for (int sent = 0; sent < messages; ++sent) {
            SendOne(dice);
            // Dialogs come and go with the game; keep one open most of the time.
            if (!LiveDialog() && form->state == Velmo::Playing && dice.Below(50) == 0) {
                OpenDialog();
            }
            NoteDialog();
            if (sent % 256 == 0) {
                VelmoTest::PumpMessages();
            }
        }
        if (Kestrix::FormNamePlayer* dialog = LiveDialog()) {
            SendMessageW(dialog->hwnd, WM_CLOSE, 0, 0);
        }
        VelmoTest::PumpMessages();
    }
};

class MessageFuzzWithSeed : public MessageFuzzTest,
                            public ::testing::WithParamInterface<std::uint32_t> {};

// Five storms of 25 000 messages, each well within the time a test may take.
// 0xB lets go of a right click over the dialog's caption.
TEST_P(MessageFuzzWithSeed, StormOfMessagesLeavesAWorkingGame) {
    // The first dialog of the process warms up what the system keeps for
    // captions, edit boxes, buttons and labels; it is painted before it goes,
    // as the system's first paint of its lines keeps a few objects for good.
    StartGame();
    OpenDialog();
    VelmoTest::PumpMessages();
    SendMessageW(form->nameDialog->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    VelmoTest::PumpMessages();
    form->OnChar('x');
    StartGame();
    const int windowsBefore = ThreadWindows();
    const int gdiBefore = VelmoTest::GdiObjectsBesideCachedPictures(*form);

    Storm(GetParam(), 25000);

    ASSERT_TRUE(IsWindow(form->hwnd));
    EXPECT_EQ(LiveDialog(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(form->hwnd));
    EXPECT_EQ(ThreadWindows(), windowsBefore);
    // A closed dialog waits for the end of the message loop to be deleted,
    // and its window class with it, of which Wine keeps three bitmaps of the
    // small icon; nothing else may stay.
    EXPECT_LE(VelmoTest::GdiObjectsBesideCachedPictures(*form), gdiBefore + 3 * dialogsOpened)
        << dialogsOpened << " dialogs opened";
    EXPECT_GT(dialogsOpened, 1);

    // Still a game: a new one starts and plays.
    if (form->state == Velmo::Finished) {
        form->OnChar('x');
    }
    if (form->state == Velmo::StartScreen) {
        StartGame();
    }
    EXPECT_TRUE(form->state == Velmo::Playing || form->state == Velmo::Paused ||
                form->state == Velmo::Waiting)
        << "state " << form->state;
}

INSTANTIATE_TEST_SUITE_P(Storms, MessageFuzzWithSeed,
                         ::testing::Values(0xF022u, 0x51A7E5u, 0xD1A106u, 0x7E57u, 0xBu));

}  // namespace
