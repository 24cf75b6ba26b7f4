#include <functional>
#include <utility>
#include <vector>

#include "tests/velmo/velmo_fixture.h"

namespace {

// Counts the steps of its copies; what a step changes lives outside the
// behaviour, as in the game.
class CountingBehaviour : public Kestrix::SpriteAnim {
public:
    CountingBehaviour(Kestrix::SpriteSheet& sheet, int stepPeriod, int* counter)
        : Kestrix::SpriteAnim(sheet, nullptr), steps(counter) {
        period = stepPeriod;
    }

    int* steps;

    void Step() override { ++*steps; }
    Kestrix::SpriteAnim* Clone() override {
        CountingBehaviour* copy = new CountingBehaviour(*entry, period, steps);
        copy->elapsed = elapsed;
        return copy;
    }
};

// Runs an action of the test as its step.
class ActingBehaviour : public CountingBehaviour {
public:
    ActingBehaviour(Kestrix::SpriteSheet& sheet, int stepPeriod, std::function<void()> stepAction)
        : CountingBehaviour(sheet, stepPeriod, nullptr), action(std::move(stepAction)) {}

    std::function<void()> action;

    void Step() override { action(); }
    Kestrix::SpriteAnim* Clone() override {
        ActingBehaviour* copy = new ActingBehaviour(*entry, period, action);
        copy->elapsed = elapsed;
        return copy;
    }
};

class TickTest : public VelmoTest::VelmoFixture {
protected:
    Kestrix::SpriteSheet sheet;
    int steps = 0;

    // A level in play whose own behaviours are gone, the clock started.
    void SetUp() override {
        VelmoFixture::SetUp();
        StartGame();
        form->StopBehaviours();
        TickNow();
    }

    CountingBehaviour* AddCounter(int period) {
        CountingBehaviour* behaviour = new CountingBehaviour(sheet, period, &steps);
        form->animations.push_back(behaviour);
        return behaviour;
    }

    void AddAction(int period, std::function<void()> action) {
        form->animations.push_back(new ActingBehaviour(sheet, period, std::move(action)));
    }

    // The tick numbers (1-based) on which a step happened.
    std::vector<int> StepTicks(const std::vector<int>& tickLengths) {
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

TEST_F(TickTest, PeriodOfSixtyStepsOnEveryThirdTickOfTwentyMilliseconds) {
    AddCounter(60);
    EXPECT_EQ(StepTicks(std::vector<int>(9, 20)), (std::vector<int>{3, 6, 9}));
}

TEST_F(TickTest, LongTickStepsOnceAndDropsTheExcess) {
    AddCounter(60);
    // 130 ms: one step, 70 ms lost; the next step needs three full ticks.
    EXPECT_EQ(StepTicks({130, 20, 20, 20}), (std::vector<int>{1, 4}));
}

TEST_F(TickTest, TickOfLessThanOneMillisecondLeavesItsTimeForTheNext) {
    AddCounter(1);
    VelmoTest::AdvanceClockMicroseconds(600);
    TickNow();
    EXPECT_EQ(steps, 0);
    VelmoTest::AdvanceClockMicroseconds(600);
    TickNow();
    EXPECT_EQ(steps, 1);
}

TEST_F(TickTest, TickInsideATickReturnsAtOnceAndKeepsItsTime) {
    // As a message box inside a step would, the step ticks the game again.
    AddAction(10, [this] {
        ++steps;
        Advance(100);
        TickNow();
    });
    AdvanceAndTick(20);
    EXPECT_EQ(steps, 1);
    // The 100 ms that passed inside the step count for the next tick.
    TickNow();
    EXPECT_EQ(steps, 2);
}

TEST_F(TickTest, BehaviourAddedByAStepIsFirstAdvancedOnTheNextTick) {
    AddAction(10, [this] { form->animations.push_back(new CountingBehaviour(sheet, 1, &steps)); });
    AdvanceAndTick(20);
    ASSERT_EQ(form->animations.size(), 2u);
    EXPECT_EQ(form->animations[1]->elapsed, 0);
    EXPECT_EQ(steps, 0);
}

TEST_F(TickTest, PauseFreezesBehavioursWhereTheyWere) {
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

TEST_F(TickTest, StepThatEndsPlayReleasesTheRemainingCopies) {
    // The counter behind the losing step is not stepped although its period
    // has passed.
    AddAction(10, [this] { form->LoseLife(); });
    AddCounter(10);
    AdvanceAndTick(20);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(form->state, Velmo::Waiting);
    EXPECT_TRUE(form->animations.empty());
}

using FirstTickTest = VelmoTest::VelmoFixture;

TEST_F(FirstTickTest, FirstTickAfterStartUpMeasuresNothing) {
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
