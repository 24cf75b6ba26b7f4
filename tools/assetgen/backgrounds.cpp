// The eight level backgrounds, each its own mood, all with a pit below the ground row.
#include "art.h"
#include "scenery.h"

namespace AssetGen {

namespace {

// The sky down to the horizon, and its last colour below it where hills may dip.
void Sky(Canvas& canvas, int horizon, const Ramp& ramp) {
    // The last row of the ramp is horizon itself, so the fill starts one row below it and ends
    // just above groundTop. With a horizon of groundTop - 1, as the forest has, the fill is zero
    // rows high.
    canvas.VerticalRamp(0, horizon, ramp);
    canvas.Fill(0, horizon + 1, screenWidth, groundTop - horizon - 1, ramp[ramp.Size() - 1]);
}

// The glow goes on first so that the disc covers its middle. core is passed twice, so of the three
// shading colours only rim stands out.
void Sun(Canvas& canvas, int x, int y, int radius, Rgb core, Rgb rim, Rgb halo) {
    Glow(canvas, x, y, radius, radius, halo);
    Mask disc(screenWidth, screenHeight);
    disc.AddCircle(x, y, radius);
    canvas.PaintShaded(disc, core, core, rim, 3);
}

// skyline is read by column, so it needs an entry for every x below screenWidth. The seed fixes
// the scatter: the same seed gives the same field on each run.
void Meadow(Canvas& canvas, const std::vector<int>& skyline, int bottom, Rgb grass, Rgb light,
            uint32_t seed) {
    FillLand(canvas, skyline, bottom, Ramp({light, grass, Scaled(grass, 88)}),
             Mixed(light, {255, 255, 255}, 20));
    // Tufts and tiny flowers scattered over the nearest field.
    Random random(seed);
    const Rgb petals[3] = {{255, 250, 250}, {255, 220, 80}, {250, 140, 180}};
    for (int i = 0; i < 260; ++i) {
        const int x = random.Below(screenWidth);
        const int top = skyline[x];
        // Keeps the range for y from turning round where the land is thin. With bottom 500, a
        // skyline at 494 gives 500 and the column is skipped, while 493 leaves rows 499 to 500.
        if (top + 6 >= bottom) continue;
        const int y = random.Between(top + 6, bottom);
        // Every third pass sets a one-pixel flower; the others draw a tuft of three pixels, two in
        // one column and one beside the lower of them.
        if (i % 3 == 0) {
            canvas.Set(x, y, petals[i % 3 == 0 ? random.Below(3) : 0]);
        } else {
            canvas.Fill(x, y, 1, 2, Scaled(grass, 80));
            canvas.Set(x + 1, y + 1, Scaled(grass, 80));
        }
    }
}

// Fills every column of the mask from the top row down to its lowest pixel.
void HangFromTop(Mask& mask) {
    // The scan runs downwards, so the last hit is the lowest pixel. An empty column keeps -1 and
    // stays empty; one with pixels at rows 5 and 20 gets rows 0 to 19 filled, row 20 being set
    // already.
    for (int x = 0; x < mask.Width(); ++x) {
        int lowest = -1;
        for (int y = 0; y < mask.Height(); ++y)
            if (mask.Get(x, y)) lowest = y;
        for (int y = 0; y < lowest; ++y) mask.Set(x, y);
    }
}

}  // namespace

// Painted from back to front, as later calls cover earlier ones: sky, sun and clouds, then the far
// hills, the middle hill with its trees, the meadow and last the pit. Moving a call changes what
// hides what.
Canvas MeadowBackground() {
    Canvas canvas(screenWidth, screenHeight);
    Sky(canvas, 430, Ramp({{70, 146, 226}, {110, 178, 240}, {160, 212, 248}, {214, 238, 250}}));
    Sun(canvas, 680, 96, 34, {255, 244, 170}, {255, 214, 90}, {255, 250, 214});
    const Rgb cloudLight{255, 255, 255};
    const Rgb cloudBody{240, 246, 252};
    const Rgb cloudShade{200, 218, 238};
    Cloud(canvas, 140, 110, 26, cloudLight, cloudBody, cloudShade);
    Cloud(canvas, 420, 70, 20, cloudLight, cloudBody, cloudShade);
    Cloud(canvas, 560, 190, 16, cloudLight, cloudBody, cloudShade);
    Cloud(canvas, 280, 230, 12, cloudLight, cloudBody, cloudShade);
    FillLand(canvas, Skyline(420, {{600, 22, 0}, {230, 8, 300}}), 520,
             Ramp({{160, 206, 190}, {140, 196, 170}}), {190, 226, 206});
    const std::vector<int> middle = Skyline(470, {{420, 26, 700}, {170, 7, 100}});
    FillLand(canvas, middle, 540, Ramp({{120, 196, 104}, {100, 180, 90}}), {160, 220, 130});
    for (int x : {90, 230, 520, 700}) {
        // The trunk starts eight rows below the hill's outline, so the tree stands in the grass
        // even where the ground slopes away beside it.
        const int base = middle[x] + 8;
        RoundTree(canvas, x, base, 16, {110, 80, 60}, {70, 150, 80}, {110, 190, 100});
    }
    // The meadow comes after the trees, so where it rises high enough it covers their feet. Its
    // bottom is the row just above the pit.
    Meadow(canvas, Skyline(520, {{520, 14, 200}, {210, 5, 0}}), groundTop - 1, {84, 170, 70},
           {110, 196, 84}, 11);
    DrawPit(canvas, Pit::Water,
            {{170, 230, 250}, Ramp({{40, 110, 180}, {26, 70, 140}, {14, 34, 86}}), {100, 170, 230}},
            101);
    return canvas;
}

Canvas HillsBackground() {
    Canvas canvas(screenWidth, screenHeight);
    Sky(canvas, 400, Ramp({{96, 160, 230}, {150, 196, 240}, {226, 226, 226}, {250, 224, 196}}));
    const Rgb cloudLight{255, 255, 250};
    const Rgb cloudBody{250, 244, 240};
    const Rgb cloudShade{226, 210, 214};
    Cloud(canvas, 600, 100, 24, cloudLight, cloudBody, cloudShade);
    Cloud(canvas, 220, 150, 18, cloudLight, cloudBody, cloudShade);
    Cloud(canvas, 90, 60, 14, cloudLight, cloudBody, cloudShade);
    FillLand(canvas, Skyline(330, {{700, 40, 200}, {260, 12, 0}}), 460,
             Ramp({{176, 186, 224}, {160, 176, 212}}), {206, 210, 236});
    FillLand(canvas, Skyline(390, {{520, 34, 600}, {190, 10, 300}}), 480,
             Ramp({{136, 184, 176}, {120, 172, 160}}), {170, 210, 196});
    const std::vector<int> middle = Skyline(450, {{380, 30, 100}, {150, 8, 500}});
    FillLand(canvas, middle, 520, Ramp({{112, 176, 104}, {96, 160, 92}}), {150, 206, 130});
    // A little farmhouse on the middle hill.
    const int houseX = 600;
    // The height is taken at the left wall only, so the ten extra rows keep the 30-pixel-wide
    // house from floating where the hill falls away. With the hill at row 470 the base is 480, the
    // walls fill rows 460 to 479 and the roof rises from 461 to 446.
    const int houseBase = middle[houseX] + 10;
    canvas.Fill(houseX, houseBase - 20, 30, 20, {240, 228, 204});
    canvas.Fill(houseX + 12, houseBase - 10, 6, 10, {130, 80, 60});
    canvas.Fill(houseX + 4, houseBase - 16, 5, 5, {120, 170, 220});
    canvas.Fill(houseX + 21, houseBase - 16, 5, 5, {120, 170, 220});
    Mask roof(screenWidth, screenHeight);
    roof.AddPolygon({{houseX - 4, houseBase - 19},
                     {houseX + 15, houseBase - 34},
                     {houseX + 34, houseBase - 19}});
    // The roof's foot lies one row below the top of the walls, which leaves no gap, and it juts
    // out about four pixels on both sides. The lighter edge must follow the body, which would
    // paint over it.
    canvas.Paint(roof, {200, 70, 60});
    canvas.Paint(roof.Edge(0, -1), {236, 120, 100});
    for (int x : {150, 176, 420})
        PineTree(canvas, x, middle[x] + 12, 34, {60, 120, 80}, {90, 150, 100});
    Meadow(canvas, Skyline(510, {{440, 18, 900}, {160, 5, 0}}), groundTop - 1, {90, 160, 74},
           {116, 186, 90}, 12);
    DrawPit(canvas, Pit::Water,
            {{190, 236, 246}, Ramp({{50, 130, 170}, {30, 86, 136}, {16, 44, 90}}), {120, 190, 220}},
            102);
    return canvas;
}

Canvas SunsetBackground() {
    Canvas canvas(screenWidth, screenHeight);
    // The horizon lies at row 440, below the sun's centre at 410, so the brightest sky colours end
    // up around the sun.
    Sky(canvas, 440,
        Ramp({{54, 36, 104}, {120, 50, 124}, {196, 74, 118}, {246, 128, 84}, {255, 196, 110}}));
    // A low striped sun sinking behind the hills.
    Glow(canvas, 400, 410, 90, 60, {255, 170, 100});
    Mask sun(screenWidth, screenHeight);
    sun.AddCircle(400, 410, 90);
    // Cuts gaps that widen downwards, one every 14 rows from row 370. The first 13 rows below it
    // stay whole; then rows 384 and 385 go, then 398 to 400, each gap one row thicker than the
    // last. Columns 310 to 490 are the full width of the disc.
    for (int y = 340; y < 500; ++y)
        for (int x = 310; x <= 490; ++x)
            if (sun.Get(x, y) && y > 370 && (y - 370) % 14 < (y - 370) / 14 + 1)
                sun.Set(x, y, false);
    // Painting waits until the gaps are cut, so the sky and glow show through them. The ramp runs
    // over rows 320 to 500, the top and bottom of the circle.
    canvas.PaintRamp(sun, Ramp({{255, 244, 150}, {255, 200, 90}, {252, 130, 70}}), 320, 500);
    // Birds heading home.
    const Point birds[] = {{200, 140}, {226, 128}, {250, 150}, {560, 100}, {584, 110}};
    // Two strokes meet at the bird's point with their tips three rows higher, a shallow V: for
    // {200, 140} from (194, 137) down to (200, 140) and up to (206, 137).
    for (Point bird : birds) {
        Mask wings(screenWidth, screenHeight);
        wings.AddCapsule({bird.x - 6, bird.y - 3}, {bird.x, bird.y}, 1);
        wings.AddCapsule({bird.x, bird.y}, {bird.x + 6, bird.y - 3}, 1);
        canvas.Paint(wings, {70, 30, 70});
    }
    FillLand(canvas, Skyline(440, {{560, 34, 100}, {200, 10, 700}}), 520,
             Ramp({{130, 60, 110}, {110, 50, 100}}), {170, 90, 120});
    const std::vector<int> near = Skyline(500, {{400, 24, 500}, {130, 6, 0}});
    FillLand(canvas, near, groundTop - 1, Ramp({{84, 40, 90}, {64, 30, 76}, {50, 24, 64}}),
             {196, 100, 110});
    // x % 3 varies the size without a random generator: the five trees get 60, 80, 70, 60 and 80.
    // They follow the near hill, so they stand in front of it.
    for (int x : {60, 110, 640, 690, 740})
        PineTree(canvas, x, near[x] + 14, 60 + (x % 3) * 10, {50, 24, 64}, {120, 60, 100});
    DrawPit(canvas, Pit::Water,
            {{255, 190, 120}, Ramp({{110, 50, 100}, {70, 30, 80}, {36, 16, 50}}), {250, 140, 90}},
            103);
    return canvas;
}

Canvas ForestBackground() {
    Canvas canvas(screenWidth, screenHeight);
    Sky(canvas, groundTop - 1,
        Ramp({{150, 200, 150}, {120, 180, 130}, {90, 150, 110}, {70, 120, 90}}));
    // This one generator serves the trunks, the canopy and the ferns in turn. Adding or dropping a
    // draw anywhere changes everything drawn from it afterwards.
    Random random(0xF0E);
    // Three rows of trunks, paler the further away.
    const Rgb trunkRows[3][2] = {{{130, 170, 140}, {150, 186, 150}},
                                 {{96, 130, 96}, {116, 150, 110}},
                                 {{96, 66, 46}, {130, 92, 62}}};
    const int widths[3] = {10, 18, 30};
    for (int row = 0; row < 3; ++row) {
        // Nine thin trunks at the back, then seven, then five thick ones in front.
        for (int i = 0; i < 9 - row * 2; ++i) {
            // Even spacing plus a shift per row and some jitter. The last front trunk starts at
            // 640 + 74 + 39 = 753 at most and is at most 35 wide, so it still ends inside the 800
            // columns.
            const int x = (i * 800 / (9 - row * 2) + row * 37 + random.Below(40)) % screenWidth;
            const int w = widths[row] + random.Below(6);
            canvas.Fill(x, 0, w, groundTop, trunkRows[row][0]);
            canvas.Fill(x, 0, 3, groundTop, trunkRows[row][1]);
            // Only the nearest row shows bark marks. The step is drawn anew after each mark, so
            // the gaps vary from 40 to 69 rows.
            if (row == 2)
                for (int y = 60; y < groundTop; y += 40 + random.Below(30))
                    canvas.Fill(x + 6, y, w / 2, 2, {74, 50, 36});
        }
    }
    // Sunbeams slanting through the leaves.
    for (int beam = 0; beam < 4; ++beam) {
        // The beams blend with the colours already there, so they have to come after the trunks
        // they light and before the canopy that hides their upper ends.
        const int start = 120 + beam * 190;
        for (int y = 60; y < 560; ++y) {
            // One column to the right for every three rows: the first beam starts at column 120 in
            // row 60 and has reached 286 by row 559.
            const int x0 = start + (y - 60) / 3;
            for (int x = x0; x < x0 + 40; ++x)
                if (DitherOn(x, y, 10))
                    canvas.Set(x, y, Mixed(canvas.Get(x, y), {255, 250, 200}, 40));
        }
    }
    // The canopy: three layers of leaf clusters, each filled from the top down
    // to its lowest lobe so that its underside is all rounded clumps, and each
    // hanging a little below the lit one in front of it, in deeper shade.
    const Rgb leafShades[3] = {{40, 90, 54}, {56, 116, 66}, {80, 150, 80}};
    // Keeps the shape of the last, lit layer for the clumps painted after the loop.
    Mask front(screenWidth, screenHeight);
    for (int layer = 0; layer < 3; ++layer) {
        Mask leaves(screenWidth, screenHeight);
        // Neighbouring centres are at most 47 apart and the smallest circle reaches 24 to each
        // side, so no column is left without leaves. Starting at -20 and running past the right
        // edge covers the borders too.
        for (int x = -20; x < screenWidth + 40; x += 34 + random.Below(14)) {
            const int radius = 24 + random.Below(16);
            // Centres lie at rows 62 to 89 in the first layer and 42 to 69 in the last, so the
            // layers behind show beneath the front one.
            const int depth = 62 - layer * 10 + random.Below(28);
            leaves.AddCircle(x, depth, radius);
        }
        // The filling comes before the edge is taken; otherwise the gaps between the circles would
        // get dark edges as well, not just the underside.
        HangFromTop(leaves);
        canvas.Paint(leaves, leafShades[layer]);
        canvas.Paint(leaves.Edge(0, 2), Scaled(leafShades[layer], 70));
        if (layer == 2) front = leaves;
    }
    // Rows of clumps within the front layer, each row overlapping the one above,
    // so the canopy reads as leaves rather than one flat sheet.
    Random clumps(0xC1A);
    const Rgb clumpLight = Mixed(leafShades[2], {220, 240, 150}, 12);
    for (int row = 0; row < 4; ++row) {
        // Each row starts 21 columns further right than the one above, so the clumps do not line
        // up in columns.
        for (int x = -10 + row * 21; x < screenWidth + 20; x += 36 + clumps.Below(12)) {
            Mask clump(screenWidth, screenHeight);
            clump.AddCircle(x, 6 + row * 22 + clumps.Below(8), 13 + clumps.Below(6));
            // Without this, clumps near the underside would stick out of the canopy and over the
            // trunks.
            clump.Intersect(front);
            canvas.Paint(clump, leafShades[2]);
            Mask lit = clump;
            // Taking away a copy moved by one column and two rows leaves a thin crescent on the
            // side away from the move, which becomes the light; the shaded edge follows on the
            // underside.
            lit.Cut(clump.Shifted(1, 2));
            canvas.Paint(lit, clumpLight);
            canvas.Paint(clump.Edge(0, 2), Scaled(leafShades[2], 84));
        }
    }
    // Ferns and undergrowth in front of the trunks.
    FillLand(canvas, Skyline(540, {{180, 10, 0}, {70, 5, 400}}), groundTop - 1,
             Ramp({{60, 110, 60}, {44, 90, 50}}), {90, 150, 80});
    // Each frond rises from row 560 to a tip between 522 and 533, leaning up to 16 columns either
    // way. The two greens take turns so that overlapping fronds stay distinct.
    for (int i = 0; i < 30; ++i) {
        Mask frond(screenWidth, screenHeight);
        const int x = random.Below(screenWidth);
        frond.AddCapsule({x, 560}, {x + random.Between(-16, 16), 522 + random.Below(12)}, 4);
        canvas.Paint(frond, i % 2 == 0 ? Rgb{70, 134, 66} : Rgb{50, 104, 54});
    }
    DrawPit(canvas, Pit::Roots,
            {{110, 76, 50}, Ramp({{52, 38, 30}, {30, 22, 18}, {14, 10, 10}}), {72, 54, 42}}, 104);
    return canvas;
}

Canvas DuskBackground() {
    Canvas canvas(screenWidth, screenHeight);
    Sky(canvas, 470,
        Ramp({{28, 28, 76}, {60, 50, 118}, {120, 70, 140}, {210, 114, 120}, {248, 176, 120}}));
    Random random(0xD05C);
    Stars(canvas, random, 90, 24, 200, {{255, 255, 230}, {200, 210, 255}});
    // A thin crescent moon.
    Mask moon(screenWidth, screenHeight);
    moon.AddCircle(150, 110, 26);
    // The second circle sits 12 columns right and 8 rows up and is slightly smaller, so it removes
    // the upper right and leaves a crescent about 16 pixels thick at the lower left.
    Mask bite(screenWidth, screenHeight);
    bite.AddCircle(162, 102, 24);
    moon.Cut(bite);
    // Painted before the moon, so the glow also fills the part that was cut away.
    Glow(canvas, 150, 110, 26, 18, {90, 80, 150});
    canvas.Paint(moon, {255, 244, 200});
    FillLand(canvas, Ridge(80, {380, 300, 360, 280, 340, 250, 330, 300, 370, 320, 390}), 500,
             Ramp({{96, 76, 140}, {80, 64, 126}}), {150, 120, 170});
    FillLand(canvas, Ridge(100, {440, 390, 430, 370, 420, 400, 450, 380, 430}), 530,
             Ramp({{60, 50, 104}, {50, 42, 90}}), {120, 90, 140});
    const std::vector<int> near = Skyline(510, {{300, 16, 0}, {120, 5, 600}});
    FillLand(canvas, near, groundTop - 1, Ramp({{40, 36, 74}, {30, 28, 60}}), {90, 70, 120});
    for (int x = 20; x < screenWidth; x += 90)
        PineTree(canvas, x, near[x] + 16, 50 + (x * 7) % 30, {30, 28, 60}, {70, 60, 110});
    DrawPit(canvas, Pit::DarkWater,
            {{220, 150, 170}, Ramp({{70, 50, 110}, {44, 32, 80}, {22, 16, 44}}), {170, 110, 150}},
            105);
    return canvas;
}

Canvas NightBackground() {
    Canvas canvas(screenWidth, screenHeight);
    Sky(canvas, 500, Ramp({{8, 12, 36}, {16, 24, 60}, {30, 44, 92}}));
    // Feeds the stars, then the fireflies, then the reflection; a change to the number of stars
    // therefore moves the other two.
    Random random(0x4167);
    Stars(canvas, random, 420, 24, 440,
          {{255, 255, 255}, {200, 220, 255}, {255, 240, 190}, {150, 160, 210}});
    // A full moon with a soft halo and a few craters.
    Glow(canvas, 620, 120, 40, 40, {50, 64, 120});
    Mask moon(screenWidth, screenHeight);
    moon.AddCircle(620, 120, 40);
    canvas.PaintShaded(moon, {244, 240, 210}, {255, 255, 240}, {210, 204, 176}, 3);
    // These points are absolute, as is the column 620 used for the glow, the disc and the
    // reflection, so moving the moon means changing them all together. All four craters lie well
    // within its radius of 40.
    const Point craters[] = {{604, 106}, {636, 132}, {612, 140}, {640, 104}};
    for (Point crater : craters) {
        Mask pit(screenWidth, screenHeight);
        pit.AddCircle(crater.x, crater.y, 4 + crater.x % 4);
        canvas.Paint(pit, {216, 210, 180});
    }
    FillLand(canvas, Skyline(430, {{640, 36, 300}, {220, 10, 0}}), 530,
             Ramp({{34, 46, 84}, {28, 38, 72}}), {60, 76, 120});
    const std::vector<int> near = Skyline(500, {{360, 20, 800}, {140, 6, 200}});
    FillLand(canvas, near, groundTop - 1, Ramp({{22, 30, 58}, {16, 22, 46}}), {50, 64, 104});
    // x * 13 % 40 spreads the sizes without drawing random numbers: the trees at 10, 56 and 102
    // get 56, 54 and 52.
    for (int x = 10; x < screenWidth; x += 46)
        PineTree(canvas, x, near[x] + 12, 46 + (x * 13) % 40, {16, 22, 46}, {40, 54, 90});
    // Fireflies.
    for (int i = 0; i < 24; ++i)
        canvas.Set(random.Below(screenWidth), random.Between(460, 560), {230, 255, 140});
    // A still pond, its surface catching the moonlight, and the moon's
    // broken reflection below it.
    DrawPit(canvas, Pit::DarkWater,
            {{170, 190, 236}, Ramp({{34, 44, 88}, {20, 26, 58}, {8, 10, 26}}), {90, 110, 170}},
            106);
    // Must follow the pit, which would cover it. The strokes are four rows apart, so with
    // groundTop at 576 the rows 590, 594, 598 and so on come out dim and bright in turn. Each
    // stroke is 8 to 26 pixels wide and shifted up to three columns, which breaks up the moon's
    // image.
    for (int y = groundTop + 14; y < screenHeight - 2; y += 4) {
        const int half = 4 + random.Below(10);
        const Rgb glint = y % 8 == 2 ? Rgb{226, 224, 196} : Rgb{140, 146, 170};
        canvas.Fill(620 - half + random.Between(-3, 3), y, 2 * half, 1, glint);
    }
    return canvas;
}

Canvas TealAlienBackground() {
    Canvas canvas(screenWidth, screenHeight);
    Sky(canvas, 480, Ramp({{14, 40, 70}, {20, 90, 110}, {50, 150, 150}, {150, 224, 196}}));
    Random random(0xA11E);
    Stars(canvas, random, 160, 24, 240, {{220, 255, 250}, {160, 230, 255}});
    // A ringed planet and a small moon.
    Glow(canvas, 200, 150, 60, 24, {60, 110, 140});
    Mask planet(screenWidth, screenHeight);
    planet.AddCircle(200, 150, 60);
    canvas.PaintRamp(planet, Ramp({{250, 160, 210}, {220, 110, 180}, {150, 60, 140}}), 90, 210);
    for (int band = 0; band < 3; ++band) {
        // Starting from a copy of the planet makes the stripe end at its round outline. The three
        // stripes begin at rows 110, 140 and 170.
        Mask stripe = planet;
        stripe.KeepRows(110 + band * 30, 116 + band * 30);
        canvas.Paint(stripe, {240, 140, 200});
    }
    Mask ring(screenWidth, screenHeight);
    ring.AddEllipse(200, 156, 104, 18);
    Mask ringHole(screenWidth, screenHeight);
    ringHole.AddEllipse(200, 156, 88, 12);
    ring.Cut(ringHole);
    // The part of the ring above its centre row that also lies on the planet is removed, so the
    // ring passes behind the planet at the top and in front of it below. Without the intersection,
    // the upper half beside the planet would vanish too.
    Mask behind = ring;
    behind.KeepRows(0, 155);
    behind.Intersect(planet);
    ring.Cut(behind);
    canvas.Paint(ring, {250, 230, 170});
    canvas.Paint(ring.Edge(0, 1), {200, 170, 120});
    Mask moon(screenWidth, screenHeight);
    moon.AddCircle(620, 80, 16);
    canvas.PaintShaded(moon, {200, 250, 230}, {240, 255, 250}, {130, 200, 190}, 2);
    // Distant crystal peaks and strange mushroom towers.
    FillLand(canvas,
             Ridge(50, {430, 380, 420, 350, 410, 370, 430, 340, 400, 380, 420, 360, 410, 390, 430,
                        380, 420}),
             520, Ramp({{100, 170, 180}, {80, 150, 170}}), {170, 230, 230});
    // Worked out before the towers because they stand on it, but painted after them, so the ground
    // covers the ten rows their feet reach into it.
    const std::vector<int> near = Skyline(500, {{330, 18, 200}, {110, 6, 0}});
    for (int x : {90, 300, 540, 720}) {
        const int base = near[x] + 10;
        const int height = 80 + (x % 5) * 12;
        Mask stalk(screenWidth, screenHeight);
        stalk.AddPolygon(
            {{x - 8, base}, {x - 4, base - height}, {x + 4, base - height}, {x + 8, base}});
        canvas.Paint(stalk, {110, 70, 140});
        canvas.Paint(stalk.Edge(-1, 0), {160, 120, 190});
        Mask top(screenWidth, screenHeight);
        top.AddEllipse(x, base - height, 30, 12);
        // Cutting the ellipse just below its centre gives the cap a domed top and a flat
        // underside. It is painted after the stalk and hides the stalk's upper end.
        top.KeepRows(0, base - height + 2);
        canvas.PaintShaded(top, {190, 90, 200}, {240, 160, 250}, {120, 50, 140}, 2);
        for (int spot = -18; spot <= 18; spot += 12)
            canvas.Fill(x + spot, base - height - 4, 3, 2, {255, 240, 160});
    }
    FillLand(canvas, near, groundTop - 1, Ramp({{90, 60, 120}, {70, 46, 100}}), {150, 110, 180});
    // The dots need near[x] + 6 to stay at or above row 570, so this skyline must not dip below
    // row 564. The limit also keeps the two-row dots out of the pit.
    for (int i = 0; i < 40; ++i) {
        const int x = random.Below(screenWidth);
        canvas.Fill(x, random.Between(near[x] + 6, 570), 2, 2, {120, 240, 200});
    }
    DrawPit(canvas, Pit::Acid,
            {{200, 255, 160}, Ramp({{90, 230, 110}, {40, 170, 90}, {16, 90, 60}}), {170, 255, 170}},
            107);
    return canvas;
}

Canvas RedAlienBackground() {
    Canvas canvas(screenWidth, screenHeight);
    Sky(canvas, 480,
        Ramp({{36, 10, 40}, {90, 20, 60}, {160, 40, 70}, {236, 110, 70}, {255, 180, 100}}));
    Random random(0x5ED);
    Stars(canvas, random, 120, 24, 220, {{255, 230, 220}, {255, 200, 160}});
    // A huge banded gas giant rising behind the horizon, and two small suns.
    Mask giant(screenWidth, screenHeight);
    giant.AddCircle(560, 420, 230);
    // The circle would reach down to row 650; it is cut at 470, and the ramp ends at the same row.
    // The ridge painted later goes over the cut.
    giant.KeepRows(0, 470);
    canvas.PaintRamp(giant, Ramp({{120, 190, 200}, {80, 140, 170}, {60, 100, 140}}), 190, 470);
    for (int band = 0; band < 6; ++band) {
        Mask stripe = giant;
        // Even bands are light and narrow, odd ones dark and six rows taller: rows 230 to 240, 270
        // to 286, 310 to 320 and so on. The bright rim comes after them so that it runs on
        // unbroken.
        stripe.KeepRows(230 + band * 40, 240 + band * 40 + band % 2 * 6);
        canvas.Paint(stripe, band % 2 == 0 ? Rgb{150, 210, 210} : Rgb{70, 120, 160});
    }
    canvas.Paint(giant.Edge(-2, -2), {190, 240, 240});
    Sun(canvas, 140, 90, 18, {255, 250, 210}, {255, 220, 150}, {200, 90, 90});
    Sun(canvas, 230, 150, 9, {255, 240, 200}, {255, 200, 140}, {170, 60, 80});
    FillLand(canvas,
             Ridge(60, {470, 420, 450, 400, 440, 410, 460, 430, 400, 450, 420, 440, 410, 460}), 540,
             Ramp({{120, 40, 50}, {100, 30, 44}}), {180, 80, 70});
    const std::vector<int> near = Skyline(515, {{260, 14, 300}, {90, 5, 0}});
    FillLand(canvas, near, groundTop - 1, Ramp({{80, 24, 36}, {64, 18, 30}}), {150, 60, 60});
    // Cyan crystals growing out of the rocks.
    for (int x : {60, 200, 380, 470, 650, 760}) {
        const int base = near[x] + 8;
        // x % 7 varies the height: 54 at column 60, 42 at 380 and 66 at 650. The side crystal is
        // half as tall and overlaps the main one by two columns, so they read as one cluster.
        const int height = 30 + (x % 7) * 6;
        Mask crystal(screenWidth, screenHeight);
        crystal.AddPolygon({{x - 8, base},
                            {x - 6, base - height + 8},
                            {x, base - height},
                            {x + 6, base - height + 8},
                            {x + 8, base}});
        crystal.AddPolygon({{x + 6, base},
                            {x + 14, base - height / 2},
                            {x + 16, base - height / 2 + 4},
                            {x + 14, base}});
        // Body first, then the dark right edge and the bright left one; where a narrow tip belongs
        // to both edges, the bright colour wins.
        canvas.Paint(crystal, {90, 220, 230});
        canvas.Paint(crystal.Edge(1, 0), {40, 140, 170});
        canvas.Paint(crystal.Edge(-1, 0), {200, 255, 255});
    }
    DrawPit(canvas, Pit::Lava,
            {{255, 230, 120}, Ramp({{255, 140, 30}, {220, 70, 20}, {140, 24, 16}}), {255, 190, 60}},
            108);
    return canvas;
}

}  // namespace AssetGen
