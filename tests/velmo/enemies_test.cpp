/*
 * Plays levels on a clock moved by hand and checks how bees and saucers patrol: where they wait
 * before their first step, how far a step takes them, how they turn at their limits and which
 * frames they show. Sprites are read straight from the form's lists after the ticks. The patrol
 * tests first lift the player out of reach, because a contact costs a life and ends play; the last
 * test brings that contact about.
 */
#include <climits>

#include "tests/velmo/world_fixture.h"

namespace VelmoTest {
namespace {

// The cast is unchecked. Saucers go through it too, since they are read by the same position and
// speed.
Velmo::SpriteApe* Bee(Kestrix::Sprite* sprite) {
    return static_cast<Velmo::SpriteApe*>(sprite);
}

// Starts inside out, so the first position noted replaces both ends.
struct Patrol {
    int lowest = INT_MAX;
    int highest = INT_MIN;
};

class EnemiesTest : public WorldFixture {
protected:
    // One enemy step takes 60 ms: the contact test below sees nothing at 59 ms and the hit at 60.
    void PatrolStep() { AdvanceAndTick(60); }

    // Patrol steps, noting the range each bee covered and that its frames
    // follow its direction.
    std::vector<Patrol> Patrols(int steps) {
        std::vector<Patrol> patrols(form->bees.size());
        for (int step = 0; step < steps; ++step) {
            PatrolStep();
            for (size_t i = 0; i < form->bees.size(); ++i) {
                Velmo::SpriteApe* bee = Bee(form->bees[i]);
                patrols[i].lowest = std::min(patrols[i].lowest, bee->position);
                patrols[i].highest = std::max(patrols[i].highest, bee->position);
                // Frames count from 1 and the animation's indices from 0, so indices 0 and 1 show
                // as frames 1 and 2 when flying right; leftward flight uses 3 and 4.
                int firstShown = bee->speed < 0 ? 3 : 1;
                EXPECT_TRUE(bee->frame == firstShown || bee->frame == firstShown + 1)
                    << "bee " << i << " step " << step << " speed " << bee->speed << " frame "
                    << bee->frame;
                // A turn must not leave the old animation running beside the new one, or the count
                // would be 2.
                EXPECT_EQ(CountOf(form->animations, bee), 1) << "bee " << i << " step " << step;
            }
        }
        return patrols;
    }
};

TEST_F(EnemiesTest, LevelOneBeesEnterAndPatrolTheirStretches) {
    PlayLevel(1);
    LiftPlayerOutOfReach();
    ASSERT_EQ(form->bees.size(), 3u);
    // Drawn at the right limit until the first step, facing left.
    for (Kestrix::Sprite* bee : form->bees) {
        EXPECT_EQ(bee->frame, 3);
    }
    EXPECT_EQ(form->bees[0]->x, 690);
    EXPECT_EQ(form->bees[0]->y, 520);
    EXPECT_EQ(form->bees[1]->y, 420);
    EXPECT_EQ(form->bees[2]->x, 240);

    PatrolStep();
    EXPECT_EQ(Bee(form->bees[0])->position, 687);
    EXPECT_EQ(form->bees[0]->x, 687);
    EXPECT_EQ(Bee(form->bees[1])->position, 7);
    EXPECT_EQ(Bee(form->bees[2])->position, 47);

    PatrolStep();
    PatrolStep();
    // The bee goes 7, 4, 1; another 3 would take it to -2, so it is held at 0 and turned.
    EXPECT_EQ(Bee(form->bees[1])->position, 1);
    EXPECT_LT(Bee(form->bees[1])->speed, 0);
    PatrolStep();
    Velmo::SpriteApe* second = Bee(form->bees[1]);
    EXPECT_EQ(second->position, 0);
    EXPECT_EQ(second->speed, 2);
    EXPECT_EQ(second->frame, 1);
    Kestrix::SpriteAnim* wings = BehaviourOf(form->animations, second);
    ASSERT_NE(wings, nullptr);
    EXPECT_EQ(wings->firstFrame, 0);
    EXPECT_EQ(wings->lastFrame, 1);

    // The first bee has already left 690, so finding 690 here means it turned at 290 and came all
    // the way back.
    std::vector<Patrol> patrols = Patrols(300);
    EXPECT_EQ(patrols[0].lowest, 290);
    EXPECT_EQ(patrols[0].highest, 690);
    EXPECT_EQ(patrols[2].lowest, 0);
    EXPECT_EQ(patrols[2].highest, 240);
}

TEST_F(EnemiesTest, ABeeWithoutLimitsPatrolsTheWholeView) {
    // Level 2's first bee: start 100, speed -8, both limits -1.
    PlayLevel(2);
    LiftPlayerOutOfReach();
    Velmo::SpriteApe* bee = Bee(form->bees.at(0));
    EXPECT_EQ(bee->x, 800);  // no right limit in view: waits past the edge

    PatrolStep();
    // The limits of -1 are replaced at the first step. A leftward step covers one pixel more than
    // the speed: 100 - 9 = 91.
    EXPECT_EQ(bee->rightLimit, 761);
    EXPECT_EQ(bee->leftLimit, 0);
    EXPECT_EQ(bee->position, 91);

    std::vector<Patrol> patrols = Patrols(200);
    EXPECT_EQ(patrols[0].lowest, 0);
    EXPECT_EQ(patrols[0].highest, 761);
}

TEST_F(EnemiesTest, SaucersTurnAtTheirLimitsWithoutChangingFrames) {
    PlayLevel(8);
    LiftPlayerOutOfReach();
    ASSERT_EQ(form->ufos.size(), 4u);
    Velmo::SpriteApe* second = Bee(form->ufos[1]);
    EXPECT_EQ(second->x, 800);
    EXPECT_EQ(second->y, 520);
    Kestrix::SpriteAnim* lights = BehaviourOf(form->animations, second);
    ASSERT_NE(lights, nullptr);

    PatrolStep();
    EXPECT_EQ(second->position, 500);
    EXPECT_EQ(second->speed, 8);
    EXPECT_EQ(second->x, 500);
    // The turn kept the saucer's one animation over all four frames.
    EXPECT_EQ(BehaviourOf(form->animations, second), lights);
    EXPECT_EQ(lights->firstFrame, 0);
    EXPECT_EQ(lights->lastFrame, 3);
}

TEST_F(EnemiesTest, ABeeTouchingThePlayerCostsALifeAtItsNextStep) {
    // Level 1's third bee flies at y 520 from 50 to the left.
    PlayLevel(1);
    EndJump();
    form->player->x = 40;
    form->player->y = 518;

    // Until its first step the bee is still drawn at its right limit, 240, far from the player at
    // 40.
    AdvanceAndTick(59);
    EXPECT_EQ(form->lives, 3);
    AdvanceAndTick(1);
    EXPECT_EQ(Bee(form->bees[2])->position, 47);
    EXPECT_EQ(form->lives, 2);
    EXPECT_NE(form->state, Velmo::Playing);
}

}  // namespace
}  // namespace VelmoTest
