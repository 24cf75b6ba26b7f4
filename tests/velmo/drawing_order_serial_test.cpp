// Whatever moves, overlaps, is taken or is hidden, the buffer and the window
// show the scene as it would be drawn afresh: nothing of a sprite is left
// behind where it was, and nothing that is still there is cut away.
#include <memory>

#include "tests/velmo/drawing_order_play.h"
#include "tests/velmo/scene_drawing.h"
#include "tests/velmo/world_fixture.h"

namespace VelmoTest {
namespace {

class DrawingOrderTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        RECT client = {};
        GetClientRect(form->hwnd, &client);
        fresh = std::make_unique<ScenePixels>(client.right, client.bottom);
        shown = std::make_unique<ScenePixels>(client.right, client.bottom);
    }
    void TearDown() override {
        fresh.reset();
        shown.reset();
        WorldFixture::TearDown();
    }

    // Buffer and window against the scene drawn afresh, after the named step.
    void ExpectClean(const char* step) {
        const SceneDifference buffer = BufferAgainstScene(*form, *fresh, *shown);
        EXPECT_EQ(buffer.pixels, 0) << "buffer after " << step << ": " << buffer.Describe();
        const SceneDifference screen = ScreenAgainstScene(*form, *fresh, *shown);
        EXPECT_EQ(screen.pixels, 0) << "window after " << step << ": " << screen.Describe();
    }

    // A level standing still: no behaviour runs unless the test steps it.
    void StillLevel(int levelNumber) {
        SetForegroundWindow(form->hwnd);
        PumpMessages();
        PlayLevel(levelNumber);
        StopEnemies();
        EndJump();
        ExpectClean("the level start");
    }

    void MoveTo(Kestrix::Sprite* sprite, int x, int y) {
        sprite->x = x;
        sprite->y = y;
        form->DrawSprite(sprite);
    }

    // Takes a coin as the character's pickup does.
    void Take(Kestrix::Sprite* coin) {
        form->takenCoins.push_back(static_cast<Velmo::SpriteMonete*>(coin)->index);
        form->EraseSprite(coin);
    }

    std::unique_ptr<ScenePixels> fresh;
    std::unique_ptr<ScenePixels> shown;
};

// The playtest's mark: a bee over a coin that is taken, then flies on.
TEST_F(DrawingOrderTest, ACoinTakenUnderABeeLeavesNothingWhenTheBeeFliesOn) {
    StillLevel(1);
    Kestrix::Sprite* coin = form->visibleCoins[0];
    Kestrix::Sprite* bee = form->bees[0];
    const Kestrix::FrameScope frame(*form);
    MoveTo(bee, coin->x - 12, coin->y - 8);
    ExpectClean("the bee came over the coin");
    Take(coin);
    ExpectClean("the coin was taken under the bee");
    MoveTo(bee, bee->x + 9, bee->y);
    ExpectClean("the bee flew on a step");
    MoveTo(bee, bee->x + 90, bee->y);
    ExpectClean("the bee flew away");
}

// The playtest's cut: the character and a bee cross; neither erases the other.
TEST_F(DrawingOrderTest, TheCharacterAndABeeCrossingLeaveEachOtherWhole) {
    StillLevel(1);
    Kestrix::Sprite* bee = form->bees[0];
    Kestrix::Sprite* player = form->player;
    const Kestrix::FrameScope frame(*form);
    MoveTo(bee, 300, 480);
    MoveTo(player, 290, 470);
    ExpectClean("the character came over the bee");
    MoveTo(bee, 309, 480);
    ExpectClean("the bee moved under the character");
    MoveTo(player, 250, 470);
    ExpectClean("the character walked off the bee");
    MoveTo(player, 330, 480);
    MoveTo(player, 330, 420);
    ExpectClean("the character jumped over the bee");
}

// A fire changing its frame under a bee, and a bee turning over a fire.
TEST_F(DrawingOrderTest, AFireFlickeringUnderABeeAndABeeTurningOverItStayWhole) {
    StillLevel(6);
    ASSERT_FALSE(form->fires.empty());
    Kestrix::Sprite* fire = form->fires[0];
    Kestrix::Sprite* bee = form->bees[0];
    const Kestrix::FrameScope frame(*form);
    MoveTo(bee, fire->x + 10, fire->y - 10);
    fire->SetFrame(fire->frame % 12);
    form->DrawSprite(fire);
    ExpectClean("the fire's next frame under the bee");
    bee->TurnRight(form->sheetBee);
    ExpectClean("the bee turned over the fire");
    MoveTo(bee, bee->x + 60, bee->y);
    ExpectClean("the bee flew off the fire");
}

// A coin parked out of view and a bee waiting beyond the edge leave nothing.
TEST_F(DrawingOrderTest, SpritesLeavingTheViewLeaveNothing) {
    StillLevel(1);
    Kestrix::Sprite* coin = form->visibleCoins[1];
    Kestrix::Sprite* bee = form->bees[0];
    const Kestrix::FrameScope frame(*form);
    MoveTo(bee, coin->x + 4, coin->y + 4);
    MoveTo(coin, 824, coin->y);
    ExpectClean("the coin was parked under the bee");
    form->EraseSprite(bee);
    ExpectClean("the bee was erased");
}

// Real play, many courses: at every tick the buffer, and every few ticks the
// window, is the scene drawn afresh.
TEST_F(DrawingOrderTest, RandomPlayAlwaysShowsTheSceneDrawnAfresh) {
    SetForegroundWindow(form->hwnd);
    PumpMessages();
    StartGame();
    TickNow();
    for (unsigned seed = 1; seed <= 16; ++seed) {
        const PlayCourse course =
            PlayRandomCourse(*form, seed, 1 + static_cast<int>(seed % 8), 220, *fresh, *shown, 10);
        EXPECT_EQ(course.difference.pixels, 0)
            << "seed " << seed << ", level " << course.level << ", tick " << course.tick << ", "
            << (course.onScreen ? "window" : "buffer") << ": " << course.difference.Describe();
        EXPECT_GT(course.comparedTicks, 0) << "seed " << seed;
    }
}

}  // namespace
}  // namespace VelmoTest
