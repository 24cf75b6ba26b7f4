// While a menu of the game window is open, or the window is being moved,
// the game holds still: the system's own modal loop is really entered, its
// timer ticks the game as the window's timer would, and a timer of the
// test's ends the loop, so nothing waits for a person.
#include <ostream>
#include <string>

#include "tests/velmo/world_fixture.h"

namespace VelmoTest {
namespace {

struct HoldWay {
    const char* name;
    // Enters the system's loop and returns when it has ended.
    void (*enter)(VelmoTest::FormUnderTest& game);
    // Asks the loop to end.
    void (*leave)(VelmoTest::FormUnderTest& game);
};

void PopUpFileMenu(VelmoTest::FormUnderTest& game) {
    TrackPopupMenu(game.menuFile->menuHandle, TPM_LEFTALIGN | TPM_TOPALIGN, 100, 100, 0, game.hwnd,
                   nullptr);
}

void AltOpensTheMenuBar(VelmoTest::FormUnderTest& game) {
    SendMessageW(game.hwnd, WM_SYSCOMMAND, SC_KEYMENU, 'o');
}

void AltSpaceOpensTheSystemMenu(VelmoTest::FormUnderTest& game) {
    SendMessageW(game.hwnd, WM_SYSCOMMAND, SC_KEYMENU, ' ');
}

void MoveFromTheKeyboard(VelmoTest::FormUnderTest& game) {
    SendMessageW(game.hwnd, WM_SYSCOMMAND, SC_MOVE, 0);
}

void CloseMenu(VelmoTest::FormUnderTest&) {
    EndMenu();
}

void EndMove(VelmoTest::FormUnderTest& game) {
    PostMessageW(game.hwnd, WM_KEYDOWN, VK_RETURN, 0);
}

void PrintTo(const HoldWay& way, std::ostream* out) {
    *out << way.name;
}

const HoldWay holdWays[] = {
    {"PopupMenu", PopUpFileMenu, CloseMenu},
    {"MenuBar", AltOpensTheMenuBar, CloseMenu},
    {"SystemMenu", AltSpaceOpensTheSystemMenu, CloseMenu},
    {"Move", MoveFromTheKeyboard, EndMove},
};

// What the test's timer sees while the loop runs.
struct InsideLoop {
    VelmoTest::FormUnderTest* game = nullptr;
    const HoldWay* way = nullptr;
    int ticks = 0;
    int heldTicks = 0;
    int movedTicks = 0;
    int beeX = 0;
};

InsideLoop inside;

// Every 20 ms: the game's tick with 60 ms more on the clock, as many as the
// bees need to move; after ten, the loop is asked to end, again and again
// until it does.
void CALLBACK TickInsideLoop(HWND, UINT, UINT_PTR, DWORD) {
    VelmoTest::FormUnderTest& game = *inside.game;
    AdvanceClock(60);
    game.Tick();
    inside.ticks += 1;
    inside.heldTicks += game.Held() ? 1 : 0;
    inside.movedTicks += game.bees[0]->x != inside.beeX ? 1 : 0;
    if (inside.ticks >= 10) {
        inside.way->leave(game);
    }
}

class MenuHoldTest : public WorldFixture, public ::testing::WithParamInterface<HoldWay> {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        SetForegroundWindow(form->hwnd);
        PumpMessages();
        PlayLevel(1);
        LiftPlayerOutOfReach();
        AdvanceAndTick(60);
    }

    // Runs the way's loop with the test's timer ticking the game in it.
    void RunLoop() {
        inside = InsideLoop{};
        inside.game = form;
        inside.way = &GetParam();
        inside.beeX = form->bees[0]->x;
        const UINT_PTR timer = SetTimer(nullptr, 0, 20, TickInsideLoop);
        ASSERT_NE(timer, 0u);
        GetParam().enter(*form);
        KillTimer(nullptr, timer);
        PumpMessages();
    }
};

TEST_P(MenuHoldTest, NothingMovesWhileTheLoopRunsAndPlayGoesOnAfter) {
    Press(VK_RIGHT);
    const int playerX = form->player->x;
    RunLoop();
    EXPECT_GE(inside.ticks, 10) << "the loop ended before the timer could end it";
    EXPECT_EQ(inside.heldTicks, inside.ticks) << "ticks that ran unheld in the loop";
    EXPECT_EQ(inside.movedTicks, 0) << "the bee moved while the loop ran";
    EXPECT_FALSE(form->Held());
    EXPECT_EQ(form->state, Velmo::Playing);
    EXPECT_EQ(form->lives, 3);
    EXPECT_EQ(form->keys[VK_RIGHT], 0) << "a key held into the menu walks on after it";

    AdvanceAndTick(60);
    EXPECT_NE(form->bees[0]->x, inside.beeX) << "play did not go on by itself";
    EXPECT_EQ(form->player->x, playerX);
}

TEST_P(MenuHoldTest, APauseOfThePlayersOwnLastsPastTheLoop) {
    SendMessageW(form->hwnd, WM_CHAR, 'P', 1);
    ASSERT_EQ(form->state, Velmo::Paused);
    RunLoop();
    EXPECT_GE(inside.ticks, 10);
    EXPECT_EQ(form->state, Velmo::Paused);
    AdvanceAndTick(60);
    EXPECT_EQ(form->bees[0]->x, inside.beeX);
}

INSTANTIATE_TEST_SUITE_P(Ways, MenuHoldTest, ::testing::ValuesIn(holdWays),
                         [](const ::testing::TestParamInfo<HoldWay>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace VelmoTest
