#include <functional>

#include "kestrix/gui/controls.h"
#include "tests/velmo/velmo_fixture.h"

namespace {

struct PeriodCalls {
    int begun = 0;
    int ended = 0;
    unsigned int begunWith = 0;
    unsigned int endedWith = 0;
};

PeriodCalls periodCalls;

unsigned int CountBegin(unsigned int milliseconds) {
    ++periodCalls.begun;
    periodCalls.begunWith = milliseconds;
    return TIMERR_NOERROR;
}

unsigned int CountEnd(unsigned int milliseconds) {
    ++periodCalls.ended;
    periodCalls.endedWith = milliseconds;
    return TIMERR_NOERROR;
}

// The game window made with the resolution calls counted; the real calls are
// put back however the test ends.
class TimerResolutionTest : public VelmoTest::VelmoFixture {
protected:
    void SetUp() override {
        // Reset and swap come before the base SetUp, which builds the window: the test expects
        // begun to be 1 already when its body starts.
        periodCalls = PeriodCalls{};
        Kestrix::beginTimerPeriod = CountBegin;
        Kestrix::endTimerPeriod = CountEnd;
        VelmoFixture::SetUp();
    }

    void TearDown() override {
        // The window goes first, so a period given back by its destructor still reaches CountEnd,
        // not the real call.
        VelmoFixture::TearDown();
        Kestrix::beginTimerPeriod = savedBegin;
        Kestrix::endTimerPeriod = savedEnd;
    }

    void DeleteGame() {
        delete form;
        // Null makes the delete in the base TearDown harmless.
        form = nullptr;
    }

private:
    Kestrix::TimerPeriodCall savedBegin = Kestrix::beginTimerPeriod;
    Kestrix::TimerPeriodCall savedEnd = Kestrix::endTimerPeriod;
};

struct WayOut {
    const char* name;
    // Null for a window that is deleted without being closed first.
    std::function<void(VelmoTest::FormUnderTest&)> close;
};

void PrintTo(const WayOut& way, std::ostream* out) {
    *out << way.name;
}

class TimerResolutionWayOut : public TimerResolutionTest,
                              public testing::WithParamInterface<WayOut> {};

TEST_P(TimerResolutionWayOut, AskedOnceWhileTheWindowLivesAndGivenBackOnce) {
    EXPECT_EQ(periodCalls.begun, 1);
    EXPECT_EQ(periodCalls.begunWith, 1u);
    EXPECT_EQ(periodCalls.ended, 0);
    // A game played and paused asks nothing more.
    StartGame();
    AdvanceAndTick(20);
    form->OnChar('p');
    form->OnChar('p');
    EXPECT_EQ(periodCalls.begun, 1);

    if (GetParam().close) {
        const HWND window = form->hwnd;
        GetParam().close(*form);
        EXPECT_FALSE(IsWindow(window));
        EXPECT_EQ(periodCalls.ended, 1);
    }
    DeleteGame();
    EXPECT_EQ(periodCalls.begun, 1);
    // After a close, ended must stay at 1 through the destructor; for DestructorAlone the delete
    // itself takes it from 0 to 1.
    EXPECT_EQ(periodCalls.ended, 1);
    EXPECT_EQ(periodCalls.endedWith, 1u);
}

const WayOut waysOut[] = {
    {"ExitFromTheMenu",
     [](VelmoTest::FormUnderTest& game) {
         SendMessageW(game.hwnd, WM_COMMAND, MAKEWPARAM(game.itemExit->id, 0), 0);
     }},
    {"SystemClose",
     [](VelmoTest::FormUnderTest& game) { SendMessageW(game.hwnd, WM_CLOSE, 0, 0); }},
    {"FailedPictureCheck",
     [](VelmoTest::FormUnderTest& game) {
         game.LoadVerifiedPicture("..\\images_games\\velmoland-missing.bmp");
         // A failed assertion leaves only this lambda; the test body carries on.
         ASSERT_EQ(VelmoTest::errorBoxes.size(), 1u);
     }},
    {"DestructorAlone", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Ways, TimerResolutionWayOut, testing::ValuesIn(waysOut),
                         [](const testing::TestParamInfo<WayOut>& info) {
                             // Becomes part of the test's name, so each must be unique, without
                             // spaces or punctuation.
                             return std::string(info.param.name);
                         });

}  // namespace
