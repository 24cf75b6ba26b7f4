// Play waits while the player looks elsewhere: another window in front or
// the game window minimised pauses it as P does, and only P goes on.
#include <vector>

#include "tests/velmo/world_fixture.h"

namespace {

class LookAwayTest : public VelmoTest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Kestrix::windowInFrontSource = Kestrix::WindowIsInFront;
        PlayLevel(1);
        BringToFront(form->hwnd);
    }

    void BringToFront(HWND window) {
        SetForegroundWindow(window);
        VelmoTest::PumpMessages();
        ASSERT_EQ(GetForegroundWindow(), window);
    }

    void PlayFor(int milliseconds) {
        for (int passed = 0; passed < milliseconds; passed += 20) {
            AdvanceAndTick(20);
        }
    }

    // The whole back buffer, pixel by pixel.
    std::vector<DWORD> Picture() {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = 800;
        info.bmiHeader.biHeight = -640;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HBITMAP copy = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HDC memory = CreateCompatibleDC(nullptr);
        HGDIOBJ previous = SelectObject(memory, copy);
        BitBlt(memory, 0, 0, 800, 640, form->bufferDrawing->dc, 0, 0, SRCCOPY);
        GdiFlush();
        const DWORD* pixels = static_cast<const DWORD*>(bits);
        std::vector<DWORD> picture(pixels, pixels + 800 * 640);
        SelectObject(memory, previous);
        DeleteDC(memory);
        DeleteObject(copy);
        return picture;
    }

    int FirstBeeX() { return form->bees.at(0)->x; }
};

TEST_F(LookAwayTest, AnotherWindowInFrontPausesPlayAsPAndOnlyPGoesOn) {
    PlayFor(200);
    const std::vector<DWORD> before = Picture();
    const int beeBefore = FirstBeeX();
    const int playerBefore = form->player->x;

    auto other = VelmoTest::MakeForm();
    BringToFront(other->hwnd);
    EXPECT_EQ(form->state, Velmo::Paused);
    // The pause says so; then two seconds: nothing moves, nothing is drawn.
    const std::vector<DWORD> paused = Picture();
    EXPECT_FALSE(paused == before) << "the pause shows nothing";
    Press(VK_RIGHT);
    PlayFor(2000);
    EXPECT_EQ(FirstBeeX(), beeBefore);
    EXPECT_EQ(form->player->x, playerBefore);
    EXPECT_TRUE(Picture() == paused) << "the picture changed during the pause";

    // Coming back is not enough: the pause is the player's to end.
    BringToFront(form->hwnd);
    PlayFor(200);
    EXPECT_EQ(form->state, Velmo::Paused);
    EXPECT_EQ(FirstBeeX(), beeBefore);
    SendMessageW(form->hwnd, WM_CHAR, 'p', 1);
    EXPECT_EQ(form->state, Velmo::Playing);
    EXPECT_TRUE(Picture() == before) << "going on left something of the pause";
    PlayFor(400);
    EXPECT_NE(FirstBeeX(), beeBefore);
}

TEST_F(LookAwayTest, PauseByPAndByLookingAwayAreTheSame) {
    PlayFor(200);
    form->OnChar('P');
    const std::vector<DWORD> byKey = Picture();
    ASSERT_EQ(form->state, Velmo::Paused);
    auto other = VelmoTest::MakeForm();
    BringToFront(other->hwnd);
    // Already paused: looking away changes nothing, and P still goes on.
    EXPECT_EQ(form->state, Velmo::Paused);
    EXPECT_TRUE(Picture() == byKey);
    BringToFront(form->hwnd);
    form->OnChar('P');
    EXPECT_EQ(form->state, Velmo::Playing);
}

TEST_F(LookAwayTest, ActivatedAgainWhileInFrontKeepsPlaying) {
    // The procedure first deactivates the form it activates again.
    SendMessageW(form->hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
    VelmoTest::PumpMessages();
    EXPECT_EQ(form->state, Velmo::Playing);
}

struct Minimising {
    const char* name;
    int showCommand;
};

void PrintTo(const Minimising& way, std::ostream* out) {
    *out << way.name;
}

class LookAwayMinimisedTest : public LookAwayTest,
                              public testing::WithParamInterface<Minimising> {};

TEST_P(LookAwayMinimisedTest, MinimisedWindowPausesPlay) {
    PlayFor(200);
    const int beeBefore = FirstBeeX();
    ShowWindow(form->hwnd, GetParam().showCommand);
    VelmoTest::PumpMessages();
    ASSERT_TRUE(IsIconic(form->hwnd));
    EXPECT_EQ(form->state, Velmo::Paused);
    PlayFor(2000);
    EXPECT_EQ(FirstBeeX(), beeBefore);
    ShowWindow(form->hwnd, SW_RESTORE);
    BringToFront(form->hwnd);
    EXPECT_EQ(form->state, Velmo::Paused);
    form->OnChar('p');
    PlayFor(400);
    EXPECT_NE(FirstBeeX(), beeBefore);
}

INSTANTIATE_TEST_SUITE_P(Ways, LookAwayMinimisedTest,
                         testing::Values(Minimising{"Minimised", SW_MINIMIZE},
                                         Minimising{"MinimisedStillActive", SW_SHOWMINNOACTIVE}),
                         [](const testing::TestParamInfo<Minimising>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LookAwayTest, NameDialogTakesTheActivationWithoutPausingAnything) {
    form->lives = 1;
    form->LoseLife();
    VelmoTest::PumpMessages();
    ASSERT_NE(form->nameDialog, nullptr);
    EXPECT_EQ(GetForegroundWindow(), form->nameDialog->hwnd);
    EXPECT_EQ(form->state, Velmo::NameEntry);
    // Activating the game window activates the dialog instead.
    SetForegroundWindow(form->hwnd);
    VelmoTest::PumpMessages();
    EXPECT_EQ(form->state, Velmo::NameEntry);
}

// The picture between lives runs its time while the player is away; the
// level it opens waits for them, unless they came back meanwhile.
TEST_F(LookAwayTest, TheLevelAfterAPictureSeenAwayStartsPaused) {
    form->LoseLife();
    ASSERT_EQ(form->state, Velmo::Waiting);
    auto other = VelmoTest::MakeForm();
    BringToFront(other->hwnd);
    EXPECT_EQ(form->state, Velmo::Waiting);
    PlayFor(1600);
    ASSERT_EQ(form->state, Velmo::Paused) << "the level started without the player";
    const int beeBefore = FirstBeeX();
    PlayFor(400);
    EXPECT_EQ(FirstBeeX(), beeBefore);
    BringToFront(form->hwnd);
    form->OnChar('p');
    PlayFor(400);
    EXPECT_NE(FirstBeeX(), beeBefore);

    // Back before the picture's time is up: the level plays at once.
    form->LoseLife();
    BringToFront(other->hwnd);
    PlayFor(500);
    BringToFront(form->hwnd);
    PlayFor(1100);
    EXPECT_EQ(form->state, Velmo::Playing);
}

TEST_F(LookAwayTest, TheStartScreenRunsOnWhileAway) {
    form->state = Velmo::StartScreen;
    const int blinks = form->blinkCounter;
    auto other = VelmoTest::MakeForm();
    BringToFront(other->hwnd);
    PlayFor(1100);
    EXPECT_EQ(form->state, Velmo::StartScreen);
    EXPECT_EQ(form->blinkCounter, blinks + 2);
}

}  // namespace

// Another program's window may be in front only a moment after the game
// hears that it lost the activation: the game looks again at its next tick,
// and pauses unless it is the active window again by then.
TEST_F(LookAwayTest, ALostActivationSeenWhileStillInFrontIsLookedAtAgainAtTheNextTick) {
    PlayFor(100);
    Kestrix::windowInFrontSource = [](HWND) { return true; };
    auto other = VelmoTest::MakeForm();
    BringToFront(other->hwnd);
    EXPECT_EQ(form->state, Velmo::Playing) << "paused while the game seemed in front";
    Kestrix::windowInFrontSource = Kestrix::WindowIsInFront;
    PlayFor(20);
    EXPECT_EQ(form->state, Velmo::Paused);
}

TEST_F(LookAwayTest, ALostActivationTakenBackBeforeTheNextTickLeavesPlayGoingOn) {
    PlayFor(100);
    Kestrix::windowInFrontSource = [](HWND) { return true; };
    auto other = VelmoTest::MakeForm();
    BringToFront(other->hwnd);
    BringToFront(form->hwnd);
    Kestrix::windowInFrontSource = Kestrix::WindowIsInFront;
    PlayFor(20);
    EXPECT_EQ(form->state, Velmo::Playing);
}
