/*
 * Follows a game from state to state: a new game, keys that act or are ignored, the picture shown
 * between levels, and the replay after a lost life. The tests set the form's state directly, drive
 * it with characters and 20 ms ticks, then read back the state, the counters and the background. A
 * level change passes through Waiting, where a picture stands until ticks have run the pause out
 * and the level starts.
 */
#include <algorithm>
#include <string>

#include "tests/velmo/velmo_fixture.h"
#include "velmo/layouts.h"

namespace {

using VelmoTest::PicturePixel;

class GameFlowTest : public VelmoTest::VelmoFixture {
protected:
    // The cached picture of a file, as the game's loader hands it out.
    HBITMAP Picture(const std::string& fileName) {
        // The tests compare bitmap handles, not pixels, which works because the cache gives the
        // same handle for the same file.
        return form->LoadVerifiedPicture("..\\images_games\\" + fileName);
    }

    // Ticks of 20 ms until the state leaves Waiting; the number of ticks.
    int TicksUntilPlaying(int limit) {
        // Any state other than Waiting ends the count, so callers check which one was reached.
        // Running out of ticks gives -1, which no real count can equal.
        for (int ticks = 1; ticks <= limit; ++ticks) {
            AdvanceAndTick(20);
            if (form->state != Velmo::Waiting) {
                return ticks;
            }
        }
        return -1;
    }
};

TEST(LevelTableIndexTest, EightLayoutsRepeat) {
    const struct {
        int level;
        // Indices run from 1 to 8, so multiples of eight give 8 and not 0: level 16 uses layout 8,
        // level 12 uses 12 - 8 = 4.
        int index;
    } cases[] = {{1, 1}, {7, 7}, {8, 8}, {9, 1}, {12, 4}, {16, 8}, {17, 1}, {0, 8}};
    for (const auto& c : cases) {
        EXPECT_EQ(Velmo::LevelTableIndex(c.level), c.index) << "level " << c.level;
    }
}

TEST_F(GameFlowTest, NewGameStartsLevelOneInPlay) {
    // Leftovers of an earlier game, which the new one has to reset.
    form->level = 5;
    form->score = 700;
    form->lives = 1;
    StartGame();
    EXPECT_EQ(form->state, Velmo::Playing);
    EXPECT_EQ(form->level, 1);
    EXPECT_EQ(form->score, 0);
    EXPECT_EQ(form->lives, 3);
    EXPECT_EQ(form->coinTotal, 18);
    EXPECT_EQ(form->scrollLimit, 1);
    EXPECT_NE(form->player, nullptr);
    EXPECT_FALSE(form->collectDirty);
    EXPECT_EQ(form->background, Picture("sfondopre1.bmp"));
    EXPECT_TRUE(VelmoTest::errorBoxes.empty());
}

TEST_F(GameFlowTest, CharactersActOnlyInTheirStates) {
    const struct {
        Velmo::GameState state;
        int ch;
        Velmo::GameState after;
    } cases[] = {
        {Velmo::Playing, 'p', Velmo::Paused},       {Velmo::Paused, 'P', Velmo::Playing},
        {Velmo::Playing, 'x', Velmo::Playing},      {Velmo::Paused, 'n', Velmo::Paused},
        {Velmo::Waiting, 'P', Velmo::Waiting},      {Velmo::Waiting, 'G', Velmo::Waiting},
        {Velmo::NameEntry, 'G', Velmo::NameEntry},  {Velmo::Idle, 'G', Velmo::Idle},
        {Velmo::Finished, 'x', Velmo::StartScreen},
    };
    // All cases share one form, so the state is set anew before each character. An ignored
    // character is still reported as handled.
    for (const auto& c : cases) {
        form->state = c.state;
        EXPECT_TRUE(form->OnChar(c.ch));
        EXPECT_EQ(form->state, c.after)
            << "state " << c.state << ", character " << static_cast<char>(c.ch);
    }
}

TEST_F(GameFlowTest, NextLevelShowsItsPictureAndStartsOneAndAHalfSecondsLater) {
    StartGame();
    TickNow();
    form->OnChar('n');
    EXPECT_EQ(form->state, Velmo::Waiting);
    EXPECT_EQ(form->level, 2);
    // Nothing may go on moving or animating over the picture.
    EXPECT_TRUE(form->animations.empty());
    EXPECT_TRUE(form->movements.empty());
    EXPECT_EQ(form->background, Picture("livello.bmp"));
    EXPECT_EQ(BufferPixel(400, 320), PicturePixel("livello.bmp", 400, 320));

    // The first tick arms the pause; 1500 ms later is not yet past it.
    EXPECT_EQ(TicksUntilPlaying(100), 1 + 75 + 1);
    EXPECT_EQ(form->state, Velmo::Playing);
    EXPECT_EQ(form->level, 2);
    EXPECT_EQ(form->background, Picture("sfondopre2.bmp"));
}

TEST_F(GameFlowTest, LevelNineUsesTheFirstLayoutAndKeepsItsNumber) {
    StartGame();
    form->level = 9;
    form->StartLevel();
    EXPECT_EQ(form->level, 9);
    EXPECT_EQ(form->background, Picture("sfondopre1.bmp"));
    EXPECT_TRUE(form->firePlaces.empty());
    // The last layout again, with its one fire at x 250.
    form->level = 16;
    form->StartLevel();
    EXPECT_EQ(form->background, Picture("sfondo5.bmp"));
    ASSERT_EQ(form->firePlaces.size(), 1u);
    EXPECT_EQ(form->firePlaces[0].first, 250);
}

TEST_F(GameFlowTest, LostLifeReplaysTheSameLevelWithEveryCoinBack) {
    StartGame();
    form->level = 3;
    form->StartLevel();
    TickNow();
    ASSERT_GE(form->visibleCoins.size(), 6u);
    // A half-played level: a taken coin leaves a null in its slot, so the other coins keep their
    // indices.
    form->coinsTaken = 2;
    form->takenCoins = {0, 5};
    form->visibleCoins[0] = nullptr;
    form->visibleCoins[5] = nullptr;
    form->LoseLife();
    EXPECT_EQ(form->state, Velmo::Waiting);
    EXPECT_EQ(form->lives, 2);
    EXPECT_EQ(form->background, Picture("replay.bmp"));
    EXPECT_EQ(BufferPixel(400, 320), PicturePixel("replay.bmp", 400, 320));

    // Also fails on the -1 of a wait that does not end.
    ASSERT_GT(TicksUntilPlaying(100), 0);
    EXPECT_EQ(form->level, 3);
    EXPECT_EQ(form->lives, 2);
    EXPECT_EQ(form->coinsTaken, 0);
    EXPECT_TRUE(form->takenCoins.empty());
    EXPECT_EQ(form->coins.size(), 18u);
    // No empty slot may be left over from the coins taken before.
    EXPECT_EQ(std::count(form->visibleCoins.begin(), form->visibleCoins.end(), nullptr), 0);
}

}  // namespace
