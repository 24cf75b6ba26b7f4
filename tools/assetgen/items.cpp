// The ground and plant tiles, the coin and the fire.
#include "art.h"
#include "random.h"

namespace AssetGen {

namespace {

constexpr int tile = 64;

// Grass on earth, with a course of stone blocks below: the lower half is also
// the floating platform, so it has to read as a slab on its own.
void DrawGround(Canvas& cell) {
    // Pebbles and stone specks draw from this one sequence, so an extra call in the pebble loop
    // moves the specks too.
    Random random(0x6A0D);
    const Rgb grassLight{150, 220, 80};
    const Rgb grass{94, 182, 56};
    const Rgb grassDark{48, 124, 44};
    const Ramp earth({{150, 96, 56}, {124, 76, 44}, {104, 62, 38}});
    const Rgb pebble{176, 124, 80};
    const Rgb pebbleDark{84, 50, 32};

    cell.VerticalRamp(0, 31, earth);
    for (int i = 0; i < 22; ++i) {
        const int x = random.Below(tile - 3);
        const int y = random.Between(15, 28);
        cell.Fill(x, y, 2, 1, pebble);
        cell.Fill(x, y + 1, 3, 1, pebbleDark);
    }
    // Grass: a band with blades along the top and drips into the earth; the
    // heights repeat every 64 pixels so neighbouring tiles join seamlessly.
    for (int x = 0; x < tile; ++x) {
        // blade is the row where the grass starts, so 0 is the tallest. At x = 3 the test gives 26
        // % 6 = 2, so the second formula sets 18 % 4 = 2.
        const int blade = (x * 7 + (x / 3) * 5) % 6 == 0 ? 0 : (x * 5 + 3) % 4;
        const int drip = 9 + ((x * 11) % 7 == 0 ? 4 : (x * 3) % 3);
        for (int y = blade; y <= drip; ++y) {
            Rgb colour = grass;
            if (y <= blade + 1) colour = grassLight;
            if (y >= drip - 1) colour = grassDark;
            cell.Set(x, y, colour);
        }
        cell.Set(x, drip + 1, {70, 44, 28});
    }
    for (int x = 2; x < tile; x += 9) cell.Fill(x, 5 + x % 3, 2, 1, grassLight);

    // Two courses of stone blocks, offset by half a block.
    const Rgb mortar{74, 60, 58};
    const Rgb stone{168, 160, 150};
    const Rgb stoneLight{210, 204, 192};
    const Rgb stoneDark{118, 110, 104};
    cell.Fill(0, 32, tile, 32, mortar);
    for (int course = 0; course < 2; ++course) {
        const int top = 32 + course * 16;
        // Starting at -1 gives the second course a block at x = -16, whose right half fills the
        // tile's left edge. The block at 48 loses its right half, and the two halves meet across
        // neighbouring tiles. In the first course block -1 lies wholly off the tile but still uses
        // up random numbers, so skipping it would move the later specks.
        for (int block = -1; block < 2; ++block) {
            const int left = block * 32 + course * 16;
            Mask face(tile, tile);
            // One pixel of mortar stays free on each side, which makes the joints two pixels wide.
            face.AddRect(left + 1, top + 1, 30, 14);
            cell.PaintShaded(face, stone, stoneLight, stoneDark, 2);
            for (int i = 0; i < 5; ++i)
                cell.Set(left + 4 + random.Below(24), top + 4 + random.Below(8), stoneDark);
        }
    }
    // Painted last, over the mortar, so the slab keeps a light top edge and a dark foot.
    cell.Fill(0, 32, tile, 1, {226, 220, 206});
    cell.Fill(0, 63, tile, 1, {60, 48, 46});
}

void DrawBush(Canvas& cell) {
    Random random(0xB05);
    Mask bush(tile, tile);
    bush.AddCircle(18, 46, 13);
    bush.AddCircle(33, 38, 17);
    bush.AddCircle(47, 46, 13);
    bush.AddRect(8, 50, 48, 14);
    bush.KeepRows(0, 62);
    cell.Stamp(bush, {60, 160, 64}, {120, 210, 96}, {34, 106, 50});
    // Sixty tries, not sixty flecks: a point counts only if two diagonal neighbours are leaf too,
    // which keeps the flecks off the rim.
    for (int i = 0; i < 60; ++i) {
        const int x = random.Between(8, 56);
        const int y = random.Between(24, 60);
        if (bush.Get(x, y) && bush.Get(x + 1, y + 1) && bush.Get(x - 1, y - 1))
            cell.Fill(x, y, 2, 1, i % 3 == 0 ? Rgb{34, 106, 50} : Rgb{96, 194, 84});
    }
    const Point berries[] = {{22, 40}, {38, 30}, {44, 48}, {30, 52}, {16, 52}};
    for (Point berry : berries) {
        Mask dot(tile, tile);
        dot.AddCircle(berry.x, berry.y, 1);
        cell.Stamp(dot, {226, 40, 60}, {255, 140, 150}, {160, 20, 40});
    }
}

void DrawFlowers(Canvas& cell) {
    struct Flower {
        Point head;
        int rootX;
        Rgb petal;
    };
    const Flower flowers[] = {
        {{16, 26}, 20, {250, 110, 170}},
        {{34, 14}, 32, {255, 230, 70}},
        {{50, 30}, 46, {170, 130, 250}},
        {{26, 42}, 27, {255, 250, 250}},
    };
    // Every stem and leaf goes down before the first blossom, so no stem crosses a flower head.
    for (const Flower& flower : flowers) {
        Mask stem(tile, tile);
        stem.AddCapsule({flower.rootX, 63}, flower.head, 1);
        cell.Stamp(stem, {70, 160, 60}, {120, 200, 90}, {40, 110, 44});
        Mask leaf(tile, tile);
        const int leafY = (63 + flower.head.y) / 2 + 6;
        leaf.AddEllipse2(2 * (flower.rootX + 4), 2 * leafY, 7, 3);
        cell.Stamp(leaf, {80, 176, 64}, {130, 214, 100}, {40, 110, 44});
    }
    for (const Flower& flower : flowers) {
        // The five petals share one mask and are shaded as a single shape. Their light and dark
        // tones derive from the petal colour, so a new flower needs just that one.
        Mask petals(tile, tile);
        const Point around[] = {{0, -4}, {4, -1}, {2, 4}, {-2, 4}, {-4, -1}};
        for (Point p : around) petals.AddCircle(flower.head.x + p.x, flower.head.y + p.y, 3);
        cell.Stamp(petals, flower.petal, Mixed(flower.petal, {255, 255, 255}, 32),
                   Scaled(flower.petal, 70));
        Mask heart(tile, tile);
        heart.AddCircle(flower.head.x, flower.head.y, 2);
        cell.Stamp(heart, {255, 170, 40}, {255, 220, 120}, {200, 110, 20});
    }
}

void DrawTallGrass(Canvas& cell) {
    Random random(0x6A55);
    const Rgb shades[3] = {{60, 150, 56}, {100, 190, 70}, {150, 214, 90}};
    for (int i = 0; i < 13; ++i) {
        const int rootX = 6 + i * 4 + random.Below(3);
        const int height = random.Between(24, 56);
        const int sway = random.Between(-10, 10);
        const Point tip{rootX + sway, 63 - height};
        // Halfway up, the blade has moved by only a third of its sway, so it bends instead of
        // leaning straight: a sway of 9 is 3 here and 9 at the tip.
        const Point middle{rootX + sway / 3, 63 - height / 2};
        Mask blade(tile, tile);
        blade.AddPolygon({{rootX - 2, 64},
                          {middle.x - 1, middle.y},
                          {tip.x, tip.y},
                          {middle.x + 2, middle.y},
                          {rootX + 3, 64}});
        const Rgb colour = shades[i % 3];
        cell.Stamp(blade, colour, Mixed(colour, {255, 255, 200}, 20), Scaled(colour, 72));
        // Blades 1, 5 and 9 carry a seed head, centred two rows below the tip. Later blades are
        // stamped over it where they cross.
        if (i % 4 == 1) {
            Mask seed(tile, tile);
            seed.AddEllipse2(2 * tip.x + 1, 2 * tip.y + 4, 3, 7);
            cell.Stamp(seed, {214, 184, 96}, {246, 226, 150}, {160, 120, 60});
        }
    }
}

void DrawMushrooms(Canvas& cell) {
    // The stem goes first, so the cap covers its top. The cap's height and spots follow from the
    // radius, so both mushrooms keep the same look.
    auto mushroom = [&cell](int cx, int capY, int radius, int stemWidth) {
        Mask stem(tile, tile);
        stem.AddRect(cx - stemWidth / 2, capY, stemWidth, 63 - capY);
        stem.AddEllipse2(2 * cx + 1, 2 * 60, stemWidth + 3, 6);
        stem.KeepRows(0, 62);
        cell.Stamp(stem, {244, 232, 206}, {255, 250, 236}, {200, 180, 150});
        Mask capShape(tile, tile);
        // The ellipse is about three quarters as high as it is wide: radius 18 gives radii of 37
        // and 27 half pixels. KeepRows then cuts off the lower part, leaving a dome.
        capShape.AddEllipse2(2 * cx + 1, 2 * capY + 2, 2 * radius + 1, 2 * radius * 3 / 4);
        capShape.KeepRows(0, capY + 1);
        cell.Stamp(capShape, {222, 50, 46}, {250, 120, 100}, {156, 28, 36});
        Mask spots(tile, tile);
        // Spots shrink with the cap: radius 18 gives them radii of 4, 4 and 3, radius 9 gives 2
        // for each. The Intersect below trims what overruns the cap's edge.
        spots.AddCircle(cx - radius / 2, capY - radius / 3, radius / 5 + 1);
        spots.AddCircle(cx + radius / 3, capY - radius / 2, radius / 6 + 1);
        spots.AddCircle(cx + radius * 2 / 3, capY - radius / 6, radius / 7 + 1);
        spots.Intersect(capShape);
        cell.Paint(spots, {255, 250, 240});
        cell.Fill(cx - radius + 2, capY + 1, 2 * radius - 3, 1, {120, 40, 40});
    };
    mushroom(26, 34, 18, 12);
    mushroom(50, 50, 9, 6);
}

void DrawTree(Canvas& cell) {
    Mask trunk(tile, tile);
    // The trunk starts at row 30, behind the crown, which is stamped later and hides the upper
    // end.
    trunk.AddPolygon({{28, 30}, {36, 30}, {38, 60}, {44, 64}, {20, 64}, {26, 60}});
    trunk.KeepRows(0, 62);
    cell.Stamp(trunk, {140, 90, 54}, {180, 126, 80}, {96, 60, 36});
    cell.Fill(31, 44, 1, 10, {96, 60, 36});
    Mask crown(tile, tile);
    crown.AddCircle(32, 16, 14);
    crown.AddCircle(19, 28, 11);
    crown.AddCircle(45, 28, 11);
    crown.AddCircle(32, 32, 10);
    cell.Stamp(crown, {66, 170, 70}, {130, 220, 100}, {36, 112, 54});
    Random random(0x7EE);
    // A point must have crown at two opposite corners, so the dark leaves stay inside the outline.
    for (int i = 0; i < 40; ++i) {
        const int x = random.Between(8, 56);
        const int y = random.Between(4, 40);
        if (crown.Get(x - 1, y - 1) && crown.Get(x + 1, y + 1)) cell.Set(x, y, {44, 130, 58});
    }
    const Point apples[] = {{24, 22}, {40, 14}, {44, 32}, {28, 34}};
    for (Point apple : apples) {
        Mask fruit(tile, tile);
        fruit.AddCircle(apple.x, apple.y, 2);
        cell.Stamp(fruit, {230, 56, 50}, {255, 150, 130}, {160, 30, 36});
    }
}

void DrawCactus(Canvas& cell) {
    Mask cactus(tile, tile);
    // The body runs on to row 70, so its rounded end falls below the tile and the foot is flat.
    // Each arm is a level piece and an upright one meeting at an elbow. All five pieces share one
    // mask and are shaded as one shape.
    cactus.AddCapsule({32, 14}, {32, 70}, 42);
    cactus.AddCapsule({18, 44}, {28, 44}, 16);
    cactus.AddCapsule({17, 44}, {17, 28}, 16);
    cactus.AddCapsule({36, 38}, {46, 38}, 16);
    cactus.AddCapsule({47, 38}, {47, 22}, 16);
    cactus.KeepRows(0, 62);
    cell.Stamp(cactus, {70, 164, 92}, {130, 210, 130}, {40, 110, 70});
    for (int x : {29, 35}) cell.Fill(x, 14, 1, 48, {52, 136, 80});
    for (int y = 16; y < 60; y += 6) {
        cell.Set(26, y, {236, 240, 200});
        cell.Set(38, y + 3, {236, 240, 200});
    }
    Mask bloom(tile, tile);
    bloom.AddCircle(29, 9, 3);
    bloom.AddCircle(35, 9, 3);
    bloom.AddCircle(32, 6, 3);
    cell.Stamp(bloom, {250, 96, 150}, {255, 170, 200}, {190, 50, 100});
    cell.Fill(31, 8, 3, 2, {255, 220, 80});
}

}  // namespace

Canvas TilesSheet() {
    Canvas sheet(tile, tile * 7);
    // This is the order of the tiles in the sheet, from DrawGround at row 0 to DrawCactus at row
    // 384. Reordering it moves the tiles for whatever reads the sheet.
    void (*painters[7])(Canvas&) = {DrawGround,    DrawBush, DrawFlowers, DrawTallGrass,
                                    DrawMushrooms, DrawTree, DrawCactus};
    for (int i = 0; i < 7; ++i) {
        // Each tile gets its own canvas, so shapes that run over the edge can't spill into the
        // next one.
        Canvas cell(tile, tile);
        painters[i](cell);
        sheet.Blit(cell, 0, 0, tile, tile, 0, i * tile, 1, false, false);
    }
    return sheet;
}

Canvas CoinPicture() {
    constexpr int size = 24;
    Canvas coin(size, size);
    Mask disc(size, size);
    // In half pixels: the centre is (12, 12) and the radius 10.5, which leaves a margin for the
    // ink.
    disc.AddEllipse2(size, size, 21, 21);
    coin.Paint(disc.Dilated(), kInk);
    coin.PaintShaded(disc, {236, 168, 30}, {255, 226, 110}, {176, 104, 20}, 2);
    Mask face(size, size);
    face.AddEllipse2(size, size, 14, 14);
    // The light and dark tones trade places against the disc, so the face looks pressed in. The
    // bar below has them the usual way round and stands out.
    coin.PaintShaded(face, {252, 206, 56}, {196, 130, 24}, {255, 240, 150}, 1);
    // An embossed upright bar, lit from the upper left.
    Mask bar(size, size);
    bar.AddRect(10, 7, 4, 10);
    coin.PaintShaded(bar, {255, 236, 130}, {255, 252, 220}, {206, 140, 30});
    coin.Fill(4, 6, 2, 1, {255, 255, 240});
    coin.Fill(5, 5, 1, 3, {255, 255, 240});
    return coin;
}

namespace {

constexpr int fireWidth = 40;
constexpr int fireHeight = 30;

// The flame's size per frame: low embers around the flare of frames 2–7.
struct FlameSize {
    int height;
    int width;
    int heat;  // 0 = embers, 1 = flaring, 2 = full flare
};

// The first and last frames have equal sizes, so going from frame 11 back to 0 makes no jump in
// size.
const FlameSize flameSizes[12] = {
    {13, 5, 0},  {15, 5, 0},  {21, 9, 1}, {25, 11, 2}, {26, 12, 2}, {24, 11, 2},
    {26, 12, 2}, {21, 10, 1}, {14, 5, 0}, {12, 4, 0},  {15, 5, 0},  {13, 5, 0},
};

Mask FlameShape(const FlameSize& size, int shrink, int sway, int seed) {
    Mask flame(fireWidth, fireHeight);
    const int baseY = 25;
    const int height = size.height - shrink * 3;
    const int width = size.width - shrink * 2;
    // Inner layers of small flames come out empty: embers of width 5 leave 1 at shrink 2 and -1 at
    // shrink 3, so the brightest colour is missing there.
    if (height < 2 || width < 1) return flame;
    const Point base{20, baseY - width / 2};
    flame.AddTaper(base, {20 + sway, baseY + 2 - height}, width, 0);
    flame.AddEllipse(20, baseY - 1, width + 1, width / 2 + 1);
    // Two side tongues that lick up beside the main one.
    Random random(static_cast<uint32_t>(seed));
    // All layers of one frame pass the same seed and so get the same percentage. With different
    // ones an inner tongue could poke out of the layer around it.
    const int sideHeight = height * random.Between(45, 65) / 100;
    flame.AddTaper({20 - width / 2, baseY - 2}, {20 - width + sway / 2, baseY - sideHeight},
                   width / 2, 0);
    flame.AddTaper({20 + width / 2, baseY - 2}, {20 + width + sway / 2, baseY - sideHeight + 2},
                   width / 2, 0);
    flame.KeepRows(0, baseY + 1);
    return flame;
}

Canvas DrawFire(int index) {
    Canvas frame(fireWidth, fireHeight);
    const FlameSize& size = flameSizes[index];
    const int sway = (index * 5) % 5 - 2;
    const Rgb emberColours[4] = {{200, 40, 24}, {236, 100, 30}, {250, 160, 50}, {255, 214, 110}};
    const Rgb flareColours[4] = {{232, 56, 24}, {252, 140, 30}, {255, 214, 70}, {255, 250, 200}};
    const Rgb* colours = size.heat == 0 ? emberColours : flareColours;
    const Mask outer = FlameShape(size, 0, sway, index + 1);
    frame.Paint(outer.Dilated(), size.heat == 0 ? Rgb{96, 20, 14} : Rgb{128, 28, 12});
    // Runs from the largest, darkest layer to the smallest, brightest one; in the reverse order
    // the outer colour would cover the rest.
    for (int layer = 0; layer < 4; ++layer)
        frame.Paint(FlameShape(size, layer, sway, index + 1), colours[layer]);

    // Two crossed logs the fire sits on, in every frame.
    Mask logs(fireWidth, fireHeight);
    logs.AddCapsule({9, 24}, {31, 28}, 5);
    logs.AddCapsule({9, 28}, {31, 24}, 5);
    // Stamped after the flame, so the logs cover its foot.
    frame.Stamp(logs, {130, 80, 44}, {170, 116, 70}, {86, 50, 30});
    frame.Set(8, 25, {200, 150, 100});
    frame.Set(31, 25, {200, 150, 100});
    // Glowing coals in the middle of the logs.
    frame.Fill(17, 25, 6, 2, size.heat == 0 ? Rgb{236, 96, 30} : Rgb{255, 200, 80});
    return frame;
}

}  // namespace

Canvas FireSheet() {
    Canvas sheet(fireWidth, fireHeight * 12);
    for (int i = 0; i < 12; ++i)
        sheet.Blit(DrawFire(i), 0, 0, fireWidth, fireHeight, 0, i * fireHeight);
    return sheet;
}

}  // namespace AssetGen
