/*
 * Checks which form counts as active as the foreground moves between real top-level windows.
 * Activation callbacks append to a shared event list, and the tests read the order of the
 * hand-over from it. Covered are the registration of hot keys along with activation, the passing
 * of activation from a window to its companion, and the choice of the form that runs a hot key.
 * Much of this happens through queued messages, so the tests pump the message loop before they
 * look.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "kestrix/gui/form.h"
#include "tests/support/window_fixture.h"

using namespace Kestrix;
using VelmoTest::MakeForm;
using VelmoTest::PumpMessages;

namespace {

const unsigned int kModifiers = MOD_CONTROL | MOD_ALT | MOD_SHIFT;
const unsigned int kKey = VK_F9;

// Entries read "<tooltip> activate" or "<tooltip> deactivate" in order of arrival. Setting up
// forms adds entries too, so a test clears the list right before the step it examines.
std::vector<std::string> events;

void NoteActivate(GUIElement* element) {
    events.push_back(element->tooltip + " activate");
}
void NoteDeactivate(GUIElement* element) {
    events.push_back(element->tooltip + " deactivate");
}

// The tooltip text is only a name here; no tooltip window is made after
// creation.
std::unique_ptr<Form> NamedForm(const char* name, int x) {
    auto form = MakeForm(x, 50, 300, 200);
    form->tooltip = name;
    form->onActivate = NoteActivate;
    form->onDeactivate = NoteDeactivate;
    return form;
}

// Walks down the stacking order from the upper window. The answer is false if the other window
// lies higher, or if both are the same.
bool IsAbove(HWND upper, HWND lower) {
    for (HWND below = GetWindow(upper, GW_HWNDNEXT); below != nullptr;
         below = GetWindow(below, GW_HWNDNEXT)) {
        if (below == lower) {
            return true;
        }
    }
    return false;
}

// Pumps after the switch so that the activation messages, and work queued by them, are done before
// the caller checks anything.
void BringForward(Form& form) {
    SetForegroundWindow(form.hwnd);
    PumpMessages(100);
}

// A game window handing its activation to a dialog, with a third window in
// front to start from.
struct CompanionScene {
    // The third form is brought to the front last, so that activating the game window afterwards
    // is a real change. With false, the game window is disabled, as the owner of a modal dialog
    // would be.
    explicit CompanionScene(bool ownerEnabled)
        : game(NamedForm("game", 50)),
          dialog(NamedForm("dialog", 400)),
          other(NamedForm("other", 200)) {
        game->companion = dialog.get();
        game->SetEnabled(ownerEnabled);
        BringForward(*other);
    }

    std::unique_ptr<Form> game;
    std::unique_ptr<Form> dialog;
    std::unique_ptr<Form> other;
};

// Finds out by trying: RegisterHotKey fails if the combination is already registered. When it
// succeeds, the registration is undone at once, so the probe does not itself block the next one.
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
    // The entry has no handler, because only the registration of the combination is tested here.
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
    // Registered while b is in front, and free again below once a has taken over.
    EXPECT_TRUE(CombinationTaken());

    events.clear();
    BringForward(*a);
    EXPECT_EQ(activeForm, a.get());
    EXPECT_NE(std::find(events.begin(), events.end(), "b deactivate"), events.end());
    EXPECT_FALSE(CombinationTaken());
}

// One way of activating the game window. The direct call to SetActiveWindow and the change of
// foreground are each tried with the owner enabled and disabled.
struct HandOverCase {
    const char* name;
    bool ownerEnabled;
    bool bySetForegroundWindow;
};

void PrintTo(const HandOverCase& row, std::ostream* out) {
    *out << row.name;
}

class CompanionHandOver : public ::testing::TestWithParam<HandOverCase> {};

TEST_P(CompanionHandOver, CompanionEndsActiveAndInFrontAfterFewActivations) {
    const HandOverCase& row = GetParam();
    CompanionScene scene(row.ownerEnabled);

    events.clear();
    if (row.bySetForegroundWindow) {
        SetForegroundWindow(scene.game->hwnd);
    } else {
        SetActiveWindow(scene.game->hwnd);
    }
    PumpMessages(300);

    EXPECT_EQ(GetForegroundWindow(), scene.dialog->hwnd);
    EXPECT_EQ(activeForm, scene.dialog.get());
    EXPECT_TRUE(IsAbove(scene.dialog->hwnd, scene.game->hwnd));
    // The second search starts at the entry found by the first, so the dialog must have been
    // activated after the game window and not merely at some time.
    auto gameActivated = std::find(events.begin(), events.end(), "game activate");
    ASSERT_NE(gameActivated, events.end());
    EXPECT_NE(std::find(gameActivated, events.end(), "dialog activate"), events.end());
    // One hand-over is a handful of activations and deactivations; a hand-over
    // made inside the activation itself ran to well over a hundred.
    EXPECT_LE(events.size(), 10u);
}

INSTANTIATE_TEST_SUITE_P(CoreActivation, CompanionHandOver,
                         ::testing::Values(HandOverCase{"DisabledOwnerToForeground", false, true},
                                           HandOverCase{"DisabledOwnerMadeActive", false, false},
                                           HandOverCase{"EnabledOwnerToForeground", true, true},
                                           HandOverCase{"EnabledOwnerMadeActive", true, false}),
                         [](const ::testing::TestParamInfo<HandOverCase>& info) {
                             return info.param.name;
                         });

TEST(CoreActivation, CompanionLeavesTheForegroundToAWindowActivatedBeforeItTakesOver) {
    CompanionScene scene(false);
    // The hand-over waits for the message loop; this comes before it.
    SetForegroundWindow(scene.game->hwnd);
    SetForegroundWindow(scene.other->hwnd);
    // Gives the pending hand-over time to run. It has to notice that another window is in front by
    // now and leave it there.
    PumpMessages(300);
    EXPECT_EQ(GetForegroundWindow(), scene.other->hwnd);
}

TEST(CoreActivation, DeletedActiveFormIsForgotten) {
    auto a = NamedForm("a", 50);
    BringForward(*a);
    ASSERT_EQ(activeForm, a.get());
    a.reset();
    // The pointer must be cleared on destruction, or it would go on pointing to a deleted form.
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
    // Hot key identifiers count from 1, and a has a single entry. So 0 and 2 lie outside its list
    // and must run nothing, which leaves exactly one call, "a 7 120".
    for (WPARAM id : {0, 1, 2}) {
        SendMessageW(a->hwnd, WM_HOTKEY, id, 0);
    }
    EXPECT_EQ(hotKeyRuns, std::vector<std::string>{"a" + run});

    // Meant for a but b is in front: b's own entry of the same keys runs.
    BringForward(*b);
    hotKeyRuns.clear();
    SendMessageW(a->hwnd, WM_HOTKEY, 1, 0);
    // The entry is matched by its keys and not by its position: identifier 1 taken as a position
    // in b would give the Alt+Q entry and "b 1 81".
    EXPECT_EQ(hotKeyRuns, std::vector<std::string>{"b" + run});
}
