// The random courses of the drawing-order test, longer and on many more
// seeds; the buffer alone is compared, since other test programs' windows
// may come over this one.
#include <memory>

#include "tests/velmo/drawing_order_play.h"
#include "tests/velmo/velmo_fixture.h"

namespace VelmoTest {
namespace {

// Each test plays sixteen seeds from its first, so that the 64 courses run
// four at a time.
class DrawingOrderLongTest : public VelmoFixture, public ::testing::WithParamInterface<unsigned> {};

TEST_P(DrawingOrderLongTest, LongRandomPlayAlwaysShowsTheSceneDrawnAfresh) {
    RECT client = {};
    GetClientRect(form->hwnd, &client);
    ScenePixels fresh(client.right, client.bottom);
    ScenePixels shown(client.right, client.bottom);
    StartGame();
    TickNow();
    for (unsigned seed = GetParam(); seed < GetParam() + 16; ++seed) {
        const int levelNumber = 1 + static_cast<int>(seed % 8);
        const PlayCourse course = PlayRandomCourse(*form, seed, levelNumber, 900, fresh, shown, 0);
        EXPECT_EQ(course.difference.pixels, 0)
            << "seed " << seed << ", level " << course.level << ", tick " << course.tick << ": "
            << course.difference.Describe();
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, DrawingOrderLongTest, ::testing::Values(100u, 116u, 132u, 148u));

}  // namespace
}  // namespace VelmoTest
