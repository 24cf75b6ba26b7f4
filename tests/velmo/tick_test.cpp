#include <vector>

#include "tests/velmo/velmo_fixture.h"

namespace {

// Counts the steps of its copies; what a step changes lives outside the
// behaviour, as in the game.
class CountingBehaviour : public Kestrix::SpriteAnim {
public:
    CountingBehaviour(Kestrix::SpriteSheet& sheet, int stepPeriod, int* counter)
        : Kestrix::SpriteAnim(sheet, nullptr), steps(counter)
    {
        period = stepPeriod;
    }

    int* steps;

    void Step() override { ++*steps; }
    Kestrix::SpriteAnim* Clone() override
    {
        CountingBehaviour* copy = new CountingBehaviour(*entry, period, steps);
        copy->elapsed = elapsed;
        return copy;
    }
};

// Ticks the game again from inside its own step, as a message box would.
class ReenteringBehaviour : public CountingBehaviour {
public:
    ReenteringBehaviour(Kestrix::SpriteSheet& sheet, int* counter, Velmo::FormVelmo* window)
        : CountingBehaviour(sheet, 10, counter), game(window)
    {
    }

    Velmo::FormVelmo* game;

    void Step() override
    {
        ++*steps;
        VelmoTest::AdvanceClock(100);
        game->Tick();
    }
    Kestrix::SpriteAnim* Clone() override
    {
        ReenteringBehaviour* copy = new ReenteringBehaviour(*entry, steps, game);
        copy->elapsed = elapsed;
        return copy;
    }
};

class TickTest : public VelmoTest::VelmoFixture {
protected:
    Kestrix::SpriteSheet sheet;
    int steps = 0;

    // A level in play whose own behaviours are gone, the clock started.
    void SetUp() override
    {
        VelmoFixture::SetUp();
        StartGame();
        form->StopBehaviours();
        TickNow();
    }

    CountingBehaviour* AddCounter(int period)
    {
        CountingBehaviour* behaviour = new CountingBehaviour(sheet, period, &steps);
        form->animations.push_back(behaviour);
        return behaviour;
    }

    // The tick numbers (1-based) on which a step happened.
    std::vector<int> StepTicks(const std::vector<int>& tickLengths)
    {
        std::vector<int> stepped;
        for (size_t i = 0; i < tickLengths.size(); ++i) {
            const int before = steps;
            AdvanceAndTick(tickLengths[i]);
            if (steps != before) {
                stepped.push_back(static_cast<int>(i) + 1);
            }
        }
        return stepped;
    }
};

TEST_F(TickTest, PeriodOfSixtyStepsOnEveryThirdTickOfTwentyMilliseconds)
{
    AddCounter(60);
    EXPECT_EQ(StepTicks(std::vector<int>(9, 20)), (std::vector<int>{3, 6, 9}));
}

TEST_F(TickTest, LongTickStepsOnceAndDropsTheExcess)
{
    AddCounter(60);
    // 130 ms: one step, 70 ms lost; the next step needs three full ticks.
    EXPECT_EQ(StepTicks({130, 20, 20, 20}), (std::vector<int>{1, 4}));
}

TEST_F(TickTest, TickOfLessThanOneMillisecondLeavesItsTimeForTheNext)
{
    AddCounter(1);
    VelmoTest::AdvanceClockMicroseconds(600);
    TickNow();
    EXPECT_EQ(steps, 0);
    VelmoTest::AdvanceClockMicroseconds(600);
    TickNow();
    EXPECT_EQ(steps, 1);
}

TEST_F(TickTest, TickInsideATickReturnsAtOnceAndKeepsItsTime)
{
    form->animations.push_back(new ReenteringBehaviour(sheet, &steps, form));
    AdvanceAndTick(20);
    EXPECT_EQ(steps, 1);
    // The 100 ms that passed inside the step count for the next tick.
    TickNow();
    EXPECT_EQ(steps, 2);
}

TEST_F(TickTest, BehaviourAddedByAStepIsFirstAdvancedOnTheNextTick)
{
    class AddingBehaviour : public CountingBehaviour {
    public:
        AddingBehaviour(Kestrix::SpriteSheet& sheet, int* counter, Velmo::BehaviourList* target)
            : CountingBehaviour(sheet, 10, counter), list(target)
        {
        }
        Velmo::BehaviourList* list;
        void Step() override { list->push_back(new CountingBehaviour(*entry, 1, steps)); }
        Kestrix::SpriteAnim* Clone() override { return new AddingBehaviour(*entry, steps, list); }
    };
    form->animations.push_back(new AddingBehaviour(sheet, &steps, &form->animations));
    AdvanceAndTick(20);
    ASSERT_EQ(form->animations.size(), 2u);
    EXPECT_EQ(form->animations[1]->elapsed, 0);
    EXPECT_EQ(steps, 0);
}

TEST_F(TickTest, PauseFreezesBehavioursWhereTheyWere)
{
    CountingBehaviour* behaviour = AddCounter(60);
    AdvanceAndTick(20);
    AdvanceAndTick(20);
    form->OnChar('p');
    EXPECT_EQ(form->state, Velmo::Paused);
    for (int i = 0; i < 10; ++i) {
        AdvanceAndTick(20);
    }
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(behaviour->elapsed, 40);
    form->OnChar('P');
    EXPECT_EQ(form->state, Velmo::Playing);
    AdvanceAndTick(20);
    EXPECT_EQ(steps, 1);
}

TEST_F(TickTest, StepThatEndsPlayReleasesTheRemainingCopies)
{
    // A step that loses the life stops the walk: the counter behind it is
    // not stepped although its period has passed.
    class LosingBehaviour : public CountingBehaviour {
    public:
        LosingBehaviour(Kestrix::SpriteSheet& sheet, int* counter, Velmo::FormVelmo* window)
            : CountingBehaviour(sheet, 10, counter), game(window)
        {
        }
        Velmo::FormVelmo* game;
        void Step() override { game->LoseLife(); }
        Kestrix::SpriteAnim* Clone() override { return new LosingBehaviour(*entry, steps, game); }
    };
    form->animations.push_back(new LosingBehaviour(sheet, &steps, form));
    AddCounter(10);
    AdvanceAndTick(20);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(form->state, Velmo::Waiting);
    EXPECT_TRUE(form->animations.empty());
}

using FirstTickTest = VelmoTest::VelmoFixture;

TEST_F(FirstTickTest, FirstTickAfterStartUpMeasuresNothing)
{
    StartGame();
    form->StopBehaviours();
    Kestrix::SpriteSheet sheet;
    int steps = 0;
    CountingBehaviour* behaviour = new CountingBehaviour(sheet, 60, &steps);
    form->animations.push_back(behaviour);
    Advance(1000);
    TickNow();
    EXPECT_EQ(behaviour->elapsed, 0);
    EXPECT_EQ(steps, 0);
    AdvanceAndTick(20);
    EXPECT_EQ(behaviour->elapsed, 20);
}

}  // namespace
