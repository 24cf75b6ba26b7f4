#include <string>

#include "tests/velmo/world_fixture.h"

namespace VelmoTest {
namespace {

class CoinsFiresTest : public WorldFixture {
protected:
    // The player stands still on the ground at x; every coin is moved well
    // away from it.
    void StandPlayerAt(int x) {
        EndJump();
        form->player->x = x;
        form->player->y = 518;
        for (Kestrix::Sprite* coin : form->visibleCoins) {
            coin->x = 0;
            coin->y = 0;
        }
    }

    // Puts a coin where the player will be after one step to the right.
    void CoinInPath(size_t visible) {
        Kestrix::Sprite* coin = form->visibleCoins[visible];
        coin->x = form->player->x + form->stepRight + 12;
        coin->y = form->player->y + 20;
    }
};

TEST_F(CoinsFiresTest, TheLastCoinScoresAndTheLevelEndsAtTheNextMove) {
    PlayLevel(1);
    ASSERT_EQ(form->visibleCoins.size(), 18u);
    StandPlayerAt(376);
    form->coinsTaken = 17;
    CoinInPath(5);

    Move(VK_RIGHT);
    EXPECT_EQ(form->score, 50);
    EXPECT_EQ(form->coinsTaken, 18);
    EXPECT_EQ(form->visibleCoins[5], nullptr);
    EXPECT_EQ(form->takenCoins, (std::vector<int>{5}));
    EXPECT_EQ(form->state, Velmo::Playing);

    Move(VK_RIGHT);
    EXPECT_EQ(form->state, Velmo::Waiting);
    EXPECT_EQ(form->level, 2);
}

// An arrow and the stick leaning the other way (here both directions in the
// step's input) walk both ways in one update; the level still ends once.
TEST_F(CoinsFiresTest, OneUpdateWalkingBothWaysEndsTheLevelOnce) {
    PlayLevel(1);
    StandPlayerAt(300);
    form->coinsTaken = form->coinTotal;
    form->MovePlayer(InputOf({VK_LEFT, VK_RIGHT}));
    EXPECT_EQ(form->state, Velmo::Waiting);
    EXPECT_EQ(form->level, 2);
}

TEST_F(CoinsFiresTest, TwoCoinsTakenInOneMoveAddAHundred) {
    PlayLevel(1);
    StandPlayerAt(376);
    CoinInPath(0);
    CoinInPath(1);

    Move(VK_RIGHT);
    EXPECT_EQ(form->score, 100);
    EXPECT_EQ(form->coinsTaken, 2);
    EXPECT_EQ(form->takenCoins, (std::vector<int>{0, 1}));
    EXPECT_EQ(form->state, Velmo::Playing);
}

TEST_F(CoinsFiresTest, FiresStandOnTheGroundAndALevelWithoutPlacesHasNone) {
    PlayLevel(6);
    ASSERT_EQ(form->fires.size(), 2u);
    EXPECT_EQ(form->fires[0]->x, 220);
    EXPECT_EQ(form->fires[1]->x, 250);
    for (Kestrix::Sprite* fire : form->fires) {
        EXPECT_EQ(fire->y, 546);
        EXPECT_TRUE(static_cast<Velmo::SpriteFire*>(fire)->shown);
        EXPECT_EQ(CountOf(form->animations, fire), 1);
    }

    form->level = 1;
    form->StartLevel();
    EXPECT_TRUE(form->fires.empty());
}

struct FireCase {
    int shownIndex;
    bool hurts;
};

class FireContactTest : public CoinsFiresTest, public ::testing::WithParamInterface<FireCase> {};

// Level 8 has one fire, at x 250; the player stands right over it.
TEST_P(FireContactTest, HurtsOnlyWhileFlaring) {
    PlayLevel(8);
    StandPlayerAt(240);
    Kestrix::Sprite* fire = form->fires.at(0);
    Kestrix::SpriteAnim* flicker = BehaviourOf(form->animations, fire);
    ASSERT_NE(flicker, nullptr);

    fire->frame = GetParam().shownIndex;  // the step shows the next index
    StepCopyOf(flicker);
    EXPECT_EQ(fire->frame, GetParam().shownIndex + 1);
    EXPECT_EQ(form->lives, GetParam().hurts ? 2 : 3);
}

INSTANTIATE_TEST_SUITE_P(Frames, FireContactTest,
                         ::testing::Values(FireCase{1, false}, FireCase{2, true}, FireCase{7, true},
                                           FireCase{8, false}),
                         [](const ::testing::TestParamInfo<FireCase>& info) {
                             return "ShowingIndex" + std::to_string(info.param.shownIndex);
                         });

}  // namespace
}  // namespace VelmoTest
