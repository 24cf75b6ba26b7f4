#include <windows.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kestrix/gui/form_name_player.h"
#include "tests/support/gdi_counter.h"
#include "tests/support/window_fixture.h"

using Kestrix::FormNamePlayer;
using VelmoTest::MakeForm;
using VelmoTest::PumpMessages;

namespace {

void PressKeys(const std::vector<WORD>& keys) {
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        INPUT down{};
        down.type = INPUT_KEYBOARD;
        down.ki.wVk = key;
        INPUT up = down;
        up.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(down);
        inputs.push_back(up);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    PumpMessages(200);
}

class NameDialogKeyboard : public ::testing::Test {
protected:
    void SetUp() override {
        owner = MakeForm(40, 40, 400, 300);
        dialog =
            std::make_unique<FormNamePlayer>(owner.get(), GetModuleHandleW(nullptr), "Classifica");
        SetForegroundWindow(dialog->hwnd);
        PumpMessages(200);
    }

    std::unique_ptr<Kestrix::Form> owner;
    std::unique_ptr<FormNamePlayer> dialog;
};

TEST_F(NameDialogKeyboard, KeysTypedAtOnceGoToTheNameBoxAndEnterConfirms) {
    ASSERT_EQ(GetForegroundWindow(), dialog->hwnd);
    EXPECT_EQ(GetFocus(), dialog->nameBox->hwnd);
    PressKeys({'A', 'B', 'C'});
    EXPECT_EQ(dialog->nameBox->GetTextNarrow(), "ABC");
    PressKeys({VK_RETURN});
    EXPECT_EQ(Kestrix::playerName, "ABC");
    EXPECT_FALSE(IsWindow(dialog->hwnd));
    EXPECT_TRUE(IsWindowEnabled(owner->hwnd));
}

TEST_F(NameDialogKeyboard, ActivatingTheOwnerActivatesTheDialogInstead) {
    SetForegroundWindow(owner->hwnd);
    PumpMessages(200);
    EXPECT_EQ(GetForegroundWindow(), dialog->hwnd);
}

// A class with an icon holds GDI objects of its own; the dialog hands its
// class back when it is deleted, so nothing stays behind. Counted alone: a
// paint of another test's window can hold a passing object for a moment.
TEST(NameDialogLeak, OpeningAndClosingKeepsNoGdiObject) {
    auto owner = MakeForm(40, 40, 400, 300);
    auto open = [&owner] {
        return std::make_unique<FormNamePlayer>(owner.get(), GetModuleHandleW(nullptr),
                                                "Classifica");
    };
    open().reset();
    PumpMessages(10);
    const int before = CountGdiObjects();
    ASSERT_GT(before, 0);
    for (int round = 0; round < 10; ++round) {
        auto dialog = open();
        if (round % 2 == 0) {
            for (char key : std::string("abc\r")) {
                PostMessageW(dialog->nameBox->hwnd, WM_CHAR, static_cast<unsigned char>(key), 0);
            }
            PumpMessages(30);
        } else {
            SendMessageW(dialog->hwnd, WM_CLOSE, 0, 0);
        }
        ASSERT_FALSE(IsWindow(dialog->hwnd));
        dialog.reset();
        PumpMessages(10);
    }
    // The owner's repaint after it is enabled again may hold a passing object
    // for a moment; a kept object never goes.
    for (int wait = 0; wait < 50 && CountGdiObjects() != before; ++wait) PumpMessages(20);
    EXPECT_EQ(CountGdiObjects(), before);
}

}  // namespace
