// Windows moves the local time by itself: summer time ends and it goes back
// an hour, a time sync takes two seconds off, a new time zone puts it
// forward. None of that may reach the game's pace.
#include <cstdlib>
#include <vector>

#include "tests/velmo/world_fixture.h"

namespace {

// What GetLocalTime would answer: the game's clock plus every step the
// system made. The game measures nothing with it.
long long localClockOffset = 0;

struct ClockStep {
    const char* name;
    long long milliseconds;
};

void PrintTo(const ClockStep& step, std::ostream* out) {
    *out << step.name;
}

const ClockStep clockSteps[] = {
    {"BackOneHour", -3600000},
    {"BackTwoSeconds", -2000},
    {"ForwardOneHour", 3600000},
};

class ClockStepTest : public VelmoTest::WorldFixture,
                      public testing::WithParamInterface<ClockStep> {
protected:
    void StepLocalClock() { localClockOffset += GetParam().milliseconds; }

    // The first bee's place after each of TICKS ticks of 20 ms on level 1,
    // the player out of reach; with the local clock stepped after STEPAT
    // ticks when STEPAT is not negative.
    std::vector<int> FirstBeePath(int ticks, int stepAt) {
        form->level = 1;
        form->StartLevel();
        TickNow();
        LiftPlayerOutOfReach();
        std::vector<int> path;
        for (int tick = 0; tick < ticks; ++tick) {
            if (tick == stepAt) {
                StepLocalClock();
            }
            AdvanceAndTick(20);
            path.push_back(form->bees.at(0)->x);
        }
        return path;
    }

    // The ticks (1-based) of 20 ms on the start screen on which the prompt
    // changed colour.
    std::vector<int> BlinkTicks(int ticks, int stepAt) {
        std::vector<int> blinks;
        for (int tick = 1; tick <= ticks; ++tick) {
            if (tick == stepAt) {
                StepLocalClock();
            }
            const int before = form->blinkCounter;
            AdvanceAndTick(20);
            if (form->blinkCounter != before) {
                blinks.push_back(tick);
            }
        }
        return blinks;
    }
};

TEST_P(ClockStepTest, FirstBeeKeepsItsPathWithinOneTick) {
    PlayLevel(1);
    const std::vector<int> plain = FirstBeePath(500, -1);
    const std::vector<int> stepped = FirstBeePath(500, 250);
    ASSERT_EQ(plain.size(), stepped.size());
    for (size_t tick = 0; tick < plain.size(); ++tick) {
        bool withinOneTick = false;
        for (size_t other = tick == 0 ? 0 : tick - 1; other <= tick + 1 && other < plain.size();
             ++other) {
            withinOneTick = withinOneTick || stepped[tick] == plain[other];
        }
        ASSERT_TRUE(withinOneTick) << "after tick " << tick + 1 << " the bee is at "
                                   << stepped[tick] << ", without the step at " << plain[tick];
    }
    // The bee did fly all along.
    EXPECT_NE(stepped[260], stepped[499]);
}

TEST_P(ClockStepTest, PauseAfterALostLifeStillEndsOneAndAHalfSecondsLater) {
    PlayLevel(1);
    form->LoseLife();
    ASSERT_EQ(form->state, Velmo::Waiting);
    // The first tick arms the pause; the step comes in the middle of it.
    AdvanceAndTick(20);
    int ticks = 0;
    for (; ticks < 200 && form->state == Velmo::Waiting; ++ticks) {
        if (ticks == 30) {
            StepLocalClock();
        }
        AdvanceAndTick(20);
    }
    // 1500 ms after the arming tick is not yet past the end: the 76th is.
    EXPECT_EQ(ticks, 76);
    EXPECT_EQ(form->state, Velmo::Playing);
}

TEST_P(ClockStepTest, StartScreenPromptKeepsItsBlink) {
    TickNow();
    const std::vector<int> plain = BlinkTicks(60, -1);
    ASSERT_GE(plain.size(), 2u);
    const int turn = plain[1] - plain[0];
    // The prompt turns on the first tick more than 500 ms after its last turn.
    ASSERT_EQ(turn, 26);
    const std::vector<int> stepped = BlinkTicks(200, 40);
    ASSERT_EQ(stepped.size(), 7u);
    for (size_t i = 1; i < stepped.size(); ++i) {
        EXPECT_EQ(stepped[i] - stepped[i - 1], turn) << "blink " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, ClockStepTest, testing::ValuesIn(clockSteps),
                         [](const testing::TestParamInfo<ClockStep>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
