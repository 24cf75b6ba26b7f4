#include <cstdlib>

#include "tests/support/bitmap_file.h"
#include "tests/velmo/world_fixture.h"

namespace VelmoTest {
namespace {

// The colours of a rectangle of a context, row by row.
std::vector<COLORREF> AreaPixels(HDC source, int left, int top, int width, int height) {
    std::vector<COLORREF> pixels;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            pixels.push_back(GetPixel(source, x, y));
        }
    }
    return pixels;
}

class PlayerTest : public WorldFixture {
protected:
    // A game of the given level whose player has landed from its entry fall,
    // with the enemies stopped.
    void PlayLanded(int levelNumber) {
        PlayLevel(levelNumber);
        StopEnemies();
        ASSERT_TRUE(TickUntilStanding());
    }

    // The player's y after each jump step until it stands again.
    std::vector<int> JumpPath() {
        std::vector<int> path;
        for (int i = 0; i < 60 && form->Jump().Jumping(); ++i) {
            AdvanceAndTick(form->jumpPeriod);
            path.push_back(form->player->y);
        }
        return path;
    }

    void Jump() {
        Move(VK_UP);
        ASSERT_TRUE(form->Jump().Jumping());
    }
};

TEST_F(PlayerTest, EntersCentredFacingRightAndLandsSixPixelsIntoTheGround) {
    PlayLevel(1);
    EXPECT_EQ(form->player->x, 376);
    EXPECT_EQ(form->player->y, 466);
    EXPECT_EQ(form->player->frame, 4);
    EXPECT_TRUE(form->Jump().Jumping());

    StopEnemies();
    std::vector<int> path = JumpPath();
    // One step turns the entry into a fall; the feet then meet the ground
    // row at 576 and sink to 582.
    EXPECT_EQ(path, (std::vector<int>{466, 474, 482, 490, 498, 506, 518}));
    EXPECT_EQ(form->player->y + form->player->height, 582);
    EXPECT_EQ(CountOf(form->movements, form->player), 0);
    EXPECT_LT(form->Jump().Step(), 0);
}

TEST_F(PlayerTest, AJumpRisesFourteenStepsThenFallsBackToTheGround) {
    PlayLanded(1);
    Jump();
    std::vector<int> path = JumpPath();
    ASSERT_GE(path.size(), 15u);
    for (int step = 0; step < 14; ++step) {
        EXPECT_EQ(path[step], 518 - 8 * (step + 1)) << step;
    }
    EXPECT_EQ(path[14], 406);  // the turn at the top moves nothing
    EXPECT_EQ(path.back(), 518);
    EXPECT_EQ(path.size(), 29u);
    EXPECT_FALSE(form->Jump().Jumping());
}

TEST_F(PlayerTest, UpDuringAJumpStartsNoSecondJump) {
    PlayLanded(1);
    Jump();
    AdvanceAndTick(form->jumpPeriod);
    Move(VK_UP);
    EXPECT_EQ(CountOf(form->movements, form->player), 1);
}

TEST_F(PlayerTest, DownEndsTheRiseAtTheNextStep) {
    PlayLanded(1);
    Jump();
    AdvanceAndTick(form->jumpPeriod);
    AdvanceAndTick(form->jumpPeriod);
    ASSERT_EQ(form->player->y, 502);
    Move(VK_DOWN);
    std::vector<int> path = JumpPath();
    ASSERT_GE(path.size(), 2u);
    EXPECT_EQ(path[0], 502);
    EXPECT_EQ(path[1], 510);
    EXPECT_EQ(path.back(), 518);
}

TEST_F(PlayerTest, APlatformOverheadTurnsTheJump) {
    // Level 1 has platforms over columns 4 and 5 (x 256 to 383, bottom 484).
    PlayLanded(1);
    form->player->x = 280;
    Jump();
    std::vector<int> path = JumpPath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(*std::min_element(path.begin(), path.end()), 478);
    EXPECT_EQ(path.back(), 518);
}

TEST_F(PlayerTest, TheTopOfTheAreaTurnsTheJump) {
    PlayLanded(1);
    form->player->y = 12;
    Jump();
    std::vector<int> path = JumpPath();
    ASSERT_GE(path.size(), 4u);
    // One step up to 4; the next would leave the area, so the rise ends
    // there, the step after turns it without moving, then the fall begins.
    EXPECT_EQ(path[0], 4);
    EXPECT_EQ(path[1], 4);
    EXPECT_EQ(path[2], 4);
    EXPECT_EQ(path[3], 12);
    // The fall from the top is longer than one path: it lands after it.
    EXPECT_TRUE(TickUntilStanding());
    EXPECT_EQ(form->player->y, 518);
}

TEST_F(PlayerTest, WalkingIntoAGapStartsAFallInTheSameUpdate) {
    // Level 2 has a gap in columns 4 and 5 (x 256 to 383).
    PlayLanded(2);
    for (int move = 0; move < 3; ++move) {
        Move(VK_LEFT);
        EXPECT_FALSE(form->Jump().Jumping()) << move;
    }
    Move(VK_LEFT);
    EXPECT_EQ(form->player->x, 344);
    EXPECT_TRUE(form->Jump().Jumping());
    EXPECT_EQ(CountOf(form->movements, form->player), 1);
}

TEST_F(PlayerTest, FallingOutOfTheBottomCostsALife) {
    PlayLanded(2);
    form->player->x = 296;  // over the middle of the gap
    form->StartFall(form->player);
    JumpPath();
    EXPECT_EQ(form->lives, 2);
    EXPECT_NE(form->state, Velmo::Playing);
}

TEST_F(PlayerTest, TheFirstLeftMoveOfANewGameDoesNotTurn) {
    StartGame();
    Move(VK_LEFT);
    EXPECT_EQ(form->player->frame, 4);
    EXPECT_EQ(CountOf(form->animations, form->player), 0);

    Move(VK_RIGHT);
    EXPECT_EQ(form->player->frame, 4);
    Kestrix::SpriteAnim* walk = BehaviourOf(form->animations, form->player);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->firstFrame, 3);
    EXPECT_EQ(walk->lastFrame, 5);

    // An update without a horizontal move stands the player: the walk ends.
    form->MovePlayer(Velmo::PlayerInput{});
    EXPECT_EQ(CountOf(form->animations, form->player), 0);
    EXPECT_EQ(form->sheetPlayer.firstFrame, -1);
}

TEST_F(PlayerTest, WalkingRightFromTheMiddleGrowsTheWalkOffsetWithoutScrolling) {
    PlayLanded(1);
    Move(VK_RIGHT);
    Move(VK_RIGHT);
    EXPECT_EQ(form->player->x, 392);
    EXPECT_EQ(form->walkOffset, 0);
    for (int move = 1; move <= 48; ++move) {
        Move(VK_RIGHT);
        EXPECT_EQ(form->walkOffset, 8 * move);
        EXPECT_EQ(form->player->x, std::min(392 + 8 * move, 752));
        EXPECT_EQ(form->scrollX, 0);
    }
}

TEST_F(PlayerTest, TheCharacterStaysWithinTheArea) {
    PlayLanded(1);
    form->player->x = 4;
    Move(VK_LEFT);
    EXPECT_EQ(form->player->x, 4);
    form->player->x = 0;
    Move(VK_LEFT);
    EXPECT_EQ(form->player->x, 0);

    // Left moves while walkOffset is positive give it back even when refused.
    form->walkOffset = 16;
    Move(VK_LEFT);
    EXPECT_EQ(form->player->x, 0);
    EXPECT_EQ(form->walkOffset, 8);
}

// Held, an arrow key walks the character 8 pixels on every other 20 ms tick:
// 200 pixels a second, as fast as the game has always walked.
TEST_F(PlayerTest, AHeldArrowWalksEightPixelsOnEveryOtherTick) {
    PlayLanded(1);
    std::vector<int> steps;
    for (int tick = 0; tick < 6; ++tick) {
        const int before = form->player->x;
        Press(VK_RIGHT);
        AdvanceAndTick(20);
        steps.push_back(form->player->x - before);
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 8, 0, 8, 0, 8}));
}

// At the right edge the character stays put while its walking frames
// change: each frame must replace the one before, not pile up on it.
// VELMOLAND_SMEAR_SHOT names a bitmap file to keep the area around it in.
TEST_F(PlayerTest, WalkingIntoTheRightEdgeShowsOneCleanFrame) {
    PlayLanded(1);
    Kestrix::Sprite* player = form->player;
    const int edge = form->sheetPlayer.areaWidth - form->sheetPlayer.frameWidth;
    player->x = edge - 16;
    Press(VK_RIGHT);
    for (int tick = 0; tick < 60; ++tick) {
        AdvanceAndTick(20);
    }
    Release(VK_RIGHT);
    ASSERT_EQ(player->x, edge);
    HDC buffer = form->bufferDrawing->dc;
    if (const char* shot = std::getenv("VELMOLAND_SMEAR_SHOT")) {
        // For a person to look at the picture the test judged.
        const int left = edge - 152;
        const int top = player->y - 56;
        WriteBitmapFile(shot, 200, 120,
                        [&](int x, int y) { return GetPixel(buffer, left + x, top + y); });
    }

    // The scenery under the character with its current frame on top.
    Kestrix::Drawing clean(nullptr);
    clean.dc = CreateCompatibleDC(buffer);
    SelectObject(clean.dc, CreateCompatibleBitmap(buffer, player->width, player->height));
    clean.ownsDC = true;
    clean.DrawBitmapPart(0, 0, player->width, player->height, form->sceneSnapshot, player->x,
                         player->y);
    clean.DrawBitmapPartTransparent(0, 0, player->width, player->height, player->picture,
                                    player->height * (player->frame - 1));
    EXPECT_EQ(AreaPixels(buffer, player->x, player->y, player->width, player->height),
              AreaPixels(clean.dc, 0, 0, player->width, player->height));
}

TEST(JoystickTest, AxisScalesAroundTheCentreAndAnEmptyRangeReadsCentred) {
    struct {
        unsigned int position;
        unsigned int low;
        unsigned int high;
        int expected;
    } cases[] = {
        {32767, 0, 65535, 0}, {0, 0, 65535, -100},   {65535, 0, 65535, 100},
        {33423, 0, 65535, 2}, {32111, 0, 65535, -2}, {500, 500, 500, 0},
        {70000, 500, 500, 0}, {150, 100, 200, 0},    {151, 100, 200, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Velmo::JoystickAxisValue(c.position, c.low, c.high), c.expected)
            << c.position << " in " << c.low << ".." << c.high;
    }
}

}  // namespace
}  // namespace VelmoTest
