// Opzioni > Salto in corsa: ticked, Up pressed while Right is held makes a
// running jump; unticked (the default), Up stops the run as it always did.
// The choice is kept for the next start.
#include "tests/velmo/world_fixture.h"

namespace VelmoTest {
namespace {

// The test parameter is the option's state: true runs a test with Salto in corsa ticked, false
// with it off.
class RunningJumpTest : public WorldFixture, public ::testing::WithParamInterface<bool> {
protected:
    // Sends what a click in the menu sends, with the item's id in the low word. SendMessageW
    // returns after the window has handled it, so the result can be checked on the next line.
    void Choose(Kestrix::SubMenu* item) {
        SendMessageW(form->hwnd, WM_COMMAND, MAKEWPARAM(item->id, 0), 0);
    }
    // Bit 30 of the last argument says the key was already down, so 0x40000001 is an automatic
    // repeat and 1 a first press, both with a count of one.
    void KeyDown(int key, bool repeat) {
        SendMessageW(form->hwnd, WM_KEYDOWN, key, repeat ? 0x40000001 : 1);
    }
    bool Ticked() {
        return GetMenuState(form->itemRunningJump->ParentMenuHandle(), form->itemRunningJump->id,
                            MF_BYCOMMAND) == MF_CHECKED;
    }
};

TEST_P(RunningJumpTest, UpWhileRightIsHeld) {
    const bool running = GetParam();
    EXPECT_FALSE(form->runningJump) << "off unless the player ticks it";
    EXPECT_FALSE(Ticked());
    if (running) {
        Choose(form->itemRunningJump);
        EXPECT_TRUE(form->runningJump);
        EXPECT_TRUE(Ticked());
    }
    PlayLevel(1);
    StopEnemies();
    ASSERT_TRUE(TickUntilStanding());
    SetForegroundWindow(form->hwnd);
    PumpMessages();

    KeyDown(VK_RIGHT, false);
    for (int i = 0; i < 4; ++i) {
        KeyDown(VK_RIGHT, true);
        AdvanceAndTick(20);
    }
    const int runX = form->player->x;
    const int groundY = form->player->y;
    // Proves that the player has run right of the middle of the area; without it, the later
    // comparisons with runX could pass for a player that never moved.
    ASSERT_GT(runX, (form->sheetPlayer.areaWidth - form->sheetPlayer.frameWidth) / 2);

    // The keyboard repeats the last key pressed only.
    KeyDown(VK_UP, false);
    // No WM_KEYUP is sent for Right, so a cleared entry can only come from the handling of Up.
    EXPECT_EQ(form->keys[VK_RIGHT] != 0, running);
    for (int i = 0; i < 8; ++i) {
        KeyDown(VK_UP, true);
        AdvanceAndTick(20);
    }
    // y grows downwards, so a jump makes it smaller.
    EXPECT_LT(form->player->y, groundY) << "no jump";
    if (running) {
        EXPECT_GT(form->player->x, runX) << "the run stopped at the jump";
    } else {
        EXPECT_EQ(form->player->x, runX) << "the run went on into the jump";
    }
}

TEST_P(RunningJumpTest, TheChoiceIsKeptForTheNextStart) {
    if (GetParam()) {
        Choose(form->itemRunningJump);
    } else {
        // Ticked and then unticked, so a stored tick that is not taken back would show at the next
        // start.
        Choose(form->itemRunningJump);
        Choose(form->itemRunningJump);
    }
    // Made while the first window is still open, so the choice must be stored when it is made and
    // not at closing.
    auto* next = new VelmoTest::FormUnderTest(GetModuleHandleW(nullptr), "Velmoland test 2");
    EXPECT_EQ(next->runningJump, GetParam());
    EXPECT_EQ(next->singleKey, !GetParam());
    EXPECT_EQ(GetMenuState(next->itemRunningJump->ParentMenuHandle(), next->itemRunningJump->id,
                           MF_BYCOMMAND) == MF_CHECKED,
              GetParam());
    delete next;
    PumpMessages();
}

INSTANTIATE_TEST_SUITE_P(Ticked, RunningJumpTest, ::testing::Bool());

}  // namespace
}  // namespace VelmoTest
