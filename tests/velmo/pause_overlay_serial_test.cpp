// While play is paused the window says so, over the scene of every level;
// going on puts back exactly the picture the pause covered.
#include <memory>

#include "tests/velmo/scene_drawing.h"
#include "tests/velmo/world_fixture.h"

namespace VelmoTest {
namespace {

// The weights add up to 1000, so the result stays within 0 to 255 and the division drops the
// fraction: pure red gives 299 * 255 / 1000 = 76.
int Luma(std::uint32_t pixel) {
    const int red = static_cast<int>((pixel >> 16) & 0xFF);
    const int green = static_cast<int>((pixel >> 8) & 0xFF);
    const int blue = static_cast<int>(pixel & 0xFF);
    return (299 * red + 587 * green + 114 * blue) / 1000;
}

class PauseOverlayTest : public WorldFixture, public ::testing::WithParamInterface<int> {
protected:
    // Enemies and the entry jump are ended before the reference copies are taken, as anything
    // still moving would differ from them later without the pause being the cause.
    void SetUp() override {
        WorldFixture::SetUp();
        RECT client = {};
        GetClientRect(form->hwnd, &client);
        bufferBefore = std::make_unique<ScenePixels>(client.right, client.bottom);
        screenBefore = std::make_unique<ScenePixels>(client.right, client.bottom);
        now = std::make_unique<ScenePixels>(client.right, client.bottom);
        SetForegroundWindow(form->hwnd);
        PumpMessages();
        PlayLevel(GetParam());
        StopEnemies();
        EndJump();
        bufferBefore->CopyFrom(form->bufferDrawing->dc);
        CopyScreen(*screenBefore);
    }
    void TearDown() override {
        bufferBefore.reset();
        screenBefore.reset();
        now.reset();
        WorldFixture::TearDown();
    }

    // Reads the window itself, not the back buffer, so a picture that was drawn but never reached
    // the screen is noticed.
    void CopyScreen(ScenePixels& into) {
        HDC screen = GetDC(form->hwnd);
        into.CopyFrom(screen);
        ReleaseDC(form->hwnd, screen);
    }

    void Type(wchar_t ch) { SendMessageW(form->hwnd, WM_CHAR, ch, 1); }

    // The panel on the screen: centred, opaque, its two lines bright on it,
    // and the rest of the window as it was.
    void ExpectPanelShown() {
        ASSERT_EQ(form->state, Velmo::Paused);
        CopyScreen(*now);
        const RECT panel = form->pauseArea;
        // An empty area would leave the counting loops below with nothing to look at and the
        // ground sample without meaning, so the check ends here.
        ASSERT_GT(panel.right - panel.left, 0);
        // One pixel of leeway, as halving an odd sum or size drops a half.
        EXPECT_NEAR((panel.left + panel.right) / 2, now->width / 2, 1);
        EXPECT_NEAR((panel.top + panel.bottom) / 2, now->height / 2, 1);
        EXPECT_GT(panel.top, StatusBarHeight(*form)) << "the status line stays as it is";
        // One pixel near the corner, inside the margin of 4 that the loops skip, stands for the
        // panel's ground colour.
        const std::uint32_t ground = now->At(panel.left + 6, panel.top + 6);
        int bright = 0;
        int other = 0;
        for (int y = panel.top + 4; y < panel.bottom - 4; ++y) {
            for (int x = panel.left + 4; x < panel.right - 4; ++x) {
                const std::uint32_t pixel = now->At(x, y);
                if (pixel == ground) {
                    continue;
                }
                // With a ground of luma 20 a pixel must reach 141 to count as bright; the softened
                // edges of letters may fall short and land in the other count.
                if (Luma(pixel) - Luma(ground) > 120) {
                    ++bright;
                } else {
                    ++other;
                }
            }
        }
        EXPECT_LT(Luma(ground), 40) << "a dark panel";
        EXPECT_GT(bright, 400) << "the words stand out of the panel";
        EXPECT_LT(other, bright) << "little of the scene or of faint text shows in the panel";
        int outside = 0;
        for (int y = 0; y < now->height; ++y) {
            for (int x = 0; x < now->width; ++x) {
                // Right and bottom are exclusive, as in any RECT, so the panel's last column is
                // panel.right - 1.
                const bool inPanel =
                    x >= panel.left && x < panel.right && y >= panel.top && y < panel.bottom;
                outside += !inPanel && now->At(x, y) != screenBefore->At(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(outside, 0) << "pixels outside the panel changed";
    }

    // Buffer and screen exactly as before the pause.
    void ExpectSceneAsBefore() {
        ASSERT_EQ(form->state, Velmo::Playing);
        // The same copy serves twice: the buffer is compared before the screen overwrites it.
        now->CopyFrom(form->bufferDrawing->dc);
        EXPECT_EQ(Compare(*bufferBefore, *now, 0).pixels, 0)
            << "in the buffer: " << Compare(*bufferBefore, *now, 0).Describe();
        CopyScreen(*now);
        EXPECT_EQ(Compare(*screenBefore, *now, 0).pixels, 0) << "on the screen";
    }

    std::unique_ptr<ScenePixels> bufferBefore;
    std::unique_ptr<ScenePixels> screenBefore;
    std::unique_ptr<ScenePixels> now;
};

TEST_P(PauseOverlayTest, PShowsThePauseAndPTakesItAway) {
    Type(L'P');
    ExpectPanelShown();
    // Nothing moves under the panel, and a repaint keeps it.
    AdvanceAndTick(500);
    // UpdateWindow has the invalid window painted before it returns, so the next check sees the
    // repainted picture.
    InvalidateRect(form->hwnd, nullptr, TRUE);
    UpdateWindow(form->hwnd);
    ExpectPanelShown();
    Type(L'p');
    ExpectSceneAsBefore();
}

TEST_P(PauseOverlayTest, LookingAwayShowsThePauseToo) {
    // The window never really loses the front: the message is sent by hand, and this answer holds
    // only while it is handled.
    Kestrix::windowInFrontSource = [](HWND) { return false; };
    SendMessageW(form->hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
    Kestrix::windowInFrontSource = AlwaysInFront;
    ExpectPanelShown();
    Type(L'P');
    ExpectSceneAsBefore();
}

// Range leaves out its end, so the levels run from 1 to 8.
INSTANTIATE_TEST_SUITE_P(EveryBackground, PauseOverlayTest, ::testing::Range(1, 9));

}  // namespace
}  // namespace VelmoTest
