/*
 * Pins down the game's two contact checks at their exact pixel edges: whether two sprites overlap,
 * and whether a sprite's feet rest within a tile. Small helpers build short-lived sprites from
 * plain boxes, so no window or picture is needed, and the tables set contacts that count beside
 * ones a pixel away that do not.
 */
#include <gtest/gtest.h>

#include "kestrix/game/sprite.h"
#include "velmo/form_velmo.h"

namespace {

struct Box {
    int x;
    int y;
    int width;
    int height;
};

struct OverlapCase {
    const char* name;
    Box a;
    int inset;
    Box b;
    bool expected;
};

// The order of the boxes matters: the given inset shrinks the first one, while the second is
// shrunk by 5 whatever is passed.
bool Overlap(const OverlapCase& c) {
    Kestrix::Sprite a(c.a.width, c.a.height, nullptr);
    Kestrix::Sprite b(c.b.width, c.b.height, nullptr);
    a.x = c.a.x;
    a.y = c.a.y;
    b.x = c.b.x;
    b.y = c.b.y;
    return Velmo::SpritesOverlap(&a, c.inset, &b);
}

bool Inside(Box tile, Box feet) {
    Kestrix::Sprite a(tile.width, tile.height, nullptr);
    Kestrix::Sprite b(feet.width, feet.height, nullptr);
    a.x = tile.x;
    a.y = tile.y;
    b.x = feet.x;
    b.y = feet.y;
    return Velmo::BottomInside(&a, &b);
}

TEST(CollisionTest, SpritesOverlapInsetsBothAndExcludesRightAndBottomEdges) {
    const Box player = {0, 0, 48, 64};  // inset by 5: 5..43 x 5..59
    // With the fire at x 38 its own inset starts it at 43, where the player's inset box ends, so
    // they do not meet; at 37 it starts at 42 and they do. In the last row 10 pixels less 5 on
    // both sides leave 5..5, which overlaps nothing.
    const OverlapCase cases[] = {
        {"fire touching the player's right edge", player, 5, {38, 0, 40, 30}, false},
        {"fire one pixel further in", player, 5, {37, 0, 40, 30}, true},
        {"fire touching the player's bottom edge", player, 5, {0, 54, 40, 30}, false},
        {"fire one pixel higher", player, 5, {0, 53, 40, 30}, true},
        {"fire ending at the player's left edge", player, 5, {-30, 0, 40, 30}, false},
        {"fire ending one pixel inside", player, 5, {-29, 0, 40, 30}, true},
        // A coin is not inset; the player, as the second sprite, always is.
        {"player's inset edge at the coin's right edge", {0, 0, 24, 24}, 0, {19, 0, 48, 64}, false},
        {"player one pixel over the coin", {0, 0, 24, 24}, 0, {18, 0, 48, 64}, true},
        {"first rectangle inset to nothing", {0, 0, 10, 10}, 5, {-20, -20, 60, 60}, false},
    };
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(Overlap(c), c.expected) << c.name;
    }
}

TEST(CollisionTest, BottomInsideTakesEdgesAndTheMiddleHalfOfTheFeet) {
    // The tile spans 100..164 by 576..640, ends included. Feet 48 wide count from x + 12 to x +
    // 36: at x 64 that is 76..100, at x 152 it is 164..188, and both just touch.
    const Box tile = {100, 576, 64, 64};
    struct {
        const char* name;
        Box feet;
        bool expected;
    } cases[] = {
        {"bottom on the tile's top", {120, 512, 48, 64}, true},
        {"bottom one pixel above", {120, 511, 48, 64}, false},
        {"bottom on the tile's bottom", {120, 576, 48, 64}, true},
        {"bottom one pixel below", {120, 577, 48, 64}, false},
        {"middle half ending on the left edge", {64, 520, 48, 64}, true},
        {"middle half ending left of it", {63, 520, 48, 64}, false},
        {"middle half starting on the right edge", {152, 520, 48, 64}, true},
        {"middle half starting right of it", {153, 520, 48, 64}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Inside(tile, c.feet), c.expected) << c.name;
    }

    // A first sprite narrower than the middle half counts when one of its
    // edges lies within that half.
    const Box narrow = {100, 0, 10, 64};
    EXPECT_TRUE(Inside(narrow, {90, 0, 64, 32}));   // half 106..138 holds the right edge 110
    EXPECT_FALSE(Inside(narrow, {95, 0, 64, 32}));  // half 111..143 holds neither
    EXPECT_TRUE(Inside(narrow, {68, 0, 64, 32}));   // half 84..116 holds both
}

}  // namespace
