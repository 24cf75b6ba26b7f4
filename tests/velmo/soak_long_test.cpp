// Long play with seeded random input: half an hour of game time over five
// tests, every layout played, and the process's GDI objects, windows, menus
// and heap back at the same level at the start of every new game.
#include <windows.h>

#include <cstdint>
#include <set>
#include <vector>

#include "tests/support/process_census.h"
#include "tests/velmo/velmo_fixture.h"
#include "velmo/layouts.h"

namespace {

using VelmoTest::SeededDice;

struct ProcessLevels {
    // Not counting the bitmaps of the picture cache, which fills as new
    // pictures are first shown and keeps them for the whole run.
    int gdiObjects = 0;
    int windows = 0;
    int menus = 0;
    long long heapBytes = 0;
};

ProcessLevels MeasureProcess(const VelmoTest::FormUnderTest& game) {
    ProcessLevels levels;
    levels.gdiObjects = VelmoTest::GdiObjectsBesideCachedPictures(game);
    const VelmoTest::ProcessCensus census = VelmoTest::TakeProcessCensus();
    levels.windows = census.windows;
    levels.menus = census.menus;
    levels.heapBytes = census.heapBytes;
    return levels;
}

const int tickMilliseconds = 20;
const char* const names[] = {"ANNA", "BEA", "carlo", "Dario", "EVA", "FRANCESCAMARIA", "g1", "ZOE"};

class SoakTest : public VelmoTest::VelmoFixture {
protected:
    void TearDown() override {
        for (Kestrix::GUIElement* element : Kestrix::deferredDeletes) {
            delete element;
        }
        Kestrix::deferredDeletes.clear();
        VelmoFixture::TearDown();
    }

    int ticks = 0;
    int gamesFinished = 0;
    std::set<int> layoutsPlayed;
    // Taken right after every new game has built level 1: the same scene
    // each time, with the previous game's level freed.
    std::vector<ProcessLevels> atNewGame;

    void Tick() {
        // Held like a real key, it repeats before every tick. The game
        // forgets its keys when another window takes the activation, and
        // under load the other tests' windows do so during our pumps at
        // moments of their own: without the repeat the course of play would
        // follow them rather than the seed alone.
        if (heldKey != 0) {
            SendMessageW(form->hwnd, WM_KEYDOWN, heldKey, 0x40000001);
        }
        AdvanceAndTick(tickMilliseconds);
        ++ticks;
        if (form->state == Velmo::Playing) {
            layoutsPlayed.insert(Velmo::LevelTableIndex(form->level));
        }
        // The real timer and repaints queue up meanwhile; the clock stands
        // still between our ticks, so their ticks measure nothing.
        if (ticks % 64 == 0) {
            VelmoTest::PumpMessages();
        }
    }

    void Ticks(int count) {
        for (int i = 0; i < count && form->state != Velmo::NameEntry; ++i) {
            Tick();
        }
    }

    // The game keeps one key at a time, the last one pressed, and so does
    // the repeat of a real keyboard.
    int heldKey = 0;

    void KeyDown(int key) {
        heldKey = key;
        SendMessageW(form->hwnd, WM_KEYDOWN, key, 1);
    }

    void KeyUp(int key) {
        if (heldKey == key) {
            heldKey = 0;
        }
        SendMessageW(form->hwnd, WM_KEYUP, key, 0xC0000001);
    }
    void Type(int ch) { SendMessageW(form->hwnd, WM_CHAR, ch, 1); }

    void Hold(int key, int count) {
        KeyDown(key);
        Ticks(count);
        KeyUp(key);
    }

    // One random piece of play: a walk, a jump, a pause, a skipped level.
    void PlaySomething(SeededDice& dice) {
        const int roll = dice.Below(100);
        if (roll < 32) {
            Hold(VK_RIGHT, dice.Between(2, 40));
        } else if (roll < 55) {
            Hold(VK_LEFT, dice.Between(2, 40));
        } else if (roll < 72) {
            KeyDown(VK_UP);
            Ticks(dice.Between(1, 6));
            const int count = dice.Between(4, 30);
            Hold(dice.Below(2) ? VK_RIGHT : VK_LEFT, count);
        } else if (roll < 76) {
            Hold(VK_UP, 2);
            Ticks(dice.Between(2, 10));
            Hold(VK_DOWN, 2);
        } else if (roll < 79) {
            Type(dice.Below(2) ? 'p' : 'P');
            Ticks(dice.Between(5, 60));
            Type('P');
        } else if (roll < 92) {
            Type(dice.Below(2) ? 'n' : 'N');
        } else if (roll < 94) {
            // Characters that mean nothing in play.
            Type(dice.Between(32, 126));
        } else {
            Ticks(dice.Between(5, 50));
        }
    }

    // Types a name into the box with Enter, or closes the dialog with its box.
    void AnswerDialog(SeededDice& dice) {
        ASSERT_NE(form->nameDialog, nullptr);
        ASSERT_TRUE(IsWindow(form->nameDialog->hwnd));
        if (dice.Below(5) == 0) {
            SendMessageW(form->nameDialog->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        } else {
            HWND box = form->nameDialog->nameBox->hwnd;
            for (const char* ch = names[dice.Below(8)]; *ch; ++ch) {
                PostMessageW(box, WM_CHAR, static_cast<unsigned char>(*ch), 1);
            }
            PostMessageW(box, WM_CHAR, '\r', 1);
        }
        VelmoTest::PumpMessages();
        ASSERT_EQ(form->state, Velmo::Finished);
        EXPECT_FALSE(IsWindow(form->nameDialog->hwnd));
        EXPECT_TRUE(IsWindowEnabled(form->hwnd));
        ++gamesFinished;
    }

    void NewGame(SeededDice& dice) {
        Type(dice.Below(2) ? 'g' : 'G');
        ASSERT_EQ(form->state, Velmo::Playing);
        atNewGame.push_back(MeasureProcess(*form));
    }

    // Plays for the given number of ticks of game time, one game after another.
    void Soak(std::uint32_t seed, int tickBudget) {
        SeededDice dice(seed);
        TickNow();
        Ticks(dice.Between(30, 200));
        NewGame(dice);
        while (ticks < tickBudget && !HasFatalFailure()) {
            switch (form->state) {
            case Velmo::Playing:
                PlaySomething(dice);
                break;
            case Velmo::NameEntry:
                AnswerDialog(dice);
                if (HasFatalFailure()) {
                    return;
                }
                Ticks(dice.Between(1, 100));
                Type(dice.Between(32, 126));
                ASSERT_EQ(form->state, Velmo::StartScreen);
                Ticks(dice.Between(30, 400));
                NewGame(dice);
                break;
            case Velmo::Paused:
                // A stray p of the random characters paused the game.
                Ticks(dice.Between(1, 60));
                Type('P');
                break;
            default:
                Tick();
                break;
            }
        }
    }

    // Ends the game in progress at once, closes its dialog and starts anew.
    void ShortGame() {
        if (form->state != Velmo::NameEntry && form->state != Velmo::Finished) {
            form->state = Velmo::Playing;
            form->lives = 1;
            form->LoseLife();
        }
        if (form->state == Velmo::NameEntry) {
            SendMessageW(form->nameDialog->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
            VelmoTest::PumpMessages();
        }
        form->OnChar('x');
        form->OnChar('G');
    }

    // What one closed dialog left behind costs the heap and GDI: the dialog
    // object with its controls, which the game defers until the message loop
    // ends, and the window class it registered, which goes only with the
    // object (Wine keeps a small copy of the class icon with it, three
    // bitmaps).
    ProcessLevels CostOfOneClosedDialog() {
        ShortGame();
        const ProcessLevels before = MeasureProcess(*form);
        ShortGame();
        const ProcessLevels after = MeasureProcess(*form);
        ProcessLevels cost;
        cost.gdiObjects = after.gdiObjects - before.gdiObjects;
        cost.windows = after.windows - before.windows;
        cost.menus = after.menus - before.menus;
        cost.heapBytes = after.heapBytes - before.heapBytes;
        return cost;
    }

    void ExpectSteadyLevels() {
        ASSERT_GE(atNewGame.size(), 4u) << "too few games to judge";
        const ProcessLevels perGame = CostOfOneClosedDialog();
        EXPECT_EQ(perGame.windows, 0);
        EXPECT_EQ(perGame.menus, 0);
        EXPECT_LE(perGame.gdiObjects, 3);
        // Names and leaderboard lines differ in length from game to game, the
        // picture cache's entries come as pictures are first shown, and the
        // element registry and the deferred list grow by a few pointers a game.
        const long long heapSlack = 4096;
        const long long bookkeepingPerGame = 128;
        // The first game warms up caches of the system and of the game.
        const ProcessLevels& settled = atNewGame[1];
        for (size_t game = 2; game < atNewGame.size(); ++game) {
            const ProcessLevels& now = atNewGame[game];
            const long long games = static_cast<long long>(game - 1);
            EXPECT_EQ(now.windows, settled.windows) << "game " << game;
            EXPECT_EQ(now.menus, settled.menus) << "game " << game;
            EXPECT_EQ(now.gdiObjects - settled.gdiObjects, games * perGame.gdiObjects)
                << "game " << game;
            EXPECT_LE(now.heapBytes - settled.heapBytes,
                      games * (perGame.heapBytes + bookkeepingPerGame) + heapSlack)
                << "game " << game << ", one closed dialog costs " << perGame.heapBytes << " bytes";
        }
    }
};

class SoakWithSeed : public SoakTest, public ::testing::WithParamInterface<std::uint32_t> {};

// 18 000 ticks of 20 ms are six minutes of game time; the five seeds
// together play half an hour, each some fifteen seconds alone and well
// within a long test's time on a busy machine.
const int sixMinutes = 18000;

TEST_P(SoakWithSeed, SixMinutesOfRandomPlayLeaveNothingBehind) {
    Soak(GetParam(), sixMinutes);
    EXPECT_EQ(layoutsPlayed, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(VelmoTest::errorBoxes.empty());
    ExpectSteadyLevels();
}

INSTANTIATE_TEST_SUITE_P(HalfAnHour, SoakWithSeed,
                         ::testing::Values(0x5EED0001u, 0xC0FFEE07u, 0x0BADF00Du, 0x1DEA5u,
                                           0xFACADEu));

}  // namespace
