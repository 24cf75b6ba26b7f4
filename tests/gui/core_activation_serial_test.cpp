#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "kestrix/gui/form.h"
#include "kestrix/gui/window_procedure.h"
#include "tests/support/window_fixture.h"

using namespace Kestrix;
using VelmoTest::MakeForm;
using VelmoTest::PumpMessages;

namespace {

const unsigned int kModifiers = MOD_CONTROL | MOD_ALT | MOD_SHIFT;
const unsigned int kKey = VK_F9;

std::vector<std::string> events;

void NoteActivate(GUIElement* element) { events.push_back(element->tooltip + " activate"); }
void NoteDeactivate(GUIElement* element) { events.push_back(element->tooltip + " deactivate"); }

// The tooltip text is only a name here; no tooltip window is made after
// creation.
std::unique_ptr<Form> NamedForm(const char* name, int x) {
    auto form = MakeForm(x, 50, 300, 200);
    form->tooltip = name;
    form->onActivate = NoteActivate;
    form->onDeactivate = NoteDeactivate;
    return form;
}

void BringForward(Form& form) {
    SetForegroundWindow(form.hwnd);
    PumpMessages(100);
}

bool CombinationTaken() {
    if (RegisterHotKey(nullptr, 77, kModifiers, kKey)) {
        UnregisterHotKey(nullptr, 77);
        return false;
    }
    return true;
}

std::vector<std::string> hotKeyRuns;
void NoteHotKey(Form* form, unsigned int modifiers, unsigned int key) {
    hotKeyRuns.push_back(form->tooltip + " " + std::to_string(modifiers) + " " +
                         std::to_string(key));
}

}  // namespace

TEST(CoreActivation, ActiveFormFollowsTheForegroundWithItsHotKeys) {
    auto a = NamedForm("a", 50);
    auto b = NamedForm("b", 400);
    b->hotKeys.push_back({kModifiers, kKey, nullptr});

    BringForward(*a);
    ASSERT_EQ(GetForegroundWindow(), a->hwnd);
    EXPECT_EQ(activeForm, a.get());

    events.clear();
    BringForward(*b);
    ASSERT_EQ(GetForegroundWindow(), b->hwnd);
    EXPECT_EQ(activeForm, b.get());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "b activate");
    EXPECT_NE(std::find(events.begin(), events.end(), "a deactivate"), events.end());
    EXPECT_TRUE(CombinationTaken());

    events.clear();
    BringForward(*a);
    EXPECT_EQ(activeForm, a.get());
    EXPECT_NE(std::find(events.begin(), events.end(), "b deactivate"), events.end());
    EXPECT_FALSE(CombinationTaken());
}

TEST(CoreActivation, ActivatingAFormWithACompanionActivatesTheCompanion) {
    auto game = NamedForm("game", 50);
    auto dialog = NamedForm("dialog", 400);
    auto other = NamedForm("other", 200);
    game->companion = dialog.get();
    BringForward(*other);

    events.clear();
    BringForward(*game);
    // Under Wine without a window manager the focus then goes back and forth
    // between the two windows for a while, so only the hand-over is checked.
    auto gameActivated = std::find(events.begin(), events.end(), "game activate");
    ASSERT_NE(gameActivated, events.end());
    EXPECT_NE(std::find(gameActivated, events.end(), "dialog activate"), events.end());
}

TEST(CoreActivation, DeletedActiveFormIsForgotten) {
    auto a = NamedForm("a", 50);
    BringForward(*a);
    ASSERT_EQ(activeForm, a.get());
    a.reset();
    EXPECT_EQ(activeForm, nullptr);
}

TEST(CoreHotKeys, HotKeyRunsForTheForegroundForm) {
    auto a = NamedForm("a", 50);
    auto b = NamedForm("b", 400);
    a->hotKeys.push_back({kModifiers, kKey, NoteHotKey});
    b->hotKeys.push_back({MOD_ALT, 'Q', NoteHotKey});
    b->hotKeys.push_back({kModifiers, kKey, NoteHotKey});
    const std::string run = " " + std::to_string(kModifiers) + " " + std::to_string(kKey);

    BringForward(*a);
    hotKeyRuns.clear();
    for (WPARAM id : {0, 1, 2}) {
        SendMessageW(a->hwnd, WM_HOTKEY, id, 0);
    }
    EXPECT_EQ(hotKeyRuns, std::vector<std::string>{"a" + run});

    // Meant for a but b is in front: b's own entry of the same keys runs.
    BringForward(*b);
    hotKeyRuns.clear();
    SendMessageW(a->hwnd, WM_HOTKEY, 1, 0);
    EXPECT_EQ(hotKeyRuns, std::vector<std::string>{"b" + run});
}
